/*
 * Reads a deck order from one line of text and writes it back in the same comma-separated form.
 * Parse trims and checks the line piece by piece and stops at the first fault with an empty deck
 * and a message. It writes the error string only on failure, so a message left there by an earlier
 * call survives a success.
 */
#include "solver/Deck.h"

#include <charconv>

namespace solver {

namespace {

std::string_view Trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The piece as the error shows it: short, and with every byte outside printable ASCII written as \xNN, so that
// an answer is valid text whatever the line held.
std::string Quoted(std::string_view piece) {
    // Counts bytes of the input, not of the result: 24 unprintable bytes become 96 characters.
    constexpr size_t kShown = 24;
    std::string quoted = "'";
    for (size_t i = 0; i < piece.size() && i < kShown; ++i) {
        unsigned char byte = static_cast<unsigned char>(piece[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            quoted += static_cast<char>(byte);
        } else {
            static const char* hex = "0123456789ABCDEF";
            quoted += "\\x";
            quoted += hex[byte >> 4];
            quoted += hex[byte & 15];
        }
    }
    if (piece.size() > kShown) quoted += "...";
    return quoted + "'";
}

}  // namespace

Deck Deck::Parse(std::string_view line, const Variant& variant, std::string& error) {
    Deck deck;
    std::vector<bool> seen(variant.cardCount, false);
    std::string_view rest = Trimmed(line);
    if (rest.empty()) {
        error = "empty line";
        return {};
    }
    while (true) {
        size_t comma = rest.find(',');
        std::string_view piece = Trimmed(rest.substr(0, comma));
        int id = -1;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // from_chars stops at the first character it cannot use, so the end check refuses "12x". A
        // trailing comma leaves an empty last piece, which is refused too.
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) {
            error = "not a card id: " + Quoted(piece);
            return {};
        }
        if (id < 0 || id >= variant.cardCount) {
            error = "card id " + std::to_string(id) + " outside 0.." + std::to_string(variant.cardCount - 1);
            return {};
        }
        if (seen[id]) {
            error = "card id " + std::to_string(id) + " appears twice";
            return {};
        }
        seen[id] = true;
        deck.cardIds.push_back(id);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    // By now each id is in range and none repeats, so the right count alone makes the list a
    // permutation.
    if (static_cast<int>(deck.cardIds.size()) != variant.cardCount) {
        error = "expected " + std::to_string(variant.cardCount) + " card ids, got " +
                std::to_string(deck.cardIds.size());
        return {};
    }
    return deck;
}

std::string Deck::ToText() const {
    std::string text;
    for (size_t i = 0; i < cardIds.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(cardIds[i]);
    }
    return text;
}

}  // namespace solver
