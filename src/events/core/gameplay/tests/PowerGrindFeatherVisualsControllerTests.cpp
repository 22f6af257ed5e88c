// The tower-climb feathers: colours, atlas and rotation of the static feathers, the falling
// feathers' start colour and material, and the focus tint's fixed start.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/core/gameplay/PowerGrindFeatherVisualsController.h"

namespace {

using ::Brask::Tezra::Events::PowerGrind::UI::PowerGrindFeatherVisualsController;
using ::Brask::Tezra::PowerGrind::PowerGrindVisualConfig;
using PowerGrindFeatherColor = Engine::Color;

void PowerGrindFeatherVisualsExpectColor(PowerGrindFeatherColor actual, PowerGrindFeatherColor expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class PowerGrindFeatherVisualsTest : public ::testing::Test {
protected:
    PowerGrindFeatherVisualsTest() {
        config.BirdId = "red";
        config.SpriteAtlas = std::make_shared<Engine::Widgets::Atlas>("Feathers");
        config.Sprite = std::make_shared<Engine::Sprite>("feather_red");
        config.ParticleMaterial = std::make_shared<Engine::Material>(std::make_shared<Engine::Shader>("Particles"));
        config.Color = PowerGrindFeatherColor(1.0f, 0.0f, 0.0f, 1.0f);
        config.Rotation = 30.0f;
    }

    Engine::Widgets::Sprite* MakeSprite(const char* name) {
        return Engine::GameObject::Create(name)->AddComponent<Engine::Widgets::Sprite>();
    }

    Engine::EngineLoop loop;
    PowerGrindVisualConfig config;
    PowerGrindFeatherColor unfocusedTint{0.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(PowerGrindFeatherVisualsTest, StaticFeathersTakeTheColourOfTheirFocusAndTheBirdsSprite) {
    PowerGrindFeatherVisualsController controller(config, unfocusedTint);
    PowerGrindFeatherVisualsExpectColor(controller.UnfocusedColor(), PowerGrindFeatherColor(0.5f, 0.0f, 0.0f, 1.0f));

    for (const bool inFocus : {true, false}) {
        SCOPED_TRACE(inFocus ? "in focus" : "not in focus");
        std::vector<Engine::Widgets::Sprite*> sprites{MakeSprite("a"), MakeSprite("b")};
        controller.SetUpStaticFeatherVisuals(sprites, inFocus);
        for (auto* sprite : sprites) {
            PowerGrindFeatherVisualsExpectColor(
                sprite->Color(), inFocus ? config.Color : PowerGrindFeatherColor(0.5f, 0.0f, 0.0f, 1.0f));
            EXPECT_EQ(sprite->GetAtlas(), config.SpriteAtlas);
            EXPECT_EQ(sprite->SpriteName(), "feather_red");
        }
    }
}

TEST_F(PowerGrindFeatherVisualsTest, EachSetUpTurnsTheFeathersOnTopOfTheirRotation) {
    config.Rotation = -90.0f;  // read back as 270
    PowerGrindFeatherVisualsController controller(config, unfocusedTint);
    auto* sprite = MakeSprite("feather");
    sprite->Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 10.0f));

    controller.SetUpStaticFeatherVisuals({sprite}, true);
    EXPECT_NEAR(sprite->Transform()->LocalEulerAngles().z, 280.0f, 1e-3f);
    controller.SetUpStaticFeatherVisuals({sprite}, true);
    EXPECT_NEAR(sprite->Transform()->LocalEulerAngles().z, 190.0f, 1e-3f);
}

TEST_F(PowerGrindFeatherVisualsTest, FallingFeathersStartInTheFeatherColourWithTheConfiguredMaterial) {
    auto* object = Engine::GameObject::Create("falling");
    auto* particles = object->AddComponent<Engine::ParticleSystem>();
    auto* renderer = object->AddComponent<Engine::ParticleSystemRenderer>();
    PowerGrindFeatherVisualsController(config, unfocusedTint).SetUpFallingFeathersParticleSystem(*particles);

    PowerGrindFeatherVisualsExpectColor(particles->StartColor(), config.Color);
    EXPECT_EQ(renderer->SharedMaterial(), config.ParticleMaterial);
}

TEST_F(PowerGrindFeatherVisualsTest, TintFocusStartsFromTheFixedColourNotTheSpritesOwn) {
    PowerGrindFeatherVisualsController controller(config, unfocusedTint);
    auto* focused = MakeSprite("focused");
    auto* leaving = MakeSprite("leaving");
    focused->SetColor(config.Color);  // already shows the bird's colour
    leaving->SetColor(PowerGrindFeatherColor(0.0f, 1.0f, 0.0f, 1.0f));

    controller.TintFocus({focused}, true, 1.0f, Engine::Tweening::Ease::Linear);
    controller.TintFocus({leaving}, false, 1.0f, Engine::Tweening::Ease::Linear);
    loop.RunFrames(5, 0.1);
    PowerGrindFeatherVisualsExpectColor(focused->Color(), PowerGrindFeatherColor(0.75f, 0.0f, 0.0f, 1.0f));
    PowerGrindFeatherVisualsExpectColor(leaving->Color(), PowerGrindFeatherColor(0.75f, 0.0f, 0.0f, 1.0f));

    loop.RunFrames(6, 0.1);
    PowerGrindFeatherVisualsExpectColor(focused->Color(), config.Color);
    PowerGrindFeatherVisualsExpectColor(leaving->Color(), PowerGrindFeatherColor(0.5f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
