/*
 * Checks when triggers fire and whom they tell. Health and bird triggers are wired to two counting
 * receivers, and their condition is made true between frames, so the tests can see that firing
 * waits for the next frame and happens once. The notifier is called directly and compared on its
 * two outputs, the event bus and its own subscribers.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/objects/tests/ObjectsTestSupport.h"
#include "game/objects/triggers/Triggers.h"
#include "game/run/ShootableTracker.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Counts calls instead of setting a flag, so a trigger that fires twice is noticed.
class CountingReceiver final : public KXTriggerReceiver {
public:
    void Trigger() override { ++triggered; }
    int32_t triggered = 0;
};

class TriggerTest : public ObjectsTest {
protected:
    // Two receivers around an empty entry.
    std::vector<CountingReceiver*> Wire(KXTrigger* trigger) {
        std::vector<CountingReceiver*> receivers;
        for (int i = 0; i < 2; ++i) {
            receivers.push_back(Engine::GameObject::Create("Receiver")->AddComponent<CountingReceiver>());
        }
        // The empty entry sits in the middle so that the second receiver is reached only if the
        // trigger skips it and carries on.
        trigger->m_triggerInputs = {receivers[0], nullptr, receivers[1]};
        return receivers;
    }
};

TEST_F(TriggerTest, AHealthTriggerFiresOnceInTheFirstFrameBelowItsLimit) {
    Destructible* destructible = MakeDestructible(100.0f, 0.0f, {50.0f, 50.0f, 0.0f});
    auto* trigger = destructible->GameObject()->AddComponent<HealthTrigger>();
    trigger->m_healthFractionLimit = 0.5f;
    auto receivers = Wire(trigger);
    Frames(3);
    // 50 of 100 left is a fraction of 0.5, equal to the limit, and equal does not fire.
    destructible->DealDamage(50.0f, true);  // 50 %: not below
    Frames(3);
    EXPECT_EQ(receivers[0]->triggered, 0);
    destructible->DealDamage(1.0f, true);  // 49 %
    // Dealing the damage doesn't fire anything by itself; the trigger looks at the health in its
    // next frame.
    EXPECT_EQ(receivers[0]->triggered, 0);
    Frames(1);
    EXPECT_EQ(receivers[0]->triggered, 1);
    EXPECT_EQ(receivers[1]->triggered, 1);
    // Health falls further and stays below the limit, which must not fire the trigger again.
    destructible->DealDamage(10.0f, true);
    Frames(3);
    EXPECT_EQ(receivers[0]->triggered, 1);
    EXPECT_TRUE(trigger->HasBeenTriggered());
}

TEST_F(TriggerTest, AShootableTriggerFiresInTheFirstFrameItsTrackerHoldsABird) {
    Engine::GameObject* object = Engine::GameObject::Create("Trigger");
    // Inactive until the area with its tracker is attached and the receivers are wired, so the
    // trigger wakes with both in place.
    object->SetActive(false);
    Engine::GameObject* area = Engine::GameObject::Create("Area");
    area->Transform()->SetParent(object->Transform(), false);
    area->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* tracker = area->AddComponent<ShootableTracker>();
    auto* trigger = object->AddComponent<ShootableTrigger>();
    auto receivers = Wire(trigger);
    object->SetActive(true);
    Frames(3);
    EXPECT_EQ(receivers[0]->triggered, 0);
    Shootable* bird = MakeBird({50.0f, 50.0f, 0.0f});
    // Called by hand because the bird at (50, 50) is far from the area at the origin and would
    // never enter it.
    tracker->OnTriggerEnter2D(*bird->GetComponent<Engine::Collider2D>());
    Frames(1);
    EXPECT_EQ(receivers[0]->triggered, 1);
    // The tracker still holds the bird during these frames, yet the count has to stay at 1.
    Frames(3);
    EXPECT_EQ(receivers[1]->triggered, 1);
}

TEST_F(TriggerTest, ANotifierWithAnIdTellsTheBusItsIdAndItsHandlersZero) {
    auto onBus = Record<TutorialTriggerEnterEventArgs>();
    Engine::GameObject* object = Engine::GameObject::Create("Notifier");
    auto* collider = object->AddComponent<Engine::BoxCollider2D>();
    auto* plain = object->AddComponent<TutorialTriggerNotifier>();
    // The recording already runs, so the single bus event expected later also shows that this
    // plain notifier sent none.
    plain->OnTriggerEnter2D(*collider);  // no handlers: nothing
    auto* notifier = object->AddComponent<TutorialTriggerNotifierWithId>();
    notifier->m_triggerId = 3;
    std::vector<int32_t> heard;
    TutorialTriggerNotifier* sender = nullptr;
    auto connection = notifier->TriggerEnter().Subscribe(
        [&](TutorialTriggerNotifier* from, const TutorialTriggerEnterEventArgs& args) {
            sender = from;
            // Collected in a list so that the final comparison covers both the value and the
            // number of calls.
            heard.push_back(args.Trigger);
            EXPECT_EQ(args.Collider, collider);
        });
    notifier->OnTriggerEnter2D(*collider);
    ASSERT_EQ(onBus->size(), 1u);
    EXPECT_EQ(onBus->front().Trigger, 3);
    EXPECT_EQ(onBus->front().Collider, collider);
    // One call has two faces: the bus gets the id 3, while subscribers get 0 in the same field.
    EXPECT_EQ(heard, std::vector<int32_t>{0});
    EXPECT_EQ(sender, notifier);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
