/*
 * Exercises the fire ring and the explosive it hangs on birds that pass through, using the event
 * bus, direct trigger calls and fixed numbers of frames. The fixture builds inactive template
 * objects; a test either wires them into a ring or attaches the explosive to a bird by hand.
 * Impacts, splits and abilities are then sent as events, and the result is read from the bird's
 * children, the explosion flag, recorded audio events and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/birds/BirdComponents.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/props/CharacterProps.h"
#include "engine/content/Templates.h"
#include "game/orchestration/effects/EffectsSceneComponents.h"
#include "game/orchestration/effects/FireRing.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class FireRingTest : public BirdTest {
protected:
    // The templates stay inactive so that they take no part in the scene themselves; the tests
    // look for active copies of them.
    FireRingTest() {
        explosive = Engine::GameObject::Create("Explosive");
        explosive->SetActive(false);
        auto* component = explosive->AddComponent<FireRingExplosive>();
        component->m_explosion = explosive->AddComponent<Explosion>();
        component->m_burningBirdEffect = Engine::GameObject::Create("Burning");
        component->m_burningBirdEffect->SetActive(false);
        component->m_smokingBirdEffect = Engine::GameObject::Create("Smoking");
        component->m_smokingBirdEffect->SetActive(false);
        visual = Engine::GameObject::Create("RingVisual");
        visual->SetActive(false);
        visual->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        deathEffect = Engine::GameObject::Create("RingDeath");
        deathEffect->SetActive(false);
        deathEffect->AddComponent<Engine::AudioSource>();
    }

    FireRing* MakeRing() {
        Engine::GameObject* object = Engine::GameObject::Create("FireRing");
        // The ring is kept asleep until its three templates are assigned, because its
        // initialisation logs an error for an unassigned reference. A frame passes after
        // activation, so callers can read Trigger() at once.
        object->SetActive(false);
        auto* ring = object->AddComponent<FireRing>();
        ring->m_explosive = explosive;
        ring->m_fireRingVisual = visual;
        ring->m_fireRingDeathEffect = deathEffect;
        object->SetActive(true);
        Frames(1);
        return ring;
    }
    Shootable* MakeBurnableBird(float x, const std::string& card = "DarEzid") {
        return MakeBird({x, 0.0f, 0.0f}, 1.0f, [&](Shootable& s) {
            s.GameObject()->AddComponent<Bird>();
            s.Card = Cardgame::Testing::MakeCard(card);
        });
    }
    static FireRingExplosive* ExplosiveOf(Shootable* bird) {
        // The true argument includes inactive children, so an explosive is found whatever its
        // state.
        return bird->GetComponentInChildren<FireRingExplosive>(true);
    }
    // Copies of the ring's death effect (each carries an audio source; the template is not counted).
    static int32_t DeathEffects() {
        // Subtracting one for the template holds as long as nothing else in the scene carries an
        // audio source.
        return static_cast<int32_t>(Engine::Object::FindObjectsOfType<Engine::AudioSource>(true).size()) - 1;
    }
    void Impact(Shootable* bird, Engine::Collider2D* collider) {
        ShootableImpactEventArgs e;
        e.Shootable = bird;
        e.Collider = collider;
        bus->Send(e);
    }
    Engine::Collider2D* Block() { return Engine::GameObject::Create("Block")->AddComponent<Engine::BoxCollider2D>(); }

    Engine::GameObject* explosive = nullptr;
    Engine::GameObject* visual = nullptr;
    Engine::GameObject* deathEffect = nullptr;
};

TEST_F(FireRingTest, TwoBirdsThroughTheRingWithinASecondBothBurnAndTheDeathEffectPlaysOnce) {
    auto audio = Record<FireRingAudioEventArgs>();
    FireRing* ring = MakeRing();
    Engine::Ref<FireRing> ref(ring);
    // The copies of the dormant templates show: the ring's visual with its trigger, its death effect.
    ASSERT_NE(ring->Trigger(), nullptr);
    EXPECT_TRUE(ring->Trigger()->GameObject()->ActiveInHierarchy());
    Shootable* first = MakeBurnableBird(0.0f);
    Shootable* second = MakeBurnableBird(3.0f);
    // Calling the trigger callback directly leaves physics out, so the time between entries is set
    // by the frame count alone.
    auto enter = [&](Shootable* bird) { ring->Trigger()->OnTriggerEnter2D(*bird->GetComponent<Engine::Collider2D>()); };
    enter(first);
    // The same bird enters twice; the later check for a single explosive shows that the repeat is
    // ignored.
    enter(first);
    Frames(25);  // half a second
    enter(second);
    Frames(1);
    EXPECT_EQ(first->GetComponentsInChildren<FireRingExplosive>(true).size(), 1u);
    EXPECT_NE(ExplosiveOf(second), nullptr);
    EXPECT_EQ(DeathEffects(), 1);
    EXPECT_TRUE(Engine::GameObject::Find("RingDeath(Clone)") != nullptr);
    // With the 25 and 1 frames above this makes 56 frames, or 1.12 s since the first entry, which
    // is past the ring's one second.
    Frames(30);
    EXPECT_FALSE(ref);
    // Two events for the whole life of the ring: the first reports it unused, the second used, and
    // the second bird adds none.
    ASSERT_EQ(audio->size(), 2u);
    EXPECT_TRUE((*audio)[0].IsUnused);
    EXPECT_FALSE((*audio)[1].IsUnused);
}

TEST_F(FireRingTest, ABurningBirdHittingASplitCopyDoesNotExplodeAndExplodesOnceAtTheNextBlock) {
    auto burning = Record<FireBirdAudioEventArgs>();
    Shootable* bird = MakeBurnableBird(0.0f);
    FireRingExplosive::AttachToBird(bird->GameObject(), explosive, 1.0f);
    Frames(1);
    FireRingExplosive* attached = ExplosiveOf(bird);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->Original(), explosive);
    auto* explosion = attached->GetComponent<Explosion>();
    ASSERT_NE(attached->CurrentEffect(), nullptr);
    EXPECT_TRUE(attached->CurrentEffect()->ActiveInHierarchy());
    ASSERT_EQ(burning->size(), 1u);
    EXPECT_TRUE(burning->back().IsOnFire);

    Shootable* copy = MakeBurnableBird(5.0f);
    // The collider belongs to another burnable bird with the same card, which plays the split copy
    // here.
    Impact(bird, copy->GetComponent<Engine::Collider2D>());
    EXPECT_FALSE(explosion->HasExploded());
    Impact(bird, Block());
    EXPECT_TRUE(explosion->HasExploded());
    EXPECT_EQ(attached->CurrentEffect()->Name(), "Smoking(Clone)");
    EXPECT_TRUE(attached->CurrentEffect()->ActiveInHierarchy());
    // Clearing the flag by hand makes a second explosion visible; otherwise it would still read
    // true from the first.
    explosion->SetHasExploded(false);
    Impact(bird, Block());
    EXPECT_FALSE(explosion->HasExploded());
    // One event for catching fire and one more by the time it exploded; the later impact added no
    // third.
    EXPECT_EQ(burning->size(), 2u);
}

TEST_F(FireRingTest, ASplitGivesBothCopiesTheirOwnExplosiveWithoutTheBurningBirdsEffects) {
    Shootable* bird = MakeBurnableBird(0.0f);
    FireRingExplosive::AttachToBird(bird->GameObject(), explosive, 1.0f);
    Frames(1);
    Shootable* one = MakeBurnableBird(2.0f);
    Shootable* two = MakeBurnableBird(4.0f);
    // Neither copy holds an explosive before this event, so what ExplosiveOf finds afterwards was
    // put there by the split.
    bus->Send(ClusterBombEnabledEventArgs(bird->GameObject(), one->GameObject(), two->GameObject()));
    Frames(1);
    for (Shootable* copy : {one, two}) {
        FireRingExplosive* own = ExplosiveOf(copy);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->OwnShootable(), copy);
        // Only its own burning effect: the copied one was cleared.
        EXPECT_EQ(own->Transform()->ChildCount(), 1);
    }
}

TEST_F(FireRingTest, TheOrangeBirdsAbilityPutsTheFireOutButTheBirdStillExplodes) {
    Shootable* bird = MakeBurnableBird(0.0f, "OrangeBird");
    FireRingExplosive::AttachToBird(bird->GameObject(), explosive, 1.0f);
    Frames(1);
    FireRingExplosive* attached = ExplosiveOf(bird);
    ASSERT_NE(attached->CurrentEffect(), nullptr);
    bus->Send(ShootableAbilityTriggeredEventArgs{{bird}});
    // Read without a frame in between: the effect is cleared while the event is being sent.
    EXPECT_EQ(attached->CurrentEffect(), nullptr);
    Impact(bird, Block());
    EXPECT_TRUE(attached->GetComponent<Explosion>()->HasExploded());
}

TEST_F(FireRingTest, ARingWithoutItsExplosiveRaisesTheFirstMissingReference) {
    ::TestSupport::ExpectLoggedErrors expected("Failed to initialize FireRing. m_explosive is not assigned.");
    Engine::GameObject* object = Engine::GameObject::Create("FireRing");
    object->SetActive(false);
    auto* ring = object->AddComponent<FireRing>();
    // The death effect is unassigned as well, yet the expected message names m_explosive, so the
    // check stops at the first gap.
    ring->m_fireRingVisual = visual;
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(ring->Trigger(), nullptr);
}

TEST_F(FireRingTest, TemplatesNameTheRingsTriggerAndTheExplosive) {
    // Registration has to come before the template is read, since it ties the type names in the
    // text to component classes.
    Gameplay::RegisterEffectsSceneComponents();
    Engine::GameObject* made = Engine::Templates::InstantiateText(
        R"({"name": "Explosive", "components": [{"type": "FireRingTrigger"}, {"type": "FireRingExplosive"}]})",
        "Explosive", nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<FireRingTrigger>(), nullptr);
    EXPECT_NE(made->GetComponent<FireRingExplosive>(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
