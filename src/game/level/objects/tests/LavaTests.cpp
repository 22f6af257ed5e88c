/*
 * Drives the lava trigger by hand against a rock block, a pig, a prop and a bird, and checks what
 * entering and leaving do to their bodies, flags and events. The fixture gives Lava different mass
 * multipliers for rock, meat and birds, so a wrong branch shows up as a wrong number. Contacts are
 * direct calls to OnTriggerEnter2D and OnTriggerExit2D, made after one frame has run and after the
 * recorders are in place.
 */
#include <memory>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/Lava.h"
#include "game/objects/props/Prop.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class LavaTest : public DestructibleTest {
protected:
    Lava* MakeLava() {
        Engine::GameObject* object = Engine::GameObject::Create("Lava");
        object->Transform()->SetPosition({200.0f, 200.0f, 0.0f});  // contacts come by hand
        object->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* lava = object->AddComponent<Lava>();
        lava->m_rockMassMultiplier = 2.0f;
        lava->m_rockDragIncrease = 1.0f;
        lava->m_meatMassMultiplier = 3.0f;
        lava->m_meatAngularDragIncrease = 4.0f;
        lava->m_shootableMassMultiplier = 5.0f;
        lava->m_shootableDragIncrease = 2.0f;
        return lava;
    }
    static Engine::Collider2D& ColliderOf(Engine::Component* component) {
        return *component->GetComponent<Engine::Collider2D>();
    }
};

TEST_F(LavaTest, BlocksAndPigsGrowSluggishByMaterialAndPropsBurn) {
    Lava* lava = MakeLava();
    Destructible* rock = MakeDestructible(10.0f, 1.0f, {}, "Rock");
    rock->SetDestructibleMaterial(DestructibleMaterial::Rock);
    Destructible* pig = MakeDestructible(10.0f, 1.0f, {}, "Pig");
    pig->SetDestructibleMaterial(DestructibleMaterial::Meat);
    Engine::GameObject* propObject = Engine::GameObject::Create("Prop");
    // Kept inactive until m_maxHealth is set, so the prop is first activated with its 1500 health
    // in place.
    propObject->SetActive(false);
    propObject->AddComponent<Engine::BoxCollider2D>();
    propObject->AddComponent<Prop>();
    auto* prop = propObject->AddComponent<Destructible>();
    prop->m_maxHealth = 1500.0f;
    propObject->SetActive(true);
    Frames(1);
    auto entries = Record<LavaEnteredEventArgs>();
    auto exits = Record<LavaExitEventArgs>();

    for (Destructible* d : {rock, pig, prop}) lava->OnTriggerEnter2D(ColliderOf(d));
    auto* rockBody = rock->GetComponent<Engine::Rigidbody2D>();
    auto* pigBody = pig->GetComponent<Engine::Rigidbody2D>();
    EXPECT_FLOAT_EQ(rockBody->Mass(), 2.0f);
    EXPECT_FLOAT_EQ(rockBody->Drag(), 1.0f);
    EXPECT_FLOAT_EQ(rockBody->AngularDrag(), 0.05f);  // unchanged
    EXPECT_FLOAT_EQ(pigBody->Mass(), 3.0f);
    // The rock's unchanged 0.05 shows the starting angular drag, so the pig should end near 0.05 +
    // 4 = 4.05. Strictly greater than 4 tells an increase from a plain assignment of 4.
    EXPECT_GT(pigBody->AngularDrag(), 4.0f);
    // Entry alone costs the prop 1000 health, 1500 - 1000 = 500, as no frame runs in between.
    EXPECT_FLOAT_EQ(prop->Health(), 500.0f);
    EXPECT_TRUE(rock->IsInLava);
    EXPECT_EQ(entries->size(), 3u);

    lava->OnTriggerExit2D(ColliderOf(rock));
    EXPECT_FALSE(rock->IsInLava);
    // Leaving undoes both changes: mass 2 goes back to 1 and drag 1 back to 0.
    EXPECT_FLOAT_EQ(rockBody->Mass(), 1.0f);
    EXPECT_FLOAT_EQ(rockBody->Drag(), 0.0f);
    EXPECT_TRUE(exits->empty()) << "sent for birds only";
}

TEST_F(LavaTest, ABirdThatHitADamageColliderSinksOnLayerZero) {
    Lava* lava = MakeLava();
    Shootable* bird = MakeBird();
    Frames(1);
    // Starts on a layer other than 0, so that the 0 below has to come from the lava.
    bird->GameObject()->SetLayer(9);
    bird->HasCollidedWithDamageCollider = true;
    auto exits = Record<LavaExitEventArgs>();
    auto* body = bird->GetComponent<Engine::Rigidbody2D>();
    lava->OnTriggerEnter2D(ColliderOf(bird));
    EXPECT_EQ(bird->GameObject()->Layer(), 0);
    EXPECT_FLOAT_EQ(body->Mass(), 5.0f);
    EXPECT_FLOAT_EQ(body->Drag(), 2.0f);
    EXPECT_TRUE(bird->IsInLava);
    EXPECT_FALSE(bird->IsSwimmingInLava);
    lava->OnTriggerExit2D(ColliderOf(bird));
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
    EXPECT_FALSE(bird->IsInLava);
    ASSERT_EQ(exits->size(), 1u);
    EXPECT_EQ(exits->at(0).Shootable, bird);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
