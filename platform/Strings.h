#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace detail {
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
}  // namespace detail

// Fills "{0}", "{1}", ... with the arguments in order (bools as "True"/"False"). "{{" and "}}" are
// literal braces; a placeholder without an argument stays as it is.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return detail::FormatIndexed(pattern, {detail::ToText(args)...});
}

// "00" style zero padding.
std::string PadNumber(long long value, int digits);
std::string ToLower(std::string_view text);
std::string Trim(std::string_view text);
std::vector<std::string> Split(std::string_view text, char separator);
// The parts with the separator between them: the inverse of Split.
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
// The whole text as a decimal integer (an optional leading '-'); none for anything else.
std::optional<int> ParseInt(std::string_view text);
// Every byte but the unreserved ASCII letters, digits and "-_.~" as "%XX" (upper-case hexadecimal): a text
// that may stand as one value inside a URL's query.
std::string EscapeUriData(std::string_view text);
// "%XX" as its byte and "+" as a blank; anything else as it stands.
std::string UnescapeUri(std::string_view text);
// Code points of UTF-8 text; a malformed sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform
