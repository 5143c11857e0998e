// The include lines of every source folder against the order of the layers: a folder includes only
// itself and the folders it builds on, directly or through them, so that dependencies point one way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A source folder and the folders it builds on directly, as its CMake target links them.
struct Layer {
    std::string folder;
    std::vector<std::string> buildsOn;
};

// Bottom first: a folder builds only on folders above it in this list. "." is the program's own sources
// at the top of the tree. The folders of tools/ and tests/ are programs of their own, each placed by what it
// links.
const std::vector<Layer> kLayers = {
    {"platform", {}},
    {"services", {"platform"}},
    {"solver", {}},
    {"player", {"services"}},
    {"table", {"player"}},
    {"play", {"table", "solver"}},
    {"analytics", {"play"}},
    {"sdk", {"analytics", "play"}},
    {"app", {"sdk"}},
    {"screens", {"app"}},
    {".", {"screens"}},

    {"tools/artgen", {"services"}},
    {"tools/soundgen", {"services"}},
    {"tools/levelbuilder", {"player"}},
    {"tools/levelverify", {"play", "tools/levelbuilder"}},
    {"tools/solver", {"solver"}},
    {"tools/levelgen", {"tools/solver"}},

    {"tests/support", {"platform"}},
    // The fuzz targets feed the readers through the program's own entries, the phone's services from the
    // tests' loopback server.
    {"fuzz", {"screens", "tools/levelverify", "tools/solver", "tests/support"}},
    {"tests/layers", {}},
    // The playthroughs take their moves from the solver, run on the table the program dumps.
    {"tests/e2e", {"platform", "solver", "tests/support"}},
    {"tests/platform", {"platform", "tests/support"}},
    {"tests/services", {"services", "tests/support"}},
    {"tests/solver", {"solver", "tests/support"}},
    {"tests/player", {"player", "tests/support"}},
    // The table's rules are watched through the game record that the program lays over them.
    {"tests/table", {"play", "tests/player"}},
    {"tests/play", {"tests/table"}},
    {"tests/sdk", {"sdk", "tests/support"}},
    {"tests/app", {"app", "tests/player"}},
    {"tests/screens", {"screens", "tests/player"}},
    {"tests/tools", {"tools/levelverify", "tools/levelgen", "tests/solver", "tests/support"}},
    {"tests/fuzz", {"fuzz"}},
    {"bench", {"screens", "tests/support"}},
};

// The build trees, which hold generated sources.
const std::string kBuildFolder = "build";

const fs::path kRoot = SPIDER_SOURCE_DIR;

// The layer folder a file of the tree belongs to: its top folder, or the two top folders under tools/ and tests/.
std::string FolderOf(const fs::path& relative) {
    auto part = relative.begin();
    if (std::next(part) == relative.end()) return ".";
    std::string top = part->string();
    if ((top == "tools" || top == "tests") && std::next(part, 2) != relative.end()) return top + "/" + std::next(part)->string();
    return top;
}

// What each folder may include: itself and everything it reaches through the edges.
std::map<std::string, std::set<std::string>> Reachable() {
    std::map<std::string, std::set<std::string>> reach;
    for (const Layer& layer : kLayers) {
        std::set<std::string>& mine = reach[layer.folder];
        mine.insert(layer.folder);
        for (const std::string& below : layer.buildsOn) mine.insert(reach[below].begin(), reach[below].end());
    }
    return reach;
}

struct Include {
    std::string file;
    int line;
    std::string header;
};

// Every quoted include naming a file of the tree by its path, in every C++ source outside the build trees.
std::vector<Include> ProjectIncludes() {
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> includes;
    for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = it->path().lexically_relative(kRoot);
        const std::string first = relative.begin()->string();
        if (it->is_directory() && (first.starts_with(".") || first == kBuildFolder)) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (!it->is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(it->path());
        std::string text;
        std::smatch match;
        for (int number = 1; std::getline(in, text); ++number)
            if (std::regex_search(text, match, quoted) && fs::exists(kRoot / match[1].str()))
                includes.push_back({relative.string(), number, match[1].str()});
    }
    return includes;
}

TEST(LayerOrder, EachFolderBuildsOnlyOnFoldersBelowIt) {
    std::set<std::string> placed;
    for (const Layer& layer : kLayers) {
        for (const std::string& below : layer.buildsOn)
            EXPECT_TRUE(placed.contains(below)) << layer.folder << " builds on " << below << ", which is not below it";
        EXPECT_TRUE(placed.insert(layer.folder).second) << layer.folder << " is placed twice";
    }
}

TEST(LayerOrder, NoFolderIncludesAHeaderOfAFolderItDoesNotBuildOn) {
    const auto reach = Reachable();
    std::vector<Include> includes = ProjectIncludes();
    ASSERT_GT(includes.size(), 1000u) << "the sources were not found under " << kRoot;
    for (const Include& include : includes) {
        const std::string from = FolderOf(include.file);
        const auto allowed = reach.find(from);
        if (allowed == reach.end()) {
            ADD_FAILURE() << include.file << " lies in " << from << ", which has no place in the layer order";
            continue;
        }
        const std::string to = FolderOf(include.header);
        EXPECT_TRUE(allowed->second.contains(to))
            << include.file << ":" << include.line << " includes " << include.header << ", but " << from
            << " does not build on " << to;
    }
}

}  // namespace
