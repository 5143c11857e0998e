// levelverify [--sample N] FILE...: replays the recorded solutions of level files through the game's rules
// and reports how many reach a win. The difficulty follows from the file's name ("spider_2.txt", ...).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "tools/levelbuilder/LevelHelper.h"
#include "tools/levelverify/LevelVerifier.h"

namespace {

namespace fs = std::filesystem;
using TorvelGame::LevelHelper;
using TorvelGame::LevelOriginal;
using TorvelGame::LevelVerifier;

int DifficultyOfFile(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    for (const LevelHelper::LevelFile& file : LevelHelper::LEVEL_FILES)
        if (name == file.name) return file.difficulty;
    throw std::runtime_error(name + ": not the name of a level file");
}

std::vector<LevelOriginal> ReadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return LevelOriginal::ParseList(text.str());
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

// A fresh headless runtime per file, with a data folder of its own that is removed afterwards.
struct ScratchRuntime {
    ScratchRuntime() {
        std::string pattern = (fs::temp_directory_path() / "levelverify-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dataDir = pattern;
        platform::Runtime::Options options;
        options.headless = true;
        options.render = false;
        options.seed = 1;
        options.dataDir = dataDir;
        runtime = std::make_unique<platform::Runtime>(options);
    }
    ~ScratchRuntime() {
        runtime.reset();
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    }
    std::string dataDir;
    std::unique_ptr<platform::Runtime> runtime;
};

}  // namespace

int main(int argc, char** argv) {
    int sample = 0;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--sample" && i + 1 < argc)
            sample = std::atoi(argv[++i]);
        else
            files.push_back(arg);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: levelverify [--sample N] FILE...\n");
        return 2;
    }
    // The rules' development log lines would drown the report.
    platform::SetLogFilter(platform::LogLevel::Error);
    bool allWon = true;
    try {
        for (const std::string& path : files) {
            int difficulty = DifficultyOfFile(path);
            std::vector<LevelOriginal> entries = ReadLevelFile(path);
            ScratchRuntime scratch;
            LevelVerifier::Report report = LevelVerifier(difficulty).ReplayAll(entries, sample);
            for (const std::string& failure : report.failures) std::printf("%s: %s\n", path.c_str(), failure.c_str());
            std::printf("%s: %d of %d solutions reach a win\n", path.c_str(), report.won, report.replayed);
            // A full run takes minutes: each file's result shows as soon as it is known.
            std::fflush(stdout);
            allWon = allWon && report.won == report.replayed;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "levelverify: %s\n", error.what());
        return 2;
    }
    return allWon ? 0 : 1;
}
