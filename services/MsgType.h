#pragma once

namespace TorvelGame {

// Names of the game channel's messages; each text equals its constant's name.
struct MsgType {
    static constexpr const char* Game_Card_Move = "Game_Card_Move";
    static constexpr const char* Game_StateChange = "Game_StateChange";  // payload: the new GameState
    static constexpr const char* Game_AutoPlay = "Game_AutoPlay";
    static constexpr const char* UI_Menu_NewGame = "UI_Menu_NewGame";
    static constexpr const char* UI_Menu_Undo = "UI_Menu_Undo";
    static constexpr const char* UI_Menu_Replay = "UI_Menu_Replay";
    static constexpr const char* UI_Menu_Hit = "UI_Menu_Hit";
    static constexpr const char* UI_Menu_DailyGame = "UI_Menu_DailyGame";  // payload: the chosen date
    // The player asks to watch the recorded solution of the deal on the table, or to have the game finished.
    static constexpr const char* UI_Menu_WatchSolution = "UI_Menu_WatchSolution";
    static constexpr const char* UI_Menu_Finish = "UI_Menu_Finish";
    // Payload: the new MyOrientation as an int.
    static constexpr const char* UI_Setting_Orientation_Changed = "UI_Setting_Orientation_Changed";
    static constexpr const char* UI_Setting_AutoHint_Changed = "UI_Setting_AutoHint_Changed";
    static constexpr const char* UI_Setting_Language_Changed = "UI_Setting_Language_Changed";
    static constexpr const char* UI_ModeText = "UI_ModeText";
    static constexpr const char* UI_RestrictedDeal_Tip = "UI_RestrictedDeal_Tip";
    static constexpr const char* UI_Theme = "UI_Theme";
    // Broadcast on the layout bus (Messenger), not on the game channel.
    static constexpr const char* UI_LAYOUT_CHANGED = "ui_layout_changed";
};

}  // namespace TorvelGame
