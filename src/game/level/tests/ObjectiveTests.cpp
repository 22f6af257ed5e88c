/*
 * Checks when the room objectives report completion: on a direct call, when the common pigs are
 * gone, when a destructible dies, and when the living targets have snapped. The fixture builds an
 * inactive room with one objective, the test sets its fields and wakes it, then steps frames and
 * counts the recorded events. Recording starts before the room is built, so an event sent too
 * early would be counted as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/Objective.h"
#include "game/level/objects/SnapAttractor.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/Destructible.h"
#include "game/run/Room.h"
#include "game/run/RoomEvents.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// `MakeObjective` has to come first, since it sets the `roomObject` that `Wake` and `AddPig` use.
class ObjectiveTest : public BirdTest {
protected:
    // A room object (inactive until `Wake`) with an objective of kind T on it.
    template <class T>
    T* MakeObjective(bool primary = true) {
        roomObject = Engine::GameObject::Create("Room");
        // Kept inactive while fields such as `m_isPrimary` and `m_targets` are set, so that they
        // hold their final values when the room wakes.
        roomObject->SetActive(false);
        roomComponent = roomObject->AddComponent<Room>();
        T* objective = roomObject->AddComponent<T>();
        objective->m_isPrimary = primary;
        return objective;
    }
    void Wake() { roomObject->SetActive(true); }
    template <class P>
    P* AddPig() {
        Engine::GameObject* object = Engine::GameObject::Create("Pig");
        // Inactive until the body, collider, health and pig component are all on it and it hangs
        // under the room, so the pig does not wake half built.
        object->SetActive(false);
        object->Transform()->SetParent(roomObject->Transform(), false);
        object->AddComponent<Engine::Rigidbody2D>();
        object->AddComponent<Engine::CircleCollider2D>();
        object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
        P* pig = object->AddComponent<P>();
        object->SetActive(true);
        return pig;
    }

    Engine::GameObject* roomObject = nullptr;
    Room* roomComponent = nullptr;
};

TEST_F(ObjectiveTest, CompletingTwiceTellsTheRoomAndTheBusOnce) {
    auto completed = Record<ObjectiveCompleteEventArgs>();
    auto roomHeard = Record<RoomObjectiveCompletedEventArgs>();
    auto* objective = MakeObjective<Objective>();
    Wake();
    EXPECT_EQ(roomComponent->PrimaryObjective(), objective);
    EXPECT_FALSE(objective->IsActive());
    objective->CompleteMission();
    // The repeat must add nothing: both event lists are expected to hold exactly one entry
    // afterwards.
    objective->CompleteMission();
    ASSERT_EQ(completed->size(), 1u);
    EXPECT_EQ(completed->front().Objective, objective);
    EXPECT_EQ(roomHeard->size(), 1u);
    EXPECT_TRUE(roomComponent->IsPrimaryObjectiveComplete());
    EXPECT_TRUE(objective->Completed());
}

TEST_F(ObjectiveTest, PopThePigsWaitsForEveryCommonPigAndIgnoresGoldenOnes) {
    auto completed = Record<ObjectiveCompleteEventArgs>();
    auto golden = Record<GoldenPigAppearsEventArgs>();
    auto* objective = MakeObjective<PopThePigs>();
    Wake();
    // Both pigs join after the room woke but before `Activate`. The objective then lists only the
    // common one, while the golden one is announced by its own event.
    Grubling* common = AddPig<Grubling>();
    GoldenPig* gold = AddPig<GoldenPig>();
    objective->Activate();
    ASSERT_EQ(golden->size(), 1u);
    EXPECT_EQ(golden->front().SceneObject(), gold->GameObject());
    EXPECT_EQ(objective->Pigs().size(), 1u);
    Frames(3);
    EXPECT_TRUE(completed->empty());

    Engine::Object::Destroy(common->GameObject());
    Frames(2);
    EXPECT_EQ(completed->size(), 1u) << "the golden pig still lives and keeps nothing open";
    // Compared with a stored count, so the check is about this one activation and not about the
    // total.
    const size_t announced = golden->size();
    objective->Activate();
    EXPECT_EQ(golden->size(), announced + 1) << "announced again at every activation";
}

TEST_F(ObjectiveTest, PopThePigsWithoutPigsCompletesOnItsNextFrame) {
    auto completed = Record<ObjectiveCompleteEventArgs>();
    auto* objective = MakeObjective<PopThePigs>();
    // Automatic start is turned off so that the test can show that having no pigs is not enough:
    // the objective must also be activated.
    objective->m_StartAutomatically = false;
    Wake();
    Frames(2);
    EXPECT_TRUE(completed->empty()) << "not activated yet";
    objective->Activate();
    // Completion is not sent from within `Activate`; it takes one more frame.
    EXPECT_TRUE(completed->empty());
    Frames(1);
    EXPECT_EQ(completed->size(), 1u);
}

TEST_F(ObjectiveTest, DestroyTheThingCompletesOnASilentDeath) {
    auto completed = Record<ObjectiveCompleteEventArgs>();
    auto* objective = MakeObjective<DestroyTheThing>();
    roomObject->AddComponent<Engine::Rigidbody2D>();
    roomObject->AddComponent<Engine::BoxCollider2D>();
    // Sits on the same object as the objective, and the test assigns it to no field.
    auto* thing = roomObject->AddComponent<Destructible>();
    thing->m_maxHealth = 5.0f;
    Wake();
    Frames(1);
    objective->Activate();
    thing->Die(0.0f, false, true, false);
    // No frame runs between the death and this check, so completion is sent during `Die`.
    EXPECT_EQ(completed->size(), 1u);
}

TEST_F(ObjectiveTest, ReturnTheObjectsCompletesWhenEveryLivingTargetSnapped) {
    auto completed = Record<ObjectiveCompleteEventArgs>();
    auto* objective = MakeObjective<ReturnTheObjects>();
    auto* kept = Engine::GameObject::Create("Kept")->AddComponent<SnapAttractable>();
    auto* lost = Engine::GameObject::Create("Lost")->AddComponent<SnapAttractable>();
    objective->m_targets = {kept, lost};
    Wake();
    Frames(2);
    EXPECT_TRUE(completed->empty());
    // One target has snapped while the other still lives unsnapped, which keeps the objective
    // open.
    kept->SetSnappedToAttractor(true);
    Frames(1);
    EXPECT_TRUE(completed->empty());
    // A destroyed target no longer counts. The only living one has snapped already, so the
    // objective completes.
    Engine::Object::Destroy(lost->GameObject());
    Frames(2);
    EXPECT_EQ(completed->size(), 1u) << "completes without being activated";
}

TEST_F(ObjectiveTest, ReturnTheObjectsWithoutTargetsCompletesOnItsFirstFrame) {
    auto completed = Record<ObjectiveCompleteEventArgs>();
    // With an empty target list nothing is left to wait for, so the first check succeeds.
    MakeObjective<ReturnTheObjects>();
    Wake();
    Frames(1);
    EXPECT_EQ(completed->size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
