// The remote document read into the configuration, and the front controller's queries over it.
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "services/PubSub.h"
#include "tests/sdk/SdkDocument.h"
#include "tests/support/TestRuntime.h"

namespace TorvelSDK {
namespace {

using Document = std::map<std::string, std::string>;

class AdConfigTest : public testsupport::RuntimeTest {};

TEST_F(AdConfigTest, ProvidersSwitchesAndPacingComeFromTheDocument) {
    struct Case {
        Document document;
        std::vector<std::string> providers;
        bool isInit, banner, interstitial;
        int interval, videoCap, menuMinutes;
    };
    // In the first row admob=0 drops that provider, leaving fb and own in document order, while
    // times, video_cap and video_menu land in the interval, the video cap and the menu minutes. In
    // the third, full_on is given twice and the later 0 wins. The last shows that the banner
    // switch is read even when there is no provider.
    const Case cases[] = {
        {{{"ad_provider", "fb=1;admob=0;own=1"}, {"ad_opts", "banner_on=1;full_on=1"},
          {"full_opts_extra", "times=3;video_cap=5;video_menu=2"}},
         {"fb", "own"}, true, true, true, 3, 5, 2},
        // A value that does not parse takes the default; a missing key leaves the field at 0.
        {{{"ad_provider", "admob=1"}, {"full_opts_extra", "times=abc;video_cap=x"}}, {"admob"}, true, false, false, 3, 100, 0},
        {{{"ad_provider", "admob=1"}, {"ad_opts", "full_on=1;full_on=0"}}, {"admob"}, true, false, false, 0, 0, 0},
        {{{"ad_opts", "banner_on=1"}}, {}, false, true, false, 0, 0, 0},  // no providers: not inited
    };
    for (const Case& c : cases) {
        AdConfig& config = *sdktest::SdkWithDocument(c.document).adConfig;
        // The map is sorted by key, so the trace shows the value of the smallest key: ad_opts
        // comes before ad_provider, and the first row is labelled "banner_on=1;full_on=1".
        SCOPED_TRACE(c.document.begin()->second);
        EXPECT_EQ(config.providers, c.providers);
        EXPECT_EQ(config.isInit, c.isInit);
        EXPECT_EQ(config.showBanner, c.banner);
        EXPECT_EQ(config.showInterstitial, c.interstitial);
        EXPECT_EQ(config.showInterval, c.interval);
        EXPECT_EQ(config.showVideoTimes, c.videoCap);
        EXPECT_EQ(config.menuVideoInterval, c.menuMinutes);
    }
}

TEST_F(AdConfigTest, TheConfigurationIsAnnouncedAlsoWithoutProviders) {
    std::vector<bool> announced;
    // Added before the first document is read, or its announcement would be missed. The callback
    // notes isInit at the moment of the announcement, which is false for the empty provider list.
    PubSub::AddListener<AdConfig*>(AdConfig::AD_CONFIG_INITED,
                                   Callback<AdConfig*>(this, [&](AdConfig* config) { announced.push_back(config->isInit); }));
    sdktest::SdkWithDocument({{"ad_provider", ""}});
    sdktest::SdkWithDocument({{"ad_provider", "fb=1"}});
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));
}

TEST_F(AdConfigTest, BiddingModeReadsTheBiddingProvidersAndWeights) {
    // With bidding on, the keys ending in _abid replace the plain ones instead of merging with
    // them: admob from ad_provider is absent from the result, and fb_f has weight 7, not 1.
    AdSdk& sdk = sdktest::SdkWithDocument({{"bidding_opts", "admob=0;admob=1"},
                                           {"ad_provider", "admob=1"},
                                           {"ad_provider_abid", "admobbid=1;fb=1"},
                                           {"full_opts", "fb_f=1"},
                                           {"full_opts_abid", "fb_f=7"}});
    EXPECT_TRUE(AdConfig::hasAdmobBidding()) << "the last admob pair wins";
    EXPECT_EQ(sdk.adConfig->providers, (std::vector<std::string>{"admobbid", "fb"}));
    EXPECT_EQ(sdk.adConfig->GetInterstitialOpts(), (OptionList{{"fb_f", "7"}}));
}

TEST_F(AdConfigTest, QueriesAnswerFromAppOptionsWithTheirDefaults) {
    // The same reference is queried before and after the document is read, so reading a document
    // has to configure this instance and not replace it.
    AdSdk& sdk = *AdSdk::Instance();
    EXPECT_EQ(sdk.GetAdLoadingDuration(), 1) << "without a document";
    EXPECT_TRUE(sdk.IsFilterIp());
    EXPECT_EQ(sdk.GetCmpConfig(), 0);

    // Taken from the device so that skip_ad names the running version whatever it is.
    const std::string version = runtime().device().appVersion();
    sdktest::SdkWithDocument({{"ad_provider", "fb=1"},
                              {"app_opts", "show_cmp=;show_cmp=30;ad_loading=0;skip_ad=" + version + ";rate_pop=x"},
                              {"ip_filter", "exe=0"}});
    EXPECT_EQ(sdk.GetCmpConfig(), 30) << "the first non-empty show_cmp";
    // An explicit 0 is kept and does not fall back to the default of 1 seen above.
    EXPECT_EQ(sdk.GetAdLoadingDuration(), 0);
    EXPECT_TRUE(sdk.IsSkipAd());
    // The value x is not a number and reads as 0.
    EXPECT_EQ(sdk.GetRatePopTimes(), 0);
    EXPECT_FALSE(sdk.IsFilterIp());
}

// The pairs are handled from left to right, and timespan counts only when exe=1 has already been
// met. The same two pairs in the other order therefore leave the default hours.
TEST_F(AdConfigTest, NotificationHoursChangeOnlyAfterExe) {
    const std::vector<int> defaults{24, 72, 120, 360, 480, 600};
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"timespan=5,6;exe=1", defaults},
        {"exe=1;timespan=5,6", {5, 6}},
        {"exe=0;timespan=5,6", defaults},
    };
    for (const auto& [value, hours] : cases)
        EXPECT_EQ(sdktest::SdkWithDocument({{"notification", value}}).GetNotificationContent(), hours) << value;
}

}  // namespace
}  // namespace TorvelSDK
