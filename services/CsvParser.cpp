/*
 * Splits CSV text into lines and cells and turns cells into header positions, booleans and text
 * ready for number parsing. ReadLine supplies a line, EnumerateCsvLine cuts it up, and
 * ParseHeaderCells maps column names to their indexes. The helpers keep no state between calls, so
 * a quoted cell cannot run on into the next line.
 */
#include "services/CsvParser.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/Strings.h"

namespace TorvelGame {
namespace {

// The end of a quoted cell opening at `open`: the quote that closes it, or npos when it does not close.
// Inside, a pair of quotes is one token and any other character another; the closing quote is the last
// position after a token that holds a quote, as a backtracking match of "(([^"]|"")+)" finds it.
size_t ClosingQuote(std::string_view line, size_t open) {
    // Remembers the latest quote that could close the cell, in case the scan runs off the end. In
    // "a""b" the pair at 2 and 3 is skipped and the lone quote at 5 is returned; in "a"" the scan
    // ends after the pair and falls back to the quote at 2.
    size_t closing = std::string_view::npos;
    size_t pos = open + 1;
    while (pos < line.size()) {
        if (line[pos] != '"') {
            ++pos;
        } else if (pos + 1 < line.size() && line[pos + 1] == '"') {
            pos += 2;
        } else {
            return pos > open + 1 ? pos : closing;
        }
        if (pos < line.size() && line[pos] == '"') closing = pos;
    }
    return closing;
}

}  // namespace

// False means that the input had already ended; an empty line gives true with empty text. LF, CR
// and CRLF each end one line, and a last line without an ending is still returned.
bool CsvParser::ReadLine(std::istream& text, std::string& line) {
    line.clear();
    int ch = text.get();
    if (ch == std::char_traits<char>::eof()) return false;
    while (ch != std::char_traits<char>::eof() && ch != '\n' && ch != '\r') {
        line += static_cast<char>(ch);
        ch = text.get();
    }
    if (ch == '\r' && text.peek() == '\n') text.get();
    return true;
}

// Each cell takes the comma after it along, so a comma met at the start of a turn stands for an
// empty cell: a,,b gives "a", "" and "b".
std::vector<std::string> CsvParser::EnumerateCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    size_t pos = 0;
    auto skipComma = [&] {
        if (pos < line.size() && line[pos] == ',') ++pos;
    };
    while (pos < line.size()) {
        if (line[pos] == ',') {
            cells.emplace_back();
            ++pos;
            continue;
        }
        if (line[pos] == '"') {
            if (size_t closing = ClosingQuote(line, pos); closing != std::string_view::npos) {
                cells.emplace_back(line.substr(pos + 1, closing - pos - 1));
                pos = closing + 1;
                skipComma();
                continue;
            }
        }
        // Plain cells land here, as do those whose opening quote finds no close; the latter keep
        // the quote as text. Without a further comma the cell runs to the end of the line.
        size_t end = std::min(line.find(',', pos), line.size());
        cells.emplace_back(line.substr(pos, end - pos));
        pos = end;
        skipComma();
    }
    return cells;
}

// Columns marked with # are left out, but the others keep their true position: "#note" and "Item
// Id" give only "ItemId" at 1. A repeated name keeps its last position.
CsvParser::Header CsvParser::ParseHeaderCells(const std::vector<std::string>& cells) {
    Header header;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        std::string name = platform::Trim(cells[i]);
        if (name.starts_with('#')) continue;
        std::erase_if(name, [](unsigned char ch) { return std::isspace(ch); });
        header[name] = i;
    }
    return header;
}

bool CsvParser::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return platform::ToLower(a) == platform::ToLower(b);
}

void CsvParser::WarnNotEnoughFields(std::string_view line) {
    platform::LogWarning(platform::Format("CsvUtil: error parsing line '{0}': not enough fields", line));
}

// Case and surrounding blanks don't matter, but an empty cell or "1" throws.
bool CsvParser::ConvertBool(const std::string& cell) {
    std::string word = platform::ToLower(platform::Trim(cell));
    if (word == "true") return true;
    if (word == "false") return false;
    throw CsvError("CSV cell '" + cell + "' is not a valid boolean");
}

// Removes one leading plus, so "+5" becomes "5", while "+-5" and a lone "+" stay as they are. The
// result is a view into the given text and must not outlive it.
std::string_view CsvParser::StripForNumber(std::string_view cell) {
    size_t first = cell.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = cell.find_last_not_of(" \t");
    std::string_view digits = cell.substr(first, last - first + 1);
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    return digits;
}

}  // namespace TorvelGame
