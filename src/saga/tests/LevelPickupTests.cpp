// The configured level pickups, the priorities and the choice of the one pickup a level shows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "player/controller/PlayerBirdQueries.h"
#include "saga/catalogue/LevelPickups.h"

namespace Brask::Tezra::Saga {
namespace {

using LevelPickupTestsType = Levels::LevelPickupType;

// Value() returns the same shared object on repeated calls, so what a test writes through the
// value field is seen by a controller that was given this section earlier. The object is created
// with the section, so Value() is not null unless a test resets the field.
template <class T>
struct LevelPickupTestsSection final : Commons::Persistence::IPersistentDataProvider<T> {
    std::shared_ptr<T> Value() const override { return value; }
    std::shared_ptr<T> value = std::make_shared<T>();
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// One chapter of 20 levels, ids "L1".."L20", with the pickups a test lists.
struct Chapter final : ILevelResources {
    std::vector<int32_t> GetChapters() const override { return {0}; }
    // The list is rebuilt from the pickups map on each call, so an entry a test adds after the
    // provider is made still shows up in the next lookup. The chapter argument is ignored, which
    // is enough because GetChapters names a single chapter.
    ChapterLevels GetLevels(int32_t) const override {
        ChapterLevels levels;
        for (int i = 1; i <= 20; ++i) {
            LevelMetaData level{"L" + std::to_string(i), {}};
            // The map key is the level number counted from 1, not the list index: pickups[9] lands
            // on the level with id "L9", at index 8. A level without an entry keeps an empty
            // pickup list.
            if (auto found = pickups.find(i); found != pickups.end()) level.Pickups = found->second;
            levels.Levels.push_back(level);
        }
        return levels;
    }
    std::map<int32_t, std::vector<Levels::LevelPickup>> pickups;
};

struct LevelPickupTestsNoBirds final : Player::IPlayerUnlockedBirds {
    bool UnlockedBird(const std::string&) override { return false; }
};

// Member order matters here: data is built from configured and progress, so both must stay
// declared above it. The fields are shared pointers, so a test can change the sections after a
// provider has been made over them.
struct Pickups {
    std::shared_ptr<FakeConfigurationDataProvider<LevelPickupsConfiguration>> configured =
        std::make_shared<FakeConfigurationDataProvider<LevelPickupsConfiguration>>();
    std::shared_ptr<LevelPickupTestsSection<Player::PlayerProgress>> progress =
        std::make_shared<LevelPickupTestsSection<Player::PlayerProgress>>();
    std::shared_ptr<LevelPickupTestsSection<Player::BirdUnlockData>> birdUnlock =
        std::make_shared<LevelPickupTestsSection<Player::BirdUnlockData>>();
    std::shared_ptr<Chapter> chapter = std::make_shared<Chapter>();
    std::shared_ptr<LevelPickupsDataController> data =
        std::make_shared<LevelPickupsDataController>(configured, progress);

    // The data controller is registered globally, and the destructor clears that registration so
    // the next test does not find this one's controller. Two of these objects alive at once would
    // share the one slot: the later replaces the earlier, and the first destroyed empties it.
    Pickups() {
        configured->value.Enabled = true;
        ::ServiceLocator<ILevelPickupsDataController>::SetService(data);
    }
    ~Pickups() { ::ServiceLocator<ILevelPickupsDataController>::SetService(nullptr); }

    // The configuration is keyed by the decimal text of the level, so level 7 is stored under "7".
    // A second call for the same level replaces the first entry.
    void Configure(int32_t level, LevelPickupTestsType type, int32_t amount, const std::string& identifier = "") {
        configured->value.Pickups[std::to_string(level)] = {type, amount, identifier};
    }
    // The configured pickups are not among these services; they are registered in the service
    // locator by the constructor. Therefore the Pickups object has to outlive the lookups made
    // with the returned provider.
    SagaPickupProvider Make(bool specificBirdUnlocks = false) const {
        SagaPickupProvider::Services services;
        services.BirdUnlocks.UseSpecificBirdUnlocks = specificBirdUnlocks;
        // This entry is set in both modes, but the tests see its effect with the specific mode on.
        // CoreBirdUnlockLevels is left at its default, and the tests using level 7 rely on that
        // default containing 7.
        services.BirdUnlocks.BirdUnlockLevels = {{"3", "DarEzid"}};
        services.BirdUnlockData = birdUnlock;
        services.Progress = progress;
        services.Levels = chapter;
        services.UnlockedBirds = std::make_shared<LevelPickupTestsNoBirds>();
        // The number of keys still to be shown is this count less the player's BirdKeys: 6 - 5 = 1
        // in the cap test below.
        services.CoreBirdCount = 6;
        return SagaPickupProvider(std::move(services));
    }
};

TEST(LevelPickupTests, TheCoreBirdKeyBeatsAConfiguredRewardSilentlyAndALevelSpellWithAWarning) {
    Pickups p;
    p.Configure(7, LevelPickupTestsType::Feathers, 50);
    auto provider = p.Make();
    {
        // The inner scope ends this capture before the second one starts, so the check for silence
        // and the check for the warning look at separate logs.
        EngineTests::LogCapture log;
        auto pickup = provider.TryGetPickupForLevel(7);
        ASSERT_TRUE(pickup);
        EXPECT_EQ(pickup->Type, LevelPickupTestsType::Card);
        EXPECT_TRUE(log.Entries().empty()) << "a later generic pickup is dropped without a word";
    }
    // The configured feathers are still in place, so three pickups now compete for level 7: Card
    // with priority 5, Spell with 2 and Feathers with 1. The warning names the spell and not the
    // feathers.
    p.chapter->pickups[7] = {{LevelPickupTestsType::Spell, "Blizzard", 1}};
    EngineTests::LogCapture log;
    auto pickup = provider.TryGetPickupForLevel(7);
    ASSERT_TRUE(pickup);
    EXPECT_EQ(pickup->Type, LevelPickupTestsType::Card);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Level 7: Multiple pickups are not supported, prioritizing Card over Spell"));
}

TEST(LevelPickupTests, EachMapBuildCountsTheShownKeysAgainstAFreshCap) {
    Pickups p;
    p.birdUnlock->value->BirdKeys = 5;  // one of the six core birds is still locked
    auto provider = p.Make();
    ASSERT_TRUE(provider.TryGetPickupForLevel(7));
    // The cap moves when a card is reported as shown. With one key left to show, a single report
    // uses it up and the next lookup of the same level comes back empty.
    provider.CoreBirdLevelPickupAvailabilityService()->IncreaseShownCardAmount();
    EXPECT_FALSE(provider.TryGetPickupForLevel(7)) << "the one key pickup is on the map";

    // Setting the service up again restarts the count at 0 shown of 1 allowed, although the
    // player's BirdKeys have not changed.
    provider.SetupCoreBirdLevelPickupService();
    auto pickup = provider.TryGetPickupForLevel(7);
    ASSERT_TRUE(pickup) << "a new map build shows the key again";
    EXPECT_EQ(pickup->Type, LevelPickupTestsType::Card);
}

TEST(LevelPickupTests, MadeOverASourceEachMapBuildSeesTheConfigurationAndBirdsLoadedSince) {
    // Made with the container: no master configuration (the defaults) and no player birds yet.
    Pickups p;
    bool loaded = false;
    // The lambda captures p and loaded by reference, so flipping the flag later changes what the
    // next call of the source builds. Both locals are declared before the provider and so outlive
    // it.
    auto source = [&p, &loaded] {
        SagaPickupProvider::Services services;
        services.BirdUnlockData = p.birdUnlock;
        services.Progress = p.progress;
        services.Levels = p.chapter;
        services.UnlockedBirds = std::make_shared<LevelPickupTestsNoBirds>();
        // Until loaded is set, the key levels and the bird count keep their defaults. Level 7 is a
        // default key level, yet it shows nothing because no core bird counts as locked.
        if (loaded) {
            services.BirdUnlocks.CoreBirdUnlockLevels = {2, 4};
            services.CoreBirdCount = 6;
        }
        return services;
    };
    SagaPickupProvider provider{SagaPickupProvider::ServicesSource(source)};
    EXPECT_FALSE(provider.TryGetPickupForLevel(2));
    EXPECT_FALSE(provider.TryGetPickupForLevel(7)) << "no core bird is known to be locked yet";

    loaded = true;
    // The new services are taken up by this call. Key levels 2 and 4 then replace the default list
    // rather than extend it, so level 2 gains a key and level 7 stays empty.
    provider.SetupCoreBirdLevelPickupService();
    auto key = provider.TryGetPickupForLevel(2);
    ASSERT_TRUE(key) << "the map build after loading shows the configured key level";
    EXPECT_EQ(key->Type, LevelPickupTestsType::Card);
    EXPECT_FALSE(provider.TryGetPickupForLevel(7)) << "the default key levels are gone with the loaded configuration";
    ASSERT_TRUE(provider.CoreBirdUnlockLevelController());
    EXPECT_TRUE(provider.CoreBirdUnlockLevelController()->HasUnclaimedBirdKey(4));
}

TEST(LevelPickupTests, ALevelListedCardIsDeprecatedAndACollectedPickupIsGone) {
    Pickups p;
    p.chapter->pickups[8] = {{LevelPickupTestsType::Card, "", 1}};
    // The order of the list decides: the spell comes first and is taken, while the feathers behind
    // it do not take part.
    p.chapter->pickups[9] = {{LevelPickupTestsType::Spell, "Chili", 1}, {LevelPickupTestsType::Feathers, "", 5}};
    auto provider = p.Make();
    {
        EngineTests::LogCapture log;
        EXPECT_FALSE(provider.TryGetPickupForLevel(8));
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Setting bird keys in level is deprecated"));
    }
    auto spell = provider.TryGetPickupForLevel(9);
    ASSERT_TRUE(spell);
    EXPECT_EQ(spell->Value, "Chili") << "only the first listed pickup counts";

    auto score = std::make_shared<Player::LevelScore>();
    // The score is matched to the level by its id, so this has to be the "L" form that Chapter
    // builds, not the plain number used by Configure.
    score->LevelID = "L9";
    score->PickupCollected = true;
    p.progress->value->NewLevelScores.Add(score);
    // The collected mark removes the pickup listed in the level, not one from the configuration.
    // The result proves it: the spell is still listed and would outrank hard currency, 2 against
    // 1, if it were considered.
    p.Configure(9, LevelPickupTestsType::HardCurrency, 10);
    auto configured = provider.TryGetPickupForLevel(9);
    ASSERT_TRUE(configured) << "the providers are still asked";
    EXPECT_EQ(configured->Type, LevelPickupTestsType::HardCurrency);
}

TEST(LevelPickupTests, TheClaimedMarkNeverFallsAndTheSwitchGatesOnlyThePickup) {
    Pickups p;
    p.Configure(11, LevelPickupTestsType::Feathers, 50, "F");
    p.Configure(13, LevelPickupTestsType::BirdUnlock, 1, "GreenBird");
    // The claims come in falling order on purpose: 12 sets the mark and 10 must not lower it.
    // Level 11 is then at or below the mark and hidden, while 13 is above it and visible. Level 12
    // has no configured pickup, so a claim does not need one.
    p.data->ClaimPickup(12);
    p.data->ClaimPickup(10);
    EXPECT_EQ(p.progress->value->SagaMapRewardsClaimedUpToLevel, 12);
    EXPECT_FALSE(p.data->IsPickupVisible(11));
    EXPECT_TRUE(p.data->IsPickupVisible(13));

    auto provider = p.Make();
    auto unlock = provider.TryGetPickupForLevel(13);
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->Type, LevelPickupTestsType::BirdUnlock);
    EXPECT_EQ(unlock->Value, "GreenBird");
    EXPECT_EQ(unlock->Count, 1);

    // The switch is read at lookup time, so turning it off affects a provider that already exists.
    // IsPickupVisible ignores it, so a caller cannot take a true answer to mean that a pickup will
    // be returned.
    p.configured->value.Enabled = false;
    EXPECT_TRUE(p.data->IsPickupVisible(13));
    EXPECT_FALSE(p.data->TryGetLevelPickup(13));
    EXPECT_FALSE(provider.TryGetPickupForLevel(13));
}

TEST(LevelPickupTests, PrioritiesRankTheTypesAndTiesGoToTheProviders) {
    const struct {
        LevelPickupTestsType type;
        int32_t priority;
    } cases[] = {{LevelPickupTestsType::BirdUnlock, 6},    {LevelPickupTestsType::Card, 5},
                 {LevelPickupTestsType::FeatureUnlock, 4}, {LevelPickupTestsType::GuestBirdKey, 3},
                 {LevelPickupTestsType::Spell, 2},         {LevelPickupTestsType::Feathers, 1},
                 {LevelPickupTestsType::SagaEnergy, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(SagaPickupPrioritizer::GetPickupPriority(Levels::LevelPickup{c.type, "", 1}), c.priority);
    // No pickup ranks 0, below the lowest listed type, so a lone pickup wins against an empty
    // side.
    EXPECT_EQ(SagaPickupPrioritizer::GetPickupPriority(std::nullopt), 0);

    SagaPickupPrioritizer prioritizer;
    EngineTests::LogCapture log;
    // The first argument is the providers' pickup, the second the level's, and 4 is the level
    // number. The Value texts merely mark which side won. Both types rank 1 here, and a tie keeps
    // the first argument.
    auto tie = prioritizer.GetPickupWithHighestPriority(
        Levels::LevelPickup{LevelPickupTestsType::Feathers, "providers", 1},
        Levels::LevelPickup{LevelPickupTestsType::HardCurrency, "level", 1}, 4);
    EXPECT_EQ(tie->Value, "providers");
    EXPECT_TRUE(log.Entries().empty());
    // Position does not protect the first argument: Spell with 2 beats Feathers with 1 from the
    // second place.
    auto spell =
        prioritizer.GetPickupWithHighestPriority(Levels::LevelPickup{LevelPickupTestsType::Feathers, "providers", 1},
                                                 Levels::LevelPickup{LevelPickupTestsType::Spell, "level", 1}, 4);
    EXPECT_EQ(spell->Value, "level");
    EXPECT_TRUE(log.Entries().empty()) << "the generic loser is not named";
}

TEST(LevelPickupTests, TheBirdSpecificModeListsTheBirdUnlockAndMakesNoKeyController) {
    Pickups p;
    auto provider = p.Make(true);
    // A caller has to allow for a null controller in this mode; the last line of the test shows
    // that the same data gives one when the mode is off.
    EXPECT_EQ(provider.CoreBirdUnlockLevelController(), nullptr);
    auto pickup = provider.TryGetPickupForLevel(3);
    ASSERT_TRUE(pickup);
    EXPECT_EQ(pickup->Type, LevelPickupTestsType::BirdUnlock);
    EXPECT_EQ(pickup->Value, "DarEzid");
    EXPECT_FALSE(provider.TryGetPickupForLevel(7)) << "no key levels in this mode";
    EXPECT_TRUE(p.Make().CoreBirdUnlockLevelController());
}

}  // namespace
}  // namespace Brask::Tezra::Saga
