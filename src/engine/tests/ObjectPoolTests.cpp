/*
 * Checks an object pool through the order of its callbacks. The fixture builds a pool whose
 * create, get, release and destroy callbacks write into one shared list, and the tests compare
 * that list and the pool's counts after a few gets and releases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/pool/ObjectPool.h"
#include "runtime/Exception.h"

namespace {

struct Item {
    int id = 0;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture, so a pool must not outlive it.
    Engine::ObjectPool<std::shared_ptr<Item>> MakePool(int32_t maxSize = 10000) {
        return Engine::ObjectPool<std::shared_ptr<Item>>(
            [this] {
                calls.push_back("create");
                // Ids count from 1 in order of creation, which makes the log entries readable.
                return std::make_shared<Item>(Item{++made});
            },
            [this](std::shared_ptr<Item>& item) { calls.push_back("get " + std::to_string(item->id)); },
            [this](std::shared_ptr<Item>& item) { calls.push_back("release " + std::to_string(item->id)); },
            [this](std::shared_ptr<Item>& item) { calls.push_back("destroy " + std::to_string(item->id)); }, true, 10,
            maxSize);
    }

    int made = 0;
    std::vector<std::string> calls;
};

TEST_F(ObjectPoolTest, ReleasedObjectsAreReusedNewestFirstAndCountedBySide) {
    auto pool = MakePool();
    auto a = pool.Get();
    auto b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountInactive(), 2);
    // The last object released comes out first, so b returns and nothing new is created.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.CountActive(), 1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"create", "get 1", "create", "get 2", "release 1", "release 2", "get 2"}));
}

TEST_F(ObjectPoolTest, ASecondReleaseRaisesAndKeepsThePoolAsItWas) {
    auto pool = MakePool();
    auto a = pool.Get();
    pool.Release(a);
    calls.clear();
    // The refusal comes before any callback runs, so an object cannot end up in the pool twice.
    EXPECT_THROW(pool.Release(a), Runtime::InvalidOperationException);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(pool.CountInactive(), 1);
}

TEST_F(ObjectPoolTest, BeyondTheMaximumAndOnClearObjectsAreDestroyed) {
    auto pool = MakePool(1);
    auto a = pool.Get();
    auto b = pool.Get();
    pool.Release(a);
    // With room for one, a is kept and b is destroyed, which also takes b out of the total.
    pool.Release(b);
    EXPECT_EQ(calls.back(), "destroy 2");
    EXPECT_EQ(pool.CountAll(), 1);
    pool.Clear();
    EXPECT_EQ(calls.back(), "destroy 1");
    EXPECT_EQ(pool.CountAll(), 0);
    // A pool that could keep nothing is refused when it is built.
    EXPECT_THROW(MakePool(0), Runtime::ArgumentException);
}

}  // namespace
