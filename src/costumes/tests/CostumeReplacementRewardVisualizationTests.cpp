/*
 * Runs the replacement visualization against fake card and reward factories and checks the card it
 * makes: its place, render queue, scale, stars, shown hat and replacement reward. The fixture
 * builds the component and Show drives its routine through the engine loop until it ends. What
 * happened is then read from the card and from a shared journal, whose entries are compared by
 * position. A second test covers the rewards that Initialize refuses.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "costumes/tests/CostumeCardFakes.h"
#include "costumes/visualizations/CostumeReplacementRewardVisualization.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "runtime/Exception.h"

namespace {

using namespace ::Brask::Tezra::Costumes::CardTesting;
using ::Brask::Tezra::Costumes::CostumePartId;
using ::Brask::Tezra::Costumes::CostumeReplacementRewardVisualization;
using ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using ReplacementRewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
namespace ReplacementRewards = ::Brask::Tezra::Rewards;

// Members are built in declaration order, so cards and rewards must stay above the two slots that
// take them.
class CostumeReplacementRewardVisualizationTest : public ::testing::Test {
protected:
    CostumeReplacementRewardVisualizationTest() {
        visualization =
            Engine::GameObject::Create("replacement")->AddComponent<CostumeReplacementRewardVisualization>();
        visualization->cardParent = Engine::GameObject::Create("cards")->Transform();
        // Deliberately unlike the 100 that Show passes to Initialize, so the card's "init 3300"
        // entry tells which of the two was used.
        visualization->m_renderQueue = 3300;
    }

    // Runs the visualization to its end; the journal's star row tells the tier shown.
    std::shared_ptr<JournalCard> Show(const ReplacementRewards::RewardPtr& from) {
        auto context = std::make_shared<ReplacementRewards::Mapping::CostumeReplacementContext>(from, coins);
        visualization->Initialize(nullptr, context, 100);
        visualization->SetFastForward(true);  // ignored
        Runtime::Task<bool> shown =
            ::RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(visualization->Visualize()));
        // At most 40 steps of 0.125 are made, 5 seconds of loop time. A routine that never ends
        // therefore fails the next expectation instead of hanging the test.
        for (int i = 0; i < 40 && !shown.IsCompleted(); ++i) loop.Step(0.125);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        // Cards pile up over several calls, so the last one belongs to this run. Null means that
        // no card was ever made.
        return cards->made.empty() ? nullptr : cards->made.back();
    }

    Engine::EngineLoop loop;
    std::shared_ptr<JournalCards> cards = std::make_shared<JournalCards>();
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> rewards = CardRewardFactory();
    CardLocatorSlot<::Brask::Tezra::RezidEdUrereru::IGUIMadnessCardFactory> cardSlot{cards};
    CardLocatorSlot<ReplacementRewards::IRewardFactory> rewardSlot{rewards};
    CostumeReplacementRewardVisualization* visualization = nullptr;
    ReplacementRewards::RewardPtr coins = std::make_shared<CardTestReward>(ReplacementRewardType::DuplicateCostumeCoins,
                                                                           20, ReplacementRewards::RewardData{});
};

TEST_F(CostumeReplacementRewardVisualizationTest, TheHatsCardShowsAtTheEvolutionsTargetTierOrBasicThenItsReplacement) {
    // The evolution reward carries a target tier, Final, which must appear as three filled stars.
    // The plain reward has none, so its star row must be hidden with zero stars.
    auto evolution = std::make_shared<ReplacementRewards::Classes::CostumeEvolutionReward>(nullptr, nullptr, nullptr);
    evolution->SetCostumePartId(CostumePartId("hatA", "red"));
    evolution->SetTargetEvolutionTier(CostumeEvolutionTier::Final);
    auto plain = std::make_shared<ReplacementRewards::Classes::CostumeReward>(nullptr);
    plain->SetCostumePartId(CostumePartId("hatB", "blue"));

    struct Case {
        ReplacementRewards::RewardPtr from;
        bool starsShown;
        int32_t stars;
        std::string set;
    };
    for (const Case& c : {Case{evolution, true, 3, "hatA"}, Case{plain, false, 0, "hatB"}}) {
        std::shared_ptr<JournalCard> card = Show(c.from);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->GameObject()->Transform()->Parent(), visualization->cardParent.Get());
        EXPECT_EQ((*cards->journal)[0], "init 3300") << "the template's render queue, not the screen's";
        EXPECT_EQ((*cards->journal)[1], "capture 18") << "scaled 1.8";
        EXPECT_EQ(card->replacedWith, coins);
        EXPECT_EQ(card->Stars()->GameObject()->ActiveSelf(), c.starsShown) << c.set;
        EXPECT_EQ(card->Stars()->FilledStars(), c.stars) << c.set;
        // The factory's calls are not cleared between the two cases, so the last typed call is the
        // one made for the current card.
        const auto typed = rewards->CallsOf(ReplacementRewards::Testing::FakeRewardFactory::Entry::Typed);
        ASSERT_FALSE(typed.empty());
        EXPECT_EQ(::Brask::Tezra::Flock::CostumePartIdDictionary::FromDictionary(
                      ReplacementRewards::Unbox<ReplacementRewards::RewardData>(typed.back().data.at("CostumePartId")))
                      .SetId,
                  c.set)
            << "the card shows the replaced hat";
        // The next case reads entries 0 and 1 again, which must then come from its own card.
        cards->journal->clear();
    }
}

TEST_F(CostumeReplacementRewardVisualizationTest, OnlyACostumeReplacementOfAHatIsAccepted) {
    // Two ways to be refused: a proper replacement context whose source is coins and not a hat,
    // and a bare reward that is no context at all.
    auto notAHat = std::make_shared<ReplacementRewards::Mapping::CostumeReplacementContext>(coins, coins);
    for (const ReplacementRewards::RewardPtr& reward : {ReplacementRewards::RewardPtr(notAHat), coins}) {
        try {
            visualization->Initialize(nullptr, reward, 0);
            // Reached only when Initialize did not throw. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const Runtime::ArgumentException& error) {
            EXPECT_STREQ(error.what(), "CostumeReplacementRewardVisualization initialized with invalid reward");
        }
    }
}

}  // namespace
