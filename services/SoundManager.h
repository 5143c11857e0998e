#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Object.h"
#include "platform/SingleInstance.h"

namespace TorvelGame {

// Plays the short sound effects by name while the sound setting is on. On Android every effect is
// preloaded into a player of its own; elsewhere the file is loaded when asked and played on the first
// idle source of a pool that grows when all are busy.
class SoundManager : public platform::SingleInstance<SoundManager> {
public:
    void OnSingletonInit();
    void PlaySound(const std::string& name);

    const std::vector<std::string>& audioFileList() const { return audioFileList_; }
    // The pool (not Android).
    std::vector<platform::AudioSource*> sourceList() const;
    // The preloaded players by name (Android).
    bool HasCachedAudio(const std::string& name) const { return cachedAudios_.count(name) > 0; }

private:
    friend class platform::SingleInstance<SoundManager>;
    struct CachedAudio {
        platform::Weak<platform::AudioSource> player;
        platform::AudioClipPtr clip;
    };

    SoundManager() = default;
    void Load();
    platform::AudioSource& IdleSource();
    static std::string FilePath(const std::string& name);

    platform::Weak<platform::GameObject> holder_;  // the scene object the sources live on
    std::vector<std::string> audioFileList_;
    std::vector<platform::Weak<platform::AudioSource>> sourceList_;
    std::map<std::string, CachedAudio> cachedAudios_;
};

}  // namespace TorvelGame
