/*
 * Gives each stored preference one spelling that its readers and writers share. PlayerPrefsHelper
 * looks a key up by this text in StoredKeys to learn the type, limits and fallback of its value,
 * so a key needs an entry there as well as a constant here; reading one without an entry logs an
 * error. The text is also the name the value is stored under, so after a rename a value saved
 * earlier reads as absent.
 */
#pragma once

namespace TorvelGame {

// Names of the game's own preference keys; each text equals its constant's name.
struct PrefsKey {
    // Saved game in progress.
    static constexpr const char* GameData_Stacks = "GameData_Stacks";
    static constexpr const char* GameData_CardState = "GameData_CardState";
    static constexpr const char* GameData_RandomCards = "GameData_RandomCards";
    static constexpr const char* GameData_Records = "GameData_Records";
    static constexpr const char* GameData_Win = "GameData_Win";
    static constexpr const char* GameData_Score = "GameData_Score";
    static constexpr const char* GameData_Step = "GameData_Step";
    static constexpr const char* GameData_Time = "GameData_Time";
    static constexpr const char* GameData_Date = "GameData_Date";
    static constexpr const char* GameData_State = "GameData_State";
    static constexpr const char* GameData_Difficulty = "GameData_Difficulty";
    static constexpr const char* GameData_Type = "GameData_Type";
    static constexpr const char* GameData_LevelCode = "GameData_LevelCode";
    static constexpr const char* GameData_LevelID = "GameData_LevelID";
    static constexpr const char* GameData_GameSelected = "GameData_GameSelected";

    // Daily challenge data.
    static constexpr const char* Player_Daily_TotoalCrown = "Player_Daily_TotoalCrown";
    static constexpr const char* Player_Daily_Month = "Player_Daily_Month";

    // Player progress.
    static constexpr const char* Player_Statistics = "Player_Statistics";
    static constexpr const char* Player_GameToday = "Player_GameToday";
    static constexpr const char* Player_PlayTime = "Player_PlayTime";
    static constexpr const char* Player_IsFirstPlay = "Player_IsFirstPlay";
    static constexpr const char* Player_IsFirstCompleted = "Player_IsFirstCompleted";
    static constexpr const char* Player_GameSelected = "Player_GameSelected";
    static constexpr const char* Wining_Code = "Wining_Code";

    // Settings.
    static constexpr const char* Setting_GameSelected = "Setting_GameSelected";
    static constexpr const char* Setting_Difficulty = "Setting_Difficulty";
    // Only 1 counts as on for this key and for Setting_Sound; SettingManager treats every other
    // value as off.
    static constexpr const char* Setting_AutoHint = "Setting_AutoHint";
    static constexpr const char* Setting_Sound = "Setting_Sound";
    // Here and in Setting_RestrictedDeal 0 means on, the reverse of Setting_AutoHint and
    // Setting_Sound, so code that writes these keys directly must not assume that 1 enables them.
    static constexpr const char* Setting_LeftHand = "Setting_LeftHand";
    static constexpr const char* Setting_RestrictedDeal = "Setting_RestrictedDeal";
    // Holds the number of a MyOrientation, for example 1 for Landscape, so renumbering that enum
    // would change the meaning of saved values. An absent value is not the same as 0:
    // SettingManager then picks a default from the device model.
    static constexpr const char* Setting_Orientation = "Setting_Orientation";
    // Where the desktop window was left: {"x", "y", "width", "height", "maximised", "fullScreen"}.
    static constexpr const char* Setting_Window = "Setting_Window";
    // Text, unlike the integer switches around it.
    static constexpr const char* Setting_Language = "Setting_Language";
    static constexpr const char* Setting_DeveloperWin = "Setting_DeveloperWin";
    static constexpr const char* Setting_DeveloperMoveCard = "Setting_DeveloperMoveCard";
    static constexpr const char* Setting_DeveloperPlayCard = "Setting_DeveloperPlayCard";

    // Themes.
    static constexpr const char* Setting_ThemeId = "Setting_ThemeId";
    static constexpr const char* Setting_ThemeUnLockIds = "Setting_ThemeUnLockIds";
};

}  // namespace TorvelGame
