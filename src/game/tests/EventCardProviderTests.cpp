#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/deck/tests/DeckTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/EventCardProvider.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/RunModificationApplier.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/tests/RunSetupTestSupport.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "server/model/events/EventType.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::GameStates {
namespace {

namespace EventCardProviderTestsEvents = GameServer::Common::Models::Events;
using Cardgame::Testing::Ids;
using Cardgame::Testing::Kind;

struct EventCardProviderTestsFixedDeckProvider final : Run::IRunDeckProvider {
    CardList deck;
    // The optional is filled even when the deck is empty, so this fake never stands for a missing
    // deck.
    std::optional<CardList> Get() override { return deck; }
};

struct OwnedParts final : Costumes::IReadOnlyCostumeInventoryController {
    std::vector<Costumes::CostumePartId> owned;
    // Compares the whole part, set and bird together: with {"Ninja", "DarEzid"} owned, {"Pirate",
    // "DarEzid"} is not.
    bool IsPartOwned(const Costumes::CostumePartId& part) override {
        return std::find(owned.begin(), owned.end(), part) != owned.end();
    }
    // Completion and release are fixed answers, so ownership is the only costume state a test can
    // vary.
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string&) override { return true; }
    // Looks at the set id alone, whichever bird wears the part; an empty inventory gives false.
    bool IsAnyCostumeOwnedOfSet(const std::string& setId) override {
        return std::any_of(owned.begin(), owned.end(), [&](const auto& part) { return part.SetId == setId; });
    }
};

struct EventCardProviderTestsArenaLogic final : IRunLogic, IAllowedBirdsRunLogic {
    std::vector<std::string> allowed{"PinkBird"};
    // Returns a reference into this object, so the list is valid only while the run logic is
    // alive.
    const std::vector<std::string>& AllowedBirds() const override { return allowed; }
};

// Puts a "Chili" card in front of the deck it is given.
struct MarkingModifier final : DeckModifier {
    // An empty deck is accepted as well and becomes a deck of just this card.
    CardList Execute(CardList cards) override {
        cards.insert(cards.begin(), Cardgame::Testing::MakeCard("Chili"));
        return cards;
    }
};

enum class EventCardProviderTestsConfig { None, Costume, SingleBird, GuestBirds, GoldenPig, Other };

// Builds a new configuration on each call. None leaves the switch and yields null, which is how a
// gameplay run without an event is set up.
std::shared_ptr<const EventCardProviderTestsEvents::GameplayEventConfiguration> MakeConfiguration(
    EventCardProviderTestsConfig kind) {
    switch (kind) {
        case EventCardProviderTestsConfig::Costume: {
            auto event = std::make_shared<EventCardProviderTestsEvents::GameplayCostumeEventConfiguration>();
            // Matches the "Pirate" parts that SetUp gives to VudariZizu and PinkBird, so those two
            // form the costume deck.
            event->SetHatSetId("Pirate");
            return event;
        }
        case EventCardProviderTestsConfig::SingleBird: {
            auto event = std::make_shared<EventCardProviderTestsEvents::GameplaySingleBirdEventConfiguration>();
            event->BirdIdentifier = "DarEzid";
            // The count repeats the same bird: the expected deck has DarEzid twice after the
            // marker.
            event->BirdCount = 2;
            return event;
        }
        case EventCardProviderTestsConfig::GuestBirds: {
            auto event = std::make_shared<EventCardProviderTestsEvents::GameplayGuestBirdsEventConfiguration>();
            // One entry per tile, counted from zero. Info sets tile 1, so DarEzid is dealt after
            // the guest PinkBird and VudariZizu is left out.
            event->BirdCardsToRepeat = {{"VudariZizu"}, {"DarEzid"}};
            return event;
        }
        case EventCardProviderTestsConfig::GoldenPig: {
            auto event = std::make_shared<EventCardProviderTestsEvents::GameplayGoldenPigEventConfiguration>();
            event->BirdIdentifier = "VudariZizu";
            return event;
        }
        case EventCardProviderTestsConfig::Other:
            return std::make_shared<EventCardProviderTestsEvents::TenthAnniversaryEventConfiguration>();
        case EventCardProviderTestsConfig::None:
            break;
    }
    return nullptr;
}

class EventCardProviderTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of these calls matters: the challenge decks are expected as DarEzid,
        // VudariZizu, PinkBird. Blizzard is a spell and must stay out of them.
        cards->Add("DarEzid");
        cards->Add("VudariZizu");
        cards->Add("PinkBird", Kind::Guest);
        cards->Add("Blizzard", Kind::Spell);
        // Lightning is not in the repository, so seeing it in a result shows that the deck came
        // from the default provider.
        defaultDeck->deck = Cardgame::Testing::MakeCards({"Lightning", "DarEzid"});
        // The Ninja part is there to prove that owning some other set does not bring DarEzid into
        // the Pirate deck.
        costumes->owned = {{"Pirate", "VudariZizu"}, {"Pirate", "PinkBird"}, {"Ninja", "DarEzid"}};
        applier->Initialize();
        applier->RegisterBirdCardModifier(std::make_shared<MarkingModifier>());
    }
    void TearDown() override { applier->Dispose(); }

    // The config argument counts only for Gameplay runs. Types other than NewArena and Gameplay
    // keep the RunLogic that StartEventRunInfo starts with.
    std::shared_ptr<StartEventRunInfo> Info(EventRunType type, EventCardProviderTestsConfig config,
                                            std::vector<EventCardProviderTestsEvents::EventType> active = {}) {
        auto info = std::make_shared<StartEventRunInfo>();
        info->EventType = type;
        info->EventTileIndex = 1;
        info->ActiveModifierEvents = std::move(active);
        if (type == EventRunType::NewArena) {
            info->RunLogic = std::make_shared<EventCardProviderTestsArenaLogic>();
        } else if (type == EventRunType::Gameplay) {
            info->RunLogic = std::make_shared<GameplayEventRunLogic>(nullptr, MakeConfiguration(config));
        }
        return info;
    }

    // A missing deck is recorded as a failure and returned as an empty list, so the caller's
    // comparison can still run without dereferencing an empty optional.
    std::vector<std::string> Deal(const std::shared_ptr<StartEventRunInfo>& info) {
        EventCardProvider provider(cards, guests, costumes, defaultDeck, info, applier);
        auto deck = provider.Get();
        EXPECT_TRUE(deck.has_value());
        return deck ? Ids(*deck) : std::vector<std::string>{};
    }

    std::shared_ptr<Run::Testing::MemoryCardRepository> cards = std::make_shared<Run::Testing::MemoryCardRepository>();
    std::shared_ptr<Run::Testing::FixedGuestBirds> guests =
        std::make_shared<Run::Testing::FixedGuestBirds>(std::vector<std::string>{"PinkBird"});
    std::shared_ptr<OwnedParts> costumes = std::make_shared<OwnedParts>();
    std::shared_ptr<EventCardProviderTestsFixedDeckProvider> defaultDeck =
        std::make_shared<EventCardProviderTestsFixedDeckProvider>();
    // Must stay declared above the applier: members are initialized in declaration order, and the
    // applier is constructed from this pointer.
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::shared_ptr<RunModificationApplier> applier = std::make_shared<RunModificationApplier>(bus);
};

TEST_F(EventCardProviderTests, TheDealerFollowsTheEventAndOnlyGameplayDecksPassTheModifiers) {
    using E = EventCardProviderTestsEvents::EventType;
    struct Case {
        const char* name;
        EventRunType type;
        EventCardProviderTestsConfig config;
        std::vector<E> active;
        std::vector<std::string> deck;
    };
    // The challenge cases settle precedence. A NewArena run with ExtraBirdChallenge active gets
    // all three birds instead of the arena's PinkBird, even when another event is listed first,
    // while a Gameplay run with the same challenge keeps its default deck.
    const std::vector<Case> cases = {
        {"costume",
         EventRunType::Gameplay,
         EventCardProviderTestsConfig::Costume,
         {},
         {"Chili", "VudariZizu", "PinkBird"}},
        {"single bird",
         EventRunType::Gameplay,
         EventCardProviderTestsConfig::SingleBird,
         {},
         {"Chili", "DarEzid", "DarEzid"}},
        {"guest birds of tile 1",
         EventRunType::Gameplay,
         EventCardProviderTestsConfig::GuestBirds,
         {},
         {"Chili", "PinkBird", "DarEzid"}},
        {"golden pig", EventRunType::Gameplay, EventCardProviderTestsConfig::GoldenPig, {}, {"Chili", "VudariZizu"}},
        {"other gameplay",
         EventRunType::Gameplay,
         EventCardProviderTestsConfig::Other,
         {},
         {"Chili", "Lightning", "DarEzid"}},
        {"gameplay without event",
         EventRunType::Gameplay,
         EventCardProviderTestsConfig::None,
         {},
         {"Chili", "Lightning", "DarEzid"}},
        {"gameplay ignores the challenge",
         EventRunType::Gameplay,
         EventCardProviderTestsConfig::Other,
         {E::ExtraBirdChallenge},
         {"Chili", "Lightning", "DarEzid"}},
        {"challenge before the arena",
         EventRunType::NewArena,
         EventCardProviderTestsConfig::None,
         {E::ArenaCoinRush, E::ExtraBirdChallenge},
         {"DarEzid", "VudariZizu", "PinkBird"}},
        {"challenge in a score event",
         EventRunType::ScoreEvent,
         EventCardProviderTestsConfig::None,
         {E::ExtraBirdChallenge},
         {"DarEzid", "VudariZizu", "PinkBird"}},
        {"arena", EventRunType::NewArena, EventCardProviderTestsConfig::None, {}, {"PinkBird"}},
        {"score event",
         EventRunType::ScoreEvent,
         EventCardProviderTestsConfig::None,
         {E::AQBCoinRushEvent},
         {"Lightning", "DarEzid"}},
        {"streak", EventRunType::Streak, EventCardProviderTestsConfig::None, {}, {"Lightning", "DarEzid"}},
    };
    for (const auto& c : cases) {
        // A failed case does not stop the loop; the name tells which one it was.
        EXPECT_EQ(Deal(Info(c.type, c.config, c.active)), c.deck) << c.name;
    }
}

// With no Pirate part owned the dealer gives nothing and does not fall back to Lightning and
// DarEzid. The modifier still runs, hence the lone marker.
TEST_F(EventCardProviderTests, ACostumeEventWhoseSetNoBirdOwnsDealsAnEmptyDeckBeforeTheModifiers) {
    costumes->owned = {{"Ninja", "DarEzid"}};
    EXPECT_EQ(Deal(Info(EventRunType::Gameplay, EventCardProviderTestsConfig::Costume)),
              std::vector<std::string>{"Chili"});
}

TEST_F(EventCardProviderTests, TheDealersHandOutThePlayersOwnCards) {
    auto info = Info(EventRunType::Gameplay, EventCardProviderTestsConfig::GoldenPig);
    EventCardProvider provider(cards, guests, costumes, defaultDeck, info, applier);
    auto deck = provider.Get();
    // Stops the test here on a missing or short deck, since the next check reads index 1. Index 0
    // is the marker card.
    ASSERT_TRUE(deck && deck->size() == 2u);
    EXPECT_EQ((*deck)[1], cards->GetCard("VudariZizu"));
    // The costume controller is required at construction, even for a golden pig run, whose deck is
    // named by bird alone.
    EXPECT_THROW(EventCardProvider(cards, guests, nullptr, defaultDeck, info, applier), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
