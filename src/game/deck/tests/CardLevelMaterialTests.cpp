/*
 * Checks which shader material and settings a card or trophy shows as its kind, level and enabled
 * state change. Each test builds a game object with the visual component and a mesh renderer,
 * fills in the component's fields by hand, and reads the values back from the renderer's material.
 * Settings are told apart by a single number.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineLoop.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/views/CardLevelMaterials.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Puts one number into both the shine and the red channel of the frame colour, so a float and a
// colour check can each tell which settings were applied.
CardLevelMaterialSettings Settings(float shine) {
    CardLevelMaterialSettings settings;
    settings.m_insideShine = shine;
    settings.m_frameColor = {shine, 0.0f, 0.0f, 1.0f};
    return settings;
}

TEST(CardLevelMaterialTest, ABirdTakesItsLevelsSettingsAndASpellItsOwnMaterial) {
    Engine::EngineLoop loop;
    Engine::GameObject* object = Engine::GameObject::Create("CardMesh");
    auto* controller = object->AddComponent<CardVisualLevelController>();
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    controller->m_cardBackground = renderer;
    controller->m_cardMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Card"));
    controller->m_spellCardMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Spell"));
    controller->m_cardLevelMaterialSettings = {Settings(0.1f), Settings(0.2f)};
    controller->m_enabledSpellCardMaterialSettings = Settings(0.9f);
    controller->m_disabledCardMaterialSettings = Settings(0.5f);

    // Levels count from zero, so level 1 picks the second entry, 0.2.
    controller->SetToCard(*Cardgame::Testing::MakeCard("DarEzid"), 1, 3020);
    EXPECT_EQ(renderer->SharedMaterial()->GetShader()->Name(), "Card");
    EXPECT_FLOAT_EQ(renderer->Material()->GetFloat("_InsideShine"), 0.2f);
    EXPECT_EQ(renderer->Material()->GetColor("_Frame"), (Engine::Color{0.2f, 0.0f, 0.0f, 1.0f}));
    controller->SetDeactivated(true);
    EXPECT_FLOAT_EQ(renderer->Material()->GetFloat("_InsideShine"), 0.5f);
    // Must return to the level's 0.2, so the disabled settings cannot have replaced the stored
    // level.
    controller->SetDeactivated(false);
    EXPECT_FLOAT_EQ(renderer->Material()->GetFloat("_InsideShine"), 0.2f);
    controller->SetCardLevel(7);  // beyond the list: the settings stay
    EXPECT_FLOAT_EQ(controller->SettingsInForce().InsideShine(), 0.2f);

    // The level is again 1, yet the spell settings give 0.9 and not 0.2: a spell does not use the
    // level list.
    controller->SetToCard(*Cardgame::Testing::MakeCard("MagicDuck"), 1, 3020);
    EXPECT_EQ(renderer->SharedMaterial()->GetShader()->Name(), "Spell");
    EXPECT_FLOAT_EQ(controller->SettingsInForce().InsideShine(), 0.9f);
}

TEST(CardLevelMaterialTest, ATrophyTakesItsMaterialQueueAndLevel) {
    Engine::EngineLoop loop;
    Engine::GameObject* object = Engine::GameObject::Create("Trophy");
    auto* trophy = object->AddComponent<TrophyVisual>();
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    trophy->SetCardMaterialSetting(0, 3000);  // nothing without renderer and material
    trophy->m_trophy = renderer;
    trophy->m_trophyMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Trophy"));
    trophy->m_cardLevelMaterialSettings = {Settings(0.3f)};
    // Uses a different queue number from the earlier call, so the 3050 read back can only come
    // from this one.
    trophy->SetCardMaterialSetting(0, 3050);
    EXPECT_EQ(renderer->Material()->RenderQueue(), 3050);
    EXPECT_FLOAT_EQ(renderer->Material()->GetFloat("_InsideShine"), 0.3f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
