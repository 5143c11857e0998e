#pragma once

#include <span>
#include <string_view>

namespace fuzz {

// One reader of outside or stored text, fed through the entry the program reads it with. The same entries run
// under libFuzzer (FuzzMain.cpp) and, in the test suite, over the kept seeds and the inputs that once failed.
// An entry returns normally for any input: a crash, a sanitizer report or an escaping exception is a fault.
struct FuzzTarget {
    std::string_view name;
    void (*entry)(std::string_view input);
};

std::span<const FuzzTarget> FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);

// The entries, by the area whose reader they feed.
void FuzzCsv(std::string_view input);
void FuzzQuotedCsv(std::string_view input);
void FuzzOptionString(std::string_view input);
void FuzzMoveText(std::string_view input);
void FuzzLevelFile(std::string_view input);
void FuzzSolverLine(std::string_view input);
void FuzzPicture(std::string_view input);
void FuzzThemeCatalogue(std::string_view input);
void FuzzRemoteConfig(std::string_view input);
void FuzzCrossPromotion(std::string_view input);
void FuzzSavedGame(std::string_view input);
void FuzzPlayerRecords(std::string_view input);
void FuzzScriptLines(std::string_view input);

}  // namespace fuzz
