#include "tests/support/LevelFiles.h"

#include <fstream>
#include <stdexcept>

namespace testsupport {
namespace {

std::string LevelFile(int difficulty) {
    if (difficulty == 10 || difficulty == 11) return "zandor_" + std::to_string(difficulty - 9) + ".txt";
    return "spider_" + std::to_string(difficulty) + ".txt";
}

}  // namespace

std::string LevelFileEntry(const std::string& folder, int difficulty, int code) {
    // The level files hold one entry a line; reading only the one wanted spares parsing thousands.
    std::ifstream file(folder + "/" + LevelFile(difficulty));
    const std::string start = "{\"id\":" + std::to_string(code) + ",";
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(start)) continue;
        if (line.ends_with(",")) line.pop_back();
        return line;
    }
    throw std::runtime_error("deal " + std::to_string(code) + " is in no level file of difficulty " +
                             std::to_string(difficulty));
}

}  // namespace testsupport
