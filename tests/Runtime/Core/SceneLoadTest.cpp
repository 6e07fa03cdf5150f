/*
 * Registers two small scenes, loads them through the scene manager and checks which objects
 * survive and who hears the load. LoadScene only accepts the request; the switch happens in the
 * next Host::Frame, so the tests run one frame before looking at the result. Keeper::Instance and
 * SceneListener::heard are static, which lets the tests see them across scene changes.
 */
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SceneManager.h"

#include <gtest/gtest.h>

namespace {

// The keep-one-instance pattern: the first instance survives loads; a later one
// destroys its own object as soon as it is created.
class Keeper final : public rt::Component {
public:
    static inline Keeper* Instance = nullptr;
    std::vector<std::string> loadsSeen;

protected:
    void WhenCreated() override {
        // A duplicate returns before it connects, so the first instance stays registered and is
        // the one that records loads.
        if (Instance && Instance != this) {
            rt::Destroy(object());
            return;
        }
        Instance = this;
        object().KeepAcrossLoads();
        rt::SceneManager::Instance().sceneLoaded().Connect(
            *this, [this](const std::string& n) { loadsSeen.push_back(n); });
    }
    void WhenDestroyed() override {
        // The check matters when a duplicate dies: without it the pointer to the surviving first
        // instance would be cleared.
        if (Instance == this)
            Instance = nullptr;
    }
};

// Hears the notification for the scene it belongs to.
class SceneListener final : public rt::Component {
public:
    static inline std::string heard;

protected:
    void WhenCreated() override {
        rt::SceneManager::Instance().sceneLoaded().Connect(*this, [](const std::string& n) { heard = n; });
    }
};

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& sm = rt::SceneManager::Instance();
        sm.Register("One", [](rt::Scene& s) {
            s.CreateObject("Manager").AddComponent<Keeper>();
            s.CreateObject("Thing");
        });
        sm.Register("Two", [](rt::Scene& s) {
            s.CreateObject("Manager").AddComponent<Keeper>();
            s.CreateObject("Listener").AddComponent<SceneListener>();
        });
        // The string is static and outlives a test, so an earlier result must be wiped.
        SceneListener::heard.clear();
    }
    rt::Host host;
};

TEST_F(SceneLoadTest, PersistentObjectSurvivesAndDuplicateRemovesItself) {
    auto& sm = rt::SceneManager::Instance();
    ASSERT_TRUE(sm.LoadScene("One"));
    EXPECT_EQ(sm.activeSceneName(), "") << "loads happen at the next frame boundary";
    host.Frame(0.02f);
    EXPECT_EQ(sm.activeSceneName(), "One");
    Keeper* first = Keeper::Instance;
    ASSERT_NE(first, nullptr);

    sm.LoadScene("Two");
    host.Frame(0.02f);
    EXPECT_EQ(Keeper::Instance, first);
    EXPECT_EQ(host.scene().FindObject("Thing"), nullptr);
    EXPECT_EQ(host.scene().FindAll<Keeper>().size(), 1u) << "the duplicate destroyed its own object";
    // "One" is in the list although the connection was made while that scene was being built: the
    // notification comes after its objects exist.
    EXPECT_EQ(first->loadsSeen, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(SceneListener::heard, "Two") << "a component of the new scene hears its own load";

    // Reloading builds another duplicate Keeper, and the first one's list becomes One, Two, Two.
    sm.ReloadActive();
    host.Frame(0.02f);
    EXPECT_EQ(first->loadsSeen.back(), "Two");
    EXPECT_EQ(first->loadsSeen.size(), 3u);
}

TEST_F(SceneLoadTest, UnknownSceneLogsAnErrorAndChangesNothing) {
    auto& sm = rt::SceneManager::Instance();
    sm.LoadScene("One");
    host.Frame(0.02f);
    rt::LogCapture log;
    EXPECT_FALSE(sm.LoadScene("Nowhere"));
    // The extra frame shows that the refused load was not queued either.
    host.Frame(0.02f);
    EXPECT_EQ(sm.activeSceneName(), "One");
    EXPECT_NE(host.scene().FindObject("Thing"), nullptr);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error,
                               "Scene 'Nowhere' couldn't be loaded because it is not registered"));
}

} // namespace
