/*
 * Checks two ways to have one instance of a type. Singleton ties it to a scene object: Instance()
 * returns the one it knows, else takes one found in the scene, else creates a holder named after
 * the type, and gives null once the application quits. SingleInstance makes its object on first
 * use, initialises it once and has a new one for each runtime. The log is checked too, because it
 * tells which path Singleton took.
 */
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/SingleInstance.h"
#include "services/Singleton.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {

// Kept outside the unnamed namespace, which would otherwise become part of the type's name; the
// tests expect exactly "TorvelGame::Reporter" in the holder's name and the log.
class Reporter : public Singleton<Reporter> {};

namespace {

using testsupport::LogCapture;

class SingletonTest : public testsupport::RuntimeTest {};

TEST_F(SingletonTest, FirstRequestCreatesAPersistentHolderObject) {
    LogCapture log;
    Reporter* reporter = Reporter::Instance();
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(reporter->gameObject().name(), "(singleton) TorvelGame::Reporter");
    EXPECT_EQ(log.Count("[Singleton] An instance of TorvelGame::Reporter"), 1);
    EXPECT_TRUE(log.Contains("'(singleton) TorvelGame::Reporter'"));

    // Drops the creation messages, so that the empty log below speaks for the second request
    // alone.
    log.Clear();
    EXPECT_EQ(Reporter::Instance(), reporter);
    EXPECT_TRUE(log.lines().empty()) << "a known instance is returned quietly";
}

TEST_F(SingletonTest, AnInstanceAlreadyInTheSceneIsUsed) {
    auto* placed = platform::GameObject::Create("Analytics")->AddComponent<Reporter>();
    LogCapture log;
    EXPECT_EQ(Reporter::Instance(), placed);
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Analytics"));
}

TEST_F(SingletonTest, MoreThanOneInTheSceneIsReportedAndTheFirstKept) {
    auto* first = platform::GameObject::Create("A")->AddComponent<Reporter>();
    platform::GameObject::Create("B")->AddComponent<Reporter>();
    LogCapture log;
    EXPECT_EQ(Reporter::Instance(), first);
    EXPECT_TRUE(
        log.Contains("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                     "Reopenning the scene might fix it."));
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplaced) {
    Reporter* reporter = Reporter::Instance();
    platform::GameObject::DestroyImmediate(&reporter->gameObject());
    ASSERT_NE(Reporter::Instance(), nullptr);
    // One root means that the old holder is gone and just one new one was made. The new pointer is
    // not compared with the old, as freed memory may be handed out again at the same address.
    ASSERT_EQ(platform::CurrentScene().roots().size(), 1u);
    EXPECT_EQ(platform::CurrentScene().roots()[0]->name(), "(singleton) TorvelGame::Reporter");
}

// Asks for its own kind while the runtime shuts down.
class LateAsker : public platform::Component {
public:
    // The results go into variables of the test, because the component itself is gone by the time
    // they are read.
    explicit LateAsker(bool& asked, Reporter*& answer) : asked_(asked), answer_(answer) {}

protected:
    void OnDestroy() override {
        asked_ = true;
        answer_ = Reporter::Instance();
    }

private:
    bool& asked_;
    Reporter*& answer_;
};

TEST_F(SingletonTest, NoInstanceOnceTheAppQuits) {
    bool asked = false;
    Reporter* answer = nullptr;
    platform::GameObject::Create("Late")->AddComponent<LateAsker>(asked, answer);
    LogCapture log;
    // Destroying the runtime is what makes LateAsker's OnDestroy run and ask for the instance.
    runtime_.reset();
    // Null is also the initial value of answer, so the next check proves something only if the
    // question was really asked.
    ASSERT_TRUE(asked);
    EXPECT_EQ(answer, nullptr);
    EXPECT_TRUE(
        log.Contains("[Singleton] Instance 'TorvelGame::Reporter' already destroyed on application quit. "
                     "Won't create again - returning null."));
    // Puts a runtime back into the fixture, which was left without one above.
    Restart();
}

struct Counted : platform::SingleInstance<Counted> {
    int inits = 0;
    void OnSingletonInit() {
        ++inits;
        // Reaching itself from its initialisation gives the same instance, not a second one.
        EXPECT_EQ(&Counted::Instance(), this);
    }
};

TEST_F(SingletonTest, ManagersAreMadeOnFirstUseAndInitialisedOnce) {
    Counted& counted = Counted::Instance();
    EXPECT_EQ(&Counted::Instance(), &counted);
    EXPECT_EQ(counted.inits, 1);
    Restart();
    // An old instance carried over and initialised again would show 2 here.
    EXPECT_EQ(Counted::Instance().inits, 1) << "a new runtime has a new instance";
}

}  // namespace
}  // namespace TorvelGame
