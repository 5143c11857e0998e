/*
 * Gathers small helpers, of which only the package list has state. GetAllPackages refills that
 * list in the runtime's singletons and IsPackageInstalled searches it without asking the phone
 * again, so the first has to run before the second can find anything.
 */
#include "analytics/TorvelUtils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/phone/AndroidBridge.h"

namespace TorvelSDK {
namespace {

// A type of its own for the list, by which the runtime's singletons can find it.
struct InstalledPackageList {
    std::vector<std::string> names;
};

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }

}  // namespace

std::vector<std::string>& TorvelUtils::allInstalledPackages() {
    return platform::Runtime::Current().singletons().GetOrCreate<InstalledPackageList>().names;
}

void TorvelUtils::Log(std::string_view text) { platform::LogInfo("[TorvelSDK]:" + std::string(text)); }

int TorvelUtils::ParserInt(std::string_view text, int fallback) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a '-' but not a '+'.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All three checks are needed: blank text is empty after trimming, "99999999999" sets the
    // range error, and "12a" parses as 12 but stops before the end. "+-5" keeps its plus above and
    // so fails too.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return fallback;
    return value;
}

std::string TorvelUtils::Md5Sum(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so the byte 0x3F becomes "3f"; the 16 bytes of an MD5
        // give 32 digits.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

const std::vector<std::string>& TorvelUtils::GetAllPackages() {
    std::vector<std::string>& names = allInstalledPackages();
    // Emptied first so that repeated calls do not pile up duplicates. The returned reference is to
    // this same list, so a later call changes what an earlier caller still holds.
    names.clear();
    if (platform::phone::AndroidBridge* android = platform::phone::AndroidBridge::Current())
        for (const std::string& package : android->GetInstalledApplications("GET_META_DATA")) names.push_back(package);
    return names;
}

// Exact, case-sensitive match against the last list, searched from the front; an application
// installed since then is not found.
bool TorvelUtils::IsPackageInstalled(std::string_view name) {
    const std::vector<std::string>& names = allInstalledPackages();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace TorvelSDK
