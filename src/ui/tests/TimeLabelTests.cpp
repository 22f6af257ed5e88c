/*
 * Checks how countdown and elapsed-time texts are formatted, and how a presenter ticks such a text
 * into a label view. The formatter tests call helpers directly with a localization table; as the
 * expected strings show, a key absent from the table comes back as its own name, with its
 * arguments in brackets. The presenter tests share a fixture that moves a fake server clock and
 * the engine loop forward together, and they read the result from a view that records what it is
 * given. Expiry, cancellation, restart and teardown are each driven through that same clock, view
 * and loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "runtime/tasks/Cancellation.h"
#include "ui/components/TimeLabels.h"
#include "ui/tests/UIHelperFakes.h"
#include "ui/widgets/GUIHelper.h"

namespace {

using namespace Brask::Tezra::UI;
using Components::TimeLabelPresenter;
using Components::TimeLabelTextProvider;
using Runtime::TimeSpan;
using Tests::TableLocalization;

// Keeps each written text in order, so tests can count writes as well as read the latest one.
// `enabled` starts false, so a later true proves that the presenter switched the label on.
class RecordingView final : public ITimeLabelView {
public:
    Runtime::CancellationToken DestroyCancellationToken() const override { return destroyed.Token(); }
    void SetText(std::string text) override { texts.push_back(std::move(text)); }
    void SetEnabled(bool value) override { enabled = value; }
    // Cancels the token but leaves the object alive, so a test can still inspect `texts` after the
    // view is gone from the presenter's standpoint.
    void Destroy() { destroyed.Cancel(); }

    Runtime::CancellationTokenSource destroyed;
    std::vector<std::string> texts;
    bool enabled = false;
};

// `factory` is built from `clock` and `localization`, so both must stay declared above it.
// Presenters are locals of the test bodies and therefore end before the view and the loop they
// use.
struct Countdown : ::testing::Test {
    Engine::EngineLoop loop;
    std::shared_ptr<TableLocalization> localization = std::make_shared<TableLocalization>();
    std::shared_ptr<Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>();
    RecordingView view;
    Components::TimeLabelPresenterFactory factory{clock, localization};

    // One second of server time and one frame of a second.
    void Second() {
        // The clock has to move before the loop steps: a tick run by the step would otherwise
        // still see the old second, and the expected texts would lag by one.
        clock->now = clock->now + TimeSpan::FromSeconds(1);
        loop.Step(1.0);
    }
};

TEST(TimeTexts, CountdownFormatByLeadingUnit) {
    TableLocalization localization;
    // Three arguments to TimeSpan are hours, minutes and seconds; four start with days. From one
    // hour up the text comes from a localized key with two units, while 59:59 and below is plain
    // digits with padded seconds, so 4 min 7 s gives "4:07".
    const struct {
        TimeSpan span;
        std::string text;
    } cases[] = {
        {TimeSpan(1, 0, 0, 0), "Time-Counter-Days-Hours(1,0)"},
        {TimeSpan(2, 5, 30, 0), "Time-Counter-Days-Hours(2,5)"},
        {TimeSpan(0, 59, 59), "59:59"},
        {TimeSpan(0, 4, 7), "4:07"},
        {TimeSpan(0, 0, 0), "0:00"},
        {TimeSpan(1, 0, 0), "Time-Counter-Hours-Minutes(1,0)"},
        {TimeSpan(23, 59, 59), "Time-Counter-Hours-Minutes(23,59)"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeLabelTextProvider::Get(localization, c.span), c.text) << c.text;
    // A started second counts as a whole one: 4001 ms is shown as 5 seconds, not 4.
    EXPECT_EQ(GUIHelper::GetPrettyPrintedCountdownTime(TimeSpan::FromMilliseconds(4001), localization), "0:05");
}

TEST(TimeTexts, TimeLeftCountsTheLeadingUnitUpEvenWhenExact) {
    TableLocalization localization;
    localization.texts = {{"Time-Duration-Days", "days"},
                          {"Time-Duration-Hours", "hours"},
                          {"Time-Duration-Seconds", "seconds"},
                          {"Time-Duration-Second", "second"}};
    Tests::PlainLocale locale;
    // The leading unit is raised by one and smaller units are dropped: exactly 3 days gives 4, and
    // 2 h 10 min gives 3 hours. Zero becomes 1, which takes the singular key.
    EXPECT_EQ(Components::TimeLeftHelper::GetLocalized(TimeSpan(3, 0, 0, 0), localization, locale), "4 days");
    EXPECT_EQ(Components::TimeLeftHelper::GetLocalized(TimeSpan(2, 10, 0), localization, locale), "3 hours");
    EXPECT_EQ(Components::TimeLeftHelper::GetLocalized(TimeSpan(0, 0, 9), localization, locale), "10 seconds");
    EXPECT_EQ(Components::TimeLeftHelper::GetLocalized(TimeSpan::Zero(), localization, locale), "1 second");
}

TEST(TimeTexts, HighestUnitAndFilteredUnits) {
    TableLocalization localization;
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(GUIHelper::GetHighestTimeUnitLocalized(TimeSpan(3, 0, 0, 0), localization),
              Pair("4", "Time-Duration-Days"));
    // Singular or plural is chosen from the raised number: 0 becomes 1 and takes the singular key,
    // 30 becomes 31 and takes the plural.
    EXPECT_EQ(GUIHelper::GetHighestTimeUnitLocalized(TimeSpan(0, 0, 0), localization),
              Pair("1", "Time-Duration-Second"));
    EXPECT_EQ(GUIHelper::GetHighestTimeUnitLocalized(TimeSpan(0, 0, 30), localization),
              Pair("31", "Time-Duration-Seconds"));
    // Here the numbers are not raised. Units that are zero are left out, so the minutes vanish
    // from 1 day, 2 hours, 0 minutes, 1 second, and a zero span yields an empty text.
    EXPECT_EQ(GUIHelper::GetFilteredHightestTimeUnitLocalized(TimeSpan(1, 2, 0, 1), localization),
              "1 Time-Duration-Day 2 Time-Duration-Hours 1 Time-Duration-Second");
    EXPECT_EQ(GUIHelper::GetFilteredHightestTimeUnitLocalized(TimeSpan::Zero(), localization), "");
}

TEST(TimeTexts, TimeSinceUsesWholeUnits) {
    TableLocalization localization;
    localization.texts = {{"Clan-Chat-Duration-Ago", "ago"},
                          {"Clan-Chat-Duration-Hour", "h"},
                          {"Clan-Chat-Duration-Day", "d"},
                          {"Clan-Chat-Duration-Now", "now"}};
    Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime clock;
    const auto now = clock.now;
    // Ages are cut down to the leading whole unit: 2 h 30 min reads as 2 hours, and 59 seconds is
    // already "now".
    EXPECT_EQ(GUIHelper::GetLocalizedTimeSince(now - TimeSpan(2, 30, 0), now, localization), "2 h ago");
    EXPECT_EQ(GUIHelper::GetLocalizedTimeSince(now - TimeSpan(0, 0, 59), now, localization), "now");
    EXPECT_EQ(GUIHelper::GetLocalizedTimeSince(now - TimeSpan(3, 1, 0, 0), now, localization), "3 d ago");
    // The chat variant gives a time of day in place of an age, for the same moment that read "2 h
    // ago" above.
    EXPECT_EQ(GUIHelper::GetLocalizedTimeSinceChat(now - TimeSpan(2, 30, 0), now, localization, clock), "09:30");
}

TEST_F(Countdown, KeyTextWithoutPlaceholderIsJoinedByOneSpace) {
    localization->texts = {{"Ends", "Ends in"}, {"Left", "{0} left"}};
    auto presenter = factory.Create(view);
    presenter->SetTimerLocalizationKey("Ends");
    presenter->StartUpdate(clock->now + TimeSpan(0, 2, 5));
    // Starting writes the first text at once, before any loop step, and writes it exactly once.
    ASSERT_EQ(view.texts.size(), 1u);
    EXPECT_EQ(view.texts.back(), "Ends in 2:05");
    // A key changed while the countdown runs is picked up by the next tick; no restart is needed.
    // This one holds a placeholder, so the time goes inside the text.
    presenter->SetTimerLocalizationKey("Left");
    Second();
    EXPECT_EQ(view.texts.back(), "2:04 left");
    presenter->SetTimerWithoutDescription();
    Second();
    EXPECT_EQ(view.texts.back(), "  2:03");  // the one-space key, then the joining space
    EXPECT_TRUE(view.enabled);
}

TEST_F(Countdown, PastEndTimeShowsZeroRunsExpiryAtOnceThenTheExpiryText) {
    localization->texts = {{"Over", "Event over"}};
    auto presenter = factory.Create(view, clock->now - TimeSpan::FromSeconds(5), "");
    presenter->SetOnTimeExpiredKey("Over");
    int expired = 0;
    // No time is passed here, so the end given to the factory applies. It already lies 5 seconds
    // back, so the zero text, the callback and the expiry text all happen inside this call.
    presenter->StartUpdate([&] { ++expired; });
    EXPECT_EQ(expired, 1);
    ASSERT_EQ(view.texts.size(), 2u);
    EXPECT_EQ(view.texts[0], "Daily-Quests-Popup-Time-Left 0:00");
    EXPECT_EQ(view.texts[1], "Event over");
    EXPECT_FALSE(presenter->IsRunning());
    EXPECT_FALSE(view.enabled);  // made with an end time: disabled on stop
    // One more second shows that no tick is left over to run the callback again.
    Second();
    EXPECT_EQ(expired, 1);
}

// A countdown to an end long past (a clock far ahead of the data) counts nothing below zero.
TEST_F(Countdown, AnEndLongPastShowsZeroAndExpiresOnce) {
    for (const TimeSpan past : {TimeSpan::FromSeconds(1), TimeSpan(3650, 0, 0, 0)}) {
        // Each span gets its own view and presenter, so texts and expiry counts of the two rounds
        // can't mix.
        RecordingView shown;
        auto presenter = factory.Create(shown);
        int expired = 0;
        presenter->StartUpdate(clock->now - past, [&] { ++expired; });
        Second();
        Second();
        EXPECT_EQ(expired, 1) << past.TotalSeconds();
        ASSERT_FALSE(shown.texts.empty()) << past.TotalSeconds();
        for (const std::string& text : shown.texts)
            EXPECT_EQ(text, "Daily-Quests-Popup-Time-Left 0:00") << past.TotalSeconds();
    }
}

TEST_F(Countdown, SecondStartKeepsTheFirstExpiryAndCountsToTheNewTime) {
    auto presenter = factory.Create(view, true);
    std::vector<std::string> calls;
    presenter->StartUpdate(clock->now + TimeSpan::FromSeconds(1), [&] { calls.push_back("first"); });
    // The second start replaces the end time but not the callback. The label still reads 0:01
    // until the next tick, which then shows 3 − 1 = 2 seconds.
    presenter->StartUpdate(clock->now + TimeSpan::FromSeconds(3), [&] { calls.push_back("second"); });
    EXPECT_EQ(view.texts.back(), "0:01");
    Second();
    EXPECT_EQ(view.texts.back(), "0:02");
    Second();
    Second();
    Second();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(Countdown, ExpiryFunctionMayKeepTheLoopRunning) {
    auto presenter = factory.Create(view, true);
    int calls = 0;
    // The function's result decides whether the loop ends: false on the first call keeps it
    // running, true on the second stops it.
    presenter->StartUpdateUntil(clock->now, [&] { return ++calls == 2; });
    Second();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(presenter->IsRunning());
    Second();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(presenter->IsRunning());
}

// An expiry that stops the countdown while it runs (a season's end flow hides its button and
// stops the label) must not have its own closure destroyed under it.
TEST_F(Countdown, AnExpiryThatStopsTheCountdownRunsToItsEndOnItsOwnClosure) {
    // Its destructor reports whether it ran while the callback was still executing, which makes
    // the lifetime of the closure that holds it observable.
    struct Witness {
        const bool& running;
        bool& destroyedWhileRunning;
        ~Witness() {
            if (running) destroyedWhileRunning = true;
        }
    };
    bool running = false;
    bool destroyedWhileRunning = false;
    int expired = 0;
    auto presenter = factory.Create(view, true);
    // The temporary copied from here is destroyed while `running` is still false, so it can't trip
    // the flag.
    auto witness = std::make_shared<Witness>(Witness{running, destroyedWhileRunning});
    presenter->StartUpdate(clock->now + TimeSpan::FromSeconds(1), [&running, &expired, witness, raw = presenter.get()] {
        running = true;
        // Stopping drops the presenter's callback in mid-call. The lines after it still use
        // captured references, so the closure has to outlive this call.
        raw->StopUpdate();
        ++expired;
        running = false;
    });
    // Gives up the test's own share, so the closure keeps the witness alive. With this share still
    // held, an early destruction of the closure would go unnoticed.
    witness.reset();
    Second();
    Second();
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(destroyedWhileRunning) << "the expiry's closure was destroyed while it ran";
    EXPECT_FALSE(presenter->IsRunning());
}

TEST_F(Countdown, RunUntilExpiredCompletesAtExpiryAndStopsOneTickLater) {
    localization->texts = {{"Gone", "gone"}};
    auto presenter = factory.Create(view);
    auto task = presenter->RunUntilExpiredAsync("", clock->now + TimeSpan::FromSeconds(1), "Gone");
    EXPECT_FALSE(task.IsCompleted());
    Second();
    Second();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(view.texts.back(), "gone");
    // The task is already complete and the expiry text written, yet the loop needs one further
    // tick to end.
    EXPECT_TRUE(presenter->IsRunning());
    Second();
    EXPECT_FALSE(presenter->IsRunning());
}

TEST_F(Countdown, RunUntilExpiredEndsCancelledWhenStoppedEarlyOrTheViewGoes) {
    auto presenter = factory.Create(view);
    auto stopped = presenter->RunUntilExpiredAsync("", clock->now + TimeSpan::FromSeconds(10));
    // Cancellation is visible right away, without a loop step. Below, a second run likewise
    // cancels the first one's task as it starts.
    presenter->StopUpdate();
    EXPECT_TRUE(stopped.IsCanceled());

    auto replaced = presenter->RunUntilExpiredAsync("", clock->now + TimeSpan::FromSeconds(10));
    auto current = presenter->RunUntilExpiredAsync("", clock->now + TimeSpan::FromSeconds(10));
    EXPECT_TRUE(replaced.IsCanceled());

    // The count is taken before the view goes, so the tick that follows can be shown to write
    // nothing more.
    const size_t written = view.texts.size();
    view.Destroy();
    Second();
    EXPECT_TRUE(current.IsCanceled());
    EXPECT_EQ(view.texts.size(), written);
    EXPECT_FALSE(presenter->IsRunning());
    // Once the view's token is cancelled, a new start does not bring the loop back.
    presenter->StartUpdate(clock->now);
    EXPECT_FALSE(presenter->IsRunning());
}

TEST_F(Countdown, DroppingThePresenterEndsItsLoop) {
    auto presenter = factory.Create(view, true);
    auto task = presenter->RunUntilExpiredAsync("", clock->now + TimeSpan::FromSeconds(10));
    // Dropping the presenter cancels the pending task at once; the later step shows that no tick
    // still writes to the view.
    presenter.reset();
    EXPECT_TRUE(task.IsCanceled());
    const size_t written = view.texts.size();
    Second();
    EXPECT_EQ(view.texts.size(), written);
}

}  // namespace
