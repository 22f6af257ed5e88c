/*
 * Tests how bird keys are spent, which birds they may unlock and what is announced, over an
 * in-memory player. PlayerBirds owns the cards and keys, and Unlocks builds the card templates,
 * configuration and event bus around it and hands out controllers on demand. These controllers all
 * work on that one shared state, so a test sets keys and owned birds, calls a controller and reads
 * the result from the same objects. Announced birds are collected in order through a handler on
 * the bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/deck/tests/BirdDeckTestSupport.h"
#include "game/deck/unlock/BirdUnlock.h"
#include "player/config/TweakDataConfiguration.h"
#include "game/orchestration/events/EventManager.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Cardgame::Testing {
namespace {

using Cards::BirdUnlockSource;

// The player's collection and bird keys: spending keys and unlocking as the player data controller does.
struct PlayerBirds final : Player::IPlayerDataBirdsController,
                           Cards::IGameCardRepository,
                           Player::IMaxCardLevelProvider {
    // Spending goes through the same call with a negative amount; there is no lower limit, so
    // checking for a key first is up to the controller.
    void GiveBirdKeys(int32_t amount, Player::InventoryChangeType) override { data->BirdKeys += amount; }
    void GiveExtraBirdKeys(int32_t amount, Player::InventoryChangeType, const std::string& id) override {
        data->ExtraBirdKeys += amount;
        auto& earmarks = data->PrioritizedExtraBirds;
        // A gift that names a bird earmarks the key for it, while an empty id gives a plain key.
        if (amount > 0 && !id.empty()) earmarks.push_back(id);
        if (amount < 0) {
            // A spend removes at most one earmark, so a bird earmarked twice keeps the second. If
            // the named bird has none, the key count still drops and the list stays as it was.
            auto found = std::find(earmarks.begin(), earmarks.end(), id);
            if (found != earmarks.end()) earmarks.erase(found);
        }
    }
    void UnlockBird(const std::string& id, BirdUnlockSource) override {
        core.push_back(MakeLevelledCard(id, Kind::Bird, 1));
    }
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes types) override {
        std::vector<std::shared_ptr<Cards::Card>> cards;
        // The card types are bit flags: 1 selects the core birds and 2 the guest birds. A value of
        // 3 gives the core birds followed by the guests.
        if ((static_cast<int>(types) & 1) != 0) cards = core;
        if ((static_cast<int>(types) & 2) != 0) cards.insert(cards.end(), guest.begin(), guest.end());
        return cards;
    }
    std::shared_ptr<Cards::Card> GetCard(const std::string& id) override {
        for (const auto& card : GetCards(Cards::CardTypes::AllBirds))
            if (card->CardTemplateIdentifier() == id) return card;
        // Null means that the player doesn't own the bird; the guest collection and the unlock
        // checks below rely on that.
        return nullptr;
    }
    int32_t GetMaxCardLevel() override { return 10; }
    std::shared_ptr<Player::BirdUnlockData> data = std::make_shared<Player::BirdUnlockData>();
    std::vector<std::shared_ptr<Cards::Card>> core, guest;
};

// Works on the guest list inside PlayerBirds and keeps none of its own, so a bird added here is at
// once visible to GetCard and to each controller built over the same player.
struct BirdUnlockTestsGuestCollection final : Saga::IGuestBirdCollection {
    explicit BirdUnlockTestsGuestCollection(std::shared_ptr<PlayerBirds> birds) : birds(std::move(birds)) {}
    bool IsUnlocked(const std::string& id) override { return birds->GetCard(id) != nullptr; }
    void AddGuestBirdToCollection(const std::string& id, BirdUnlockSource) override {
        birds->guest.push_back(MakeLevelledCard(id, Kind::Guest, 1));
    }
    void AddGuestBirdToCollectionAndConsumeKey(const std::string&, BirdUnlockSource) override {
        ADD_FAILURE() << "a guest unlock spends one key, through the earmarked spend";
    }
    std::shared_ptr<PlayerBirds> birds;
};

struct Unlocks {
    std::shared_ptr<FakeBirdIds> ids = DefaultBirdIds();
    std::shared_ptr<PlayerBirds> birds = std::make_shared<PlayerBirds>();
    std::shared_ptr<BirdUnlockTestsGuestCollection> guests = std::make_shared<BirdUnlockTestsGuestCollection>(birds);
    std::shared_ptr<FakeSection<Player::BirdUnlockData>> section =
        std::make_shared<FakeSection<Player::BirdUnlockData>>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BirdUnlockConfiguration>>
        unlockConfiguration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BirdUnlockConfiguration>>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::GuestBirdConfiguration>>
        guestConfiguration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::GuestBirdConfiguration>>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Cards::CardProvider> provider;
    std::vector<std::string> sent;

    Unlocks() {
        // The section and PlayerBirds now point to one BirdUnlockData. With separate objects, a
        // key spent through PlayerBirds would still be there for a controller that reads the
        // section.
        section->value = birds->data;
        // LyssaBird is the one prioritized guest; the other guest birds form the regular group.
        guestConfiguration->value.PrioritizedGuestBirds = {"LyssaBird"};
        auto templates = std::make_shared<MemoryTemplateRepository>();
        for (const auto& id : ids->core) templates->Insert(id, MakeTemplate(id, Kind::Bird));
        for (const auto& id : ids->guest) templates->Insert(id, MakeTemplate(id, Kind::Guest));
        // A spell among the templates means the provider holds more than birds, so the order tests
        // also show that it stays out of their lists.
        templates->Insert("Chili", MakeTemplate("Chili", Kind::Spell));
        provider = std::make_shared<Cards::CardProvider>(
            templates,
            std::make_shared<
                Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::CardsConfiguration>>(),
            std::make_shared<
                Commons::Configuration::Testing::FakeConfigurationDataProvider<Rewards::SpellsConfiguration>>(),
            [] { return std::vector<std::string>{}; });
        // The handler captures this, so an Unlocks must not be copied or moved once built: the
        // handler would go on writing to the old object. The tests keep it as a local.
        bus->RegisterHandler<Cards::BirdUnlockedEventArgs>(
            [this](const Cards::BirdUnlockedEventArgs& e) { sent.push_back(e.BirdIdentifier); });
    }
    Cards::UnlockPlayer Player() const { return {birds, birds}; }
    // Builds a new controller on each call. Tests can use a temporary for every unlock, because
    // keys, cards and announcements live in the fixture.
    Cards::BirdUnlockController Controller() {
        return Cards::BirdUnlockController(
            {provider, Player(), birds, section, guests, unlockConfiguration, TestLogger(), bus});
    }
    Cards::PrioritizedGuestBirdUnlockController Prioritized() {
        struct Unlocked final : Player::IPlayerUnlockedBirds {
            std::shared_ptr<PlayerBirds> birds;
            // Asks the live card list each time, so a controller made earlier notices birds that a
            // test adds or removes later.
            bool UnlockedBird(const std::string& id) override { return birds->GetCard(id) != nullptr; }
        };
        auto unlocked = std::make_shared<Unlocked>();
        unlocked->birds = birds;
        return Cards::PrioritizedGuestBirdUnlockController(section, birds, unlocked, guestConfiguration, ids);
    }
};

TEST(BirdUnlockTests, ACoreBirdKeyUnlocksACoreBirdAndAnnouncesIt) {
    Unlocks u;
    u.birds->data->BirdKeys = 1;
    u.Controller().Unlock("ZoruDevu", BirdUnlockSource::SagaMap);
    EXPECT_EQ(u.birds->data->BirdKeys, 0);
    EXPECT_NE(u.birds->GetCard("ZoruDevu"), nullptr);
    EXPECT_EQ(u.sent, (std::vector<std::string>{"ZoruDevu"}));
}

// Two extra keys don't pay for a core bird. The check for the right kind of key comes first, so
// the one logged error is the sole effect.
TEST(BirdUnlockTests, WithoutAKeyOfTheNeededKindNothingIsSpentUnlockedOrAnnounced) {
    ::TestSupport::ExpectLoggedErrors expected("Trying to unlock birds with no key available!");
    Unlocks u;
    u.birds->data->ExtraBirdKeys = 2;
    u.Controller().Unlock("ZoruDevu", BirdUnlockSource::SagaMap);
    EXPECT_EQ(u.birds->data->ExtraBirdKeys, 2);
    EXPECT_EQ(u.birds->GetCard("ZoruDevu"), nullptr);
    EXPECT_TRUE(u.sent.empty());
    EXPECT_EQ(expected.Count(), 1);
}

TEST(BirdUnlockTests, AnIdWithoutACardTemplateIsLoggedAndChangesNothing) {
    ::TestSupport::ExpectLoggedErrors expected("No card template");
    Unlocks u;
    u.birds->data->BirdKeys = 1;
    u.Controller().Unlock("NoSuchBird", BirdUnlockSource::SagaMap);
    // The key is still there because the template is looked up before anything is spent.
    EXPECT_EQ(u.birds->data->BirdKeys, 1);
    EXPECT_TRUE(u.sent.empty());
}

TEST(BirdUnlockTests, AnEarmarkedExtraKeyUnlocksItsGuestBirdAndTheEarmarkGoes) {
    Unlocks u;
    u.birds->data->ExtraBirdKeys = 1;
    u.birds->data->PrioritizedExtraBirds = {"LyssaBird"};
    // Three things have to change together: the key count goes from 1 to 0, the earmark leaves the
    // list and the bird joins the guest collection.
    u.Controller().Unlock("LyssaBird", BirdUnlockSource::FeatherMeter);
    EXPECT_EQ(u.birds->data->ExtraBirdKeys, 0);
    EXPECT_TRUE(u.birds->data->PrioritizedExtraBirds.empty());
    EXPECT_TRUE(u.guests->IsUnlocked("LyssaBird"));
    EXPECT_EQ(u.sent, (std::vector<std::string>{"LyssaBird"}));
}

// No key is handed out here; the configuration flag alone lets a core bird and a guest bird
// through. Both are still announced, in the order of the calls.
TEST(BirdUnlockTests, SpecificUnlocksGrantWithoutKeys) {
    Unlocks u;
    u.unlockConfiguration->value.UseSpecificBirdUnlocks = true;
    u.Controller().Unlock("RadirEvar", BirdUnlockSource::SagaMap);
    u.Controller().Unlock("PinkBird", BirdUnlockSource::SagaMap);
    EXPECT_NE(u.birds->GetCard("RadirEvar"), nullptr);
    EXPECT_TRUE(u.guests->IsUnlocked("PinkBird"));
    EXPECT_EQ(u.sent, (std::vector<std::string>{"RadirEvar", "PinkBird"}));
}

TEST(BirdUnlockTests, TheDefaultOrderGivesTheCoreBirdsInTheUnlockOrderOwnedOrNot) {
    Unlocks u;
    // RadirEvar is owned and yet keeps its second place in the expected list, which shows that
    // owned birds are neither dropped nor moved.
    u.birds->core = {MakeLevelledCard("RadirEvar", Kind::Bird, 2)};
    Configuration::TweakDataConfiguration tuning;
    Cards::BirdUnlockOrderProvider order(u.provider, u.Player(), TestLogger(), nullptr);
    EXPECT_EQ(Ids(order.GetCardsInUnlockOrder(tuning.SagaBirdUnlockOrder, Cards::CardTypes::CoreBirds, false)),
              (std::vector<std::string>{"DarEzid", "RadirEvar", "VudariZizu", "BrumbleBird", "ZoruDevu", "DazizOvev",
                                        "PurpleBird"}));

    ::TestSupport::ExpectLoggedErrors expected("Unable to find card matching unlock order bird ID");
    // An order that names one bird can't place the others, so it is logged and dropped as a whole
    // instead of being applied in part.
    EXPECT_EQ(Ids(order.GetCardsInUnlockOrder({"DarEzid"}, Cards::CardTypes::CoreBirds, false)), u.ids->core)
        << "an order missing a bird leaves the collection order";
}

TEST(BirdUnlockTests, OneExtraKeyWithoutEarmarkUnlocksNeitherGroupWhenOnlyThePrioritizedBirdIsLocked) {
    Unlocks u;
    u.birds->data->ExtraBirdKeys = 1;
    // With these four owned, LyssaBird is the only guest still locked. The single key carries no
    // earmark, so it can't open LyssaBird, and there is no regular bird left to use it on.
    for (const char* id : {"PinkBird", "GreenBird", "OrangeBird", "SnortleyBird"})
        u.birds->guest.push_back(MakeLevelledCard(id, Kind::Guest, 1));
    auto prioritized = u.Prioritized();
    EXPECT_FALSE(prioritized.HasUnlockableGuestBird()) << "nothing regular left";
    EXPECT_FALSE(prioritized.HasUnlockablePrioritizedGuestBird()) << "no earmark";
    EXPECT_EQ(prioritized.GetLockedPrioritizedBirds(), (std::vector<std::string>{"LyssaBird"}));

    u.birds->data->ExtraBirdKeys = 2;
    u.birds->data->PrioritizedExtraBirds = {"LyssaBird"};
    // Takes back SnortleyBird, the last one added, so a regular bird is locked again.
    // HasUnlockableGuestBird must still say no, now because of the earmark and not for want of a
    // bird.
    u.birds->guest.pop_back();
    EXPECT_TRUE(prioritized.HasUnlockablePrioritizedGuestBird());
    EXPECT_FALSE(prioritized.HasUnlockableGuestBird()) << "one earmark makes every key prioritized";
    EXPECT_FALSE(prioritized.HasRegularGuestBirdKey());
    // Counts the earmarks and not the keys: two keys with one earmark give 1.
    EXPECT_EQ(prioritized.GetNumberOfPrioritizedGuestBirdKeys(), 1);
}

TEST(BirdUnlockTests, TheStatusChecksAskTheGuestCollectionAndAnEmptyGroupCountsAsUnlocked) {
    Unlocks u;
    Cards::PrioritizedGuestBirdUnlockStatusProvider status(u.guests, u.guestConfiguration, u.ids);
    EXPECT_FALSE(status.AreAllPrioritizedGuestBirdsUnlocked());
    for (const char* id : {"PinkBird", "GreenBird", "OrangeBird", "SnortleyBird"})
        u.birds->guest.push_back(MakeLevelledCard(id, Kind::Guest, 1));
    // LyssaBird is still locked at this point, so the answer true shows that this check covers the
    // regular group alone.
    EXPECT_TRUE(status.AreAllGuestBirdsUnlocked());
    // With no prioritized birds left to test, the check holds for the whole group, and the list of
    // locked ones is empty as well.
    u.guestConfiguration->value.PrioritizedGuestBirds.clear();
    EXPECT_TRUE(status.AreAllPrioritizedGuestBirdsUnlocked());
    EXPECT_TRUE(u.Prioritized().GetLockedPrioritizedBirds().empty());
}

TEST(BirdUnlockTests, RecommendationsMarkOnlyLockedBirds) {
    struct Button final : Cards::ICardButton {
        // Each button carries a card whether the bird is owned or not, so the card on a button
        // says nothing about ownership; that has to come from the player's collection.
        explicit Button(std::string id) : card(MakeLevelledCard(id, Kind::Bird, 1)) {}
        std::shared_ptr<Cards::Card> CardData() override { return card; }
        void ShowRecommendationLabel() override { ++labels; }
        std::shared_ptr<Cards::Card> card;
        int labels = 0;
    };
    Unlocks u;
    u.birds->core = {MakeLevelledCard("DarEzid", Kind::Bird, 1)};
    auto owned = std::make_shared<Button>("DarEzid");
    auto locked = std::make_shared<Button>("RadirEvar");
    // DarEzid is recommended but owned and gets no label, RadirEvar is locked and gets one, and X
    // matches no button and is passed over.
    Cards::BirdUnlockRecommendationController(u.birds).AddRecommendations({owned, locked},
                                                                          {"DarEzid", "RadirEvar", "X"});
    EXPECT_EQ(owned->labels, 0);
    EXPECT_EQ(locked->labels, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame::Testing

namespace Brask::Tezra::Cardgame::Testing {
namespace {

// The unlock spends the key before it adds the bird, so a collection that throws leaves a key to
// be returned: the count goes 1, 0, 1.
TEST(BirdUnlockTests, AGrantThatFailsGivesTheSpentKeyBack) {
    struct FailingGuests final : Saga::IGuestBirdCollection {
        bool IsUnlocked(const std::string&) override { return false; }
        void AddGuestBirdToCollection(const std::string&, BirdUnlockSource) override {
            throw Runtime::InvalidOperationException("the collection is gone");
        }
        void AddGuestBirdToCollectionAndConsumeKey(const std::string&, BirdUnlockSource) override {}
    };
    struct Case {
        const char* bird;
        std::vector<std::string> earmarks;
    };
    // LyssaBird has an earmark that the spend removes and the refund must restore. PinkBird has
    // none, and since PlayerBirds earmarks any gift that names a bird, a refund carrying that id
    // would leave an earmark that was never there.
    for (const Case& c : {Case{"LyssaBird", {"LyssaBird"}}, Case{"PinkBird", {}}}) {
        SCOPED_TRACE(c.bird);
        Unlocks u;
        u.birds->data->ExtraBirdKeys = 1;
        u.birds->data->PrioritizedExtraBirds = c.earmarks;
        Cards::BirdUnlockController controller({u.provider, u.Player(), u.birds, u.section,
                                                std::make_shared<FailingGuests>(), u.unlockConfiguration, TestLogger(),
                                                u.bus});
        // The error still reaches the caller after the key has been returned, and the event goes
        // out only after a successful grant, so nothing is announced.
        EXPECT_THROW(controller.Unlock(c.bird, BirdUnlockSource::FeatherMeter), Runtime::InvalidOperationException);
        EXPECT_EQ(u.birds->data->ExtraBirdKeys, 1);
        EXPECT_EQ(u.birds->data->PrioritizedExtraBirds, c.earmarks) << "the earmark comes back only when it was spent";
        EXPECT_TRUE(u.sent.empty());
    }
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame::Testing
