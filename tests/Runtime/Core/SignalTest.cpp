#include "Runtime/Core/Signal.h"
#include "Runtime/Core/Host.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Listeners 1..5; the second emits again from inside and, while doing so, one listener
// is removed. Every listener still connected must hear each emit exactly once.
struct ReentryCase {
    const char* name;
    int removedId;   // which listener the nested emit removes
    bool removeSelf; // the emitting listener removes itself instead
};

class SignalReentry : public ::testing::TestWithParam<ReentryCase> {};

TEST_P(SignalReentry, NestedEmitWithRemovalReachesEveryRemainingListenerOnce) {
    const ReentryCase& k = GetParam();
    rt::Signal<int> signal;
    std::map<int, std::vector<int>> heard; // listener → the emit values it heard
    std::vector<int> ids;
    bool nested = false;
    for (int n = 1; n <= 5; ++n) {
        ids.push_back(signal.Connect([&, n](int value) {
            heard[n].push_back(value);
            if (n == 2 && !nested) {
                nested = true;
                signal.Disconnect(ids[static_cast<std::size_t>((k.removeSelf ? 2 : k.removedId) - 1)]);
                signal.Emit(value + 100);
            }
        }));
    }
    signal.Emit(1);
    const int removed = k.removeSelf ? 2 : k.removedId;
    for (int n = 1; n <= 5; ++n) {
        // 1 and 2 heard the outer emit before the nested one; the rest hear the nested one first.
        std::vector<int> expected = n <= 2 ? std::vector<int>{1, 101} : std::vector<int>{101, 1};
        if (n == removed)
            expected = n <= 2 ? std::vector<int>{1} : std::vector<int>{};
        EXPECT_EQ(heard[n], expected) << "listener " << n;
    }
    EXPECT_EQ(signal.size(), 4u);
    heard.clear();
    signal.Emit(2);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(heard[n].size(), n == removed ? 0u : 1u) << "listener " << n;
}

INSTANTIATE_TEST_SUITE_P(Removal, SignalReentry,
                         ::testing::Values(ReentryCase{"earlier", 1, false}, ReentryCase{"later", 4, false},
                                           ReentryCase{"self", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Signal, ConnectAndClearDuringEmitWaitForTheNextEmit) {
    rt::Signal<> signal;
    int first = 0, added = 0;
    signal.Connect([&] {
        ++first;
        if (first == 1)
            signal.Connect([&] { ++added; });
    });
    signal.Emit();
    EXPECT_EQ(added, 0) << "a listener added during an emit hears the next one";
    signal.Emit();
    EXPECT_EQ(added, 1);
    signal.Connect([&] { signal.Clear(); });
    signal.Connect([&] { ++added; });
    signal.Emit();
    EXPECT_EQ(signal.size(), 0u);
    EXPECT_EQ(added, 2) << "listeners before the clearing one heard it, later ones not";
}

} // namespace
