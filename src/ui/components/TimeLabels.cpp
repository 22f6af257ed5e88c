/*
 * Counts down to a server-clock end time and writes the remaining time into a view. Each start
 * creates a token source, whose presence means "running", and launches a loop that ticks, waits a
 * second and repeats until that source is cancelled. A tick shows the time left or, once the end
 * has passed, shows zero and asks the expiry function whether to stop. Stopping, a destroyed view
 * and the presenter's destructor all end the loop through the token, while a shared alive flag
 * tells a resumed loop whether the presenter still exists.
 */
#include "ui/components/TimeLabels.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::UI::Components {

// ---- views ----

void TimeLabelView::SetLabel(Engine::Widgets::Label* label) { m_uiLabel = Engine::Ref<Engine::Widgets::Label>(label); }

Runtime::CancellationToken TimeLabelView::DestroyCancellationToken() const {
    // The explicit base name matters: an unqualified call would find this override again and
    // recurse without end. The cast is there because the call is made through a non-const pointer.
    return const_cast<TimeLabelView*>(this)->Engine::Behaviour::DestroyCancellationToken();
}

void TimeLabelView::SetText(std::string text) {
    if (m_uiLabel) m_uiLabel->SetText(std::move(text));
}

void TimeLabelView::SetEnabled(bool enabled) {
    if (m_uiLabel) m_uiLabel->GameObject()->SetActive(enabled);
}

void TimeTextLabelView::SetTextComponent(Engine::UI::Text* text) { m_text = Engine::Ref<Engine::UI::Text>(text); }

Runtime::CancellationToken TimeTextLabelView::DestroyCancellationToken() const {
    return const_cast<TimeTextLabelView*>(this)->Engine::Behaviour::DestroyCancellationToken();
}

void TimeTextLabelView::SetText(std::string text) {
    if (m_text) m_text->SetText(std::move(text));
}

void TimeTextLabelView::SetEnabled(bool enabled) {
    if (m_text) m_text->GameObject()->SetActive(enabled);
}

// ---- texts ----

TimeLabelTextProvider::TimeLabelTextProvider(std::shared_ptr<Localization> localization)
    : m_localization(std::move(localization)) {
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
}

std::string TimeLabelTextProvider::Get(Runtime::TimeSpan timeSpan) const { return Get(*m_localization, timeSpan); }

std::string TimeLabelTextProvider::Get(Localization& localization, Runtime::TimeSpan t) {
    // Only the two largest useful units are shown and the rest is cut off, not rounded: 1 day 5 h
    // 50 min passes 1 and 5, 3 h 20 min 59 s passes 3 and 20, and 9 min 5 s reads "9:05".
    if (t.Days() >= 1) return localization.Format("Time-Counter-Days-Hours", {t.Days(), t.Hours()});
    if (t.Hours() < 1) return Runtime::Format("{0:0}:{1:00}", t.Minutes(), t.Seconds());
    return localization.Format("Time-Counter-Hours-Minutes", {t.Hours(), t.Minutes()});
}

std::string TimeLeftHelper::GetLocalized(Runtime::TimeSpan timeLeft, Localization& localization,
                                         Frameworks::Localization::ILocale& locale) {
    const std::pair<int32_t, const char*> units[] = {{timeLeft.Days(), "Day"},
                                                     {timeLeft.Hours(), "Hour"},
                                                     {timeLeft.Minutes(), "Minute"},
                                                     {timeLeft.Seconds(), "Second"}};
    // The units run from largest to smallest and the first positive one wins. Since one is added,
    // the number shown is at least 2, which is why the plural key is always used here.
    for (const auto& [value, unit] : units) {
        if (value > 0) {
            return locale.ConvertNumberToString(value + 1) + " " +
                   localization.Get(std::string("Time-Duration-") + unit + "s");
        }
    }
    // Reached when no unit is positive, so a span below one second, such as 400 ms, also reads as
    // one second.
    return locale.ConvertNumberToString(1) + " " + localization.Get("Time-Duration-Second");
}

// ---- presenter ----

TimeLabelPresenter::TimeLabelPresenter(std::shared_ptr<Localization> localizationAdapter,
                                       std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                       ITimeLabelView& timeLabelView, bool removePrefix)
    : m_localizationAdapter(std::move(localizationAdapter)),
      m_serverTime(std::move(serverTime)),
      m_timeLabelView(timeLabelView),
      m_viewDestructionCancellationToken(timeLabelView.DestroyCancellationToken()),
      m_removePrefix(removePrefix) {
    if (!m_localizationAdapter) throw Runtime::ArgumentNullException("localizationAdapter");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

// The flag is cleared before the cancellation, so a loop that resumes because of it already sees
// that the presenter is gone and leaves its members alone.
TimeLabelPresenter::~TimeLabelPresenter() {
    *m_alive = false;
    if (m_tokenSource) m_tokenSource->Cancel();
    EndPendingRun();
}

bool TimeLabelPresenter::IsPastTime(Runtime::DateTime dateTime) const {
    // The comparison is strict: at exactly the end time nothing is past yet, which matches Tick,
    // where a remainder of zero still counts as running.
    return (dateTime - m_serverTime->Now()).TotalSeconds() < 0;
}

bool TimeLabelPresenter::IsTimeExpired() const { return IsPastTime(m_endTime); }

void TimeLabelPresenter::StartUpdateUntil(OnExpiredShouldStop onExpiredShouldStop) {
    // A start during a running countdown is ignored and its expiry function dropped. The overloads
    // taking an end time have stored it by then, so the running loop carries on towards the new
    // time with its old function. Call StopUpdate first to replace both.
    if (m_tokenSource || IsViewDestroyed()) return;
    m_tokenSource = std::make_shared<Runtime::CancellationTokenSource>();
    m_timeLabelView.SetEnabled(true);
    m_onTimeExpiredShouldStop = std::move(onExpiredShouldStop);
    Utility::Async::AsyncHelper::Forget(UpdateLoop(m_tokenSource));
}

void TimeLabelPresenter::StartUpdate(OnExpired onExpired) {
    // Returning true makes the first expiry also the last; an empty function is accepted and
    // simply ends the countdown.
    StartUpdateUntil([onExpired = std::move(onExpired)] {
        if (onExpired) onExpired();
        return true;
    });
}

void TimeLabelPresenter::StartUpdate(Runtime::DateTime endTime) {
    m_endTime = endTime;
    StartUpdate(OnExpired([] {}));
}

void TimeLabelPresenter::StartUpdate(Runtime::DateTime endTime, OnExpired onExpired) {
    m_endTime = endTime;
    StartUpdate(std::move(onExpired));
}

void TimeLabelPresenter::StartUpdateUntil(Runtime::DateTime endTime, OnExpiredShouldStop onExpiredShouldStop) {
    m_endTime = endTime;
    StartUpdateUntil(std::move(onExpiredShouldStop));
}

void TimeLabelPresenter::StopUpdate() {
    if (m_disableLabelOnStop && !IsViewDestroyed()) m_timeLabelView.SetEnabled(false);
    m_onTimeExpiredShouldStop = nullptr;
    // The member is emptied before the cancellation, so code that runs because of it finds the
    // presenter stopped and a repeated stop has no source left to cancel.
    if (auto source = std::exchange(m_tokenSource, nullptr)) source->Cancel();
    EndPendingRun();
}

void TimeLabelPresenter::EndPendingRun() {
    if (auto run = std::exchange(m_runCompletion, nullptr)) run->TrySetCanceled();
}

void TimeLabelPresenter::SetTimerLocalizationKey(const std::string& key) {
    m_timeLeftKey = key.empty() ? std::string(TIME_LEFT_KEY) : key;
}

Runtime::Task<bool> TimeLabelPresenter::RunUntilExpiredAsync(const std::string& localizationKey,
                                                             Runtime::DateTime endDate, const std::string& expiredKey) {
    // Stopping first cancels the task of an earlier run and frees the token source; without it the
    // start below would be ignored while a countdown is running.
    StopUpdate();
    SetTimerLocalizationKey(localizationKey);
    m_endTime = endDate;
    auto completion = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    StartUpdateUntil([this, completion, expiredKey] {
        m_onTimeExpiredKey = expiredKey;
        // The first expiry completes the task and returns false, so the loop lives on and Tick
        // shows the expiry text. On the next tick, about a second later, the result is already
        // set, so true is returned and the countdown stops.
        const bool alreadyCompleted = !completion->TrySetResult(true);
        // Completing the task may let its awaiter start another run, so the member is cleared only
        // if it still belongs to this one.
        if (m_runCompletion == completion) m_runCompletion = nullptr;
        return alreadyCompleted;
    });
    // Started only while the view exists; otherwise the run ends at once.
    if (m_tokenSource) {
        m_runCompletion = completion;
    } else {
        completion->TrySetCanceled();
    }
    return completion->Task();
}

Runtime::Task<void> TimeLabelPresenter::UpdateLoop(std::shared_ptr<Runtime::CancellationTokenSource> tokenSource) {
    // The token and the alive flag are held in the coroutine itself, so both can still be read
    // after a wait or a tick during which the presenter was destroyed.
    const Runtime::CancellationToken token = tokenSource->Token();
    const std::shared_ptr<bool> alive = m_alive;
    try {
        while (!token.IsCancellationRequested()) {
            if (IsViewDestroyed()) {
                StopUpdate();
                break;
            }
            Tick();
            // The tick may have stopped the countdown or ended the presenter; both cancel this
            // token, so the loop leaves without another wait.
            if (token.IsCancellationRequested()) break;
            co_await Runtime::Delay(1000, token);
            if (!*alive) co_return;
        }
    } catch (const Runtime::OperationCanceledException&) {
        co_return;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The flag must be tested first, as the member is readable only while the presenter lives.
        // Comparing the sources keeps a failure in an old loop from stopping a countdown started
        // since.
        if (*alive && m_tokenSource == tokenSource) StopUpdate();
        Engine::Debug::LogException(error);
    }
}

void TimeLabelPresenter::Tick() {
    const Runtime::TimeSpan remaining = m_endTime - m_serverTime->Now();
    if (remaining >= Runtime::TimeSpan::Zero()) {
        ShowTime(remaining);
        return;
    }
    ShowTime(Runtime::TimeSpan::Zero());
    // The expiry may stop the update, which drops it, or end the presenter while it runs: it runs
    // from a copy of its own, and nothing of a presenter gone on the way is touched after it.
    bool stop = true;
    if (const OnExpiredShouldStop onExpired = m_onTimeExpiredShouldStop) {
        const std::shared_ptr<bool> alive = m_alive;
        stop = onExpired();
        if (!*alive) return;
    }
    if (stop) StopUpdate();
    // The key is read after the expiry function, so a key set by that function is used in this
    // same tick. The text replaces the zero time written above.
    if (m_onTimeExpiredKey && !IsViewDestroyed())
        m_timeLabelView.SetText(m_localizationAdapter->Get(*m_onTimeExpiredKey));
}

void TimeLabelPresenter::ShowTime(Runtime::TimeSpan remaining) {
    if (IsViewDestroyed()) return;
    std::string time = TimeLabelTextProvider::Get(*m_localizationAdapter, remaining);
    if (m_removePrefix) {
        m_timeLabelView.SetText(std::move(time));
        return;
    }
    // The localized text may place the time itself: "Ends in {0}!" with 9:05 gives "Ends in
    // 9:05!", while a text without the placeholder, such as "Ends in", gets a space and the time
    // appended.
    const std::string format = m_localizationAdapter->Get(m_timeLeftKey);
    if (format.find("{0}") != std::string::npos) {
        m_timeLabelView.SetText(m_localizationAdapter->Format(m_timeLeftKey, {time}));
    } else {
        m_timeLabelView.SetText(format + " " + time);
    }
}

// ---- factory ----

TimeLabelPresenterFactory::TimeLabelPresenterFactory(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                                     std::shared_ptr<Localization> localizationAdapter)
    : m_serverTime(std::move(serverTime)), m_localizationAdapter(std::move(localizationAdapter)) {}

std::shared_ptr<TimeLabelPresenter> TimeLabelPresenterFactory::Create(ITimeLabelView& view) const {
    return std::make_shared<TimeLabelPresenter>(m_localizationAdapter, m_serverTime, view);
}

std::shared_ptr<TimeLabelPresenter> TimeLabelPresenterFactory::Create(ITimeLabelView& view, bool removePrefix) const {
    return std::make_shared<TimeLabelPresenter>(m_localizationAdapter, m_serverTime, view, removePrefix);
}

std::shared_ptr<TimeLabelPresenter> TimeLabelPresenterFactory::Create(ITimeLabelView& view, Runtime::DateTime endTime,
                                                                      const std::string& timeLeftKey) const {
    // The presenter comes back configured but not started; the caller still has to start it, for
    // instance with the StartUpdate overload that takes only an expiry function and keeps this end
    // time.
    auto presenter = std::make_shared<TimeLabelPresenter>(m_localizationAdapter, m_serverTime, view);
    presenter->SetEndTime(endTime);
    presenter->SetDisableLabelOnStop(true);
    presenter->SetTimerLocalizationKey(timeLeftKey);
    return presenter;
}

}  // namespace Brask::Tezra::UI::Components
