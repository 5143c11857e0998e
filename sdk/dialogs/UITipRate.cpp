/*
 * Turns a tap on a star into a rating. The toggle's listener calls StarMark, whose routine logs
 * the number, passes it to the RateController after a short wait and closes the dialog; a tap on
 * the fourth star logs "4" and rates 4.
 */
#include "sdk/dialogs/UITipRate.h"

#include <string>

#include "analytics/TorvelUtils.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "player/AnalyticsKey.h"
#include "player/AnalyticsSink.h"
#include "sdk/dialogs/RateController.h"

namespace TorvelSDK {

void UITipRate::Awake() {
    for (int i = 0; i < STAR_COUNT; ++i) {
        platform::GameObject* star = gameObject().FindDeep("Star" + std::to_string(i + 1));
        stars_[i] = star ? star->GetComponent<platform::Toggle>() : nullptr;
        // A missing star is logged and left null, and the others still work; BeforeShow therefore
        // checks each pointer.
        if (!stars_[i]) {
            TorvelUtils::Log("UITipRate needs five star toggles");
            continue;
        }
        stars_[i]->onValueChanged().Add([this, i](bool on) {
            // Switching a star off also raises the event, but only switching on counts as a
            // rating.
            if (on) StarMark(i + 1);
        });
    }
    if (platform::GameObject* close = gameObject().FindDeep("CloseButton"))
        close->GetComponent<platform::Button>()->onClick().Add([this] { Close(); });
}

void UITipRate::BeforeShow() {
    for (platform::Toggle* star : stars_)
        if (star) star->SetIsOnWithoutNotify(false);
}

void UITipRate::StarMark(int stars) { platform::Runtime::Current().routines().Start(DoStarMark(stars), &gameObject()); }

platform::Routine UITipRate::DoStarMark(int stars) {
    TorvelGame::AnalyticsSink::Current().LogEvent(TorvelGame::AnalyticsKey::RateUs, std::to_string(stars));
    co_await platform::WaitSeconds{0.05};
    if (RateController* rate = RateController::Instance()) rate->Rate(stars);
    Close();
}

void UITipRate::AfterClose() {
    // Runs for the "Later" button too, so declining also counts as rated.
    if (RateController* rate = RateController::Instance()) rate->SetIsRated(true);
}

}  // namespace TorvelSDK
