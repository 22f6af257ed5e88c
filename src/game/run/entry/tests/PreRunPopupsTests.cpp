/*
 * Exercises the popups that come before a run by calling Show on handlers and runners and then
 * reading what the fakes recorded. The fake views and consents finish at once, so a sequence runs
 * to its end inside Show and can be checked right after it; the gated handlers are the exception
 * and let a test stop between two steps. Handlers that produce data write it into a run state
 * reached through a callback, and the tests inspect that state. The first-run runner wraps the
 * standard one, so its test puts consents and standard popups in one shared log to compare their
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/deck/tests/DeckTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/run/entry/PreRunPopups.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

using PreRunPopupsTestsCardList = std::vector<std::shared_ptr<Cards::Card>>;
using Cardgame::Testing::MakeCard;

// A concrete run state with nothing but its name added, so that the selection handlers have a real
// object to write their cards into.
class PlainRunState final : public BaseRunState {
public:
    PlainRunState()
        : BaseRunState(GameStateKey::Run, std::make_shared<EventManager>(), std::make_shared<RunStateServices>()) {}
    const char* StateTypeName() const override { return "PlainRunState"; }
};

// Records each request as a short text and returns a completed task, so a handler under test does
// not suspend on its views.
struct FakeViews final : IPreRunPopupViews {
    std::vector<std::string> shown;
    // Left unset, this plays a player who closes the spell popup without confirming.
    std::optional<Run::SpellSelection> spellChoice;
    Runtime::Task<void> ShowNewThingsAsync(int32_t level) override {
        shown.push_back("new things " + std::to_string(level));
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowGameplayModifiersAsync(std::shared_ptr<Run::StartRunInfo>) override {
        shown.push_back("modifiers");
        return Runtime::CompletedTask();
    }
    Runtime::Task<std::optional<Run::SpellSelection>> ChooseSpellsAsync(SpellSelectPopupInitContext) override {
        shown.push_back("spells");
        return Runtime::FromResult(std::optional<Run::SpellSelection>(spellChoice));
    }
    Runtime::Task<void> ShowPopupAndWaitForClose(PreRunPopup popup) override {
        // The enumerator is logged as its number, so expectations such as "popup 0" depend on the
        // order of PreRunPopup. Inserting a value in front shifts them.
        shown.push_back("popup " + std::to_string(static_cast<int>(popup)));
        return Runtime::CompletedTask();
    }
};

struct FixedEvaluator final : ISpellUseEvaluator {
    bool allowed = true;
    bool CanUseSpells(const Run::StartRunInfo&) const override { return allowed; }
};

// Stays open after Show until the test completes done, which makes the gap between two handlers
// visible. The log pointer is not owned and must be set before Show, because it has no initial
// value.
struct GatedHandler final : IPreRunPopupHandler {
    std::vector<std::string>* log;
    std::string name;
    Runtime::TaskCompletionSource<void> done;
    Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo>) override {
        log->push_back(name);
        return done.Task();
    }
};

// Proves the handlers run strictly in sequence: the second starts after the first has completed,
// and a fault in the second reaches the runner's task while the third is not started.
TEST(PreRunPopupsTest, RunnerShowsHandlersOneAfterAnotherAndAFaultStopsTheRest) {
    std::vector<std::string> log;
    auto first = std::make_shared<GatedHandler>();
    auto second = std::make_shared<GatedHandler>();
    auto third = std::make_shared<GatedHandler>();
    first->log = second->log = third->log = &log;
    first->name = "first";
    second->name = "second";
    third->name = "third";
    PreRunPopupRunner runner({first, second, third});

    auto task = runner.Show(std::make_shared<Run::StartRunInfo>());
    // Show has returned with the first handler still pending, so a second entry here would mean
    // the handlers were started together.
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    first->done.SetResult();
    // Completing the first gate resumes the runner inside SetResult, so the second name is in the
    // log without any pumping.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    second->done.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("popup broke")));
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_ANY_THROW(task.Wait());
    // Still two entries: the fault ended the sequence and "third" was not logged.
    EXPECT_EQ(log.size(), 2u);
}

// Runs the spell handler over the combinations that decide whether the popup opens. In every row
// the state starts with two old spells, so a handler that returns early without clearing them
// fails on the count.
TEST(PreRunPopupsTest, SpellSelectionIsEmptyWithoutThePopupUnlessSpellsAreChosenBeforeTheRun) {
    struct Case {
        const char* name;
        bool allowed;
        bool inLevelSelection;
        bool confirmed;
        bool popupShown;
        size_t selected;
    };
    // Columns after the name: spells allowed, chosen in the level, player confirms, popup
    // expected, spells left. The first two rows have a choice ready, yet expect 0 spells, so a
    // popup opened by mistake would show up in both counts. The third opens the popup, gets no
    // choice and must end at 0; the last replaces the two old spells with the one chosen.
    const Case cases[] = {
        {"no spells", false, false, true, false, 0},
        {"chosen in the level", true, true, true, false, 0},
        {"closed without confirming", true, false, false, true, 0},
        {"confirmed", true, false, true, true, 1},
    };
    for (const auto& c : cases) {
        auto views = std::make_shared<FakeViews>();
        if (c.confirmed) views->spellChoice = Run::SpellSelection{{MakeCard("Chili")}, {}};
        auto evaluator = std::make_shared<FixedEvaluator>();
        evaluator->allowed = c.allowed;
        Run::RunConfiguration configuration;
        configuration.EnableInLevelSpellSelection = c.inLevelSelection;
        PlainRunState state;
        // Leftovers from an earlier run. Two cards are used so that they can't be mistaken for the
        // single confirmed one.
        state.SpellSelection.SelectedSpells = {MakeCard("Blizzard"), MakeCard("Blizzard")};
        // The configuration is captured by value and the state by reference: the handler has to
        // write into the very object that is checked below.
        SpellCardsSelectionHandler handler(
            evaluator, std::make_shared<EventRunSpellSelectPopupInitContextFactory>(), views,
            [configuration] { return configuration; }, [&]() -> BaseRunState& { return state; });

        auto task = handler.Show(std::make_shared<Run::StartRunInfo>());
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << c.name;
        EXPECT_EQ(views->shown.size(), c.popupShown ? 1u : 0u) << c.name;
        EXPECT_EQ(state.SpellSelection.SelectedSpells.size(), c.selected) << c.name;
        EXPECT_TRUE(state.SpellSelection.SpellsInStartingHand.empty()) << c.name;
    }
}

// The handler fetches the list from its provider and stores it on the active run state. Checking
// the second entry as well as the size shows that the order is kept.
TEST(PreRunPopupsTest, BirdListGoesToTheRunState) {
    struct Provider final : IRunBirdListProvider {
        Runtime::Task<PreRunPopupsTestsCardList> Get(std::shared_ptr<Run::StartRunInfo>) override {
            return Runtime::FromResult(PreRunPopupsTestsCardList{MakeCard("Zoru"), MakeCard("Dar")});
        }
    };
    PlainRunState state;
    BirdCardsSelectionHandler handler(std::make_shared<Provider>(), [&]() -> BaseRunState& { return state; });
    ASSERT_TRUE(handler.Show(std::make_shared<Run::StartRunInfo>()).IsCompletedSuccessfully());
    ASSERT_EQ(state.BirdInitializationList.size(), 2u);
    EXPECT_EQ(state.BirdInitializationList[1]->CardTemplateIdentifier(), "Dar");
}

// Both handlers show their popup on one condition only, and each is tried first without it and
// then with it. The returned tasks can be dropped because the fake views complete at once.
TEST(PreRunPopupsTest, BrandedSpellInfoNeedsTheMetadataKeyAndGuestBirdPopupTheEventModifier) {
    auto views = std::make_shared<FakeViews>();
    std::string askedKey;
    bool hasKey = false;
    // The lookup is captured by reference, so flipping hasKey later changes the answer of the same
    // handler, and askedKey reveals which key was requested.
    BrandedSpellInfoPopupHandler branded(views, [&](const std::string& key) {
        askedKey = key;
        return hasKey;
    });
    // Null run information is enough here, since the decision rests on the metadata key alone.
    branded.Show(nullptr);
    EXPECT_TRUE(views->shown.empty());
    EXPECT_EQ(askedKey, "brandedSpellWasGiven");
    hasKey = true;
    branded.Show(nullptr);
    EXPECT_EQ(views->shown, std::vector<std::string>{"popup 0"});

    views->shown.clear();
    ExtraBirdChallengePopupHandler guest(views);
    // A plain run has no modifier list at all, and the event run after it has an empty one.
    // Neither may open the popup.
    guest.Show(std::make_shared<Run::StartRunInfo>());
    auto eventInfo = std::make_shared<StartEventRunInfo>();
    guest.Show(eventInfo);
    EXPECT_TRUE(views->shown.empty());
    // The same eventInfo is shown again with the modifier added, so the modifier is the only
    // difference between silence and "popup 1".
    eventInfo->ActiveModifierEvents = {GameServer::Common::Models::Events::EventType::ExtraBirdChallenge};
    guest.Show(eventInfo);
    EXPECT_EQ(views->shown, std::vector<std::string>{"popup 1"});
}

// Pins the order, not just the set, because later popups may rely on earlier ones having run. The
// null configuration and state callbacks do no harm here as the handlers are built but not shown.
TEST(PreRunPopupsTest, FactoryBuildsTheSixHandlersInOrder) {
    PreRunPopupRunnerFactory factory(std::make_shared<FakeViews>(), nullptr);
    const auto runner = factory.CreatePreRunPopupRunner(std::make_shared<FixedEvaluator>(), nullptr,
                                                        std::make_shared<EventRunSpellSelectPopupInitContextFactory>());
    const auto& popups = runner->Popups();
    ASSERT_EQ(popups.size(), 6u);
    // The dynamic casts give null for a different type, so swapping two handlers in the factory
    // fails at their two positions.
    EXPECT_NE(dynamic_cast<NewThingsPopupHandler*>(popups[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<GameplayModifiersPopupHandler*>(popups[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<BirdCardsSelectionHandler*>(popups[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<SpellCardsSelectionHandler*>(popups[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<BrandedSpellInfoPopupHandler*>(popups[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<ExtraBirdChallengePopupHandler*>(popups[5].get()), nullptr);
}

// Logs the consent steps in the order they are called. The switches choose the path: tosRequired
// opens the terms, useTcf selects the TCF step, and reload with fetchFails makes the configuration
// fetch happen and fail.
struct FakeConsents final : IFirstRunConsents {
    std::vector<std::string>* log;
    bool tosRequired = false;
    bool reload = false;
    bool useTcf = false;
    bool fetchFails = false;
    // Answers yes for the "tos" id alone, so asking for a different consent does not open the
    // terms popup.
    bool IsUserConsentRequired(const std::string& consent) override { return consent == "tos" && tosRequired; }
    void SendPlayerAgeStatus(PlayerAgeStatus status) override {
        log->push_back(status == PlayerAgeStatus::PreCheck ? "pre_check" : "post_check");
    }
    bool ShouldLaunchPlayerAgePopup() override { return false; }
    Runtime::Task<void> LaunchPlayerAgePopupAsync(bool) override { return Runtime::CompletedTask(); }
    bool UseAtt() override { return false; }
    Runtime::Task<void> LaunchAppTrackingAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<bool> UseTcfConsentAsync(bool ignoreAtt) override {
        // Checked inside the fake because the argument leaves no trace in the log.
        EXPECT_FALSE(ignoreAtt);
        return Runtime::FromResult(useTcf);
    }
    Runtime::Task<void> TryObtainTcfConsentAsync() override {
        log->push_back("tcf");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowPersonalisedAdsPopupWhenEligibleAsync() override {
        log->push_back("personalised ads");
        return Runtime::CompletedTask();
    }
    bool ReloadConfigAfterConsents() override { return reload; }
    Runtime::Task<void> FetchAndOverrideAppConfigDataAsync(bool force, const std::string& context) override {
        log->push_back("fetch " + context + (force ? " forced" : ""));
        if (fetchFails) {
            // The source may be local: the task it hands out carries the exception on after this
            // scope ends.
            Runtime::TaskCompletionSource<void> failed;
            failed.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("offline")));
            return failed.Task();
        }
        return Runtime::CompletedTask();
    }
};

// Two passes through the same runner. The first takes the shortest path with no consent required;
// the second turns on terms, TCF and a failing reload, and the run must still be allowed to begin.
TEST(PreRunPopupsTest, FirstRunShowsConsentsBeforeTheRunnerAndSendsTheAgeChecksEvenWithoutTerms) {
    std::vector<std::string> log;
    auto views = std::make_shared<FakeViews>();
    auto consents = std::make_shared<FakeConsents>();
    consents->log = &log;
    struct Logging final : IPreRunPopupHandler {
        std::vector<std::string>* log;
        Runtime::Task<void> Show(std::shared_ptr<Run::StartRunInfo>) override {
            log->push_back("standard popups");
            return Runtime::CompletedTask();
        }
    };
    auto handler = std::make_shared<Logging>();
    handler->log = &log;
    FtuePreRunPopupRunner runner(
        std::make_shared<PreRunPopupRunner>(std::vector<std::shared_ptr<IPreRunPopupHandler>>{handler}), consents,
        views);

    ASSERT_TRUE(runner.Show(std::make_shared<Run::StartRunInfo>()).IsCompletedSuccessfully());
    EXPECT_TRUE(views->shown.empty());
    // Both age checks are sent although no terms were shown, and the standard popups come last
    // because they wait for the consents.
    EXPECT_EQ(log, (std::vector<std::string>{"pre_check", "post_check", "personalised ads", "standard popups"}));

    log.clear();
    consents->tosRequired = true;
    consents->useTcf = true;
    consents->reload = true;
    consents->fetchFails = true;
    ::TestSupport::ExpectLoggedErrors expected("after the consents failed");
    // The fetch fails with "offline", yet the task ends successfully: the failure is logged and
    // does not stop the player from entering the run.
    ASSERT_TRUE(runner.Show(std::make_shared<Run::StartRunInfo>()).IsCompletedSuccessfully());
    EXPECT_EQ(views->shown, std::vector<std::string>{"popup 2"});
    // "tcf" stands where "personalised ads" stood in the first pass, so the two are alternatives.
    // The forced fetch is logged after the standard popups have been shown.
    EXPECT_EQ(log, (std::vector<std::string>{"pre_check", "post_check", "tcf", "standard popups",
                                             "fetch after_consents forced"}));
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
