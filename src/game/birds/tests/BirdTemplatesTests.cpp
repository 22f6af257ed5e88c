// The template and costume part of a card's bird, and the flower launcher's aim point per terrain.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "commons/assets/Asset.h"
#include "game/birds/BirdTemplates.h"
#include "game/level/tests/LevelTestSupport.h"
#include "player/sections/flock/cards/Card.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Gameplay::Birds {
namespace {

using Behaviours::Mechanicals::FlowerLauncherAimPointPositionProvider;
using Behaviours::Mechanicals::FlowerLauncherConfig;
using BirdTweaks::BirdTweakConfiguration;

template <class T>
class Fixed final : public Commons::Configuration::IConfigurationDataProvider<T> {
public:
    T value;
    T GetConfiguration() override { return value; }
};

class EquippedParts final : public Costumes::IEquippedCostumeProvider {
public:
    Costumes::CostumePartId GetEquippedPartForBird(const std::string& birdId) override { return {"Pirate", birdId}; }
    Costumes::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const Costumes::CostumePartId&) override { return {}; }
};

std::shared_ptr<Cards::Card> MakeCard(const std::string& id, bool spell, const std::string& path) {
    static const Flock::CardsConfiguration configuration;
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = id;
    cardTemplate->IsSpell = spell;
    cardTemplate->ShootableTemplatePath = path;
    return std::make_shared<Cards::Card>(cardTemplate, 1, 0, &configuration);
}

TEST(BirdTemplates, AnAlternateTemplateReplacesABirdCardsTemplateButNeverASpells) {
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    loader->Add("Birds/DarEzid", "{}");
    loader->Add("Birds/DarEzidWinter", "{}");
    loader->Add("Spells/DarEzid", "{}");
    loader->Add("Birds/Red", "{}");
    auto tweaks = std::make_shared<Fixed<BirdTweakConfiguration>>();
    tweaks->value.AlternatePrefabs["DarEzid"] = "Birds/DarEzidWinter";
    ShootableBirdPrefabProvider provider(tweaks, loader);
    struct Case {
        std::shared_ptr<Cards::Card> card;
        const char* loaded;
    };
    const Case cases[] = {
        {MakeCard("DarEzid", false, "Birds/DarEzid"), "Birds/DarEzidWinter"},
        {MakeCard("DarEzid", false, "Birds/DarEzid"), "Birds/DarEzidWinter"},
        {MakeCard("DarEzid", true, "Spells/DarEzid"), "Spells/DarEzid"},
        {MakeCard("Red", false, "Birds/Red"), "Birds/Red"},
    };
    for (const Case& c : cases) {
        loader->requests.clear();
        EXPECT_NE(provider.Get(*c.card), nullptr);
        EXPECT_EQ(loader->requests, (std::vector<std::string>{c.loaded})) << c.card->CardTemplateIdentifier();
    }
    DefaultShootableBirdPrefabProvider plain(loader);
    loader->requests.clear();
    plain.Get(*cases[0].card);
    EXPECT_EQ(loader->requests, (std::vector<std::string>{"Birds/DarEzid"}));
}

TEST(BirdTemplates, AnAlternatePathThatIsNotARelativeContentPathIsNotLoaded) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    auto tweaks = std::make_shared<Fixed<BirdTweakConfiguration>>();
    ShootableBirdPrefabProvider provider(tweaks, loader);
    auto card = MakeCard("DarEzid", false, "Birds/DarEzid");
    for (const char* unsafe : {"/etc/passwd", "../Secrets/Bird", "Birds/../../x", "Birds\\Red", "C:/Birds/Red", ""}) {
        tweaks->value.AlternatePrefabs["DarEzid"] = unsafe;
        loader->requests.clear();
        provider.Get(*card);
        EXPECT_EQ(loader->requests, (std::vector<std::string>{"Birds/DarEzid"})) << unsafe;
    }
    EXPECT_TRUE(IsSafeContentPath("Birds/Winter..Edition/Red"));
}

TEST(BirdTemplates, CostumePartsComeFromTheEquippedPartOrTheEventsSet) {
    auto card = MakeCard("DarEzid", false, "Birds/DarEzid");
    ShootableBirdCostumeProvider equipped(std::make_shared<EquippedParts>());
    EXPECT_EQ(equipped.Get(*card), (Costumes::CostumePartId{"Pirate", "DarEzid"}));
    CostumeEventShootableBirdCostumeProvider event("Viking");
    EXPECT_EQ(event.Get(*card), (Costumes::CostumePartId{"Viking", "DarEzid"}));
}

TEST(BirdTemplates, TheFlowerLauncherAimsOnlyOnTheListedTerrains) {
    auto config = std::make_shared<Fixed<FlowerLauncherConfig>>();
    config->value.ApplyOnTerrains = {"Jungle_01"};
    config->value.AimPointX = 3.5f;
    config->value.AimPointY = -2.0f;
    FlowerLauncherAimPointPositionProvider provider(config);
    Engine::Vector2 position;
    EXPECT_TRUE(provider.TryGetPositionForTerrain("Jungle_01", position));
    EXPECT_EQ(position, Engine::Vector2(3.5f, -2.0f));
    for (const char* other : {"Jungle_02", "jungle_01", ""}) {
        EXPECT_FALSE(provider.TryGetPositionForTerrain(other, position)) << other;
        EXPECT_TRUE(std::isinf(position.x) && position.x < 0.0f);
        EXPECT_TRUE(std::isinf(position.y) && position.y < 0.0f);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Gameplay::Birds
