/*
 * Supplies the card numbering, suit choice, table layout and stock-deal flip that set this game
 * apart from its Spider base. The constructor hands the base the card count and the id ranges, and
 * the other methods rely on the same ids: columns first, then foundations, then stock piles.
 * SetStacks places every one of those stacks for the given orientation.
 */
#include "table/Zandor.h"

#include "platform/Log.h"
#include "platform/Strings.h"
#include "table/Card.h"
#include "table/ShareData.h"

namespace TorvelGame {

using platform::Routine;

Zandor::Zandor() : Spider(48, 17, IdRange(0, 5), IdRange(6, 13), IdRange(14, 16)) {}

std::pair<int, int> Zandor::RankAndSuitOf(int cardId) const {
    // Six consecutive ids form one run from 8 to King, and twelve share a suit entry. Id 29 gives
    // rank 8 + 5 = 13 and entry 29 / 12 = 2.
    return {8 + cardId % 6, cardDrawablesOrder[(cardId % 48) / 12]};
}

std::optional<std::array<int, 4>> Zandor::FamiliesFor(int difficulty) const {
    switch (difficulty) {
        case ShareData::DIFFICULTY_11:
            return std::array<int, 4>{2, 3, 2, 3};
        case ShareData::DIFFICULTY_10:
            return std::array<int, 4>{3, 3, 3, 3};
        default:
            return std::nullopt;
    }
}

void Zandor::InitCardAndStack(platform::GameObject* parent) {
    Spider::InitCardAndStack(parent);
    // Runs after the base call, so it goes over the registry's cards as that call leaves them.
    for (Card* card : ShareData::registry().cards) card->SetColor(3);
}

// No left-hand arrangement here: the setting is not read.
void Zandor::SetStacks(bool isLandscape) {
    const auto& stacks = ShareData::registry().stacks;
    const int W = ShareData::GetGameTableWidth(isLandscape);
    const int H = ShareData::GetGameTableHeight(isLandscape);
    const int M = GetTopMenuHeight(isLandscape);
    const int L = ShareData::LAYOUT_OFFSET;
    // Comes before Card::width and Card::height are read, because all positions below are computed
    // from those two.
    SetUpCardWidth(isLandscape, 7, 13);
    const int w = Card::width;
    const int h = Card::height;
    // A wide table spreads the six columns between the foundation and stock columns rather than huddling
    // them in the middle at a quarter card apart.
    const int c = isLandscape ? HorizontalGap(true, 8, 9) : SetUpHorizontalSpacing(false, 6, 7);
    // Six cards with a gap between neighbours and one at each outer side. s is how far left of the
    // centre the first column lies: w = 100 and c = 20 give 740 and s = 300, so the column centres
    // run from -300 to 300 in steps of 120.
    const int tableauWidth = 7 * c + 6 * w;
    const int s = w / (-2) + static_cast<int>(tableauWidth * 0.5) - c;
    platform::LogDebug(platform::Format("tableauWidth: {0} , screenWidth : {1}", tableauWidth, W));
    platform::LogDebug(platform::Format("startPosX: {0} , spacing: {1}", s, c));
    auto place = [&](int id, int x, int y) { stacks[id]->gameObject().SetLocalPosition({float(x), float(y), 1}); };
    if (!isLandscape) {
        // Centre height of the top row: below the menu by L plus half a card, with y growing
        // upwards from the middle of the table.
        const int e = (H / 2 - M) - L - h / 2;
        // Stock piles overlap at the right, each a third of a card further on; the foundations do
        // the same from the left edge, and the columns sit 1.3 card heights lower.
        for (int i = 0; i < 3; ++i) place(14 + i, W / 2 - w - w / 2 + (w * i) / 3, e);
        for (int j = 0; j < 8; ++j) place(6 + j, w + (w / 3) * j - W / 2, e);
        for (int k = 0; k < 6; ++k) place(k, (c + w) * k - s, static_cast<int>(e - 1.3 * h));
    } else {
        const int t = H / 2 - M;
        // Stock and foundations now run down the right and left edges in quarter-card steps, which
        // leaves the columns free to start right under the menu.
        const int t2 = t - (3 * L + h / 2);
        for (int i = 0; i < 3; ++i) place(14 + i, W / 2 - L - w / 2, t2 - (h / 4) * i);
        for (int j = 0; j < 8; ++j) place(6 + j, L + w / 2 - W / 2, t2 - (h / 4) * j);
        for (int k = 0; k < 6; ++k) place(k, (c + w) * k - s, t - h / 2);
    }
    ShowColumnSlotsOnly();
}

// One column a frame, so the new row turns over from left to right.
Routine Zandor::FlipColumnTopsAfterStockDeal() {
    for (int k = 0; k < ColumnCount(); ++k) {
        if (k > 0) co_await platform::NextFrame{};
        // An empty column has no top card to turn but still takes its frame.
        if (Card* top = ShareData::registry().stacks[k]->GetTopCard()) top->FlipUp(true);
    }
    // Holds the routine open after the last flip starts, so whoever awaits it resumes 0.3 seconds
    // later.
    co_await platform::WaitSeconds{0.3};
}

}  // namespace TorvelGame
