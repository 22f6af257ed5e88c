// Key levels, the key-pickup cap, the two bird pickup sources and the next-key locator.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "player/controller/PlayerBirdQueries.h"
#include "player/sections/flock/cards/CardCollection.h"
#include "saga/catalogue/CoreBirdUnlocks.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/ports/flock/BirdLists.h"

namespace Brask::Tezra::Saga {
namespace {

using BirdType = GameServer::Common::Models::Costumes::BirdType;

// An in-memory section. Value hands out the shared pointer itself, so a test can change the record
// in place or assign a new one, and code that asks again sees the change.
template <class T>
struct Section final : Commons::Persistence::IPersistentDataProvider<T> {
    std::shared_ptr<T> Value() const override { return value; }
    std::shared_ptr<T> value = std::make_shared<T>();
};

// Two chapters of 30 levels, ids "L1".."L60".
struct CoreBirdUnlockTestsTwoChapters final : ILevelResources {
    std::vector<int32_t> GetChapters() const override { return {0, 1}; }
    ChapterLevels GetLevels(int32_t chapter) const override {
        ChapterLevels levels;
        // Numbering runs on across chapters: chapter 1 with i = 1 gives 1 * 30 + 1, so its first
        // id is "L31".
        for (int i = 1; i <= 30; ++i) levels.Levels.push_back({"L" + std::to_string(chapter * 30 + i), {}});
        return levels;
    }
};

struct UnlockedBirds final : Player::IPlayerUnlockedBirds {
    bool UnlockedBird(const std::string& birdId) override { return owned.count(birdId) > 0; }
    std::set<std::string> owned;
};

// The pieces a level controller is built from. Controllers from Make share the two sections with
// this struct, so later changes to the records reach them; the configuration is set before Make is
// called.
struct KeyLevels {
    Flock::BirdUnlockConfiguration configuration;
    std::shared_ptr<Section<Player::BirdUnlockData>> birdUnlock = std::make_shared<Section<Player::BirdUnlockData>>();
    std::shared_ptr<Section<Player::PlayerProgress>> progress = std::make_shared<Section<Player::PlayerProgress>>();

    CoreBirdUnlockLevelController Make() const {
        return CoreBirdUnlockLevelController(configuration, birdUnlock, progress,
                                             std::make_shared<CoreBirdUnlockTestsTwoChapters>());
    }
    // Records a score whose pickup was collected, which marks a key as taken without ClaimBirdKey.
    // The id has to match one from the level resource: "L7" is level 7.
    void CollectPickup(const std::string& levelId) const {
        auto score = std::make_shared<Player::LevelScore>();
        score->LevelID = levelId;
        score->PickupCollected = true;
        progress->value->NewLevelScores.Add(score);
    }
};

TEST(CoreBirdUnlockTests, ACollectedLevelPickupConsumesTheKeyUnlessSagaProgressIsIgnored) {
    KeyLevels setup;
    setup.CollectPickup("L7");
    auto controller = setup.Make();
    EXPECT_TRUE(controller.HasClaimedLevelPickup(7));
    EXPECT_FALSE(controller.HasUnclaimedBirdKey(7));
    EXPECT_TRUE(controller.HasUnclaimedBirdKey(17));
    EXPECT_FALSE(controller.HasUnclaimedBirdKey(8));  // no key level

    // The collected score for "L7" stays in progress, but with the check off it no longer uses up
    // the key; an explicit claim still does.
    setup.configuration.CheckSagaProgressionForKeyConsumption = false;
    auto lenient = setup.Make();
    EXPECT_TRUE(lenient.HasUnclaimedBirdKey(7));
    lenient.ClaimBirdKey(7);
    EXPECT_FALSE(lenient.HasUnclaimedBirdKey(7));
}

TEST(CoreBirdUnlockTests, ClaimingRecordsEachKeyLevelOnceAndRefusesOthers) {
    KeyLevels setup;
    setup.birdUnlock->value->BirdKeys = 2;
    auto controller = setup.Make();
    controller.ClaimBirdKey(25);
    // The repeat adds no second entry, so the claimed list is {25} and not {25, 25}.
    controller.ClaimBirdKey(25);
    {
        // 26 is no key level, so the claim logs one error and leaves the list alone.
        TestSupport::ExpectLoggedErrors expected("Trying to claim bird key that doesn't exist: 26");
        controller.ClaimBirdKey(26);
        EXPECT_EQ(expected.Count(), 1u);
    }
    EXPECT_EQ(controller.ClaimedUnlocks(), std::vector<int32_t>{25});
    EXPECT_EQ(setup.birdUnlock->value->BirdKeys, 2);

    // A replaced record is read at the next call.
    setup.birdUnlock->value = std::make_shared<Player::BirdUnlockData>();
    EXPECT_TRUE(controller.HasUnclaimedBirdKey(25));
}

TEST(CoreBirdUnlockTests, TheKeyPickupsShownAreCappedAtTheBirdsLeftWithoutKeys) {
    // The null cards serve only for their number. Four owned out of 6 leave 2 birds, and the one
    // key held covers one of them, so one pickup may be shown. With 3 keys held the sum is 6 - 4 -
    // 3 = -1, which must count as none.
    Cards::CardCollection owned({nullptr, nullptr, nullptr, nullptr});
    CoreBirdLevelPickupAvailabilityService oneLeft(owned, 1, 6);
    EXPECT_TRUE(oneLeft.CanShowCard());
    oneLeft.IncreaseShownCardAmount();
    EXPECT_FALSE(oneLeft.CanShowCard());

    // More keys held than birds left: nothing is shown.
    CoreBirdLevelPickupAvailabilityService none(owned, 3, 6);
    EXPECT_FALSE(none.CanShowCard());
}

TEST(CoreBirdUnlockTests, TheKeyProviderGivesOneUnspecifiedCardWhileTheCapAllows) {
    KeyLevels setup;
    auto controller = std::make_shared<CoreBirdUnlockLevelController>(setup.Make());
    auto availability = std::make_shared<CoreBirdLevelPickupAvailabilityService>(Cards::CardCollection{}, 0, 1);
    CoreBirdLevelPickupProvider provider(controller, availability);

    // Refused for the level, not the cap: 8 is no key level, while the cap of 1 still has room.
    EXPECT_FALSE(provider.TryGet(8).has_value());
    auto pickup = provider.TryGet(7);
    ASSERT_TRUE(pickup.has_value());
    EXPECT_EQ(pickup->Type, Levels::LevelPickupType::Card);
    EXPECT_EQ(pickup->Value, "");
    EXPECT_EQ(pickup->Count, 1);

    availability->IncreaseShownCardAmount();
    EXPECT_FALSE(provider.TryGet(7).has_value());
}

TEST(CoreBirdUnlockTests, TheBirdUnlockProviderNamesTheLevelsBirdUntilThePlayerHasIt) {
    Flock::BirdUnlockConfiguration configuration;
    configuration.BirdUnlockLevels = {{"12", "RadirEvar"}};
    auto birds = std::make_shared<UnlockedBirds>();
    BirdUnlockLevelPickupProvider provider(configuration, birds);

    auto pickup = provider.TryGet(12);
    ASSERT_TRUE(pickup.has_value());
    EXPECT_EQ(pickup->Type, Levels::LevelPickupType::BirdUnlock);
    EXPECT_EQ(pickup->Value, "RadirEvar");
    EXPECT_EQ(pickup->Count, 1);
    EXPECT_FALSE(provider.TryGet(5).has_value());

    // Ownership is asked for at each call, so the same provider stops offering level 12 once the
    // bird is owned.
    birds->owned.insert("RadirEvar");
    EXPECT_FALSE(provider.TryGet(12).has_value());
}

TEST(CoreBirdUnlockTests, TheNextKeyIsTheFirstUnlockLevelAtOrPastTheCurrentOne) {
    Flock::BirdUnlockConfiguration configuration;
    UnlockedBirds birds;
    const std::vector<int32_t> levels{1, 7, 17, 25, 39, 49};
    struct Case {
        int32_t current;
        std::string expected;
    };
    // The lower bound is inclusive and the list ascends: 18 skips to 25, 25 returns itself, 0
    // gives the first entry, and 50 lies past 49, so the result is empty.
    for (const auto& c : {Case{18, "25"}, Case{25, "25"}, Case{50, ""}, Case{0, "1"}})
        EXPECT_EQ(BirdKeyLocator::GetNextBirdKeyLocation(c.current, levels, BirdType::Core, configuration, birds),
                  c.expected)
            << c.current;
}

TEST(CoreBirdUnlockTests, InTheBirdSpecificModeTheNextLockedBirdOfTheKindIsNamed) {
    // Calling front on an empty list is undefined, so the test stops here if either list has no
    // bird.
    ASSERT_FALSE(Flock::CoreBirds::All().empty());
    ASSERT_FALSE(Flock::GuestBirds::All().empty());
    const std::string core = Flock::CoreBirds::All().front();
    const std::string guest = Flock::GuestBirds::All().front();
    Flock::BirdUnlockConfiguration configuration;
    // With this flag the answer comes from BirdUnlockLevels: the key lookup below gives "5",
    // although the list passed in holds 1, which would satisfy the current level 1.
    configuration.UseSpecificBirdUnlocks = true;
    configuration.BirdUnlockLevels = {{"12", guest}, {"x3", core}, {"5", core}};
    UnlockedBirds birds;

    // The key that is no integer is skipped with a warning, not an error.
    EXPECT_EQ(BirdKeyLocator::GetNextBirdKeyLocation(1, {1, 7}, BirdType::Core, configuration, birds), "5");
    EXPECT_EQ(BirdKeyLocator::GetNextBirdLocation(BirdType::Guest, configuration, birds), "12");
    birds.owned.insert(core);
    EXPECT_EQ(BirdKeyLocator::GetNextBirdLocation(BirdType::Core, configuration, birds), "");
    // The kind value 0 does not narrow the search to Core, so the guest bird's level is still
    // found.
    EXPECT_EQ(BirdKeyLocator::GetNextBirdLocation(static_cast<BirdType>(0), configuration, birds), "12");
}

}  // namespace
}  // namespace Brask::Tezra::Saga
