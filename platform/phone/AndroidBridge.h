#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class PreferenceStore;
}

namespace platform::phone {

// The bridge to the Android side of the simulated phone: its package manager, locale, task and default shared
// preferences (where the consent library keeps the IAB strings, apart from the game's preference store).
class AndroidBridge {
public:
    // The bridge of the current runtime; null unless it runs as the simulated phone.
    static AndroidBridge* Current();

    explicit AndroidBridge(const std::string& dataDir);
    ~AndroidBridge();

    // The package manager's installed applications (the device file's list); `flags` as Android spells them.
    std::vector<std::string> GetInstalledApplications(const std::string& flags) const;
    // The country code of the application resources' current locale.
    std::string GetLocaleCountry() const;
    // The activity's moveTaskToBack: the app goes to the background and keeps running.
    void MoveTaskToBack(bool nonRoot);
    // Opened on first use: most runs never touch it, and opening a store costs a disk write.
    PreferenceStore& defaultSharedPreferences();

private:
    std::string dataDir_;
    std::unique_ptr<PreferenceStore> sharedPreferences_;
};

}  // namespace platform::phone
