// The dive's earthquake over a real physics scene: which structures stand on the ground, how the
// front kicks their bodies, and where the ground effects go.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/EngineLoop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "bootstrap/haptics/HapticsPlayer.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Gameplay::Abilities::Dive::Earthquake {
namespace {

// Marks a physics body as part of a destructible structure, which the quake looks for.
class QuakeBlock final : public Engine::Behaviour, public Run::IDestructible {
public:
    Engine::GameObject* SceneObject() const override { return GameObject(); }
};
// Sits on the effect template so that spawned copies can be counted. The template itself is
// inactive, and the search finds only active objects.
class FxMarker final : public Engine::Behaviour {};

// Notes the presets in the order they are played. It reports support so that the player does not
// hold pulses back, and it ignores emphasis calls, which therefore never show in the list.
class RecordingDevice final : public Frameworks::Haptics::IHapticsDevice {
public:
    std::vector<Frameworks::Haptics::HapticsPreset> played;
    bool IsVersionSupported() override { return true; }
    void SetHapticsActive(bool) override {}
    void PlayPreset(Frameworks::Haptics::HapticsPreset preset) override { played.push_back(preset); }
    void PlayEmphasis(float, float) override {}
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class EarthquakeTest : public ::testing::Test {
protected:
    EarthquakeTest() {
        Engine::Physics2D::SetGravity({0.0f, -10.0f});
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        // With a height of 2 and its centre at -1, the ground's surface lies at y = 0. It reaches
        // 200 to each side, well past the quakes' limit of 100.
        ground->Transform()->SetPosition({0.0f, -1.0f, 0.0f});
        auto* collider = ground->AddComponent<Engine::BoxCollider2D>();
        collider->SetSize({400.0f, 2.0f});
        collider->SetSharedMaterial(std::make_shared<Engine::PhysicsMaterial2D>(EarthquakeGroup::GROUND_MATERIAL_NAME));
    }
    ~EarthquakeTest() override { Engine::Physics2D::SetGravity(m_gravity); }

    // A unit block of a destructible at (x, y); `floating` ones do not fall.
    Engine::Rigidbody2D* Block(float x, float y, bool floating = false) {
        Engine::GameObject* object = Engine::GameObject::Create("Block");
        object->Transform()->SetPosition({x, y, 0.0f});
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        if (floating) body->SetGravityScale(0.0f);
        object->AddComponent<Engine::BoxCollider2D>();
        object->AddComponent<QuakeBlock>();
        return body;
    }
    // Ten steps, 0.2 s in all, let the bodies come to rest and form the contacts by which a
    // structure is known to stand on the ground.
    void Settle() {
        for (int i = 0; i < 10; ++i) loop.Step(0.02);
    }

    Engine::EngineLoop loop;
    // Initialised before the constructor's body sets its own value, so it holds the gravity from
    // before the test, which the destructor puts back.
    Engine::Vector2 m_gravity = Engine::Physics2D::Gravity();
};

TEST_F(EarthquakeTest, TheFrontKicksGroundedBodiesWithAFalloffFromTheCentre) {
    Engine::Rigidbody2D* centre = Block(0.0f, 0.5f);
    Engine::Rigidbody2D* stacked = Block(0.0f, 1.5f);  // rests on a grounded block: the same structure
    Engine::Rigidbody2D* half = Block(50.0f, 0.5f);
    Engine::Rigidbody2D* atLimit = Block(100.0f, 0.5f);
    Engine::Rigidbody2D* floating = Block(20.0f, 20.0f, true);
    Settle();

    // Power 20, 1 s and a limit of 100 give a front that moves at 100 units a second. The engine
    // is not stepped between the updates, so the speeds read below are what the kicks left,
    // without gravity.
    EarthquakePhysicsController quake({0.0f, 0.0f, 0.0f}, 20.0f, 1.0f, 100.0f, nullptr);
    centre->SetVelocity({0.0f, -5.0f});  // falling: its downward speed goes before the kick
    quake.Update(0.001f);                // the front at 0.1 units: the settled blocks stand within it
    // Had the fall of 5 been kept, the result would be 15 and not 20.
    EXPECT_NEAR(centre->Velocity().y, 20.0f, 0.01f);
    EXPECT_NEAR(centre->AngularVelocity(), -10.0f, 0.01f);
    EXPECT_NEAR(stacked->Velocity().y, 20.0f, 0.5f);
    EXPECT_NEAR(half->Velocity().y, 0.0f, 0.5f);

    // The block at 50 begins at 49.5, so the front has not reached it yet.
    quake.Update(0.49f);  // the front is at 49 units
    EXPECT_NEAR(half->Velocity().y, 0.0f, 0.5f);
    quake.Update(0.5f);
    // The kick shrinks evenly with distance: 20 x (1 - 50 / 100) = 10. At 100 the same sum gives
    // 0.
    EXPECT_NEAR(half->Velocity().y, 10.0f, 0.5f);
    quake.Update(1.0f);
    EXPECT_NEAR(atLimit->Velocity().y, 0.0f, 0.5f);  // nothing left at the spread limit
    // It is within the quake's range but touches nothing that stands on the ground, so it is left
    // alone.
    EXPECT_NEAR(floating->Velocity().y, 0.0f, 1e-3f);

    centre->SetVelocity({0.0f, 0.0f});
    quake.Update(1.0f);  // each body once
    EXPECT_FLOAT_EQ(centre->Velocity().y, 0.0f);
}

TEST_F(EarthquakeTest, NearbyGroundedStructuresShareOneEffectMidwayAndFloatingOnesGetNone) {
    Block(0.0f, 0.5f);
    Block(10.0f, 0.5f);  // within 16 across and 4 up of the first
    // The gap of 30 to its nearest neighbour is more than the 16 allowed, so it gets an effect of
    // its own.
    Block(40.0f, 0.5f);
    Block(-30.0f, 20.0f, true);
    Settle();

    Engine::GameObject* fxTemplate = Engine::GameObject::Create("QuakeFx");
    fxTemplate->SetActive(false);
    fxTemplate->AddComponent<FxMarker>();
    auto* visuals = Engine::GameObject::Create("Visuals")->AddComponent<EarthquakeFXVisuals>();
    visuals->m_fxPrefab = fxTemplate;

    EarthquakeFXController effects(visuals, {0.0f, 0.0f, 0.0f}, 100.0f, 1.0f);
    // The places are worked out on construction, before an update. The floating block adds none.
    ASSERT_EQ(effects.Placeholders().size(), 2u);
    EXPECT_NEAR(effects.Placeholders()[0].x, 5.0f, 0.05f);
    // The blocks stand on y = 0, and growing the bounds by 1 in total moves each side out by half
    // of that.
    EXPECT_NEAR(effects.Placeholders()[0].y, -0.5f, 0.05f);  // the bottom of the bounds grown by 1
    EXPECT_FLOAT_EQ(effects.Placeholders()[0].z, -3.0f);
    EXPECT_NEAR(effects.Placeholders()[1].x, 40.0f, 0.05f);

    effects.Update(0.04f);  // front at 4 units
    EXPECT_EQ(Engine::Object::FindObjectsOfType<FxMarker>().size(), 0u);
    // The front is now at 10: past the first place at 5, but short of the second at 40.
    effects.Update(0.06f);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<FxMarker>().size(), 1u);
    effects.Update(1.0f);
    // A further update after the end must not spawn the effects a second time.
    effects.Update(1.0f);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<FxMarker>().size(), 2u);
}

TEST_F(EarthquakeTest, TheDivesHapticsSwitchGivesTheStartPulseAndTheKicksPulses) {
    using Frameworks::Haptics::HapticsPreset;
    Block(0.0f, 0.5f);
    Settle();
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        auto device = std::make_shared<RecordingDevice>();
        auto provider = std::make_shared<FakeConfigurationDataProvider<Frameworks::Haptics::HapticsConfiguration>>();
        provider->value.IsEnabled = true;
        // The general switch above stays on in both rounds, so a difference in the pulses can only
        // come from this one. Player and quake read the same provider.
        provider->value.IsQuillaAbilityEnabled = enabled;
        auto player = std::make_shared<Frameworks::Haptics::HapticsPlayer>(
            std::make_shared<Frameworks::Haptics::HapticsStatePrefs>(), provider, device);
        // A power of 60 at the centre accumulates above the medium pulse's 50.
        EarthquakeController quake(nullptr, 60.0f, 1.0f, 100.0f, player, provider);
        Runtime::CancellationTokenSource cancellation;
        Runtime::Task<> spreading = quake.SpreadEarthquakeAsync({0.0f, 0.0f, 0.0f}, cancellation.Token());
        // The quake advances with the engine's steps. Sixty of them make 1.2 s, enough for a
        // spread of 1 s, and the limit keeps a stuck quake from hanging the test.
        for (int i = 0; i < 60 && !spreading.IsCompleted(); ++i) loop.Step(0.02);
        EXPECT_TRUE(spreading.IsCompleted());
        std::vector<HapticsPreset> expected;
        // The order matters: the light pulse marks the start and the medium one follows from the
        // kick.
        if (enabled) expected = {HapticsPreset::LightImpact, HapticsPreset::MediumImpact};
        EXPECT_EQ(device->played, expected);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Gameplay::Abilities::Dive::Earthquake
