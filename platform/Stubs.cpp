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

namespace platform {
Folders::Folders(const Runtime::Options& o) : dataDir_(o.dataDir) {}
Device::Device(const Runtime::Options&) {}
PreferenceStore::PreferenceStore(std::string p) : path_(std::move(p)) {}
PreferenceStore::~PreferenceStore() {}
void PreferenceStore::Flush() {}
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
}  // namespace platform
