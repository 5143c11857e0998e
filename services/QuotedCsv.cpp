#include "services/QuotedCsv.h"

#include <algorithm>

namespace TorvelGame {
namespace {

// Splits a record into cells; false when it ends inside a quoted cell, which then takes the rest of it.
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
        pos = end < line.size() ? end + 1 : end;
    }
    return true;
}

void DropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

bool QuotedCsv::ReadRecord(std::istream& text, std::vector<std::string>& cells) {
    std::string record;
    if (!std::getline(text, record)) return false;
    DropCarriageReturn(record);
    std::string more;
    while (!ScanCells(record, nullptr) && std::getline(text, more)) {
        DropCarriageReturn(more);
        record += '\n';
        record += more;
    }
    cells = SplitRecord(record);
    return true;
}

std::vector<std::string> QuotedCsv::SplitRecord(std::string_view record) {
    std::vector<std::string> cells;
    ScanCells(record, &cells);
    return cells;
}

}  // namespace TorvelGame
