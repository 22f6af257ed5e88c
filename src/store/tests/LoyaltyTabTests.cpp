/*
 * Checks the loyalty tab and its rows on objects built by hand, without loading a template. The
 * fixture supplies three tiers, 250 points and a real controller over fake data. One test drives
 * the tab through Init, SetScrollAreaBound and Refresh; the other two give a row its services,
 * then its data through Refresh, and then call OnClaimClicked. Results are read from the widgets
 * and from a reward system that records handouts, and since the controller is shared within a
 * test, an earlier claim affects what can be claimed later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/SmallSections.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/shop/LoyaltyTab.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::LoyaltyProgram::UI {
namespace {

using LoyaltyTabTestsSource = Rewards::RewardModels::RewardSource;
using LoyaltyTabTestsRewardType = Rewards::RewardModels::RewardType;

// Both data sources of the controller in one object: Value() returns the saved loyalty data, while
// the inherited value member is the configuration. The names differ only in their first letter, so
// take care which one a test changes.
class TabTestsData final
    : public Commons::Persistence::IPersistentDataProvider<Player::PersistentLoyaltyData>,
      public Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration> {
public:
    std::shared_ptr<Player::PersistentLoyaltyData> Value() const override { return loyalty; }
    std::shared_ptr<Player::PersistentLoyaltyData> loyalty = std::make_shared<Player::PersistentLoyaltyData>();
};

// Finishes without doing any work, for the overrides whose routines the tests do not examine.
Engine::Routine TabTestsNothing() { co_return; }

// Keeps two records of a claim: one entry in handouts for each call and one entry in handedTypes
// for each reward. An empty reward list therefore still leaves a handout, which the row test
// depends on because its tier has no rewards.
class TabTestsRewardSystem final : public Rewards::IRewardSystem {
public:
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, LoyaltyTabTestsSource source,
                                         Rewards::RewardCallbackData, int32_t renderQueue, Rewards::RewardSourceInfoPtr,
                                         bool) override {
        handouts.emplace_back(source, renderQueue);
        // A null reward is recorded as Undefined and not skipped, so handedTypes keeps the length
        // and order of the list it was given.
        for (const auto& reward : rewards)
            handedTypes.push_back(reward ? reward->RewardType() : LoyaltyTabTestsRewardType::Undefined);
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        // The failure is not fatal, so the completed task below still lets the claim run on.
        ADD_FAILURE() << "the rows hand out through the list form";
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, LoyaltyTabTestsSource) override {}
    Engine::Routine EndHandoutFlow(LoyaltyTabTestsSource) override { return TabTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return TabTestsNothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, LoyaltyTabTestsSource, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return TabTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return TabTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return TabTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return TabTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return TabTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(Rewards::RewardModels::RewardType) override { return {}; }
    std::vector<std::pair<LoyaltyTabTestsSource, int32_t>> handouts;
    std::vector<LoyaltyTabTestsRewardType> handedTypes;
};

// A costume that carries what is to be given in its place when the player already owns it. The
// replacement is fixed at construction, and whether to use it is decided by the code that hands
// out the reward, not here.
class TabTestsHatReward final : public Rewards::BaseReward, public Rewards::ICostumeReward {
public:
    explicit TabTestsHatReward(Rewards::RewardPtr replacement)
        : BaseReward(LoyaltyTabTestsRewardType::Costume, 1, "hat", "", ""), m_replacement(std::move(replacement)) {}
    Costumes::CostumePartId CostumePartId() const override { return {"Pirate", "Red"}; }
    Rewards::RewardPtr ReplacementReward() const override { return m_replacement; }

private:
    Rewards::RewardPtr m_replacement;
};

// Every tier reward is the same hat.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> TabTestsHatFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    // A single hat, worth 50 pearls when replaced, is built once and captured by value. The lambda
    // keeps it alive as long as the factory holds the lambda, and each call other than TryCreate
    // returns this same object.
    Rewards::RewardPtr hat = std::make_shared<TabTestsHatReward>(
        std::make_shared<Rewards::BaseReward>(LoyaltyTabTestsRewardType::BlackPearl, 50, "pearls", "", ""));
    factory->build = [hat](const Rewards::Testing::FakeRewardFactory::Call& call) -> Rewards::RewardPtr {
        return call.entry == Rewards::Testing::FakeRewardFactory::Entry::TryCreate ? nullptr : hat;
    };
    return factory;
}

// An inventory with one switch. The tests change owned between claims, so the answer depends on
// the moment of the question and not on when the inventory was registered.
class TabTestsHats final : public Costumes::IReadOnlyCostumeInventoryController {
public:
    // Only BirdId is compared, with the value Red that the hat's part id contains; the rest of the
    // id plays no part in the answer.
    bool IsPartOwned(const Costumes::CostumePartId& part) override { return owned && part.BirdId == "Red"; }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return owned; }
    bool owned = false;
};

class LoyaltyTabTest : public EngineTests::EngineTest {
protected:
    // The tiers get thresholds but no rewards, since the row tests put what they need into the row
    // data. With 250 points, tiers 0 and 1 are reached and tier 2 is not.
    LoyaltyTabTest() {
        data->value.LoyaltyProgramRewards.clear();
        for (int32_t required : {100, 200, 500}) {
            Configuration::LoyaltyElementData tier;
            tier.RequiredLoyaltyPoints = required;
            data->value.LoyaltyProgramRewards.push_back(tier);
        }
        data->loyalty->LoyaltyPoints = 250;
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(coordinator);
    }
    // The locator is reached through static calls, so the coordinator is taken out here and does
    // not stay registered for the next test.
    ~LoyaltyTabTest() override { ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(nullptr); }

    // Builds the smallest emblem the tab test needs, with a level label, and switches it off
    // because it serves as the source for a copy and is not meant to be seen itself.
    GUIEmblem* EmblemTemplate() {
        auto* emblem = MakeWith<GUIEmblem>("EmblemTemplate");
        emblem->m_level = Make("Level")->AddComponent<Engine::Widgets::Label>();
        emblem->GameObject()->SetActive(false);
        return emblem;
    }

    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<TabTestsData> data = std::make_shared<TabTestsData>();
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    // Declared after data and events because members are initialised in declaration order and the
    // constructor call uses both.
    std::shared_ptr<LoyaltyProgramController> controller =
        std::make_shared<LoyaltyProgramController>(data, data, events, nullptr);
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Shop");
};

TEST_F(LoyaltyTabTest, TheTabListsTheUnclaimedTiersShowsTheNextGoalAndWidensItsListToTheBound) {
    // The claim comes before Init so that the tab has a claimed tier to leave out when it builds
    // its rows.
    controller->ClaimReward(0);
    ASSERT_TRUE(controller->IsClaimed(0));
    auto* tab = MakeWith<GUILoyaltyProgram>("Tab");
    tab->m_pointAmountLabel = Make("Points")->AddComponent<Engine::Widgets::Label>();
    tab->m_emblemTemplate = EmblemTemplate();
    tab->m_emblemParent = Make("EmblemParent")->Transform();
    auto* panel = Make("List")->AddComponent<Engine::Widgets::Panel>();
    panel->SetBaseClipRegion({10.0f, 20.0f, 100.0f, 300.0f});
    tab->m_clippingMask = panel;

    tab->Init(layer, controller);
    std::vector<std::pair<int32_t, int32_t>> rows;
    // The rows are read from the tab's own list, as this test assigns no scroll view populator.
    for (const auto& row : tab->Rows()) {
        const auto* tier = dynamic_cast<const LoyaltyTabRowData*>(row.get());
        ASSERT_NE(tier, nullptr);
        rows.emplace_back(tier->LoyaltyDataIndex, tier->DataListIndex);
    }
    // Each pair holds the tier's index in the configuration and its position in the list. With
    // tier 0 claimed, tiers 1 and 2 move up to positions 0 and 1 but keep their configuration
    // index, so the two numbers must not be mixed up.
    EXPECT_EQ(rows, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 1}}));
    EXPECT_EQ(tab->m_pointAmountLabel->Text(), "250 / 500");
    ASSERT_NE(tab->Emblem(), nullptr);
    EXPECT_EQ(tab->Emblem()->CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(tab->Emblem()->Transform()->LocalPosition().x, -30.0f);
    // Tier 1 makes this true: it needs 200 of the 250 points and is still unclaimed. Tier 2 alone
    // would not be enough.
    EXPECT_TRUE(GUILoyaltyProgram::IsAnyRewardClaimable(*controller, tab->Rows()));

    // Only the width of the clip region may change. A bound of -320 gives a width of 640, twice
    // its distance from zero, while x, y and height keep the values set above.
    tab->SetScrollAreaBound(-320.0f);
    const Engine::Vector4 region = panel->BaseClipRegion();
    EXPECT_FLOAT_EQ(region.x, 10.0f);
    EXPECT_FLOAT_EQ(region.y, 20.0f);
    EXPECT_FLOAT_EQ(region.z, 640.0f);
    EXPECT_FLOAT_EQ(region.w, 300.0f);

    data->loyalty->LoyaltyPoints = 600;
    tab->Refresh();
    EXPECT_EQ(tab->m_pointAmountLabel->Text(), "600") << "past the top goal the points stand alone";
}

// Follows one row through a refused claim, a successful claim and reuse for another tier. The row
// data is filled by hand, so a lambda takes the place of the list's removal.
TEST_F(LoyaltyTabTest, ARowClaimsAReachedTierLeavesTheListOnceHandedOutAndHandsNothingOutWhenNothingIsRecorded) {
    auto* row = MakeWith<GUILoyaltyElement>("Row");
    row->m_claimButton = Make("Claim")->AddComponent<Brask::Tezra::UI::GUI::Button>();
    row->m_collectedObject = Make("Collected");
    row->m_requiredPointsObject = Make("Required");
    row->m_requiredPointsLabel = Make("RequiredLabel")->AddComponent<Engine::Widgets::Label>();
    auto rewardSystem = std::make_shared<TabTestsRewardSystem>();
    LoyaltyRowServices services;
    services.RewardSystem = rewardSystem;
    services.EventManager = events;
    // Ownership is given explicitly here. The hat test leaves it out and registers an inventory
    // with the service locator for the row to find.
    services.Ownership = LoyaltyRewardOwnership{};
    row->SetServices(services);
    std::vector<int32_t> removed;
    auto data0 = std::make_shared<LoyaltyTabRowData>();
    // The two indices differ on purpose of the checks below: the claim concerns tier 1, while the
    // removal must name list position 0.
    data0->LoyaltyDataIndex = 1;
    data0->DataListIndex = 0;
    data0->RequiredLoyaltyPoints = 200;
    data0->Layer = layer;
    data0->Controller = controller;
    data0->Remove = [&removed](int32_t index) { removed.push_back(index); };
    row->Refresh(data0);
    EXPECT_TRUE(row->m_claimButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(row->m_requiredPointsObject->ActiveSelf());
    EXPECT_EQ(row->m_requiredPointsLabel->Text(), "200");

    // With this flag on, the controller records no claim, so the row must neither hand out nor
    // remove anything. The second press shows that a refused claim does not leave the row blocked,
    // and the later press with the flag off must still succeed.
    data->value.ABGroupDisableLoyaltyPoints = true;
    for (int press = 0; press < 2; ++press) EXPECT_TRUE(row->OnClaimClicked()->HasFinished());
    EXPECT_TRUE(rewardSystem->handouts.empty());
    EXPECT_TRUE(removed.empty());

    data->value.ABGroupDisableLoyaltyPoints = false;
    EXPECT_TRUE(row->OnClaimClicked()->HasFinished());
    EXPECT_EQ(rewardSystem->handouts,
              (std::vector<std::pair<LoyaltyTabTestsSource, int32_t>>{{LoyaltyTabTestsSource::LoyaltyProgram, 4700}}));
    // The removal callback receives the list position 0 and not the tier index 1, and it is called
    // once although the button was pressed three times in all.
    EXPECT_EQ(removed, std::vector<int32_t>{0});
    EXPECT_TRUE(row->m_collectedObject->ActiveSelf());
    EXPECT_FALSE(row->m_claimButton->GameObject()->ActiveSelf());

    // The row follows the points until it is destroyed.
    data->loyalty->LoyaltyPoints = 100;
    // The copy keeps the layer, controller and removal callback of data0 and changes only the
    // tier. Refreshing with it also shows that a row which displayed a collected tier can be used
    // again for an unclaimed one.
    auto data1 = std::make_shared<LoyaltyTabRowData>(*data0);
    data1->LoyaltyDataIndex = 2;
    data1->RequiredLoyaltyPoints = 500;
    row->Refresh(data1);
    EXPECT_TRUE(row->m_requiredPointsObject->ActiveSelf());
    data->loyalty->LoyaltyPoints = 500;
    // The points are written first because the event tells the row to look again. The 400 is the
    // step from 100 to 500, and 500 points against a threshold of 500 count as reached.
    events->Send(Billing::LoyaltyPointsChangedEventArgs{400, "test"});
    EXPECT_FALSE(row->m_requiredPointsObject->ActiveSelf());
    EXPECT_TRUE(row->m_claimButton->GameObject()->ActiveSelf());
}

TEST_F(LoyaltyTabTest, ARowHandsOutAnOwnedHatAsItsReplacementByTheLocatedInventory) {
    auto hats = std::make_shared<TabTestsHats>();
    ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::SetService(hats);
    // Clears the locator however the test is left. As restore is declared after hats, it is
    // destroyed first, so the inventory is still alive when it is taken out.
    struct Restore {
        ~Restore() { ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::SetService(nullptr); }
    } restore;
    // The first pass claims the hat while it is not owned and expects a costume; the second claims
    // it as owned and expects the pearls.
    for (const bool owned : {false, true}) {
        hats->owned = owned;
        auto* row = MakeWith<GUILoyaltyElement>("Row");
        // A new reward system for each pass keeps the records apart, so handedTypes is expected to
        // hold exactly one entry.
        auto rewardSystem = std::make_shared<TabTestsRewardSystem>();
        LoyaltyRowServices services;
        services.RewardFactory = TabTestsHatFactory();
        services.RewardSystem = rewardSystem;
        services.EventManager = events;
        row->SetServices(services);
        auto tier = std::make_shared<LoyaltyTabRowData>();
        // The second pass uses tier 1 because the first has already claimed tier 0 on the same
        // controller. Both thresholds, 100 and 200, are within the 250 points.
        tier->LoyaltyDataIndex = owned ? 1 : 0;
        tier->RequiredLoyaltyPoints = owned ? 200 : 100;
        // One default entry is enough to have one reward built, as the factory returns the hat
        // whatever the entry contains.
        tier->RewardsData.resize(1);
        tier->Layer = layer;
        tier->Controller = controller;
        row->Refresh(tier);
        EXPECT_TRUE(row->OnClaimClicked()->HasFinished());
        EXPECT_EQ(rewardSystem->handedTypes,
                  std::vector<LoyaltyTabTestsRewardType>{owned ? LoyaltyTabTestsRewardType::BlackPearl
                                                               : LoyaltyTabTestsRewardType::Costume})
            << (owned ? "owned" : "not owned");
    }
}

}  // namespace
}  // namespace Brask::Tezra::LoyaltyProgram::UI
