/*
 * Covers the link between the season pass and the hat shop: quest evaluators that decide whether
 * an action counts, localizers that fill in quest texts, the feature that opens the shop, and the
 * installer that registers them all. Evaluators and localizers are called directly with action
 * strings such as "costume-pirate". The feature is observed through the event it sends on a bus
 * placed in the service locator. The last test resolves the same types from a container to check
 * their registration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/CostumesInstallers.h"
#include "costumes/hat_shop/HatShopSeasonPass.h"
#include "costumes/tests/HatShopFtueFakes.h"
#include "costumes/tiers/CostumeTierProvider.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/shell/StateServices.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/tests/FakeGameData.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::HatShop::SeasonPass {
namespace {

TEST(HatQuestEvaluatorTests, EachEvaluatorCountsOnlyTheActionsItsQuestAsksFor) {
    CollectCostumesFromSetActionEvaluator collect;
    CompleteCostumeSetActionEvaluator complete;
    UpgradeHatsActionEvaluator upgrade;
    EXPECT_EQ(collect.GetActionId(), "CollectCostumesFromSet");
    EXPECT_EQ(complete.GetActionId(), "CompleteCostumeSet");
    EXPECT_EQ(upgrade.GetActionId(), "UpgradeHats");

    // The set is the part after the first hyphen, and it matches "Pirate" although it is written
    // in lower case. The tier comparison further down is exact, so "legendary" doesn't match
    // "Legendary".
    EXPECT_TRUE(collect.CanComplete("costume-pirate", "Pirate"));
    EXPECT_FALSE(collect.CanComplete("costume-royal", "Pirate")) << "a quest naming another set";
    EXPECT_TRUE(complete.CanComplete("Legendary", "Legendary"));
    EXPECT_FALSE(complete.CanComplete("Legendary", "Vaunty"));
    EXPECT_FALSE(complete.CanComplete("Legendary", "legendary"));
    // Upgrade quests ignore both arguments, so even two missing values count.
    EXPECT_TRUE(upgrade.CanComplete(std::nullopt, std::nullopt));
    EXPECT_TRUE(upgrade.CanComplete("anything", "Pirate"));
}

TEST(HatQuestEvaluatorTests, MissingInputIsAnArgumentFault) {
    CollectCostumesFromSetActionEvaluator collect;
    CompleteCostumeSetActionEvaluator complete;
    // A missing optional and an empty string are both used below, and both must be refused with an
    // exception instead of a plain false.
    const std::optional<std::string> none;
    EXPECT_THROW(collect.CanComplete(none, "Pirate"), Runtime::ArgumentException);
    EXPECT_THROW(collect.CanComplete("costume-pirate", ""), Runtime::ArgumentException);
    EXPECT_THROW(collect.CanComplete("costume", "Pirate"), Runtime::ArgumentException)
        << "an action without a set part names no set";
    EXPECT_THROW(complete.CanComplete("", "Legendary"), Runtime::ArgumentException);
    EXPECT_THROW(complete.CanComplete("Legendary", none), Runtime::ArgumentException);
}

// Names a set by the key it is asked for, so the test sees which key was looked up.
class SetNames final : public Costumes::ICostumeController {
public:
    float GetScoreMultiplierForSet(const std::string&, bool) override { return 1.0f; }
    std::vector<Costumes::CostumePartId> GetPartsAvailableForPlayerByWeight(
        const Runtime::OrderedDictionary<std::string, float>&, Player::IPlayerController&, float, float,
        bool) override {
        return {};
    }
    bool AreAllCostumesTiersOwned() override { return false; }
    // The suffix "2" marks a call with includeHatWord set to false, so the localized text reveals
    // which form was requested.
    std::string GetLocalizedSetName(const std::string& setId, bool includeHatWord) override {
        return includeHatWord ? "SetName-" + setId : "SetName-" + setId + "2";
    }
    bool IsSetPurchaseAbleInHatShop(const std::string&) override { return true; }
};

TEST(CostumeQuestLocalizerTests, TheSetQuestNamesTheSetWithItsHatWordAndTheTierQuestItsTier) {
    CollectCostumeSetQuestLocalizer collect(std::make_shared<SetNames>());
    // From "costume-pirate-red-bird" the localizer takes "pirate", looks it up as "Pirate" and
    // ignores the rest. The count 3 fills {0} and the set name fills {1}.
    EXPECT_EQ(collect.Localize("Collect {0} hats of {1}", "costume-pirate-red-bird", 3),
              "Collect 3 hats of SetName-Pirate2");
    // Neither text names a set: the first has "random" in that place and the second has no further
    // part. Both must throw instead of producing a text with a gap.
    for (const char* spec : {"costume-random-rare", "costume"}) {
        EXPECT_THROW(collect.Localize("{0} {1}", spec, 1), Runtime::ArgumentException) << spec;
    }

    auto gameData = std::make_shared<RewardTesting::FakeGameData>();
    Flock::CostumeTier legendary;
    legendary.TierId = GameServer::Common::Models::Costumes::CostumeTierId::Legendary;
    legendary.LocalizationKey = "Tier-Legendary";
    gameData->costumes->Tiers["Legendary"] = legendary;
    CompleteCostumeSetQuestLocalizer complete(std::make_shared<Costumes::CostumeTierProvider>(
        gameData, std::make_shared<Ftue::Testing::RecordingLocalization>()));
    struct Case {
        const char* params;
        const char* expected;
    };
    // The tier may be given by name or by number, so "Legendary" and "6" lead to the same text.
    // Input that is no tier returns the template with its placeholders untouched, where the set
    // localizer above throws.
    for (const Case& c : {Case{"Legendary", "Complete 2 sets of text:Tier-Legendary"},
                          Case{"6", "Complete 2 sets of text:Tier-Legendary"},
                          Case{"Shiny", "Complete {0} sets of {1}"}, Case{"", "Complete {0} sets of {1}"}}) {
        EXPECT_EQ(complete.Localize("Complete {0} sets of {1}", c.params, 2), c.expected) << c.params;
    }
}

TEST(HatOpenableFeatureTests, HandlesTheHatActionsInAnyCaseAndOpensTheStartScreenForTheHatShop) {
    HatOpenableFeature feature;
    EXPECT_TRUE(feature.CanHandle("collectcostumesfromset"));
    EXPECT_TRUE(feature.CanHandle("UPGRADEHATS"));
    EXPECT_TRUE(feature.CanHandle("CompleteCostumeSet"));
    EXPECT_FALSE(feature.CanHandle("WinArena"));

    auto bus = std::make_shared<GameStates::EventManager>();
    // The feature is constructed without a bus and finds it through the locator, so the bus has to
    // be registered before OpenAsync runs. It is removed afterwards so that later tests don't pick
    // it up.
    ServiceLocator<GameStates::EventManager>::SetService(bus);
    std::vector<std::shared_ptr<const StartScreen::StartScreenStateInfo>> requests;
    bus->RegisterHandler<GameStateChangeEventArgs>([&](const GameStateChangeEventArgs& e) {
        EXPECT_EQ(e.RequestedState(), Code::System::GameState::StartScreen);
        requests.push_back(std::dynamic_pointer_cast<const StartScreen::StartScreenStateInfo>(e.StateInfo()));
    });
    feature.OpenAsync().Wait();
    ServiceLocator<GameStates::EventManager>::SetService(nullptr);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0]);
    EXPECT_EQ(requests[0]->EntryAction, StartScreen::StartScreenEntryAction::OpenHatShop);
    // Pins the number as well as the name, so inserting an enum entry before this one would be
    // noticed.
    EXPECT_EQ(static_cast<int32_t>(requests[0]->EntryAction), 14);
    EXPECT_TRUE(requests[0]->SkipCloudSync);
    EXPECT_TRUE(requests[0]->SkipSessionRefresh);
    EXPECT_EQ(requests[0]->LevelNumber, 0);
}

TEST(HatShopInstallerTests, RegistersTheEvaluatorsAndTheFeatureMadeAnewEachTime) {
    Runtime::DI::ContainerBuilder builder;
    Costumes::Wirework::HatShopInstaller().Install(builder);
    auto scope = builder.Build();
    auto feature = scope->Resolve<::Brask::Tezra::SeasonPass::IOpenableFeature>();
    ASSERT_TRUE(feature);
    // The first instance is still held by feature, so the second can't reuse its address and the
    // inequality really means a new object.
    EXPECT_NE(scope->Resolve<::Brask::Tezra::SeasonPass::IOpenableFeature>(), feature);
    std::vector<std::string> ids;
    for (const auto& evaluator : scope->ResolveAll<::Brask::Tezra::SeasonPass::IQuestActionEvaluator>())
        ids.push_back(evaluator->GetActionId());
    // The list is compared in order, so changing the order of registration in the installer fails
    // here too.
    EXPECT_EQ(ids, (std::vector<std::string>{"CollectCostumesFromSet", "CompleteCostumeSet", "UpgradeHats"}));

    Runtime::DI::ContainerBuilder withCostumes;
    Costumes::Wirework::HatShopInstaller().Install(withCostumes);
    // The localizers' dependencies are registered after the installer has run, which works because
    // they are looked up when something is resolved. The first container was built without them
    // for the same reason.
    withCostumes.RegisterInstance(std::shared_ptr<Costumes::ICostumeController>(std::make_shared<SetNames>()));
    // Null arguments are enough because the localizers are only created here and never asked for a
    // text.
    withCostumes.RegisterInstance(std::make_shared<Costumes::CostumeTierProvider>(nullptr, nullptr));
    auto localizers = withCostumes.Build();
    EXPECT_TRUE(localizers->Resolve<::Brask::Tezra::SeasonPass::ICollectCostumeSetQuestLocalizer>());
    EXPECT_TRUE(localizers->Resolve<::Brask::Tezra::SeasonPass::ICompleteCostumeSetQuestLocalizer>());
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::SeasonPass
