// The mirror event's objects: hidden at creation, revealed at random, hidden again.
#include "Script/Event/MirrorObjectManager.h"
#include "../PlayField.h"
#include "Runtime/Core/Random.h"

namespace {

using gametest::PlayField;

// Builds managers in a chosen state and counts what they show, so that each case can be described
// by a few numbers.
class MirrorObjectManagerTest : public PlayField {
protected:
    // Objects, of which the first `visible` are shown again after the manager hid them all.
    game::MirrorObjectManager& Build(int objects, int visible) {
        // Inside the callback, m is the parameter and hides the outer reference, which is not
        // bound until AddConfigured returns. The list is filled there so that creation finds the
        // objects and hides them; only then can the first few be shown again.
        auto& o = host.scene().CreateObject("Mirrors");
        auto& m = o.AddConfigured<game::MirrorObjectManager>([&](game::MirrorObjectManager& m) {
            for (int i = 0; i < objects; ++i)
                m.mirrorObjects.emplace_back(host.scene().CreateObject("Mirror" + std::to_string(i)));
        });
        for (int i = 0; i < visible; ++i)
            m.mirrorObjects[static_cast<std::size_t>(i)]->SetActive(true);
        return m;
    }
    // Counts each object's own active flag. An empty entry adds nothing instead of being
    // dereferenced.
    static int Shown(const game::MirrorObjectManager& m) {
        int n = 0;
        for (const auto& r : m.mirrorObjects)
            n += r && r->activeSelf();
        return n;
    }
};

TEST_F(MirrorObjectManagerTest, RevealsOnlyHiddenObjectsUpToTheCount) {
    struct Case {
        int objects, visible, count, shownAfter;
    };
    // The number shown afterwards is the visible ones plus the count, limited to what is hidden.
    // With 4 objects, 1 visible and a count of 9, only 3 can be added, which gives 4. A negative
    // count acts like 0.
    const Case cases[] = {
        {3, 2, 2, 3}, // one hidden object: exactly that one
        {2, 2, 2, 2}, // none hidden: nothing
        {4, 0, 2, 2}, {4, 0, 0, 0}, {4, 0, -1, 0}, {4, 1, 9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.objects << " objects, " << c.visible << " shown, count " << c.count);
        auto& m = Build(c.objects, c.visible);
        m.ShowRandomHidden(c.count);
        EXPECT_EQ(Shown(m), c.shownAfter);
        // Objects that were already visible must stay so: the draw only adds.
        for (int i = 0; i < c.visible; ++i)
            EXPECT_TRUE(m.mirrorObjects[static_cast<std::size_t>(i)]->activeSelf());
        host.scene().DestroyImmediate(m.object());
    }
}

TEST_F(MirrorObjectManagerTest, CreationHidesAllShowsTheMainObjectAndHideAllLetsTheNextEventDrawFromAll) {
    auto& main = host.scene().CreateObject("MirrorGroup");
    // Starts hidden, so that finding it active later proves that creation showed it.
    main.SetActive(false);
    auto& o = host.scene().CreateObject("Mirrors");
    auto& m = o.AddConfigured<game::MirrorObjectManager>([&](game::MirrorObjectManager& m) {
        m.mainObject = &main;
        m.mirrorObjects.emplace_back(host.scene().CreateObject("A"));
        m.mirrorObjects.emplace_back(); // an empty entry is skipped everywhere
        m.mirrorObjects.emplace_back(host.scene().CreateObject("B"));
    });
    EXPECT_TRUE(main.activeSelf());
    EXPECT_EQ(Shown(m), 0);
    // Asks for as many as there are real objects, so a draw wasted on the empty entry would leave
    // only one shown.
    m.ShowRandomHidden(2);
    EXPECT_EQ(Shown(m), 2);
    // By now both objects have been revealed. Hiding them has to make them eligible again, or the
    // next draw would find nothing.
    m.HideAll();
    EXPECT_EQ(Shown(m), 0);
    m.ShowRandomHidden(1);
    EXPECT_EQ(Shown(m), 1);
}

} // namespace
