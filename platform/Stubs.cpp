// Placeholder bodies for services under construction; each moves to its own file when written.
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Folders.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "platform/WebClient.h"
#include "platform/ui/Canvas.h"

namespace platform {
Folders::Folders(const Runtime::Options& o) : dataDir_(o.dataDir) {}
Device::Device(const Runtime::Options& o)
    : screenWidth_(o.width),
      screenHeight_(o.height),
      orientation_(o.width > o.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait) {}
PreferenceStore::PreferenceStore(std::string p) : path_(std::move(p)) {}
PreferenceStore::~PreferenceStore() {}
void PreferenceStore::Flush() {}
bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }
int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : defaultValue;
}
std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                   : defaultValue;
}
void PreferenceStore::SetInt(const std::string& key, int value) { values_[key] = value; }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
void PreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }
void PreferenceStore::DeleteAll() { values_.clear(); }
Resources::Resources(const Folders&) {}
Audio::Audio(bool) {}
Audio::~Audio() {}
WebClient::WebClient() {}
void WebClient::Poll() {}
void TweenManager::Update(const Clock&) {}
bool TweenManager::HasActive() const { return false; }
Renderer::Renderer(const Runtime::Options&) {}
void Renderer::DrawIfChanged(Scene&) {}
Input::Input(Runtime&) {}
void Input::ProcessEvents() {}
// The canvas rectangle (reference pixels, origin at its centre, y up) fitted into the window and centred.
Vec2 Canvas::referenceResolution() const { return gameObject().RectSize(); }
void Canvas::SetReferenceResolution(Vec2 size) { gameObject().SetSize(size); }
void Canvas::SetSortingOrder(int order) { sortingOrder_ = order; }
float Canvas::ScaleFactor() const {
    auto& o = Runtime::Current().options();
    Vec2 ref = referenceResolution();
    return std::max(ref.x / o.width, ref.y / o.height);
}
Vec2 Canvas::WorldToScreen(Vec2 world) const {
    auto& o = Runtime::Current().options();
    Vec2 local = gameObject().WorldToLocal().Apply(world);
    float s = ScaleFactor();
    return {o.width / 2.f + local.x / s, o.height / 2.f - local.y / s};
}
Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    auto& o = Runtime::Current().options();
    float s = ScaleFactor();
    return gameObject().LocalToWorld().Apply({(screen.x - o.width / 2.f) * s, (o.height / 2.f - screen.y) * s});
}
Rect Canvas::ScreenRect(const GameObject& object) const {
    Vec2 corners[4];
    object.WorldCorners(corners);
    Vec2 lo = WorldToScreen(corners[0]), hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = WorldToScreen(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace platform
