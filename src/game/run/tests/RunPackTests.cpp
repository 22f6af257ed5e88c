/*
 * Checks how gift packs are chosen, placed and collected during a run, and how the collected ones
 * become rewards afterwards. A RoomActivated event on the bus makes RunPackHandler decide between
 * a food pack, a gacha pack and nothing, and put the result at a pickup slot of that room. The
 * fixture's fakes steer that decision and its subscriptions record what the handler announces.
 * RunCompletedGiftRewardsProvider then reads the pack ids from the run's progress and builds one
 * reward per pack while the sequence is walked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/birds/RunRecords.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/tests/LevelTestSupport.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/room/Pickup.h"
#include "game/ports/pet/RunPackPetServices.h"
#include "game/run/RunCompletedGiftRewardsProvider.h"
#include "game/run/RunPackHandler.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardData.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry;
using GameServer::Common::Models::Hatchlings::HatchlingFoodSource;

struct Hatchling final : Pet::IHatchlingRunFood {
    bool disabled = false;
    bool IsFoodGiveawayDisabled() const override { return disabled; }
};

// Answers with the entry only for the Run source and with nothing for any other. The counter lets
// a test see how often the handler asks.
struct Food final : Pet::IRunFoodController {
    std::optional<HatchlingDailyFoodEntry> entry;
    int32_t asked = 0;
    std::optional<HatchlingDailyFoodEntry> GetFoodEntry(HatchlingFoodSource source) override {
        ++asked;
        return source == HatchlingFoodSource::Run ? entry : std::nullopt;
    }
};

class PackRoom final : public FakeRoom {
public:
    Engine::GameObject* root = nullptr;
    bool gacha = false;
    Engine::GameObject* RootSceneObject() const override { return root; }
    bool UseGachaGiftPacket() const override { return gacha; }
};

class RunPackTest : public BirdTest {
protected:
    RunPackTest() {
        // The templates carry names only, and the tests recognize a placed pack by the name of its
        // object.
        assets->Add(RunPackIdentifiers::FoodPackTemplate, R"({"name": "FoodGiftPack"})");
        assets->Add(RunPackIdentifiers::GachaGiftPackTemplate, R"({"name": "SuperGachaGiftPack"})");
        food->entry = HatchlingDailyFoodEntry{Runtime::Guid::Parse("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"),
                                              HatchlingFoodSource::Run, 3, false};
        info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
        // Three rooms at level 20 in a run of the default type is a setup in which food is
        // offered; tests change the level or the run type to take it away.
        info->LevelDefinition->m_roomDefinitions->resize(3);
        info->TotalLevelNumber = 20;
        connections.push_back(handler.GiftSpawned().Subscribe([this] { ++spawned; }));
        connections.push_back(
            handler.PackCollected().Subscribe([this](const std::string& id) { collected.push_back(id); }));
        connections.push_back(handler.FoodCollected().Subscribe([this](const PetFoodEntry& f) { foods.push_back(f); }));
        handler.RegisterHandlers();
    }

    // A room with one pickup slot at x = 5 * index.
    PackRoom& Room(int32_t index, bool gacha = false) {
        // Rooms are held through unique_ptr, so the returned reference and the pointer sent in the
        // event stay valid when the vector grows.
        auto room = std::make_unique<PackRoom>();
        room->SetRoomIndex(index);
        room->gacha = gacha;
        room->root = Engine::GameObject::Create("Room" + std::to_string(index));
        Engine::GameObject* slot = Engine::GameObject::Create("Slot");
        slot->Transform()->SetParent(room->root->Transform(), false);
        slot->Transform()->SetLocalPosition({5.0f * static_cast<float>(index), 2.0f, 0.0f});
        slot->AddComponent<PickupSlot>();
        rooms.push_back(std::move(room));
        return *rooms.back();
    }
    // The event carries the shared info object, so a level or run type set just before this call
    // is what the handler sees.
    void Activate(PackRoom& room) {
        bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, info));
    }

    std::shared_ptr<Level::Testing::TextAssetLoader> assets = std::make_shared<Level::Testing::TextAssetLoader>();
    std::shared_ptr<Hatchling> hatchling = std::make_shared<Hatchling>();
    std::shared_ptr<Food> food = std::make_shared<Food>();
    std::shared_ptr<StartRunInfo> info = std::make_shared<StartRunInfo>();
    // Must stay below hatchling, food and assets, which it takes when it is constructed. The null
    // argument is the game data, so these tests run without a daily challenge configuration. The
    // connections are declared last and so destroyed first, before the handler and the lists their
    // callbacks write to.
    RunPackHandler handler{hatchling, nullptr, food, bus, assets};
    std::vector<std::unique_ptr<PackRoom>> rooms;
    int32_t spawned = 0;
    std::vector<std::string> collected;
    std::vector<PetFoodEntry> foods;
    std::vector<Runtime::Connection> connections;
};

TEST_F(RunPackTest, WithTheDefaultDropRateEveryRoomOffersFoodUntilOneIsCollected) {
    Activate(Room(0));
    Activate(Room(1));
    EXPECT_EQ(spawned, 2);
    EXPECT_EQ(food->asked, 1);  // chosen once, then it sticks
    auto placed = handler.PlacedPacks();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1]->GameObject()->Name(), "FoodGiftPack");
    EXPECT_FLOAT_EQ(placed[1]->Transform()->Position().x, 5.0f);

    // Collecting the second room's pack must report its id and the food entry with amount 3, and
    // must also stop the offers, so room 2 adds no spawn.
    placed[1]->OnCollected(placed[1]);
    EXPECT_EQ(collected, std::vector<std::string>{"FoodPack"});
    ASSERT_EQ(foods.size(), 1u);
    EXPECT_EQ(foods[0].Amount, 3);
    Activate(Room(2));
    EXPECT_EQ(spawned, 2);  // nothing after a collected pack
}

TEST_F(RunPackTest, LevelFourteenAndOtherRunTypesGetNoFoodButMayGetAGachaPack) {
    struct Case {
        int32_t level;
        RunType type;
        bool giveawayDisabled;
        bool roomGacha;
        const char* expected;  // the pack placed, or ""
    };
    // Food is ruled out by level 14, by the Arena and HuntLevel types or by the disabled giveaway,
    // and then the room's gacha flag decides. The first row is refused food by its level but has
    // the flag, so it gets the gacha pack; the second differs only in the flag and gets nothing.
    const std::vector<Case> cases = {
        {14, RunType::Normal, false, true, "SuperGachaGiftPack"},
        {14, RunType::Normal, false, false, ""},
        {20, RunType::Arena, false, true, "SuperGachaGiftPack"},
        {20, RunType::HuntLevel, false, false, ""},
        {20, RunType::Normal, true, false, ""},
        {20, RunType::Daily, false, false, "FoodGiftPack"},
    };
    for (const auto& c : cases) {
        // Each case needs its own handler because a choice, once made, sticks for the following
        // rooms. The fixture's handler is taken off the bus so that only the fresh one answers the
        // event.
        RunPackHandler fresh{hatchling, nullptr, food, bus, assets};
        fresh.RegisterHandlers();
        handler.RemoveHandlers();
        info->TotalLevelNumber = c.level;
        info->LevelDefinition->m_runType = c.type;
        hatchling->disabled = c.giveawayDisabled;
        Activate(Room(0, c.roomGacha));
        auto placed = fresh.PlacedPacks();
        // No placed pack becomes an empty name, so one comparison covers both outcomes.
        const std::string name = placed.empty() ? "" : placed.front()->GameObject()->Name();
        EXPECT_EQ(name, c.expected) << c.level << " " << ToString(c.type);
        fresh.RemoveHandlers();
    }
}

// Game data with only the daily challenge's configuration.
class DailyGameData final : public Player::IGameDataProvider {
public:
    std::shared_ptr<Player::GameMasterData> GameMasterData() const override { return nullptr; }
    std::shared_ptr<const Saga::LevelResources> LevelResources() const override { return nullptr; }
    bool IsInitialized() const override { return true; }
    std::shared_ptr<Competitive::ArenaConfiguration> NewArenaConfiguration() const override { return nullptr; }
    std::shared_ptr<Configuration::TweakDataConfiguration> TweakData() const override { return nullptr; }
    std::shared_ptr<Player::AdsConfiguration> AdsConfiguration() const override { return nullptr; }
    std::shared_ptr<Player::PlayerDataConfiguration> PlayerDataConfiguration() const override { return nullptr; }
    std::shared_ptr<Configuration::GachaDataConfiguration> GachaData() const override { return nullptr; }
    std::shared_ptr<Offers::OfferDataConfiguration> OfferData() const override { return nullptr; }
    std::shared_ptr<Flock::CostumeConfiguration> CostumeConfiguration() const override { return nullptr; }
    std::shared_ptr<Gachas::RewardConfiguration> RewardConfiguration() const override { return nullptr; }
    std::shared_ptr<Flock::CardsConfiguration> CardsConfiguration() const override { return nullptr; }
    std::shared_ptr<Cards::ICardProvider> CardProvider() const override { return nullptr; }
    std::shared_ptr<Flock::GuestBirdConfiguration> GuestBirdConfiguration() const override { return nullptr; }
    std::shared_ptr<Player::BonusRewardConfiguration> BonusRewardConfiguration() const override { return nullptr; }
    std::shared_ptr<Player::InterstitialsConfiguration> InterstitialsConfiguration() const override { return nullptr; }
    // Null until a test assigns it, which stands for game data that has no daily challenge
    // configuration.
    std::shared_ptr<Events::DailyChallengeConfiguration> DailyChallengeConfiguration() const override { return daily; }
    std::shared_ptr<Flock::BirdUnlockConfiguration> BirdUnlockConfiguration() const override { return nullptr; }
    std::shared_ptr<Competitive::AQBConfiguration> AQBConfiguration() const override { return nullptr; }
    std::shared_ptr<RezidEdUrereru::ToFFloorConfiguration> ToFFloorConfiguration() const override { return nullptr; }
    std::shared_ptr<Configuration::TezraUrlConfiguration> TezraUrlSettings() const override { return nullptr; }
    // The interface returns a reference, so a real event member has to back it even though nothing
    // raises it here.
    Runtime::EventSource<>& OnGameMasterDataSetupEvent() override { return setup; }
    void OverrideGameMasterDataWithJson(const std::string&) override {}

    std::shared_ptr<Events::DailyChallengeConfiguration> daily;
    Runtime::Event<> setup;
};

TEST_F(RunPackTest, DailyChallengeRunsPlaceAGachaPackOnlyWhenTheirConfigurationAllowsChests) {
    hatchling->disabled = true;  // no food: the gacha decision is asked
    struct Case {
        RunType type;
        std::optional<bool> chestsDisabled;  // none: no daily-challenge configuration
        const char* expected;
    };
    // Every room here has its gacha flag set, so the configuration alone makes the difference. It
    // counts only for the daily types: DailyProBoss with chests disabled gets nothing, while
    // Normal with the same setting still gets its pack.
    const std::vector<Case> cases = {
        {RunType::Daily, std::nullopt, ""},  // the configuration's default disables chests
        {RunType::DailyProBoss, true, ""},
        {RunType::DailyBoss, false, "SuperGachaGiftPack"},
        {RunType::Normal, true, "SuperGachaGiftPack"},
    };
    handler.RemoveHandlers();
    for (const auto& c : cases) {
        auto data = std::make_shared<DailyGameData>();
        // With no value the daily pointer stays null, and the handler is expected to treat that as
        // chests disabled.
        if (c.chestsDisabled) {
            data->daily = std::make_shared<Events::DailyChallengeConfiguration>();
            data->daily->IsSpawnOfChestDisabled = *c.chestsDisabled;
        }
        RunPackHandler fresh{hatchling, data, food, bus, assets};
        fresh.RegisterHandlers();
        info->LevelDefinition->m_runType = c.type;
        Activate(Room(0, true));
        auto placed = fresh.PlacedPacks();
        const std::string name = placed.empty() ? "" : placed.front()->GameObject()->Name();
        EXPECT_EQ(name, c.expected) << ToString(c.type);
        fresh.RemoveHandlers();
    }
}

TEST_F(RunPackTest, AnUncollectedPackIsDestroyedAtTeardownAndARoomWithoutSlotsGetsNone) {
    Activate(Room(0));
    // The handle outlives the pack, so it can show that removing the handlers destroyed the object
    // and did not merely forget it.
    Engine::Ref<Pickup> pack = handler.PlacedPacks().front();
    handler.RemoveHandlers();
    Frames(1);
    EXPECT_FALSE(pack);
    PackRoom bare;
    bare.root = Engine::GameObject::Create("Bare");
    handler.RegisterHandlers();
    // This room has a root but no PickupSlot under it. The empty result also shows that the pack
    // from before the teardown has left the handler's list.
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &bare, info));
    EXPECT_TRUE(handler.PlacedPacks().empty());
}

TEST_F(RunPackTest, PackIdentifiersMapToRewardTypesAndAnyOtherIsRefused) {
    EXPECT_EQ(RunPackIdentifiers::PackIdToRewardType("FoodPack"), 27);
    EXPECT_EQ(RunPackIdentifiers::PackIdToRewardType("GachaGiftPack"), 14);
    // The exception is caught by hand because both its parameter name and its text are checked.
    // The text is searched, not compared, so it may contain more than this sentence.
    try {
        RunPackIdentifiers::PackIdToRewardType("Chest");
        FAIL() << "no error";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "giftId");
        EXPECT_NE(error.Message().find("Run pack identifier Chest not supported!"), std::string::npos);
    }
    // The second argument is a roll on a scale far beyond 1, and a higher roll picks a later room:
    // with three rooms, 0 gives index 0, 150 gives 1 and 219 gives 2.
    EXPECT_EQ(RunPackHandler::WeightedRoomIndex(3, 0.0f), 0);
    EXPECT_EQ(RunPackHandler::WeightedRoomIndex(3, 150.0f), 1);
    EXPECT_EQ(RunPackHandler::WeightedRoomIndex(3, 219.0f), 2);
}

// ---- gift rewards

std::string RunPackTestsText(const Rewards::RewardData& data, const char* key) {
    // A value of another type yields a visible marker, so the comparison fails with a readable
    // message instead of reading an empty result.
    auto value = data.at(key).As<std::string>();
    return value ? *value : "<not text>";
}
// Returns -1 when the value is not an integer, which cannot be mistaken for the amounts 1 and 3
// expected below.
int32_t Int(const Rewards::RewardData& data, const char* key) {
    auto value = data.at(key).As<int32_t>();
    return value ? *value : -1;
}

TEST_F(RunPackTest, GiftRewardsAreBuiltLazilyPerPackAndEachGetStartsOver) {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    // The provider keeps using the run it is given: the progress filled in further down is seen by
    // the next Get.
    RunCompletedGiftRewardsProvider provider(&run, factory);
    auto none = provider.Get();
    EXPECT_TRUE(none.begin() == none.end());  // no packs

    // The two kinds alternate so that the order of the calls can be checked: gacha packs must land
    // at 0 and 2, food packs at 1 and 3.
    run.progress.GiftsPickedup = {"GachaGiftPack", "FoodPack", "GachaGiftPack", "FoodPack"};
    run.progress.FoodPickedup = food->entry;
    auto rewards = provider.Get();
    EXPECT_TRUE(factory->calls.empty());  // nothing built before the walk
    // Taking begin builds the first reward, and each step builds one more, so four packs make
    // exactly four factory calls.
    auto step = rewards.begin();
    ASSERT_EQ(factory->calls.size(), 1u);
    int32_t walked = 0;
    for (; step != rewards.end(); ++step) ++walked;
    EXPECT_EQ(walked, 4);
    ASSERT_EQ(factory->calls.size(), 4u);
    EXPECT_EQ(RunPackTestsText(factory->calls[0].data, "RewardType"), "PremiumGacha");
    EXPECT_EQ(Int(factory->calls[0].data, "Amount"), 1);
    EXPECT_EQ(factory->calls[0].source, Rewards::RewardModels::RewardSource::GiftReward);
    EXPECT_EQ(RunPackTestsText(factory->calls[2].data, "RewardType"), "PremiumGacha");
    // Food rewards take their amount and claim id from the picked up entry. The id was parsed from
    // upper case but is expected in lower case, and the source is LevelPickup where a gacha pack
    // has GiftReward.
    for (size_t food : {1u, 3u}) {
        EXPECT_EQ(RunPackTestsText(factory->calls[food].data, "RewardType"), "Food");
        EXPECT_EQ(RunPackTestsText(factory->calls[food].data, "ClaimIds"), "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
        EXPECT_EQ(Int(factory->calls[food].data, "Amount"), 3);
        EXPECT_EQ(factory->calls[food].source, Rewards::RewardModels::RewardSource::LevelPickup);
    }
    EXPECT_THROW(rewards.Reset(), Runtime::NotSupportedException);
    // A second Get walks the packs afresh and builds everything again, 4 + 4 = 8 calls. The later
    // walk over the first sequence brings 12, so index 8 is the first reward of that third walk.
    auto again = provider.Get();
    for (auto it = again.begin(); it != again.end(); ++it) {
    }
    EXPECT_EQ(factory->calls.size(), 8u);
    // Walking the same sequence again starts over from the first pack.
    walked = 0;
    for (auto it = rewards.begin(); it != rewards.end(); ++it) ++walked;
    EXPECT_EQ(walked, 4);
    EXPECT_EQ(factory->calls.size(), 12u);
    EXPECT_EQ(RunPackTestsText(factory->calls[8].data, "RewardType"), "PremiumGacha");

    // The valid pack comes first to show that the ids are not checked up front: begin makes call
    // 13, and the error appears only when the walk steps on to Chest.
    run.progress.GiftsPickedup = {"GachaGiftPack", "Chest"};
    auto broken = provider.Get();
    auto it = broken.begin();
    EXPECT_EQ(factory->calls.size(), 13u);  // the first reward was handed out
    try {
        ++it;
        FAIL() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Unknown gift pack ID: Chest");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
