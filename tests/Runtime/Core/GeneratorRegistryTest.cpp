#include "Runtime/Core/GeneratorRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Not "n" + std::to_string(i): GCC 12 warns falsely about that in optimised builds.
std::string Named(const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

using Registry = rt::GeneratorRegistry<std::vector<int>>;

std::vector<int> Squares(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(i * i);
    return out;
}

TEST(GeneratorRegistryTest, MakesEachValueOnceWhoeverAsksFirst) {
    std::atomic<int> made{0};
    std::vector<std::pair<std::string, Registry::Generator>> generators;
    for (int n : {10, 2000, 5000})
        generators.emplace_back(Named("sq", n), [n, &made] {
            ++made;
            return Squares(n);
        });
    Registry registry(std::move(generators));
    EXPECT_EQ(registry.Get("nothing"), nullptr);
    EXPECT_FALSE(registry.Has("nothing"));

    // Asked for while the pool may be making it: the same value, made once.
    registry.Prefetch();
    for (int n : {5000, 10, 2000}) {
        const auto* v = registry.Get(Named("sq", n));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(*v, Squares(n));
    }
    registry.Prefetch(); // all made: queues nothing
    EXPECT_EQ(made.load(), 3);

    // Taken out, it is made again on the next lookup.
    auto taken = registry.Take("sq10");
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, Squares(10));
    EXPECT_EQ(*registry.Get("sq10"), Squares(10));
    EXPECT_EQ(made.load(), 4);

    registry.Clear();
    EXPECT_EQ(*registry.Get("sq2000"), Squares(2000));
    EXPECT_EQ(made.load(), 5);
}

TEST(GeneratorRegistryTest, GetLaterHandsOutTheValueTheRegistryKeeps) {
    std::atomic<int> made{0};
    Registry registry({{"sq40", [&made] {
                            ++made;
                            return Squares(40);
                        }}});
    EXPECT_TRUE(registry.GetLater("nothing").get().empty());
    auto later = registry.GetLater("sq40", rt::WorkerPool::Background());
    auto again = registry.GetLater("sq40"); // the same value, still made once
    EXPECT_EQ(later.get(), Squares(40));
    EXPECT_EQ(again.get(), Squares(40));
    ASSERT_NE(registry.Get("sq40"), nullptr); // kept: no second making
    EXPECT_EQ(*registry.Get("sq40"), Squares(40));
    EXPECT_EQ(registry.GetLater("sq40").get(), Squares(40)); // made: ready at once
    EXPECT_EQ(made.load(), 1);
}

TEST(GeneratorRegistryTest, PrefetchedWorkOutlivesTheRegistrySafely) {
    // Queued tasks share their entry: destroying the registry first is harmless, and
    // they still run to their end (the sanitizers watch what they touch).
    auto gone = std::make_shared<std::atomic<bool>>(false);
    auto finishedAfter = std::make_shared<std::atomic<int>>(0);
    rt::WorkerPool pool(1);
    {
        Registry registry({{"slow",
                            [gone, finishedAfter] {
                                // Busy until the registry has gone (bounded).
                                for (int i = 0; i < 5000 && !gone->load(); ++i)
                                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                *finishedAfter += gone->load() ? 1 : 0;
                                return Squares(3);
                            }},
                           {"fast", [gone, finishedAfter] {
                                *finishedAfter += gone->load() ? 1 : 0;
                                return Squares(4);
                            }}});
        registry.Prefetch(pool);
    }
    *gone = true;
    for (int i = 0; i < 5000 && finishedAfter->load() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(finishedAfter->load(), 2) << "both made after the registry went";
}

} // namespace
