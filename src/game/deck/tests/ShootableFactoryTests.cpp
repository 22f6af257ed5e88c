/*
 * Builds shootables from cards and checks the resulting objects: where they stand, what they wear,
 * how large they are, and what happens when a template, a modifier or a provider fails. Templates
 * are small JSON texts kept in memory; the Card helper writes the texts for a card, and the
 * factory then reads them through the template provider and the asset loader. The fakes record
 * what they are asked, so a test can follow a bird from the costume set chosen for it to the
 * customization request. Further tests cover the factories kept per run, asset names and
 * preloading.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "game/birds/modifiers/GameplayModifiers.h"
#include "game/birds/BirdsSceneComponents.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/deck/shootables/ShootableFactory.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/tests/TextAssets.h"
#include "game/objects/visuals/CharacterVisualsSceneComponents.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Brask::Frameworks::Assets::Asset;
using Brask::Frameworks::Assets::AssetType;
using Brask::Frameworks::Assets::TextAsset;

// Counts every request before loading, so a load that fails is counted too.
class ShootableFactoryTestsTemplates final : public Gameplay::Birds::IShootableBirdPrefabProvider {
public:
    explicit ShootableFactoryTestsTemplates(std::shared_ptr<TextAssets> assets) : m_assets(std::move(assets)) {}
    std::shared_ptr<TextAsset> Get(const Cards::Card& card) override {
        ++loads;
        return m_assets->Load<TextAsset>(card.ShootableTemplatePath());
    }
    int32_t loads = 0;

private:
    std::shared_ptr<TextAssets> m_assets;
};

// Names the set "Equipped" for every bird, which makes a request that came from the player's own
// costume easy to tell from one that came from an event's hat set.
class ShootableFactoryTestsWardrobe final : public Costumes::IEquippedCostumeProvider {
public:
    Costumes::CostumePartId GetEquippedPartForBird(const std::string& birdId) override { return {"Equipped", birdId}; }
    Costumes::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const Costumes::CostumePartId&) override { return {}; }
};

// Notes each request as bird/set and answers with the same hat for the joint "head". The fixture
// supplies the hat's text, and VisualTemplate the joint.
class Tailor final : public Gameplay::Birds::IBirdCustomizationProvider {
public:
    Costumes::CustomizationInfo GetCustomization(const std::string& bird, const std::string& set) override {
        asked.push_back(bird + "/" + set);
        Costumes::CustomizationInfo info;
        info.customizations.push_back({"Hats/Crown", "head"});
        return info;
    }
    std::vector<std::string> asked;
};

// Runs every command it is handed (as with the modifier on) and counts them.
class Scheduler final : public GameplayModifiers::Commands::ICommandsScheduler {
public:
    // Not a coroutine, so with fail set the exception leaves the call itself and no task is
    // returned. The counter goes up first and therefore includes failed commands.
    Runtime::Task<void> TryExecute(std::shared_ptr<GameplayModifiers::Commands::ICommand> command) override {
        ++commands;
        if (fail) throw Runtime::InvalidOperationException("no modifier today");
        return command->Execute();
    }
    void Dispose() override {}
    int32_t commands = 0;
    bool fail = false;
};

// A bird template whose variant loader loads the bird's visual; the visual has a template loader
// with a "head" joint unless `withLoader` is off.
std::string BirdTemplate(const std::string& bird) {
    // The name is pasted into the JSON twice without escaping, as the object's name and as
    // m_birdId, so it must be a plain identifier.
    return R"({"name": ")" + bird +
           R"(", "components": [{"type": "Shootable"}, {"type": "Bird", "fields": {"m_birdId": ")" + bird +
           R"("}}, {"type": "VisualVariantLoader", "fields": {"m_loadOnCreate": false}}]})";
}
// Without the loader the visual is a single bare object, with no "head" to attach a hat to.
std::string VisualTemplate(bool withLoader) {
    if (!withLoader) return R"({"name": "Visual"})";
    return R"({"name": "Visual", "children": [{"name": "Model", "components": [{"type": "VisualTemplateLoader"}],
        "children": [{"name": "head"}]}]})";
}

class ShootableFactoryTest : public BirdTest {
protected:
    ShootableFactoryTest() {
        // The JSON templates name their components by type, so the types have to be registered
        // before a template is built.
        Gameplay::RegisterBirdsSceneComponents();
        Gameplay::RegisterCharacterVisualsSceneComponents();
        ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(assets);
        ::ServiceLocator<GameplayModifiers::Commands::ICommandsScheduler>::SetService(scheduler);
        assets->texts["Hats/Crown"] = R"({"name": "Crown"})";
    }
    // Both the visual factory's state and the locator's services outlast a fixture, and the next
    // test must not start with those of this one.
    ~ShootableFactoryTest() override {
        Cardgame::ShootableVisualFactory::ResetForTests();
        ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
        ::ServiceLocator<GameplayModifiers::Commands::ICommandsScheduler>::SetService(nullptr);
    }

    // Besides making the card, this stores its two texts: for DarEzid under "Shootables/DarEzid"
    // and "DarEzid_DefaultVisuals". A second call for the same identifier overwrites both, so the
    // last visualLoader value counts. MagicDuck is the one identifier that becomes a spell.
    std::shared_ptr<Cards::Card> Card(const std::string& id, bool visualLoader = true) {
        using Cardgame::Testing::Kind;
        auto cardTemplate = Cardgame::Testing::MakeTemplate(id, id == "MagicDuck" ? Kind::Spell : Kind::Bird);
        cardTemplate->ShootableTemplatePath = "Shootables/" + id;
        auto card = std::make_shared<Cards::Card>(cardTemplate, 1, 0, &Cardgame::Testing::Configuration());
        assets->texts[cardTemplate->ShootableTemplatePath] = BirdTemplate(id);
        assets->texts[Cardgame::ShootableVisualFactory::GetShootableVisualPath(id)] = VisualTemplate(visualLoader);
        return card;
    }

    // The provider is a local and is gone by the time the factory is used. Without an info the
    // birds wear what the wardrobe says is equipped.
    std::shared_ptr<IShootableFactory> Factory(const ShootableEventRunInfo* info = nullptr) {
        ShootableFactoryProvider provider(templates, std::make_shared<ShootableFactoryTestsWardrobe>(), tailor);
        return provider.Get(info);
    }

    std::shared_ptr<TextAssets> assets = std::make_shared<TextAssets>();
    std::shared_ptr<ShootableFactoryTestsTemplates> templates =
        std::make_shared<ShootableFactoryTestsTemplates>(assets);
    std::shared_ptr<Tailor> tailor = std::make_shared<Tailor>();
    std::shared_ptr<Scheduler> scheduler = std::make_shared<Scheduler>();
};

TEST_F(ShootableFactoryTest, TheVisualPathIsTheIdentifierFollowedByTheSuffix) {
    EXPECT_EQ(Cardgame::ShootableVisualFactory::GetShootableVisualPath("DarEzid"), "DarEzid_DefaultVisuals");
}

TEST_F(ShootableFactoryTest, ABirdIsBuiltInTheRoomDressedHiddenAndEnlargedASpellIsNotEnlarged) {
    Shootable* bird =
        Factory()->InstantiateShootable(Card("DarEzid"), room, {1.0f, 2.0f, 0.0f}, Engine::Quaternion::Identity());
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->Transform()->Parent(), room.Transform());
    EXPECT_EQ(bird->Transform()->Position(), Engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(bird->Card->CardTemplateIdentifier(), "DarEzid");
    ASSERT_EQ(bird->LoadedCustomizations().size(), 1u);
    // The hat hangs from the joint that Tailor's answer names, not from the bird's root.
    EXPECT_EQ(bird->LoadedCustomizations()[0]->Transform()->Parent()->GameObject()->Name(), "head");
    EXPECT_EQ(tailor->asked, std::vector<std::string>{"DarEzid/Equipped"});
    EXPECT_EQ(scheduler->commands, 1);
    EXPECT_FLOAT_EQ(bird->Transform()->LocalScale().x, 1.75f);  // the built-in bigger-birds scale

    Shootable* spell = Factory()->InstantiateShootable(Card("MagicDuck"), room, {}, Engine::Quaternion::Identity());
    ASSERT_NE(spell, nullptr);
    // The counter runs on from the bird above, so a total still at 1 means that the spell issued
    // no scaling command.
    EXPECT_EQ(scheduler->commands, 1);
}

TEST_F(ShootableFactoryTest, AFailingModifierIsLoggedAndTheBirdStillComes) {
    TestSupport::ExpectLoggedErrors expected("no modifier today");
    scheduler->fail = true;
    // The error is logged and swallowed by the factory: the caller gets its bird although the
    // scaling command never ran.
    EXPECT_NE(Factory()->InstantiateShootable(Card("DarEzid"), room, {}, Engine::Quaternion::Identity()), nullptr);
    EXPECT_EQ(expected.Count(), 1);
}

TEST_F(ShootableFactoryTest, InACostumeEventEveryBirdWearsTheEventsHatSet) {
    auto configuration = std::make_shared<GameServer::Common::Models::Events::GameplayTOFCostumeEventConfiguration>();
    configuration->SetHatSetId("PirateSet");
    ShootableEventRunInfo event{true, configuration};
    for (const char* bird : {"DarEzid", "PinkBird"}) {
        ASSERT_NE(Factory(&event)->InstantiateShootable(Card(bird), room, {}, Engine::Quaternion::Identity()), nullptr);
    }
    // The same configuration with the gameplay flag off. The hat set is then ignored and the third
    // request falls back to "Equipped".
    ShootableEventRunInfo notGameplay{false, configuration};
    Factory(&notGameplay)->InstantiateShootable(Card("DarEzid"), room, {}, Engine::Quaternion::Identity());
    EXPECT_EQ(tailor->asked, (std::vector<std::string>{"DarEzid/PirateSet", "PinkBird/PirateSet", "DarEzid/Equipped"}));
}

TEST_F(ShootableFactoryTest, TheRunsProviderDressesAGameplayEventRunInItsEventsHatSetAndKeepsEachFactory) {
    auto configuration = std::make_shared<GameServer::Common::Models::Events::GameplayTOFCostumeEventConfiguration>();
    configuration->SetHatSetId("PirateSet");
    GameStates::StartEventRunInfo costumeRun;
    // The hat set reaches the factory through the run's logic here, not through a hand-made
    // ShootableEventRunInfo. The score run below has no costume configuration.
    costumeRun.RunLogic = std::make_shared<GameStates::GameplayEventRunLogic>(nullptr, configuration);
    GameStates::StartEventRunInfo scoreRun;
    scoreRun.RunLogic = std::make_shared<GameStates::ScoreEventRunLogic>(nullptr);
    RunShootableFactoryProvider provider(std::make_shared<ShootableFactoryProvider>(
        templates, std::make_shared<ShootableFactoryTestsWardrobe>(), tailor));

    // The provider owns the factories and hands out raw pointers, so these are good only while it
    // lives. Equal pointers below show that a factory is kept and not rebuilt, and that a score
    // run shares the one used for no run at all.
    IShootableFactory* equipped = provider.Get(nullptr);
    IShootableFactory* costume = provider.Get(&costumeRun);
    ASSERT_NE(equipped, nullptr);
    ASSERT_NE(costume, nullptr);
    EXPECT_EQ(provider.Get(nullptr), equipped);
    EXPECT_EQ(provider.Get(&scoreRun), equipped);
    EXPECT_EQ(provider.Get(&costumeRun), costume);
    for (IShootableFactory* factory : {equipped, costume}) {
        ASSERT_NE(factory->InstantiateShootable(Card("DarEzid"), room, {}, Engine::Quaternion::Identity()), nullptr);
    }
    // Each of the two kept factories still dresses birds its own way after the other has been
    // requested.
    EXPECT_EQ(tailor->asked, (std::vector<std::string>{"DarEzid/Equipped", "DarEzid/PirateSet"}));
}

TEST_F(ShootableFactoryTest, AVariantWithoutATemplateLoaderGivesABirdWithoutCostume) {
    Shootable* bird = Factory()->InstantiateShootable(Card("DarEzid", false), room, {}, Engine::Quaternion::Identity());
    ASSERT_NE(bird, nullptr);
    // No hat is loaded and the tailor is not even asked, yet the visual itself must still be
    // there.
    EXPECT_TRUE(bird->LoadedCustomizations().empty());
    EXPECT_TRUE(tailor->asked.empty());
    auto* variants = bird->GetComponent<VisualVariantLoader>();
    ASSERT_NE(variants->VisualInstance(), nullptr);
}

TEST_F(ShootableFactoryTest, AnUnloadableTemplateIsLoggedAndGivesNoShootable) {
    TestSupport::ExpectLoggedErrors expected("No shootable template");
    auto card = Card("DarEzid");
    // The text has to be erased after the call to Card, which is what stores it. The outcome is a
    // logged error and a null result, not an exception.
    assets->texts.erase(card->ShootableTemplatePath());
    EXPECT_EQ(Factory()->InstantiateShootable(card, room, {}, Engine::Quaternion::Identity()), nullptr);
}

TEST_F(ShootableFactoryTest, OnlyPackagedAssetNamesAreLoaded) {
    TestSupport::ExpectLoggedErrors expected("not a packaged asset name");
    // An absolute path, a leading and an inner parent step, and a backslash. The last is refused
    // although "Hats/Crown" with a forward slash exists.
    for (const char* name : {"/etc/passwd", "../Secrets/Bird", "Hats/../../x", "Hats\\Crown"}) {
        EXPECT_EQ(Cardgame::ShootableVisualFactory::LoadVisualTemplate(name), nullptr) << name;
    }
    // A refused name must be stopped before the asset loader sees it; a null result alone would
    // not prove that.
    for (const std::string& asked : assets->asked) EXPECT_EQ(asked.find(".."), std::string::npos);
    EXPECT_EQ(expected.Count(), 4);
}

TEST_F(ShootableFactoryTest, AMissingProviderIsNamedInOrder) {
    auto costumes = std::make_shared<Gameplay::Birds::CostumeEventShootableBirdCostumeProvider>("Set");
    struct Case {
        bool templates, costume, customization;
        const char* named;
    };
    // Each row has one more provider than the row before, which fixes the order of the checks:
    // customization first, then templates, then costume. With all three missing, only the first is
    // named.
    for (const Case& c : {Case{false, false, false, "birdCustomizationProvider"},
                          Case{false, false, true, "shootableBirdTemplateProvider"},
                          Case{true, false, true, "shootableBirdCostumeProvider"}}) {
        try {
            ShootableFactory factory(c.templates ? templates : nullptr, c.costume ? costumes : nullptr,
                                     c.customization ? tailor : nullptr);
            // Reached only if the constructor accepts a missing provider.
            ADD_FAILURE() << c.named;
        } catch (const Runtime::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), c.named);
        }
    }
}

TEST_F(ShootableFactoryTest, PreloadingLoadsEachTemplateOnce) {
    ShootableTemplatePreloader preloader;
    // The two DarEzid cards are separate objects with the same template path, so three cards cost
    // two loads.
    preloader.Preload(*templates, {Card("DarEzid"), Card("DarEzid"), Card("MagicDuck")});
    EXPECT_EQ(templates->loads, 2);
    EXPECT_EQ(preloader.LoadedCount(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
