// The template and costume part of a card's bird, and the flower launcher's aim point per terrain.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/assets/Asset.h"
#include "game/birds/BirdTemplates.h"
#include "game/birds/abilities/Abilities.h"
#include "game/level/tests/LevelTestSupport.h"
#include "player/config/GameMasterData.h"
#include "player/config/GameMasterDataSections.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/sections/flock/cards/Card.h"
#include "testing/ExpectLoggedErrors.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Gameplay::Birds {
namespace {

using Behaviours::Mechanicals::FlowerLauncherAimPointPositionProvider;
using Behaviours::Mechanicals::FlowerLauncherConfig;
using BirdTweaks::BirdTweakConfiguration;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Returns the bird id it was asked for as the second half of the part, so a test can see that the
// provider passed on the card's id.
class EquippedParts final : public Costumes::IEquippedCostumeProvider {
public:
    Costumes::CostumePartId GetEquippedPartForBird(const std::string& birdId) override { return {"Pirate", birdId}; }
    Costumes::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const Costumes::CostumePartId&) override { return {}; }
};

std::shared_ptr<Cards::Card> MakeCard(const std::string& id, bool spell, const std::string& path) {
    // Cards are handed the address of this configuration. Static storage keeps the address valid
    // for every card, however long a test holds it.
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
    loader->Add("Birds/ZoruDevu", "{}");
    auto tweaks = std::make_shared<FakeConfigurationDataProvider<BirdTweakConfiguration>>();
    // The bird card and the spell card share the id DarEzid, so only the spell flag can explain
    // why the spell keeps its own path. ZoruDevu has no entry and keeps its path as well.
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
        {MakeCard("ZoruDevu", false, "Birds/ZoruDevu"), "Birds/ZoruDevu"},
    };
    for (const Case& c : cases) {
        // Requests are cleared for each case, so the repeated first case shows that a second Get
        // for the same card asks the loader again and still takes the alternate.
        loader->requests.clear();
        EXPECT_NE(provider.Get(*c.card), nullptr);
        // Comparing the whole list also proves that the card's own path is not requested in
        // addition to the alternate.
        EXPECT_EQ(loader->requests, (std::vector<std::string>{c.loaded})) << c.card->CardTemplateIdentifier();
    }
    // This provider is given no tweaks, so the same card that was redirected above loads from its
    // own template path.
    DefaultShootableBirdPrefabProvider plain(loader);
    loader->requests.clear();
    plain.Get(*cases[0].card);
    EXPECT_EQ(loader->requests, (std::vector<std::string>{"Birds/DarEzid"}));
}

TEST(BirdTemplates, AnAlternatePathThatIsNotARelativeContentPathIsNotLoaded) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // No asset is added to this loader. The test looks at which path is requested, not at what Get
    // returns.
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    auto tweaks = std::make_shared<FakeConfigurationDataProvider<BirdTweakConfiguration>>();
    ShootableBirdPrefabProvider provider(tweaks, loader);
    auto card = MakeCard("DarEzid", false, "Birds/DarEzid");
    // The refused forms include an absolute path, a parent step at the start or in the middle, a
    // backslash and a drive prefix. After a refusal the card's own path is requested instead.
    for (const char* unsafe :
         {"/etc/passwd", "../Secrets/Bird", "Birds/../../x", "Birds\\ZoruDevu", "C:/Birds/ZoruDevu", ""}) {
        // The value changes after the provider was built and must count at the next Get, so the
        // provider may not keep a copy from its construction.
        tweaks->value.AlternatePrefabs["DarEzid"] = unsafe;
        loader->requests.clear();
        provider.Get(*card);
        EXPECT_EQ(loader->requests, (std::vector<std::string>{"Birds/DarEzid"})) << unsafe;
    }
    // Two dots are refused only when they form a whole path segment. Inside a longer name such as
    // Winter..Edition they are ordinary characters.
    EXPECT_TRUE(IsSafeContentPath("Birds/Winter..Edition/ZoruDevu"));
}

TEST(BirdTemplates, CostumePartsComeFromTheEquippedPartOrTheEventsSet) {
    auto card = MakeCard("DarEzid", false, "Birds/DarEzid");
    ShootableBirdCostumeProvider equipped(std::make_shared<EquippedParts>());
    EXPECT_EQ(equipped.Get(*card), (Costumes::CostumePartId{"Pirate", "DarEzid"}));
    // The set name is fixed at construction here, while the equipped provider asks its source.
    // Both take the bird id from the card.
    CostumeEventShootableBirdCostumeProvider event("Viking");
    EXPECT_EQ(event.Get(*card), (Costumes::CostumePartId{"Viking", "DarEzid"}));
}

TEST(BirdTemplates, TheFlowerLauncherAimsOnlyOnTheListedTerrains) {
    auto config = std::make_shared<FakeConfigurationDataProvider<FlowerLauncherConfig>>();
    config->value.ApplyOnTerrains = {"Jungle_01"};
    config->value.AimPointX = 3.5f;
    config->value.AimPointY = -2.0f;
    FlowerLauncherAimPointPositionProvider provider(config);
    Engine::Vector2 position;
    EXPECT_TRUE(provider.TryGetPositionForTerrain("Jungle_01", position));
    EXPECT_EQ(position, Engine::Vector2(3.5f, -2.0f));
    // Terrain names must match in full and in case: neither another number nor a lower-case first
    // letter is accepted.
    for (const char* other : {"Jungle_02", "jungle_01", ""}) {
        EXPECT_FALSE(provider.TryGetPositionForTerrain(other, position)) << other;
        // The variable still holds (3.5, -2) from the successful call, so this shows that a
        // refusal overwrites the output with negative infinity. Callers cannot rely on their old
        // value surviving.
        EXPECT_TRUE(std::isinf(position.x) && position.x < 0.0f);
        EXPECT_TRUE(std::isinf(position.y) && position.y < 0.0f);
    }
}

TEST(BirdTemplates, TheBirdsReadTheirSectionsOfTheMasterConfigurationAsTheServerSentThem) {
    // Hands out whatever document it holds at the moment of the call, which lets the test swap the
    // document under providers that already exist.
    struct Master final : Player::IGameMasterDataProvider {
        std::shared_ptr<Player::GameMasterData> document;
        std::shared_ptr<Player::GameMasterData> GameMasterData() const override { return document; }
    };
    auto master = std::make_shared<Master>();
    master->document = std::make_shared<Player::GameMasterData>(Runtime::Json::Deserialize<Player::GameMasterData>(R"({
        "BirdTweakConfiguration": {"AlternatePrefabs": {"DarEzid": "Birds/WinterDarEzid"}},
        "FlowerLauncherConfig": {"ApplyOnTerrains": ["Meadow"], "AimPointX": 3.5, "AimPointY": -2},
        "AbilitiesConfiguration": {"IsEnabled": false, "Abilities": [{"AbilityId": "ZoruDevu", "AbilityType": "Laser"}]}})"));
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    ShootableBirdPrefabProvider prefabs(
        std::make_shared<Player::ConfigurationDataProvider<BirdTweakConfiguration>>(master), loader);
    prefabs.Get(*MakeCard("DarEzid", false, "Birds/DarEzid"));
    // The loader knows no such asset; the request alone shows that the alternate was read from the
    // master document.
    EXPECT_EQ(loader->requests, (std::vector<std::string>{"Birds/WinterDarEzid"}));
    FlowerLauncherAimPointPositionProvider flower(
        std::make_shared<Player::ConfigurationDataProvider<FlowerLauncherConfig>>(master));
    Engine::Vector2 position;
    EXPECT_TRUE(flower.TryGetPositionForTerrain("Meadow", position));
    // The JSON gives the y value as the integer -2, which must be read into the float field.
    EXPECT_EQ(position, Engine::Vector2(3.5f, -2.0f));
    using Abilities::Configuration::AbilitiesConfiguration;
    Player::ConfigurationDataProvider<AbilitiesConfiguration> abilities(master);
    // This is a copy, so it does not follow the document when that is replaced below; the provider
    // has to be asked again.
    AbilitiesConfiguration served = abilities.GetConfiguration();
    EXPECT_FALSE(served.IsEnabled);
    // A size of 1 shows that the served list replaces the built-in entry and is not appended to
    // it. The assertion also guards the call to front(), which is undefined on an empty vector.
    ASSERT_EQ(served.Abilities.size(), 1u);
    EXPECT_EQ(served.Abilities.front().AbilityType, "Laser");
    // Without the server's sections the built-in defaults hold.
    master->document =
        std::make_shared<Player::GameMasterData>(Runtime::Json::Deserialize<Player::GameMasterData>("{}"));
    // The same provider object must answer from the new document, so it may not cache the section
    // it served before.
    served = abilities.GetConfiguration();
    EXPECT_TRUE(served.IsEnabled);
    ASSERT_EQ(served.Abilities.size(), 1u);
    EXPECT_EQ(served.Abilities.front().AbilityId, "Dive");
    EXPECT_EQ(served.Abilities.front().AbilityType, "DiveNew");
}

}  // namespace
}  // namespace Brask::Tezra::Gameplay::Birds
