/*
 * Starts from the tests' headless options, keeps an assets folder already set there and otherwise
 * takes the one beside the program's binary.
 */
#include "bench/SceneBench.h"

#include <filesystem>

#include "tests/support/TestRuntime.h"

namespace TorvelGame::bench {

platform::Runtime::Options SceneOptions(const std::string& dataDir, bool drawn) {
    platform::Runtime::Options options = testsupport::HeadlessOptions(dataDir);
    if (options.assetsDir.empty()) options.assetsDir = std::filesystem::path(SPIDER_BINARY).parent_path() / "assets";
    options.render = drawn;
    return options;
}

}  // namespace TorvelGame::bench
