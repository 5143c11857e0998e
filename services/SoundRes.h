#pragma once

namespace TorvelGame {

// Names of the sound effects; an effect's file is "Sound/" + name + ".wav" in the streaming assets.
struct SoundRes {
    static constexpr const char* achievement = "achievement";
    static constexpr const char* card_error = "card_error-wav";
    static constexpr const char* cardbacksite = "cardbacksite-wav";
    static constexpr const char* draw_card1 = "draw_card1-wav";
    static constexpr const char* draw_card3 = "draw_card3-wav";
    static constexpr const char* main_menu_slide_in = "main_menu_slide_in-wav";
    static constexpr const char* main_menu_slide_out = "main_menu_slide_out-wav";
    static constexpr const char* new_deal = "new_deal-wav";
    static constexpr const char* new_record = "new_record";
    static constexpr const char* place_card = "place_card-wav";
    static constexpr const char* undo = "undo";
    static constexpr const char* victory = "victory-wav";
};

}  // namespace TorvelGame
