#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace TorvelSDK {

// The SDK's small utilities: its log, tolerant integer parsing, MD5 names and the list of installed packages.
class TorvelUtils {
public:
    // The installed packages as the last GetAllPackages found them.
    static std::vector<std::string>& allInstalledPackages();

    // Every SDK log line: "[TorvelSDK]:" + text.
    static void Log(std::string_view text);
    // A whole decimal number (optional sign, surrounding blanks allowed) that fits an int; else `fallback`.
    static int ParserInt(std::string_view text, int fallback);
    // 32 lowercase hexadecimal digits of the MD5 of the text's bytes.
    static std::string Md5Sum(std::string_view text);
    // On the phone, every installed application's package name; elsewhere the list is only cleared.
    static const std::vector<std::string>& GetAllPackages();
    static bool IsPackageInstalled(std::string_view name);
};

}  // namespace TorvelSDK
