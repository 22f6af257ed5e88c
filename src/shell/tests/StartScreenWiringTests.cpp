/*
 * Checks what is wired in behind the start screen: the list of birds that make up its flock, and
 * the badge shown on the way back to it. The flock provider is fed a fixed deck and a fixed
 * catalogue, so order, duplicates and the size limit can be read off its result. The badge
 * resolver is given counting resolvers and a fixed answer about the last run, which shows whether
 * it asked them at all. The factory test takes its game state from the service locator, which must
 * be filled before the resolver is used and is emptied at the end.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "flock/deck/DeckRepositories.h"
#include "game/deck/birds/BirdHelpers.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "shell/app/GameStateAdapters.h"
#include "shell/start_screen/StartScreenBadgeResolver.h"
#include "shell/start_screen/StartScreenFlockProvider.h"
#include "ui/core/NotificationBadges.h"

namespace StartScreen::UI {
namespace {

namespace Tezra = Brask::Tezra;
using Ids = std::vector<std::string>;

// Returns the ids exactly as given, with duplicates, unknown ids and order kept, so any sorting or
// filtering seen in a result was done by the provider.
class FixedDeck final : public Tezra::BuildYourDeck::IReadOnlyDeckRepository {
public:
    explicit FixedDeck(Ids ids) : m_ids(std::move(ids)) {}
    Tezra::BuildYourDeck::Deck Load() override {
        Tezra::BuildYourDeck::Deck deck;
        for (const auto& id : m_ids) deck.Cards.push_back({id, Tezra::BuildYourDeck::CardType::Bird});
        return deck;
    }

private:
    Ids m_ids;
};

// The full and the core list are the same and there are no guests, so the expected results do not
// depend on which of those two lists is read.
class FixedCatalogue final : public Tezra::Birds::IBirdIdentifierConfigurationAdapter {
public:
    explicit FixedCatalogue(Ids ids) : m_ids(std::move(ids)) {}
    Ids GetAllBirds() override { return m_ids; }
    Ids GetCoreBirds() override { return m_ids; }
    Ids GetGuestBirds() override { return {}; }

private:
    Ids m_ids;
};

const Ids kTenBirds = {"b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9"};

TEST(StartScreenFlockProviderTest, TheDeckComesFirstInCatalogueOrderThenTheOtherBirdsUpToTheFlockSize) {
    struct Case {
        const char* name;
        Ids deck;
        int32_t flockSize;
        Ids expected;
    };
    // In the first row the deck b7, b2, b5 is put into catalogue order as b2, b5, b7, and b0 and
    // b1 fill the two slots left. An id outside the catalogue is kept and sorts ahead of the known
    // ones. The size is an upper bound only: 20 slots with ten birds give ten entries, with no
    // padding and no repeats.
    const Case cases[] = {
        {"three deck birds, five slots", {"b7", "b2", "b5"}, 5, {"b2", "b5", "b7", "b0", "b1"}},
        {"an unknown deck bird comes first", {"b3", "x", "b1"}, 4, {"x", "b1", "b3", "b0"}},
        {"each bird once", {"b4", "b4"}, 3, {"b4", "b0", "b1"}},
        {"fewer birds than slots", {"b9"}, 20, {"b9", "b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8"}},
        {"the limit cuts the deck too", {"b8", "b6", "b1"}, 2, {"b1", "b6"}},
        {"no slots", {"b1"}, 0, {}},
        {"an empty deck", {}, 3, {"b0", "b1", "b2"}},
    };
    for (const Case& c : cases) {
        StartScreenFlockProvider provider(std::make_shared<FixedDeck>(c.deck),
                                          std::make_shared<FixedCatalogue>(kTenBirds), c.flockSize);
        EXPECT_EQ(provider.Get(), c.expected) << c.name;
    }
}

// A missing dependency is reported by the constructor, not by the first `Get`.
TEST(StartScreenFlockProviderTest, TheProviderNeedsItsDeckAndCatalogue) {
    EXPECT_THROW(StartScreenFlockProvider(nullptr, std::make_shared<FixedCatalogue>(kTenBirds), 5),
                 Runtime::ArgumentNullException);
    EXPECT_THROW(StartScreenFlockProvider(std::make_shared<FixedDeck>(Ids{}), nullptr, 5),
                 Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace StartScreen::UI

namespace Brask::Tezra::StartScreen::NotificationBadge {
namespace {

using StartScreenWiringTestsType = UI::NotificationBadgeType;

// Answers with a task that is already completed and counts the calls, so a test can tell "answered
// false" from "was not asked".
class CountingResolver final : public UI::INotificationBadgeResolver {
public:
    explicit CountingResolver(bool answer) : m_answer(answer) {}
    Runtime::Task<bool> GetNotificationState() override {
        ++asked;
        return Runtime::FromResult(m_answer);
    }
    int asked = 0;

private:
    bool m_answer;
};

class FixedComingFromRun final : public ::Core::GameState::IComingFromRunEvaluator {
public:
    explicit FixedComingFromRun(bool comingFromRun) : m_comingFromRun(comingFromRun) {}
    bool IsComingFromRun() override { return m_comingFromRun; }

private:
    bool m_comingFromRun;
};

// Reads the result only from a completed task. An unfinished or failed one returns false, and the
// expectation above still fails the test, so a caller that expects false cannot pass by accident.
bool StartScreenWiringTestsAnswer(UI::INotificationBadgeResolver& resolver) {
    Runtime::Task<bool> state = resolver.GetNotificationState();
    EXPECT_TRUE(state.IsCompletedSuccessfully());
    return state.IsCompletedSuccessfully() && state.Result();
}

// Both resolvers share one counter: 0 after the first shows that a run settles the answer alone,
// and 1 after the second shows a single question. The pass with `aggregated` true is the telling
// one, as the badge is off although its sources say on.
TEST(BackToStartScreenBadgeTest, AfterARunTheBadgeIsOffWithoutAskingItsBadgesOtherwiseItAnswersTheirs) {
    for (bool aggregated : {false, true}) {
        auto aggregation = std::make_shared<CountingResolver>(aggregated);
        BackToStartScreenBadgeResolver afterRun(std::make_shared<FixedComingFromRun>(true), aggregation);
        EXPECT_FALSE(StartScreenWiringTestsAnswer(afterRun)) << aggregated;
        EXPECT_EQ(aggregation->asked, 0);

        BackToStartScreenBadgeResolver elsewhere(std::make_shared<FixedComingFromRun>(false), aggregation);
        EXPECT_EQ(StartScreenWiringTestsAnswer(elsewhere), aggregated);
        EXPECT_EQ(aggregation->asked, 1);
    }
}

// Hands out one factory per kind whose resolver answers as configured, and records the kinds asked.
class RecordingProvider final : public UI::IBadgeResolverFactoryProvider {
public:
    class Factory final : public UI::IBadgeResolverFactory {
    public:
        explicit Factory(bool answer) : m_answer(answer) {}
        std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider&) override {
            return std::make_shared<CountingResolver>(m_answer);
        }

    private:
        bool m_answer;
    };

    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(StartScreenWiringTestsType type) override {
        asked.push_back(type);
        // Comparing with an empty optional gives false for every kind, so a provider whose `on`
        // was not set hands out resolvers that all answer no.
        return std::make_shared<Factory>(type == on);
    }
    // Drops the extra argument and goes through the other overload, so both ways of asking end up
    // in the same record.
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(StartScreenWiringTestsType type, std::any) override {
        return GetResolverFactory(type);
    }
    std::vector<StartScreenWiringTestsType> asked;
    std::optional<StartScreenWiringTestsType> on;
};

// Only `previous` matters to these tests. The current state is fixed and `MoveTo` changes nothing,
// so a test sets the field directly.
class PreviousStateMachine final : public GameStates::IGameStateMachine {
public:
    using GameState = Code::System::GameState;
    GameState MoveTo(GameState state, const ::GameStateChangeEventArgs*) override { return state; }
    bool HasCurrentState() const noexcept override { return true; }
    GameState CurrentState() const override { return GameState::Menu; }
    GameState PreviousState() const override { return previous; }
    GameState previous = GameState::StartScreen;
};

TEST(BackToStartScreenBadgeTest, TheFactoryCombinesTheGachaFreePlayDailyQuestsAndDailyChallengeBadgesOfTheMap) {
    auto machine = std::make_shared<PreviousStateMachine>();
    ::ServiceLocator<GameStates::IGameStateMachine>::SetService(machine);
    RecordingProvider provider;
    provider.on = StartScreenWiringTestsType::EnterDailyChallenge;
    auto resolver = BackToStartScreenBadgeResolverFactory().Create(provider);
    // Compared before any state is read, so the four kinds must have been requested during
    // `Create`, in this order.
    EXPECT_EQ(provider.asked,
              (std::vector<StartScreenWiringTestsType>{
                  StartScreenWiringTestsType::Gacha, StartScreenWiringTestsType::RezidEdUrereruFreePlay,
                  StartScreenWiringTestsType::EnterDailyQuests, StartScreenWiringTestsType::EnterDailyChallenge}));
    EXPECT_TRUE(StartScreenWiringTestsAnswer(*resolver)) << "any one of the four";
    // The same resolver is asked again after the change, which shows that the previous state is
    // looked up on each question and not stored at creation.
    machine->previous = Code::System::GameState::Run;
    EXPECT_FALSE(StartScreenWiringTestsAnswer(*resolver)) << "back from a run";

    machine->previous = Code::System::GameState::StartScreen;
    RecordingProvider none;
    EXPECT_FALSE(StartScreenWiringTestsAnswer(*BackToStartScreenBadgeResolverFactory().Create(none)));
    ::ServiceLocator<GameStates::IGameStateMachine>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen::NotificationBadge
