// The program installed under a prefix, as `make install` or the Debian package leaves it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Screenshot.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::ReadFile;

std::optional<std::string> OnPath(const std::string& tool) {
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');) {
        std::string candidate = dir + "/" + tool;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

class InstallTest : public ::testing::Test {
protected:
    // Installed into one folder and then moved, as a relocated prefix or an unpacked package is: nothing may
    // depend on the prefix the install was made for.
    void SetUp() override {
        auto install = ChildProcess::Run({CMAKE_COMMAND_PATH, "--install", SPIDER_BUILD_DIR, "--prefix", root.path() + "/staged"});
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
        fs::rename(root.path() + "/staged", prefix());
    }
    std::string prefix() const { return root.path() + "/moved"; }
    std::string Installed(const std::string& relative) const { return prefix() + "/" + relative; }
    std::string DesktopEntry() const { return Installed("share/applications/" SPIDER_APP_IDENTIFIER ".desktop"); }
    std::string Manual() const { return Installed("share/man/man6/spider.6"); }

    // Runs a checker on the installed files; skips the test when the checker is not installed.
    void ExpectAccepted(const std::string& tool, const std::string& package, std::vector<std::string> args) {
        std::optional<std::string> found = OnPath(tool);
        if (!found) GTEST_SKIP() << tool << " is not installed (Debian package " << package << "): not checked";
        args.insert(args.begin(), *found);
        auto result = ChildProcess::Run(args);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_EQ(result.err, "");
    }

    testsupport::TempDir root;
};

TEST_F(InstallTest, InstalledProgramRunsFromAnotherFolderAndPlaysAsTheBuildDoes) {
    auto run = [&](std::vector<std::string> launch, const std::string& name) {
        launch.insert(launch.end(), {"--headless", "--seed", "1", "--data-dir", root.path() + "/data-" + name, "--script", "-"});
        return ChildProcess::Run(launch, "wait 3\npeek game\nshot " + root.path() + "/" + name + ".png\nquit\n");
    };
    fs::create_directory(root.path() + "/elsewhere");
    // Without SPIDER_ASSETS, which the tests set for the build tree's program.
    auto installed = run({"/usr/bin/env", "-u", "SPIDER_ASSETS", "-C", root.path() + "/elsewhere", Installed("bin/spider")},
                         "installed");
    auto built = run({SPIDER_BINARY}, "built");
    ASSERT_EQ(installed.exitCode, 0) << installed.err;
    ASSERT_EQ(built.exitCode, 0) << built.err;

    nlohmann::json table = nlohmann::json::parse(installed.out)["game"];
    EXPECT_EQ(table["state"], "Started");
    EXPECT_EQ(table["fault"], nullptr) << "a whole table, every card dealt once";
    EXPECT_EQ(installed.out, built.out) << "the same deal: the deal database came along";
    EXPECT_EQ(installed.err, built.err);
    EXPECT_EQ(ReadFile(root.path() + "/installed.png"), ReadFile(root.path() + "/built.png"))
        << "the same screen: every picture, text and translation came along";
}

TEST_F(InstallTest, IconsComeAtTheIconThemesSizes) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        e2e::Screenshot icon(Installed("share/icons/hicolor/" + folder + "/apps/" SPIDER_APP_IDENTIFIER ".png"));
        EXPECT_EQ(icon.width(), size);
        EXPECT_EQ(icon.height(), size);
        // A rounded square: clear in the corner, opaque in the middle.
        EXPECT_LT(icon.At(0, 0).a, 0.1f);
        EXPECT_GT(icon.At(size / 2, size / 2).a, 0.9f);
    }
}

TEST_F(InstallTest, DesktopEntryPassesDesktopFileValidate) {
    ExpectAccepted("desktop-file-validate", "desktop-file-utils", {DesktopEntry()});
}

// The metainfo with the desktop entry it launches and the icon it names, as software centres read them.
TEST_F(InstallTest, MetainfoPassesAppstreamValidation) {
    ExpectAccepted("appstreamcli", "appstream", {"validate-tree", "--no-net", prefix()});
}

TEST_F(InstallTest, ManualFormatsWithoutWarnings) {
    ExpectAccepted("groff", "groff-base", {"-man", "-Tascii", "-ww", "-z", Manual()});
}

TEST_F(InstallTest, ManualNamesEveryOptionAndKeyThatHelpLists) {
    auto help = ChildProcess::Run({SPIDER_BINARY, "--help"});
    ASSERT_EQ(help.exitCode, 0);
    std::string manual = ReadFile(Manual());
    for (size_t at; (at = manual.find("\\-")) != std::string::npos;) manual.replace(at, 2, "-");

    // The names that open the lines of the options' and the keys' blocks: "-h", "--help", "--size", "Ctrl+Z".
    std::vector<std::string> listed;
    std::stringstream lines(help.out);
    bool listing = false, blockStart = true;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            blockStart = true;
        } else if (blockStart) {
            listing = line.starts_with("Options") || line.starts_with("Keys");
            blockStart = false;
        } else if (listing && line.starts_with("  ") && line.size() > 2 && line[2] != ' ') {
            std::stringstream names(line.substr(2, line.find("  ", 2) - 2));
            std::string name;
            names >> name;
            do {
                if (name.ends_with(',')) name.pop_back();
                listed.push_back(name);
            } while (names >> name && name.starts_with('-'));
        }
    }
    ASSERT_GE(listed.size(), 12u) << help.out;
    for (const std::string& word : listed) EXPECT_NE(manual.find(word), std::string::npos) << word;
}

}  // namespace
