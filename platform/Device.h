#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Runtime.h"

namespace platform {

// How the screen is held.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The state of a phone's Google Play services, on which the Firebase client depends.
enum class PlayServices { Current, Outdated, Disabled, Missing };

// Facts about the device the game runs on. The setters let tests and the driver simulate other devices.
class Device {
public:
    explicit Device(const Runtime::Options& options);

    // The screen in pixels as currently held: the window or offscreen surface.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    ScreenOrientation orientation() const { return orientation_; }
    float dpi() const { return dpi_; }
    // The part of the screen free of notches and rounded corners, in pixels from the bottom left.
    const Rect& safeArea() const { return safeArea_; }
    // The maker's model name ("iPad8,1", "Pixel 7"); on a desktop "Desktop" unless $SPIDER_DEVICE_MODEL says.
    // A simulated phone takes its model, language, country and installed packages from the device file
    // (a JSON object with "model", "language", "country", "packages" and "playServices": "current",
    // "outdated", "disabled" or "missing"), each defaulting to an ordinary phone.
    const std::string& modelName() const { return modelName_; }
    // The system language by its English name ("English", "Japanese", "ChineseTraditional", ...),
    // "Unknown" when the locale names no language.
    const std::string& systemLanguage() const { return language_; }
    // The country of the current locale ("US", "DE"); "" when the locale names none.
    const std::string& country() const { return country_; }
    // The simulated phone's installed packages; empty elsewhere.
    const std::vector<std::string>& installedPackages() const { return installedPackages_; }
    // The simulated phone's Google Play services; current elsewhere.
    PlayServices playServices() const { return playServices_; }
    const std::string& appIdentifier() const { return appIdentifier_; }
    // The app's name as installed ("Spider Solitaire"), which titles its notifications.
    const std::string& productName() const { return productName_; }
    const std::string& appVersion() const { return appVersion_; }
    // The version this program was built as, which a device reports as its app version.
    static const char* BuiltVersion();

    // A new screen: the orientation follows its shape (portrait when height >= width) and the safe area is
    // the whole screen.
    void SetScreenSize(int width, int height);
    // Forces how the screen is held; turning between portrait and landscape swaps width and height.
    void SetOrientation(ScreenOrientation orientation);
    void SetDpi(float dpi) { dpi_ = dpi; }
    void SetSafeArea(const Rect& area) { safeArea_ = area; }
    void SetModelName(std::string name) { modelName_ = std::move(name); }
    void SetSystemLanguage(std::string language) { language_ = std::move(language); }
    void SetCountry(std::string country) { country_ = std::move(country); }

    // The language name of a locale such as "pt_BR.UTF-8", "zh-Hant-TW" or "fil".
    static std::string LanguageOfLocale(std::string_view locale);
    // The upper-case country of a locale such as "pt_BR.UTF-8" or "zh-Hant-TW"; "" when it names none.
    static std::string CountryOfLocale(std::string_view locale);

private:
    void ReadPhoneFacts(const std::string& file);

    int screenWidth_ = 0;
    int screenHeight_ = 0;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    float dpi_ = 0;
    Rect safeArea_;
    std::string modelName_;
    std::string language_;
    std::string country_;
    std::vector<std::string> installedPackages_;
    PlayServices playServices_ = PlayServices::Current;
    std::string appIdentifier_;
    std::string productName_;
    std::string appVersion_;
};

}  // namespace platform
