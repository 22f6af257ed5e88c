/*
 * Checks what a season's perks and its premium resource change: the amounts and sprite names other
 * code asks for, whether the pass is on sale, and which scene objects are shown or kept. Perks sit
 * on the season blueprint and are read through a provider that answers for the current season, so
 * moving the clock past the season switches them off. The overriders also require the premium
 * pass, whereas the screen widgets follow the perks alone. The table-driven tests build fresh
 * objects for each row, so nothing carries over. The widget rows publish the provider in the
 * ServiceLocator before the widgets run and empty the slot at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonPassPurchaseAvailability.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/rewards/SeasonPassPassiveRewards.h"
#include "season_pass/ui/PassiveRewardWidgets.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Graphic.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using PassiveRewards::SeasonPassPassiveRewardsProvider;

// Owns the premium pass or not, as the test says.
class SeasonPassPassiveRewardsTestsPremium final : public Tiers::SeasonPassClaimableRewardsProvider {
public:
    // The base class needs its collaborators to be constructed, so it gets idle ones: no server,
    // no resources and an empty store. The seasons and the clock are the caller's, so this object
    // and the perk provider see the same current season.
    SeasonPassPassiveRewardsTestsPremium(std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons,
                                         std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock)
        : SeasonPassClaimableRewardsProvider(seasons,
                                             std::make_shared<Players::PlayerSeasonPassCacheController>(
                                                 std::make_shared<NoServer>(), std::make_shared<NoServer>(), seasons,
                                                 std::make_shared<Quests::ServerSideQuestProcessor>(
                                                     clock, seasons, std::make_shared<Section<SeasonPassData>>()),
                                                 std::make_shared<FakeDebugLogger>()),
                                             std::make_shared<Tiers::SeasonPassTierController>(seasons, clock),
                                             std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>(),
                                             std::make_shared<OnlineSession>(), std::make_shared<HeldResources>(),
                                             std::make_shared<ObjectStore>()) {}
    // Replaces the base class's own decision, so a test changes ownership by setting a flag and
    // needs no resource amounts.
    bool IsPremiumAvailable() const override { return owned; }
    bool owned = false;
};

struct PassiveRig {
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons =
        std::make_shared<Blueprints::SeasonalBlueprintProvider>(std::make_shared<NoBlueprintClients>(), clock,
                                                                std::make_shared<FakeDebugLogger>());
    // Built before the constructor body hands over the season, so the provider must look the
    // season up when asked and not when constructed.
    std::shared_ptr<SeasonPassPassiveRewardsProvider> provider =
        std::make_shared<SeasonPassPassiveRewardsProvider>(seasons);
    std::shared_ptr<SeasonPassPassiveRewardsTestsPremium> premium =
        std::make_shared<SeasonPassPassiveRewardsTestsPremium>(seasons, clock);

    // Sets up one season, At(1) to At(20), with the clock inside it at At(10). The perks keep the
    // order they are given in, which the duplicate case depends on.
    PassiveRig(std::vector<std::pair<std::string, std::string>> perks) {
        clock->now = At(10);
        auto season = Season(1, At(1), At(20), At(22));
        for (auto& [name, param] : perks) {
            Blueprints::SeasonPassPassiveReward perk;
            perk.Name = name;
            perk.Param = param;
            season->PassiveRewards.push_back(perk);
        }
        // The season is handed over after its perks are filled in, so it is complete from the
        // moment the provider can see it.
        seasons->SetBlueprints({season});
    }
};

TEST(SeasonPassPassiveRewardsTest, APerkCountsOnlyUnderItsExactNameWithAWholeAmountAboveZero) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> perks;
        std::optional<int32_t> aimingLine;
    };
    // "12" gives 12. "0" and "-2" are numbers but not above zero, and "x" is no number, so all
    // three give no amount at all rather than 0. Of two entries with the same name the first
    // counts: 4, and neither 9 nor the sum 13.
    const Case cases[] = {
        {"a positive amount", {{"AimingLine", "12"}}, 12},
        {"zero", {{"AimingLine", "0"}}, std::nullopt},
        {"negative", {{"AimingLine", "-2"}}, std::nullopt},
        {"not a number", {{"AimingLine", "x"}}, std::nullopt},
        {"another letter case", {{"aimingline", "12"}}, std::nullopt},
        {"the first of two", {{"AimingLine", "4"}, {"AimingLine", "9"}}, 4},
        {"another perk only", {{"OOBExtraCard", "2"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassiveRig rig(c.perks);
        EXPECT_EQ(rig.provider->TryGetAmountForPassiveReward(PassiveRewardTypes::AimingLine), c.aimingLine);
        // Having a perk means having a usable amount, so a listed perk with amount 0 counts as
        // absent here too.
        EXPECT_EQ(rig.provider->HasPassiveReward(PassiveRewardTypes::AimingLine), c.aimingLine.has_value());
    }
}

TEST(SeasonPassPassiveRewardsTest, TheOverridersReplaceTheBaseOnlyForPremiumOwnersAndWhileASeasonRuns) {
    // The amounts differ from the bases used below, 2 against 3 birds and 30 against 10 dots, so a
    // result shows whether it came from the perk or from the base.
    PassiveRig rig({{"OOBExtraCard", "2"}, {"AimingLine", "30"}});
    // The same three overriders serve all the phases below, so they have to read the ownership and
    // the season again at each Get.
    PassiveRewards::SeasonPassAmountOfBirdsOverrider birds(rig.premium, rig.provider);
    PassiveRewards::SeasonPassOutOfBirdsCardSpriteOverrider sprite(rig.premium, rig.provider);
    PassiveRewards::SeasonPassTrajectoryMarkerDotsOverrider dots(rig.premium, rig.provider);

    EXPECT_EQ(birds.Get(3), 3) << "no premium pass: the base stands";
    EXPECT_EQ(sprite.Get("cards_default"), "cards_default");
    EXPECT_EQ(dots.Get(10), 10);
    EXPECT_TRUE(rig.provider->HasPassiveReward(PassiveRewardTypes::OOBExtraCard)) << "the perk itself still shows";

    rig.premium->owned = true;
    EXPECT_EQ(birds.Get(3), 2) << "the perk's amount replaces the base, even when smaller";
    // The perk's parameter is "2", yet the result is a sprite name, so the perk's presence decides
    // here and its amount is not used as the name.
    EXPECT_EQ(sprite.Get("cards_default"), "cards_purple");
    EXPECT_EQ(dots.Get(10), 30);

    // At(25) is past the grace end At(22). The pass is still marked as owned, so the missing
    // season alone explains the return to the bases.
    rig.clock->now = At(25);
    EXPECT_EQ(birds.Get(3), 3) << "no season runs";
    EXPECT_EQ(sprite.Get("cards_default"), "cards_default");
    EXPECT_EQ(dots.Get(10), 10);
    EXPECT_FALSE(rig.provider->HasPassiveReward(PassiveRewardTypes::AimingLine));
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass

namespace Brask::Tezra::SeasonPass {
namespace {

// The two answers are not opposites: without a pack, a running season or the feature, both are
// false, so callers cannot derive one from the other.
TEST(SeasonPassPurchaseAvailabilityTest, ThePassIsForSaleUntilOwnedAndNeitherWithoutAPackASeasonOrTheFeature) {
    struct Case {
        const char* name;
        bool enabled;
        bool seasonRuns;
        std::string sparkleId;
        std::optional<int64_t> premium;
        bool buyable;
        bool owned;
    };
    // A missing premium resource and an amount of 0 are treated alike: still for sale, not owned.
    // The last three rows hold an amount of 1, so ignoring the condition they break would show up
    // as owned.
    const Case cases[] = {
        {"no premium resource", true, true, "VudariZizu", std::nullopt, true, false},
        {"premium amount 0", true, true, "VudariZizu", 0, true, false},
        {"premium amount 1", true, true, "VudariZizu", 1, false, true},
        {"a season without a pack", true, true, "", 1, false, false},
        {"no season runs", true, false, "VudariZizu", 1, false, false},
        {"the season pass is off", false, true, "VudariZizu", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
        // At(10) lies inside the season set up below, while At(25) is beyond its end and its grace
        // period.
        clock->now = c.seasonRuns ? At(10) : At(25);
        auto seasons = std::make_shared<Blueprints::SeasonalBlueprintProvider>(
            std::make_shared<NoBlueprintClients>(), clock, std::make_shared<FakeDebugLogger>());
        auto season = Season(1, At(1), At(20), At(22));
        season->SparkleId = c.sparkleId;
        seasons->SetBlueprints({season});
        auto configuration = std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
        configuration->value.IsEnabled = c.enabled;
        auto resources = std::make_shared<HeldResources>();
        // Without an amount the entry is left out, so the lookup returns null. The row with 0
        // stores the entry and yields a resource whose amount is 0, which is why both rows are
        // needed.
        if (c.premium)
            resources->amounts[Resources::SeasonPassResourceIdHelper::GetPremiumResourceId(season->Id())] = *c.premium;
        Purchases::SeasonPassPurchaseAvailabilityProvider availability(configuration, seasons, resources);
        EXPECT_EQ(availability.Get(), c.buyable);
        EXPECT_EQ(availability.HasPurchasedCurrentPass(), c.owned);
    }
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass

namespace Brask::Tezra::SeasonPass {
namespace {

// The premium stub of the rig stays unowned and is not published, so the label and the enabler
// have nothing but the perk provider to go by.
TEST(SeasonPassPassiveRewardScreensTest, TheLabelAndTheEnablerFollowThePerksWhateverThePass) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> perks;
        bool combinedSet;
        bool aiming, extra, combined;
        std::string label;
    };
    // With both perks and a combined object, that object replaces the two single ones; without it
    // both singles show. With the aiming line alone the combined object stays off although it is
    // set. The label shows the extra card's amount, 2, as "+2" and keeps its text when that perk
    // is missing.
    const Case cases[] = {
        {"both perks with the combined object",
         {{"AimingLine", "30"}, {"OOBExtraCard", "2"}},
         true,
         false,
         false,
         true,
         "+2"},
        {"both perks without it", {{"AimingLine", "30"}, {"OOBExtraCard", "2"}}, false, true, true, false, "+2"},
        {"the aiming line only", {{"AimingLine", "30"}}, true, true, false, false, "as it was"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each row and ahead of the game objects, so a row starts without the
        // labels and objects of the row before.
        Engine::EngineLoop loop;
        PassiveRig rig(c.perks);
        ::ServiceLocator<ISeasonPassPassiveRewardsProvider>::SetService(rig.provider);
        auto* text = Engine::GameObject::Create("Label")->AddComponent<Engine::UI::Text>();
        // A marker text, so that a label left untouched can be told from one that was cleared.
        text->SetText("as it was");
        text->GameObject()->AddComponent<PassiveRewards::SeasonPassAmountOfBirdsLabel>();
        auto* enabler =
            Engine::GameObject::Create("Enabler")->AddComponent<PassiveRewards::PassiveRewardsSceneObjectEnabler>();
        enabler->aimingLine = Engine::GameObject::Create("Aiming");
        enabler->extraBird = Engine::GameObject::Create("Extra");
        // Left unset in one row, where the enabler must cope without the combined object and fall
        // back to the single ones.
        if (c.combinedSet) enabler->aimingLineAndExtraBird = Engine::GameObject::Create("Both");
        // One frame at 60 per second lets the components do their start-up work. The provider has
        // to be in the locator by then.
        loop.Step(1.0 / 60.0);
        EXPECT_EQ(text->GetText(), c.label);
        EXPECT_EQ(enabler->aimingLine->ActiveSelf(), c.aiming);
        EXPECT_EQ(enabler->extraBird->ActiveSelf(), c.extra);
        // The field is unset in the other rows, so reading its active flag there would go through
        // a null pointer.
        if (c.combinedSet) {
            EXPECT_EQ(enabler->aimingLineAndExtraBird->ActiveSelf(), c.combined);
        }
        ::ServiceLocator<ISeasonPassPassiveRewardsProvider>::SetService(nullptr);
    }
}

TEST(SeasonPassPassiveRewardScreensTest, TheInfoPopupDestroysThePagesOfPerksTheSeasonLacks) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> perks;
        bool aimingPage, extraCardPage;
    };
    // In the third row the season does list the aiming line, but an amount of 0 does not count as
    // having the perk, so that page goes as well.
    const Case cases[] = {
        {"both perks", {{"AimingLine", "30"}, {"OOBExtraCard", "2"}}, true, true},
        {"the aiming line only", {{"AimingLine", "30"}}, true, false},
        {"the extra card only, the aiming line at 0", {{"AimingLine", "0"}, {"OOBExtraCard", "2"}}, false, true},
        {"no perks", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::EngineLoop loop;
        PassiveRig rig(c.perks);
        ::ServiceLocator<ISeasonPassPassiveRewardsProvider>::SetService(rig.provider);
        Engine::GameObject* root = Engine::GameObject::Create("Popup");
        // The root is inactive while the popup is added and its pages are assigned. Otherwise the
        // component could start up with the page fields still empty.
        root->SetActive(false);
        auto* popup = root->AddComponent<PassiveRewards::PassiveRewardsInfoPopup>();
        popup->aimingLinePage = Engine::GameObject::Create("AimingPage");
        popup->outOfBirdsExtraCardPage = Engine::GameObject::Create("ExtraCardPage");
        // Activation comes after both pages are in place, so the popup's start-up work finds them.
        root->SetActive(true);
        // A frame passes before the checks, so start-up work and any destruction put off to the
        // end of the frame are done.
        loop.Step(1.0 / 60.0);
        // The field yields null once its object is destroyed, so this tests whether the page still
        // exists and not whether it is merely hidden.
        EXPECT_EQ(popup->aimingLinePage.Get() != nullptr, c.aimingPage);
        EXPECT_EQ(popup->outOfBirdsExtraCardPage.Get() != nullptr, c.extraCardPage);
        ::ServiceLocator<ISeasonPassPassiveRewardsProvider>::SetService(nullptr);
    }
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
