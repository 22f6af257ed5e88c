/*
 * Checks how characters are scaled and in which order the parts of a shootable are drawn. Both
 * tests instantiate a template, make one kind of call on its visuals component and read the
 * resulting scale or render queues from the objects beneath it. The queue test adds its own
 * renderers first, because SetRenderQueue sorts the parts by renderer type and by their costume
 * component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/widgets/GUICharacterVisuals.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

class CharacterVisualsTests : public UICoreTest {
protected:
    template <class R>
    R* Part(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(parent->Transform(), false);
        return object->AddComponent<R>();
    }
    static int32_t Queue(Engine::Renderer* renderer) {
        // A renderer without a material yields -1, so a missing material shows up as a failed
        // comparison instead of a null access.
        return renderer->Material() ? renderer->Material()->RawRenderQueue() : -1;
    }
};

TEST_F(CharacterVisualsTests, CharactersGetTheirTableScaleMirroredOnRequest) {
    struct Case {
        const char* id;
        bool flip;
        Engine::Vector3 scale;
    };
    // Mirroring negates a single axis, and which one depends on the character: x for ZoruDevu, z
    // for Grunthar.
    const std::vector<Case> cases = {
        {"ZoruDevu", true, {-1.3f, 1.3f, 1.3f}},
        {"ZoruDevu", false, {1.3f, 1.3f, 1.3f}},
        {"Grunthar", true, {0.5f, 0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        Engine::GameObject* panel = Engine::Templates::Instantiate("UI/CharacterPanel");
        panel->GetComponent<GUICharacterVisuals>()->InitWithCharacterId(c.id, c.flip);
        Engine::Transform* loader = panel->Transform()->Find("Loader");
        // Stops the test here if the loader is empty, since the next line takes its first child.
        ASSERT_EQ(loader->ChildCount(), 1) << c.id;
        Engine::Transform* character = loader->GetChild(0);
        EXPECT_EQ(character->LocalScale(), c.scale) << c.id << (c.flip ? " flipped" : "");
        EXPECT_EQ(character->GameObject()->Layer(), Engine::LayerMask::NameToLayer("GUI"));
    }
    EXPECT_EQ(GUICharacterVisualConfigs::GetScaleForCharacter("DarEzid"), Engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(CharacterVisualsTests, AShootableDrawsShadowBehindBodyFrontAtConsecutiveQueues) {
    Engine::GameObject* root = Engine::Templates::Instantiate("UI/Shootable");
    auto* shootable = root->GetComponent<ShootableVisuals>();
    auto* body = Part<Engine::SpriteRenderer>(root, "Body");
    auto* wing = Part<Engine::MeshRenderer>(root, "Wing");
    auto* behind = Part<Engine::ParticleSystemRenderer>(root, "Glow");
    behind->GameObject()->AddComponent<Costumes::CostumeParticleSystem>()->renderBehind = true;
    auto* front = Part<Engine::ParticleSystemRenderer>(root, "Spark");
    // The flag is left at its default here, which places this effect in front of the body.
    front->GameObject()->AddComponent<Costumes::CostumeParticleSystem>();
    auto* plain = Part<Engine::ParticleSystemRenderer>(root, "Dust");
    auto* oldShadow = Part<Engine::MeshRenderer>(root, "OldShadow");
    // 77 is a marker outside the range assigned below, so a renderer that was skipped can be
    // recognised by still having it.
    for (Engine::Renderer* renderer : std::vector<Engine::Renderer*>{plain, oldShadow})
        Helper::SetRenderQueue(renderer, 77);

    shootable->SetRenderQueue(3000, 5);
    // The repeated call must reuse the first shadow and give the same queues, not add to them.
    shootable->SetRenderQueue(3000, 5);
    ASSERT_NE(shootable->ShadowInstance(), nullptr);
    int shadows = 0;
    for (int32_t i = 0; i < root->Transform()->ChildCount(); ++i)
        shadows += root->Transform()->GetChild(i)->GameObject()->Name() == "SpawnedShadow" ? 1 : 0;
    EXPECT_EQ(shadows, 1) << "the shadow is spawned once";
    // Counting up from 3000, the shadow gets +0, effects behind +1, the body +2 and effects in
    // front +3. The second argument is added for the sprite renderer only, giving 3002 + 5 = 3007,
    // while the mesh wing stays at 3002.
    EXPECT_EQ(Queue(shootable->ShadowInstance()->GetComponent<Engine::Renderer>()), 3000);
    EXPECT_EQ(Queue(behind), 3001);
    EXPECT_EQ(Queue(body), 3002 + 5) << "exactly a sprite renderer: the sprite offset";
    EXPECT_EQ(Queue(wing), 3002);
    EXPECT_EQ(Queue(front), 3003);
    EXPECT_EQ(Queue(plain), 77) << "a particle renderer without a costume effect";
    EXPECT_EQ(Queue(oldShadow), 77) << "a shadow of the template keeps its queue";
    EXPECT_EQ(shootable->ShadowInstance()->Transform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
