/*
 * Keeps a growing JSON array on disk in step with entries_ in memory. Open loads or repairs the
 * file and must come before Append, which relies on the exact closing bytes that Rewrite and
 * Append leave behind. Append replaces just those bytes, so its cost depends on the new entries
 * and not on the file's size.
 */
#include "tools/levelgen/LevelFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace levelgen {

namespace {

constexpr std::string_view kClosing = "\n]\n";

}  // namespace

LevelFile::LevelFile(std::string path) : path_(std::move(path)) {}

const std::vector<nlohmann::ordered_json>& LevelFile::Open() {
    entries_.clear();
    std::ifstream in(path_);
    if (!in) {
        // A file that cannot be opened is created as an empty array, so Append has something to
        // resize.
        Rewrite();
        return entries_;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON gives a discarded value, which is not an array and
    // falls through to the salvage below.
    auto whole = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (whole.is_array()) {
        for (auto& entry : whole) entries_.push_back(std::move(entry));
        return entries_;
    }
    // An interrupted append leaves a partial last line: keep every line that is a whole entry.
    std::istringstream lines(text.str());
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == ',') line.pop_back();
        auto entry = nlohmann::ordered_json::parse(line, nullptr, false);
        // The bracket lines and a cut-off entry do not parse as objects and are dropped here.
        if (entry.is_object()) entries_.push_back(std::move(entry));
    }
    Rewrite();
    return entries_;
}

void LevelFile::Append(const std::vector<nlohmann::ordered_json>& entries) {
    if (entries.empty()) return;
    auto size = std::filesystem::file_size(path_);
    // Taken before the loop adds to entries_, since it decides both the cut and the first comma.
    // The empty file's 4 bytes are cut by 2, leaving "[\n"; a filled file loses 3.
    bool wasEmpty = entries_.empty();
    // An empty file is "[\n]\n"; a filled one ends in "\n]\n" after its last entry.
    std::filesystem::resize_file(path_, size - (wasEmpty ? kClosing.size() - 1 : kClosing.size()));
    std::ofstream out(path_, std::ios::app);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!wasEmpty || i > 0) out << ",\n";
        out << entries[i].dump();
        entries_.push_back(entries[i]);
    }
    out << kClosing;
}

// The new text goes to a side file that replaces the old one only once it is closed, so an
// interruption while writing leaves the old file in place.
void LevelFile::Rewrite() {
    std::string temporary = path_ + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "[\n";
        for (size_t i = 0; i < entries_.size(); ++i) out << (i > 0 ? ",\n" : "") << entries_[i].dump();
        out << (entries_.empty() ? "]\n" : kClosing);
    }
    std::filesystem::rename(temporary, path_);
}

}  // namespace levelgen
