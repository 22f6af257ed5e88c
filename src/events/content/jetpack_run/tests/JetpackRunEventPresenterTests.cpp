/*
 * Drives the jetpack run lobby's presenter through recording fakes and checks what it asks of its
 * view, ticket bar, advisor and event service from opening to end. EventPresenterTestsHost builds
 * one event with its ticket record and a progress answer, and its Make hands these to a new
 * presenter. A test then presses buttons by calling the handlers the presenter stored in the fake
 * view. The task returned by ShowAsync stands for the popup's life, and the tests watch when it
 * completes and with what result. The service answers at once and the closing tween waits for the
 * test, so each step runs inside the call that triggers it, with no frame loop.
 */
#include "events/content/jetpack_run/JetpackRunEventPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/IAssetLoader.h"
#include "events/content/jetpack_run/JetpackRunEventDescription.h"
#include "game/deck/ports/saga/NewThingIntroPopup.h"
#include "events/content/jetpack_run/JetpackRunLevelOpener.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "game/orchestration/events/EventManager.h"
#include "pet/HatchlingProvider.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "server/client/rest/PetServices.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/components/TimeLabels.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::JetpackRun {
namespace {

namespace EventPresenterTestsModels = ::Brask::Tezra::GameServer::Common::Models;
namespace EventPresenterTestsHttp = ::Brask::Tezra::GameServer::Common::Http::Events::JetpackRun;
using EventPresenterTestsEntry = EventPresenterTestsModels::Events::JetpackRun::JetpackRunLeaderboardEntry;

// Keeps the handlers the presenter sets and the values it shows. There are two ways to end the
// popup: the test calls close directly, as a tap on the exit would, or the presenter calls
// CloseAsync and the test completes the tween, which then runs the same handler.
class EventPresenterTestsView final : public IJetpackRunEventView {
public:
    void Init(std::shared_ptr<UI::IPopupView>) override {}
    Runtime::Task<void> ShowAsync() override {
        ++shown;
        return Runtime::CompletedTask();
    }
    // The closing tween ends when the test says so; then the close action runs, as in the view.
    Runtime::Task<void> CloseAsync() override {
        ++closes;
        return Closing();
    }
    void SelectGlobalLeaderboard(const JetpackRunLeaderboardRowList& rows) override {
        // The names record the order in which boards were selected, and the rows of each board are
        // kept apart, so selecting one does not overwrite what the other showed.
        selected.push_back("global");
        globalRows = rows;
    }
    void SelectLocalLeaderboard(const JetpackRunLeaderboardRowList& rows) override {
        selected.push_back("local");
        localRows = rows;
    }
    void SetTicketAmount(const std::string& amount, bool has) override {
        ticketAmount = amount;
        hasTickets = has;
    }
    void EnableStartButton(bool enable) override { startEnabled = enable; }
    // The presenter gets no time label, so it has to open and close without one.
    UI::ITimeLabelView* TimeLeftLabel() override { return nullptr; }
    void SetOnShowInfo(Action action) override { showInfo = std::move(action); }
    void SetOnClose(Action action) override { close = std::move(action); }
    void SetOnStart(Action action) override { start = std::move(action); }
    void SetOnDisabledStart(Action action) override { disabledStart = std::move(action); }
    void SetOnSelectLocalLeaderboard(Action action) override { selectLocal = std::move(action); }
    void SetOnSelectGlobalLeaderboard(Action action) override { selectGlobal = std::move(action); }

    Action showInfo, close, start, disabledStart, selectLocal, selectGlobal;
    // Completed by the test to end the closing animation. Until then a popup that is closing stays
    // open, which lets a test act during that time.
    Runtime::TaskCompletionSource<void> tween;
    int shown = 0, closes = 0;
    std::vector<std::string> selected;
    JetpackRunLeaderboardRowList localRows, globalRows;
    std::string ticketAmount;
    // Optional, so that a value never set differs from one set to false: comparing an empty
    // optional with false fails the check.
    std::optional<bool> hasTickets, startEnabled;

private:
    Runtime::Task<void> Closing() {
        // The handler is read after the wait, so the one in place when the tween ends is the one
        // that runs. The coroutine uses members throughout, which means the view has to outlive
        // the tween.
        co_await tween.Task();
        if (close) close();
    }
};

// Only GetProgress has a prepared answer and a record of its calls; the other requests return
// default-constructed results.
class EventPresenterTestsService final : public Online::IJetpackRunEventService {
public:
    Online::RestTask<EventPresenterTestsHttp::JetpackRunProgressResponse> GetProgress(Runtime::Guid eventId) override {
        requested.push_back(eventId);
        // The task is already completed, so the presenter's opening runs on past the fetch without
        // waiting. The answer is read at the time of the call, so a test has to change it before
        // ShowAsync.
        return BraskTask<Online::HttpResponse<EventPresenterTestsHttp::JetpackRunProgressResponse>>::FromResult(answer);
    }
    Online::RestTask<EventPresenterTestsHttp::JetpackRunStartResponse> Start(Runtime::Guid) override { return {}; }
    Online::RestTask<EventPresenterTestsHttp::JetpackRunCompleteResponse> Complete(
        Runtime::Guid, const EventPresenterTestsHttp::JetpackRunCompleteRequest&) override {
        return {};
    }
    Online::RestTask<std::string> Claim(Runtime::Guid) override { return {}; }
    Online::RestTask<std::string> Clear(Runtime::Guid, Runtime::Guid) override { return {}; }
    Online::RestTask<EventPresenterTestsHttp::JetpackRunRespawnResponse> Respawn(
        Runtime::Guid, const EventPresenterTestsHttp::JetpackRunRespawnRequest&) override {
        return {};
    }
    Online::RestTask<EventPresenterTestsHttp::JetpackRunResetRetriesResponse> ResetRetries(Runtime::Guid) override {
        return {};
    }

    Online::HttpResponse<EventPresenterTestsHttp::JetpackRunProgressResponse> answer;
    std::vector<Runtime::Guid> requested;
};

// Puts the calls into one list of texts, so a single comparison checks their order, values and
// animation flags together.
class EventPresenterTestsBar final : public IEventTicketBar {
public:
    void ShowIcon(const std::string& icon) override { steps.push_back("icon " + icon); }
    void AnimateCount(int32_t, int32_t) override { steps.push_back("count"); }
    void Show(int32_t value, bool animate) override {
        // Three tickets with animation read "show 3 animated"; without it the text ends after the
        // number.
        steps.push_back("show " + std::to_string(value) + (animate ? " animated" : ""));
    }
    void Hide(bool animate) override { steps.push_back(animate ? "hide animated" : "hide"); }
    std::vector<std::string> steps;
};

// The one flag drives both answers, so the provider cannot report a pet and then fail to return
// it.
class EventPresenterTestsPet final : public Hatchlings::IHatchlingProvider {
public:
    bool HasHatchling() override { return alive; }
    std::optional<EventPresenterTestsModels::Hatchlings::PlayerHatchlingResponse> PlayerHatchling() override {
        if (!alive) return std::nullopt;
        return EventPresenterTestsModels::Hatchlings::PlayerHatchlingResponse{};
    }
    bool alive = true;
};

// Acts as its own factory, so the lines of whichever presenter Create returns end up in one list.
// It has to be owned by a shared_ptr, since shared_from_this throws otherwise.
class EventPresenterTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter,
                                         public StartScreen::IAdvisoryBirdPresenterFactory,
                                         public std::enable_shared_from_this<EventPresenterTestsAdvisor> {
public:
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override { return shared_from_this(); }
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3>) override {
        // One text per line of advice: key, seconds, side, character. A duration of 3 seconds is
        // written as "3", where std::to_string would give "3.000000" and break the expected texts.
        lines.push_back(key + " " + Runtime::Format("{0}", seconds) + " " +
                        (side == StartScreen::AdvisorSide::Right ? "right" : "left") + " " + character);
    }
    void ShowLocalized(const std::string& text, float seconds, StartScreen::AdvisorSide side,
                       const std::string& character, std::optional<Engine::Vector3>) override {
        // The prefix tells a finished text from a localization key, so a test notices when the
        // presenter uses the wrong one of the two calls.
        Show("text:" + text, seconds, side, character, std::nullopt);
    }
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::vector<std::string> lines;
};

class EventPresenterTestsTexts final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    // The brackets show which parts of a text went through a lookup: the key Daily-Challenge comes
    // back as "<Daily-Challenge>", while a raw key would stand without them.
    std::string Get(const std::string& key) override { return "<" + key + ">"; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        // The format names only {0}, so arguments after the first do not appear in the result.
        return key + "|" + Runtime::FormatList("{0}", arguments);
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// Serves the description asset from a text in memory. Any other key gives null, so a changed path
// shows up as a failed load.
class EventPresenterTestsAssets final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    std::shared_ptr<::Brask::Frameworks::Assets::Asset> LoadAsset(
        const std::string& key, ::Brask::Frameworks::Assets::AssetType type) override {
        if (key != JetpackRunEventDescriptionAsset::AssetPath) return nullptr;
        // The bytes are made anew from the text on each load, so a test can change the text before
        // the description is opened.
        return type.Create(key, std::vector<uint8_t>(text.begin(), text.end()));
    }
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAssetAsync(
        std::string key, ::Brask::Frameworks::Assets::AssetType type) override {
        co_return LoadAsset(key, type);
    }
    void ReleaseAsset(const std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {}
    std::vector<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAllAssets(
        const std::string&, ::Brask::Frameworks::Assets::AssetType) override {
        return {};
    }
    std::string text = R"({"headerKey": "Head"})";
};

// The description popup; its OK button is the test's to press.
class EventPresenterTestsIntro final : public Saga::INewThingIntroPopupView,
                                       public Saga::INewThingIntroPopupViewFactory {
public:
    // Returns a raw pointer to itself; the host's shared pointer is what keeps it alive while a
    // presenter uses it.
    Saga::INewThingIntroPopupView* CreateAndInit() override { return this; }
    void SetupTitle(const std::string&) override {}
    void SetStep(int32_t, Engine::GameObject*, const std::string&) override {}
    void SetOkButtonClickHandler(std::function<Runtime::Task<void>()> handler) override { ok = std::move(handler); }
    Runtime::Task<void> BackAfterTweenAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> ShowAsync() override { return Runtime::CompletedTask(); }
    // Stays stored after it has been pressed and even after the presenter is gone, which lets a
    // test press OK late. It returns a task, so a press has to be waited for before its effects
    // are checked.
    std::function<Runtime::Task<void>()> ok;
};

// Builds entries in falling score order: with the prefix "local" the first has id "local0", name
// "local pet 0" and score 100, the second "local1" and 99. The count is cast to an unsigned size,
// so it must not be negative.
std::vector<EventPresenterTestsEntry> EventPresenterTestsEntries(int32_t count, const std::string& prefix) {
    std::vector<EventPresenterTestsEntry> entries(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto& entry = entries[static_cast<size_t>(i)];
        entry.SetPlayerId(prefix + std::to_string(i));
        entry.Score = 100 - i;
        entry.HatchlingName = prefix + " pet " + std::to_string(i);
    }
    return entries;
}

// Owns the fakes and the event data for one test. The fakes are shared with the presenter, so a
// test can still change their flags after Make.
struct EventPresenterTestsHost {
    explicit EventPresenterTestsHost(const std::string& runText = R"({"RandomSeed": 5})", int tickets = 3) {
        RegisterEventDataComponents();
        // The run configuration is a JSON text inside the event's JSON. Serialize quotes and
        // escapes it, giving {"RunConfiguration": "{\"RandomSeed\": 5}"}. A bad inner text
        // therefore leaves the event itself readable and fails only when the run configuration is
        // parsed.
        const std::string data = "{\"RunConfiguration\": " + Runtime::Json::Serialize(runText) + "}";
        event = std::make_shared<const Pet::Jetpack::JetpackRunEventPtr::element_type>(
            events.Add(EventPresenterTestsModels::Events::EventType::JetpackRun, data)
                ->ToEvent<EventPresenterTestsModels::Events::JetpackRunEventConfiguration>());
        // Record reads through the event pointer, so this has to come after the event is created.
        Record()->SetTickets(tickets);
        EventPresenterTestsModels::Events::JetpackRun::JetpackRunProgress progress;
        // Two local entries are fewer than the board's rows, so filler rows are needed; the ten
        // global ones have their own row count in the opening test.
        progress.LocalLeaderboard = EventPresenterTestsEntries(2, "local");
        progress.GlobalLeaderboard = EventPresenterTestsEntries(10, "global");
        service->answer.Response.Progress = progress;
        bus->RegisterHandler<GameStateChangeEventArgs>(
            [this](const GameStateChangeEventArgs& args) { requests.push_back(args); });
    }

    // Copies the host's pointers as they are now. A replacement event has to be set before this
    // call, while changes inside a shared fake, such as the pet's flag, still take effect later.
    std::shared_ptr<JetpackRunEventPresenter> Make(JetpackRunEventViewContext context = {}) {
        JetpackRunEventServices services;
        services.Hatchling = pet;
        services.AdvisoryBirdFactory = advisor;
        services.Localization = texts;
        // The real opener, not a fake: the ticket spent and the state change requested in the
        // tests below come from its own code, working on the host's controller, time and bus.
        services.LevelOpener =
            std::make_shared<JetpackRunLevelOpener>(event, nullptr, nullptr, events.controller, pet, events.time, bus);
        services.EventService = service;
        services.ServerTime = events.time;
        services.TicketBar = bar;
        services.RewardReplacementEvent = replacement;
        // Also the real factory, on top of the fake popup, texts and asset loader, so the info
        // tests cover the path from the button to the OK handler.
        services.Description = std::make_shared<JetpackRunEventDescriptionFactory>(intro, texts, assets);
        return JetpackRunEventPresenter::Create(view, event, std::move(context), std::move(services));
    }
    // Asks the controller each time and keeps no copy, so a test that reads the tickets after a
    // tap sees the stored count.
    std::shared_ptr<JetpackRunEventData> Record() {
        return events.controller->GetEventDataComponent<JetpackRunEventData>(*event);
    }

    Tezra::Events::Testing::ContentEvents events;
    Pet::Jetpack::JetpackRunEventPtr event;
    // Null by default, which stands for no replacement event; the ticket hint then has no sources
    // to list.
    RewardReplacementEventPtr replacement;
    std::shared_ptr<EventPresenterTestsView> view = std::make_shared<EventPresenterTestsView>();
    std::shared_ptr<EventPresenterTestsService> service = std::make_shared<EventPresenterTestsService>();
    std::shared_ptr<EventPresenterTestsBar> bar = std::make_shared<EventPresenterTestsBar>();
    std::shared_ptr<EventPresenterTestsPet> pet = std::make_shared<EventPresenterTestsPet>();
    std::shared_ptr<EventPresenterTestsAdvisor> advisor = std::make_shared<EventPresenterTestsAdvisor>();
    std::shared_ptr<EventPresenterTestsTexts> texts = std::make_shared<EventPresenterTestsTexts>();
    std::shared_ptr<EventPresenterTestsAssets> assets = std::make_shared<EventPresenterTestsAssets>();
    std::shared_ptr<EventPresenterTestsIntro> intro = std::make_shared<EventPresenterTestsIntro>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::vector<GameStateChangeEventArgs> requests;
};

// Opens the popup with and without tickets. The count goes to both the bar and the view, and the
// start button is enabled only when there is a ticket to spend.
TEST(JetpackRunEventPresenterTests, OpeningFetchesTheBoardsShowsTheTicketCountAndStartsOnTheLocalBoard) {
    const struct {
        int tickets;
        std::string label;
        bool active;
    } cases[] = {{3, "3", true}, {0, "0", false}};
    for (const auto& c : cases) {
        EventPresenterTestsHost host(R"({})", c.tickets);
        auto presenter = host.Make();
        // The returned task stays open until the popup is closed, but the fetch is answered at
        // once, so the whole opening has already run when this line returns.
        auto task = presenter->ShowAsync();

        EXPECT_EQ(host.service->requested, std::vector<Runtime::Guid>{host.event->Id()});
        EXPECT_EQ(host.bar->steps, (std::vector<std::string>{"icon JetpackRun", "show " + c.label + " animated"}));
        EXPECT_EQ(host.view->ticketAmount, c.label) << "the count, not the price";
        EXPECT_EQ(host.view->hasTickets, c.active);
        EXPECT_EQ(host.view->startEnabled, c.active);
        EXPECT_EQ(host.view->shown, 1);
        EXPECT_EQ(host.view->selected, std::vector<std::string>{"local"});
        ASSERT_EQ(host.view->localRows.size(), 6u) << "2 entries and 4 filler rows";
        EXPECT_EQ(host.view->localRows[1].Name, "local pet 1");
        // Positions count from 1, so the entry at index 1 is second.
        EXPECT_EQ(host.view->localRows[1].Position, 2);
        EXPECT_EQ(host.view->localRows[2].PlayerId, "");

        // The global rows reach the view when its tab is chosen, and switching boards does not end
        // the popup. Ten entries give eleven rows, with the tenth entry still at index 9.
        host.view->selectGlobal();
        ASSERT_EQ(host.view->globalRows.size(), 11u);
        EXPECT_EQ(host.view->globalRows[9].Name, "global pet 9");
        EXPECT_FALSE(task.IsCompleted());

        host.view->close();
        // A second close must change nothing: the bar's steps stay at icon, show and one hide.
        host.view->close();
        ASSERT_TRUE(task.IsCompleted());
        // True means the popup was closed through its view; a presenter destroyed while open gives
        // false instead.
        EXPECT_TRUE(task.Result());
        EXPECT_EQ(host.bar->steps.back(), "hide animated");
        EXPECT_EQ(host.bar->steps.size(), 3u) << "closed once";
    }
}

// Covers two failures, an answer that carries an error and one with neither an error nor progress.
// In both the fetch comes before the bar and the view are touched, so no half-open popup is left
// behind.
TEST(JetpackRunEventPresenterTests, AFailedFetchEndsTheOpeningWithAnErrorBeforeAnythingIsShown) {
    for (const bool errorAnswer : {true, false}) {
        EventPresenterTestsHost host;
        // Progress is removed in both cases; the host had filled it in, and the second case
        // depends on its absence alone.
        host.service->answer.Response.Progress.reset();
        if (errorAnswer) {
            Online::DetailedErrorResponse error;
            error.message = "offline";
            host.service->answer.Error = error;
        }
        auto presenter = host.Make();
        auto task = presenter->ShowAsync();
        ASSERT_TRUE(task.IsCompleted());
        // The failure is kept in the task and does not leave ShowAsync as an exception. Asking for
        // the result then throws it wrapped in an AggregateException.
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_THROW(task.Result(), Runtime::AggregateException);
        EXPECT_EQ(host.view->shown, 0);
        EXPECT_TRUE(host.bar->steps.empty());
        EXPECT_TRUE(host.view->selected.empty());
    }
}

TEST(JetpackRunEventPresenterTests, ADoubleTapSpendsOneTicketAndStartsOneRun) {
    EventPresenterTestsHost host;
    auto presenter = host.Make();
    auto task = presenter->ShowAsync();
    host.view->start();
    // The tween has not ended yet, so this second tap arrives while the popup is closing. It must
    // be ignored: 3 tickets become 2 and not 1, with one close and one state request.
    host.view->start();
    EXPECT_EQ(host.Record()->Tickets(), 2);
    EXPECT_EQ(host.view->closes, 1);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].RequestedState(), ::Code::System::GameState::CustomRun);

    // Ending the tween runs the view's close handler, and that completes the task.
    host.view->tween.SetResult();
    ASSERT_TRUE(task.IsCompleted()) << "the closed view ends the popup";
    EXPECT_TRUE(task.Result());
}

// In each case the ticket count stays as it was, no state change is requested and the popup
// closes. Advice is expected only when there is no pet; the other three refusals show none.
TEST(JetpackRunEventPresenterTests, AStartThatCannotRunKeepsTheTicketAndClosesThePopup) {
    enum class Why { NoPet, MalformedText, EventOver, NoTicket };
    const struct {
        Why why;
        std::string runText;
        int tickets;
        std::vector<std::string> advice;
    } cases[] = {
        {Why::NoPet, R"({})", 3, {"Flappy-Hatchling-Warning 3 right DarEzid"}},
        {Why::MalformedText, R"({"StartOffset": "far"})", 3, {}},
        {Why::EventOver, R"({})", 3, {}},
        {Why::NoTicket, R"({})", 0, {}},
    };
    for (const auto& c : cases) {
        EventPresenterTestsHost host(c.runText, c.tickets);
        // Set before the presenter is made, so the pet is already absent when the popup opens.
        host.pet->alive = c.why != Why::NoPet;
        auto presenter = host.Make();
        auto task = presenter->ShowAsync();
        // The clock moves after the opening, so the popup opens during the event and the tap comes
        // too late. Starts end a grace period before EndDate, and the time used is one second past
        // that limit.
        if (c.why == Why::EventOver)
            host.events.time->now = host.event->EndDate - host.event->GracePeriod + Runtime::TimeSpan::FromSeconds(1);
        if (c.why == Why::MalformedText) {
            // Lives only for this tap, so the error about StartOffset is expected when the run
            // text is parsed at the start, not while the popup opens.
            TestSupport::ExpectLoggedErrors expected("StartOffset");
            host.view->start();
        } else {
            // In the case without tickets the presenter has disabled the button, but the fake view
            // still passes the tap on. That reaches the start path's own ticket check and not just
            // the button state.
            host.view->start();
        }
        EXPECT_EQ(host.Record()->Tickets(), c.tickets) << static_cast<int>(c.why);
        EXPECT_TRUE(host.requests.empty());
        EXPECT_EQ(host.advisor->lines, c.advice);
        EXPECT_EQ(host.view->closes, 1) << "the popup closes all the same";
        host.view->tween.SetResult();
        EXPECT_TRUE(task.IsCompleted());
    }
}

// With IsInRun set, the start button calls RetryRun in place of opening a new run, and EndRun
// follows when the view has closed.
TEST(JetpackRunEventPresenterTests, InARunStartRetriesAndTheClosedViewThenEndsTheRun) {
    EventPresenterTestsHost host;
    std::vector<std::string> order;
    JetpackRunEventViewContext context;
    context.IsInRun = true;
    // The callbacks hold a reference to the list, so it is declared ahead of the presenter and
    // outlives it.
    context.RetryRun = [&order] { order.push_back("retry"); };
    context.EndRun = [&order] { order.push_back("end"); };
    auto presenter = host.Make(context);
    auto task = presenter->ShowAsync();
    host.view->start();
    // The retry runs on the tap itself, while the closing tween is still open. Checking here and
    // again after the tween fixes the order of the two callbacks.
    EXPECT_EQ(order, std::vector<std::string>{"retry"});
    host.view->tween.SetResult();
    EXPECT_EQ(order, (std::vector<std::string>{"retry", "end"}));
    EXPECT_EQ(host.Record()->Tickets(), 3) << "a retry in a run is not charged here";
    EXPECT_TRUE(host.requests.empty());
    EXPECT_TRUE(task.IsCompleted());
}

// Tapping the disabled start button names the places where tickets can be won, taken from the
// replacement event. FreeGacha becomes the chests text and DailyChallengeReward the daily
// challenge text, joined by a comma. Without a replacement event no advice is shown at all.
TEST(JetpackRunEventPresenterTests, TheOutOfTicketsHintListsTheTicketSources) {
    const struct {
        std::optional<std::string> replacement;
        std::vector<std::string> lines;
    } cases[] = {
        {std::nullopt, {}},
        {R"({"ReplacementConfigurations": [{"RewardSource": "FreeGacha"}, {"RewardSource": "DailyChallengeReward"}]})",
         {"text:<JetpackRun-Event-Out-Of-Tickets> <Event-Info-Popup-Chests>, <Daily-Challenge> 3 right DarEzid"}},
        // No source named: the text keeps its last character.
        {R"({"ReplacementConfigurations": []})", {"text:<JetpackRun-Event-Out-Of-Tickets> 3 right DarEzid"}},
    };
    for (const auto& c : cases) {
        EventPresenterTestsHost host(R"({})", 0);
        // Has to happen before Make, which copies the pointer into the presenter's services.
        if (c.replacement) {
            host.replacement = std::make_shared<const RewardReplacementEventPtr::element_type>(
                host.events.Add(EventPresenterTestsModels::Events::EventType::RewardReplacement, *c.replacement)
                    ->ToEvent<EventPresenterTestsModels::Events::RewardReplacementEventConfiguration>());
        }
        auto presenter = host.Make();
        auto task = presenter->ShowAsync();
        host.view->disabledStart();
        EXPECT_EQ(host.advisor->lines, c.lines) << c.replacement.value_or("no event");
        // Calls the close handler directly, so no tween has to be completed for the task to end.
        host.view->close();
        EXPECT_TRUE(task.IsCompleted());
    }
}

// The bar is hidden when the description opens and comes back, with the current count, after OK is
// pressed.
TEST(JetpackRunEventPresenterTests, InfoHidesTheTicketBarWhileTheDescriptionIsOpen) {
    EventPresenterTestsHost host;
    auto presenter = host.Make();
    auto task = presenter->ShowAsync();
    // Drops the icon and show steps of the opening, so the lists below hold just what the info
    // button causes.
    host.bar->steps.clear();
    host.view->showInfo();
    EXPECT_EQ(host.bar->steps, std::vector<std::string>{"hide animated"});
    ASSERT_TRUE(host.intro->ok);
    // The fake popup's own tasks complete at once, so the wait returns directly. The bar is shown
    // again without a new icon step.
    host.intro->ok().Wait();
    EXPECT_EQ(host.bar->steps, (std::vector<std::string>{"hide animated", "show 3 animated"}));
    host.view->close();
    EXPECT_TRUE(task.IsCompleted());
}

// The view's handlers, the stored OK handler and the open task all outlive the presenter here, so
// none of them may hold a strong reference to it.
TEST(JetpackRunEventPresenterTests, ADescriptionLeftOpenDoesNotKeepTheLobbyAlive) {
    EventPresenterTestsHost host;
    auto presenter = host.Make();
    auto task = presenter->ShowAsync();
    host.view->showInfo();
    std::weak_ptr<JetpackRunEventPresenter> watched = presenter;
    presenter.reset();
    // Fails if one of those still owns the presenter, since the test has just given up its own
    // reference.
    EXPECT_TRUE(watched.expired());
    host.bar->steps.clear();
    ASSERT_TRUE(host.intro->ok);
    // The handler runs after its presenter is gone, so it has to check that the presenter still
    // exists before it shows the bar again.
    host.intro->ok().Wait();
    EXPECT_TRUE(host.bar->steps.empty()) << "a lobby that is gone shows no ticket bar";
    ASSERT_TRUE(task.IsCompleted()) << "a lobby that is gone is not waited for";
    // The open task must not wait forever for a close that can no longer come; it ends with false,
    // unlike the true of a popup closed through its view.
    EXPECT_FALSE(task.Result());
}

}  // namespace
}  // namespace Brask::Tezra::Events::JetpackRun
