// The Divav Evidi event's facade over its settings, saved data and checks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "player/controller/PlayerBirdQueries.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/glue/repick/RezidEdUrereruRepick.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaEvent.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"

namespace Brask::Tezra::Events::TowerMania {
namespace {

namespace Models = GameServer::Common::Models;
namespace Cards = RezidEdUrereru::Cards;
using Models::Events::TowerMania::TowerManiaDropInfo;
using Models::Rewards::RewardType;
using TypeProvider::TowerManiaType;

// The tests run the real event facade, settings provider, data controller and type provider over
// small in-memory fakes of player and saved data. Settings start from a server-style
// configuration, pass through bird replacement and reward conversion, and come out as jackpot
// rewards combined with the saved claim counts. The facade and the provider share one data
// controller, so a claim made through the first is visible in the next read from the second.
// Finding a big reward and saving it are separate steps: CanRepick notes the find and
// ClaimRewardsFound writes it. The final test checks the choice of event flavour on its own, with
// no fixture.
class SavedData final : public Data::ITowerManiaEventData {
public:
    // Claim counts keyed by floor. The accessor returns a reference, so writes made through it
    // land here, where tests can seed the counts beforehand and read them afterwards.
    Runtime::OrderedDictionary<int32_t, int32_t> claimed;
    bool seen = false;
    Runtime::OrderedDictionary<int32_t, int32_t>& BigJackpotRewardsClaimedByFloor() override { return claimed; }
    bool GetHasSeenAnnouncement() const override { return seen; }
    void SetHasSeenAnnouncement(bool value) override { seen = value; }
};

// One object answers both player interfaces, so the provider gets it twice. The lowest deck bird
// is a fixed name that differs from the configured "event_bird", which makes a replacement easy to
// recognise.
class Birds final : public Player::IPlayerBirdQueries, public Player::IPlayerUnlockedBirds {
public:
    std::set<std::string> unlocked;
    std::string GetBirdIdentifierOfLowestBirdInDeck() override { return "lowest_bird"; }
    bool UnlockedBird(const std::string& birdId) override { return unlocked.contains(birdId); }
};

// Only the two yes/no queries carry test data, each backed by its own set so that a running meter
// and a joined, ended one can be set up separately. The calls that return event objects yield
// null.
class FeatherMeters final : public IFeatherMeterEventController {
public:
    std::set<std::string> running;
    std::set<std::string> joinedAndEnded;
    bool HasRunningEvent(const std::string& birdId) override { return running.contains(birdId); }
    std::shared_ptr<const FeatherMeterEvent> GetRunningEvent(const std::string&) override { return nullptr; }
    bool HasParticipatedExpiredEvent(const std::string& birdId) override { return joinedAndEnded.contains(birdId); }
    std::shared_ptr<Content::FeatherMeterEventData> GetEventData(const std::string&) override { return nullptr; }
    std::shared_ptr<Content::FeatherMeterEventData> SetEventSeen(const FeatherMeterEvent&) override { return nullptr; }
};

struct TowerManiaEventTestsNoPopup final : RezidEdUrereru::Repick::IRezidEdUrereruRepickPopupLauncher {
    // Returns an already completed task with false, so no popup is needed and nothing waits.
    Runtime::Task<bool> LaunchAsync(int32_t) override { return Runtime::FromResult(false); }
};

// The first entry of data is what the fixture's converter records; for the feathers reward that is
// the bird id.
Models::Rewards::Reward ServerReward(RewardType type, int32_t quantity, std::vector<std::string> data = {}) {
    Models::Rewards::Reward reward;
    reward.Type = type;
    reward.Quantity = quantity;
    reward.RewardData = std::move(data);
    return reward;
}

// The timesFound value is the limit on claims: the fixture passes 3, and the facade reports it
// back as Total 3.
TowerManiaDropInfo TowerManiaEventTestsDrop(int32_t floor, int32_t timesFound, Models::Rewards::Reward reward) {
    TowerManiaDropInfo info;
    info.Floor = floor;
    info.TimesFound = timesFound;
    info.DropChance = 50;
    info.Reward = std::move(reward);
    return info;
}

// Supplies the shared saved data, player fakes and configuration. Tests set these up first and
// then build a provider or a facade from them.
struct TowerManiaEventTestsFixture {
    std::shared_ptr<SavedData> saved = std::make_shared<SavedData>();
    std::shared_ptr<Birds> birds = std::make_shared<Birds>();
    std::shared_ptr<FeatherMeters> meters = std::make_shared<FeatherMeters>();
    std::shared_ptr<TowerManiaEventConfiguration> configuration = std::make_shared<TowerManiaEventConfiguration>();
    // The server rewards converted, by the bird or type they carried.
    std::vector<std::string> converted;

    // The default event has one big reward, 100 feathers of "event_bird" on floor 10, which may be
    // claimed three times. Repicks are limited to floors 2 to 8, so floor 3 is inside the range
    // and floor 9 is outside.
    TowerManiaEventTestsFixture() {
        configuration->BirdId = "event_bird";
        configuration->JackpotDropInfo = {
            TowerManiaEventTestsDrop(10, 3, ServerReward(RewardType::Feathers, 100, {"event_bird"}))};
        Models::Events::TofEventRepickConfiguration repick;
        repick.RepickGemPrice = std::vector<int32_t>{10};
        repick.RepickMinFloor = 2;
        repick.RepickMaxFloor = 8;
        configuration->Repick = repick;
    }

    // Takes the data controller from the caller so that a facade can share its own with the
    // provider.
    std::shared_ptr<Settings::TowerManiaSettingsProvider> Provider(
        std::shared_ptr<Data::ITowerManiaDataController> data) {
        Settings::TowerManiaSettingsProvider::Services services;
        services.PlayerController = birds;
        services.PlayerUnlockedBirds = birds;
        services.FeatherMeterEventController = meters;
        services.DataController = std::move(data);
        services.TypeProvider = std::make_shared<TypeProvider::TowerManiaTypeProvider>();
        // The lambda captures this fixture, so the provider must not be used after the fixture is
        // gone. It notes the reward's first data entry, or its type name when there is none,
        // before making a test reward of the same type and quantity.
        services.Converter = [this](const Models::Rewards::Reward& reward, const ExcludeEventConfiguration&) {
            converted.push_back(reward.RewardData.empty() ? std::string(ToString(reward.Type))
                                                          : reward.RewardData.front());
            return RezidEdUrereru::Testing::MakeReward(reward.Type, reward.Quantity);
        };
        return std::make_shared<Settings::TowerManiaSettingsProvider>(configuration, std::move(services));
    }

    std::shared_ptr<TowerManiaFacade> Facade() {
        auto data = std::make_shared<Data::TowerManiaDataController>(saved);
        TowerManiaFacade::Services services;
        // The same controller goes to the provider and to the facade. With two separate ones, a
        // claim would depend on both looking at the same saved state in step.
        services.SettingsProvider = Provider(data);
        services.DataController = data;
        services.JackpotRewardsSwapper = std::make_shared<RewardsSwapper::TowerManiaJackpotRewardsSwapper>();
        services.CostumeRewardSwapper = std::make_shared<NoCostumeSwap>();
        services.PlayerCardSwapper = std::make_shared<NoCardSwap>();
        services.Repicker = std::make_shared<RezidEdUrereru::Repick::RezidEdUrereruRepicker>(
            std::make_shared<TowerManiaEventTestsNoPopup>());
        return std::make_shared<TowerManiaFacade>(std::move(services), configuration,
                                                  std::make_shared<Models::Events::Event>());
    }

    // The costume and card swappers do nothing, so a changed floor can only come from the jackpot
    // swapper, which is the real one.
    struct NoCostumeSwap final : RewardsSwapper::ITowerManiaCostumeRewardSwapper {
        void SwapCostumes(const std::vector<Settings::TowerManiaCostumeReplacement>&, const Cards::CardList&) override {
        }
    };
    struct NoCardSwap final : RewardsSwapper::ITowerManiaPlayerCardSwapper {
        bool SwapSelectedCard(Cards::CardList&, int32_t, int32_t) override { return false; }
    };
};

// A hand of three reward cards, the big reward (of floor 10) at `bigIndex`, picked at `picked`.
RezidEdUrereru::CardSelectionContext Selection(int32_t bigIndex, int32_t picked, int32_t floor) {
    RezidEdUrereru::CardSelectionContext selection;
    selection.CardContentListAtTimeOfSelect = std::make_shared<Cards::CardList>();
    // An index of -1 matches no card and gives a hand without a big reward. Selection(2, 0, 3)
    // puts the big reward on the third card, picks the first, and is set on floor 3.
    for (int32_t i = 0; i < 3; ++i) {
        auto card = std::make_shared<Cards::RewardCard>();
        if (i == bigIndex)
            card->SetTowerManiaJackpotBigReward(std::make_shared<Settings::TowerManiaJackpotBigReward>());
        selection.CardContentListAtTimeOfSelect->push_back(card);
    }
    selection.SelectedCardIndex = picked;
    selection.FloorNumber = floor;
    return selection;
}

// One floor with a single tier 1 reward and no big reward attached. Its number matches the
// fixture's jackpot on floor 10, so that jackpot is a candidate for the swap.
std::vector<RezidEdUrereru::FloorRewardInfo> FloorTen() {
    return {RezidEdUrereru::FloorRewardInfo{
        10, {{RezidEdUrereru::Testing::MakeReward(RewardType::HardCurrency, 5), 1, nullptr}}}};
}

TEST(TowerManiaFacadeTest, ABigRewardClaimedAsOftenAsAllowedLeavesItsFloorUnchanged) {
    TowerManiaEventTestsFixture fixture;
    // The count already equals the limit of 3, so no claims are left on this floor.
    fixture.saved->claimed[10] = 3;
    auto facade = fixture.Facade();
    const JackpotBigRewardList rewards = facade->GetJackpotRewards();
    // Stops the test here if the list is empty, because the next lines index its first element.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->Claimed, 3);
    EXPECT_EQ(rewards[0]->Total, 3);
    std::vector<RezidEdUrereru::FloorRewardInfo> loot = FloorTen();
    facade->SwapLowestTierReward(loot);
    // Both the tier and the empty big reward pointer must survive the call, which shows that the
    // pair was not replaced.
    EXPECT_EQ(loot[0].RewardTierPairs[0].Tier, 1);
    EXPECT_FALSE(loot[0].RewardTierPairs[0].TowerManiaJackpotBigReward);
}

TEST(TowerManiaFacadeTest, AFoundBigRewardCountsOnlyOnceTheLootIsCollected) {
    TowerManiaEventTestsFixture fixture;
    fixture.saved->claimed[10] = 1;
    auto facade = fixture.Facade();
    // The second card is both the big reward and the picked one, so this hand counts as a find.
    RezidEdUrereru::CardSelectionContext picked = Selection(1, 1, 10);
    // The call does more than answer no: it also marks the big reward as found, ready for
    // ClaimRewardsFound.
    EXPECT_FALSE(facade->CanRepick(picked, 10));
    EXPECT_FALSE(facade->CanRepick(picked, 10));  // marked twice is marked once
    // Not yet collected: a forfeit ends here and nothing is saved.
    EXPECT_EQ(fixture.saved->claimed[10], 1);
    EXPECT_EQ(facade->GetJackpotRewards()[0]->Claimed, 1);

    // Saves the find as one extra claim. The count goes from 1 to 2, not 3, even though CanRepick
    // saw the same hand twice.
    facade->ClaimRewardsFound();
    EXPECT_EQ(fixture.saved->claimed[10], 2);
    // Read afresh: the new count, in a new record.
    const auto first = facade->GetJackpotRewards();
    EXPECT_EQ(first[0]->Claimed, 2);
    // Compares pointers, not contents. Keeping the first list alive means its record cannot be
    // freed and its address reused, so different addresses prove a new record. Code holding an old
    // record will not see later counts.
    EXPECT_NE(first[0], facade->GetJackpotRewards()[0]);
}

TEST(TowerManiaFacadeTest, ARepickIsOfferedOnlyInsideTheFloorsWhenAnotherCardWasPicked) {
    TowerManiaEventTestsFixture fixture;
    auto facade = fixture.Facade();
    RezidEdUrereru::CardSelectionContext other = Selection(2, 0, 3);
    EXPECT_TRUE(facade->CanRepick(other, 3));
    // The hand still says floor 3; only the argument has changed to 9, above the maximum of 8, and
    // that is enough for a refusal.
    EXPECT_FALSE(facade->CanRepick(other, 9));
    RezidEdUrereru::CardSelectionContext noBigReward = Selection(-1, 0, 3);
    EXPECT_FALSE(facade->CanRepick(noBigReward, 3));
    // None of these hands had the big reward picked, so there is nothing to save and no entry for
    // any floor may appear.
    facade->ClaimRewardsFound();
    EXPECT_TRUE(fixture.saved->claimed.empty());
}

// Any one of the three conditions is enough to keep the configured bird. Only the first row, where
// all three are false, falls back to the lowest bird in the deck.
TEST(TowerManiaSettingsProviderTest, AnUnownedBirdWithoutFeatherMeterBecomesTheLowestDeckBird) {
    struct Case {
        bool unlocked;
        bool meterRunning;
        bool meterJoinedAndEnded;
        std::string bird;
    };
    const std::vector<Case> cases{{false, false, false, "lowest_bird"},
                                  {true, false, false, "event_bird"},
                                  {false, true, false, "event_bird"},
                                  {false, false, true, "event_bird"}};
    for (const Case& c : cases) {
        // A new fixture for each row keeps the unlocked birds, meters and recorded conversions of
        // one case out of the next.
        TowerManiaEventTestsFixture fixture;
        if (c.unlocked) fixture.birds->unlocked.insert("event_bird");
        if (c.meterRunning) fixture.meters->running.insert("event_bird");
        if (c.meterJoinedAndEnded) fixture.meters->joinedAndEnded.insert("event_bird");
        auto settings = fixture.Provider(std::make_shared<Data::TowerManiaDataController>(fixture.saved))->Get();
        EXPECT_EQ(settings->BirdId, c.bird);
        ASSERT_EQ(settings->JackpotBigRewards.size(), 1u);
        EXPECT_EQ(settings->JackpotBigRewards[0]->BirdId, c.bird);
        // The feathers reward itself names the same bird.
        ASSERT_FALSE(fixture.converted.empty());
        // The converter recorded the id it was given, so the replacement must happen before
        // conversion. In the first row the configuration holds "event_bird", yet the converter
        // receives "lowest_bird".
        EXPECT_EQ(fixture.converted.front(), c.bird);
    }
}

TEST(TowerManiaTypeProviderTest, TheFlavourFollowsTheBigRewardsAndTheBird) {
    struct Case {
        std::string bird;
        std::vector<RewardType> types;
        TowerManiaType expected;
    };
    // The bird alone does not settle the flavour. With "event_bird", two feathers rewards give
    // Feather, two black pearls give BlackPearl, and one of each gives Mixed. The last row has no
    // big rewards at all and still expects a flavour, not an error.
    const std::vector<Case> cases{
        {"event_bird", {RewardType::Feathers, RewardType::Feathers}, TowerManiaType::Feather},
        {"", {RewardType::Feathers}, TowerManiaType::Mixed},
        {"", {RewardType::RainbowFeathers}, TowerManiaType::RainbowFeather},
        {"event_bird", {RewardType::BlackPearl, RewardType::BlackPearl}, TowerManiaType::BlackPearl},
        {"event_bird", {RewardType::BlackPearl, RewardType::Feathers}, TowerManiaType::Mixed},
        {"", {}, TowerManiaType::RainbowFeather},
    };
    for (const Case& c : cases) {
        // Floor, count and quantity are the same for every drop, so rows differ only in the bird
        // and the reward types.
        TowerManiaEventConfiguration configuration;
        configuration.BirdId = c.bird;
        for (RewardType type : c.types)
            configuration.JackpotDropInfo.push_back(TowerManiaEventTestsDrop(5, 1, ServerReward(type, 1)));
        // The bird and the number of rewards are added to the failure text, since the loop would
        // otherwise not show which row failed.
        EXPECT_EQ(TypeProvider::TowerManiaTypeProvider().GetType(configuration), c.expected)
            << c.bird << " " << c.types.size();
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::TowerMania
