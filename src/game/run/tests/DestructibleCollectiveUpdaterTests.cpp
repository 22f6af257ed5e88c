/*
 * Runs the collective updater through whole frames and checks its three jobs: sampling velocities
 * in slices, clearing away dead or fallen destructibles, and detecting a falling tower from bodies
 * that spin alike. The fixture puts a fake pool into the service locator, and the pool's accept
 * switch decides whether a dead object is kept or destroyed. Tests set up bodies, advance with
 * Frames at 50 frames per second, then read cached velocities, recorded events or the posted
 * sounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/objects/LevelObjectMarkers.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class FakePool final : public ILevelObjectPool {
public:
    bool accept = true;
    std::vector<std::string> pooled;
    bool PoolObject(const std::string& guid, Engine::GameObject* sceneObject) override {
        // An empty GUID is refused even while accept is on, so a destructible without one takes
        // the destroy path.
        if (guid.empty() || !accept) return false;
        sceneObject->SetActive(false);
        pooled.push_back(guid);
        return true;
    }
    Runtime::Task<void> LoadPersistentResourcesTask() override { return Runtime::CompletedTask(); }
    void Reset() override {}
    void UnparentFreeObjects() override {}
    void Clear() override {}
    void Remove(Destructible*) override {}
};

// The pool member is built before the constructor body runs, so the locator receives a live
// object. The destructor clears the slot because the locator outlasts the test.
class UpdaterTest : public DestructibleTest {
protected:
    UpdaterTest() { ::ServiceLocator<ILevelObjectPool>::SetService(pool); }
    ~UpdaterTest() override { ::ServiceLocator<ILevelObjectPool>::SetService(nullptr); }

    // `count` kinematic bodies spinning at `spin` degrees per second (plus i x step), apart.
    std::vector<Destructible*> Spinning(int32_t count, float spin, float step = 0.0f) {
        std::vector<Destructible*> made;
        for (int32_t i = 0; i < count; ++i) {
            Destructible* d = MakeDestructible(100.0f, 1.0f, {3.0f * static_cast<float>(i), 20.0f, 0.0f});
            auto* body = d->GetComponent<Engine::Rigidbody2D>();
            // A kinematic body keeps the spin it is given, since forces do not act on it, so the
            // rates stay as set for the whole test.
            body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
            body->SetAngularVelocity(spin + step * static_cast<float>(i));
            made.push_back(d);
        }
        return made;
    }

    int32_t Posts(const std::string& name) const {
        int32_t n = 0;
        for (const auto& post : audio->posts) n += post.name == name ? 1 : 0;
        return n;
    }

    std::shared_ptr<FakePool> pool = std::make_shared<FakePool>();
};

// The slice is the count divided by 4, rounded down, with a minimum of 1: 7 gives 1 and 8 gives 2.
// Bodies outside the slice still have a cached velocity of zero, which is how the sampled ones are
// counted.
TEST_F(UpdaterTest, ASliceIsAQuarterOfThePopulationAndAtLeastOne) {
    struct Case {
        int32_t count;
        int32_t perFrame;
    };
    for (const Case& c : {Case{7, 1}, Case{8, 2}}) {
        std::vector<Destructible*> made;
        for (int32_t i = 0; i < c.count; ++i) {
            Destructible* d = MakeDestructible(100.0f, 1.0f, {3.0f * static_cast<float>(i), 0.0f, 0.0f});
            d->GetComponent<Engine::Rigidbody2D>()->SetVelocity({0.0f, 0.5f});
            made.push_back(d);
        }
        Frames(1);
        int32_t sampled = 0;
        for (Destructible* d : made) sampled += d->CachedVelocity.y > 0.0f ? 1 : 0;
        EXPECT_EQ(sampled, c.perFrame) << c.count;
        Frames(c.count);  // wraps around
        for (Destructible* d : made) EXPECT_GT(d->CachedVelocity.y, 0.0f);
        // The next case needs a population of exactly its own count, so these objects go first and
        // one frame lets the removal take effect.
        for (Destructible* d : made) Engine::Object::Destroy(d->GameObject());
        Frames(1);
    }
}

// Four bodies differ in one condition each: recent meets them all, ignored has the opt-out flag,
// slow moves at 0.5 instead of 2, and old had its last contact too long ago.
TEST_F(UpdaterTest, MovingDestructiblesWithARecentContactAreReportedToTheRun) {
    class CountingRun final : public FakeRun {
    public:
        std::vector<Destructible*> moved;
        void DestructableMoved(Destructible* d) override { moved.push_back(d); }
    } counting;
    runInfo->SetCurrentRun(&counting);
    Destructible* recent = MakeDestructible(100.0f, 1.0f, {0.0f, 0.0f, 0.0f});
    Destructible* ignored = MakeDestructible(100.0f, 1.0f, {3.0f, 0.0f, 0.0f});
    ignored->m_ignoreReportMoving = true;
    Destructible* slow = MakeDestructible(100.0f, 1.0f, {6.0f, 0.0f, 0.0f});
    Destructible* old = MakeDestructible(100.0f, 1.0f, {9.0f, 0.0f, 0.0f});
    Frames(1);
    for (Destructible* d : {recent, ignored, old}) d->GetComponent<Engine::Rigidbody2D>()->SetVelocity({2.0f, 0.0f});
    slow->GetComponent<Engine::Rigidbody2D>()->SetVelocity({0.5f, 0.0f});
    old->TimeOfLastCollision = -20.0f;
    // Four destructibles make a slice of 1, so 8 frames visit each of them twice.
    Frames(8);
    // The counting run is a local object, so the fixture's run is put back before it goes out of
    // scope.
    runInfo->SetCurrentRun(&run);
    ASSERT_FALSE(counting.moved.empty());
    for (Destructible* d : counting.moved) EXPECT_EQ(d, recent);
}

TEST_F(UpdaterTest, ADestructibleBelowItsAutoDestroyHeightDiesFromFallingOnce) {
    Destructible* falling = MakeDestructible(100.0f, 1.0f, {0.0f, -150.0f, 0.0f});
    Destructible* after = MakeDestructible(100.0f, 1.0f, {5.0f, 0.0f, 0.0f});
    after->GetComponent<Engine::Rigidbody2D>()->SetVelocity({0.0f, 0.5f});
    Engine::Ref<Engine::GameObject> object = falling->GameObject();
    auto died = Record<DestructibleDiedEventArgs>();
    Frames(1);
    ASSERT_EQ(died->size(), 1u);
    EXPECT_TRUE(died->front().DeathFromFalling);
    EXPECT_FLOAT_EQ(after->CachedVelocity.y, 0.0f);  // the slice stopped at the fall
    EXPECT_TRUE(object);
    // More frames let the fallen object disappear and the slices reach the other body, while the
    // death count must stay at one.
    Frames(3);
    EXPECT_FALSE(object);
    EXPECT_EQ(died->size(), 1u);
    EXPECT_GT(after->CachedVelocity.y, 0.0f);
}

TEST_F(UpdaterTest, APooledDeadObjectIsDeactivatedAndARefusedOneDestroyedInTheSameFrame) {
    Destructible* pooled = MakeDestructible(1.0f, 1.0f, {0.0f, 0.0f, 0.0f});
    pooled->GUID = "block-a";
    Destructible* plain = MakeDestructible(1.0f, 1.0f, {5.0f, 0.0f, 0.0f});
    Frames(1);
    // Taken before the kill, because a Ref turns false once its object is destroyed, while a raw
    // pointer would dangle.
    Engine::Ref<Engine::GameObject> pooledObject = pooled->GameObject();
    Engine::Ref<Engine::GameObject> plainObject = plain->GameObject();
    pooled->DealDamage(5.0f, false);
    plain->DealDamage(5.0f, false);
    Frames(1);
    EXPECT_EQ(pool->pooled, std::vector<std::string>{"block-a"});
    ASSERT_TRUE(pooledObject);
    EXPECT_FALSE(pooledObject->ActiveSelf());
    EXPECT_FALSE(plainObject);
    auto* updater = DestructibleCollectiveUpdater::Instance();
    for (const auto& ref : updater->Destructibles()) EXPECT_NE(ref.Get(), pooled);  // unregistered

    // This time the GUID is valid and the pool itself says no, which must also end in destruction.
    pool->accept = false;
    Destructible* refused = MakeDestructible(1.0f, 1.0f, {10.0f, 0.0f, 0.0f});
    refused->GUID = "block-b";
    Frames(1);
    Engine::Ref<Engine::GameObject> refusedObject = refused->GameObject();
    refused->DealDamage(5.0f, false);
    Frames(1);
    EXPECT_FALSE(refusedObject);
}

// One body short of the 16 that set off a fall in the later tests; the 5 spinning backwards bring
// the total to 20 without changing the result.
TEST_F(UpdaterTest, FifteenSpinningBodiesAreNoTowerFall) {
    Spinning(15, 30.0f);
    Spinning(5, -30.0f);  // the other way never counts
    Frames(10);
    EXPECT_TRUE(audio->posts.empty());
    EXPECT_FALSE(DestructibleCollectiveUpdater::Instance()->TowerIsFalling());
}

// The count is high enough, but the rates run from 30 to 39.5 degrees per second, too far apart to
// be one tower.
TEST_F(UpdaterTest, BodiesSpinningAtDifferentRatesAreNoTowerFall) {
    Spinning(20, 30.0f, 0.5f);
    Frames(10);
    EXPECT_TRUE(audio->posts.empty());
}

TEST_F(UpdaterTest, ATowerFallPlaysItsTwoSoundsAndRestsBeforeTheNext) {
    // The rates spread over just 0.15 degrees per second, from 30 to 30.15, which still counts as
    // spinning together.
    std::vector<Destructible*> tower = Spinning(16, 30.0f, 0.01f);
    Frames(1);
    ASSERT_EQ(audio->posts.size(), 1u);
    EXPECT_EQ(audio->posts[0].name, "Destructibles/TowerFall");
    const float fallTime = audio->posts[0].time;
    Frames(7 * 50);  // 7 s: still spinning, but resting
    ASSERT_EQ(audio->posts.size(), 2u);
    EXPECT_EQ(audio->posts[1].name, "Destructibles/TowerCrash");
    // The tolerance is a little over one frame of 0.02 s, as a sound can be posted only on a
    // frame.
    EXPECT_NEAR(audio->posts[1].time - fallTime, 2.5f, 0.03f);
    Frames(50);  // past 7.75 s
    EXPECT_EQ(Posts("Destructibles/TowerFall"), 2);
}

TEST_F(UpdaterTest, InLevelThousandATowerFallIsSilentAndEndsDetection) {
    run.Info->TotalLevelNumber = 1000;
    Spinning(16, 30.0f);
    // Ten seconds is longer than the rest period, so a normal level would have posted a second
    // fall by now.
    Frames(10 * 50);
    EXPECT_TRUE(audio->posts.empty());
    EXPECT_TRUE(DestructibleCollectiveUpdater::Instance()->TowerIsFalling());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
