// Which occasions of play carry an interstitial, whatever the waiting screen's time, and how every wait ends.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "player/InterstitialPacing.h"
#include "sdk/dialogs/UIDialog.h"
#include "sdk/pacing/InterstitalController.h"
#include "tests/sdk/SdkDocument.h"
#include "tests/support/TestRuntime.h"

namespace TorvelSDK {
namespace {

// An adapter whose interstitial is always loaded; showing one counts it and closes it at once.
class ReadyAdapter : public AdBase {
public:
    // Keeps a reference to the fixture's count, because the adapter itself is moved into the SDK
    // and the tests read the number from outside.
    explicit ReadyAdapter(int& shown) : shown_(shown) {}
    std::string ToString() const override { return "ready"; }
    bool IsInterstitalLoaded() override { return true; }
    void ShowInterstitial() override {
        ++shown_;
        // The close is reported from inside the show, so no test has to step extra frames for an
        // ad to end.
        SafeCallback(AdEvent::ad_closed);
    }

private:
    int& shown_;
};

class PacingTest : public testsupport::RuntimeTest {
protected:
    void StartSdk(const std::string& extra, const std::string& appOpts) {
        // `full_on=1` is fixed for the tests that call this, so they differ only in the pacing
        // options in `extra` and the waiting time in `appOpts`.
        AdSdk& sdk = sdktest::SdkWithDocument(
            {{"ad_provider", "ready=1"}, {"ad_opts", "full_on=1"}, {"full_opts_extra", extra}, {"app_opts", appOpts}});
        auto adapter = std::make_unique<ReadyAdapter>(shown);
        adapter->priorityInterstitial = 1;
        // The callback and the priority have to be set before the adapter is handed over, since
        // `adapter` is empty after the move.
        adapter->eventCallback = [&sdk](AdBase* from, AdEvent event) { sdk.OnAdEvent(from, event); };
        sdk.AddAdapter(std::move(adapter));
        InterstitalController::Instance()->Init(platform::GameObject::CreateRect("SdkCanvas", nullptr, {720, 1280}));
    }

    // A new game: two occasions at once, as the game logic's new game and its deal ask.
    void NewGame(std::function<void()> done = {}) {
        // Only the first occasion carries `done`; the second merely adds to the count, so one game
        // moves the pacing on by two.
        TorvelGame::InterstitialPacing::Current().WaitForInterstitial(done);
        TorvelGame::InterstitialPacing::Current().WaitForInterstitial();
    }

    int shown = 0;
};

// Two occasions a game give 1 and 2, then 3 and 4, then 5 and 6. With every third one due, the
// games show 0, 1 and 1 ads, and the count ends at 6.
TEST_F(PacingTest, WithTimesThreeTheThirdAndSixthOccasionsCarryAnAdForEveryWaitingTime) {
    for (int loading : {0, 1, 2}) {
        SCOPED_TRACE(loading);
        // Each waiting time needs a count that starts from nothing, or `times_` would not end at
        // 6. `shown` belongs to the fixture, which the restart leaves as it is, so it is reset by
        // hand.
        Restart();
        shown = 0;
        StartSdk("times=3", "ad_loading=" + std::to_string(loading));
        std::vector<int> adsPerGame;
        for (int game = 0; game < 3; ++game) {
            const int before = shown;
            NewGame();
            // One second more than the waiting time lets the wait end before the ads of this game
            // are counted.
            runtime().StepSeconds(loading + 1);
            adsPerGame.push_back(shown - before);
        }
        EXPECT_EQ(adsPerGame, (std::vector<int>{0, 1, 1}));
        EXPECT_EQ(InterstitalController::Instance()->times_, 6);
    }
}

TEST_F(PacingTest, WithoutTimesNoOccasionCarriesAnAdAndEveryRequestEndsAtOnce) {
    // The options hold no `times` key. Although `ad_loading=1` asks for a one-second wait, `done`
    // must come within two frames; the two further seconds then show that no ad follows late.
    StartSdk("video_cap=3", "ad_loading=1");
    bool done = false;
    NewGame([&] { done = true; });
    runtime().StepFrames(2);
    EXPECT_TRUE(done);
    runtime().StepSeconds(2);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(InterstitalController::Instance()->uiLoadingAds->GetDialogActiveSelf());
}

TEST_F(PacingTest, TheDesktopCallerGoesOnWithoutAnAd) {
    // `StartSdk` is not called here, so there is neither a document nor a ready adapter, and the
    // request must still run its callback and leave the waiting dialog closed.
    InterstitalController::Instance()->Init(platform::GameObject::CreateRect("SdkCanvas", nullptr, {720, 1280}));
    bool done = false;
    NewGame([&] { done = true; });
    runtime().StepFrames(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(InterstitalController::Instance()->uiLoadingAds->GetDialogActiveSelf());
}

}  // namespace
}  // namespace TorvelSDK
