/*
 * Checks the rules behind the rows of loyalty tiers: whether a player can use a tier's rewards,
 * what state the claim button takes, what a claim hands out, and how a row is arranged. The state
 * and claim tests run a real LoyaltyProgramController over a fixture that keeps points and tier
 * thresholds in one shared data object, so a test can change that object between calls and the
 * controller follows. Claims end in a recording reward system, which tells a real handout from a
 * refused press. The remaining checks call LoyaltyTierRows directly with hand-made rewards and
 * small ownership functions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/routines/Routine.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/SmallSections.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/shop/LoyaltyTierRows.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::LoyaltyProgram::UI {
namespace {

using LoyaltyTierRowsTestsRewardType = Rewards::RewardModels::RewardType;
using LoyaltyTierRowsTestsSource = Rewards::RewardModels::RewardSource;

// One object plays both the saved loyalty record and the tweak configuration, which is why the
// fixture passes the same pointer to the controller twice. The inherited `value` holds the tiers
// and the switch that turns points off.
class RowsTestsData final
    : public Commons::Persistence::IPersistentDataProvider<Player::PersistentLoyaltyData>,
      public Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration> {
public:
    // Hands out the shared record itself, so points set through `loyalty` are the points the
    // controller reads.
    std::shared_ptr<Player::PersistentLoyaltyData> Value() const override { return loyalty; }
    std::shared_ptr<Player::PersistentLoyaltyData> loyalty = std::make_shared<Player::PersistentLoyaltyData>();
};

// A reward tied to a named card. The type is a parameter because feathers and spells are both
// looked up through Identifier(), "Red" as a bird and "Chili" as a spell.
class RowsTestsCardReward final : public Rewards::BaseReward, public Rewards::IRewardWithIdentifier {
public:
    RowsTestsCardReward(Rewards::RewardModels::RewardType type, std::string card)
        : BaseReward(type, 10, "card", "", ""), m_card(std::move(card)) {}
    std::string Identifier() const override { return m_card; }

private:
    std::string m_card;
};

// A hat with an optional substitute. The replacement may be null, as in the obtainability cases;
// the test of owned costumes passes pearls, since that is what takes the hat's place.
class RowsTestsCostumeReward final : public Rewards::BaseReward, public Rewards::ICostumeReward {
public:
    RowsTestsCostumeReward(Costumes::CostumePartId part, Rewards::RewardPtr replacement)
        : BaseReward(LoyaltyTierRowsTestsRewardType::Costume, 1, "hat", "", ""),
          m_part(std::move(part)),
          m_replacement(replacement) {}
    Costumes::CostumePartId CostumePartId() const override { return m_part; }
    Rewards::RewardPtr ReplacementReward() const override { return m_replacement; }

private:
    Costumes::CostumePartId m_part;
    Rewards::RewardPtr m_replacement;
};

// The co_return makes this a coroutine that ends on its first run, so a caller that waits on it is
// never held up.
Engine::Routine RowsTestsNothing() { co_return; }

// Records handouts made through the list form of GiveRewardsAsync and answers the rest of the
// interface with empty results. Both async forms return finished tasks, so a claim can be checked
// straight after the call without running a loop.
class RowsTestsRewardSystem final : public Rewards::IRewardSystem {
public:
    struct Handout {
        size_t count;
        LoyaltyTierRowsTestsSource source;
        int32_t renderQueue;
        bool registers;
    };
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, LoyaltyTierRowsTestsSource source,
                                         Rewards::RewardCallbackData, int32_t renderQueue, Rewards::RewardSourceInfoPtr,
                                         bool registers) override {
        handouts.push_back({rewards.size(), source, renderQueue, registers});
        return Runtime::CompletedTask();
    }
    // A claim that took this overload would leave `handouts` empty, so it fails the test here with
    // a clear reason instead of a puzzling count later.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        ADD_FAILURE() << "the rows hand out through the list form";
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, LoyaltyTierRowsTestsSource) override {}
    Engine::Routine EndHandoutFlow(LoyaltyTierRowsTestsSource) override { return RowsTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return RowsTestsNothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, LoyaltyTierRowsTestsSource, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return RowsTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return RowsTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return RowsTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return RowsTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return RowsTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(LoyaltyTierRowsTestsRewardType) override { return {}; }
    std::vector<Handout> handouts;
};

// A player with 150 points facing tiers at 100 and 200: tier 0 is reached and tier 1 is not, which
// gives the tests one tier on each side of the limit.
struct RowsFixture {
    std::shared_ptr<RowsTestsData> data = std::make_shared<RowsTestsData>();
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<LoyaltyProgramController> controller;
    RowsTestsRewardSystem rewards;

    RowsFixture() {
        // Drops whatever tiers the configuration starts with, so that index 0 is the 100-point
        // tier and index 1 the 200-point one.
        data->value.LoyaltyProgramRewards.clear();
        for (int32_t required : {100, 200}) {
            Configuration::LoyaltyElementData tier;
            tier.RequiredLoyaltyPoints = required;
            data->value.LoyaltyProgramRewards.push_back(tier);
        }
        data->loyalty->LoyaltyPoints = 150;
        controller = std::make_shared<LoyaltyProgramController>(data, data, events, nullptr);
    }
};

TEST(LoyaltyTierRowsTest, FeathersForABirdThePlayerLacksHideTheClaimButtonOfAReachedTier) {
    // OwnsCostume stays unset here: the costume case is decided by whether the player has the bird
    // that would wear the hat.
    LoyaltyRewardOwnership ownership;
    ownership.HasCard = [](const std::string& card) { return card == "Red"; };
    ownership.UnlockedSpells = {"Chili"};
    const Rewards::RewardPtr plain =
        std::make_shared<Rewards::BaseReward>(LoyaltyTierRowsTestsRewardType::HardCurrency, 5, "", "", "");
    struct Case {
        Rewards::RewardList rewards;
        bool obtainable;
    };
    // A tier counts as obtainable when no reward in it is blocked. Currency is never blocked here,
    // and "Red" and "Chili" are held. One feather reward for the missing "Bomb" spoils the whole
    // tier, even next to plain currency, and a hat for "Bomb" does the same.
    const Case cases[] = {
        {{plain}, true},
        {{std::make_shared<RowsTestsCardReward>(LoyaltyTierRowsTestsRewardType::Feathers, "Red"), plain}, true},
        {{std::make_shared<RowsTestsCardReward>(LoyaltyTierRowsTestsRewardType::AquilorSpell, "Chili")}, true},
        {{plain, std::make_shared<RowsTestsCardReward>(LoyaltyTierRowsTestsRewardType::Feathers, "Bomb")}, false},
        {{std::make_shared<RowsTestsCostumeReward>(Costumes::CostumePartId{"Pirate", "Bomb"}, nullptr)}, false},
    };
    // The index is streamed because the cases carry no name; a failure then shows which one broke.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(LoyaltyTierRows::IsRewardsObtainable(cases[i].rewards, ownership), cases[i].obtainable) << i;

    RowsFixture f;
    // The three flags read, in order: already claimed, not reached yet, claim button shown. Tier 0
    // is reached with 150 of 100 points, so obtainability alone decides the button; tier 1 needs
    // 200 and stays locked although its rewards are obtainable.
    EXPECT_EQ(LoyaltyTierRows::ClaimButtonState(*f.controller, 0, false), (LoyaltyTierRowState{false, false, false}));
    EXPECT_EQ(LoyaltyTierRows::ClaimButtonState(*f.controller, 0, true), (LoyaltyTierRowState{false, false, true}));
    EXPECT_EQ(LoyaltyTierRows::ClaimButtonState(*f.controller, 1, true), (LoyaltyTierRowState{false, true, false}));
}

TEST(LoyaltyTierRowsTest, AClaimHandsOutOnlyWhatTheControllerRecordedAndOnlyOnce) {
    RowsFixture f;
    const Rewards::RewardList tier{
        std::make_shared<Rewards::BaseReward>(LoyaltyTierRowsTestsRewardType::HardCurrency, 5, "", "", "")};
    // Switching points off makes the controller refuse the claim. Two presses show that the
    // refusal repeats, and the later success shows that neither left the tier marked as claimed.
    f.data->value.ABGroupDisableLoyaltyPoints = true;
    for (int press = 0; press < 2; ++press) {
        auto claim = LoyaltyTierRows::Claim(*f.controller, 0, tier, f.rewards);
        // Result() is read only after the task is known to be complete, so a claim that hangs or
        // fails stops the test here.
        ASSERT_TRUE(claim.IsCompletedSuccessfully());
        EXPECT_FALSE(claim.Result());
    }
    EXPECT_TRUE(f.rewards.handouts.empty()) << "points switched off record no claim";

    f.data->value.ABGroupDisableLoyaltyPoints = false;
    EXPECT_TRUE(LoyaltyTierRows::Claim(*f.controller, 0, tier, f.rewards).Result());
    // The first claim marked tier 0 as claimed, so this one reports false and adds no second entry
    // to `handouts`.
    EXPECT_FALSE(LoyaltyTierRows::Claim(*f.controller, 0, tier, f.rewards).Result());
    ASSERT_EQ(f.rewards.handouts.size(), 1u);
    EXPECT_EQ(f.rewards.handouts[0].source, LoyaltyTierRowsTestsSource::LoyaltyProgram);
    EXPECT_EQ(f.rewards.handouts[0].renderQueue, 4700);
    EXPECT_TRUE(f.rewards.handouts[0].registers);
    // Once claimed, the tier shows no button even though its rewards are still obtainable.
    EXPECT_EQ(LoyaltyTierRows::ClaimButtonState(*f.controller, 0, true), (LoyaltyTierRowState{true, false, false}));
}

TEST(LoyaltyTierRowsTest, LayoutsContainersOwnedCostumesAndEmblemPlacement) {
    // The list holds the item count each layout is made for, and the answer is an index into it.
    // For 4 items the largest entry not above 4 is 3, at index 2; for 5 items it is 5, at index 3.
    // With 1 item and layouts for 2 and 3 none qualifies, so the last argument comes back.
    EXPECT_EQ(LoyaltyTierRows::ChooseLayout({1, 2, 3, 5}, 4, -1), 2);
    EXPECT_EQ(LoyaltyTierRows::ChooseLayout({1, 2, 3, 5}, 5, -1), 3);
    EXPECT_EQ(LoyaltyTierRows::ChooseLayout({2, 3}, 1, 1), 1) << "nothing fits: the previous choice stays";

    auto pearls = std::make_shared<Rewards::BaseReward>(LoyaltyTierRowsTestsRewardType::BlackPearl, 20, "", "", "");
    auto owned = std::make_shared<RowsTestsCostumeReward>(Costumes::CostumePartId{"Pirate", "Red"}, pearls);
    auto unowned = std::make_shared<RowsTestsCostumeReward>(Costumes::CostumePartId{"Pirate", "Bomb"}, pearls);
    LoyaltyRewardOwnership ownership;
    ownership.OwnsCostume = [](const Costumes::CostumePartId& part) { return part.BirdId == "Red"; };
    // The result keeps the order and length of the input: the owned "Red" hat at index 0 turns
    // into its pearls, the "Bomb" hat at index 1 passes through as the same object.
    const Rewards::RewardList shown = LoyaltyTierRows::ReplaceOwnedCostumes({owned, unowned}, ownership);
    EXPECT_EQ(shown[0], pearls);
    EXPECT_EQ(shown[1], unowned);

    EXPECT_EQ(LoyaltyTierRows::ContainerType(*unowned), Rewards::RewardContainerType::WithArtAndVeryLowHeaderNumber);
    EXPECT_EQ(
        LoyaltyTierRows::ContainerType(RowsTestsCardReward(LoyaltyTierRowsTestsRewardType::RainbowFeathers, "Red")),
        Rewards::RewardContainerType::WithArtAndSideNumber);
    EXPECT_EQ(LoyaltyTierRows::ContainerType(*pearls), Rewards::RewardContainerType::WithArtAndSideNumberFurtherAway);

    // The chosen tiers sit at the edges of groups of three: 0 to 2 and 6 to 8 are shifted by -30,
    // while 3 to 5 and the group starting at 9 stay at 0. Moving a group boundary by one tier
    // would break one of these checks.
    for (int32_t tier : {0, 2, 6, 8}) EXPECT_FLOAT_EQ(LoyaltyTierRows::EmblemOffset(tier).x, -30.0f) << tier;
    for (int32_t tier : {3, 5, 9}) EXPECT_FLOAT_EQ(LoyaltyTierRows::EmblemOffset(tier).x, 0.0f) << tier;
}

}  // namespace
}  // namespace Brask::Tezra::LoyaltyProgram::UI
