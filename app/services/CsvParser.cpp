/*
 * Reads CSV text one record at a time and turns records into cells, column positions and values.
 * ScanCells holds the quoting rules and serves twice: without an output it tells ReadLine whether
 * a quote is still open, with one it fills the cells for EnumerateCsvLine, on which ParseHeader
 * builds.
 */
#include "app/services/CsvParser.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/Strings.h"

namespace TorvelGame {
namespace {

// Splits a line into cells; false when it ends inside a quoted cell, which then takes the rest of the line.
bool ScanCells(std::string_view line, std::vector<std::string>* cells) {
    size_t pos = 0;
    while (pos < line.size()) {
        std::string cell;
        if (line[pos] == '"') {
            ++pos;
            bool closed = false;
            while (pos < line.size()) {
                if (line[pos] != '"') {
                    cell += line[pos++];
                } else if (pos + 1 < line.size() && line[pos + 1] == '"') {
                    // A doubled quote inside a quoted cell stands for one: "a""b" yields a"b.
                    cell += '"';
                    pos += 2;
                } else {
                    ++pos;
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                if (cells) cells->push_back(std::move(cell));
                return false;
            }
        }
        // Anything between a closing quote and the comma stays part of the cell.
        size_t end = std::min(line.find(',', pos), line.size());
        cell.append(line.substr(pos, end - pos));
        if (cells) cells->push_back(std::move(cell));
        // An empty cell between commas is kept, but one after a trailing comma is not: "a,,b"
        // gives three cells and "a," gives one.
        pos = end < line.size() ? end + 1 : end;
    }
    return true;
}

void DropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

bool CsvParser::ReadLine(std::istream& text, std::string& line) {
    if (!std::getline(text, line)) return false;
    DropCarriageReturn(line);
    std::string more;
    // A quote left open means the line break belonged to the cell, so the next line is joined and
    // the whole scanned again. If the input ends first, the unfinished record is still returned as
    // read.
    while (!ScanCells(line, nullptr) && std::getline(text, more)) {
        DropCarriageReturn(more);
        line += '\n';
        line += more;
    }
    return true;
}

std::vector<std::string> CsvParser::EnumerateCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    ScanCells(line, &cells);
    return cells;
}

CsvParser::Header CsvParser::ParseHeader(std::string_view line) {
    Header header;
    std::vector<std::string> cells = EnumerateCsvLine(line);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        std::string name = platform::Trim(cells[i]);
        // A skipped column still uses up its index: "Id,#note,Code" maps Id to 0 and Code to 2.
        if (name.starts_with('#')) continue;
        std::erase_if(name, [](unsigned char ch) { return std::isspace(ch); });
        // A repeated name keeps its last position.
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

bool CsvParser::ConvertBool(const std::string& cell) {
    std::string word = platform::ToLower(platform::Trim(cell));
    if (word == "true") return true;
    if (word == "false") return false;
    throw CsvError("CSV cell '" + cell + "' is not a valid boolean");
}

std::string_view CsvParser::StripForNumber(std::string_view cell) {
    size_t first = cell.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = cell.find_last_not_of(" \t");
    std::string_view digits = cell.substr(first, last - first + 1);
    // "+5" becomes "5", while "+-5" and a lone "+" stay whole, so dropping the plus can't leave
    // "-5" or nothing.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    return digits;
}

}  // namespace TorvelGame
