/*
 * Describes the game in play as JSON, under the name "game" in the platform's state dump. Build
 * keeps nothing between calls: it reads the piles, score and logic from the ShareData registry and
 * finds the keyboard play on the tagged table object. The sections for the keyboard and the logic
 * appear only when their objects exist, so a reader must allow for missing keys.
 */
#include "play/GameDump.h"

#include <nlohmann/json.hpp>

#include "platform/Scene.h"
#include "platform/StateDump.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "play/KeyboardPlay.h"
#include "play/TableCheck.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"
#include "table/Tools.h"

namespace TorvelGame {

namespace {

// The order is x, y, width, height, in screen space.
nlohmann::json ScreenRect(const platform::GameObject& object) {
    platform::Rect r = Tools::RectTransformToScreenSpace(object);
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

// Hands over the function itself, so the content comes from the registry as it stands when Build
// is called.
void GameDump::Register() { platform::StateDump::Current().SetMember("game", &GameDump::Build); }

nlohmann::json GameDump::Build() {
    const auto& registry = ShareData::registry();
    // JSON null stands for no game at all.
    if (!registry.currentGame) return nullptr;
    nlohmann::json piles = nlohmann::json::array();
    for (const Stack* stack : registry.stacks) {
        // Made an array explicitly, because a default json value is null and an empty pile would
        // then be written as null instead of [].
        nlohmann::json cards = nlohmann::json::array();
        for (const Card* card : stack->cards())
            cards.push_back({{"id", card->Id},
                             {"rank", card->Rank},
                             {"color", card->Color},
                             {"up", card->IsUp()},
                             {"shown", card->gameObject().activeInHierarchy()},
                             {"dimmed", card->IsImmovableShown()},
                             {"rect", ScreenRect(card->gameObject())}});
        piles.push_back({{"id", stack->Id()}, {"rect", ScreenRect(stack->gameObject())}, {"cards", cards}});
    }
    // Without a score object the three numbers fall back to 0, which looks the same as a game just
    // begun.
    const GameScore* score = registry.gameScore;
    nlohmann::json game = {{"kind", GameKinds::Of(registry.currentGame->Kind()).name},
                           {"difficulty", GameSaveHelper::GetGameDifficulty()},
                           {"score", score ? score->GetScore() : 0},
                           {"step", score ? score->GetStep() : 0},
                           {"time", score ? score->GetTime() : 0},
                           {"isAutoPlay", registry.currentGame->isAutoPlay},
                           {"isReplaying", registry.currentGame->isReplaying},
                           {"piles", piles}};
    if (const platform::GameObject* table = platform::CurrentScene().FindWithTag("GameTable"))
        if (const KeyboardPlay* keys = table->GetComponent<KeyboardPlay>()) {
            // Where the keyboard's focus stands, how many cards it would take and the lowest card it holds.
            const Card* held = keys->held();
            // "held" is an explicit null when no card is held, while the whole "keys" entry is
            // absent when the table has no KeyboardPlay.
            game["keys"] = {{"pile", keys->FocusedPileId()},
                            {"depth", keys->depth()},
                            {"held", held ? nlohmann::json(held->Id) : nlohmann::json(nullptr)}};
        }
    if (const GameLogic* logic = registry.gameLogic) {
        game["state"] = GameStateName(logic->GetGameState());
        game["type"] = GameTypeName(logic->GetGameType());
        game["levelCode"] = logic->GetLevelCode();
        game["levelID"] = logic->GetLevelID();
        game["isWin"] = logic->IsWin();
        // What the restore check says of this table: null when it passes.
        const std::optional<std::string> fault = TableCheck::Fault(logic->SaveData());
        // The check runs on what SaveData returns, so a fault concerns the table in its saved
        // form, not the piles listed above.
        game["fault"] = fault ? nlohmann::json(*fault) : nlohmann::json(nullptr);
    }
    return game;
}

}  // namespace TorvelGame
