// Whether the consent flow runs for this install, and when the rating prompt is due.
#include <gtest/gtest.h>

#include "platform/PreferenceStore.h"
#include "platform/UrlOpener.h"
#include "sdk/dialogs/RateController.h"
#include "sdk/startup/AdLogicManager.h"
#include "tests/sdk/SdkDocument.h"
#include "tests/support/TestRuntime.h"

namespace TorvelSDK {
namespace {

// Each case gets a store it fills itself, because the decision depends on what earlier runs left
// behind as much as on the document.
class ConsentDecisionTest : public testsupport::RuntimeTest {};

// The table pairs a percentage from the document with stored values. The cases at 0 and 100 and
// those whose stored percentage matches have a fixed answer; only the last one leaves the result
// to chance, so it checks consistency instead of a value.
TEST_F(ConsentDecisionTest, OneDrawPerPercentageKeptAcrossRuns) {
    struct Case {
        const char* showCmp;
        std::optional<int> cloudRate, cacheRate, cacheValue;
        std::optional<bool> show;  // none: whatever the draw says
        int storedRate;            // "cmp_cache_rate" afterwards (0: never written)
    };
    const Case cases[] = {
        {"show_cmp=30", -1, std::nullopt, std::nullopt, false, 0},  // never, whatever the document says
        {"show_cmp=100", -1, std::nullopt, std::nullopt, false, 0},
        {"show_cmp=0", std::nullopt, std::nullopt, std::nullopt, false, 0},
        {"show_cmp=100", std::nullopt, std::nullopt, std::nullopt, true, 0},
        {"show_cmp=30", std::nullopt, 30, 0, false, 30},  // the stored decision, no new draw
        {"show_cmp=30", std::nullopt, 30, 1, true, 30},
        {"show_cmp=50", std::nullopt, 30, 1, std::nullopt, 50},  // a new percentage draws again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showCmp);
        Restart();
        // The store is fetched after the restart and emptied, so a percentage or decision written
        // by the case before cannot settle this one.
        platform::PreferenceStore& prefs = runtime().prefs();
        prefs.DeleteAll();
        if (c.cloudRate) prefs.SetInt(AdLogicManager::CMP_CLOUD_RATE, *c.cloudRate);
        if (c.cacheRate) prefs.SetInt(AdLogicManager::CMP_CACHE_RATE, *c.cacheRate);
        if (c.cacheValue) prefs.SetInt(AdLogicManager::CMP_CACHE_VAL, *c.cacheValue);
        sdktest::SdkWithDocument({{"app_opts", c.showCmp}});
        const bool show = AdLogicManager::Instance()->IsShowCMP();
        if (c.show) {
            EXPECT_EQ(show, *c.show);
        }
        // Reading with a default of 0 lets an absent key and the table's 0 compare equal.
        EXPECT_EQ(prefs.GetInt(AdLogicManager::CMP_CACHE_RATE, 0), c.storedRate);
        // Where a draw is on record it must agree with the answer just given, even when the answer
        // was random. The default of -1 matches neither 1 nor 0, so a percentage stored without
        // its decision fails here.
        if (c.storedRate != 0) {
            EXPECT_EQ(prefs.GetInt(AdLogicManager::CMP_CACHE_VAL, -1), show ? 1 : 0);
        }
        EXPECT_EQ(AdLogicManager::Instance()->IsShowCMP(), show) << "asked again, the same answer";
    }
}

class RatingRuleTest : public testsupport::RuntimeTest {};

TEST_F(RatingRuleTest, ThePromptIsDueOnEveryRatePopthConsiderationUntilRated) {
    sdktest::SdkWithDocument({{"app_opts", "rate_pop=3"}});
    RateController& rate = *RateController::Instance();
    std::vector<bool> due;
    // With rate_pop=3 the calls count 1 to 6, and the third and the sixth are due. Asking is what
    // advances the count, so a caller that asks twice uses up two considerations.
    for (int i = 0; i < 6; ++i) due.push_back(rate.IsShowRate());
    EXPECT_EQ(due, (std::vector<bool>{false, false, true, false, false, true}));

    Restart();  // the count is stored
    sdktest::SdkWithDocument({{"app_opts", "rate_pop=3"}});
    // The six calls made before the restart are all there, and loading the stored data adds none.
    EXPECT_EQ(RateController::Instance()->saveData.askedRateTime, 6);
    RateController::Instance()->Rate(3);
    EXPECT_TRUE(runtime().urlOpener().opened().empty()) << "three stars do not open the store";
    EXPECT_FALSE(RateController::Instance()->IsShowRate()) << "rated";
}

TEST_F(RatingRuleTest, WithoutRatePopThePromptIsNeverDueAndNothingIsCounted) {
    // The runtime is not restarted between the values, so a count made under one of them would
    // still show under the next.
    for (const char* appOpts : {"", "rate_pop=0", "rate_pop=x"}) {
        sdktest::SdkWithDocument({{"app_opts", appOpts}});
        EXPECT_FALSE(RateController::Instance()->IsShowRate()) << appOpts;
        EXPECT_EQ(RateController::Instance()->saveData.askedRateTime, 0) << appOpts;
    }
    // Four stars open the store where three did not, so the boundary lies between the two. Rating
    // works although the prompt itself is never due here.
    RateController::Instance()->Rate(4);
    ASSERT_EQ(runtime().urlOpener().opened().size(), 1u);
    EXPECT_EQ(runtime().urlOpener().opened()[0], "market://details?id=com.torvel.spider");
    EXPECT_TRUE(RateController::Instance()->rated());
}

}  // namespace
}  // namespace TorvelSDK
