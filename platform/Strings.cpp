/*
 * Text helpers that work on bytes and return new strings, apart from AppendUtf8, which extends the
 * caller's. Malformed input does not throw: placeholders and escapes that cannot be read stay as
 * written, ParseInt returns no value, and DecodeUtf8 puts in a replacement character. DecodeUtf8
 * and AppendUtf8 are counterparts, so text can be taken apart by code point and put together
 * again.
 */
#include "platform/Strings.h"

#include <cctype>
#include <charconv>

namespace platform {

// Reads the pattern once from left to right and never rescans inserted arguments, so braces inside
// an argument are harmless.
std::string detail::FormatIndexed(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char ch = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not the first
        // argument.
        if ((ch == '{' || ch == '}') && i + 1 < pattern.size() && pattern[i + 1] == ch) {
            out += ch;
            ++i;
            continue;
        }
        if (ch == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                size_t index = 0;
                auto [end, ec] = std::from_chars(pattern.data() + i + 1, pattern.data() + close, index);
                // The number must fill the whole space between the braces and name an existing
                // argument. With two arguments, "{1}" is replaced, while "{}", "{2}" and "{0:x}"
                // fall through and are copied character by character.
                if (ec == std::errc() && end == pattern.data() + close && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += ch;
    }
    return out;
}

// The sign does not count towards the digits: -7 with 2 digits gives "-07". Longer numbers are not
// cut.
std::string PadNumber(long long value, int digits) {
    std::string text = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        // For the last part `at` is npos, and substr limits the oversized length to what is left.
        // Empty parts are kept: "a,,b" gives three parts, and empty text gives one empty part.
        parts.emplace_back(text.substr(start, at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) text += separator;
        text += parts[i];
    }
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking the end pointer refuses trailing characters such as "12a"; from_chars itself
    // refuses a leading blank or '+', and reports values outside int as an error.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string EscapeUriData(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: '/' is 0x2F, so it gives '2' and then 'F'.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

std::string UnescapeUri(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must be present and hexadecimal, so a cut-off "%4" stays as it is and stoi
        // below cannot throw.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    size_t i = 0;
    while (i < utf8.size()) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte's top bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence. For C3 A9, `extra` is 1, the lead leaves 3, and (3 << 6) | 0x29
        // gives U+00E9.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? byte : extra == 1 ? byte & 0x1F : extra == 2 ? byte & 0x0F : byte & 0x07;
        bool valid = extra >= 0 && i + extra < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // `valid` must be tested first, since `extra` may be -1 and would index before the table.
        // The table refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
        // reach. Surrogates and values above U+10FFFF are refused too.
        if (!valid || cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a good character right after a broken sequence survives: E2
            // 82 41 gives two U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Picks the shortest form for the code point, so U+00E9 becomes C3 A9. The value is not checked;
// callers must not pass surrogates or anything above U+10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace platform
