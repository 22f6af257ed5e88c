/*
 * Drives the score screen presenter through fakes that record what they are told. The view fake
 * also keeps the handlers it is given, and a test plays the player by calling them. Make wires the
 * fakes into a presenter over one shared event record, so tickets and a high score left by one
 * presenter are what the next one reads. The tests call ShowAsync first, then the
 * sequence-finished handler where the case needs it, then a way out such as close or start. The
 * ticket bar and the run callbacks write into one list, so their order can be compared.
 */
#include "events/content/jetpack_run/JetpackRunScoreScreenPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/tick/ITimerService.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/ui/widgets/Localization.h"
#include "events/core/analytics/JetpackRunAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "player/slingshot/SlingshotController.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Events::JetpackRun::Testing {
namespace {

// Stands in for the screen. The handlers are public so that a test can fire one as a tap; firing
// one that has not been set throws std::bad_function_call. Nothing here enforces the button's
// disabled state, so a test can call onStart even when startEnabled is false.
class ScoreScreenPresenterTestsView final : public IJetpackRunScoreScreenView {
public:
    void Show(bool isHighScore, int32_t first, int32_t second, int32_t third) override {
        highScore = isHighScore;
        // Replaced as a whole, so after several screens in one test only the latest steps are
        // left.
        steps = {first, second, third};
    }
    void ToggleHatchlingBoost(bool boosted) override { boost = boosted; }
    void SetSlingShotMultiplier(const std::string& text) override { slingshot = text; }
    void SetHatchlingMultiplier(const std::string& text) override { hatchling = text; }
    // The second string is dropped, so a test sees only the header.
    void SetTitle(const std::string& h, const std::string&) override { header = h; }
    void SetHighScore(const std::string& text) override { highScoreText = text; }
    void EnableStartButton(bool enable) override { startEnabled = enable; }
    void SetTicketAmount(const std::string& amount, bool has) override {
        ticketText = amount;
        hasTickets = has;
    }
    void SetOnClose(std::function<void()> h) override { onClose = std::move(h); }
    void SetOnStart(std::function<void()> h) override { onStart = std::move(h); }
    void SetOnDisabledStart(std::function<void()> h) override { onDisabledStart = std::move(h); }
    void SetOnSequenceFinished(std::function<void()> h) override { onSequenceFinished = std::move(h); }
    // Has no suspension point, so a presenter waiting for it can go on within the same call and
    // the test can check the result on its next line.
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++tweens;
        co_return;
    }
    int tweens = 0;

    bool highScore = false;
    std::vector<int32_t> steps;
    bool boost = false;
    std::string slingshot, hatchling, header, highScoreText, ticketText;
    bool startEnabled = false;
    bool hasTickets = false;
    std::function<void()> onClose, onStart, onDisabledStart, onSequenceFinished;
};

// Keeps each scheduled callback for the test to tick.
class ScoreScreenPresenterTestsTimers final : public Commons::Tick::ITimerService {
public:
    // Nothing runs by itself: time passes only when a test calls a stored callback. The handle
    // returned is a default one with no tie to the lists, so a callback stays callable after the
    // screen has ended, which one test uses for a late tick.
    Commons::Tick::TimerHandle Schedule(std::function<void()> callback, float initialDelay, float interval) override {
        callbacks.push_back(std::move(callback));
        delays.push_back({initialDelay, interval});
        return {};
    }
    Commons::Tick::TimerHandle ScheduleOnce(std::function<void()> callback, float delay) override {
        // An interval of -1 marks a one-shot timer in the recorded delays, apart from a repeating
        // one.
        return Schedule(std::move(callback), delay, -1.0f);
    }
    std::vector<std::function<void()>> callbacks;
    std::vector<std::pair<float, float>> delays;
};

// Fixed multipliers keep the score steps predictable: 2 here and 3 from the slingshot fake.
class ScoreScreenPresenterTestsPet final : public Hatchlings::IHatchlingScoreMultiplierProvider {
public:
    int32_t HatchlingScoreMultiplier() override { return 2; }
    bool IsGettingFeverMultiplier() override { return false; }
    int32_t GetBonusScoreMultiplier() override { return 1; }
};

class ScoreScreenPresenterTestsSlingshot final : public Player::ISlingshotController {
public:
    int32_t SlingshotLevel() override { return 3; }
};

class ScoreScreenPresenterTestsAnalytics final
    : public ::Brask::Tezra::JetpackRun::Analytics::IJetpackRunAnalyticsLogger {
public:
    void EnterContext() override {}
    void LeaveContext() override {}
    void LogPopupShown(const std::string&, const std::string&, ::Brask::Tezra::Analytics::PopupSource,
                       int32_t) override {}
    void LogPopupClosed(const std::string&, const std::string&, ::Brask::Tezra::Analytics::PopupSource,
                        int32_t) override {}
    void LogCurrencyChange(int32_t spent, int32_t balance, bool retry) override {
        // The flag becomes 1 or 0 so that a change is one row of numbers: {1, 0, 1} is one ticket
        // spent, none left, on a retry.
        changes.push_back({spent, balance, retry ? 1 : 0});
    }
    void LogEventStarted() override {}
    void LogEventEnded(Runtime::DateTime started) override { ended.push_back(started); }
    void LogFeatureAccessed() override {}
    void LogFeatureExited() override {}
    void LogRunStarted(const std::string&, const std::string&) override {}
    void LogRunFinished(const std::string&, const std::string&, int32_t, const std::string&, Runtime::DateTime,
                        const std::vector<int32_t>&) override {}
    std::vector<std::vector<int32_t>> changes;
    std::vector<Runtime::DateTime> ended;
};

// The ticket bar's and the run's steps, in order.
class ScoreScreenPresenterTestsBar final : public ::Brask::Tezra::Events::IEventTicketBar {
public:
    // Keeps a reference to the caller's list, not a copy, so that list must outlive the bar.
    explicit ScoreScreenPresenterTestsBar(std::vector<std::string>& steps) : m_steps(steps) {}
    void ShowIcon(const std::string& icon) override { m_steps.push_back("icon " + icon); }
    void AnimateCount(int32_t from, int32_t to) override {
        // A count from 2 to 1 reads "count 2>1"; the cases below expect no such entry, so an
        // unexpected one makes the comparison fail.
        m_steps.push_back("count " + std::to_string(from) + ">" + std::to_string(to));
    }
    void Show(int32_t value, bool animate) override {
        m_steps.push_back("show " + std::to_string(value) + (animate ? " animated" : ""));
    }
    void Hide(bool animate) override { m_steps.push_back(animate ? "hide animated" : "hide"); }

private:
    std::vector<std::string>& m_steps;
};

class ScoreScreenPresenterTestsSounds final : public ::Brask::Tezra::Audio::IAudioEventPoster {
public:
    void PostEvent(const std::string& name) override { posted.push_back(name); }
    std::vector<std::string> posted;
};

class JetpackRunScoreScreenPresenterTest : public ::testing::Test {
protected:
    // The dictionary and language are static state shared with other tests in the process, so both
    // are saved before they are replaced and put back in the destructor.
    JetpackRunScoreScreenPresenterTest() {
        m_savedDictionary = Engine::Widgets::Localization::GetDictionary();
        m_savedLanguage = Engine::Widgets::Localization::Language();
        // Holds one column of texts, with the language that is selected below in the KEY row.
        Engine::Widgets::Localization::SetDictionary({{"KEY", {"English"}},
                                                      {"JetpackRun-Score-Screen-Header", {"Run over"}},
                                                      {"JetpackRun-Score-Screen-SubHeader", {"Try again?"}},
                                                      {"JetpackRun-Score-Screen-High-Score-SubHeader", {"Well flown"}},
                                                      {"JetpackRun-Score-Screen-High-Score-Header", {"New best"}},
                                                      {"JetpackRun-Score-Screen-Current-High-Score", {"Best:"}},
                                                      {"JetpackRun-Score-Screen-Previous-High-Score", {"Old best:"}}});
        Engine::Widgets::Localization::SetLanguage("English");
        // Equals 120 × 2 × 3, the distance times both fake multipliers, so a score of 720 ties
        // with the stored best and 900 beats it.
        data->HighScore = 720;
    }
    ~JetpackRunScoreScreenPresenterTest() override {
        Engine::Widgets::Localization::SetDictionary(m_savedDictionary);
        Engine::Widgets::Localization::SetLanguage(m_savedLanguage);
    }

    // Builds a presenter over the fixture's shared fakes. Presenters made in one test write to the
    // same view, so what the view holds comes from the latest one to write. The callbacks capture
    // the fixture, so a presenter must not be used after it.
    std::unique_ptr<JetpackRunScoreScreenPresenter> Make(int32_t score) {
        JetpackRunScoreScreenPresenter::Services services;
        services.View = view;
        services.EventData = data;
        services.Hatchling = std::make_shared<ScoreScreenPresenterTestsPet>();
        services.Slingshot = std::make_shared<ScoreScreenPresenterTestsSlingshot>();
        services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
        services.Analytics = analytics;
        services.ShowOutOfTicketsAdvisory = [this] { ++hints; };
        services.Timer = timers;
        services.ServerTime = clock;
        // Counted from the clock at the time of the call, so each presenter gets 60 seconds of its
        // own; moving the clock on by 61 passes the end.
        services.EventEnd = clock->now.AddSeconds(60);
        services.TicketBar = bar;
        services.Sounds = sounds;
        JetpackRunScoreScreenViewContext context;
        context.Score = score;
        // Stays the same for every score, so a test may pass a score that is no product of it,
        // such as 100 or 10.
        context.Distance = 120;
        context.SessionStartTime = sessionStart;
        context.EndRun = [this] {
            ++endRuns;
            steps.push_back("end run");
        };
        context.RetryRun = [this] {
            ++retries;
            steps.push_back("retry");
        };
        return std::make_unique<JetpackRunScoreScreenPresenter>(std::move(services), context);
    }

    std::shared_ptr<ScoreScreenPresenterTestsView> view = std::make_shared<ScoreScreenPresenterTestsView>();
    std::shared_ptr<JetpackRunEventData> data = std::make_shared<JetpackRunEventData>();
    std::shared_ptr<ScoreScreenPresenterTestsAnalytics> analytics =
        std::make_shared<ScoreScreenPresenterTestsAnalytics>();
    // Differs from the clock's starting time, so a report of the session start cannot be confused
    // with one of the current time.
    Runtime::DateTime sessionStart = Runtime::DateTime::MaxValue();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    std::shared_ptr<ScoreScreenPresenterTestsTimers> timers = std::make_shared<ScoreScreenPresenterTestsTimers>();
    int hints = 0, endRuns = 0, retries = 0;
    // Must stay declared before the bar, whose initializer binds a reference to it: members are
    // built in declaration order.
    std::vector<std::string> steps;
    std::shared_ptr<ScoreScreenPresenterTestsBar> bar = std::make_shared<ScoreScreenPresenterTestsBar>(steps);
    std::shared_ptr<ScoreScreenPresenterTestsSounds> sounds = std::make_shared<ScoreScreenPresenterTestsSounds>();

private:
    Engine::Widgets::Localization::Dictionary m_savedDictionary;
    std::string m_savedLanguage;
};

// Covers both sides of the comparison with the stored best: a tie keeps the normal header and the
// record, a higher score changes both.
TEST_F(JetpackRunScoreScreenPresenterTest, AnEqualScoreIsNoHighScoreAndAHigherOneIsStored) {
    auto equal = Make(720);
    auto task = equal->ShowAsync();
    EXPECT_FALSE(view->highScore);
    EXPECT_EQ(view->header, "Run over");
    EXPECT_EQ(view->highScoreText, "Best: 720");
    // The distance of 120, then times the pet's 2, then times the slingshot's 3.
    EXPECT_EQ(view->steps, (std::vector<int32_t>{120, 240, 720}));
    EXPECT_EQ(view->slingshot, "3");
    EXPECT_EQ(view->hatchling, "2");
    EXPECT_EQ(data->HighScore, 720);

    auto higher = Make(900);
    // The record is already 900 when ShowAsync hands back its task, while the label still needs
    // 720, so the old value has to be read before the new one is stored.
    auto second = higher->ShowAsync();
    EXPECT_TRUE(view->highScore);
    EXPECT_EQ(view->header, "New best");
    EXPECT_EQ(view->highScoreText, "Old best: 720") << "the label shows the previous best";
    EXPECT_EQ(data->HighScore, 900);
}

// One ticket allows exactly one retry. The repeated tap and the close that follow must change
// nothing: one attempt, one analytics row and no ended run.
TEST_F(JetpackRunScoreScreenPresenterTest, TryAgainSpendsOneTicketOnceAndOnlyAfterTheSequence) {
    data->SetTickets(1);
    auto presenter = Make(100);
    auto task = presenter->ShowAsync();
    EXPECT_EQ(view->ticketText, "1");
    EXPECT_TRUE(view->hasTickets);
    view->onSequenceFinished();
    EXPECT_TRUE(view->startEnabled);

    view->onStart();
    view->onStart();  // a second tap after the first
    // A close after a retry must not end the run that has just been started again.
    view->onClose();
    EXPECT_EQ(data->Tickets(), 0);
    EXPECT_EQ(data->TotalAttempts, 1);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(endRuns, 0);
    EXPECT_EQ(analytics->changes, (std::vector<std::vector<int32_t>>{{1, 0, 1}}));
    EXPECT_TRUE(presenter->HasEnded());

    // The next screen on 0 tickets keeps try-again disabled.
    auto next = Make(100);
    auto nextTask = next->ShowAsync();
    // Reads the ticket count the first screen left in the shared record, so the second one opens
    // with 0.
    EXPECT_FALSE(view->hasTickets);
    view->onSequenceFinished();
    EXPECT_FALSE(view->startEnabled);
}

// Fires onStart directly, past the button, in two states that must refuse it: the sequence over
// with 0 tickets, and the sequence still running with 2.
TEST_F(JetpackRunScoreScreenPresenterTest, ARetryWithoutATicketOrBeforeTheSequenceSpendsNothingAndLeaves) {
    for (const bool sequenceEnded : {true, false}) {
        data->SetTickets(sequenceEnded ? 0 : 2);
        data->TotalAttempts = 0;
        // The counters belong to the fixture, so without this reset the second pass would add to
        // the first and the checks for 1 would fail.
        hints = endRuns = retries = 0;
        auto presenter = Make(100);
        auto task = presenter->ShowAsync();
        if (sequenceEnded) view->onSequenceFinished();
        view->onStart();
        EXPECT_EQ(data->Tickets(), sequenceEnded ? 0 : 2) << "never below zero, nothing spent";
        EXPECT_EQ(data->TotalAttempts, 0);
        EXPECT_EQ(retries, 0);
        // A refused start gives the hint in both cases, even with 2 tickets in hand. The
        // disabled-start handler differs: with 2 tickets it gives none.
        EXPECT_EQ(hints, 1);
        EXPECT_EQ(endRuns, 1) << "the run ends instead, the screen does not hang";
        EXPECT_TRUE(presenter->HasEnded());
    }
}

// The second close must be ignored: one ended run, one analytics entry, and the 3 tickets
// untouched.
TEST_F(JetpackRunScoreScreenPresenterTest, LeavingEndsTheRunAndReportsTheSessionStart) {
    data->SetTickets(3);
    auto presenter = Make(10);
    auto task = presenter->ShowAsync();
    view->onClose();
    view->onClose();
    EXPECT_EQ(endRuns, 1);
    EXPECT_EQ(analytics->ended, std::vector<Runtime::DateTime>{sessionStart});
    EXPECT_EQ(data->Tickets(), 3);
}

TEST_F(JetpackRunScoreScreenPresenterTest, ADisabledTryAgainShowsTheOutOfTicketsHintOnlyWithoutATicket) {
    // The hint follows the ticket count, not the sequence: 0 tickets give it before and after the
    // sequence, 2 tickets do not.
    const struct {
        int32_t tickets;
        bool sequenceEnded;
        int hints;
    } cases[] = {{0, false, 1}, {0, true, 1}, {2, false, 0}};
    for (const auto& c : cases) {
        data->SetTickets(c.tickets);
        hints = 0;
        auto presenter = Make(100);
        auto task = presenter->ShowAsync();
        if (c.sequenceEnded) view->onSequenceFinished();
        view->onDisabledStart();
        EXPECT_EQ(hints, c.hints) << c.tickets << " tickets, sequence ended " << c.sequenceEnded;
        EXPECT_EQ(data->Tickets(), c.tickets);
        // Unlike a refused start, this tap leaves the screen open. The task is still pending when
        // the pass ends, and being declared after the presenter it is destroyed before it.
        EXPECT_FALSE(task.IsCompleted()) << "the screen stays";
    }
}

TEST_F(JetpackRunScoreScreenPresenterTest, TheEventsEndClosesTheScreenOnlyAfterTheSequence) {
    auto presenter = Make(10);
    auto task = presenter->ShowAsync();
    // Goes past the end for a moment to show that no timer has been scheduled yet, then back so
    // that the first tick below falls before the end.
    clock->now = clock->now.AddSeconds(61);
    EXPECT_TRUE(timers->callbacks.empty()) << "no end check before the sequence";
    clock->now = clock->now.AddSeconds(-61);
    view->onSequenceFinished();
    ASSERT_EQ(timers->callbacks.size(), 1u);
    // The first check is due at once and the next ones a second apart.
    EXPECT_EQ(timers->delays.front(), (std::pair<float, float>{0.0f, 1.0f}));
    timers->callbacks.front()();
    EXPECT_FALSE(task.IsCompleted()) << "the event still runs";

    // 61 seconds is past the 60 that Make allows, so the same callback now closes the screen.
    clock->now = clock->now.AddSeconds(61);
    timers->callbacks.front()();
    EXPECT_EQ(view->tweens, 1);
    EXPECT_EQ(endRuns, 1);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(analytics->ended.size(), 1u);
    // A late tick and a late close both reach a screen that has already ended.
    timers->callbacks.front()();
    view->onClose();
    EXPECT_EQ(endRuns, 1) << "the screen ends once";
}

// Compares the whole list for each way out, so a bar hidden after the run callback, or hidden
// twice, fails the case.
TEST_F(JetpackRunScoreScreenPresenterTest, TheTicketBarShowsAfterTheSequenceAndHidesBeforeTheRunGoesOn) {
    enum class Ending { Leave, Retry, EventEnd };
    const struct {
        Ending ending;
        std::vector<std::string> steps;
    } cases[] = {
        {Ending::Leave, {"show 2 animated", "hide animated", "end run"}},
        {Ending::Retry, {"show 2 animated", "hide animated", "retry"}},
        {Ending::EventEnd, {"show 2 animated", "hide animated", "end run"}},
    };
    const Runtime::DateTime opened = clock->now;
    for (const auto& c : cases) {
        data->SetTickets(2);
        // Empties the list in place; the bar's reference to it stays valid.
        steps.clear();
        sounds->posted.clear();
        // Needed so that front() is this pass's timer: an older callback belongs to a presenter
        // destroyed with its own pass.
        timers->callbacks.clear();
        // Takes back the 61 seconds that the EventEnd case adds.
        clock->now = opened;
        auto presenter = Make(10);
        auto task = presenter->ShowAsync();
        // The intro sound is posted by ShowAsync itself, while the bar is shown only by the
        // sequence-finished handler.
        EXPECT_EQ(sounds->posted, std::vector<std::string>{"CustomRun/JetPackRun/Debrief/Intro"});
        EXPECT_TRUE(steps.empty()) << "the bar waits for the score sequence";
        view->onSequenceFinished();
        switch (c.ending) {
            case Ending::Leave:
                view->onClose();
                break;
            case Ending::Retry:
                view->onStart();
                break;
            case Ending::EventEnd:
                clock->now = clock->now.AddSeconds(61);
                timers->callbacks.front()();
                break;
        }
        // The ending is printed as its number, 0 to 2, because a scoped enum does not convert to a
        // number by itself.
        EXPECT_EQ(steps, c.steps) << static_cast<int>(c.ending);
        EXPECT_TRUE(task.IsCompleted());
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::JetpackRun::Testing
