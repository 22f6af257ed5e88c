// The big bird's ploughing: the first damaging impact gives back the pre-impact velocity, fading
// over the ploughing time, unless static ground or a boss pig ended it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/birds/abilities/BrumbleAbility.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/birds/tests/FakeGameData.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Impacts are made by calling the bird's contact handler directly, so each test sets the speeds
// before and after the hit exactly and does not depend on the physics solver.
class BrumbleAbilityTest : public BirdTest {
protected:
    // Clearing the service here also covers a test that stops early, so the switched-off setting
    // cannot reach the next one.
    ~BrumbleAbilityTest() override { ::ServiceLocator<Player::IGameDataProvider>::SetService(nullptr); }

    // A flying bird whose ability template carries the ploughing, at (20, 0) units a second.
    Shootable* FlyingBird() {
        Engine::GameObject* abilityTemplate = Engine::GameObject::Create("BrumbleTemplate");
        // Kept inactive so that the ploughing does not run on the template itself; the tests look
        // for it among the bird's children.
        abilityTemplate->SetActive(false);
        abilityTemplate->AddComponent<BrumbleAbility>();
        Shootable* bird =
            MakeBird({0.0f, 0.0f, 0.0f}, 1.0f, [&](Shootable& s) { s.m_shootableAbilityPrefab = abilityTemplate; });
        bird->InitAfterSpawnedInMidair({20.0f, 0.0f});
        Frames(1);  // the velocity before the impact is taken
        return bird;
    }
    // A collider of the kind named, far from the bird.
    Engine::Collider2D* Other(const std::string& kind) {
        Engine::GameObject* object = Engine::GameObject::Create(kind);
        object->SetActive(false);
        // Far enough away that no real contact takes place and the one from Impact is the only one
        // the bird hears.
        object->Transform()->SetPosition({100.0f, 100.0f, 0.0f});
        if (kind != "static") {
            auto* body = object->AddComponent<Engine::Rigidbody2D>();
            if (kind == "kinematic") body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
            if (kind == "boss") object->AddComponent<BossPig>();
            if (kind == "pig") object->AddComponent<Grubling>();
        }
        auto* collider = object->AddComponent<Engine::BoxCollider2D>();
        object->SetActive(true);
        return collider;
    }
    // The impact slowed the bird to 5 units a second.
    static void Impact(Shootable* bird, Engine::Collider2D* other) {
        bird->Rigidbody2D()->SetVelocity({5.0f, 0.0f});
        Engine::Collision2D collision;
        collision.collider = other;
        collision.gameObject = other->GameObject();
        bird->OnCollisionEnter2D(collision);
    }
    // Slows the bird to 5 again and answers its speed after one more step.
    float SpeedAfterAStepFrom5(Shootable* bird) {
        bird->Rigidbody2D()->SetVelocity({5.0f, 0.0f});
        Frames(1);
        return bird->Rigidbody2D()->Velocity().x;
    }
};

TEST_F(BrumbleAbilityTest, ThePloughingGivesThePreImpactVelocityBackAndFadesOverItsTime) {
    Shootable* bird = FlyingBird();
    // The factor is already in place before any impact, so it belongs to the bird's setup and not
    // to the ploughing.
    EXPECT_FLOAT_EQ(bird->m_additionalCollisionMultiplier, 1.5f);
    Impact(bird, Other("block"));
    Frames(1);
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, 20.0f, 1e-3f);  // in full at the first step
    // t = 0.02 / 0.15 of the way back to the current velocity.
    EXPECT_NEAR(SpeedAfterAStepFrom5(bird), 20.0f + (0.02f / 0.15f) * (5.0f - 20.0f), 1e-3f);
    // Ten frames are 0.2 s, longer than the whole ploughing time of 0.15 s.
    Frames(10);
    EXPECT_NEAR(SpeedAfterAStepFrom5(bird), 5.0f, 1e-3f);  // over

    // Once per flight: a later damaging impact does not plough again.
    Impact(bird, Other("block"));
    EXPECT_NEAR(SpeedAfterAStepFrom5(bird), 5.0f, 1e-3f);
}

TEST_F(BrumbleAbilityTest, StaticGroundAndBossPigsEndItOtherBodiesDoNot) {
    struct Case {
        std::string other;
        bool ploughs;
    };
    // A kinematic body counts as something to plough through, since only a collider without a body
    // is static ground. An ordinary pig does not stop it either.
    for (const Case& c : {Case{"static", false}, Case{"boss", false}, Case{"block", true}, Case{"kinematic", true},
                          Case{"pig", true}}) {
        SCOPED_TRACE(c.other);
        Shootable* bird = FlyingBird();
        Engine::Collider2D* other = Other(c.other);
        Impact(bird, other);
        Frames(1);
        EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, c.ploughs ? 20.0f : 5.0f, 1e-3f);
        auto* brumble = bird->GetComponentInChildren<BrumbleAbility>();
        ASSERT_NE(brumble, nullptr);
        // The ability counts as used in every case, so an impact that ends the ploughing also
        // spends it.
        EXPECT_TRUE(brumble->HasUsedAbility());
        // Removed at once, because the next bird starts at the same place and would overlap this
        // one.
        Engine::Object::DestroyImmediate(bird->GameObject());
        Engine::Object::DestroyImmediate(other->GameObject());
    }
}

TEST_F(BrumbleAbilityTest, WithTheSwitchOffNeitherTheOverkillFactorNorThePloughingApplies) {
    // The game data must be a service before the bird is made, since the factor checked below is
    // settled during the bird's setup.
    auto gameData = std::make_shared<FakeGameData>();
    gameData->tweak->UseNewBrumble = false;
    ::ServiceLocator<Player::IGameDataProvider>::SetService(gameData);
    Shootable* bird = FlyingBird();
    EXPECT_FLOAT_EQ(bird->m_additionalCollisionMultiplier, 0.0f);
    Impact(bird, Other("block"));
    EXPECT_NEAR(SpeedAfterAStepFrom5(bird), 5.0f, 1e-3f);
}

// Builds the configured path's wrapper over visuals made in code that carry the ploughing.
class CodeBrumbleFactory final : public Gameplay::Abilities::IAbilityFactory {
public:
    bool CanCreate(const Gameplay::Abilities::AbilityType& type) const override {
        return type.Value == "BrumbleAbility";
    }
    std::unique_ptr<Gameplay::Abilities::IAbility> Create(const Gameplay::Abilities::AbilityType&) override {
        // The object is created active and without a parent, so the ploughing wakes with no bird
        // above it and has to find one later.
        Engine::GameObject* object = Engine::GameObject::Create("BrumbleVisuals");
        auto* visuals = object->AddComponent<Gameplay::Abilities::DefaultAbilityVisuals>();
        object->AddComponent<BrumbleAbility>();
        // The wrapper receives a plain pointer to the visuals, which live in the scene on the
        // object made above.
        return std::make_unique<Gameplay::Abilities::DefaultAbility>(visuals);
    }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

TEST_F(BrumbleAbilityTest, OnTheVisualsOfTheConfiguredPathItFindsTheBirdAndHearsItsContacts) {
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Gameplay::AbilitiesConfiguration>;
    ::ServiceLocator<Gameplay::Abilities::AbilitiesFactory>::SetService(
        std::make_shared<Gameplay::Abilities::AbilitiesFactory>(
            std::vector<std::shared_ptr<Gameplay::Abilities::IAbilityFactory>>{
                std::make_shared<CodeBrumbleFactory>()}));
    auto abilities = std::make_shared<FakeConfigurationDataProvider<Gameplay::AbilitiesConfiguration>>();
    // Links the id "Big" to the type that CodeBrumbleFactory accepts. The id on the bird, the id
    // here and the type in CanCreate have to agree, or no ploughing is made.
    abilities->value.Abilities = {{"Big", "BrumbleAbility"}};
    ::ServiceLocator<ConfigurationProvider>::SetService(abilities);
    for (const std::string& other : {std::string("block"), std::string("static")}) {
        SCOPED_TRACE(other);
        // This bird has no ability template, only the id, so the ploughing can come from the
        // configured path alone.
        Shootable* bird = MakeBird({0.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) { s.m_abilityId = "Big"; });
        bird->InitAfterSpawnedInMidair({20.0f, 0.0f});
        Frames(1);
        EXPECT_FLOAT_EQ(bird->m_additionalCollisionMultiplier, 1.5f);
        Engine::Collider2D* collider = Other(other);
        Impact(bird, collider);
        Frames(1);
        // The same results as with a template: 20 after a block, 5 after static ground. The
        // contact reaches the bird's handler, so it must be passed on to the visuals.
        EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, other == "block" ? 20.0f : 5.0f, 1e-3f);
        Engine::Object::DestroyImmediate(bird->GameObject());
        Engine::Object::DestroyImmediate(collider->GameObject());
    }
    ::ServiceLocator<Gameplay::Abilities::AbilitiesFactory>::SetService(nullptr);
    ::ServiceLocator<ConfigurationProvider>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
