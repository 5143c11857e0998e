#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace TorvelGame {

// Comma-separated text as the localisation tables are written (RFC 4180 style): a cell in double quotes may
// hold commas, line breaks and doubled quotes, which read as one quote. An empty cell at the very end of a
// line gives no cell. The SDK's documents use the plainer CsvParser instead.
class QuotedCsv {
public:
    // The cells of the next record, whose quoted cells may run over several lines (joined with "\n"; a
    // line's carriage return is dropped). False at the end of the text.
    static bool ReadRecord(std::istream& text, std::vector<std::string>& cells);
    static std::vector<std::string> SplitRecord(std::string_view record);
};

}  // namespace TorvelGame
