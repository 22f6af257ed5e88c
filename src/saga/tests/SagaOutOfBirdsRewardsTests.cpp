/*
 * Runs SagaOutOfBirdsRewardProvider on top of a real LevelPickupRewardProvider, with the level
 * list, the bird pickup, the reward factory and the merger replaced by fakes. A test sets up the
 * fakes first and then calls the fixture's Get, which builds both providers anew and reduces the
 * rewards to pairs of type and amount. The fakes outlive each call and record what reached them:
 * the factory its sources, the merger the size of its input. The last test uses the pickup
 * provider alone, to see when its sequence is evaluated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rewards/conversion/RewardConversion.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/RewardTestSupport.h"
#include "saga/catalogue/LevelPickupSource.h"
#include "saga/quests/SagaOutOfBirdsRewards.h"
#include "ui/ports/flock/BirdLists.h"

namespace Brask::Tezra::Saga {
namespace {

using Levels::LevelPickup;
using Levels::LevelPickupType;
using SagaOutOfBirdsRewardsTestsType = Rewards::RewardModels::RewardType;
using SagaOutOfBirdsRewardsTestsSource = Rewards::RewardModels::RewardSource;

// Builds test rewards of the type named in the data.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> NamedTypeRewardFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> Rewards::RewardPtr {
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Data) return nullptr;
        // Indexing goes through a local copy, so the recorded call stays as it was and its data
        // can be handed to the reward unchanged.
        Rewards::RewardData copy = call.data;
        const std::string name = *copy["RewardType"].As<std::string>();
        const int32_t amount = *copy["Amount"].As<int32_t>();
        // A name outside the three listed falls through to HardCurrency, so that type in a result
        // does not prove which name the data held.
        const SagaOutOfBirdsRewardsTestsType type =
            name == "BirdKey"          ? SagaOutOfBirdsRewardsTestsType::BirdKey
            : name == "ExtraBirdKey"   ? SagaOutOfBirdsRewardsTestsType::ExtraBirdKey
            : name == "InfiniteHearts" ? SagaOutOfBirdsRewardsTestsType::InfiniteHearts
                                       : SagaOutOfBirdsRewardsTestsType::HardCurrency;
        return std::make_shared<RewardTesting::TestReward>(type, amount, call.data);
    };
    return factory;
}

// Passes the rewards through and remembers how many it was given.
class CountingMerger final : public Rewards::IRewardMerger {
public:
    using IRewardMerger::Merge;
    Rewards::RewardSequence Merge(Rewards::RewardSequence rewards) override {
        // Counting walks the sequence once before it is returned; given holds the size of the
        // latest merge, not a running sum.
        given = Rewards::ToList(rewards).size();
        return rewards;
    }
    size_t given = 0;
};

// One chapter, numbered 0, with the single level L1. The pickups are read at each GetLevels call,
// so a test may change them after a provider was built.
class OneLevel final : public ILevelResources {
public:
    std::vector<int32_t> GetChapters() const override { return {0}; }
    ChapterLevels GetLevels(int32_t) const override { return {{LevelMetaData{"L1", pickups}}}; }
    std::vector<LevelPickup> pickups;
};

class FixedPickup final : public ILevelPickupProvider {
public:
    std::optional<LevelPickup> TryGet(int32_t) override { return pickup; }
    std::optional<LevelPickup> pickup;
};

struct RewardsAtStakeTest : ::testing::Test {
    std::vector<std::pair<SagaOutOfBirdsRewardsTestsType, int32_t>> Get(bool specificBirdUnlocks = false) {
        auto pickups = std::make_shared<LevelPickupRewardProvider>(levels, factory, birdPickup);
        std::vector<std::pair<SagaOutOfBirdsRewardsTestsType, int32_t>> out;
        for (const auto& reward : SagaOutOfBirdsRewardProvider(merger, pickups, specificBirdUnlocks).Get(1)) {
            out.emplace_back(reward->RewardType(), reward->Amount());
            // The art ids pile up over several calls in one test and keep the order of the
            // returned list.
            arts.push_back(reward->RewardArtId());
        }
        return out;
    }

    std::shared_ptr<OneLevel> levels = std::make_shared<OneLevel>();
    std::shared_ptr<FixedPickup> birdPickup = std::make_shared<FixedPickup>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = NamedTypeRewardFactory();
    std::shared_ptr<CountingMerger> merger = std::make_shared<CountingMerger>();
    std::vector<std::string> arts;
};

TEST_F(RewardsAtStakeTest, TheLevelsOwnPickupsComeBeforeTheBirdPickup) {
    levels->pickups = {{LevelPickupType::InfiniteHearts, "", 30}};
    // The card carries a count of 0 yet gives a BirdKey of amount 1, while the hearts keep their
    // count of 30.
    birdPickup->pickup = LevelPickup{LevelPickupType::Card, "", 0};
    EXPECT_EQ(Get(),
              (std::vector<std::pair<SagaOutOfBirdsRewardsTestsType, int32_t>>{
                  {SagaOutOfBirdsRewardsTestsType::InfiniteHearts, 30}, {SagaOutOfBirdsRewardsTestsType::BirdKey, 1}}));
    EXPECT_EQ(factory->Sources(),
              (std::vector<SagaOutOfBirdsRewardsTestsSource>{SagaOutOfBirdsRewardsTestsSource::LevelPickup,
                                                             SagaOutOfBirdsRewardsTestsSource::LevelPickup}));
}

TEST_F(RewardsAtStakeTest, EachPickupKindGrantsItsReward) {
    // Six pickups leave four rewards. The count of 50 does not show up: the one HardCurrency
    // reward expected has amount 1.
    levels->pickups = {{LevelPickupType::BirdUnlock, Flock::CoreBirds::All().at(0), 0},
                       {LevelPickupType::BirdUnlock, Flock::GuestBirds::All().at(0), 0},
                       {LevelPickupType::GuestBirdKey, "", 0},
                       {LevelPickupType::Costume, "hat", 1},
                       {LevelPickupType::HardCurrency, "", 50},
                       {LevelPickupType::Token, "", 0}};
    EXPECT_EQ(Get(), (std::vector<std::pair<SagaOutOfBirdsRewardsTestsType, int32_t>>{
                         {SagaOutOfBirdsRewardsTestsType::BirdKey, 1},
                         {SagaOutOfBirdsRewardsTestsType::ExtraBirdKey, 1},
                         {SagaOutOfBirdsRewardsTestsType::ExtraBirdKey, 1},
                         {SagaOutOfBirdsRewardsTestsType::HardCurrency, 1}}));
    // The chest is kept from the merge (it would merge into gems) and shows as a chest.
    EXPECT_EQ(merger->given, 3u);
    // The merger saw 3 of the 4 rewards; the one it did not see stands last, which is why back()
    // finds it.
    EXPECT_EQ(arts.back(), "Chest");
}

TEST_F(RewardsAtStakeTest, SpecificBirdUnlocksHideTheKeys) {
    levels->pickups = {{LevelPickupType::Card, "", 0},
                       {LevelPickupType::InfiniteHearts, "", 15},
                       {LevelPickupType::GuestBirdKey, "", 0}};
    // The Card and GuestBirdKey pickups would give a BirdKey and an ExtraBirdKey; with the flag
    // set just the hearts remain.
    EXPECT_EQ(Get(true), (std::vector<std::pair<SagaOutOfBirdsRewardsTestsType, int32_t>>{
                             {SagaOutOfBirdsRewardsTestsType::InfiniteHearts, 15}}));
}

TEST_F(RewardsAtStakeTest, TheSequenceReadsThePickupsAgainAtEachWalk) {
    LevelPickupRewardProvider provider(levels, factory, birdPickup);
    Rewards::RewardSequence sequence = provider.Get(1);
    // Get ran while the level had no pickups. The same sequence object gives one reward after the
    // list changes, so a provider that gathered its rewards inside Get would fail below.
    EXPECT_TRUE(Rewards::ToList(sequence).empty());
    levels->pickups = {{LevelPickupType::Card, "", 0}};
    EXPECT_EQ(Rewards::ToList(sequence).size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
