/*
 * Covers the object tree: component lifecycle, reparenting, anchored rectangles, look-up and
 * sibling order. Probe components write their callbacks into a journal, and the tests step the
 * runtime by whole frames and read the journal, because order and timing are what counts.
 * Destroying an object disables it at once, but the object itself lives on until the frame ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

class GameObjectTest : public testsupport::RuntimeTest {};

// Records its lifecycle calls into a shared journal.
class Probe : public Component {
public:
    // The journal belongs to the test and must outlive the probe, because OnDestroy still writes
    // to it.
    explicit Probe(std::vector<std::string>* journal) : journal_(journal) {}

protected:
    void Awake() override { journal_->push_back("awake"); }
    void OnEnable() override { journal_->push_back("enable"); }
    void Start() override { journal_->push_back("start"); }
    void Update() override { journal_->push_back("update"); }
    void LateUpdate() override { journal_->push_back("late"); }
    void OnDisable() override { journal_->push_back("disable"); }
    void OnDestroy() override { journal_->push_back("destroy"); }

private:
    std::vector<std::string>* journal_;
};

TEST_F(GameObjectTest, ComponentLifecycleFollowsActivationAndDeferredDestruction) {
    std::vector<std::string> journal;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->SetActive(false);
    // The parent is already inactive, so not even Awake runs, although the child itself was not
    // switched off.
    child->AddComponent<Probe>(&journal);
    EXPECT_TRUE(journal.empty()) << "an inactive object's component waits for activation";

    parent->SetActive(true);
    runtime().StepFrames(2);
    // Awake, enable and start come once, in that order; the two frames then add an update and a
    // late update each.
    EXPECT_EQ(journal, (std::vector<std::string>{"awake", "enable", "start", "update", "late", "update", "late"}));

    journal.clear();
    // A raw pointer would dangle once the child is gone; the weak one turns false instead.
    Weak<GameObject> weakChild(child);
    GameObject::Destroy(parent);
    EXPECT_EQ(journal, std::vector<std::string>{"disable"});
    EXPECT_TRUE(weakChild) << "destruction waits for the end of the frame";
    EXPECT_EQ(runtime().scene().FindActive("child"), nullptr);
    runtime().StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"disable", "destroy"}));
    EXPECT_FALSE(weakChild);
}

// The frame phases skip subtrees with nothing left to call; whatever brings a component with an update under such
// a subtree must have it called again.
TEST_F(GameObjectTest, AComponentThatComesUnderAQuietSubtreeIsUpdated) {
    struct Tree {
        GameObject* leaf;    // under a subtree that has nothing to call
        GameObject* hidden;  // an inactive object with a probe, under the leaf
        GameObject* shelf;   // an inactive root with a probe's object on it
    };
    struct Case {
        const char* how;
        std::function<void(const Tree&, std::vector<std::string>*)> bring;
    } cases[] = {
        {"added to an object deep in it",
         [](const Tree& tree, std::vector<std::string>* journal) { tree.leaf->AddComponent<Probe>(journal); }},
        {"its object is shown again", [](const Tree& tree, std::vector<std::string>*) { tree.hidden->SetActive(true); }},
        {"its object is moved into it",
         [](const Tree& tree, std::vector<std::string>*) { tree.shelf->GetChild(0)->SetParent(tree.leaf); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        GameObject* quiet = GameObject::Create("quiet");
        // The leaf lies two levels below quiet, so the skipping has to be undone along the whole
        // way down, not just at the leaf. hidden stays null for now because its parent, the leaf,
        // must exist first.
        Tree tree{GameObject::Create("leaf", GameObject::Create("middle", quiet)), nullptr, GameObject::Create("shelf")};
        tree.leaf->AddComponent<Component>();
        tree.hidden = GameObject::Create("hidden", tree.leaf);
        tree.hidden->SetActive(false);
        tree.hidden->AddComponent<Probe>(&journal);
        // The shelf is inactive before the probe arrives, so the object on it stays silent, though
        // itself switched on, until it is moved to the leaf.
        tree.shelf->SetActive(false);
        GameObject::Create("on shelf", tree.shelf)->AddComponent<Probe>(&journal);
        runtime().StepFrames(3);  // the walk finds nothing left to call under `quiet`
        ASSERT_TRUE(journal.empty());
        c.bring(tree, &journal);
        // A single frame: the update must come in the very next one, not some frames later.
        runtime().StepFrames(1);
        EXPECT_NE(std::find(journal.begin(), journal.end(), "update"), journal.end()) << c.how;
        // Both roots must go now: probes left alive would write their destroy call into a journal
        // that ends with this pass of the loop.
        GameObject::DestroyImmediate(quiet);
        GameObject::DestroyImmediate(tree.shelf);
    }
}

TEST_F(GameObjectTest, ReparentingKeepsThePlaceOnScreenWhenAsked) {
    GameObject* a = GameObject::Create("a");
    a->SetLocalPosition({100, 50});
    a->SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("b");
    b->SetLocalPosition({-30, 10});
    b->SetLocalRotation(90);
    GameObject* card = GameObject::Create("card", a);
    card->SetLocalPosition({10, 5});
    // Under a, which is at (100, 50) with scale 2, the local (10, 5) lands at (120, 60).
    Vec2 before = card->worldPosition();

    // b is turned by 90 degrees and not scaled, so the card needs a new local position to stay in
    // place, and must itself take on the scale of 2 it had from a.
    card->SetParent(b, true);
    Vec2 after = card->worldPosition();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(card->LocalToWorld().Scale().x, 2, 1e-4);

    card->SetParent(a, false);
    EXPECT_NEAR(card->worldPosition().x, 100 + 2 * card->localPosition().x, 1e-3);
}

TEST_F(GameObjectTest, AnchorsPlaceRectanglesRelativeToTheirParent) {
    GameObject* screen = GameObject::CreateRect("screen", nullptr, {720, 1280});
    GameObject* topBar = GameObject::Create("top", screen);
    // Both anchors lie on the top edge and span it, so the width is the parent's 720 plus 0, while
    // the height is just 90. The pivot at the top middle makes the bar hang from the edge: with
    // the screen centred on the origin it runs from y 640 down to 550.
    topBar->SetRect({.size = {0, 90}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    EXPECT_EQ(topBar->RectSize(), (Vec2{720, 90}));
    Vec2 corners[4];
    topBar->WorldCorners(corners);
    EXPECT_NEAR(corners[0].x, -360, 1e-3);  // bottom left
    EXPECT_NEAR(corners[0].y, 640 - 90, 1e-3);
    EXPECT_NEAR(corners[2].y, 640, 1e-3);  // top right

    topBar->SetWorldPosition({0, 600});
    // The anchor is at y 640, so a world y of 600 is 40 below it.
    EXPECT_NEAR(topBar->localPosition().y, -40, 1e-3) << "local positions stay relative to the anchor";
}

TEST_F(GameObjectTest, FindsByPathTagAndSuffixSkippingInactiveObjects) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* table = GameObject::Create("Table", root);
    table->SetTag("GameCardTable");
    GameObject* pile = GameObject::Create("UIStack[3]", table);
    EXPECT_EQ(root->Find("Table/UIStack[3]"), pile);
    EXPECT_EQ(runtime().scene().FindWithTag("GameCardTable"), table);
    // The path may begin below the root: Canvas is not named here.
    EXPECT_EQ(runtime().scene().FindActive("Table/UIStack[3]"), pile);
    EXPECT_EQ(runtime().scene().FindActive("UIStack[3]"), pile);
    // Only the table is switched off; the pile drops out of the active look-ups because of its
    // parent.
    table->SetActive(false);
    EXPECT_EQ(runtime().scene().FindWithTag("GameCardTable"), nullptr);
    EXPECT_EQ(runtime().scene().FindActive("UIStack[3]"), nullptr);
    EXPECT_EQ(root->Find("Table/UIStack[3]"), pile) << "a path look-up sees inactive objects";
}

TEST_F(GameObjectTest, SiblingOrderIsDrawingOrder) {
    GameObject* table = GameObject::Create("table");
    GameObject* first = GameObject::Create("first", table);
    GameObject* second = GameObject::Create("second", table);
    // Read before the move, so that a higher number afterwards must come from the reordering.
    uint64_t version = runtime().scene().version();
    first->SetAsLastSibling();
    EXPECT_EQ(table->GetChild(1), first);
    EXPECT_EQ(second->GetSiblingIndex(), 0);
    EXPECT_GT(runtime().scene().version(), version) << "reordering must make the renderer draw";
}

}  // namespace
