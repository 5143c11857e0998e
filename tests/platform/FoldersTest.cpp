/*
 * Checks how Folders picks the assets and data folders and what it does with a bad one. A missing
 * assets folder throws, which also keeps a Runtime from starting, while a data folder that cannot
 * be created is only reported through dataDirProblem. The tests work under a temporary root and
 * set the environment variables they depend on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Folders.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestRuntime.h"

namespace {

using platform::Folders;
using platform::Runtime;
using testsupport::ScopedEnvironment;
using testsupport::TempDir;

namespace fs = std::filesystem;

class FoldersTest : public ::testing::Test {
protected:
    // Only the assets folder is made here, since a missing one is an error; the data folder is
    // left for Folders to create.
    FoldersTest() {
        fs::create_directory(assets());
        options_.dataDir = root_.path() + "/data";
    }
    std::string assets() const { return root_.path() + "/assets"; }

    // Gives the message of the runtime_error thrown while building Folders, or an empty string
    // when nothing is thrown. Other exception types pass through and fail the test.
    std::string ErrorOf(const Runtime::Options& options) {
        try {
            Folders folders(options);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }

    TempDir root_;
    ScopedEnvironment env_;
    Runtime::Options options_;
};

TEST_F(FoldersTest, AssetsComeFromTheOptionBeforeTheEnvironment) {
    // The variable names the root and the option a folder inside it, so the result tells which of
    // the two was used.
    env_.Set("SPIDER_ASSETS", root_.path());
    options_.assetsDir = assets();
    Folders folders(options_);
    EXPECT_EQ(folders.assetsDir(), assets());
    EXPECT_EQ(folders.resourcesDir(), assets() + "/resources");
    EXPECT_EQ(folders.streamingAssetsDir(), assets() + "/streaming");

    options_.assetsDir.clear();
    EXPECT_EQ(Folders(options_).assetsDir(), root_.path());
}

TEST_F(FoldersTest, MissingAssetsFolderIsAnErrorNamingIt) {
    options_.assetsDir = root_.path() + "/nowhere";
    EXPECT_EQ(ErrorOf(options_), "assets folder not found: " + root_.path() + "/nowhere");

    options_.assetsDir.clear();
    env_.Set("SPIDER_ASSETS", root_.path() + "/elsewhere");
    EXPECT_EQ(ErrorOf(options_), "assets folder not found: " + root_.path() + "/elsewhere");

    // Nothing named: the folders beside the test program are tried, and there are none.
    env_.Set("SPIDER_ASSETS", std::nullopt);
    std::string error = ErrorOf(options_);
    EXPECT_NE(error.find("/assets"), std::string::npos) << error;
    EXPECT_NE(error.find("/share/spider)"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(FoldersTest, DataFolderIsChosenInOrderAndCreated) {
    options_.assetsDir = assets();
    options_.appName = "cards";
    env_.Set("XDG_DATA_HOME", root_.path() + "/xdg");
    env_.Set("HOME", root_.path() + "/home");

    // The option is used as given, without the app name, and missing parent folders are made too.
    // Once it is empty, XDG_DATA_HOME and then HOME decide, and there "cards" is added to the
    // path.
    options_.dataDir = root_.path() + "/given/deeper";
    EXPECT_EQ(Folders(options_).dataDir(), root_.path() + "/given/deeper");
    EXPECT_TRUE(fs::is_directory(root_.path() + "/given/deeper"));

    options_.dataDir.clear();
    EXPECT_EQ(Folders(options_).dataDir(), root_.path() + "/xdg/cards");
    EXPECT_TRUE(fs::is_directory(root_.path() + "/xdg/cards"));

    env_.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(Folders(options_).dataDir(), root_.path() + "/home/.local/share/cards");
    EXPECT_TRUE(fs::is_directory(root_.path() + "/home/.local/share/cards"));
}

TEST_F(FoldersTest, DataFolderThatCannotBeMadeIsNamedAsTheProblemWithoutStoppingTheStart) {
    options_.assetsDir = assets();
    std::ofstream(root_.path() + "/file") << "in the way";
    // A plain file is in the way, once as the parent and once as the folder itself, so neither
    // folder can be made.
    for (const std::string& dir : {root_.path() + "/file/data", root_.path() + "/file"}) {
        options_.dataDir = dir;
        const Folders folders(options_);
        // rfind from position 0 can match only at the start, so the message must begin this way
        // and may go on freely.
        EXPECT_EQ(folders.dataDirProblem().rfind("cannot create the data folder " + dir, 0), 0u)
            << folders.dataDirProblem();
    }
    options_.dataDir = root_.path() + "/fine";
    EXPECT_EQ(Folders(options_).dataDirProblem(), "");
}

TEST_F(FoldersTest, RuntimeStartFailsOnAMissingAssetsFolder) {
    options_.assetsDir = root_.path() + "/nowhere";
    EXPECT_THROW(Runtime runtime(options_), std::runtime_error);
    // A failed start must not leave a half-built runtime behind as the current one.
    EXPECT_EQ(Runtime::CurrentOrNull(), nullptr);
}

}  // namespace
