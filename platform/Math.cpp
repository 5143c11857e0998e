/*
 * Reads hex colour text two digits at a time, with alpha at 255 when it is left out.
 */
#include "platform/Math.h"

#include <charconv>

namespace platform {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    uint8_t parts[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const char* begin = text.data() + 1 + i * 2;
        auto [end, ec] = std::from_chars(begin, begin + 2, parts[i], 16);
        // "1G" parses as 1 but stops early, so the end is checked too.
        if (ec != std::errc() || end != begin + 2) return std::nullopt;
    }
    return Rgb8(parts[0], parts[1], parts[2], parts[3]);
}

}  // namespace platform
