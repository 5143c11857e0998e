/*
 * Gathers the analytics event names as compile-time strings, so that callers share one spelling
 * and need no object to reach them. The text, not the constant's name, is what ends up in the log,
 * and in a few cases the two differ.
 */
#pragma once

namespace TorvelGame {

// The names of the log-only analytics events.
struct AnalyticsKey {
    static constexpr const char* Menu_Setting = "Menu_Setting";
    static constexpr const char* Menu_Theme = "Menu_Theme";
    static constexpr const char* Menu_Start = "Menu_Start";
    static constexpr const char* Menu_Hint = "Menu_Hint";
    static constexpr const char* Menu_Undo = "Menu_Undo";
    static constexpr const char* Menu_Daily = "Menu_Daily";
    // Logged with the Setting_ prefix, although the constant starts with Menu_.
    static constexpr const char* Menu_Statistics = "Setting_Statistics";
    static constexpr const char* Game_New = "Game_New";
    static constexpr const char* Game_Replay = "Game_Replay";
    static constexpr const char* Daily_New = "Daily_New";
    static constexpr const char* First_Game_Start = "First_Game_Start";
    static constexpr const char* First_Game_Complete = "First_Game_Complete";
    static constexpr const char* Setting_Hint = "Setting_Hint";
    static constexpr const char* Setting_Sound = "Setting_Sound";
    static constexpr const char* Setting_Language = "Setting_Language";
    static constexpr const char* Setting_Theme = "Setting_Theme";
    static constexpr const char* RateUs = "RateUs";
    static constexpr const char* Level_Daily_Start = "Level_Daily_Start";
    // The text ends in Finish where the constant says Complete; Level_NewGame_Complete does the
    // same, while First_Game_Complete keeps Complete in both.
    static constexpr const char* Level_Daily_Complete = "Level_Daily_Finish";
    static constexpr const char* Level_NewGame_Start = "Level_NewGame_Start";
    static constexpr const char* Level_NewGame_Complete = "Level_NewGame_Finish";
    static constexpr const char* Setting_Orientation = "Setting_Orientation";
    static constexpr const char* Setting_Mode = "Setting_Mode";
    // The text carries a Setting_ prefix that the constant lacks.
    static constexpr const char* Statistics_Reset = "Setting_Statistics_Reset";
};

}  // namespace TorvelGame
