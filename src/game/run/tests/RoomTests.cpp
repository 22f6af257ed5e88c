/*
 * Runs real Room components against a scripted run and checks what a room collects, how it sets up
 * cameras and when it ends. MakeRoom builds an inactive room with one primary and one secondary
 * objective, lets the test add children, then activates and initializes it. Completing the primary
 * objective starts the ending, which the run can allow, delay, speed up or lock. The room's state
 * turns Completed first, and the run hears of it through RoomCompleted about one second later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/Screen.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/Objective.h"
#include "game/level/construction/Tower.h"
#include "game/level/objects/Lava.h"
#include "game/level/objects/Portal.h"
#include "game/run/RoomEvents.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/Destructible.h"
#include "game/run/Room.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// The run as a room asks it whether it may end, recording the rooms it completes.
class RoomTestsRoomRun final : public FakeRun {
public:
    // The defaults let a room end at once. Tests change these answers while a room is running, and
    // the room picks up the new value on a later frame.
    bool allowed = true;
    bool fastForward = false;
    bool locked = false;
    std::vector<std::pair<Room*, float>> completed;
    bool IsRoomAllowedToComplete() const override { return allowed; }
    bool IsFastForwardActive() const override { return fastForward; }
    bool IsRoomLockedFromEndingByPVPArena() const override { return locked; }
    // The time is kept with the room so that a test can measure the delay between the objective,
    // the Completed state and this call.
    void RoomCompleted(Room* room) override { completed.emplace_back(room, Engine::Time::ScaledTime()); }
};

// Makes roomRun the current run before any room exists. The screen size is global state, so it is
// saved when the fixture is built and put back by the destructor; otherwise the aspect test would
// change the field of view seen by later tests.
class RoomTest : public BirdTest {
protected:
    RoomTest() { runInfo->SetCurrentRun(&roomRun); }
    ~RoomTest() override { Engine::Screen::SetResolution(m_width, m_height); }

    // A room with a primary and a secondary objective, initialized (running).
    Room* MakeRoom(const std::function<void(Room&)>& configure = {}) {
        Engine::GameObject* object = Engine::GameObject::Create("Room");
        object->SetActive(false);
        Room* made = object->AddComponent<Room>();
        for (bool primary : {true, false}) {
            Engine::GameObject* child = Engine::GameObject::Create(primary ? "Primary" : "Secondary");
            child->Transform()->SetParent(object->Transform(), false);
            child->AddComponent<Objective>()->m_isPrimary = primary;
        }
        // The callback runs while the room is still inactive, so pigs, towers and cameras added
        // here are in place when activation and Initialize look for them.
        if (configure) configure(*made);
        object->SetActive(true);
        made->Initialize();
        return made;
    }
    // Returns the first objective of the wanted kind, or null if the room has none. It reads the
    // room's own list, so it works only after the objectives have registered.
    Objective* ObjectiveOf(Room* of, bool primary) {
        for (const auto& objective : of->Objectives()) {
            if (objective->IsPrimary() == primary) return objective.Get();
        }
        return nullptr;
    }

    RoomTestsRoomRun roomRun;
    int32_t m_width = Engine::Screen::Width();
    int32_t m_height = Engine::Screen::Height();
};

TEST_F(RoomTest, ALevelObjectDestroyedBeforeItsRoomLeavesTheRoomsLists) {
    Room* room = MakeRoom();
    auto make = [](const char* name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    };
    Lava* first = make("Lava")->AddComponent<Lava>();
    Lava* second = make("Lava")->AddComponent<Lava>();
    Portal* portal = make("Portal")->AddComponent<Portal>();
    room->AddLava(first);
    room->AddLava(second);
    room->AddPortal(portal);
    ASSERT_EQ(room->Lavas(), (std::vector<Lava*>{first, second}));

    // DestroyImmediate needs no frame step, so the room's list has to be right on the very next
    // call.
    Engine::Object::DestroyImmediate(first->GameObject());
    EXPECT_EQ(room->Lavas(), (std::vector<Lava*>{second})) << "no dangling entry for the destroyed pool";
    EXPECT_EQ(room->Portals(), (std::vector<Portal*>{portal}));
}

TEST_F(RoomTest, APigDestroyedSinceItWasCollectedIsNoLongerAmongTheRoomsPigs) {
    std::vector<Pig*> pigs;
    Room* room = MakeRoom([&](Room& made) {
        for (const char* name : {"First", "Second"}) {
            Engine::GameObject* object = Engine::GameObject::Create(name);
            object->Transform()->SetParent(made.Transform(), false);
            pigs.push_back(object->AddComponent<Grubling>());
        }
    });
    ASSERT_EQ(room->Pigs(), pigs);

    Engine::Object::DestroyImmediate(pigs[0]->GameObject());
    EXPECT_EQ(room->Pigs(), (std::vector<Pig*>{pigs[1]}));
    // The surviving pig is alive, yet the answer is false: the room still measures against the two
    // pigs it collected, and only one is left.
    EXPECT_FALSE(room->IsAllPigsAlive());
    EXPECT_EQ(room->GetNumberOfAlivePigs(), 1);
}

TEST_F(RoomTest, APigsTemplateOfAnotherPigIsNotAmongTheRoomsPigs) {
    Pig* pig = nullptr;
    Room* room = MakeRoom([&](Room& made) {
        Engine::GameObject* object = Engine::GameObject::Create("TowerPig");
        object->Transform()->SetParent(made.Transform(), false);
        pig = object->AddComponent<Grubling>();
        Engine::GameObject* stacked = Engine::GameObject::Create("Upper");
        stacked->Transform()->SetParent(object->Transform(), false);
        // The upper pig is switched off before it gets its component, so it stays an inactive
        // child of a pig and must not be counted.
        stacked->SetActive(false);
        stacked->AddComponent<Grubling>();
    });
    EXPECT_EQ(room->Pigs(), (std::vector<Pig*>{pig}));
    EXPECT_EQ(room->GetNumberOfAlivePigs(), 1);
}

TEST_F(RoomTest, TheFieldOfViewFollowsTheScreenAspect) {
    struct Case {
        int32_t width;
        int32_t height;
        float fov;
    };
    // 1920x1080 and the wider 2000x1000 both give 25 degrees, so extra width does not narrow the
    // view further. Squarer screens widen it: 4:3 gives 29 and 1:1 gives 35.3.
    for (const Case& c :
         std::vector<Case>{{1920, 1080, 25.0f}, {2000, 1000, 25.0f}, {1024, 768, 29.0f}, {1000, 1000, 35.3f}}) {
        Engine::Screen::SetResolution(c.width, c.height);
        MakeRoom();
        EXPECT_NEAR(mainCamera->FieldOfView(), c.fov, 0.05f) << c.width << "x" << c.height;
    }
    Engine::Screen::SetResolution(1920, 1080);
    MakeRoom();
    // The resolution now changes after the room was made, and a single frame must be enough for
    // the camera to follow.
    Engine::Screen::SetResolution(1000, 1000);
    Frames(1);
    EXPECT_NEAR(mainCamera->FieldOfView(), 35.3f, 0.05f);
}

TEST_F(RoomTest, TheReferenceCamerasAreSwitchedOffAndObjectivesRegisterWithTheirRoom) {
    Engine::Camera* placementCamera = nullptr;
    Room* made = MakeRoom([&](Room& r) {
        Engine::GameObject* placement = Engine::GameObject::Create("SlingshotCamera");
        placementCamera = placement->AddComponent<Engine::Camera>();
        // Only the transform is handed over, so the room itself has to find the camera on that
        // object and disable it.
        r.m_slingshotCamera = placement->Transform();
    });
    EXPECT_FALSE(placementCamera->Enabled());
    EXPECT_TRUE(mainCamera->Enabled());
    EXPECT_EQ(made->Objectives().size(), 2u);
    ASSERT_NE(made->PrimaryObjective(), nullptr);
    EXPECT_TRUE(made->PrimaryObjective()->IsPrimary());
    EXPECT_TRUE(made->PrimaryObjective()->IsActive());
    EXPECT_EQ(made->RoomState(), RoomState::Running);
}

TEST_F(RoomTest, ANonPrimaryObjectiveOnlyAnnouncesItself) {
    auto completed = Record<RoomObjectiveCompletedEventArgs>();
    Room* made = MakeRoom();
    ObjectiveOf(made, false)->CompleteMission();
    ASSERT_EQ(completed->size(), 1u);
    EXPECT_EQ(completed->front().Room, made);
    EXPECT_FALSE(made->IsPrimaryObjectiveComplete());
    // 100 frames are 2 s, more than the one second a finished room takes to report, so an ending
    // started by mistake would show up.
    Frames(100);
    EXPECT_EQ(made->RoomState(), RoomState::Running);
    EXPECT_TRUE(roomRun.completed.empty());
}

TEST_F(RoomTest, MovingBlocksHoldTheEndAtMostTwentySecondsAndFastForwardEndsItAtOnce) {
    roomRun.allowed = false;
    Room* held = MakeRoom();
    // The wait below gives up 30 s after this moment, so a room that never ends fails the 20 s
    // check instead of hanging the test.
    const float objectiveTime = Engine::Time::ScaledTime();
    ObjectiveOf(held, true)->CompleteMission();
    EXPECT_TRUE(held->IsPrimaryObjectiveComplete());
    while (held->RoomState() == RoomState::Running && Engine::Time::ScaledTime() < objectiveTime + 30.0f) Frames(1);
    EXPECT_NEAR(Engine::Time::ScaledTime() - objectiveTime, 20.0f, 0.05f);
    // 60 frames are 1.2 s and cover the one second between the Completed state and the report to
    // the run, which puts RoomCompleted at 20 + 1 = 21 s.
    Frames(60);
    ASSERT_EQ(roomRun.completed.size(), 1u);
    EXPECT_EQ(roomRun.completed[0].first, held);
    EXPECT_NEAR(roomRun.completed[0].second - objectiveTime, 21.0f, 0.05f);

    Room* fast = MakeRoom();
    ObjectiveOf(fast, true)->CompleteMission();
    Frames(10);
    EXPECT_EQ(fast->RoomState(), RoomState::Running);
    roomRun.fastForward = true;
    Frames(1);
    EXPECT_EQ(fast->RoomState(), RoomState::Completed);
}

TEST_F(RoomTest, ARoomHeldByTheArenaLockNeverEndsByItselfButCanBeForced) {
    roomRun.locked = true;
    Room* held = MakeRoom();
    ObjectiveOf(held, true)->CompleteMission();
    // 30 s is past the 20 s limit that ends a room held by moving blocks, so the lock outlasts
    // that limit even though allowed is still true.
    Frames(1500);  // 30 s
    EXPECT_EQ(held->RoomState(), RoomState::Running);
    held->ForceCompleteRoom();
    EXPECT_EQ(held->RoomState(), RoomState::Completed);
    // 51 frames are 1.02 s, just enough for the delayed report of a forced ending.
    Frames(51);
    EXPECT_EQ(roomRun.completed.size(), 1u);
}

TEST_F(RoomTest, AnAllowedRoomEndsAtOnceAndCountsItsPigs) {
    Room* made = MakeRoom([](Room& r) {
        for (int32_t i = 0; i < 2; ++i) {
            Engine::GameObject* pig = Engine::GameObject::Create("Pig");
            pig->Transform()->SetParent(r.KXBehaviour::Transform(), false);
            pig->AddComponent<Grubling>();
        }
    });
    EXPECT_EQ(made->GetNumberOfAlivePigs(), 2);
    EXPECT_TRUE(made->IsAllPigsAlive());
    EXPECT_FALSE(made->IsBossRoom());
    Engine::Object::Destroy(made->Pigs().front()->GameObject());
    Frames(1);
    EXPECT_EQ(made->GetNumberOfAlivePigs(), 1);
    EXPECT_FALSE(made->IsAllPigsAlive());
    ObjectiveOf(made, true)->CompleteMission();
    Frames(1);
    EXPECT_EQ(made->RoomState(), RoomState::Completed);
}

TEST_F(RoomTest, ABossPigMakesABossRoomAndTheRoomsTowersAreStoppedAndTakenApart) {
    Tower* tower = nullptr;
    Room* made = MakeRoom([&](Room& r) {
        Engine::GameObject* towerObject = Engine::GameObject::Create("Tower");
        towerObject->Transform()->SetParent(r.KXBehaviour::Transform(), false);
        tower = towerObject->AddComponent<Tower>();
        Engine::GameObject* boss = Engine::GameObject::Create("Boss");
        boss->Transform()->SetParent(towerObject->Transform(), false);
        tower->Pigs.emplace_back(boss->AddComponent<BossPig>());
    });
    EXPECT_TRUE(made->IsBossRoom());
    EXPECT_EQ(made->RunStateRoom()->Towers(), std::vector<ITowerPhysics*>{tower});
    // The handle is taken before the cleanup because the tower's list is emptied at once, while
    // the boss object is gone only after the next frame.
    Engine::Ref<Engine::GameObject> boss(tower->Pigs.front()->GameObject());
    made->RunStateRoom()->CleanupTowers();
    EXPECT_TRUE(tower->Pigs.empty());
    Frames(1);
    EXPECT_EQ(boss.Get(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
