/*
 * Turns an effect's name into a file path and plays it by one of two routes, chosen by the running
 * platform. Start-up fills the name list and creates the scene object before PlaySound can work.
 * On Android a play is then a map look-up; elsewhere the clip is requested on each call and handed
 * to a source that IdleSource picks.
 */
#include "services/SoundManager.h"

#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "services/SettingManager.h"
#include "services/SoundRes.h"

namespace TorvelGame {
namespace {
bool OnAndroid() { return platform::Runtime::Current().options().platform == platform::EnginePlatform::Android; }
}  // namespace

void SoundManager::OnSingletonInit() {
    audioFileList_ = {SoundRes::achievement,         SoundRes::card_error, SoundRes::cardbacksite,
                      SoundRes::draw_card1,          SoundRes::draw_card3, SoundRes::main_menu_slide_in,
                      SoundRes::main_menu_slide_out, SoundRes::new_deal,   SoundRes::new_record,
                      SoundRes::place_card,          SoundRes::undo,       SoundRes::victory};
    // Must follow the list: Load walks it on Android, and an empty one would leave every effect
    // silent.
    Load();
}

void SoundManager::Load() {
    holder_ = platform::GameObject::Create("SoundManager");
    if (OnAndroid()) {
        auto& audio = platform::Runtime::Current().audio();
        for (const auto& name : audioFileList_) {
            auto* player = platform::GameObject::Create(name, holder_.get())->AddComponent<platform::AudioSource>();
            // The entry is made even when the clip is null, so HasCachedAudio proves only that the
            // name was listed; PlaySound tests player and clip itself.
            cachedAudios_[name] = {player, audio.LoadClip(FilePath(name))};
        }
    } else {
        // The manager's own source; effects play on the pool, which starts empty.
        holder_->AddComponent<platform::AudioSource>();
    }
}

void SoundManager::PlaySound(const std::string& name) {
    if (!SettingManager::Instance().IsPlaySound()) return;
    if (OnAndroid()) {
        auto cached = cachedAudios_.find(name);
        if (cached != cachedAudios_.end() && cached->second.player && cached->second.clip)
            cached->second.player->PlayOneShot(cached->second.clip);
        // A name outside the list ends here in silence and is not loaded on demand.
        return;
    }
    // The clip loads synchronously, so it can play in the same call. The trace says which effect was asked
    // for, whether or not a device plays it.
    platform::LogDebug("sound: loading " + FilePath(name));
    platform::AudioClipPtr clip = platform::Runtime::Current().audio().LoadClip(FilePath(name));
    // The holder is held weakly and IdleSource dereferences it to grow the pool, so it is tested
    // first.
    if (clip && holder_) IdleSource().PlayOneShot(clip, 1.0f);
}

platform::AudioSource& SoundManager::IdleSource() {
    // With two sources both playing, a call adds a third; once one stops, the next call reuses it
    // and the pool stays at three. Handles whose source is gone are skipped but stay in the list.
    for (auto& source : sourceList_)
        if (source && !source->isPlaying()) return *source.get();
    auto* added = holder_->AddComponent<platform::AudioSource>();
    sourceList_.push_back(added);
    return *added;
}

std::vector<platform::AudioSource*> SoundManager::sourceList() const {
    std::vector<platform::AudioSource*> sources;
    for (auto& source : sourceList_)
        if (source) sources.push_back(source.get());
    return sources;
}

std::string SoundManager::FilePath(const std::string& name) {
    return platform::Runtime::Current().folders().streamingAssetsDir() + "/Sound/" + name + ".wav";
}

}  // namespace TorvelGame
