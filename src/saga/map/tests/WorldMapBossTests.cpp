// The map boss: where the vehicle stands when the map is built, its flight on after a first boss
// win with the camera following, the chef pig at the end of the map, and content that lacks a boss.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/birds/BossStates.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/Exception.h"
#include "saga/map/WorldMapBoss.h"
#include "saga/map/WorldMapEvents.h"
#include "saga/map/tests/MapTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga {
namespace {

using Level::BossType;
using MapTests::FakeLevelPoint;
using MapTests::FakeWorldMap;
using MapTests::LevelTraits;

// Keeps the active boss in a public field, so a test can read which boss the controller chose. The
// name, sprite and guid queries answer with empty strings.
class FakeBossState final : public Run::IBossStateController {
public:
    BossType ActiveBossType() const override { return active; }
    std::string GetBonusEventMetadataAssetName() const override { return {}; }
    std::string GetBossPigNameForActiveBoss() const override { return {}; }
    std::string GetBossHealthBarSpriteForActiveBoss() const override { return {}; }
    std::string GetGuidForActiveBoss() const override { return {}; }
    std::string GetAdvisorPrefabIdForActiveBoss() const override { return {}; }
    Engine::GameObject* GetActiveBossGameObject(const std::vector<Run::BossGameObjectPair>& pairs) const override {
        for (const auto& pair : pairs) {
            if (pair.Type == active) return pair.BossGameObject;
        }
        // A type without an entry throws instead of returning null, so a caller has to expect an
        // exception for a boss its list doesn't carry.
        throw Runtime::InvalidOperationException("Could not find the boss type");
    }
    bool IsBossPig(const std::string&) const override { return false; }
    void SetActiveBoss(BossType bossType) override { active = bossType; }
    BossType active = BossType::None;
};

// Hands out the same progress object on each call, so a change made by the test is seen by a
// controller created earlier.
class ProgressSection final : public Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress> {
public:
    std::shared_ptr<Player::PlayerProgress> Value() const override { return progress; }
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

// Seconds. The template's tween gets this duration, and the tests expect the same value in the
// flight event and in the camera move.
constexpr float kFlight = 2.0f;

class WorldMapBossTest : public ::testing::Test {
protected:
    WorldMapBossTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        // Records the announced duration of each flight; an empty list therefore means that no
        // flight was announced.
        events->RegisterHandler<BossVehicleMovingEventArgs>(
            [this](const BossVehicleMovingEventArgs& e) { flights.push_back(e.TimeUntilFinished); });
        map = Engine::GameObject::Create("Map")->AddComponent<FakeWorldMap>();
        map->AddPoint(0, LevelTraits{"level0", {}, {}, {}});
        // 1 normal, 2 boss (Grunthar), 3 normal, 4 boss (Wumpett): the last level is a boss level.
        for (int32_t n = 1; n <= 4; ++n) {
            const bool boss = n % 2 == 0;
            // The points go in ascending order, so points[n - 1] is level n at x = 10 * n. Level 2
            // at x = 20 and level 4 at x = 40 are the two places the vehicle moves between.
            points.push_back(map->AddPoint(
                n, LevelTraits{"Level" + std::to_string(n),
                               boss ? Run::RunType::Boss : Run::RunType::Normal,
                               n == 2 ? BossType::Grunthar : (n == 4 ? BossType::Wumpett : BossType::None),
                               {}}));
        }
        // Level 2's boss hovers 5 units above it.
        Engine::GameObject* hover = Engine::GameObject::Create("BossPoint");
        hover->Transform()->SetParent(points[1]->Transform(), false);
        // Level 2's boss place is (20, 5, 0) in the world. Level 4 gets no such point, so there
        // the vehicle is expected at the level's own position, (40, 0, 0).
        hover->Transform()->SetLocalPosition(Engine::Vector3(0.0f, 5.0f, 0.0f));
        points[1]->bossPoint = hover->Transform();
        // AddPoint files a non-zero number in the chain, so the entry is taken out again right
        // after. It has to be the last one added for pop_back to remove the right point. The end
        // point itself stays in the scene at x = 990.
        endPoint = map->AddPoint(99, LevelTraits{"end", {}, {}, {}});
        map->points.pop_back();  // the end point stands beyond the chain
        // Chapters open with level number 1. The 0 marks a point that belongs to no chapter's
        // numbering.
        endPoint->levelNumber = 0;
        MakeTemplate();
    }
    ~WorldMapBossTest() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }

    void MakeTemplate() {
        Engine::GameObject* root = Engine::GameObject::Create("VehicleTemplate");
        auto* tween = root->AddComponent<Engine::PositionTween>();
        tween->SetDuration(kFlight);
        // Both tweens start disabled, so the vehicle rests where it is placed until a move
        // switches them on.
        tween->SetEnabled(false);
        root->AddComponent<Engine::ScaleTween>()->SetEnabled(false);
        vehicleTemplate = root->AddComponent<WorldMapBossVehicle>();
        // The vehicle carries three bosses. Kolvex is left out, which a later test uses for a boss
        // that can't be shown.
        for (BossType type : {BossType::Grunthar, BossType::Brakkel, BossType::Wumpett}) {
            Engine::GameObject* boss = Engine::GameObject::Create(Runtime::EnumToString(type));
            boss->Transform()->SetParent(root->Transform(), false);
            vehicleTemplate->BossList.push_back({type, boss});
        }
    }

    // Completes levels 1..n; the last one just now, for the first time.
    void Complete(int32_t n, int32_t timesCompletedOfLast = 1) {
        for (int32_t i = 1; i <= n; ++i) {
            FakeLevelPoint* point = points[static_cast<size_t>(i - 1)];
            // Marks the levels up to n and leaves those above as they were, so a call with a
            // smaller n does not undo an earlier one.
            point->unlocked = point->completed = true;
            // The last level gets the given completion count and the earlier ones 2. With the
            // default of 1, level n alone looks like a first win. Complete(2) gives level 1 a
            // count of 2 and level 2 a count of 1.
            point->score =
                Player::LevelScore{point->proxy->LevelIdentifier(), 1, 3, false, i == n ? timesCompletedOfLast : 2, 0};
        }
        progress->progress->LastPlayedLevelID = "Level" + std::to_string(n);
    }

    std::shared_ptr<WorldMapBossController> MakeController(bool playedThisSession = true) {
        // The session flag is captured by value, so it stays fixed for this controller; a test
        // that needs the other answer makes a new one.
        WorldMapBossController::Services services{bossState, progress,
                                                  [playedThisSession] { return playedThisSession; }};
        return std::make_shared<WorldMapBossController>(vehicleTemplate, endPoint, services);
    }

    Engine::GameObject* ShownBoss(WorldMapBossVehicle* vehicle) const {
        Engine::GameObject* shown = nullptr;
        for (const auto& entry : vehicle->BossList) {
            if (entry.BossObject->ActiveSelf()) {
                // Reports a second active boss without stopping the search, and the later one is
                // returned. Null means that no boss is shown.
                EXPECT_EQ(shown, nullptr) << "more than one boss shown";
                shown = entry.BossObject.Get();
            }
        }
        return shown;
    }

    // The first member, so it is constructed before the other members and destroyed after them.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FakeBossState> bossState = std::make_shared<FakeBossState>();
    std::shared_ptr<ProgressSection> progress = std::make_shared<ProgressSection>();
    std::vector<float> flights;
    FakeWorldMap* map = nullptr;
    std::vector<FakeLevelPoint*> points;
    FakeLevelPoint* endPoint = nullptr;
    WorldMapBossVehicle* vehicleTemplate = nullptr;
};

TEST_F(WorldMapBossTest, ANewPlayerSeesTheVehicleOverTheFirstBossLevelWithItsBeam) {
    auto controller = MakeController(false);
    controller->InitBoss(map, false);
    WorldMapBossVehicle* vehicle = controller->BossVehicle();
    ASSERT_NE(vehicle, nullptr);
    // The controller has to work on a copy; moving the template itself would affect later vehicles
    // made from it.
    EXPECT_NE(vehicle, vehicleTemplate);
    EXPECT_EQ(vehicle->Transform()->Parent(), map->Transform());
    EXPECT_TRUE(vehicle->GameObject()->ActiveSelf());
    // Level 2 at x = 20 plus the hover point's 5 units of height. Nothing is completed here, so
    // the first boss level in the chain is the target.
    EXPECT_EQ(vehicle->Transform()->Position(), Engine::Vector3(20.0f, 5.0f, 0.0f));
    EXPECT_EQ(vehicle->LightPoint(), points[1]);
    EXPECT_EQ(bossState->active, BossType::Grunthar);
    ASSERT_NE(ShownBoss(vehicle), nullptr);
    EXPECT_EQ(ShownBoss(vehicle)->Name(), "Grunthar");
    EXPECT_EQ(ShownBoss(vehicle)->Transform()->Parent(), vehicle->Transform());  // the copy's own boss
    EXPECT_TRUE(flights.empty());
}

TEST_F(WorldMapBossTest, AfterAFirstBossWinTheVehicleFliesOnWhileTheCameraFollows) {
    Complete(2);
    auto controller = MakeController();
    // The second argument says that a level has just been completed. Together with a first win in
    // this session it keeps the vehicle at the beaten level until the move is run, though its beam
    // and boss already belong to level 4.
    controller->InitBoss(map, true);
    WorldMapBossVehicle* vehicle = controller->BossVehicle();
    EXPECT_EQ(vehicle->Transform()->Position(), Engine::Vector3(20.0f, 5.0f, 0.0f));  // over the beaten level
    EXPECT_EQ(vehicle->LightPoint(), points[3]);                                      // beam on the next one
    EXPECT_EQ(ShownBoss(vehicle)->Name(), "Wumpett");

    RoutineHelper::RunRoutine(WorldMapBossController::MoveBossToNextPoint(controller));
    EXPECT_EQ(flights, std::vector<float>{kFlight});
    ASSERT_EQ(map->camera->moves.size(), 1u);
    EXPECT_EQ(map->camera->moves[0].first, Engine::Vector3(40.0f, 0.0f, 0.0f));
    EXPECT_EQ(map->camera->moves[0].second, kFlight);
    // 1 s into a 2 s flight, so EndBossMove must not have been recorded yet.
    loop.RunFrames(10, 0.1);
    EXPECT_EQ(map->camera->calls.back(), "MoveToPoint");  // still flying
    // 2.2 s in all, slightly past the flight's end, which leaves room for a frame of delay before
    // the end is recorded.
    loop.RunFrames(12, 0.1);
    EXPECT_EQ(map->camera->calls, (std::vector<std::string>{"StartBossMove", "MoveToPoint", "EndBossMove"}));
    const Engine::Vector3 at = vehicle->Transform()->Position();
    EXPECT_NEAR(at.x, 40.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
}

TEST_F(WorldMapBossTest, TheCameraStaysForATargetThatOpensItsChapter) {
    Complete(2);
    // Makes level 4 the first level of a chapter. The vehicle still flies, but the camera doesn't
    // follow it there.
    points[3]->levelNumber = 1;
    auto controller = MakeController();
    controller->InitBoss(map, true);
    RoutineHelper::RunRoutine(WorldMapBossController::MoveBossToNextPoint(controller));
    EXPECT_EQ(flights, std::vector<float>{kFlight});
    EXPECT_TRUE(map->camera->moves.empty());
}

TEST_F(WorldMapBossTest, AReplayedBossLevelDoesNotAnimate) {
    struct Case {
        int32_t timesCompleted;
        bool playedThisSession;
        bool completedALevel;
    };
    // Each case breaks one of the three conditions for the flight: the win is a repeat, it wasn't
    // in this session, or no level was just completed. One broken condition is enough to place the
    // vehicle at level 4 directly.
    for (const Case c : {Case{2, true, true}, Case{1, false, true}, Case{1, true, false}}) {
        SCOPED_TRACE(c.timesCompleted);
        Complete(2, c.timesCompleted);
        auto controller = MakeController(c.playedThisSession);
        controller->InitBoss(map, c.completedALevel);
        // Already over the next boss level when the map opens.
        EXPECT_EQ(controller->BossVehicle()->Transform()->Position(), Engine::Vector3(40.0f, 0.0f, 0.0f));
    }
    flights.clear();
    Complete(2, 2);
    auto controller = MakeController();
    controller->InitBoss(map, true);
    // Running the move without a pending flight must still send the start and end calls as a pair,
    // so that the camera isn't left in its boss-move state.
    RoutineHelper::RunRoutine(WorldMapBossController::MoveBossToNextPoint(controller));
    EXPECT_TRUE(flights.empty());
    EXPECT_TRUE(map->camera->moves.empty());
    EXPECT_EQ(map->camera->calls, (std::vector<std::string>{"StartBossMove", "EndBossMove"}));
}

TEST_F(WorldMapBossTest, BeatingTheLastLevelAsABossSendsTheChefPigToTheEnd) {
    // Level 4 is the last in the chain and a boss level, so there is no next boss level to fly to.
    // The chef pig takes over and the end point becomes the target.
    Complete(4);
    auto controller = MakeController();
    controller->InitBoss(map, true);
    WorldMapBossVehicle* vehicle = controller->BossVehicle();
    EXPECT_EQ(bossState->active, BossType::Brakkel);
    EXPECT_EQ(ShownBoss(vehicle)->Name(), "Brakkel");
    // The vehicle is at the end point as soon as InitBoss returns, before the move is run. The
    // move must still announce a flight, as the next check shows.
    EXPECT_EQ(vehicle->Transform()->Position(), endPoint->Transform()->Position());

    RoutineHelper::RunRoutine(WorldMapBossController::MoveBossToNextPoint(controller));
    EXPECT_EQ(flights, std::vector<float>{kFlight});  // from the last level to the end point
    EXPECT_EQ(vehicle->CurrentPoint(), endPoint);
    EXPECT_TRUE(map->camera->moves.empty());  // the end point opens no chapter
    // 2.5 s of frames for a 2 s flight, so the vehicle has arrived when its position is compared.
    loop.RunFrames(25, 0.1);
    EXPECT_NEAR(vehicle->Transform()->Position().x, endPoint->Transform()->Position().x, 1e-3f);
}

TEST_F(WorldMapBossTest, ABossTheVehicleDoesNotCarryHidesIt) {
    // Replaces level 2's proxy before the controller is made, so the first boss level asks for a
    // boss missing from the vehicle's list.
    points[1]->proxy = MapTests::MakeProxy(LevelTraits{"Level2", Run::RunType::Boss, BossType::Kolvex, {}});
    auto controller = MakeController(false);
    {
        // Covers InitBoss alone: the message is expected once, from this call. The vehicle object
        // still exists afterwards but is inactive.
        TestSupport::ExpectLoggedErrors expected("carries no Kolvex");
        controller->InitBoss(map, false);
        EXPECT_EQ(expected.Count(), 1u);
    }
    EXPECT_FALSE(controller->BossVehicle()->GameObject()->ActiveSelf());
    EXPECT_EQ(ShownBoss(controller->BossVehicle()), nullptr);
}

TEST_F(WorldMapBossTest, TheBeamReachesFromTheVehicleToItsLightPoint) {
    Engine::GameObject* beam = Engine::GameObject::Create("Beam");
    beam->Transform()->SetParent(vehicleTemplate->Transform(), false);
    // Set on the template before the controller copies it. The copy's beam must then be the copy's
    // own child, or the beam would stay behind at the template.
    vehicleTemplate->SetLightBeam(beam->Transform());
    auto controller = MakeController(false);
    controller->InitBoss(map, false);
    WorldMapBossVehicle* vehicle = controller->BossVehicle();
    Engine::Transform* copy = vehicle->LightBeam();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), vehicle->Transform());
    // The beam is fitted during a frame, so its scale and direction can be read only after a step.
    loop.Step(0.1);
    const Engine::Vector3 scale = copy->LocalScale();
    // The length goes into z, the forward axis: the vehicle is at y = 5 and its light point at y =
    // 0. The width in x stays 1.
    EXPECT_FLOAT_EQ(scale.z, 5.0f);  // from 5 above level 2 down to it
    EXPECT_FLOAT_EQ(scale.x, 1.0f);
    // Looking down at the point: the beam's forward axis points along -y.
    EXPECT_NEAR(copy->Forward().y, -1.0f, 1e-4f);

    // Without a light point the beam is scaled to zero on the next frame, so it disappears while
    // its object remains.
    vehicle->SetLightPoint(nullptr);
    loop.Step(0.1);
    EXPECT_EQ(copy->LocalScale(), Engine::Vector3::Zero());
}

}  // namespace
}  // namespace Brask::Tezra::Saga
