/*
 * Checks three decorations by setting up small scenes and stepping frames: the visual of a pig
 * statue, the spawner of flying santas, and snot laid over an object. The statue visual copies
 * pose and colour from a statue in Init and then plays a timed sequence that it reports on the
 * bus. The spawner works by itself from its first frame, and the snot acts from Initialize until
 * its component is destroyed. Objects are wired by hand, so references have to be assigned before
 * the Init, Initialize or frame that uses them.
 */
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Object.h"
#include "game/level/objects/PigStatue.h"
#include "game/objects/tests/LevelVisualsTestSupport.h"
#include "game/objects/visuals/DecorativeVisuals.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::Vector3;

class DecorativeVisualsTest : public LevelVisualsTest {
protected:
    // Makes a bare transform to serve as an anchor, turned about z only, because that is the axis
    // that sets where a statue's head faces in the plane.
    Engine::Transform* Point(const char* name, Vector3 position, float zRotation = 0.0f) {
        Engine::Transform* transform = Engine::GameObject::Create(name)->Transform();
        transform->SetPosition(position);
        transform->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, zRotation));
        return transform;
    }
};

TEST_F(DecorativeVisualsTest, AStatueFacingLeftMirrorsItsHeadAndTakesItsColour) {
    // A half turn about z is what makes the head face left. The unturned pass shows that the
    // mirroring depends on the angle.
    for (float headTurn : {0.0f, 180.0f}) {
        auto* statue = Engine::GameObject::Create("Statue")->AddComponent<PigStatue>();
        statue->m_head = Point("Head", {2.0f, 3.0f, 0.0f}, headTurn);
        statue->m_projectileTarget = Point("Target", {-2.0f, 0.0f, 0.0f});
        // An index into m_colors below, so 1 picks green.
        statue->m_colorId = 1;
        Engine::GameObject* visualObject = Engine::GameObject::Create("Visual");
        auto* visual = visualObject->AddComponent<PigStatueVisual>();
        visual->m_head = Engine::GameObject::Create("VisualHead");
        visual->m_headRoot = Engine::GameObject::Create("HeadRoot");
        auto* sprite = Engine::GameObject::Create("Crystal")->AddComponent<Engine::SpriteRenderer>();
        // Starts white at half alpha. Init replaces the colour channels but keeps the alpha,
        // giving (0, 1, 0, 0.5) although the palette entry is opaque.
        sprite->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
        visual->m_crystalSprite = sprite;
        visual->m_colors = {Engine::Color(1.0f, 0.0f, 0.0f, 1.0f), Engine::Color(0.0f, 1.0f, 0.0f, 1.0f)};
        visual->Init(*statue);
        EXPECT_TRUE(visual->WasInitialized());
        // The mirroring is a negative y scale on the head root. A head turned by 180 degrees would
        // otherwise be drawn upside down.
        EXPECT_FLOAT_EQ(visual->m_headRoot->Transform()->LocalScale().y, headTurn == 0.0f ? 1.0f : -1.0f);
        // The visual's head was created without a position of its own and is moved onto the
        // statue's head by Init.
        EXPECT_EQ(visual->m_head->Transform()->Position(), Vector3(2.0f, 3.0f, 0.0f));
        EXPECT_FLOAT_EQ(sprite->Color().g, 1.0f);
        EXPECT_FLOAT_EQ(sprite->Color().r, 0.0f);
        EXPECT_FLOAT_EQ(sprite->Color().a, 0.5f);
    }
}

TEST_F(DecorativeVisualsTest, AFullStatueSequenceLeavesTheProjectileGlowingAtTheTarget) {
    auto* statue = Engine::GameObject::Create("Statue")->AddComponent<PigStatue>();
    statue->GameObject()->SetActive(false);  // only the visual runs here
    // Head and target lie 10 units apart along x, so x alone tells how far the projectile has
    // come.
    statue->m_head = Point("Head", {10.0f, 0.0f, 0.0f});
    statue->m_projectileTarget = Point("Target", {0.0f, 0.0f, 0.0f});
    auto* visual = Engine::GameObject::Create("Visual")->AddComponent<PigStatueVisual>();
    visual->m_head = Engine::GameObject::Create("VisualHead");
    Engine::GameObject* projectile = Engine::GameObject::Create("Projectile");
    auto* glow = projectile->AddComponent<Engine::ParticleSystem>();
    visual->m_projectile = projectile;
    Engine::GameObject* groupA = Engine::GameObject::Create("A");
    Engine::GameObject* groupB = Engine::GameObject::Create("B");
    visual->m_toggleGroupA.emplace_back(groupA);
    visual->m_toggleGroupB.emplace_back(groupB);
    auto notices = Record<PigStatueEventArgs>();
    // Init and one frame bring the idle state, with group A on and group B off. The sequence swaps
    // them and swaps them back at its end.
    visual->Init(*statue);
    Frames(1);
    EXPECT_TRUE(groupA->ActiveSelf());
    EXPECT_FALSE(groupB->ActiveSelf());

    // The five durations add up to 1 + 0.5 + 1 + 0.5 + 1 = 4 s. The groups swap inside this call,
    // before a frame has run.
    visual->StartSequence(1.0f, 0.5f, 1.0f, 0.5f, 1.0f);
    EXPECT_FALSE(groupA->ActiveSelf());
    EXPECT_TRUE(groupB->ActiveSelf());
    // Half of the first 1 s phase, in which the projectile goes from x = 0 to x = 10.
    Seconds(0.5);
    EXPECT_NEAR(projectile->Transform()->Position().x, 5.0f, 0.3f);  // half-way to the head
    // Now at 1.1 s, just past the first phase.
    Seconds(0.6);
    EXPECT_FALSE(glow->EmissionEnabled());  // absorbed by the head
    // Brings the total to 4.6 s, beyond the 4 s of the whole sequence, so the projectile is back
    // at the target and glows again.
    Seconds(3.5);
    EXPECT_FALSE(visual->IsRunningSequence());
    EXPECT_TRUE(groupA->ActiveSelf());
    EXPECT_FALSE(groupB->ActiveSelf());
    EXPECT_TRUE(glow->EmissionEnabled());
    EXPECT_NEAR(projectile->Transform()->Position().x, 0.0f, 0.3f);
    // The order counts: the enter notice comes before the exit notice, and the last of the four
    // names the projectile as its object.
    ASSERT_EQ(notices->size(), 4u);
    EXPECT_TRUE(notices->at(0).TriggerEnter);
    EXPECT_TRUE(notices->at(1).TriggerExit);
    EXPECT_EQ(notices->at(3).SceneObject(), projectile);
}

TEST_F(DecorativeVisualsTest, SantasComeEveryIntervalAndAFrameAndMoveAFixedStepPerFrame) {
    Engine::GameObject* santaTemplate = Engine::GameObject::Create("Santa");
    Engine::GameObject* visualChild = Engine::GameObject::Create("Visual");
    // The spawner flips the first child and not the root, so the template needs one. The check on
    // GetChild(0) below reads it.
    visualChild->Transform()->SetParent(santaTemplate->Transform(), false);
    santaTemplate->SetActive(false);
    auto* spawner = Engine::GameObject::Create("Spawner")->AddComponent<Santapig>();
    spawner->m_spawnObject = santaTemplate;
    spawner->m_duration = 10.0f;
    spawner->m_santaSpawns.push_back({Point("Spawn", {0.0f, 0.0f, 0.0f}), true});
    // The checks fit a gap of 2 s plus one 0.02 s frame, which puts the spawns at about 2.02 s and
    // 4.04 s. The counts are read at 1.92 s, 2.08 s and 4.08 s, so each lies on a known side of
    // them.
    Frames(1);
    Seconds(1.9);
    EXPECT_EQ(spawner->SantaCount(), 0);
    Seconds(0.16);
    ASSERT_EQ(spawner->SantaCount(), 1);
    Seconds(2.0);
    EXPECT_EQ(spawner->SantaCount(), 2);

    // A new one moved at half the frame time covers the same distance per frame.
    Engine::GameObject* santa = spawner->NewSanta(false);
    ASSERT_NE(santa, nullptr);
    // Passing false gives the copy a negative y scale on its visual child.
    EXPECT_FLOAT_EQ(santa->Transform()->GetChild(0)->LocalScale().y, -1.0f);
    const float start = santa->Transform()->Position().x;
    Frames(5, 0.01);
    // Five frames of 2 units make 10, although each lasted only 0.01 s. A speed scaled by frame
    // time would have covered half of that.
    EXPECT_NEAR(santa->Transform()->Position().x - start, 2.0f * 5.0f, 1e-3f);
}

TEST_F(DecorativeVisualsTest, SnotOnANonBlockReplacesItsMaterialAndGivesBackOnlyThePhysicsMaterial) {
    auto slimy = std::make_shared<Engine::PhysicsMaterial2D>();
    auto snot = std::make_shared<Engine::Material>(nullptr);
    // The two axes differ so that a swap would show. Initialize multiplies both by its last
    // argument: (2, 3) x 0.5 = (1, 1.5).
    snot->SetTextureScale("_NoiseTex", {2.0f, 3.0f});
    auto original = std::make_shared<Engine::Material>(nullptr);
    auto ownPhysics = std::make_shared<Engine::PhysicsMaterial2D>();

    Engine::GameObject* prop = Engine::GameObject::Create("Prop");
    auto* collider = prop->AddComponent<Engine::BoxCollider2D>();
    collider->SetSharedMaterial(ownPhysics);
    auto* renderer = prop->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(original);
    auto* component = prop->AddComponent<ProceduralSnot>();
    component->Initialize(slimy, snot, 0.5f);
    EXPECT_EQ(collider->SharedMaterial(), slimy);
    // On an object without a Block the material itself is exchanged.
    EXPECT_NE(renderer->SharedMaterial(), original);
    EXPECT_EQ(renderer->Material()->GetTextureScale("_NoiseTex"), Engine::Vector2(1.0f, 1.5f));
    // The starting offset is read instead of assumed to be zero, and only the change is compared.
    const Engine::Vector2 offset = renderer->Material()->GetTextureOffset("_NoiseTex");
    Frames(10);
    // The texture drifts along y with time: 10 frames x 0.02 s x 0.02 per second = 0.004.
    EXPECT_NEAR(renderer->Material()->GetTextureOffset("_NoiseTex").y - offset.y, 10 * 0.02f * 0.02f, 1e-5f);
    // The clean-up runs when the component is destroyed, which the following frame completes. The
    // collider gets its own material back, while the renderer keeps the changed look.
    Engine::Object::Destroy(component);
    Frames(1);
    EXPECT_EQ(collider->SharedMaterial(), ownPhysics);
    EXPECT_NE(renderer->SharedMaterial(), original);

    Engine::GameObject* blockObject = Engine::GameObject::Create("Block");
    blockObject->AddComponent<Engine::BoxCollider2D>();
    auto* blockRenderer = blockObject->AddComponent<Engine::MeshRenderer>();
    blockRenderer->SetSharedMaterial(original);
    // This component is what sets the second case apart. On a block the snot switches a shader
    // keyword on the block's material, and that can be undone on destruction.
    blockObject->AddComponent<Block>();
    auto* onBlock = blockObject->AddComponent<ProceduralSnot>();
    onBlock->Initialize(slimy, snot, 1.0f);
    EXPECT_TRUE(blockRenderer->Material()->IsKeywordEnabled("SNOT_VARIANT"));
    Engine::Object::Destroy(onBlock);
    Frames(1);
    EXPECT_FALSE(blockRenderer->Material()->IsKeywordEnabled("SNOT_VARIANT"));
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
