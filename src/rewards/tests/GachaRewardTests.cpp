/*
 * Checks what a gacha chest does from its preparation until the picked cards are handed out. A
 * pick moves a card from the chest's content to its consumed content and puts a reward into the
 * reward system's queue, where the tests read it back through the handout journal. The fixture
 * listens for opened-chest and inventory events from its construction, so the event counts cover
 * the whole test. A chest is prepared before it is picked from, because preparation hands it the
 * source that the first picked card later carries.
 */
#include <gtest/gtest.h>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/ports/saga/GachaEvents.h"
#include "player/ports/season_pass/QuestActions.h"
#include "rewards/tests/HandoutTestSupport.h"

namespace {

using namespace HandoutTesting;
using ::testing::ElementsAre;
using GachaRewardTestsLocalizationStore = ::Brask::Tezra::Frameworks::Localization::LocalizationStore;

// Writes an action as one string, such as OpenChest(Premium,1) for action OpenChest, argument
// Premium and count 1. The returned task is already complete, so a caller that awaits it can go on
// without a frame.
class RecordingQuests final : public ::Brask::Tezra::SeasonPass::IQuestActionProcessor {
public:
    Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                     Runtime::CancellationToken) override {
        calls.push_back(actionId + "(" + argument + "," + std::to_string(count) + ")");
        return Runtime::CompletedTask();
    }
    std::vector<std::string> calls;
};

class GachaRewardTest : public HandoutTest {
protected:
    GachaRewardTest() {
        events->RegisterHandler<::Brask::Tezra::Saga::GachaOpenedEventArgs>(
            [this](const ::Brask::Tezra::Saga::GachaOpenedEventArgs& args) { opened.push_back(args); });
        events->RegisterHandler<::Brask::Tezra::Player::InventoryChangeEventArgs>(
            [this](const ::Brask::Tezra::Player::InventoryChangeEventArgs& args) { inventory.push_back(args); });
    }

    // Prepares the chest with source GachaShop, details "shelf" and context "ctx"; a card handed
    // out from it shows them as @GachaShop/ctx#shelf. No frame runs here, so the preparation has
    // to end synchronously or the check fails. With the default cost of 10, a repick appears as a
    // hard currency change of -10.
    std::shared_ptr<Gacha::PremiumGachaReward> Chest(int32_t cards, std::vector<int32_t> costs = {10}) {
        auto chest = std::make_shared<Gacha::PremiumGachaReward>(1, std::move(costs), gacha, cards);
        Runtime::Task<void> prepared = chest->PreVisualizeAsync(
            std::make_shared<Rewards::DefaultRewardSource>(RewardSource::GachaShop, "shelf", "ctx"), {});
        EXPECT_TRUE(prepared.IsCompletedSuccessfully());
        return chest;
    }
    // The reward at the head of the queue and its source, as handed out.
    std::string HandOutHead() {
        // Clearing the journal first means the answer can only come from this handout; an empty
        // string says that nothing was consumed. The reward list passed in is empty, so whatever
        // is handed out comes from the queue.
        journal->entries.clear();
        Runtime::Task<void> done = system->GiveRewardsAsync({}, RewardSource::Empty, {}, -1, nullptr, false);
        RunUntilDone(done);
        auto consumed = Entries("consume:");
        return consumed.empty() ? "" : consumed.front();
    }

    std::vector<::Brask::Tezra::Saga::GachaOpenedEventArgs> opened;
    std::vector<::Brask::Tezra::Player::InventoryChangeEventArgs> inventory;
};

TEST_F(GachaRewardTest, TheFirstPickFillsTheChestOpensItAndQueuesOneCardAtTheHeadWithTheChestsSource) {
    auto chest = Chest(4);
    // A reward that already waits in the queue tells the head from the tail: without it, a card
    // appended at the end would pass the same check.
    system->RegisterReward(Tagged("older"), Source(RewardSource::Feats), false);
    int consumedSignals = 0;
    Runtime::Connection connection = chest->OnUserConsumeReward().Subscribe([&] { ++consumedSignals; });

    chest->OnUserPickCard(2);

    EXPECT_EQ(consumedSignals, 1);
    EXPECT_EQ(chest->Content().size(), 3u);
    ASSERT_EQ(chest->ConsumedContent().size(), 1u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Reward, chest->ConsumedContent()[0].second);
    EXPECT_EQ(opened[0].Type, Screens::GachaType::Premium);
    // The analytics name of the chest's source: one without a name of its own.
    EXPECT_EQ(opened[0].Source, "unknown_GachaShop");
    EXPECT_EQ(system->NumRegisteredRewards(), 2);
    const std::string picked = static_cast<TaggedReward&>(*chest->ConsumedContent()[0].second).Tag();
    EXPECT_EQ(HandOutHead(), "consume:" + picked + "@GachaShop/ctx#shelf");
}

TEST_F(GachaRewardTest, LaterPicksComeFromTheRepickSourceWithTheLatestRepickText) {
    auto chest = Chest(4);
    chest->OnUserPickCard(0);
    HandOutHead();
    // The repick is announced before the second pick, because the text recorded here becomes the
    // details of the next card's source. Its number matches the picks made so far:
    // PremiumGachaCardRepick_1 after one pick, and _0 in the test further down that announces a
    // repick without a pick.
    chest->SendAnalyticsForRepickState();
    chest->OnUserPickCard(0);

    // Only the first pick counts as opening the chest, so the second one adds no event.
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(inventory.size(), 1u);
    EXPECT_EQ(inventory[0].HardCurrencyDelta, -10);
    EXPECT_EQ(inventory[0].Type, ::Brask::Tezra::Player::InventoryChangeType::PremiumGachaCardRepick);
    EXPECT_EQ(inventory[0].Details, "PremiumGachaCardRepick_1");
    EXPECT_EQ(inventory[0].OriginalSource, "unknown_GachaShop");
    EXPECT_EQ(inventory[0].Context, "ctx");
    const std::string picked = static_cast<TaggedReward&>(*chest->ConsumedContent()[1].second).Tag();
    // The repicked card no longer carries the shop as its source: it comes from PremiumGacha, with
    // the repick text after the # and no context part.
    EXPECT_EQ(HandOutHead(), "consume:" + picked + "@PremiumGacha#PremiumGachaCardRepick_1");
}

// The application ended while the chest's table still showed, after a pick and a repick: the
// document as saved then holds the two picked cards and no longer the chest, so the next start
// hands out those two once, with their sources, and neither the chest nor the cards it only
// showed; the start after that hands out nothing.
TEST_F(GachaRewardTest, AChestEndedAfterSomePicksLeavesOnlyThosePicksForTheNextStart) {
    std::vector<Runtime::Json::JsonValue> saved;
    std::vector<std::string> picked;
    // The picks happen inside the running handout, while the screen shows the chest. A reward that
    // is not a chest fails the cast and is left alone.
    screen->whileShowing = [&](RewardPtr reward) {
        auto* chest = dynamic_cast<Gacha::IGachaReward*>(reward.get());
        if (chest == nullptr) return;
        chest->OnUserPickCard(0);
        chest->SendAnalyticsForRepickState();
        chest->OnUserPickCard(0);
        for (const auto& card : chest->ConsumedContent())
            picked.push_back(static_cast<TaggedReward&>(*card.second).Tag());
        // The handout goes on once this hook returns, so the list is copied here to keep the
        // document as it stood at the moment the application ended.
        saved = section->data->UnclaimedRewards;
    };
    RunUntilDone(
        Give({factory->CreateReward(Kind::PremiumGacha, 1, RewardSource::GachaShop)}, RewardSource::GachaShop));
    ASSERT_EQ(picked.size(), 2u);
    ASSERT_EQ(saved.size(), 2u);

    // The next start: a new system over the saved document.
    ServiceLocator<Rewards::IRewardSystem>::SetService(nullptr);
    auto restarted = std::make_shared<SectionProvider>();
    restarted->data->UnclaimedRewards = saved;
    // Both picks went to the head of the queue, so the repicked card, picked[1], stands before the
    // first one.
    EXPECT_THAT(PersistedIn(*restarted), ElementsAre(picked[1] + "@PremiumGacha", picked[0] + "@GachaShop"));
    system = MakeSystem(restarted);
    ServiceLocator<Rewards::IRewardSystem>::SetService(system);
    journal->entries.clear();
    screen->whileShowing = nullptr;
    Runtime::Task<bool> claim =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(system->ClaimUnclaimedRewards()));
    RunUntilDone(claim);
    ASSERT_TRUE(claim.IsCompletedSuccessfully());
    EXPECT_THAT(Entries("consume:"), ElementsAre("consume:" + picked[1] + "@PremiumGacha#PremiumGachaCardRepick_1",
                                                 "consume:" + picked[0] + "@GachaShop"));
    EXPECT_EQ(Entries("show:").size(), 2u) << "no chest is shown again";
    EXPECT_TRUE(restarted->data->UnclaimedRewards.empty());

    journal->entries.clear();
    Runtime::Task<bool> third =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(system->ClaimUnclaimedRewards()));
    RunUntilDone(third);
    EXPECT_TRUE(Entries("consume:").empty());
}

TEST_F(GachaRewardTest, SettingARepickSourcesDetailsLeavesTheChestsRecordAlone) {
    auto chest = Chest(4);
    std::shared_ptr<Gacha::GachaRepickSource> repick = chest->GachaBehaviour().RepickSource();
    ASSERT_NE(repick, nullptr);
    // Both values differ from the chest's own, so a record shared with the chest would show up in
    // the event below. The separation holds the other way too: after the repick is announced, the
    // source still answers Own_7 and Elsewhere.
    Rewards::RepickInfo own;
    own.RepickSourceAndAmount = "Own_7";
    own.OriginalSource = "Elsewhere";
    repick->SetRepickInfo(own);

    chest->SendAnalyticsForRepickState();
    ASSERT_EQ(inventory.size(), 1u);
    EXPECT_EQ(inventory[0].OriginalSource, "unknown_GachaShop");
    EXPECT_EQ(inventory[0].Details, "PremiumGachaCardRepick_0");
    EXPECT_EQ(repick->Details(), "Own_7");
    EXPECT_EQ(repick->GetRepickInfo().OriginalSource.value_or(""), "Elsewhere");
}

// Draws a new costume for a card but gives it the one replacement passed in, so a test can look
// for that very object in the queue.
class OwnedCostumeGacha final : public Screens::IGachaController {
public:
    explicit OwnedCostumeGacha(RewardPtr replacement) : m_replacement(std::move(replacement)) {}
    Screens::GachaCard GenerateNewGachaRewardWithTier(Screens::GachaType, RewardSource) override {
        auto costume = std::make_shared<Rewards::Classes::CostumeReward>(nullptr);
        costume->SetReplacementReward(m_replacement);
        return {3, costume};
    }
    std::vector<Screens::GachaCard> GenerateFeatherBonusGachaRewards(const std::string&, RewardSource) override {
        return {};
    }
    bool IsCostumeIdAvailableInAnyGacha(const ::Brask::Tezra::Costumes::CostumePartId&) override { return false; }

private:
    RewardPtr m_replacement;
};

TEST_F(GachaRewardTest, AnOwnedCostumeCardQueuesItsReplacementWhileTheConsumedContentKeepsTheCostume) {
    RewardPtr pearls = Tagged("pearls", Kind::BlackPearl, 25);
    auto chest = std::make_shared<Gacha::PremiumGachaReward>(1, std::vector<int32_t>{10},
                                                             std::make_shared<OwnedCostumeGacha>(pearls), 2);
    ASSERT_TRUE(chest->PreVisualizeAsync(Source(RewardSource::GachaShop), {}).IsCompletedSuccessfully());
    chest->OnUserPickCard(0);
    // The chest goes on listing the costume that was drawn, while the queue holds the replacement
    // in its place. A queued costume as well would give the player both.
    EXPECT_NE(dynamic_cast<Rewards::Classes::CostumeReward*>(chest->ConsumedContent()[0].second.get()), nullptr);
    EXPECT_EQ(system->GetQueuedRewards(Kind::BlackPearl), Rewards::RewardList{pearls});
    EXPECT_TRUE(system->GetQueuedRewards(Kind::Costume).empty());
}

TEST_F(GachaRewardTest, PicksBeyondTheCardsOrTheContentFailWithTheirMessages) {
    auto chest = Chest(4);
    // A pick removes its card from the content, so index 0 stays valid for four picks and then
    // nothing is left. On the empty chest index 0 is out of range too, but the empty chest is what
    // gets reported.
    for (int i = 0; i < 4; ++i) chest->OnUserPickCard(0);
    try {
        chest->OnUserPickCard(0);
        ADD_FAILURE() << "a fifth pick worked";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(),
                  "Can't consume more content, the gacha is empty! You're probably doing something wrong.");
    }
    auto other = Chest(4);
    try {
        // Four items have the indexes 0 to 3, so 4 is the first one past the end.
        other->OnUserPickCard(4);
        ADD_FAILURE() << "an index past the content worked";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Invalid index to consume at! The gacha contains 4 items!");
    }
}

TEST_F(GachaRewardTest, TheRepickCostFollowsThePicksAndRepeatsTheLastCost) {
    // The index into the costs is the number of picks less one, held between 0 and 2: no pick and
    // one pick give 10, two give 20, three give 40, and four and five repeat 40. Six cards leave
    // room for the five picks.
    auto chest = Chest(6, {10, 20, 40});
    std::vector<int32_t> costs{chest->CurrentRepickCost()};
    for (int i = 0; i < 5; ++i) {
        chest->OnUserPickCard(0);
        costs.push_back(chest->CurrentRepickCost());
    }
    EXPECT_THAT(costs, ElementsAre(10, 10, 20, 40, 40, 40));
    // Without costs there is no last one to repeat, so the call throws instead of answering zero.
    auto empty = std::make_shared<Gacha::PremiumGachaReward>(1, std::vector<int32_t>{}, gacha, 4);
    EXPECT_THROW(empty->CurrentRepickCost(), Runtime::ArgumentException);
}

TEST_F(GachaRewardTest, AFeatherBonusChestHoldsExactlyWhatTheControllerGivesAndSerialisesItsBird) {
    gacha->featherCards = 3;
    // The chest is built for five cards but the controller gives three, and the controller's
    // number wins: after the pick one card is consumed and two are left.
    auto chest = std::make_shared<Gacha::FeatherBonusGachaReward>("PinkBird", 1, std::vector<int32_t>{10}, gacha, 5);
    ASSERT_TRUE(chest->PreVisualizeAsync(Source(RewardSource::FeatherBonus), {}).IsCompletedSuccessfully());
    chest->OnUserPickCard(0);
    EXPECT_EQ(chest->Content().size() + chest->ConsumedContent().size(), 3u);
    const RewardData data = chest->ToDictionary();
    EXPECT_EQ(Rewards::Unbox<std::string>(data.at("Identifier")), "PinkBird");
    EXPECT_EQ(Rewards::Unbox<Kind>(data.at("RewardType")), Kind::CustomGacha);
    // A premium chest leaves the Identifier key out altogether; it does not write an empty one.
    EXPECT_EQ(Chest(4)->ToDictionary().count("Identifier"), 0u);
}

TEST_F(GachaRewardTest, ChestNamesUseTheirRarityAndPreparingReportsTheOpenedChestToTheQuests) {
    const std::string table =
        "Gacha-Name-Convention-Chest-Dynamic = {0} chest\nRarity-Info-Common = Common\nRarity-Info-Rare = Rare\n"
        "Rarity-Info-Legendary = Legendary\n";
    // The store is static, so the table is set for the name checks and reset right after them. The
    // chests named here are not prepared: their type alone picks the rarity text that replaces
    // {0}.
    GachaRewardTestsLocalizationStore::Set(
        "English", std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(table.data()), table.size()));
    EXPECT_EQ(Gacha::FreeGachaReward(1, {1}, gacha, 3).RewardName(), "Common chest");
    EXPECT_EQ(Gacha::PremiumGachaReward(1, {1}, gacha, 3).RewardName(), "Rare chest");
    EXPECT_EQ(Gacha::LegendaryGachaReward(1, {1}, gacha, 3).RewardName(), "Legendary chest");
    GachaRewardTestsLocalizationStore::Reset();

    auto quests = std::make_shared<RecordingQuests>();
    ServiceLocator<::Brask::Tezra::SeasonPass::IQuestActionProcessor>::SetService(quests);
    Chest(4);
    // Preparing has to succeed without a processor too, which Chest itself checks. The single
    // recorded call therefore belongs to the first chest, and it was made without a pick.
    ServiceLocator<::Brask::Tezra::SeasonPass::IQuestActionProcessor>::SetService(nullptr);
    Chest(4);
    EXPECT_THAT(quests->calls, ElementsAre("OpenChest(Premium,1)"));
}

}  // namespace
