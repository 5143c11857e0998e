/*
 * Collects the facts about the device once, at construction: the display's dpi from SDL, the
 * locale from SDL or LANG, the app's identity from build macros. When the platform is Android, a
 * JSON device file is read last and overrides the model, language and country found before it. The
 * two locale parsers are static and pure, and both drop the codeset and modifier and treat "-"
 * like "_". Later changes of size or orientation go through SetScreenSize, which keeps size,
 * orientation and safe area consistent.
 */
#include "platform/Device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <cstdlib>
#include <utility>

#include "platform/Log.h"
#include "platform/Strings.h"

namespace platform {
namespace {

// The simulated phone when its device file names no model.
constexpr const char* kPhoneModel = "Pixel 7";

// What phones report for an ordinary screen; used when no display can tell.
constexpr float kFallbackDpi = 160;

// Runs in the constructor's initializer list, so it starts SDL video for itself. SDL counts
// subsystem starts, so the matching quit leaves video running if it was already in use elsewhere.
float DisplayDpi(const Runtime::Options& options) {
    if (options.headless || !options.openWindow) return kFallbackDpi;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return kFallbackDpi;
    float diagonal = 0;
    float dpi = kFallbackDpi;
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0) dpi = diagonal;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return dpi;
}

// Gives "de_AT", or just "de" when SDL knows no country. The strings belong to the list SDL
// returned, so they are copied before SDL_free. LANG is asked only when SDL offers no language.
std::string PreferredLocale() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string locale;
        if (locales[0].language) {
            locale = locales[0].language;
            if (locales[0].country) locale += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
        if (!locale.empty()) return locale;
    }
    const char* lang = std::getenv("LANG");
    return lang ? lang : "";
}

// Codes are lower case because LanguageOfLocale lowers its input first. Chinese is absent since it
// needs the script or region to decide. The size must equal the number of entries: a spare one
// would be an empty code with an empty name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 46> kLanguages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
    {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},    {"et", "Estonian"},  {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},
    {"fil", "Filipino"},  {"fo", "Faroese"},   {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},   {"hu", "Hungarian"}, {"id", "Indonesian"}, {"in", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"ms", "Malay"},      {"nb", "Norwegian"}, {"nl", "Dutch"},      {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sv", "Swedish"},    {"th", "Thai"},      {"tl", "Filipino"},   {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
}};

}  // namespace

const char* Device::BuiltVersion() { return SPIDER_APP_VERSION; }

Device::Device(const Runtime::Options& options)
    : dpi_(DisplayDpi(options)),
      language_(LanguageOfLocale(PreferredLocale())),
      country_(CountryOfLocale(PreferredLocale())),
      appIdentifier_(SPIDER_APP_IDENTIFIER),
      productName_(SPIDER_PRODUCT_NAME),
      appVersion_(BuiltVersion()) {
    SetScreenSize(options.width, options.height);
    const char* model = std::getenv("SPIDER_DEVICE_MODEL");
    modelName_ = model && *model ? model : "Desktop";
    // Must come after the locale and model are set, because the phone's facts replace them;
    // SPIDER_DEVICE_MODEL therefore has no effect on a simulated phone.
    if (options.platform == EnginePlatform::Android) ReadPhoneFacts(options.deviceFile);
    LogDebug(Format("device: {0}x{1} px, {2} dpi, model {3}, language {4}", screenWidth_, screenHeight_, dpi_,
                    modelName_, language_));
}

// Fields that are missing or of the wrong type keep their earlier value, so without a "language"
// the phone speaks the host's language. The text is stored as given: write "German", not "de".
void Device::ReadPhoneFacts(const std::string& file) {
    modelName_ = kPhoneModel;
    if (file.empty()) return;
    std::ifstream in(file, std::ios::binary);
    // With exceptions turned off, malformed JSON yields a discarded value, which is_object()
    // rejects below.
    nlohmann::json facts = nlohmann::json::parse(in, nullptr, false);
    if (!in || !facts.is_object()) {
        LogError(Format("device: cannot read the device file {0} as a JSON object; an ordinary phone it is", file));
        return;
    }
    auto text = [&](const char* name, std::string& field) {
        if (auto it = facts.find(name); it != facts.end() && it->is_string()) field = it->get<std::string>();
    };
    text("model", modelName_);
    text("language", language_);
    text("country", country_);
    if (auto it = facts.find("packages"); it != facts.end() && it->is_array())
        for (const nlohmann::json& package : *it)
            if (package.is_string()) installedPackages_.push_back(package.get<std::string>());
    // Starting from "current" lets a missing key pass the lookup below without an error being
    // logged.
    std::string services = "current";
    text("playServices", services);
    constexpr std::pair<const char*, PlayServices> kStates[] = {{"current", PlayServices::Current},
                                                                {"outdated", PlayServices::Outdated},
                                                                {"disabled", PlayServices::Disabled},
                                                                {"missing", PlayServices::Missing}};
    const auto known = std::find_if(std::begin(kStates), std::end(kStates),
                                    [&](const auto& state) { return services == state.first; });
    if (known == std::end(kStates))
        LogError(Format("device: no Google Play services state \"{0}\" in {1}; they are current", services, file));
    else
        playServices_ = known->second;
}

// Also resets the safe area, so a custom one has to be set again after each call. A square screen
// counts as portrait.
void Device::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    orientation_ = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    safeArea_ = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Device::SetOrientation(ScreenOrientation orientation) {
    auto landscape = [](ScreenOrientation o) {
        return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
    };
    if (landscape(orientation) != landscape(orientation_)) SetScreenSize(screenHeight_, screenWidth_);
    // Assigned after the swap, because SetScreenSize picks an orientation from the shape alone.
    // Turning 1080x2400 to LandscapeRight gives 2400x1080 and LandscapeLeft first, then this line
    // corrects it.
    orientation_ = orientation;
}

std::string Device::CountryOfLocale(std::string_view locale) {
    std::string name(locale.substr(0, locale.find_first_of(".@")));
    for (char& ch : name)
        if (ch == '-') ch = '_';
    std::vector<std::string> parts = Split(name, '_');
    // The country is the last part of two letters after the language ("zh_Hant_TW" has a script between).
    for (size_t i = parts.size(); i-- > 1;) {
        // Skips scripts and numeric regions: "zh_Hant_TW" gives "TW" and "es_419" gives "". The
        // loop stops before index 0, so a bare "de" is not taken for a country.
        if (parts[i].size() != 2) continue;
        std::string country = parts[i];
        for (char& ch : country) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return country;
    }
    return "";
}

std::string Device::LanguageOfLocale(std::string_view locale) {
    // "ll[_CC][.codeset][@modifier]" from the environment, "ll-Script-CC" from the system's list.
    std::string lower = ToLower(locale.substr(0, locale.find_first_of(".@")));
    for (char& ch : lower)
        if (ch == '-') ch = '_';
    std::vector<std::string> parts = Split(lower, '_');
    const std::string& language = parts.front();
    // A traditional script or one of three regions decides: "zh_HK" is traditional, while "zh" and
    // "zh_SG" are simplified.
    if (language == "zh") {
        for (size_t i = 1; i < parts.size(); ++i)
            if (parts[i] == "hant" || parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo")
                return "ChineseTraditional";
        return "ChineseSimplified";
    }
    for (auto& [code, name] : kLanguages)
        if (code == language) return std::string(name);
    return "Unknown";
}

}  // namespace platform
