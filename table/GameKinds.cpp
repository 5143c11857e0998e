/*
 * A fixed table with one row per kind of game answers lookups by kind or by difficulty number, and
 * the row's factory function makes that game.
 */
#include "table/GameKinds.h"

#include <algorithm>

#include "table/ShareData.h"
#include "table/Spider.h"
#include "table/Zandor.h"

namespace TorvelGame {
namespace {

template <class G>
std::unique_ptr<Game> Make() {
    return std::make_unique<G>();
}

const std::vector<GameKindEntry> kKinds = {
    {GameKind::Spider,
     "Spider",
     {ShareData::DIFFICULTY_1, ShareData::DIFFICULTY_2, ShareData::DIFFICULTY_4},
     &Make<Spider>},
    {GameKind::Zandor, "Zandor", {ShareData::DIFFICULTY_10, ShareData::DIFFICULTY_11}, &Make<Zandor>},
};

}  // namespace

const GameKindEntry& GameKinds::Of(GameKind kind) {
    // The result is dereferenced without an end test, so a value added to GameKind needs a row in
    // kKinds too.
    return *std::find_if(kKinds.begin(), kKinds.end(), [kind](const GameKindEntry& entry) { return entry.kind == kind; });
}

const GameKindEntry* GameKinds::DealtAt(int difficulty) {
    for (const GameKindEntry& entry : kKinds)
        if (std::find(entry.difficulties.begin(), entry.difficulties.end(), difficulty) != entry.difficulties.end())
            return &entry;
    return nullptr;
}

}  // namespace TorvelGame
