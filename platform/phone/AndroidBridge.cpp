/*
 * Serves the app's Android calls from the runtime's device, renderer and data folder. Current()
 * creates the bridge on first use, and the shared preferences are opened later still, when first
 * asked for.
 */
#include "platform/phone/AndroidBridge.h"

#include "platform/Device.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"

namespace platform::phone {

AndroidBridge* AndroidBridge::Current() {
    Runtime& runtime = Runtime::Current();
    // The platform is tested before the singleton is touched, so no bridge is created here on
    // other platforms.
    if (runtime.options().platform != EnginePlatform::Android) return nullptr;
    return &runtime.singletons().GetOrCreate<AndroidBridge>(
        [&] { return std::make_unique<AndroidBridge>(runtime.folders().dataDir()); });
}

AndroidBridge::AndroidBridge(const std::string& dataDir) : dataDir_(dataDir) {}

PreferenceStore& AndroidBridge::defaultSharedPreferences() {
    if (!sharedPreferences_)
        sharedPreferences_ = std::make_unique<PreferenceStore>(dataDir_ + "/android_shared_prefs.sqlite");
    return *sharedPreferences_;
}

// Defined here because the unique_ptr needs the complete PreferenceStore to delete it, and the
// header only declares that class.
AndroidBridge::~AndroidBridge() = default;

std::vector<std::string> AndroidBridge::GetInstalledApplications(const std::string& flags) const {
    LogDebug("android: getInstalledApplications " + flags);
    return Runtime::Current().device().installedPackages();
}

std::string AndroidBridge::GetLocaleCountry() const { return Runtime::Current().device().country(); }

void AndroidBridge::MoveTaskToBack(bool nonRoot) {
    LogInfo(std::string("android: moveTaskToBack ") + (nonRoot ? "true" : "false"));
    Runtime& runtime = Runtime::Current();
    if (Renderer* renderer = runtime.renderer()) renderer->Minimise();
    // Runs with or without a renderer: a run without a window has nothing to minimise but still
    // enters the background.
    runtime.EnterBackground();
}

}  // namespace platform::phone
