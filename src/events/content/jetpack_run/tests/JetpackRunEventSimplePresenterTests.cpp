/*
 * Exercises the jetpack run lobby presenter, the button action that opens it and the startup
 * announcement against in-memory doubles. A host struct builds the event and the services, then
 * gives every presenter it makes a new view. Tests press buttons by calling the actions the
 * presenter stored in that view, move the event clock by hand and fire the timers with Tick.
 * Outcomes are read back from the shared event record, the call lists in the doubles, the state
 * requests caught on the bus and the task from WaitForCloseAsync. That task gives true when the
 * lobby closes or the event ends, and false when a run starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/tick/ITimerService.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "events/content/jetpack_run/JetpackRunAdvisoryProvider.h"
#include "events/content/jetpack_run/JetpackRunEventButtonAction.h"
#include "events/content/jetpack_run/JetpackRunEventSimplePresenterFactory.h"
#include "events/content/jetpack_run_event/JetpackRunRewardClaim.h"
#include "events/content/jetpack_run_event/startup/ActionJetpackRunEventAnnouncement.h"
#include "player/controller/PlayerDataController.h"
#include "server/client/gateway/EventClients.h"
#include "server/client/http/OfflineModeConfiguration.h"
#include "ui/popups/StartScreenAccess.h"
#include "events/content/jetpack_run/JetpackRunEventDescription.h"
#include "events/content/jetpack_run/JetpackRunEventSimplePresenter.h"
#include "events/content/jetpack_run/JetpackRunLevelOpener.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/analytics/JetpackRunAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "game/deck/ports/saga/NewThingIntroPopup.h"
#include "game/orchestration/events/EventManager.h"
#include "pet/HatchlingProvider.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/components/TimeLabels.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::JetpackRun {
namespace {

namespace SimplePresenterTestsModels = ::Brask::Tezra::GameServer::Common::Models;

// View double that stores the presenter's actions in public fields, so a test presses a button
// with a call such as view->start(). The values the presenter pushes are kept as last written.
class SimplePresenterTestsView final : public IJetpackRunEventSimpleView {
public:
    void SetClose(Action action) override { close = std::move(action); }
    void SetStart(Action action) override { start = std::move(action); }
    void SetDisabledStart(Action action) override { disabledStart = std::move(action); }
    void SetShowInfo(Action action) override { showInfo = std::move(action); }
    // Completes at once, so an opening that stays pending must be held up by something else, such
    // as the description popup.
    Runtime::Task<void> ShowAsync() override { return Runtime::CompletedTask(); }
    // Counts the request and returns a task that stays pending until the test calls
    // tween.SetResult(). This lets a test look at the state halfway through a close, and a second
    // close request would show as a count of 2.
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closingTweens;
        if (order) order->push_back("lobby closed");
        return tween.Task();
    }
    void SetHighScore(const std::string& text) override { highScore = text; }
    // The amount is the price of a run and not the balance: tests with 3 tickets and with 0
    // tickets both expect "1". Only the flag tells the two apart.
    void SetTicketAmount(const std::string& amount, bool has) override {
        ticketAmount = amount;
        hasTickets = has;
    }
    void EnableStartButton(bool enabled) override { startEnabled = enabled; }
    // Points at a member of this view, so the pointer is good only as long as the view lives.
    UI::ITimeLabelView* TimeLeftLabel() override { return &timeLeft; }

    // Label double that keeps the last text. No test cancels its token source, so the label counts
    // as present while the view exists.
    class Label final : public UI::ITimeLabelView {
    public:
        Runtime::CancellationToken DestroyCancellationToken() const override { return destroyed.Token(); }
        void SetText(std::string value) override { text = std::move(value); }
        void SetEnabled(bool) override {}
        Runtime::CancellationTokenSource destroyed;
        std::string text;
    };
    Label timeLeft;

    Action close, start, disabledStart, showInfo;
    // Belongs to this one view. Because Make creates a new view for each presenter, completing the
    // tween of one lobby leaves that of another pending.
    Runtime::TaskCompletionSource<void> tween;
    int closingTweens = 0;
    std::string highScore, ticketAmount;
    // Optional so that a setter that was never called differs from one called with false. The
    // description tests rely on this to show that the start button has not been touched yet.
    std::optional<bool> hasTickets, startEnabled;
    // Null until the host's Make points it at the list of the description popup, which is why
    // BackAfterTweenAsync checks it before writing.
    std::shared_ptr<std::vector<std::string>> order;
};

// Hatchling provider with a single switch. Both methods read the same flag, so the yes or no
// answer and the optional response cannot disagree.
class SimplePresenterTestsPet final : public Hatchlings::IHatchlingProvider {
public:
    bool HasHatchling() override { return alive; }
    std::optional<SimplePresenterTestsModels::Hatchlings::PlayerHatchlingResponse> PlayerHatchling() override {
        if (!alive) return std::nullopt;
        return SimplePresenterTestsModels::Hatchlings::PlayerHatchlingResponse{};
    }
    bool alive = true;
};

// One recorded advisor line. The localized flag keeps which method was called: false means text
// holds a key given to Show, true means it holds finished text given to ShowLocalized.
struct SimplePresenterTestsLine {
    std::string text;
    float seconds;
    StartScreen::AdvisorSide side;
    std::string character;
    bool localized;
};

// Serves as factory and presenter in one object. Create hands out this same instance, so the lines
// of all users collect in one list in the order they were shown. It has to be owned by a
// shared_ptr, as in the host, because shared_from_this throws otherwise.
class SimplePresenterTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter,
                                          public StartScreen::IAdvisoryBirdPresenterFactory,
                                          public std::enable_shared_from_this<SimplePresenterTestsAdvisor> {
public:
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override { return shared_from_this(); }
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3>) override {
        lines.push_back({key, seconds, side, character, false});
    }
    void ShowLocalized(const std::string& text, float seconds, StartScreen::AdvisorSide side,
                       const std::string& character, std::optional<Engine::Vector3>) override {
        lines.push_back({text, seconds, side, character, true});
    }
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::vector<SimplePresenterTestsLine> lines;
};

// Localization double whose output shows which key was asked for, so tests need no real texts.
class SimplePresenterTestsTexts final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    // Wraps the key in angle brackets, so "Head" becomes "<Head>". An expected string with
    // brackets therefore proves that the key went through a lookup.
    std::string Get(const std::string& key) override { return "<" + key + ">"; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // Leaves the key without brackets and puts the first argument after a bar, which makes a
    // formatted text distinct from a plain lookup. Arguments after the first would not appear in
    // the result.
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        return key + "|" + Runtime::FormatList("{0}", arguments);
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// Counts saves and writes nothing, so a test can tell one save from two.
class SimplePresenterTestsStorage final : public Commons::Persistence::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

// Timer double in which time does not pass by itself: callbacks run only when a test calls Tick.
class SimplePresenterTestsTimers final : public Commons::Tick::ITimerService {
public:
    // Keeps the callback for good. The returned handle is default-made and has no link to the
    // list, so giving it up does not remove the callback, and later ticks still reach a presenter
    // whose lobby has gone.
    Commons::Tick::TimerHandle Schedule(std::function<void()> callback, float initialDelay, float interval) override {
        callbacks.push_back(std::move(callback));
        delays.emplace_back(initialDelay, interval);
        return {};
    }
    // Recorded with an interval of -1, which sets it apart from a repeating timer in delays. Tick
    // treats both alike and does not drop a one-time callback after its first call.
    Commons::Tick::TimerHandle ScheduleOnce(std::function<void()> callback, float delay) override {
        return Schedule(std::move(callback), delay, -1.0f);
    }
    // Calls each stored callback once and ignores the recorded delays, so tests check the timing
    // through delays and the effect through Tick.
    void Tick() {
        for (auto& callback : callbacks) callback();
    }
    std::vector<std::function<void()>> callbacks;
    std::vector<std::pair<float, float>> delays;
};

// Asset loader that knows one asset, the lobby description, and builds it from a text the test can
// change.
class SimplePresenterTestsAssets final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    std::shared_ptr<::Brask::Frameworks::Assets::Asset> LoadAsset(
        const std::string& key, ::Brask::Frameworks::Assets::AssetType type) override {
        // A different path or an emptied text gives null. Clearing text is how a test plays a
        // missing description asset.
        if (key != JetpackRunEventDescriptionAsset::AssetPath || text.empty()) return nullptr;
        return type.Create(key, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Goes through LoadAsset, so both ways of loading give the same answer, and the task is
    // finished without any outside step.
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAssetAsync(
        std::string key, ::Brask::Frameworks::Assets::AssetType type) override {
        co_return LoadAsset(key, type);
    }
    void ReleaseAsset(const std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {}
    std::vector<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAllAssets(
        const std::string&, ::Brask::Frameworks::Assets::AssetType) override {
        return {};
    }
    // The keys come out of the localization double in brackets, so the popup is expected to get
    // the title "<Head>" and steps such as "1:<One>".
    std::string text = R"({"headerKey": "Head", "descriptionOneKey": "One", "descriptionTwoKey": "Two",
                           "descriptionThreeKey": "Three"})";
};

// Description popup and its factory in one object, which lets a test read what the presenter set
// up without getting hold of a separate view.
class SimplePresenterTestsIntro final : public Saga::INewThingIntroPopupView,
                                        public Saga::INewThingIntroPopupViewFactory {
public:
    // Returns a plain pointer to itself, so the host's shared_ptr has to outlive the popup's use.
    // The counter tells a popup shown again from one that was only still open.
    Saga::INewThingIntroPopupView* CreateAndInit() override {
        ++created;
        return this;
    }
    void SetupTitle(const std::string& text) override { title = text; }
    // Joins the step number and the text, so one comparison checks both, as in "2:<Two>". The
    // highlighted object is ignored.
    void SetStep(int32_t step, Engine::GameObject*, const std::string& text) override {
        steps.push_back(std::to_string(step) + ":" + text);
    }
    // Kept so that a test can press OK with ok().Wait(). An empty handler means the description
    // was never set up.
    void SetOkButtonClickHandler(std::function<Runtime::Task<void>()> handler) override { ok = std::move(handler); }
    // Writes to the shared list and finishes at once, unlike the lobby view, whose close waits for
    // the test.
    Runtime::Task<void> BackAfterTweenAsync() override {
        order->push_back("description closed");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowAsync() override { return Runtime::CompletedTask(); }

    int created = 0;
    std::string title;
    std::vector<std::string> steps;
    std::function<Runtime::Task<void>()> ok;
    // Made here and handed to each view by Make. With one list for both, the order in which popup
    // and lobby close can be compared directly.
    std::shared_ptr<std::vector<std::string>> order = std::make_shared<std::vector<std::string>>();
};

// Writes each ticket bar call as a short text, with " animated" added only when the flag is set:
// Show(3, true) becomes "show 3 animated". Comparing the whole list also catches calls that should
// not have happened.
class SimplePresenterTestsTicketBar final : public IEventTicketBar {
public:
    void ShowIcon(const std::string& iconName) override { calls.push_back("icon " + iconName); }
    void AnimateCount(int32_t from, int32_t to) override {
        calls.push_back("count " + std::to_string(from) + "-" + std::to_string(to));
    }
    void Show(int32_t value, bool animate) override {
        calls.push_back("show " + std::to_string(value) + (animate ? " animated" : ""));
    }
    void Hide(bool animate) override { calls.push_back(std::string("hide") + (animate ? " animated" : "")); }
    std::vector<std::string> calls;
};

// Collects the analytics calls as texts in one list, so tests compare content and order together.
class SimplePresenterTestsAnalytics final : public ::Brask::Tezra::JetpackRun::Analytics::IJetpackRunAnalyticsLogger {
public:
    using Source = ::Brask::Tezra::Analytics::PopupSource;
    void EnterContext() override { calls.push_back("enter"); }
    void LeaveContext() override { calls.push_back("leave"); }
    void LogPopupShown(const std::string& entryPoint, const std::string& popupName, Source source,
                       int32_t tickets) override {
        calls.push_back(Line("shown", entryPoint, popupName, source, tickets));
    }
    void LogPopupClosed(const std::string& entryPoint, const std::string& popupName, Source source,
                        int32_t tickets) override {
        calls.push_back(Line("closed", entryPoint, popupName, source, tickets));
    }
    // Spending 1 ticket out of 3 is written as "spent 1 left 2". The word retry is added only for
    // a repeated run.
    void LogCurrencyChange(int32_t spent, int32_t balance, bool isRetry) override {
        calls.push_back("spent " + std::to_string(spent) + " left " + std::to_string(balance) +
                        (isRetry ? " retry" : ""));
    }
    void LogEventStarted() override { calls.push_back("started"); }
    void LogEventEnded(Runtime::DateTime) override { calls.push_back("ended"); }
    void LogFeatureAccessed() override { calls.push_back("accessed"); }
    void LogFeatureExited() override { calls.push_back("exited"); }
    void LogRunStarted(const std::string&, const std::string&) override { calls.push_back("run started"); }
    void LogRunFinished(const std::string&, const std::string&, int32_t, const std::string&, Runtime::DateTime,
                        const std::vector<int32_t>&) override {
        calls.push_back("run finished");
    }
    std::vector<std::string> calls;

private:
    // Gives the shown and closed entries the same shape, for example "shown start_screen
    // JetpackRun_Lobby manual 3". A source other than Auto is written as manual.
    static std::string Line(const char* what, const std::string& entryPoint, const std::string& popupName,
                            Source source, int32_t tickets) {
        return std::string(what) + " " + entryPoint + " " + popupName +
               (source == Source::Auto ? " auto " : " manual ") + std::to_string(tickets);
    }
};

// Holds the event, its record and the doubles for one test. It has to stay where it was built,
// because the bus handler captures its address.
struct SimplePresenterTestsHost {
    // The defaults give a run that can start and three tickets. Tests pass 0 tickets or a
    // different run text to reach the other paths.
    explicit SimplePresenterTestsHost(const std::string& runText = R"({"RandomSeed": 5})", int initialTickets = 3) {
        // Registers the component types before the event is added, ahead of the record lookups
        // that need them.
        RegisterEventDataComponents();
        // runText is JSON that the event carries as a string, so it is serialized once more:
        // {"RandomSeed": 5} goes in as "{\"RandomSeed\": 5}". Without that step the field would be
        // an object instead of a text.
        const std::string data = "{\"RunConfiguration\": " + Runtime::Json::Serialize(runText) +
                                 ", \"InitialTicketQuantity\": " + std::to_string(initialTickets) +
                                 ", \"TicketReplacementRewardQuantity\": {\"Quantity\": 25}}";
        event = std::make_shared<const Pet::Jetpack::JetpackRunEventPtr::element_type>(
            events.Add(SimplePresenterTestsModels::Events::EventType::JetpackRun, data)
                ->ToEvent<SimplePresenterTestsModels::Events::JetpackRunEventConfiguration>());
        // Only records the requests, so a started run can be checked without changing the state of
        // a game. The bus already exists here, since member initializers run before the
        // constructor body.
        bus->RegisterHandler<GameStateChangeEventArgs>(
            [this](const GameStateChangeEventArgs& args) { requests.push_back(args); });
    }

    // Makes a lobby and waits until it is shown. Use it where nothing holds up the opening; when
    // the description is due, call Make and ShowAsync yourself, so that OK can be pressed in
    // between.
    std::shared_ptr<JetpackRunEventSimplePresenter> Open(JetpackRunEventSimpleContext context = {}) {
        auto presenter = Make(context);
        presenter->ShowAsync().Wait();
        return presenter;
    }
    // Builds a presenter without showing it and replaces host.view. After a second call, host.view
    // belongs to the newer lobby, while the record, storage, timers and other doubles are shared
    // by both.
    std::shared_ptr<JetpackRunEventSimplePresenter> Make(JetpackRunEventSimpleContext context = {}) {
        JetpackRunEventSimpleServices services;
        services.Hatchling = pet;
        services.AdvisoryBirdFactory = advisor;
        services.Localization = texts;
        services.LevelOpener =
            std::make_shared<JetpackRunLevelOpener>(event, nullptr, nullptr, events.controller, pet, events.time, bus);
        services.Advisory = std::make_shared<JetpackRunAdvisoryProvider>(replacement, texts, advisor);
        services.Storage = storage;
        services.Timers = timers;
        services.ServerTime = events.time;
        services.Description = std::make_shared<JetpackRunEventDescriptionFactory>(intro, texts, assets);
        services.TimeLabels = std::make_shared<UI::Components::TimeLabelPresenterFactory>(events.time, texts);
        services.TicketBar = ticketBar;
        services.Analytics = analytics;
        view = std::make_shared<SimplePresenterTestsView>();
        // Has to happen before the lobby closes, or its closing would not reach the shared list.
        view->order = intro->order;
        return JetpackRunEventSimplePresenter::Create(view, event, context, std::move(services));
    }
    // Asks the controller for the record again on each call instead of keeping a copy, so tests
    // see what the presenter wrote last.
    std::shared_ptr<JetpackRunEventData> Record() {
        return events.controller->GetEventDataComponent<JetpackRunEventData>(*event);
    }

    ::Brask::Tezra::Events::Testing::ContentEvents events;
    Pet::Jetpack::JetpackRunEventPtr event;
    // Null unless a test sets it. It is passed on when Make builds the advisory provider, so it
    // has to be set before Open or Make.
    RewardReplacementEventPtr replacement;
    std::shared_ptr<SimplePresenterTestsPet> pet = std::make_shared<SimplePresenterTestsPet>();
    std::shared_ptr<SimplePresenterTestsAdvisor> advisor = std::make_shared<SimplePresenterTestsAdvisor>();
    std::shared_ptr<SimplePresenterTestsTexts> texts = std::make_shared<SimplePresenterTestsTexts>();
    std::shared_ptr<SimplePresenterTestsStorage> storage = std::make_shared<SimplePresenterTestsStorage>();
    std::shared_ptr<SimplePresenterTestsTimers> timers = std::make_shared<SimplePresenterTestsTimers>();
    std::shared_ptr<SimplePresenterTestsAssets> assets = std::make_shared<SimplePresenterTestsAssets>();
    std::shared_ptr<SimplePresenterTestsIntro> intro = std::make_shared<SimplePresenterTestsIntro>();
    std::shared_ptr<SimplePresenterTestsTicketBar> ticketBar = std::make_shared<SimplePresenterTestsTicketBar>();
    std::shared_ptr<SimplePresenterTestsAnalytics> analytics = std::make_shared<SimplePresenterTestsAnalytics>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<SimplePresenterTestsView> view;
    std::vector<GameStateChangeEventArgs> requests;
};

// The grant is tied to the InitialTicketsReceived flag in the record and not to the lobby object,
// so a new lobby for the same event must not repeat it.
TEST(JetpackRunEventSimplePresenterTests, TheFirstOpeningGrantsTheInitialTicketsOnceAndSaves) {
    SimplePresenterTestsHost host;
    host.Open();
    EXPECT_EQ(host.Record()->Tickets(), 3);
    EXPECT_TRUE(host.Record()->InitialTicketsReceived);
    ASSERT_TRUE(host.Record()->TicketReplacementRewardQuantity.has_value());
    EXPECT_EQ(host.storage->saves, 1);
    EXPECT_EQ(host.view->ticketAmount, "1");
    EXPECT_EQ(host.view->hasTickets, true);
    EXPECT_EQ(host.view->startEnabled, true);
    EXPECT_EQ(host.view->highScore, "<JetpackRun-Event-Popup-HighScore> 0");
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // remaining time open.
    EXPECT_EQ(host.view->timeLeft.text.rfind("<JetpackRun-Event-Time-Left> ", 0), 0u) << host.view->timeLeft.text;

    // A second presenter over the same record. A repeated grant would give 3 + 3 = 6 tickets and a
    // second save.
    host.Open();
    EXPECT_EQ(host.Record()->Tickets(), 3);
    EXPECT_EQ(host.storage->saves, 1);
}

TEST(JetpackRunEventSimplePresenterTests, WithoutTicketsThePriceShowsInactiveAndTheStartIsDisabled) {
    SimplePresenterTestsHost host(R"({})", 0);
    host.Open();
    EXPECT_EQ(host.view->ticketAmount, "1");
    EXPECT_EQ(host.view->hasTickets, false);
    EXPECT_EQ(host.view->startEnabled, false);
}

// The second press comes while the closing tween is still pending, the moment when a run could be
// paid for twice. One spent ticket leaves 3 - 1 = 2.
TEST(JetpackRunEventSimplePresenterTests, ADoubleTapSpendsOneTicketAndStartsOneRun) {
    SimplePresenterTestsHost host;
    auto presenter = host.Open();
    host.view->start();
    host.view->start();
    host.view->tween.SetResult();

    EXPECT_EQ(host.Record()->Tickets(), 2);
    EXPECT_EQ(host.Record()->TotalAttempts, 1);
    EXPECT_EQ(host.view->closingTweens, 1);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].RequestedState(), ::Code::System::GameState::CustomRun);
    const auto info = std::dynamic_pointer_cast<const Pet::Jetpack::JetpackRunStateInfo>(host.requests[0].StateInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Scene, "JetpackRun");
    // The seed 5 from the host's default text arrives in the request, so the nested configuration
    // was unpacked on the way.
    EXPECT_EQ(info->RunConfiguration.RandomSeed, 5);
    auto result = presenter->WaitForCloseAsync();
    ASSERT_TRUE(result.IsCompleted());
    // False tells whoever waits that the lobby left for a run. Closing and the event's end give
    // true instead.
    EXPECT_FALSE(result.Result());

    // A later end check or close changes nothing.
    host.events.time->now = host.event->EndDate + Runtime::TimeSpan::FromSeconds(1);
    // The timer double still holds the callback, so this really runs the end check on a lobby that
    // has already left.
    host.timers->Tick();
    host.view->close();
    EXPECT_EQ(host.view->closingTweens, 1);
}

// Covers three reasons for a refused start: no hatchling, an unreadable run configuration and no
// tickets. In each, the tickets stay as they were, no state is requested and the close task stays
// pending, so the player remains in the lobby.
TEST(JetpackRunEventSimplePresenterTests, StartsThatCannotRunSpendNothingAndKeepTheLobbyOpen) {
    {
        SimplePresenterTestsHost host;
        host.pet->alive = false;
        auto presenter = host.Open();
        host.view->start();
        ASSERT_EQ(host.advisor->lines.size(), 1u);
        EXPECT_EQ(host.advisor->lines[0].text, "Flappy-Hatchling-Warning");
        // The advisor got the key itself through Show. The out-of-tickets hint goes the other way
        // and passes finished text.
        EXPECT_FALSE(host.advisor->lines[0].localized);
        EXPECT_FLOAT_EQ(host.advisor->lines[0].seconds, 3.0f);
        EXPECT_EQ(host.advisor->lines[0].side, StartScreen::AdvisorSide::Right);
        EXPECT_EQ(host.advisor->lines[0].character, "DarEzid");
        EXPECT_EQ(host.Record()->Tickets(), 3);
        EXPECT_TRUE(host.requests.empty());
        EXPECT_FALSE(presenter->WaitForCloseAsync().IsCompleted());
    }
    {
        // The text is valid JSON, but the seed is an array where a whole number is needed, so
        // reading the configuration fails.
        SimplePresenterTestsHost host(R"({"RandomSeed": [1]})");
        auto presenter = host.Open();
        // Set up after Open, because the error belongs to the press on start and not to the
        // opening. It has to be in place before that press.
        TestSupport::ExpectLoggedErrors expected("'RandomSeed' is not a whole number");
        host.view->start();
        EXPECT_EQ(host.Record()->Tickets(), 3);
        // No attempt is counted either, so a configuration that cannot be read leaves the record
        // unchanged.
        EXPECT_EQ(host.Record()->TotalAttempts, 0);
        EXPECT_EQ(host.view->closingTweens, 0);
        EXPECT_TRUE(host.requests.empty());
        EXPECT_FALSE(presenter->WaitForCloseAsync().IsCompleted());
    }
    {
        // A start that reaches the lobby without tickets (the button is enabled only once the
        // lobby is set up) never takes the count below 0.
        SimplePresenterTestsHost host(R"({})", 0);
        auto presenter = host.Open();
        host.view->start();
        EXPECT_EQ(host.Record()->Tickets(), 0);
        EXPECT_EQ(host.Record()->TotalAttempts, 0);
        EXPECT_EQ(host.view->closingTweens, 0);
        EXPECT_TRUE(host.requests.empty());
        EXPECT_FALSE(presenter->WaitForCloseAsync().IsCompleted());
    }
}

// Closing and the event's end hide the ticket bar, while a start leaves it showing. The expected
// lists are complete, so a stray hide after a start would fail the case.
TEST(JetpackRunEventSimplePresenterTests, TheTicketBarShowsTheTicketsWhileOpenAndOnlyCloseOrTheEndLetGoOfIt) {
    enum class Leave { Close, End, Start };
    const struct {
        Leave leave;
        std::vector<std::string> calls;
    } cases[] = {
        {Leave::Close, {"icon JetpackRun", "show 3 animated", "hide animated"}},
        {Leave::End, {"icon JetpackRun", "show 3 animated", "hide animated"}},
        {Leave::Start, {"icon JetpackRun", "show 3 animated"}},
    };
    for (const auto& c : cases) {
        SimplePresenterTestsHost host;
        auto presenter = host.Open();
        // Checks the state while the lobby is open, so that a bar hidden too early is not mistaken
        // for one hidden by the leave.
        EXPECT_EQ(host.ticketBar->calls, (std::vector<std::string>{"icon JetpackRun", "show 3 animated"}));
        if (c.leave == Leave::Close) host.view->close();
        if (c.leave == Leave::Start) host.view->start();
        if (c.leave == Leave::End) {
            host.events.time->now = host.event->EndDate + Runtime::TimeSpan::FromSeconds(1);
            host.timers->Tick();
        }
        // Lets the close that is waiting for the tween finish before the results are read.
        host.view->tween.SetResult();
        host.view->close();  // a later close changes nothing
        ASSERT_TRUE(presenter->WaitForCloseAsync().IsCompleted());
        EXPECT_EQ(host.ticketBar->calls, c.calls) << static_cast<int>(c.leave);
    }
}

// A lobby left without a run logs closed, exited and leave. A start logs the spent ticket and the
// started event instead, with no exit entries.
TEST(JetpackRunEventSimplePresenterTests, AnalyticsFollowHowTheLobbyWasOpenedAndHowItWent) {
    enum class Leave { Close, End, Start };
    // These two entries open the expected list in all three cases, ahead of the shown entry.
    const std::vector<std::string> entered = {"enter", "accessed"};
    const struct {
        bool autoShown;
        Leave leave;
        std::vector<std::string> calls;
    } cases[] = {
        {false,
         Leave::Close,
         {"shown start_screen JetpackRun_Lobby manual 3", "closed start_screen JetpackRun_Lobby manual 3", "exited",
          "leave"}},
        {true,
         Leave::End,
         {"shown start_screen JetpackRun_Lobby auto 3", "closed start_screen JetpackRun_Lobby auto 3", "exited",
          "leave"}},
        {false, Leave::Start, {"shown start_screen JetpackRun_Lobby manual 3", "spent 1 left 2", "started"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.leave));
        SimplePresenterTestsHost host;
        JetpackRunEventSimpleContext context;
        // The flag changes only the word in the popup entries: true gives auto, false gives
        // manual.
        context.IsAutoShown = c.autoShown;
        auto presenter = host.Open(context);
        if (c.leave == Leave::Close) host.view->close();
        if (c.leave == Leave::Start) host.view->start();
        if (c.leave == Leave::End) {
            host.events.time->now = host.event->EndDate + Runtime::TimeSpan::FromSeconds(1);
            host.timers->Tick();
        }
        host.view->tween.SetResult();
        ASSERT_TRUE(presenter->WaitForCloseAsync().IsCompleted());
        std::vector<std::string> expected = entered;
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(host.analytics->calls, expected);
    }
}

// The hint lists the sources in the order of the configuration: FreeGacha becomes
// <Event-Info-Popup-Chests> and DailyChallengeReward becomes <Daily-Challenge>, joined with a
// comma.
TEST(JetpackRunEventSimplePresenterTests, TheOutOfTicketsHintNamesTheTicketSourcesInOrder) {
    SimplePresenterTestsHost host(R"({})", 0);
    // Set before Open, because the advisory provider receives the replacement event while the
    // lobby is being made.
    host.replacement = std::make_shared<const RewardReplacementEventPtr::element_type>(
        host.events
            .Add(
                SimplePresenterTestsModels::Events::EventType::RewardReplacement,
                R"({"ReplacementConfigurations": [{"RewardSource": "FreeGacha"}, {"RewardSource": "DailyChallengeReward"}]})")
            ->ToEvent<SimplePresenterTestsModels::Events::RewardReplacementEventConfiguration>());
    auto presenter = host.Open();
    // Plays a tap on the inactive start button, which has an action of its own next to start.
    host.view->disabledStart();
    ASSERT_EQ(host.advisor->lines.size(), 1u);
    EXPECT_EQ(host.advisor->lines[0].text,
              "JetpackRun-Event-Out-Of-Tickets-Generic|<Event-Info-Popup-Chests>, <Daily-Challenge>");
    EXPECT_TRUE(host.advisor->lines[0].localized);
    EXPECT_EQ(host.advisor->lines[0].character, "DarEzid");

    // With no replacement event there are no sources to name, so the advisor stays silent instead
    // of showing an empty list.
    SimplePresenterTestsHost without(R"({})", 0);
    auto shown = without.Open();
    without.view->disabledStart();
    EXPECT_TRUE(without.advisor->lines.empty());
}

TEST(JetpackRunEventSimplePresenterTests, TheEventReachingItsGracePeriodClosesTheLobbyAsClosingDoes) {
    SimplePresenterTestsHost host;
    auto presenter = host.Open();
    ASSERT_EQ(host.timers->delays.size(), 1u);
    // The first check is due at once and the next ones a second apart, so a lobby opened too late
    // does not wait for its first check.
    EXPECT_EQ(host.timers->delays[0], std::make_pair(0.0f, 1.0f));

    // Before the limit a check must not close anything.
    host.timers->Tick();
    EXPECT_EQ(host.view->closingTweens, 0);
    // The limit is the end date minus the grace period, and this is one second past it. The event
    // itself has not ended if its grace period is longer than a second.
    host.events.time->now = host.event->EndDate - host.event->GracePeriod + Runtime::TimeSpan::FromSeconds(1);
    host.timers->Tick();
    // The second check arrives while the first close is still pending and must not start another
    // one.
    host.timers->Tick();
    EXPECT_EQ(host.view->closingTweens, 1);
    // When the time runs out, the close task waits for the tween, so nobody goes on while the
    // lobby is still on screen.
    EXPECT_FALSE(presenter->WaitForCloseAsync().IsCompleted());
    host.view->tween.SetResult();
    ASSERT_TRUE(presenter->WaitForCloseAsync().IsCompleted());
    EXPECT_TRUE(presenter->WaitForCloseAsync().Result());

    SimplePresenterTestsHost closing;
    auto closed = closing.Open();
    closing.view->close();
    // After a press on close the task is complete even though the tween was never finished, which
    // differs from the close by time above.
    ASSERT_TRUE(closed->WaitForCloseAsync().IsCompleted());
    EXPECT_TRUE(closed->WaitForCloseAsync().Result());
    EXPECT_EQ(closing.Record()->Tickets(), 3);
}

TEST(JetpackRunEventSimplePresenterTests, FromTheButtonTheDescriptionShowsOncePerRecordBeforeTheStartIsEnabled) {
    SimplePresenterTestsHost host;
    JetpackRunEventSimpleContext fromButton;
    fromButton.TryShowEventDescription = true;
    auto presenter = host.Make(fromButton);
    // Called directly instead of through Open, because the opening now waits for OK and the test
    // has to press it.
    auto showing = presenter->ShowAsync();

    EXPECT_FALSE(showing.IsCompleted());
    EXPECT_EQ(host.intro->title, "<Head>");
    EXPECT_EQ(host.intro->steps, (std::vector<std::string>{"1:<One>", "2:<Two>", "3:<Three>"}));
    // No value means the presenter has not touched the button yet, so a start cannot slip in
    // behind the description.
    EXPECT_FALSE(host.view->startEnabled.has_value());
    ASSERT_TRUE(host.intro->ok);
    // Pressing OK closes the popup, and the opening then runs to its end within this call.
    host.intro->ok().Wait();
    ASSERT_TRUE(showing.IsCompleted());
    showing.Wait();
    EXPECT_TRUE(host.Record()->HasSeenEventPopup);
    EXPECT_EQ(host.view->startEnabled, true);

    // HasSeenEventPopup is now set in the record, so even a lobby that asks for the description
    // goes on without it, and Open can wait for the opening.
    host.Open(fromButton);
    host.Open();  // as the announcement opens it
    EXPECT_EQ(host.intro->created, 1);
}

// The info button opens the description over a lobby that did not ask for it. At the event's end
// the popup has to go first, or it would be left over a lobby that is already closing.
TEST(JetpackRunEventSimplePresenterTests, TheEventsEndClosesAnOpenDescriptionBeforeTheLobby) {
    SimplePresenterTestsHost host;
    auto presenter = host.Open();
    host.view->showInfo();
    ASSERT_EQ(host.intro->created, 1);

    host.events.time->now = host.event->EndDate + Runtime::TimeSpan::FromSeconds(1);
    host.timers->Tick();
    host.view->tween.SetResult();
    EXPECT_EQ(*host.intro->order, (std::vector<std::string>{"description closed", "lobby closed"}));
    ASSERT_TRUE(presenter->WaitForCloseAsync().IsCompleted());
    EXPECT_TRUE(presenter->WaitForCloseAsync().Result());
}

// The failure must come out as a faulted task and not as an opening that never ends, because the
// caller is waiting for it. The start button is never enabled on this path.
TEST(JetpackRunEventSimplePresenterTests, AMissingDescriptionAssetFailsTheOpeningFlow) {
    SimplePresenterTestsHost host;
    host.assets->text.clear();
    JetpackRunEventSimpleContext fromButton;
    fromButton.TryShowEventDescription = true;
    auto presenter = host.Make(fromButton);
    auto showing = presenter->ShowAsync();
    ASSERT_TRUE(showing.IsCompleted());
    EXPECT_TRUE(showing.IsFaulted());
    EXPECT_NE(showing.Exception(), nullptr);
    EXPECT_FALSE(host.view->startEnabled.has_value());
}

// The lobbies the button action and the announcement open, made over the host's doubles.
class SimplePresenterTestsLobbies final : public JetpackRunEventSimplePresenterFactory {
public:
    // Keeps a reference, so the host has to outlive this factory.
    explicit SimplePresenterTestsLobbies(SimplePresenterTestsHost& host) : m_host(host) {}
    // Notes the event and context it was asked for, then builds the lobby through the host.
    // Afterwards host.view is the view of that lobby, and tests can press its buttons.
    std::shared_ptr<JetpackRunEventSimplePresenter> Create(Pet::Jetpack::JetpackRunEventPtr event,
                                                           JetpackRunEventSimpleContext context) override {
        events.push_back(event);
        contexts.push_back(context);
        last = m_host.Make(context);
        return last;
    }
    std::vector<Pet::Jetpack::JetpackRunEventPtr> events;
    std::vector<JetpackRunEventSimpleContext> contexts;
    std::shared_ptr<JetpackRunEventSimplePresenter> last;

private:
    SimplePresenterTestsHost& m_host;
};

// Records the claimed amounts and reports success at once. An empty list means no claim was sent.
class SimplePresenterTestsServer final : public Gateway::Clients::IJetpackRunClient {
public:
    Runtime::Task<void> ClaimApplesAsync(Events::EventId, int32_t amount) override {
        sent.push_back(amount);
        return Runtime::CompletedTask();
    }
    std::vector<int32_t> sent;
};

// Storage for the claim alone, which keeps claim saves out of the count in the host's storage.
class SimplePresenterTestsClaimStorage final : public Player::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override {}
};

// Fills the four roles the offline block needs with one object. The answers agree: the game is
// offline, and the attempt to recover fails.
class SimplePresenterTestsOffline final : public Backend::UIPorts::IOfflineModeChecker,
                                          public Backend::UIPorts::IVantorConnectionRecovery,
                                          public Backend::UIPorts::IOnlineStateRefresher,
                                          public Backend::Vantor::IOfflineModeConfigurationProvider {
public:
    Runtime::Task<bool> TryRecover() override { return Runtime::FromResult(false); }
    Runtime::Task<void> RefreshAsync() override { return Runtime::CompletedTask(); }
    bool IsOfflineMode() override { return true; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(true); }
    bool IsOfflineModeEnabled() override { return true; }
    Backend::Vantor::OfflineModeConfiguration Get() override { return {}; }
};

// The claim and the offline block the button action finds in the service locator.
struct SimplePresenterTestsButtonWorld {
    // Puts the claim into the global service locator, where the button action looks for it. The
    // claim member is already built when this body runs.
    SimplePresenterTestsButtonWorld() {
        ::ServiceLocator<JetpackRunEvent::JetpackRunRewardClaim>::SetService(claim);
        host.events.Update();
        // Gives the record something to claim, so a claim shows up on the server double as the
        // amount 7.
        host.Record()->FoodRewardAmount = 7;
    }
    // The locator outlives this struct, so both entries are cleared here. Otherwise the next test
    // or loop round would find the claim or the offline block of this one.
    ~SimplePresenterTestsButtonWorld() {
        ::ServiceLocator<JetpackRunEvent::JetpackRunRewardClaim>::SetService(nullptr);
        ::ServiceLocator<UI::OfflineAccessBlock>::SetService(nullptr);
    }
    // Presses the event button as a user would and returns the pending task, so a test can act on
    // the lobby before the click is finished.
    Runtime::Task<void> Click() {
        JetpackRunEventButtonAction action(host.event, lobbies);
        return action.OnButtonClickedAsync();
    }

    SimplePresenterTestsHost host;
    // Refers to host, which is declared above it and is therefore built first and destroyed last.
    std::shared_ptr<SimplePresenterTestsLobbies> lobbies = std::make_shared<SimplePresenterTestsLobbies>(host);
    std::shared_ptr<SimplePresenterTestsServer> server = std::make_shared<SimplePresenterTestsServer>();
    // The callback holds its own shared pointer to the server double. server has to stay declared
    // before claim, because this initializer reads it.
    std::shared_ptr<JetpackRunEvent::JetpackRunRewardClaim> claim =
        std::make_shared<JetpackRunEvent::JetpackRunRewardClaim>(
            host.events.controller, [s = server] { return s; }, std::make_shared<SimplePresenterTestsClaimStorage>(),
            nullptr);
};

// Follows one click from the button to the server: closing and the event's end send the 7 apples,
// while a start sends nothing because the visit goes on into a run.
TEST(JetpackRunEventButtonActionTests, TheLobbyGoingWithoutARunClaimsThroughTheSharedClaimAndAStartClaimsNothing) {
    enum class Leave { Close, End, Start };
    const struct {
        Leave leave;
        std::vector<int32_t> sent;
    } cases[] = {
        {Leave::Close, {7}},
        {Leave::End, {7}},
        {Leave::Start, {}},
    };
    for (const auto& c : cases) {
        // A new world for each case, so an earlier claim or a description already seen cannot
        // affect the next one.
        SimplePresenterTestsButtonWorld world;
        auto& host = world.host;
        Runtime::Task<void> clicked = world.Click();
        ASSERT_EQ(world.lobbies->contexts.size(), 1u);
        EXPECT_TRUE(world.lobbies->contexts[0].TryShowEventDescription);
        EXPECT_FALSE(world.lobbies->contexts[0].IsAutoShown);
        ASSERT_TRUE(host.intro->ok) << "the first visit from the button shows the description";
        // The lobby's buttons come into play only after the description is confirmed, so this has
        // to come before the leave below.
        host.intro->ok().Wait();
        // The click lasts as long as the lobby is open, which is what puts the claim after the
        // leave.
        EXPECT_FALSE(clicked.IsCompleted());
        EXPECT_TRUE(world.server->sent.empty()) << "nothing is claimed while the lobby is open";

        if (c.leave == Leave::Close) host.view->close();
        if (c.leave == Leave::Start) host.view->start();
        if (c.leave == Leave::End) {
            // Leftover tickets without a conversion popup would stay; this case is about the food.
            host.Record()->SetTickets(0);
            // One second into the grace period, which is enough for the lobby to close on the next
            // check.
            host.events.time->now = host.event->EndDate - host.event->GracePeriod + Runtime::TimeSpan::FromSeconds(1);
            ASSERT_EQ(host.timers->delays.size(), 1u);
            EXPECT_EQ(host.timers->delays[0].second, 1.0f) << "checked every second";
            host.timers->Tick();
        }
        host.view->tween.SetResult();
        ASSERT_TRUE(clicked.IsCompleted()) << static_cast<int>(c.leave);
        clicked.Wait();
        EXPECT_EQ(world.server->sent, c.sent) << static_cast<int>(c.leave);
    }
}

// The block is asked before a lobby is made. The click then ends normally with one advisor line,
// and the 7 apples stay unclaimed.
TEST(JetpackRunEventButtonActionTests, OfflineTheBlockSpeaksAndNoLobbyOpens) {
    SimplePresenterTestsButtonWorld world;
    auto offline = std::make_shared<SimplePresenterTestsOffline>();
    ::ServiceLocator<UI::OfflineAccessBlock>::SetService(
        std::make_shared<UI::OfflineAccessBlock>(world.host.advisor, offline, offline, offline, offline));
    Runtime::Task<void> clicked = world.Click();
    ASSERT_TRUE(clicked.IsCompleted());
    clicked.Wait();
    EXPECT_TRUE(world.lobbies->contexts.empty());
    ASSERT_EQ(world.host.advisor->lines.size(), 1u);
    EXPECT_EQ(world.host.advisor->lines[0].text, UI::OfflineAccessBlock::ACCESSIBLE_ONLINE_ONLY_KEY);
    EXPECT_TRUE(world.server->sent.empty());
}

// Checks when the event is chosen, which event is chosen and how long the announcement lasts.
TEST(JetpackRunEventAnnouncementTests, AnnouncesTheFirstEventNotInGraceAndEndsOnceTheLobbyIsShown) {
    SimplePresenterTestsHost host;
    auto lobbies = std::make_shared<SimplePresenterTestsLobbies>(host);
    host.events.Update();
    {
        // Made while the event is still active. The list is emptied right after, so this action
        // and the next differ only in when they were made.
        JetpackRunEvent::Startup::ActionJetpackRunEventAnnouncement none(host.events.controller, lobbies);
        host.events.source->active.clear();
        host.events.Update();
        JetpackRunEvent::Startup::ActionJetpackRunEventAnnouncement empty(host.events.controller, lobbies);
        EXPECT_FALSE(empty.ConditionPassed());
        EXPECT_TRUE(none.ConditionPassed()) << "the event is chosen when the action is made";
    }
    auto inGrace =
        ::Brask::Tezra::Events::Testing::MakeEvent(host.events.time->now - Runtime::TimeSpan::FromHours(1),
                                                   host.events.time->now + Runtime::TimeSpan::FromHours(1),
                                                   SimplePresenterTestsModels::Events::EventType::JetpackRun);
    // The event runs from an hour ago to an hour from now. With two hours of grace, the grace
    // period starts at now + 1h - 2h = now - 1h, so the event is active but already in grace.
    inGrace.GracePeriod = Runtime::TimeSpan::FromHours(2);
    // Placed before the usable event on purpose: taking simply the first event in the list would
    // pick this one and fail the check on the id.
    host.events.source->active.push_back(
        std::make_shared<const SimplePresenterTestsModels::Events::Event>(std::move(inGrace)));
    host.events.Add(SimplePresenterTestsModels::Events::EventType::JetpackRun);
    host.events.Update();
    JetpackRunEvent::Startup::ActionJetpackRunEventAnnouncement action(host.events.controller, lobbies);
    ASSERT_TRUE(action.ConditionPassed());
    EXPECT_EQ(action.AnnouncedEvent()->Id(), host.events.source->active.back()->Id());

    // The lobby's description shows only from the button, so the announcement's lobby is shown at once.
    Engine::Routine routine = action.Execute(std::make_shared<StartScreen::StartupActionContext>());
    // Runs the routine to its end. Nobody closes the lobby here, so a routine that waited for the
    // close would never leave this loop.
    while (routine.MoveNext()) {
    }
    ASSERT_EQ(lobbies->contexts.size(), 1u);
    EXPECT_EQ(lobbies->events[0], action.AnnouncedEvent());
    EXPECT_TRUE(lobbies->contexts[0].ShownOnStartup);
    EXPECT_TRUE(lobbies->contexts[0].IsAutoShown);
    EXPECT_FALSE(lobbies->contexts[0].TryShowEventDescription);
    // The event has not been seen before, so the missing popup comes from the context and not from
    // the record.
    EXPECT_EQ(host.intro->created, 0);
    EXPECT_FALSE(lobbies->last->WaitForCloseAsync().IsCompleted()) << "it does not wait for the lobby to close";
}

}  // namespace
}  // namespace Brask::Tezra::Events::JetpackRun
