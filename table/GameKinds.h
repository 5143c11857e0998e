#pragma once

#include <memory>
#include <vector>

namespace TorvelGame {

class Game;

enum class GameKind { Spider, Zandor };

// One kind of game the table plays: the name the driver's dump gives it, the difficulty numbers it is dealt at,
// and how it is made.
struct GameKindEntry {
    GameKind kind;
    const char* name;
    std::vector<int> difficulties;
    std::unique_ptr<Game> (*create)();
};

// Every kind of game, one entry each: what picks a concrete game looks it up here.
class GameKinds {
public:
    static const GameKindEntry& Of(GameKind kind);
    // The kind dealt at a difficulty number; null for a number no kind is dealt at.
    static const GameKindEntry* DealtAt(int difficulty);
    static std::unique_ptr<Game> Create(GameKind kind) { return Of(kind).create(); }
};

}  // namespace TorvelGame
