/*
 * Sends gameplay events to a VisualEffectSpawner and checks the requests it queues, the instances
 * it makes and the errors it logs. Many tests read the queue before running a frame, because a
 * spawned request leaves it; others run frames and look at the names played. SpawnerTest replaces
 * the stopwatch's clock, so that time passes by one millisecond per played effect. Two fixtures
 * built on it add temporary resource folders, for a HUD panel template and for effect templates
 * named by path. The rule-breaking replacement of packages is tested through the spawner and
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Stopwatch.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/Battlecry.h"
#include "game/birds/abilities/SnotShooter.h"
#include "game/birds/abilities/lyssa/ShootingPhase.h"
#include "game/birds/effects/BirdSparklesFactory.h"
#include "game/birds/effects/VisualEffectSelections.h"
#include "engine/content/ComponentRegistry.h"
#include "game/birds/spells/PigInflater.h"
#include "game/birds/spells/ShootableSpell.h"
#include "game/run/pigs/AnimationCallbacks.h"
#include "game/deck/VisualEffectRuleBreaking.h"
#include "game/ports/events/RuleBreakingEventQueries.h"
#include "game/deck/hand/HandEvents.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/views/CardVisual.h"
#include "game/level/tests/LevelTestSupport.h"
#include "game/birds/BirdsSceneComponents.h"
#include "game/orchestration/effects/EffectsSceneComponents.h"
#include "game/level/SlingshotEvents.h"
#include "game/level/construction/ConstructionEvents.h"
#include "game/objects/hazards/Water.h"
#include "game/objects/props/AmbientProps.h"
#include "game/run/slides/Slides.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/pigs/Pig.h"
#include "game/ports/saga/MapChapterLighting.h"
#include "game/objects/props/Throwable.h"
#include "game/objects/props/CharacterProps.h"
#include "game/objects/pigs/TeleporterPig.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/orchestration/effects/SmallEffectComponents.h"
#include "game/orchestration/effects/VisualEffectSpawner.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/Destructible.h"
#include "game/run/DestructibleEvents.h"
#include "engine/Resources.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"
#include "ui/ports/game/FastForwardEvent.h"
#include "ui/widgets/SharedWidgetComponents.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// A sparkles source under the test's control. Its initialisation stays pending until the test
// completes or fails `initialized`, and `give` decides at each call whether a bird gets a sparkle.
class FakeSparklesProvider final : public Gameplay::VFX::IBirdSparklesProvider {
public:
    Runtime::Task<void> Initialize() override {
        ++initializeCalls;
        return initialized.Task();
    }
    bool TryGet(const std::string& birdId, Gameplay::VFX::BirdSparkles& sparkles) const override {
        // The refusal leaves the output argument untouched, so a caller has to go by the return
        // value.
        if (!give) return false;
        sparkles = {birdId, prefab};
        return true;
    }

    Runtime::TaskCompletionSource<void> initialized;
    int32_t initializeCalls = 0;
    bool give = false;
    Engine::Ref<Engine::GameObject> prefab;
};

// Owns one spawner and a hand-driven clock. Real time plays no part in the spawn budget here:
// `now` moves forward when an effect plays, so the number of effects that fit into a frame is
// exact.
class SpawnerTest : public BirdTest {
protected:
    SpawnerTest() {
        // The lambda holds `this`, so the destructor has to take the clock out again before the
        // fixture is gone.
        Engine::Stopwatch::SetClockForTests([this] { return now; });
        // Each spawned effect costs one millisecond of wall-clock time.
        bus->RegisterHandler<VisualEffectPlayEventArgs>(
            std::function<void(const VisualEffectPlayEventArgs&)>([this](const VisualEffectPlayEventArgs& e) {
                // With the budget of 16 ms, the sixteenth effect of a frame uses up the last of
                // it.
                now += std::chrono::milliseconds(1);
                // The name is that of the instance, which ends in "(Clone)", and not that of the
                // template; expectations on `played` rely on this.
                played.push_back(e.VisualEffect->GameObject()->Name());
            }));
        Engine::GameObject* object = Engine::GameObject::Create("Spawner");
        spawner = object->AddComponent<VisualEffectSpawner>();
    }
    ~SpawnerTest() override {
        // Both the clock and the sparkles factory are global and would otherwise reach into the
        // tests that follow.
        Engine::Stopwatch::SetClockForTests({});
        ::ServiceLocator<Gameplay::VFX::BirdSparklesFactory>::SetService(nullptr);
    }

    // Puts a sparkles factory over the returned provider in the service locator and makes a new
    // spawner in place of the first, which takes the factory at its creation.
    std::shared_ptr<FakeSparklesProvider> UseSparkles() {
        auto provider = std::make_shared<FakeSparklesProvider>();
        ::ServiceLocator<Gameplay::VFX::BirdSparklesFactory>::SetService(
            std::make_shared<Gameplay::VFX::BirdSparklesFactory>(provider));
        // The first spawner goes at once and not at the end of the frame; two living spawners
        // would both answer the same events and double the requests. Packages set on the old one
        // are lost, so tests call this before they assign any.
        Engine::Object::DestroyImmediate(spawner->GameObject());
        spawner = Engine::GameObject::Create("Spawner")->AddComponent<VisualEffectSpawner>();
        return provider;
    }

    // Templates are inactive, so that only the spawned copies show and play. The name matters,
    // since the tests recognise queued and played effects by it.
    VisualEffect* Template(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<VisualEffect>();
    }
    VisualEffectPackagePtr Package(const std::vector<std::string>& names) {
        auto package = std::make_shared<VisualEffectPackage>();
        // Each name makes a template object of its own, and the order of the names is the order in
        // which the package's effects are queued.
        for (const auto& name : names) package->m_effects.emplace_back(Template(name));
        return package;
    }
    static VisualEffectPackageSelection Selection(const std::vector<VisualEffectPackagePtr>& packages) {
        VisualEffectPackageSelection selection;
        for (const auto& package : packages) selection.m_packages.push_back({package, 1, 0.0f});
        return selection;
    }
    // The result is a bare object that stays inactive: the handlers get what they need from its
    // components and from the event, so nothing has to wake or fall.
    Destructible* MakeDestructible(bool pig = false, int32_t inflated = 0) {
        Engine::GameObject* object = Engine::GameObject::Create("Block");
        object->SetActive(false);
        if (pig) object->AddComponent<Grubling>()->SetNumberOfTimesInflated(inflated);
        // The component is looked up before it is added, so that a Destructible which came with
        // the pig is used and no second one is put beside it.
        auto* destructible = object->GetComponent<Destructible>();
        if (destructible == nullptr) destructible = object->AddComponent<Destructible>();
        return destructible;
    }
    // Announces a death without killing anything, so the same object can die several times in one
    // test and with any mix of type and material.
    void Died(Destructible* d, DestructibleType type, DestructibleMaterial material, float damage = 0.0f,
              bool falling = false) {
        DestructibleDiedEventArgs e;
        e.Sender = d;
        e.Type = type;
        e.Material = material;
        e.DamageOnKillingBlow = damage;
        e.DeathFromFalling = falling;
        bus->Send(e);
    }

    // The fake wall clock, advanced by the play handler and read by the spawner's stopwatch.
    std::chrono::nanoseconds now{0};
    // Names of the played instances in the order they were spawned; tests clear it between steps.
    std::vector<std::string> played;
    VisualEffectSpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, ThirtyRequestsSpawnSixteenWithinTheBudgetAndTheRestNextFrameAndOldRequestsAreDropped) {
    VisualEffect* effect = Template("Spark");
    // Thirty requests at 1 ms each need 30 ms: 16 are spawned in the first frame and the other 14,
    // which wait their turn without being dropped, in the second.
    for (int32_t i = 0; i < 30; ++i) spawner->SpawnEffect(effect, {}, Engine::Quaternion::Identity());
    Frames(1);
    EXPECT_EQ(played.size(), 16u);
    EXPECT_EQ(spawner->QueuedVisualEffects().size(), 14u);
    Frames(1);
    EXPECT_EQ(played.size(), 30u);

    played.clear();
    auto stale = spawner->SpawnEffect(effect, {}, Engine::Quaternion::Identity());
    // The age is faked by moving the queue stamp back, which saves waiting for real frames.
    stale->FrameNumberWhenQueued = Engine::Time::FrameCount() - 10;  // 11 frames old at the next frame
    auto fresh = spawner->SpawnEffect(effect, {}, Engine::Quaternion::Identity());
    // This one is exactly 10 frames old when the next frame handles it. The limit drops requests
    // older than that, so it still spawns and marks the edge from the other side.
    fresh->FrameNumberWhenQueued = Engine::Time::FrameCount() - 9;
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    auto orphan = spawner->SpawnEffect(effect, {}, Engine::Quaternion::Identity());
    orphan->SetParent(parent->Transform());
    EXPECT_TRUE(orphan->RequiresParent);
    // The parent dies between queueing and spawning. As the request requires it, the spawner has
    // to drop the request and not place the effect without a parent.
    Engine::Object::DestroyImmediate(parent);
    Frames(1);
    // The one effect played is the fresh one; the stale and the orphaned request have left the
    // queue without showing anything.
    EXPECT_EQ(played.size(), 1u);
    EXPECT_TRUE(spawner->QueuedVisualEffects().empty());
}

TEST_F(SpawnerTest, TheSixthExplosionWithFivePooledInstancesShowsNothingAndThePoolNeverGrows) {
    spawner->m_explosionPackage = Package({"Boom"});
    // The pool is filled by hand here, after the package is set, since the spawner was created
    // before it had one. The pool's items are found by template name.
    spawner->PrepareEffects();
    ASSERT_NE(spawner->EffectPool().Item("Boom"), nullptr);
    EXPECT_EQ(spawner->EffectPool().Item("Boom")->AvailableEffects.size(), 5u);
    Engine::GameObject* tnt = Engine::GameObject::Create("TNT");
    auto* explosion = tnt->AddComponent<Explosion>();
    // All six requests fall into one frame, so no instance has had time to come back when the
    // sixth is handled.
    for (int32_t i = 0; i < 6; ++i) bus->Send(ExplosionEventArgs{explosion});
    Frames(1);
    EXPECT_EQ(played.size(), 5u);
    // Free and occupied instances are added up, because the sum stays five whichever of them have
    // finished by now.
    EXPECT_EQ(spawner->EffectPool().Item("Boom")->AvailableEffects.size() +
                  spawner->EffectPool().Item("Boom")->OccupiedEffects.size(),
              5u);
}

TEST_F(SpawnerTest, AnExplosionShowsTheDefaultOrSmallPackageItAsksForOrNone) {
    spawner->m_explosionPackage = Package({"Boom"});
    spawner->m_smallExplosionPackage = Package({"Pop"});
    struct Case {
        bool spawnDefault;
        bool small;
        std::vector<std::string> shown;
    };
    // The small flag only chooses between the two packages; it shows nothing by itself when the
    // default effect is switched off, as the last case proves.
    for (const Case& c : {Case{true, false, {"Boom(Clone)"}}, Case{true, true, {"Pop(Clone)"}}, Case{false, false, {}},
                          Case{false, true, {}}}) {
        played.clear();
        Engine::GameObject* tnt = Engine::GameObject::Create("TNT");
        auto* explosion = tnt->AddComponent<Explosion>();
        explosion->m_spawnDefaultEffect = c.spawnDefault;
        explosion->m_useSmallEffect = c.small;
        // PrepareEffects was not called, so the packages are not pooled and an ordinary copy is
        // made for each request.
        bus->Send(ExplosionEventArgs{explosion});
        Frames(1);
        EXPECT_EQ(played, c.shown) << c.spawnDefault << c.small;
    }
}

TEST_F(SpawnerTest, TheLaunchLevelPackageFollowsTheCardLevelUnlessTheBirdGotASparkle) {
    auto sparkles = UseSparkles();
    spawner->m_shootableFiredPackage = Package({"Launch"});
    spawner->m_shootableFiredLevelPackages = {Package({"Level2"}), Package({"Level3"})};
    struct Case {
        int32_t level;
        bool sparkle;
        std::vector<std::string> expected;
    };
    // The factory's initialisation is completed before the first bird is fired, so that a bird
    // without a sparkle is due to `give` and not to a factory that is still waiting.
    sparkles->initialized.SetResult();
    Engine::GameObject* trail = Engine::GameObject::Create("Trail");
    trail->SetActive(false);
    sparkles->prefab = trail;
    // Level 2 takes the first level package and level 3 the second. Level 5 is beyond the list and
    // takes the last one, level 1 takes none, and with a sparkle the level package is left out
    // even at level 5.
    for (const Case& c : {Case{5, false, {"Launch", "Level3"}}, Case{2, false, {"Launch", "Level2"}},
                          Case{1, false, {"Launch"}}, Case{5, true, {"Launch"}}}) {
        played.clear();
        sparkles->give = c.sparkle;
        Shootable* bird = MakeBird({}, 1.0f, [&](Shootable& s) {
            s.m_isDroppingFeathers = true;
            s.Card = Cardgame::Testing::MakeCard("DarEzid");
            s.Card->ForceSetLevel(c.level);
        });
        bus->Send(ShootableFiredEventArgs{{bird}});
        // The parent is checked while the requests are still queued, since the frame below removes
        // them.
        for (const auto& record : spawner->QueuedVisualEffects()) EXPECT_EQ(record->Parent(), bird->Transform());
        Frames(1);
        std::vector<std::string> names;
        // Cuts the name at the bracket, so that "Launch(Clone)" is compared as "Launch".
        for (const auto& name : played) names.push_back(name.substr(0, name.find('(')));
        EXPECT_EQ(names, c.expected) << "level " << c.level;
        // Inactive children are included, because the sparkle's prefab is inactive and the count
        // should not depend on whether its copy was switched on.
        const auto children = bird->GetComponentsInChildren<Engine::Transform>(true);
        EXPECT_EQ(
            std::ranges::count_if(children, [](Engine::Transform* t) { return t->GameObject()->Name() == "sparkle"; }),
            c.sparkle ? 1 : 0);
    }
}

TEST_F(SpawnerTest, TheSparklesFactoryIsInitialisedOnceAtCreationAndAFailureIsLoggedAndNotRetried) {
    ::TestSupport::ExpectLoggedErrors expected("The sparkles are not reachable.");
    auto sparkles = UseSparkles();
    // The call has already been made by the time UseSparkles returns, before any frame has run.
    EXPECT_EQ(sparkles->initializeCalls, 1);
    // While the task is pending the spawner waits quietly; frames pass without an error.
    Frames(2);
    EXPECT_EQ(expected.Count(), 0u);
    // The failure arrives late, through the task, and not as an exception thrown by Initialize
    // itself.
    sparkles->initialized.SetException(
        std::make_exception_ptr(Runtime::InvalidOperationException("The sparkles are not reachable.")));
    Frames(3);
    EXPECT_EQ(expected.Count(), 1u);
    // Still one call after three more frames, so the failure has not led to another attempt.
    EXPECT_EQ(sparkles->initializeCalls, 1);
}

TEST_F(SpawnerTest, DeathEffectsFollowTypeMaterialAndInflationAndFallingShowsNothing) {
    auto first = Package({"PigPoofA"});
    auto second = Package({"PigPoofB"});
    // The second entry carries 1000 where the first carries 1, so an ordinary choice between the
    // two would be hard to mistake for what an inflated pig gets.
    spawner->m_pigDiedEffectsPackages.m_packages = {{first, 1, 0.0f}, {second, 1000, 0.0f}};
    auto wood = Package({"WoodBreak"});
    spawner->m_woodBlockDiedEffectPackages = Selection({wood});
    // The rock package is there to show up if metal were treated like rock; the final expectation
    // has no trace of it.
    spawner->m_rockBlockDiedEffectPackages = Selection({Package({"RockBreak"})});

    Destructible* inflated = MakeDestructible(true, 1);
    // Five deaths and not one, so that a choice made by chance would hardly give the first package
    // each time.
    for (int32_t i = 0; i < 5; ++i) Died(inflated, DestructibleType::Pig, DestructibleMaterial::Meat, 1000.0f);
    ASSERT_EQ(spawner->QueuedVisualEffects().size(), 5u);
    for (const auto& record : spawner->QueuedVisualEffects()) {
        // Templates are compared by pointer, which also shows that the request refers to the
        // package's own template and not to a copy.
        EXPECT_EQ(record->VisualEffectTemplate.Get(), first->m_effects[0].Get());
    }
    Frames(1);

    played.clear();
    Destructible* metal = MakeDestructible();
    // Of these three deaths one shows an effect. Metal has no package here, a fall shows nothing
    // even for wood, and a TNT box made of wood breaks like any wooden block.
    Died(metal, DestructibleType::Default, DestructibleMaterial::Metal);
    Died(metal, DestructibleType::Default, DestructibleMaterial::Wood, 10.0f, /*falling=*/true);
    Died(metal, DestructibleType::TNTBox, DestructibleMaterial::Wood);
    Frames(1);
    EXPECT_EQ(played, std::vector<std::string>{"WoodBreak(Clone)"});
}

TEST_F(SpawnerTest, FastForwardOnTwiceMakesEightLinesAndOffDestroysThemAll) {
    spawner->m_vcrLine = Template("VcrLine");
    bus->Send(GameStates::FastForwardEventArgs{true, 2.0f});
    // The second event comes before the first one's lines exist. Each event adds four, so lines
    // are added and not replaced, which gives eight.
    bus->Send(GameStates::FastForwardEventArgs{true, 2.0f});
    Frames(1);
    ASSERT_EQ(spawner->VcrLines().size(), 8u);
    // The lines hang on the camera, so they move with the view.
    for (const auto& line : spawner->VcrLines()) EXPECT_EQ(line->Transform()->Parent(), mainCamera->Transform());
    // A copy of the list is kept, because switching off empties the spawner's own and the test
    // still has to see that the objects are gone.
    std::vector<Engine::Ref<Engine::GameObject>> lines = spawner->VcrLines();
    bus->Send(GameStates::FastForwardEventArgs{false, 1.0f});
    Frames(1);
    EXPECT_TRUE(spawner->VcrLines().empty());
    // A Ref turns false once its object is destroyed, so this tells destroyed lines from lines
    // that were merely forgotten.
    for (const auto& line : lines) EXPECT_FALSE(line);
}

TEST_F(SpawnerTest, TheWaterTrailComesOnlyAboveSquaredSpeedHundredAndOncePerBird) {
    spawner->m_shootableEnteredWaterEffect = Template("WaterTrail");
    Shootable* bird = MakeBird();
    auto* collider = bird->GetComponent<Engine::Collider2D>();
    // Counts the trails below the bird by name, and checks on the way that each is active although
    // its template is not.
    auto trails = [&] {
        int32_t count = 0;
        for (Engine::Transform* child : bird->GetComponentsInChildren<Engine::Transform>(true)) {
            if (!child->GameObject()->Name().starts_with("WaterTrail")) continue;
            EXPECT_TRUE(child->GameObject()->ActiveInHierarchy());
            ++count;
        }
        return count;
    };
    // Squared, 9.9 is 98.01 and stays below 100, while the 10.1 used further down is 102.01 and
    // passes.
    bird->Rigidbody2D()->SetVelocity({9.9f, 0.0f});
    bus->Send(WaterEnteredEventArgs{collider, bird});
    // No frame runs before the count. The trail is made while the event is handled and does not go
    // through the queue.
    EXPECT_EQ(trails(), 0);
    bird->Rigidbody2D()->SetVelocity({10.1f, 0.0f});
    bus->Send(WaterEnteredEventArgs{collider, bird});
    // The bird is still fast enough, so it is the trail it already has that keeps a second from
    // being made.
    bus->Send(WaterEnteredEventArgs{collider, bird});
    EXPECT_EQ(trails(), 1);
}

TEST_F(SpawnerTest, BlueprintsLieInactiveUnderEffectBlueprintsAtMinusThousand) {
    spawner->m_shootableFiredPackage = Package({"Launch"});
    // One template sits in a package and the other directly in a field; both kinds get a
    // blueprint, which makes the two children below.
    spawner->m_lanternSmoke = Template("Smoke");
    spawner->PrepareEffects();
    Engine::GameObject* root = Engine::GameObject::Find(VisualEffectSpawner::kBlueprintRootName);
    ASSERT_NE(root, nullptr);
    // Far to the left of the level, out of the way of anything in play.
    EXPECT_EQ(root->Transform()->Position(), (Engine::Vector3{-1000.0f, 0.0f, 0.0f}));
    ASSERT_EQ(root->Transform()->ChildCount(), 2);
    // Inactive blueprints neither play nor show; they just have to exist.
    for (int32_t i = 0; i < 2; ++i) EXPECT_FALSE(root->Transform()->GetChild(i)->GameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

TEST(VisualEffectRuleBreakingTest, OnlyPackagedAssetNamesAreLoaded) {
    struct Case {
        const char* path;
        bool packaged;
    };
    // A packaged name is a relative path of non-empty segments joined by forward slashes. Absolute
    // paths, dot segments, drive letters, backslashes, doubled or trailing slashes and the empty
    // name are all refused.
    for (const Case c :
         {Case{"Effects/Explosions/Big", true}, Case{"Big", true}, Case{"/etc/passwd", false},
          Case{"Effects/../../secret", false}, Case{"./Effects/Big", false}, Case{"C:/Effects", false},
          Case{"Effects\\Big", false}, Case{"Effects//Big", false}, Case{"", false}, Case{"Effects/", false}}) {
        EXPECT_EQ(VisualEffectRuleBreaking::IsPackagedAssetName(c.path), c.packaged) << c.path;
    }
}

TEST_F(SpawnerTest, AnEventRunsRuleBreakingTableReplacesTheExplosionTemplateAndOtherRunsKeepIt) {
    const VisualEffectPackagePtr explosion = Package({"Boom", "Smoke"});
    // The replacement table is keyed by this name, not by the name of the field that holds the
    // package or of its effects.
    explosion->m_name = "Explosion";
    spawner->m_explosionPackage = explosion;
    const VisualEffectPackagePtr replacement = Package({"RuleBoom"});
    replacement->m_name = "RuleExplosion";
    // Captured by reference in the table source, so each step below can change the table without
    // building a new service.
    std::map<std::string, std::string> table;
    std::vector<std::string> loaded;
    auto ruleBreaking =
        std::make_shared<VisualEffectRuleBreaking>([&table](const GameStates::StartEventRunInfo&) { return table; },
                                                   [&](const std::string& path) {
                                                       // Records each path before answering, which lets the
                                                       // test tell a refused entry from one that was loaded
                                                       // and then ignored.
                                                       loaded.push_back(path);
                                                       return replacement;
                                                   });
    ::ServiceLocator<VisualEffectRuleBreaking>::SetService(ruleBreaking);
    using GameStates::GameRoomEventArgs;
    using GameStates::GameRoomEventType;
    // Activating a room of an event run is what makes the spawner look for replacements; the
    // helper sends a new run info each time.
    const auto eventRoom = [&] {
        bus->Send(GameRoomEventArgs(GameRoomEventType::RoomActivated, nullptr,
                                    std::make_shared<GameStates::StartEventRunInfo>()));
    };
    table = {{"Explosion", "Effects/RuleExplosion"}};
    // The table would match, but the run is of the plain kind, so the package stays as it is.
    bus->Send(GameRoomEventArgs(GameRoomEventType::RoomActivated, nullptr, std::make_shared<StartRunInfo>()));
    EXPECT_EQ(spawner->m_explosionPackage, explosion) << "not an event run";

    // The table names package templates: an entry for one of the package's effects swaps nothing.
    table = {{"Boom", "Effects/RuleBoom"}, {"Smoke", "Effects/RuleSmoke"}};
    eventRoom();
    EXPECT_EQ(spawner->m_explosionPackage, explosion);
    EXPECT_EQ(explosion->m_effects[0]->GameObject()->Name(), "Boom");
    {
        ::TestSupport::ExpectLoggedErrors expected("not a packaged asset name");
        // The path leaves the resource folder, so it is logged and turned down before the loader
        // is asked.
        table = {{"Explosion", "../outside"}};
        eventRoom();
        EXPECT_EQ(spawner->m_explosionPackage, explosion);
    }
    EXPECT_TRUE(loaded.empty());

    table = {{"Explosion", "Effects/RuleExplosion"}};
    eventRoom();
    // The spawner's field now points to the other package. The swap changes the pointer and not
    // the contents, which is why the old package still holds Boom.
    EXPECT_EQ(spawner->m_explosionPackage, replacement);
    EXPECT_EQ(explosion->m_effects[0]->GameObject()->Name(), "Boom") << "the template it swapped out is untouched";
    EXPECT_EQ(loaded, std::vector<std::string>{"Effects/RuleExplosion"});
    ::ServiceLocator<VisualEffectRuleBreaking>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

// The queue is read without running a frame: a frame would spawn the requests and remove them. The
// order of the entries is the order in which the events were sent.
TEST_F(SpawnerTest, SlidesTowerPiecesAndLanternsQueueTheirEffectsAtTheirPlaces) {
    spawner->m_bodyEnteredSlimeSlideEffect = Template("Slime");
    spawner->m_bodyEnteredSnowSlideEffect = Template("Snow");
    spawner->m_lanternSmoke = Template("LanternSmoke");
    // With a single entry the selection has nothing to choose from, so the result does not depend
    // on chance.
    spawner->m_towerConstructionEffectSelection.m_effects = {{Template("Build"), 1, 0.0f}};
    Engine::ContactPoint2D contact;
    contact.point = {1.0f, 2.0f};
    bus->Send(SlimeSlideEnteredEventArgs{contact});
    Engine::Collision2D slow;
    slow.relativeVelocity = {7.0f, 0.0f};  // squared 49: too slow for snow
    Engine::Collision2D fast;
    // Squared, 7.1 is 50.41, so the snow limit lies between 49 and that value and this collision
    // passes.
    fast.relativeVelocity = {7.1f, 0.0f};
    std::vector<Engine::ContactPoint2D> contacts{contact};
    bus->Send(SnowSlideEventArgs{&slow, &contacts});
    bus->Send(SnowSlideEventArgs{&fast, &contacts});
    Engine::GameObject* lantern = Engine::GameObject::Create("Lantern");
    lantern->Transform()->SetPosition({5.0f, 5.0f, 0.0f});
    // The lantern is toggled both ways but one of the two events queues smoke. It is placed 3
    // below the lantern, at y = 2 for a lantern at y = 5.
    bus->Send(LanternToggleEventArgs{true, lantern});
    bus->Send(LanternToggleEventArgs{false, lantern});
    bus->Send(Level::TowerConstructionEvent(lantern));
    std::vector<std::pair<std::string, Engine::Vector3>> queued;
    for (const auto& r : spawner->QueuedVisualEffects()) {
        queued.emplace_back(r->VisualEffectTemplate->GameObject()->Name(), r->Pos);
    }
    EXPECT_EQ(queued, (std::vector<std::pair<std::string, Engine::Vector3>>{
                          {"Slime", {1.0f, 2.0f, 0.0f}},
                          {"Snow", {1.0f, 2.0f, 0.0f}},
                          {"LanternSmoke", {5.0f, 2.0f, 0.0f}},
                          {"Build", {5.0f, 5.0f, 0.0f}},
                      }));
}

TEST_F(SpawnerTest, PropsThrowablesTeleportsAndBossesQueueTheirOwnEffectsAtTheirPlaces) {
    auto placed = [](const std::string& name, Engine::Vector3 at) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // The objects stay inactive because the handlers need their position and effect fields,
        // not a running prop, pig or boss.
        object->SetActive(false);
        object->Transform()->SetPosition(at);
        return object;
    };
    auto* prop = placed("Helmet", {1.0f, 0.0f, 0.0f})->AddComponent<CharacterProp>();
    prop->m_disableEffect = Template("HelmetOff");
    auto* rock = placed("Rock", {2.0f, 0.0f, 0.0f})->AddComponent<Throwable>();
    rock->m_throwEffect = Template("Throw");
    rock->m_destroyEffect = Template("Crumble");
    auto* teleporter = placed("Teleporter", {3.0f, 0.0f, 0.0f})->AddComponent<TeleporterPig>();
    teleporter->m_teleportStartEffectTemplate = Template("Vanish");
    teleporter->m_teleportFinishedEffectTemplate = Template("Appear");
    auto* boss = placed("Boss", {4.0f, 0.0f, 0.0f})->AddComponent<Boss>();
    boss->m_appearEffect = Template("BossAppears");

    // Enabling a prop queues nothing; the effect belongs to the moment it is disabled.
    bus->Send(CharacterPropEventArgs{prop, CharacterPropEventType::Enable});
    bus->Send(CharacterPropEventArgs{prop, CharacterPropEventType::Disable});
    // A throwable's events carry a direction, which the request takes as its forward vector with
    // SetForward switched on. The other requests in this test leave both at their defaults.
    bus->Send(ThrowableThrownEventArgs{rock, {0.0f, 1.0f, 0.0f}});
    bus->Send(ThrowableDestroyedEventArgs{rock, {1.0f, 0.0f, 0.0f}});
    // Both events name the same object, but the start effect stays at the place the pig leaves,
    // with no parent, while the finish effect is tied to the pig and goes with it.
    bus->Send(PigStartedTeleportingEventArgs(teleporter, teleporter->GameObject()));
    bus->Send(PigFinishedTeleportingEventArgs(teleporter, teleporter->GameObject()));
    bus->Send(BossWasShownEventArgs{boss});

    struct Queued {
        std::string name;
        float x;
        bool setForward;
        Engine::Vector3 forward;
        Engine::Transform* parent;
        // The defaulted comparison covers all members, so one expectation checks name, place,
        // direction and parent of the whole queue, including its length.
        bool operator==(const Queued&) const = default;
    };
    std::vector<Queued> queued;
    for (const auto& r : spawner->QueuedVisualEffects()) {
        queued.push_back(
            {r->VisualEffectTemplate->GameObject()->Name(), r->Pos.x, r->SetForward, r->Forward, r->Parent()});
    }
    const Engine::Vector3 none{};
    EXPECT_EQ(queued, (std::vector<Queued>{
                          {"HelmetOff", 1.0f, false, none, nullptr},
                          {"Throw", 2.0f, true, {0.0f, 1.0f, 0.0f}, nullptr},
                          {"Crumble", 2.0f, true, {1.0f, 0.0f, 0.0f}, nullptr},
                          {"Vanish", 3.0f, false, none, nullptr},
                          {"Appear", 3.0f, false, none, teleporter->Transform()},
                          {"BossAppears", 4.0f, false, none, nullptr},
                      }));
}

TEST_F(SpawnerTest, BirdPowersTapsAndAnimationCallbacksQueueTheirEffectsAtTheirPlaces) {
    auto placed = [](const std::string& name, Engine::Vector3 at, Engine::Quaternion rotation) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        object->Transform()->SetPositionAndRotation(at, rotation);
        return object;
    };
    // The sources are turned by 30 degrees, so a request that takes over its source's rotation can
    // be told from one that is left unrotated.
    const Engine::Quaternion turned = Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f);
    const Engine::Quaternion identity = Engine::Quaternion::Identity();
    spawner->m_bodyPushedByBattlecryEffect = Template("Pushed");
    spawner->m_snotSplatLargeEffect = Template("SplatLarge");
    spawner->m_snotSplatSmallEffect = Template("SplatSmall");
    spawner->m_lyssaShootingEffect = Template("LyssaShot");

    Shootable* pushedBird = MakeBird({1.0f, 0.0f, 0.0f});
    pushedBird->Transform()->SetRotation(turned);
    auto* largeBomb = placed("LargeBomb", {2.0f, 0.0f, 0.0f}, turned)->AddComponent<SnotBomb>();
    largeBomb->m_size = SnotBomb::Size::Large;
    // The size is left at its default here, and the request that results uses the small splat.
    auto* smallBomb = placed("SmallBomb", {3.0f, 0.0f, 0.0f}, turned)->AddComponent<SnotBomb>();
    Engine::Transform* muzzle = placed("Muzzle", {4.0f, 0.0f, 0.0f}, turned)->Transform();
    Engine::GameObject* tapPackage = placed("TapPackage", {}, identity);
    // The package is a component on an object of its own, and the tap component refers to that
    // object. Two effects in it show that a single tap queues the whole package.
    tapPackage->AddComponent<Gameplay::VFX::VisualEffectPackage>()->m_effects = {Template("TapA"), Template("TapB")};
    auto* tapped = placed("Sign", {9.0f, 9.0f, 0.0f}, turned)->AddComponent<PlayEffectOnTap>();
    tapped->m_effectPackage = tapPackage;
    auto* tappedWithoutPackage = placed("Bare", {}, identity)->AddComponent<PlayEffectOnTap>();
    // The object is set but carries no package component. A tap on it has to queue nothing and
    // must not fail.
    tappedWithoutPackage->m_effectPackage = placed("NotAPackage", {}, identity);
    Engine::GameObject* animated = placed("Pig", {6.0f, 0.0f, 0.0f}, turned);

    bus->Send(BodyWasPushedByBattlecryEventArgs{pushedBird->Rigidbody2D()});
    // An event without a body is ignored, as is the callback with a null effect at the end of this
    // block.
    bus->Send(BodyWasPushedByBattlecryEventArgs{nullptr});
    bus->Send(SnotBombExplodedEventArgs{largeBomb});
    bus->Send(SnotBombExplodedEventArgs{smallBomb});
    bus->Send(Birds::Abilities::Lyssa::Shoot::LyssaShootingEffectRequestEventArgs{muzzle});
    // The tap comes at (5, 1) while the sign stands at (9, 9); the effects appear where the finger
    // was.
    bus->Send(TapEffectEventArgs{tapped, {5.0f, 1.0f, 0.0f}});
    bus->Send(TapEffectEventArgs{tappedWithoutPackage, {5.0f, 1.0f, 0.0f}});
    bus->Send(AnimationCallbackEffectEventArgs(animated, Template("Dust")));
    bus->Send(AnimationCallbackEffectEventArgs(animated, nullptr));

    struct Queued {
        std::string name;
        Engine::Vector3 pos;
        bool turned;
        Engine::Transform* parent;
        bool operator==(const Queued&) const = default;
    };
    std::vector<Queued> queued;
    for (const auto& r : spawner->QueuedVisualEffects()) {
        // Rotations are compared by angle with a small tolerance, since values that went through a
        // transform need not be equal bit for bit.
        queued.push_back({r->VisualEffectTemplate->GameObject()->Name(), r->Pos,
                          Engine::Quaternion::Angle(r->Rot, turned) < 0.01f, r->Parent()});
    }
    EXPECT_EQ(queued, (std::vector<Queued>{
                          {"Pushed", {1.0f, 0.0f, 0.0f}, true, nullptr},
                          {"SplatLarge", {2.0f, 0.0f, 0.0f}, false, nullptr},
                          {"SplatSmall", {3.0f, 0.0f, 0.0f}, false, nullptr},
                          {"LyssaShot", {4.0f, 0.0f, 0.0f}, true, muzzle},
                          {"TapA", {5.0f, 1.0f, 0.0f}, false, nullptr},
                          {"TapB", {5.0f, 1.0f, 0.0f}, false, nullptr},
                          {"Dust", {6.0f, 0.0f, 0.0f}, true, nullptr},
                      }));
}

TEST_F(SpawnerTest, AGravityPigZoneEffectIsMadeAtOnceOnTheBodyAndLoadedChaptersBringTheCamera) {
    spawner->m_bodyEnteredGravityPigZoneEffect = Template("Swirl");
    Shootable* bird = MakeBird({3.0f, 1.0f, 0.0f});
    // This effect bypasses the queue: it exists as a child of the body as soon as the event has
    // been sent, which is why the queue is expected to be empty.
    bus->Send(GravityPigZoneBodyEnteredEventArgs{bird->Rigidbody2D()});
    EXPECT_TRUE(spawner->QueuedVisualEffects().empty());
    Engine::GameObject* swirl = nullptr;
    for (Engine::Transform* child : bird->GetComponentsInChildren<Engine::Transform>(true)) {
        // Only the start of the name is compared, as the copy's name has a suffix.
        if (child->GameObject()->Name().starts_with("Swirl")) swirl = child->GameObject();
    }
    ASSERT_NE(swirl, nullptr);
    EXPECT_TRUE(swirl->ActiveInHierarchy());
    EXPECT_EQ(swirl->Transform()->Position(), (Engine::Vector3{3.0f, 1.0f, 0.0f}));

    // The spawner has no camera until the chapters are loaded; the event makes it take the main
    // camera.
    EXPECT_EQ(spawner->CameraTransform(), nullptr);
    bus->Send(Saga::AllChaptersLoadedAndInitializedEvent{});
    EXPECT_EQ(spawner->CameraTransform(), mainCamera->Transform());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

// A spell whose positioned effect goes somewhere other than the spell itself.
class PlacedSpell : public ShootableSpell {
public:
    // Away from the birds used in the test, so that the two world effects of the spell cannot be
    // confused by position.
    Engine::Vector3 GetPositionedWorldEffectPosition() override { return {7.0f, 0.0f, 0.0f}; }
};

// Removes its object as soon as it wakes.
class DestroyedWhileWaking : public Engine::Behaviour {
protected:
    // Immediate destruction matters: the object is already gone when the code that is creating it
    // gets control back.
    void Awake() override { Engine::Object::DestroyImmediate(GameObject()); }
};

// The spawner with UI content that maps the HUD spell-effect panel to a template.
class HudEffectTest : public SpawnerTest {
protected:
    HudEffectTest()
        : m_root(std::filesystem::temp_directory_path() /
                 ("tezra-hud-effects-" + Runtime::Guid::NewGuid().ToString())) {
        // The component names have to be known before the panel template, which refers to
        // GUISpellEffectPanel by name, can be built.
        UI::RegisterUISceneComponents();
        std::filesystem::create_directories(m_root / "UI");
        UI::PopupConfigurations configurations;
        // The map leads from the panel's type to a template path. The path has no extension,
        // although the file written below ends in .json.
        configurations.SerializedTemplateMap.entries = {
            {UI::SerializableType(UI::TypeRef::Of<UI::GUISpellEffectPanel>()), "UI/SpellEffectPanel"}};
        Runtime::File::WriteAllText((m_root / "UIConfigurations.json").string(), configurations.ToJson());
        Runtime::File::WriteAllText((m_root / "UI/SpellEffectPanel.json").string(),
                                    R"({"name": "SpellEffectPanel", "components": [{"type": "GUISpellEffectPanel"}]})");
        // The root is set before UI::Initialize runs, so that it finds the configuration written
        // just above.
        Engine::Resources::SetRoot(m_root.string());
        UI::UI::Initialize();
    }
    // The UI is initialised again after the root is changed, so that it does not keep a map into a
    // folder that is about to be deleted.
    ~HudEffectTest() override {
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
        // Taking an error code keeps a failed clean-up from throwing out of the destructor, which
        // would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // The panel's type stays mapped to a path that no longer leads to a template, which is the
    // failure the HUD tests need.
    void RemovePanelTemplate() { std::filesystem::remove(m_root / "UI/SpellEffectPanel.json"); }
    void WritePanelTemplate(const std::string& json) {
        Runtime::File::WriteAllText((m_root / "UI/SpellEffectPanel.json").string(), json);
    }
    // The spawned copy of the named template, or null.
    static Engine::GameObject* Copy(const std::string& name) { return Engine::GameObject::Find(name + "(Clone)"); }
    // The panel that holds the object, or null.
    static UI::GUISpellEffectPanel* PanelOf(const Engine::GameObject* object) {
        // The effect is a direct child of its panel, so looking one level up is enough; an effect
        // without a parent, such as a world effect, gives null.
        Engine::Transform* parent = object->Transform()->Parent();
        return parent != nullptr ? parent->GameObject()->GetComponent<UI::GUISpellEffectPanel>() : nullptr;
    }

private:
    std::filesystem::path m_root;
};

TEST_F(HudEffectTest, ATriggeredSpellShowsItsWorldEffectsAtItsPlacesAndItsHudEffectInAPanel) {
    const Engine::Quaternion turned = Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f);
    PlacedSpell* spell = nullptr;
    // Components and templates are added in the setup callback, and the pointer is carried out
    // through the captured variable for use in the events below.
    MakeBird({1.0f, 2.0f, 0.0f}, 1.0f, [&](Shootable& s) {
        s.Transform()->SetRotation(turned);
        spell = s.GameObject()->AddComponent<PlacedSpell>();
        spell->m_worldEffect = Template("SpellWorld");
        spell->m_positionedWorldEffect = Template("SpellPositioned");
        spell->m_triggerSpellHudEffect = Template("SpellHud");
    });
    PigInflater* inflater = nullptr;
    MakeBird({3.0f, 0.0f, 0.0f}, 1.0f, [&](Shootable& s) {
        s.Transform()->SetRotation(turned);
        inflater = s.GameObject()->AddComponent<PigInflater>();
        inflater->m_vanishEffect = Template("InflaterVanish");
    });
    PigInflater* bareInflater = nullptr;
    MakeBird({}, 1.0f, [&](Shootable& s) { bareInflater = s.GameObject()->AddComponent<PigInflater>(); });
    PlacedSpell* bareSpell = nullptr;
    MakeBird({}, 1.0f, [&](Shootable& s) { bareSpell = s.GameObject()->AddComponent<PlacedSpell>(); });

    SpellTriggeredEventArgs triggered;
    triggered.ShootableSpell = spell;
    bus->Send(triggered);
    // An event without a spell, a spell without effects and an inflater without a vanish effect
    // are mixed in; the expected queue has no entry for them.
    bus->Send(SpellTriggeredEventArgs{});
    SpellTriggeredEventArgs bare;
    bare.ShootableSpell = bareSpell;
    bus->Send(bare);
    bus->Send(PigInflaterVanishEventArgs(inflater->GameObject(), inflater));
    bus->Send(PigInflaterVanishEventArgs(bareInflater->GameObject(), bareInflater));

    struct Queued {
        std::string name;
        Engine::Vector3 pos;
        bool turned;
        // True when the request has an OnSpawned callback. In this test that sets the HUD effect,
        // which has to be handed to a panel, apart from the world effects.
        bool hud;
        bool operator==(const Queued&) const = default;
    };
    std::vector<Queued> queued;
    for (const auto& r : spawner->QueuedVisualEffects()) {
        queued.push_back({r->VisualEffectTemplate->GameObject()->Name(), r->Pos,
                          Engine::Quaternion::Angle(r->Rot, turned) < 0.01f, static_cast<bool>(r->OnSpawned)});
    }
    // The spell's world effect takes the place and rotation of its bird, the positioned one takes
    // the spell's own position but the same rotation, and the HUD effect sits unrotated at the
    // origin.
    EXPECT_EQ(queued, (std::vector<Queued>{
                          {"SpellWorld", {1.0f, 2.0f, 0.0f}, true, false},
                          {"SpellPositioned", {7.0f, 0.0f, 0.0f}, true, false},
                          {"SpellHud", {0.0f, 0.0f, 0.0f}, false, true},
                          {"InflaterVanish", {3.0f, 0.0f, 0.0f}, true, false},
                      }));

    Frames(1);
    Engine::GameObject* hud = Copy("SpellHud");
    ASSERT_NE(hud, nullptr);
    UI::GUISpellEffectPanel* panel = PanelOf(hud);
    ASSERT_NE(panel, nullptr);
    // The panel is a root object of the scene and does not hang on the bird or the spawner.
    EXPECT_EQ(panel->Transform()->Parent(), nullptr);
    EXPECT_EQ(PanelOf(Copy("SpellWorld")), nullptr);
    // A Ref is kept because the panel is expected to be destroyed, after which the plain pointer
    // must not be used.
    const Engine::Ref<Engine::GameObject> panelObject(panel->GameObject());
    // Only the effect is destroyed here; the panel has to notice that it is empty and remove
    // itself within two frames.
    Engine::Object::Destroy(hud);
    Frames(2);
    EXPECT_FALSE(panelObject);
}

TEST_F(HudEffectTest, APulledSpellShowsItsSlingshotHudEffectForItsBirdUntilTheFireAttemptIsAborted) {
    VisualEffect* pullHud = Template("PullHud");
    // The template carries this component so that the spawned copy can be told which bird it
    // belongs to.
    pullHud->GameObject()->AddComponent<PullingSlingshotSpellGUIEffect>();
    Shootable* spellBird = MakeBird({}, 1.0f, [&](Shootable& s) {
        s.GameObject()->AddComponent<ShootableSpell>()->m_pullingSlingshotHudEffect = pullHud;
    });
    Shootable* spellWithoutEffect =
        MakeBird({}, 1.0f, [](Shootable& s) { s.GameObject()->AddComponent<ShootableSpell>(); });
    Shootable* plainBird = MakeBird();

    // Three events that must not queue anything come first: no bird at all, a bird without a
    // spell, and a spell without a slingshot effect.
    bus->Send(ActivateSlingshotEventArgs{});
    bus->Send(ActivateSlingshotEventArgs(nullptr, plainBird));
    bus->Send(ActivateSlingshotEventArgs(nullptr, spellWithoutEffect));
    bus->Send(ActivateSlingshotEventArgs(nullptr, spellBird));
    ASSERT_EQ(spawner->QueuedVisualEffects().size(), 1u);
    // The reference points at a request owned by the queue, so it is read before the frame that
    // spawns the request and lets it go.
    const QueuedVisualEffect& record = *spawner->QueuedVisualEffects().front();
    EXPECT_TRUE(record.IsSlingshotEffect);
    EXPECT_EQ(record.Shootable.Get(), spellBird);
    EXPECT_EQ(record.Pos, Engine::Vector3::Zero());

    Frames(1);
    Engine::GameObject* hud = Copy("PullHud");
    ASSERT_NE(hud, nullptr);
    // The bird recorded in the request has reached the instance, so the abort event below can be
    // matched to it.
    EXPECT_EQ(hud->GetComponent<PullingSlingshotSpellGUIEffect>()->m_owningShootable.Get(), spellBird);
    ASSERT_NE(PanelOf(hud), nullptr);
    const Engine::Ref<Engine::GameObject> hudObject(hud);
    const Engine::Ref<Engine::GameObject> panelObject(PanelOf(hud)->GameObject());
    bus->Send(ShootableAbortedFireAttemptEventArgs{{spellBird}});
    // The abort removes the effect, and the panel follows once its effect is gone; two frames
    // leave time for both.
    Frames(2);
    EXPECT_FALSE(hudObject);
    EXPECT_FALSE(panelObject);
}

TEST_F(HudEffectTest, AHudEffectWithoutAPanelIsLoggedAndDestroyedAndTheQueueGoesOn) {
    ::TestSupport::ExpectLoggedErrors expected("could not be shown");
    RemovePanelTemplate();
    spawner->SpawnHudEffect(Template("LostHud"));
    spawner->SpawnEffect(Template("After"), {}, Engine::Quaternion::Identity());
    Frames(1);
    // The HUD effect plays before the panel is found to be unavailable, so it appears in the list
    // all the same. The request behind it is spawned in the same frame, which shows that the error
    // does not stop the queue.
    EXPECT_EQ(played, (std::vector<std::string>{"LostHud(Clone)", "After(Clone)"}));
    EXPECT_EQ(expected.Count(), 1u);
    EXPECT_TRUE(spawner->QueuedVisualEffects().empty());
    // One more frame lets the destruction of the stranded instance take effect before it is looked
    // up by name.
    Frames(1);
    EXPECT_EQ(Copy("LostHud"), nullptr);
    EXPECT_NE(Copy("After"), nullptr);
}

TEST_F(HudEffectTest, APanelThatDestroysItselfWhileWakingIsLoggedAndItsHudEffectRemoved) {
    ::TestSupport::ExpectLoggedErrors expected("destroyed itself while waking");
    Engine::ComponentRegistry::Register<DestroyedWhileWaking>("Tests.DestroyedWhileWaking");
    // The panel component is listed first and the one that destroys the object second, so the
    // panel does exist for a moment before it is lost.
    WritePanelTemplate(R"({"name": "SpellEffectPanel", "components": [{"type": "GUISpellEffectPanel"}, )"
                       R"({"type": "Tests.DestroyedWhileWaking"}]})");
    spawner->SpawnHudEffect(Template("GoneHud"));
    Frames(2);
    // One message, although the panel vanished in the middle of its creation, and the effect meant
    // for it is cleaned up as well.
    EXPECT_EQ(expected.Count(), 1u);
    EXPECT_EQ(Copy("GoneHud"), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

// The spawner with effect templates under a resource root of its own, as birds and blocks name them.
class NamedEffectsTest : public SpawnerTest {
protected:
    NamedEffectsTest()
        : m_root(std::filesystem::temp_directory_path() /
                 ("tezra-named-effects-" + Runtime::Guid::NewGuid().ToString())) {
        // The effects and the birds components have to be registered before a template is read,
        // since the files below name component types.
        Gameplay::RegisterEffectsSceneComponents();
        Gameplay::RegisterBirdsSceneComponents();
        Engine::Resources::SetRoot(m_root.string());
        // Three templates with the effect on the root. The two packages that follow have their
        // package component there instead, which lets a test offer either kind where the other is
        // wanted.
        for (const char* name : {"Selected", "Attach", "Fire"}) {
            Write(std::string("Effects/") + name,
                  std::string(R"({"name": ")") + name + R"(", "components": [{"type": "VisualEffect"}]})");
        }
        WritePackage("Effects/Impact", "ImpactPackage", {"Feathers", "Dust"});
        WritePackage("Effects/Crumble", "CrumblePackage", {"Crumble"});
    }
    ~NamedEffectsTest() override {
        Engine::Resources::SetRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    void Write(const std::string& path, const std::string& json) {
        // The path holds a folder, so the parent directories are created first; the extension is
        // added here and callers leave it out.
        std::filesystem::create_directories((m_root / path).parent_path());
        Runtime::File::WriteAllText((m_root / (path + ".json")).string(), json);
    }
    void WritePackage(const std::string& path, const std::string& name, const std::vector<std::string>& effects) {
        std::string list;
        std::string children;
        for (const auto& effect : effects) {
            // Builds two lists in step: the quoted names for the package's m_effects and a child
            // object for each of them, so that the names can be resolved inside the template. For
            // Feathers and Dust the first list reads "Feathers", "Dust".
            list += (list.empty() ? "\"" : ", \"") + effect + "\"";
            children += std::string(children.empty() ? "" : ", ") + R"({"name": ")" + effect +
                        R"(", "components": [{"type": "VisualEffect"}]})";
        }
        Write(path, R"({"name": ")" + name +
                        R"(", "components": [{"type": "VisualEffectPackage", "fields": {"m_effects": [)" + list +
                        "]}}], \"children\": [" + children + "]}");
    }

    struct Queued {
        std::string name;
        Engine::Vector3 pos;
        bool turned;
        bool parentedToBird;
        Engine::Color tint;
        bool operator==(const Queued&) const = default;
    };
    // The queued requests, as the late phase will see them; then the frame that spawns them.
    std::vector<Queued> TakeQueued(const Shootable* bird, Engine::Quaternion turn) {
        // The description is taken before the frame, because the frame empties the queue. Each
        // call therefore returns just what was queued since the last one. A null bird gives
        // parentedToBird as false.
        std::vector<Queued> queued;
        for (const auto& r : spawner->QueuedVisualEffects()) {
            queued.push_back({r->VisualEffectTemplate->GameObject()->Name(), r->Pos,
                              Engine::Quaternion::Angle(r->Rot, turn) < 0.01f,
                              bird != nullptr && r->Parent() == bird->Transform(), r->Tint});
        }
        Frames(1);
        return queued;
    }

private:
    std::filesystem::path m_root;
};

TEST_F(NamedEffectsTest, ABirdShowsTheSelectedAttachFireAndImpactEffectsItsTemplateNames) {
    const Engine::Quaternion turned = Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f);
    const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Engine::Color none{0.0f, 0.0f, 0.0f, 0.0f};
    const Engine::Vector3 at{2.0f, 3.0f, 0.0f};
    // Defaults are set next to the bird's own effects, to show which of them are added to the
    // default and which replace it.
    spawner->m_shootableAttachedPackage = Package({"DefaultAttach"});
    spawner->m_shootableImpactPackage = Package({"DefaultImpact"});
    Shootable* bird = MakeBird(at, 1.0f, [&](Shootable& s) {
        s.GetComponent<Engine::Rigidbody2D>()->SetIsKinematic(true);  // stays where it is
        s.Transform()->SetRotation(turned);
        s.m_isDroppingFeathers = true;
        s.m_color = red;
        s.m_cardSelectedEffect = "Effects/Selected";
        s.m_customSlingshotAttachEffect = "Effects/Attach";
        s.m_customSlingshotFireEffect = "Effects/Fire";
        s.m_customImpactEffectPackage = "Effects/Impact";
    });
    // Names a card-selected effect but nothing else and does not drop feathers, so it serves as
    // the bird that shows nothing.
    Shootable* plain = MakeBird({}, 1.0f, [&](Shootable& s) { s.m_cardSelectedEffect = "Effects/Selected"; });
    Engine::GameObject* cardObject = Engine::GameObject::Create("Card");
    cardObject->SetActive(false);
    cardObject->Transform()->SetPosition({5.0f, 5.0f, 0.0f});
    auto* card = cardObject->AddComponent<CardVisual>();

    // Of the three events, the one that selects the card of a bird with its own effect counts.
    // Deselecting queues nothing, and neither does a bird that names no effect.
    bus->Send(CardSelectedEventArgs{bird, card, true});
    bus->Send(CardSelectedEventArgs{bird, card, false});
    bus->Send(CardSelectedEventArgs{MakeBird(), card, true});
    // The effect appears at the card, at (5, 5), and not at the bird, which is at (2, 3).
    EXPECT_EQ(TakeQueued(bird, turned), (std::vector<Queued>{{"Selected", {5.0f, 5.0f, 0.0f}, false, false, none}}));
    EXPECT_EQ(played, std::vector<std::string>{"Selected(Clone)"});

    // The default attach package and the bird's own effect are both queued. The package takes the
    // bird's rotation and colour, while the named effect stays unrotated and untinted.
    bus->Send(ShootableAttachedEventArgs{{bird}});
    EXPECT_EQ(TakeQueued(bird, turned),
              (std::vector<Queued>{{"DefaultAttach", at, true, false, red}, {"Attach", at, false, false, none}}));
    // No launch package is set on the spawner, so the bird's own fire effect stands alone.
    bus->Send(ShootableFiredEventArgs{{bird}});
    EXPECT_EQ(TakeQueued(bird, turned), (std::vector<Queued>{{"Fire", at, false, false, none}}));

    ShootableImpactEventArgs impact;
    impact.Shootable = bird;
    // The impact has to be flagged as the first with a damage collider. The bird's own package
    // then takes the place of the default one, and its effects are parented to the bird.
    impact.IsFirstImpactWithDamageCollider = true;
    bus->Send(impact);
    EXPECT_EQ(TakeQueued(bird, turned),
              (std::vector<Queued>{{"Feathers", at, true, true, red}, {"Dust", at, true, true, red}}));

    // A bird without its own effects (and not dropping feathers) shows none of them.
    bus->Send(CardSelectedEventArgs{plain, card, false});
    bus->Send(ShootableAttachedEventArgs{{plain}});
    bus->Send(ShootableFiredEventArgs{{plain}});
    impact.Shootable = plain;
    bus->Send(impact);
    EXPECT_TRUE(TakeQueued(plain, turned).empty());
}

TEST_F(NamedEffectsTest, ABlockShowsItsOwnDeathPackageAndATemplateThatCannotBeUsedIsLoggedAndCountsAsNone) {
    const Engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    spawner->m_woodBlockDiedEffectPackages = Selection({Package({"WoodBreak"})});
    spawner->m_shootableImpactPackage = Package({"DefaultImpact"});
    Destructible* tnt = MakeDestructible();
    // The block's own package wins over the material's: none of the deaths below shows WoodBreak.
    tnt->m_customDeathEffectPackage = "Effects/Crumble";
    tnt->m_color = green;
    Engine::GameObject* spawnPoint = Engine::GameObject::Create("SpawnPoint");
    spawnPoint->Transform()->SetPosition({9.0f, 0.0f, 0.0f});
    // The spawn point is away from the block, which stands at the origin, so the position in the
    // requests shows which of the two was used.
    tnt->m_customVisualEffectSpawnPoint = spawnPoint->Transform();
    Died(tnt, DestructibleType::TNTBox, DestructibleMaterial::Wood);
    // The fall is ignored even for a block with its own package, so three deaths leave two
    // requests.
    Died(tnt, DestructibleType::TNTBox, DestructibleMaterial::Wood, 0.0f, /*falling=*/true);
    Died(tnt, DestructibleType::Default, DestructibleMaterial::Rock);
    const auto& queue = spawner->QueuedVisualEffects();
    ASSERT_EQ(queue.size(), 2u);
    // One shared template, built once and asleep.
    EXPECT_EQ(queue[0]->VisualEffectTemplate.Get(), queue[1]->VisualEffectTemplate.Get());
    EXPECT_FALSE(queue[0]->VisualEffectTemplate->GameObject()->ActiveInHierarchy());
    // Here the comparison is with the unrotated state, so true in the third column means that the
    // request has no rotation.
    EXPECT_EQ(TakeQueued(nullptr, Engine::Quaternion::Identity()),
              (std::vector<Queued>{{"Crumble", {9.0f, 0.0f, 0.0f}, true, false, green},
                                   {"Crumble", {9.0f, 0.0f, 0.0f}, true, false, green}}));

    ::TestSupport::ExpectLoggedErrors missing("custom death effect package \"Effects/NotShipped\" could not be loaded");
    ::TestSupport::ExpectLoggedErrors notAPackage("\"Effects/Fire\" has no VisualEffectPackage on its root");
    ::TestSupport::ExpectLoggedErrors notAnEffect("\"Effects/Impact\" has no VisualEffect on its root");
    Destructible* wood = MakeDestructible();
    // No template exists at this path. The error is logged, and the block then shows the package
    // of its material as if it had named none.
    wood->m_customDeathEffectPackage = "Effects/NotShipped";
    Died(wood, DestructibleType::Default, DestructibleMaterial::Wood);
    Shootable* bird = MakeBird({}, 1.0f, [](Shootable& s) {
        s.m_isDroppingFeathers = true;
        s.m_customImpactEffectPackage = "Effects/Fire";    // an effect, not a package
        s.m_customSlingshotFireEffect = "Effects/Impact";  // a package, not an effect
    });
    ShootableImpactEventArgs impact;
    impact.Shootable = bird;
    impact.IsFirstImpactWithDamageCollider = true;
    bus->Send(impact);
    bus->Send(ShootableFiredEventArgs{{bird}});
    std::vector<std::string> names;
    for (const auto& q : TakeQueued(bird, Engine::Quaternion::Identity())) names.push_back(q.name);
    // The impact falls back to the default package. The fire effect has no default here, so the
    // wrong template leaves nothing to show for it.
    EXPECT_EQ(names, (std::vector<std::string>{"WoodBreak", "DefaultImpact"}));
    // One message for each of the three unusable templates, and each names the path and what was
    // wrong with it.
    EXPECT_EQ(missing.Count(), 1u);
    EXPECT_EQ(notAPackage.Count(), 1u);
    EXPECT_EQ(notAnEffect.Count(), 1u);
}

TEST_F(NamedEffectsTest, TheRuleBreakingReplacementReadsItsPackageThroughTheAssetLoader) {
    // Serves templates from memory, so this test controls which paths can be found and what their
    // text holds.
    auto assets = std::make_shared<Level::Testing::TextAssetLoader>();
    assets->Add("Effects/RuleBoom", R"({"name": "RuleExplosion",
        "components": [{"type": "VisualEffectPackage", "fields": {"m_effects": ["RuleBoom", "RuleSmoke"]}}],
        "children": [{"name": "RuleBoom", "components": [{"type": "VisualEffect"}]},
                     {"name": "RuleSmoke", "components": [{"type": "VisualEffect"}]}]})");
    assets->Add("Effects/NotAPackage", R"({"name": "Loose", "components": [{"type": "VisualEffect"}]})");
    const GameStates::StartEventRunInfo eventRun;
    // Counts the reads of the table, to prove the order of the checks and not just their outcome.
    int32_t tablesRead = 0;
    // Captured by reference, so changing it later redirects the same table entry to another
    // template.
    std::string path = "Effects/NotShipped";
    VisualEffectRuleBreaking replacement(
        [&](const GameStates::StartEventRunInfo&) {
            ++tablesRead;
            return std::map<std::string, std::string>{{"Explosion", path}};
        },
        nullptr);
    // The table has an entry for Explosion, which is the name given to this package; that makes it
    // a match in the steps below.
    auto package = Package({"Boom", "Smoke"});
    package->m_name = "Explosion";
    const VisualEffectPackagePtr original = package;
    {
        // Without an asset loader it says so once, before it reads the table, whatever the package is.
        ::TestSupport::ExpectLoggedErrors expected("Failed to get IAssetLoader");
        EXPECT_FALSE(replacement.ReplaceTemplate(&eventRun, package));
        VisualEffectPackagePtr unnamed = Package({"Unnamed"});
        EXPECT_FALSE(replacement.ReplaceTemplate(&eventRun, unnamed));
        // Each of the two calls logs once, including the one for a package that the table does not
        // mention.
        EXPECT_EQ(expected.Count(), 2u);
        // The loader is checked first: without one, the table is not even asked for.
        EXPECT_EQ(tablesRead, 0);
    }
    {
        ::TestSupport::ExpectLoggedErrors expected("null visual effect package");
        VisualEffectPackagePtr none;
        // With no package there is no name to look up, so the call logs and reports that nothing
        // was replaced.
        EXPECT_FALSE(replacement.ReplaceTemplate(&eventRun, none));
        EXPECT_EQ(expected.Count(), 1u);
    }
    ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(assets);
    {
        ::TestSupport::ExpectLoggedErrors expected("\"Effects/NotShipped\" was not found");
        // The loader is now present and the table matches, so the failure comes from the path
        // itself.
        EXPECT_FALSE(replacement.ReplaceTemplate(&eventRun, package));
        EXPECT_EQ(expected.Count(), 1u);
    }
    {
        ::TestSupport::ExpectLoggedErrors expected("has no VisualEffectPackage on its root");
        path = "Effects/NotAPackage";
        // The template is found but has an effect on its root where a package is needed.
        EXPECT_FALSE(replacement.ReplaceTemplate(&eventRun, package));
        EXPECT_EQ(expected.Count(), 1u);
    }
    // None of the failed attempts has touched the caller's pointer.
    EXPECT_EQ(package, original);
    path = "Effects/RuleBoom";
    // A successful call overwrites the pointer passed in and returns true. The old package lives
    // on through `original` and keeps its effects.
    EXPECT_TRUE(replacement.ReplaceTemplate(&eventRun, package));
    ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->m_name, "RuleExplosion");
    ASSERT_EQ(package->m_effects.size(), 2u);
    EXPECT_EQ(package->m_effects[0]->GameObject()->Name(), "RuleBoom");
    EXPECT_EQ(package->m_effects[1]->GameObject()->Name(), "RuleSmoke");
    // The loaded effects are templates like the others and must not play in the scene.
    EXPECT_FALSE(package->m_effects[0]->GameObject()->ActiveInHierarchy());
    EXPECT_EQ(original->m_effects[0]->GameObject()->Name(), "Boom");
    package = original;

    // Without its own table source it reads the running events, and says so when there are none
    // (before it looks for the asset loader).
    {
        ::TestSupport::ExpectLoggedErrors expected("Failed to get IEventController");
        // A default-built object has neither a table source nor a loader of its own and depends on
        // services for both. The events are looked for first.
        EXPECT_FALSE(VisualEffectRuleBreaking().ReplaceTemplate(&eventRun, package));
        EXPECT_EQ(expected.Count(), 1u);
    }
    // A source of running events that has none, enough to get past the first check and on to the
    // next one.
    struct NoRunningEvents final : Events::IRunningRuleBreakingEvents {
        std::vector<std::shared_ptr<const GameServer::Common::Models::Events::RuleBreakingEventConfiguration>>
        RunningRuleBreakingEvents() override {
            return {};
        }
        std::optional<std::string> FindPowerGrindSelectedBird(const std::string&) override { return std::nullopt; }
    };
    ::ServiceLocator<Events::IRunningRuleBreakingEvents>::SetService(std::make_shared<NoRunningEvents>());
    {
        ::TestSupport::ExpectLoggedErrors expected("Failed to get IAssetLoader");
        // With the events in place the next service it needs is the asset loader, which has been
        // taken out again above.
        EXPECT_FALSE(VisualEffectRuleBreaking().ReplaceTemplate(&eventRun, package));
        EXPECT_EQ(expected.Count(), 1u);
    }
    ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(assets);
    // Both services are there now, but no event is running, so there is no table entry for the
    // package and it stays as it is.
    EXPECT_FALSE(VisualEffectRuleBreaking().ReplaceTemplate(&eventRun, package));
    ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
    ::ServiceLocator<Events::IRunningRuleBreakingEvents>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
