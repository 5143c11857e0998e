/*
 * Shows the medal and crown badges under a bare parent and steps the runtime frame by frame,
 * checking that their animations start at the first pose, advance and finish.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/ui/Image.h"
#include "screens/UIGetCrown.h"
#include "screens/UIGetMedal.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

class AwardBadgeTest : public testsupport::RuntimeTest {
protected:
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) runtime().Step();
    }
    // Initialised after the base class is constructed, so the fixture's set-up there comes first.
    platform::GameObject* parent = platform::GameObject::CreateRect("Calendar", nullptr, {720, 1280});
};

TEST_F(AwardBadgeTest, AMedalBadgeShowsOnlyTheMedalAskedForAndPlaysFromTheStartEachTime) {
    UIGetMedal* badge = UIGetMedal::Create(parent);
    EXPECT_FALSE(badge->gameObject().activeSelf());
    ASSERT_EQ(badge->medalList.size(), 3u);
    // This order makes each Show switch away from a different medal, so one left visible from the
    // pass before would be caught.
    for (int index : {2, 0, 1}) {
        badge->Show(index);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(badge->medalList[i]->gameObject().activeSelf(), i == index) << index;
        EXPECT_TRUE(badge->ani->IsName(UIGetMedal::SHOW_CLIP));
        // Read before any frame runs. On later passes the clip has already advanced 20 frames, so
        // zero proves that Show rewound it.
        EXPECT_EQ(badge->ani->normalizedTime(), 0) << "from the start";
        Frames(20);
        EXPECT_GT(badge->ani->normalizedTime(), 0);
    }
    badge->Hide();
    EXPECT_FALSE(badge->gameObject().activeSelf());
}

TEST_F(AwardBadgeTest, TheCrownBadgePopsInAndSettlesAtItsFullSize) {
    UIGetCrown* badge = UIGetCrown::Create(parent);
    badge->Show();
    platform::GameObject* award = badge->gameObject().Find("Award");
    // The scale is already 0 before the first step, so the award does not appear at full size
    // ahead of its animation.
    EXPECT_EQ(award->localScale().x, 0) << "first pose";
    Frames(90);
    EXPECT_FALSE(badge->ani->IsPlaying());
    EXPECT_FLOAT_EQ(award->localScale().x, 1);
    badge->Hide();
    EXPECT_FALSE(badge->gameObject().activeSelf());
}

}  // namespace
}  // namespace TorvelGame
