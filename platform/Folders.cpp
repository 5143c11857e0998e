#include "platform/Folders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/Strings.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return fs::current_path().string();
    std::string dir = base;
    SDL_free(base);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::string FindAssets(const Runtime::Options& options) {
    // A folder named explicitly is the only one looked at: falling back elsewhere would hide the mistake.
    std::string named = !options.assetsDir.empty() ? options.assetsDir : Environment("SPIDER_ASSETS");
    if (!named.empty()) {
        if (!IsDirectory(named)) throw std::runtime_error(Format("assets folder not found: {0}", named));
        return named;
    }
    // The build tree keeps the assets beside the program; an install keeps them in <prefix>/share/spider
    // beside <prefix>/bin, so a prefix that is moved or unpacked anywhere still finds them.
    const std::string exe = ExecutableDir();
    const std::string beside = exe + "/assets";
    const std::string installed = fs::path(exe + "/../share/spider").lexically_normal().string();
    if (IsDirectory(beside)) return beside;
    if (IsDirectory(installed)) return installed;
    throw std::runtime_error(Format("assets folder not found: {0} (nor {1}); set SPIDER_ASSETS", beside, installed));
}

std::string NamedDataDir(const Runtime::Options& options) {
    std::string dir = options.dataDir;
    if (dir.empty()) {
        std::string base = Environment("XDG_DATA_HOME");
        if (base.empty()) {
            std::string home = Environment("HOME");
            if (home.empty()) throw std::runtime_error("data folder unknown: neither XDG_DATA_HOME nor HOME is set");
            base = home + "/.local/share";
        }
        dir = base + "/" + options.appName;
    }
    return dir;
}

// Empty when the folder is there or could be made, else why not.
std::string MakeDataDir(const std::string& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (IsDirectory(dir)) return "";
    return Format("cannot create the data folder {0}: {1}", dir, error ? error.message() : "not a folder");
}

}  // namespace

Folders::Folders(const Runtime::Options& options)
    : assetsDir_(FindAssets(options)), dataDir_(NamedDataDir(options)), dataDirProblem_(MakeDataDir(dataDir_)) {}

}  // namespace platform
