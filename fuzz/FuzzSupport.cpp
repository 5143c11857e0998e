/*
 * Gives the fuzz entries their files, runtimes and line splitting. The scratch folder and the
 * shared runtime are function statics, made on first call and kept until the process exits.
 */
#include "fuzz/FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/support/TestRuntime.h"

namespace fuzz {

const std::string& ScratchFolder() {
    static const testsupport::TempDir folder;
    return folder.path();
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
    const std::string path = ScratchFolder() + "/" + name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before a reader opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

platform::Runtime::Options HeadlessOptions(const std::string& dataDir) {
    platform::Runtime::Options options = testsupport::HeadlessOptions(dataDir);
    options.render = false;
    return options;
}

platform::Runtime& SharedRuntime() {
    static const std::unique_ptr<platform::Runtime> runtime = [] {
        // This call completes the scratch folder before the runtime exists, so at exit the runtime
        // goes first.
        std::filesystem::create_directories(ScratchFolder() + "/shared");
        return std::make_unique<platform::Runtime>(HeadlessOptions(ScratchFolder() + "/shared"));
    }();
    return *runtime;
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        // "a\n\nb" gives "a", "" and "b", while a final line end adds no empty line.
        const size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

}  // namespace fuzz
