// The guest collection and selection, the balance of unlock levels and keys, the repair of data
// of the older scheme and the guest-key pickup.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/events/EventManager.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/sections/game/deck/PrioritizedGuestBirds.h"
#include "runtime/Exception.h"
#include "saga/catalogue/GuestBirds.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/ports/flock/BirdLists.h"

namespace Brask::Tezra::Saga {
namespace {

using GuestBirdTestsBirdType = GameServer::Common::Models::Costumes::BirdType;

// Exercises the guest-bird controllers over in-memory stores, with events raised by hand. Adding a
// bird writes the collection, sends its card over the bus and may spend a key through the unlock
// controller found in the service locator. That controller weighs claimed levels against birds and
// keys as soon as it is constructed, and later claims levels from completion events. The
// selection, the repair of old data and the map pickup all build on the same collection or key
// data, so stored values are set up before the controllers that read them.
template <class T>
struct GuestBirdTestsSection final : Commons::Persistence::IPersistentDataProvider<T> {
    std::shared_ptr<T> Value() const override { return value; }
    // Shared with the controllers, so a test can prepare saved data here and later read what they
    // wrote.
    std::shared_ptr<T> value = std::make_shared<T>();
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

struct GuestBirdTestsFlags final : Commons::Repositories::IRepository<bool> {
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // Looking up an unknown key inserts it as false, so an unset flag reads as not seen.
    bool GetValue(const std::string& key) override { return values[key]; }
    std::map<std::string, bool> values;
};

// Makes a new object on each call. A test that compares card pointers must keep the card it passed
// in, as two cards with the same id are still different pointers.
std::shared_ptr<Cards::Card> CardOf(const std::string& id) {
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = id;
    return std::make_shared<Cards::Card>(cardTemplate, 10, 0, std::make_shared<const Flock::CardsConfiguration>());
}

struct GuestBirdTestsCardMaker final : Cards::ICardProvider {
    // Only the id and the maximum level are recorded for checking. The card returned does not
    // depend on that maximum.
    std::shared_ptr<Cards::Card> CreateCard(const std::string& identifier, int32_t maximumLevel, int32_t) override {
        asked.push_back({identifier, maximumLevel});
        return CardOf(identifier);
    }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
    std::vector<std::pair<std::string, int32_t>> asked;
};

struct GuestBirdTestsNotifier final : Player::ISagaLevelCompletionNotifier {
    Runtime::EventSource<int32_t, int32_t, bool>& OnSagaLevelCompleted() override { return completed; }
    Runtime::EventSource<int32_t, bool>& OnSagaLevelFailed() override { return failed; }
    // Raised by the tests in place of a played level; a controller under test must be gone or
    // disposed before this event is destroyed.
    Runtime::Event<int32_t, int32_t, bool> completed;
    Runtime::Event<int32_t, bool> failed;
};

// `count` guest ids "G1".."Gn".
struct BirdIds final : GameServer::Common::Models::Costumes::IBirdIdRepository {
    explicit BirdIds(int count) : count(count) {}
    std::vector<GameServer::Common::Models::Costumes::BirdId> Get() override {
        return Get(GuestBirdTestsBirdType::Guest);
    }
    // With a count of 4, guests are "G1" to "G4"; other bird types give an empty list, and so does
    // a count of 0.
    std::vector<GameServer::Common::Models::Costumes::BirdId> Get(GuestBirdTestsBirdType type) override {
        std::vector<GameServer::Common::Models::Costumes::BirdId> ids;
        if (type == GuestBirdTestsBirdType::Guest)
            for (int i = 1; i <= count; ++i) ids.push_back({"G" + std::to_string(i), GuestBirdTestsBirdType::Guest});
        return ids;
    }
    int count;
};

// Reports no prioritised birds or keys at all, so the tests of the balance deal with regular guest
// keys alone.
struct NoPrioritized final : Cards::IPrioritizedGuestBirdUnlockController {
    bool HasUnlockableGuestBird() override { return false; }
    bool HasUnlockablePrioritizedGuestBird() override { return false; }
    bool HasPrioritizedGuestBirdKey() override { return false; }
    bool HasRegularGuestBirdKey() override { return false; }
    std::vector<std::string> GetLockedPrioritizedBirds() override { return {}; }
    int32_t GetNumberOfPrioritizedGuestBirdKeys() override { return 0; }
};

// Members are initialised in the order declared, and the two controllers at the end copy pointers
// from the ones above. Moving a controller up would hand it empty pointers.
struct Guests {
    std::shared_ptr<GuestBirdTestsSection<Cards::CardSpecificationCollection>> collection =
        std::make_shared<GuestBirdTestsSection<Cards::CardSpecificationCollection>>();
    std::shared_ptr<GuestBirdTestsSection<Player::PlayerProgress>> progress =
        std::make_shared<GuestBirdTestsSection<Player::PlayerProgress>>();
    std::shared_ptr<GuestBirdTestsSection<Player::GuestBirdData>> data =
        std::make_shared<GuestBirdTestsSection<Player::GuestBirdData>>();
    std::shared_ptr<FakeConfigurationDataProvider<Flock::GuestBirdConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<Flock::GuestBirdConfiguration>>();
    std::shared_ptr<GuestBirdTestsCardMaker> cards = std::make_shared<GuestBirdTestsCardMaker>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<GuestBirdTestsFlags> flags = std::make_shared<GuestBirdTestsFlags>();
    std::shared_ptr<GuestBirdCollectionController> collectionController =
        std::make_shared<GuestBirdCollectionController>(
            GuestBirdCollectionController::Services{collection, progress, configuration, cards, bus});
    // Built in a lambda that runs at once, because the tutorial services need their bus set before
    // they are moved into the constructor.
    std::shared_ptr<GuestBirdController> controller = [this] {
        GuestBirdController::TutorialServices tutorial;
        tutorial.Events = bus;
        return std::make_shared<GuestBirdController>(collectionController, data, flags, std::move(tutorial));
    }();

    // `at` throws when the list of guests is too short, instead of reading past its end.
    static std::string Guest(size_t index) { return Flock::GuestBirds::All().at(index); }
    // Puts the bird straight into the saved collection at level 1, past the controller, so no
    // event is sent and no key is spent.
    void Store(const std::string& id) { collection->value->Add(std::make_shared<Cards::CardSpecification>(id, 1)); }
};

TEST(GuestBirdTests, AddingUnlocksOnceSendsTheCardAndSpendsAKeyWhenAsked) {
    // The test needs two different guests; stopping here gives a clearer failure than the
    // exception from Guest(1).
    ASSERT_GE(Flock::GuestBirds::All().size(), 2u);
    Guests g;
    // Comes back below as the maximum level asked of the card maker, which shows where the
    // controller takes it from.
    g.progress->value->TotalCardLevelsCountDuringLastSession = 11;
    auto birdUnlock = std::make_shared<Player::BirdUnlockData>();
    birdUnlock->ExtraBirdKeys = 1;
    GuestBirdTestsNotifier notifier;
    // The collection controller was built without this object, so it is published through the
    // locator before a key is to be spent. The empty level list and the single stored key leave
    // nothing for levels to add.
    auto unlocks = std::make_shared<GuestBirdUnlockDataController>(notifier, 0, std::vector<int32_t>{}, birdUnlock, 1,
                                                                   std::make_shared<BirdIds>(4), g.collectionController,
                                                                   std::make_shared<NoPrioritized>());
    ::ServiceLocator<IGuestBirdUnlockDataController>::SetService(unlocks);
    std::vector<Player::Ports::Game::GuestBirdUnlockedEventArgs> sent;
    auto key = g.bus->RegisterHandler<Player::Ports::Game::GuestBirdUnlockedEventArgs>(
        [&](const Player::Ports::Game::GuestBirdUnlockedEventArgs& e) { sent.push_back(e); });

    g.collectionController->AddGuestBirdToCollectionAndConsumeKey(Guests::Guest(0), BirdUnlockSource::SagaMap);
    // The same bird again: it is not added twice and sends no event, which is why three calls end
    // in two events.
    g.collectionController->AddGuestBirdToCollectionAndConsumeKey(Guests::Guest(0), BirdUnlockSource::SagaMap);
    // Adds a bird without asking for a key to be spent, and still sends the event.
    g.collectionController->AddGuestBirdToCollection(Guests::Guest(1), BirdUnlockSource::Arena);

    EXPECT_EQ(birdUnlock->ExtraBirdKeys, 0) << "one key for the one bird added";
    EXPECT_EQ(g.collectionController->GetGuestBirdsInCollection(),
              (std::vector<std::string>{Guests::Guest(0), Guests::Guest(1)}));
    // A newly added bird starts at level 1; the 11 above is only the maximum passed for its card.
    EXPECT_EQ(g.collection->value->CardSpecifications()[0]->Level, 1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].Card);
    EXPECT_EQ(sent[1].Source, BirdUnlockSource::Arena);
    EXPECT_EQ(g.cards->asked[0], (std::pair<std::string, int32_t>{Guests::Guest(0), 11}));
    EXPECT_TRUE(g.collectionController->IsUnlocked(Guests::Guest(0)));
    // An id that is no known bird is simply not unlocked; the query does not throw.
    EXPECT_FALSE(g.collectionController->IsUnlocked("NoSuchBird"));

    unlocks->ConsumeGuestBirdKey(BirdUnlockSource::SagaMap);
    EXPECT_EQ(birdUnlock->ExtraBirdKeys, 0) << "never below 0";
    // The handler writes to the local `sent` by reference and must not stay registered once that
    // is gone.
    g.bus->RemoveHandler<Player::Ports::Game::GuestBirdUnlockedEventArgs>(key);
    ::ServiceLocator<IGuestBirdUnlockDataController>::SetService(nullptr);
}

TEST(GuestBirdTests, SelectionStatesFollowTheCollectionAndTheSwitch) {
    Guests g;
    g.Store(Guests::Guest(0));
    g.Store(Guests::Guest(1));
    // "EmptyCard" stands for no selection, so callers compare with that id and not with an empty
    // string.
    EXPECT_EQ(g.controller->GetSelectedGuestBird(), "EmptyCard") << "an empty stored id reads back as EmptyCard";

    std::vector<std::string> selected;
    auto key = g.bus->RegisterHandler<Flock::GuestBirdSelectedEventArgs>(
        [&](const Flock::GuestBirdSelectedEventArgs& e) { selected.push_back(e.SelectedGuestBird); });
    g.controller->SetSelectedGuestBird(Guests::Guest(0));
    EXPECT_EQ(selected, std::vector<std::string>{Guests::Guest(0)});
    EXPECT_EQ(g.controller->GetGuestBirdSelectionState(Guests::Guest(0)), GuestBirdSelectionCardState::Active);
    EXPECT_EQ(g.controller->GetGuestBirdSelectionState(Guests::Guest(1)), GuestBirdSelectionCardState::Idle);
    EXPECT_FALSE(g.controller->IsGuestBirdActionable("EmptyCard"));
    EXPECT_TRUE(g.controller->IsAnyGuestBirdActionable());

    // The setter takes any id, so readers must not assume that the selected bird is owned. The
    // state query looks at the collection first and says Locked, not Active.
    g.controller->SetSelectedGuestBird("NotUnlocked");
    EXPECT_EQ(g.data->value->SelectedGuestBirdIdentifier, "NotUnlocked") << "stored unchecked";
    EXPECT_EQ(g.controller->GetGuestBirdSelectionState("NotUnlocked"), GuestBirdSelectionCardState::Locked);

    g.controller->SetSelectedGuestBird(Guests::Guest(1));
    // Kept in a variable because the helper's result is compared by pointer: it must return this
    // very card from the list, not an equal one.
    auto card = CardOf(Guests::Guest(1));
    const std::vector<std::shared_ptr<Cards::Card>> cards{CardOf(Guests::Guest(0)), card};
    EXPECT_EQ(GuestBirdHelper::GetSelectedGuestBirdCard(cards, g.data->value.get(), g.configuration->value), card);

    // No event is raised after the change, so the controller has to read the switch at each query.
    // The switch outranks ownership and selection: the idle and the active bird both turn Locked.
    g.configuration->value.FeatureKill = true;
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(g.controller->GetGuestBirdSelectionState(Guests::Guest(i)), GuestBirdSelectionCardState::Locked);
    EXPECT_FALSE(g.controller->IsAnyGuestBirdActionable());
    EXPECT_EQ(GuestBirdHelper::GetSelectedGuestBirdCard(cards, g.data->value.get(), g.configuration->value), nullptr);
    // The count comes from the saved data and ignores the switch, so turning the feature on again
    // finds both birds.
    EXPECT_EQ(g.collectionController->GetUnlockedGuestBirdCount(), 2) << "the saved collection is untouched";
    g.bus->RemoveHandler<Flock::GuestBirdSelectedEventArgs>(key);
}

TEST(GuestBirdTests, FlagsAreTheFlagStoresKeysPerBird) {
    Guests g;
    g.controller->SetHasSeenGuestBirdIntroFTUE(true);
    g.controller->SetSeenBirdTutorial("G1", true);
    // Written straight to the store to pin the key text: "hasSeen", the bird id and
    // "UnlockingSequence". The tutorial key has the same form, so G1 gives "hasSeenG1Tutorial".
    g.flags->values["hasSeenG2UnlockingSequence"] = true;
    EXPECT_TRUE(g.flags->values["hasSeenGuestBirdIntro"]);
    EXPECT_TRUE(g.flags->values["hasSeenG1Tutorial"]);
    EXPECT_TRUE(g.controller->HasSeenBirdTutorial("G1"));
    EXPECT_FALSE(g.controller->HasSeenBirdTutorial("G2"));
    EXPECT_TRUE(g.controller->HasSeenLegacyUnlockingSequence("G2"));
}

TEST(GuestBirdTests, TheRepairKeepsSeenBirdsRemembersTheEventBirdAndRunsUnderTheSwitch) {
    // The expected results are the same in both rounds: the repair must not skip its work because
    // the feature is switched off.
    for (bool featureKill : {false, true}) {
        SCOPED_TRACE(featureKill ? "feature switched off" : "feature on");
        Guests g;
        g.configuration->value.FeatureKill = featureKill;
        g.Store(Guests::Guest(0));
        g.Store(Guests::Guest(1));
        g.Store("RetiredBird");
        // Of the three stored birds only this one has its flag set. The repair keeps it and drops
        // both the unseen guest and the retired one.
        g.flags->values["hasSeen" + Guests::Guest(0) + "UnlockingSequence"] = true;

        Player::PersistentClientEvents events;
        // The last event that can be read wins: Guest(0), SwapOne and SwapTwo in turn leave
        // SwapTwo as the remembered bird.
        for (const std::string& bird : {Guests::Guest(0), std::string("SwapOne"), std::string("SwapTwo")}) {
            GameServer::Common::Models::Events::Event swap;
            swap.Type = GameServer::Common::Models::Events::EventType::FeatherSwapEvent;
            swap.Data = "{\"BirdIdentifier\":\"" + bird + "\"}";
            events.Events.push_back(swap);
        }
        // Placed last on purpose: data that cannot be parsed must neither throw nor wipe the
        // SwapTwo already found.
        GameServer::Common::Models::Events::Event broken;
        broken.Type = GameServer::Common::Models::Events::EventType::FeatherSwapEvent;
        broken.Data = "{not json";
        events.Events.push_back(broken);

        GuestBirdUnlocks unlocks(g.collectionController, g.controller, std::make_shared<BirdIds>(4), nullptr);
        ASSERT_NO_THROW(unlocks.PerformPatchingStepForGuestBirdUnlocks(events));
        EXPECT_EQ(g.collectionController->GetGuestBirdsInCollection(), std::vector<std::string>{Guests::Guest(0)});
        EXPECT_EQ(g.data->value->LegacyUnlockBirdIdFromEvent, std::optional<std::string>("SwapTwo"));
        // The events are used up, the unreadable one included, so a second run would not find them
        // again.
        EXPECT_TRUE(events.Events.empty());
    }
    Guests g;
    // The collection is empty here, and naming a bird that is not in it throws instead of being
    // ignored.
    EXPECT_THROW(g.collectionController->RemoveLegacyGuestBirdsFromCollection(Guests::Guest(0)),
                 Runtime::InvalidOperationException);
}

// The saved key data outlives each controller made from it. Set keys and claims before calling
// Make, because the constructor already balances them.
struct Balance {
    GuestBirdTestsNotifier notifier;
    std::shared_ptr<Player::BirdUnlockData> data = std::make_shared<Player::BirdUnlockData>();
    Guests guests;
    // The number of unlocked birds is passed as a plain number and is not tied to `guests`, whose
    // collection stays empty in these tests.
    std::unique_ptr<GuestBirdUnlockDataController> Make(std::vector<int32_t> levels, int32_t unlocked = 0,
                                                        int32_t progress = 1, int guestIds = 4) {
        return std::make_unique<GuestBirdUnlockDataController>(
            notifier, unlocked, std::move(levels), data, progress, std::make_shared<BirdIds>(guestIds),
            guests.collectionController, std::make_shared<NoPrioritized>());
    }
};

// One bad level rejects the whole list: {86, 67, 67} is not reduced to {67, 86} but replaced by
// the default four, and the valid 70 beside 0 is lost as well. An empty list is valid and stays
// empty.
TEST(GuestBirdTests, UnlockLevelsAreSortedAndFallBackOnARepeatOrALevelBelowOne) {
    const struct {
        std::vector<int32_t> configured;
        std::vector<int32_t> expected;
    } cases[] = {
        {{86, 67, 67}, {67, 81, 100, 120}},
        {{122, 67}, {67, 122}},
        {{0, 70}, {67, 81, 100, 120}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // Fresh data for each case, so that claims made for one list cannot affect the next.
        Balance b;
        EXPECT_EQ(b.Make(c.configured)->SagaLevelUnlocks(), c.expected);
    }
}

TEST(GuestBirdTests, TheBalanceClaimsLevelsOrAddsKeysButNeverTakesKeys) {
    {
        Balance b;  // at level 90: 67 and 86 were passed before the feature existed
        b.data->ExtraBirdKeys = 0;
        // Two birds and no keys call for two claims. At level 90 the passed levels 67 and 86
        // supply them, while 107 and 122 stay open to be earned.
        auto controller = b.Make({67, 86, 107, 122}, 2, 90);
        EXPECT_EQ(b.data->ClaimedExtraBirdSagaLevelUnlocks, (std::vector<int32_t>{67, 86}));
        EXPECT_EQ(b.data->ExtraBirdKeys, 0);
    }
    {
        Balance b;  // one bird, one key, two claimed: in balance
        b.data->ExtraBirdKeys = 1;
        b.data->ClaimedExtraBirdSagaLevelUnlocks = {67, 86};
        // Claims should equal birds plus keys: two claims against one bird and one key, so nothing
        // changes.
        auto controller = b.Make({67, 86, 107, 122}, 1);
        EXPECT_EQ(b.data->ExtraBirdKeys, 1);
        EXPECT_EQ(b.data->ClaimedExtraBirdSagaLevelUnlocks.size(), 2u);
        controller->UpdateLevelUnlocks(1);
        b.data->ClaimedExtraBirdSagaLevelUnlocks.push_back(107);
        // Three claims now stand against one bird and one key, so one key is added. Three in all
        // is still within the four guests there are.
        controller->UpdateLevelUnlocks(1);
        EXPECT_EQ(b.data->ExtraBirdKeys, 2) << "a third claim with four guest ids gives one key";
    }
    {
        Balance b;  // more keys held than birds left: claimed above the total, nothing taken
        b.data->ExtraBirdKeys = 3;
        b.data->ClaimedExtraBirdSagaLevelUnlocks = {67, 86, 107, 122, 130, 140};
        // Two birds and three keys make five, more than the four guests. The surplus key is kept:
        // the balance only ever adds.
        auto controller = b.Make({67, 86, 107, 122}, 2, 1, 4);
        EXPECT_EQ(b.data->ExtraBirdKeys, 3);
    }
    {
        Balance b;  // two birds unlocked, nothing claimed: the highest levels are claimed
        // Progress is at 1, so no level has been passed and the claims are taken from the top, 122
        // and then 107. That leaves 67 and 86, the first ones the player will reach, unclaimed.
        auto controller = b.Make({67, 86, 107, 122}, 2);
        EXPECT_EQ(b.data->ClaimedExtraBirdSagaLevelUnlocks, (std::vector<int32_t>{122, 107}));
    }
}

TEST(GuestBirdTests, CompletingAnUnlockLevelShowsItsKeyUntilResetAndThePickupFollows) {
    Balance b;
    // Turned into a shared pointer because the locator takes one; the pickup provider has no
    // arguments and finds the controller there.
    auto controller = std::shared_ptr<GuestBirdUnlockDataController>(b.Make({67, 86, 107, 122}));
    ::ServiceLocator<IGuestBirdUnlockDataController>::SetService(controller);
    GuestBirdUnlockLevelPickupProvider pickups;

    auto pickup = pickups.TryGet(67);
    ASSERT_TRUE(pickup);
    EXPECT_EQ(pickup->Type, Levels::LevelPickupType::GuestBirdKey);
    EXPECT_EQ(pickup->Value, "Guest Bird Key");
    EXPECT_EQ(pickup->Count, 1);
    EXPECT_FALSE(pickups.TryGet(68));

    // Claims the level and also remembers it as the last completed one. A claimed level would
    // otherwise lose its pickup at once, before the map could show it.
    b.notifier.completed.Raise(67, 1, true);
    EXPECT_TRUE(controller->IsUnlockLevelClaimed(67));
    EXPECT_TRUE(controller->ShouldVisuallyShowUnlock(67));
    EXPECT_TRUE(pickups.TryGet(67)) << "the key just claimed stays on the map";
    // A repeat with different arguments adds no second claim; a duplicate would upset the balance
    // of claims against birds and keys.
    b.notifier.completed.Raise(67, 2, false);
    EXPECT_EQ(b.data->ClaimedExtraBirdSagaLevelUnlocks, std::vector<int32_t>{67});

    // Forgets the last completed level but keeps the claim, so the pickup disappears for good.
    controller->ResetLastCompletedLevel();
    EXPECT_FALSE(pickups.TryGet(67));
    // Both queries accept only levels from the unlock list. The pickup provider, by contrast,
    // answers 68 with an empty result.
    EXPECT_THROW(controller->IsUnlockLevelClaimed(68), Runtime::InvalidOperationException);
    EXPECT_THROW(controller->ShouldVisuallyShowUnlock(68), Runtime::InvalidOperationException);

    // Ends the subscription to the notifier, so the completion of 86 raised next goes unclaimed.
    controller->Dispose();
    b.notifier.completed.Raise(86, 1, true);
    EXPECT_FALSE(controller->IsUnlockLevelClaimed(86)) << "a disposed controller no longer listens";
    ::ServiceLocator<IGuestBirdUnlockDataController>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
