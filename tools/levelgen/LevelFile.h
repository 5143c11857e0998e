#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace levelgen {

// A level file kept as one JSON array with one entry a line, so that new entries are appended by rewriting
// only the closing bracket, and a file cut short by an interrupted run is mended on the next open.
class LevelFile {
public:
    explicit LevelFile(std::string path);

    // Reads what the file holds (salvaging complete lines of a damaged file); returns the entries in order.
    const std::vector<nlohmann::ordered_json>& Open();
    void Append(const std::vector<nlohmann::ordered_json>& entries);
    size_t Size() const { return entries_.size(); }

private:
    void Rewrite();

    std::string path_;
    std::vector<nlohmann::ordered_json> entries_;
};

}  // namespace levelgen
