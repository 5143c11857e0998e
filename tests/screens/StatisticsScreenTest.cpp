#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "screens/UIStatistics.h"
#include "screens/UIStatisticsItem.h"
#include "tests/support/TestRuntime.h"

using namespace TorvelGame;
using ::testing::ElementsAre;

namespace {

class StatisticsScreenTest : public testsupport::RuntimeTest {
protected:
    StatisticsScreenTest() {
        screen = UIStatistics::Create(platform::GameObject::Create("Canvas"), {660, 1000});
        screen->Init();
    }

    void Open() {
        screen->BeforeShow();
        runtime().Step();
    }
    std::vector<std::string> CardNames() const {
        std::vector<std::string> names;
        for (const auto& card : screen->gridTrans->children()) names.push_back(card->name());
        return names;
    }
    UIStatisticsItem* Card(const std::string& name) const {
        return screen->gridTrans->Find(name)->GetComponent<UIStatisticsItem>();
    }

    UIStatistics* screen = nullptr;
};

TEST_F(StatisticsScreenTest, CardsComeInModeOrderAndReopeningReplacesThem) {
    Open();
    Open();
    EXPECT_THAT(CardNames(), ElementsAre("1", "2", "4", "10", "11"));
    // Every card fits the grid, one above the other in portrait.
    for (const auto& card : screen->gridTrans->children()) {
        EXPECT_LE(card->localScale().x * UIStatisticsItem::HEIGHT * 5, screen->gridTrans->RectSize().y);
    }
}

TEST_F(StatisticsScreenTest, ACardShowsItsCountersWithTheClockTextOfTheBestTime) {
    DataStatistics& statistics = PlayerManager::Instance().GetStatistics();
    statistics.UpdateStatistics(2, true, 141, 820, 3725);
    statistics.UpdateStatistics(2, false, 0, 0, 0);
    statistics.UpdateStatistics(4, true, 99, 1000, 65);
    Open();

    UIStatisticsItem* twoSuits = Card("2");
    EXPECT_FALSE(twoSuits->suitTitleText->text().empty());
    EXPECT_EQ(twoSuits->gameTimeText->text(), "2");
    EXPECT_EQ(twoSuits->winText->text(), "1");
    EXPECT_EQ(twoSuits->winRateText->text(), "50.0%");
    EXPECT_EQ(twoSuits->bestStepText->text(), "141");
    EXPECT_EQ(twoSuits->bestTimeText->text(), "01:02:05");
    EXPECT_EQ(twoSuits->bestScoreText->text(), "820");
    EXPECT_EQ(Card("4")->bestTimeText->text(), "01:05");
    EXPECT_EQ(Card("1")->bestTimeText->text(), "00:00");
    EXPECT_NE(twoSuits->suitTitleText->text(), Card("4")->suitTitleText->text());
}

TEST_F(StatisticsScreenTest, TheConfirmedResetStoresFreshCountersAndRedrawsTheCards) {
    PlayerManager::Instance().GetStatistics().UpdateStatistics(1, true, 120, 700, 300);
    Open();
    ASSERT_EQ(Card("1")->winText->text(), "1");

    screen->ResetStatistics();
    runtime().Step();
    EXPECT_EQ(Card("1")->winText->text(), "0");
    EXPECT_EQ(Card("1")->totalScoreText->text(), "0");
    EXPECT_EQ(CardNames().size(), 5u);
    Restart();
    EXPECT_EQ(PlayerManager::Instance().GetStatistics().GetTotalWin(), 0);
}

}  // namespace
