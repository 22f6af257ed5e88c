/*
 * Turns an end time or a span into three kinds of time display. Countdown and GUITimedButton keep
 * an end time and subtract the service clock from it at each tick, so a late or skipped tick adds
 * no drift, while GUITimeCountdown just lays out the span it is handed. Init has to supply the end
 * time before the ticks mean anything. When its time runs out, the button runs its completion
 * callback and then Close, which hides the object either at once or when the anchor animation
 * reports its end.
 */
#include "ui/widgets/Countdowns.h"

#include <memory>

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/text/Format.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::UI {

namespace {

std::shared_ptr<Commons::ServerTime::IServerTime> Clock() {
    return ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
}

}  // namespace

// ---- Countdown

Countdown::Countdown() { RegisterInvokable("UpdateTime", &Countdown::UpdateTime); }

void Countdown::Configure(Engine::Widgets::Label* timeLabel, std::vector<CountdownTimeConfig> timeConfigs,
                          Engine::PlayTween* tween) {
    m_timeLabel = timeLabel;
    m_timeConfigs = std::move(timeConfigs);
    m_tween = tween;
}

void Countdown::Init(Runtime::DateTime endTime, bool repeating, bool stopTweens) {
    m_endTime = endTime;
    // The colour the label has at this moment is what ResetState later puts back.
    if (m_timeLabel != nullptr) m_startColour = m_timeLabel->Color();
    // Zero means that no config has been applied yet, so the next UpdateTime accepts the first one
    // that qualifies.
    m_currentMaxSeconds = 0.0;
    if (stopTweens) StopTweens();
    if (repeating) InvokeRepeating(&Countdown::UpdateTime, 0.0f, 1.0f);
}

void Countdown::UpdateTime() {
    auto clock = Clock();
    if (!clock) return;
    // Stored before the check for configs, so TimeLeft() stays current even for a countdown that
    // has none.
    m_timeLeft = m_endTime - clock->Now();
    if (m_timeConfigs.empty()) return;
    const double secondsLeft = m_timeLeft.TotalSeconds();
    const CountdownTimeConfig* taken = nullptr;
    for (const CountdownTimeConfig& config : m_timeConfigs) {
        const auto threshold = static_cast<double>(config.maximumSeconds);
        if (secondsLeft > threshold) continue;
        // Keeps the tightest threshold seen so far, across calls as well as within this loop. With
        // thresholds 3600, 600 and 60 and 500 seconds left, 3600 is taken, then replaced by 600,
        // and 60 does not qualify. On the next tick nothing is below 600, so no config is taken
        // until 60 seconds remain.
        if (m_currentMaxSeconds == 0.0 || threshold < m_currentMaxSeconds) {
            m_currentMaxSeconds = threshold;
            taken = &config;
        }
    }
    // Nothing tighter was reached, so the colour stays and a running tween is not started again
    // every second.
    if (taken == nullptr) return;
    if (m_timeLabel != nullptr) m_timeLabel->SetColor(taken->colour);
    if (m_tween == nullptr) return;
    if (taken->shouldAnimate) {
        m_tween->Play(true);
    } else {
        // Ends the animation that a config with a larger threshold may have started.
        StopTweens();
    }
}

void Countdown::ResetState() {
    m_currentMaxSeconds = 0.0;
    if (m_timeLabel != nullptr) m_timeLabel->SetColor(m_startColour);
    StopTweens();
}

void Countdown::StopTweens() {
    for (Engine::Tweener* tweener : GameObject()->GetComponentsInChildren<Engine::Tweener>(true)) {
        // Rewound before being disabled, so that nothing stays frozen partway through its
        // animation.
        tweener->ResetToBeginning();
        tweener->SetEnabled(false);
    }
}

void Countdown::StartTweens() {
    if (m_tween != nullptr) m_tween->Play(true);
}

// ---- GUITimeCountdown

void GUITimeCountdown::Configure(Engine::Widgets::Label* days, Engine::Widgets::Label* hours,
                                 Engine::Widgets::Label* minutes, Engine::Widgets::Label* seconds,
                                 Engine::Widgets::Grid* grid) {
    m_days = days;
    m_hours = hours;
    m_minutes = minutes;
    m_seconds = seconds;
    m_grid = grid;
}

// Begins hidden, since a zero span deactivates the object; a later nonzero span shows it again.
void GUITimeCountdown::Start() { UpdateTimeLeft(Runtime::TimeSpan::Zero()); }

void GUITimeCountdown::UpdateTimeLeft(Runtime::TimeSpan timeLeft) {
    if (timeLeft == Runtime::TimeSpan::Zero()) {
        GameObject()->SetActive(false);
        return;
    }
    GameObject()->SetActive(true);
    // Turns true at the first visible part and from then on keeps the smaller parts visible even
    // at zero. A span of 1 hour and 9 seconds hides the days and gives "1", "00" and "09".
    bool shown = false;
    const auto part = [&shown](int32_t value, Engine::Widgets::Label* label, bool plain = false) {
        // A missing label is skipped and leaves the flag as the larger parts set it.
        if (label != nullptr) shown = UpdateTimeWidget(value, label, shown, plain);
    };
    part(timeLeft.Days(), m_days);
    part(timeLeft.Hours(), m_hours, true);
    part(timeLeft.Minutes(), m_minutes);
    part(timeLeft.Seconds(), m_seconds);
    // Comes after the labels have been switched on or off, so the grid lays out the final set.
    if (m_grid != nullptr) m_grid->Reposition();
}

bool GUITimeCountdown::UpdateTimeWidget(int32_t timeLeft, Engine::Widgets::Label* label, bool showLabelEvenIfTimeIsZero,
                                        bool plainFormat) {
    if (timeLeft < 1 && !showLabelEvenIfTimeIsZero) {
        label->GameObject()->SetActive(false);
        return false;
    }
    label->GameObject()->SetActive(true);
    // The leading part is written without padding, so 5 minutes read "5" on their own but "05"
    // after an hour. Hours pass plainFormat and are not padded even after days.
    const bool padded = !plainFormat && (timeLeft < 1 || showLabelEvenIfTimeIsZero);
    label->SetText(Runtime::Format(padded ? "{0:00}" : "{0}", timeLeft));
    return true;
}

// ---- GUITimedButton

void GUITimedButton::Configure(Engine::Widgets::Label* countdownLabel, Engine::Widgets::Sprite* backgroundStripe,
                               AnimatedAnchor* closeAnimation) {
    m_countdownLabel = countdownLabel;
    m_backgroundStripe = backgroundStripe;
    m_closeAnimation = closeAnimation;
}

void GUITimedButton::Init(Runtime::DateTime endDate, Runtime::TimeSpan timeLeft, bool localTime,
                          std::optional<std::string> localisationKey, std::function<void()> countdownCompleteCallback,
                          bool updateVisually, bool canShowTimer) {
    m_isLocalTime = localTime;
    m_updateVisually = updateVisually;
    m_endDate = endDate;
    m_timeLeft = timeLeft;
    SetLabelActive(canShowTimer && m_timeLeft > Runtime::TimeSpan::Zero());
    if (m_updateVisually) {
        if (localisationKey) {
            UpdateCountdownLabel(*localisationKey);
        } else {
            UpdateCountdownLabel();
        }
    }
    // An empty callback leaves the one from an earlier Init in place.
    if (countdownCompleteCallback) m_countdownCompleteCallback = std::move(countdownCompleteCallback);
}

void GUITimedButton::SetLabelActive(bool active) {
    if (m_countdownLabel != nullptr) m_countdownLabel->GameObject()->SetActive(active);
    if (m_backgroundStripe != nullptr) m_backgroundStripe->GameObject()->SetActive(active);
}

void GUITimedButton::Update() {
    // Also keeps completion from repeating: once the time left has reached zero, later frames stop
    // here until a new positive span is set.
    if (m_timeLeft <= Runtime::TimeSpan::Zero()) return;
    auto clock = Clock();
    if (!clock) return;
    const Runtime::TimeSpan old = m_timeLeft;
    m_timeLeft = m_endDate - (m_isLocalTime ? clock->LocalNow() : clock->Now());
    if (ShouldUpdateCountdownLabel(m_updateVisually, old, m_timeLeft)) UpdateCountdownLabel();
    if (m_timeLeft <= Runtime::TimeSpan::Zero()) {
        // Calls a copy, so the running function survives if it replaces or clears the member. It
        // has to run before Close, which drops the member.
        if (auto callback = m_countdownCompleteCallback) callback();
        Close();
    }
}

bool GUITimedButton::ShouldUpdateCountdownLabel(bool updateVisually, Runtime::TimeSpan oldTimeLeft,
                                                Runtime::TimeSpan newTimeLeft) {
    // Compares the seconds part alone, so the text is not rebuilt every frame: going from 9.98 to
    // 9.96 seconds changes nothing, from 9.01 to 8.99 does.
    return updateVisually && oldTimeLeft.Seconds() != newTimeLeft.Seconds();
}

void GUITimedButton::UpdateCountdownLabel() {
    if (m_countdownLabel == nullptr) return;
    // The frame that ends the countdown usually lands slightly past the end date, so a negative
    // span is shown as zero.
    const Runtime::TimeSpan shown = m_timeLeft > Runtime::TimeSpan::Zero() ? m_timeLeft : Runtime::TimeSpan::Zero();
    m_countdownLabel->SetText(GUIHelper::GetDesignedStringForOffer(shown));
}

void GUITimedButton::UpdateCountdownLabel(const std::string& localisationKey) {
    if (m_countdownLabel != nullptr) m_countdownLabel->SetText(LocalizeTimer(localisationKey, m_timeLeft));
}

std::string GUITimedButton::LocalizeTimer(const std::string& localisationKey, Runtime::TimeSpan timeLeft) {
    return Engine::Widgets::Localization::Format(localisationKey, GUIHelper::GetDesignedStringForOffer(timeLeft));
}

// Stays true while the closing animation runs, because the object is deactivated only in
// OnCloseComplete.
bool GUITimedButton::IsOpen() const { return GameObject()->ActiveSelf(); }

void GUITimedButton::Close() {
    // Closing before the time is up therefore discards the completion callback without running it.
    m_countdownCompleteCallback = nullptr;
    if (m_closeAnimation != nullptr) {
        // Replaces a handler left by Open, so an opening cut short does not report itself as
        // opened. Hiding the object and OnButtonClosed wait for this handler.
        m_closeAnimation->OnComplete = [this] { OnCloseComplete(); };
        m_closeAnimation->SetToValue(1.0f, true);
        return;
    }
    GameObject()->SetActive(false);
    if (auto callback = OnButtonClosed) callback();
}

void GUITimedButton::Open() {
    GameObject()->SetActive(true);
    if (m_closeAnimation != nullptr) {
        m_closeAnimation->OnComplete = [this] { OnOpenComplete(); };
        m_closeAnimation->SetToValue(0.0f, true);
    }
    // Runs right after the animation is started, whereas OnButtonOpened waits for OnOpenComplete.
    if (auto callback = OnButtonShown) callback();
}

void GUITimedButton::OnCloseComplete() {
    GameObject()->SetActive(false);
    if (auto callback = OnButtonClosed) {
        callback();
        if (m_closeAnimation != nullptr) m_closeAnimation->OnComplete = nullptr;
    }
}

void GUITimedButton::OnOpenComplete() {
    GameObject()->SetActive(true);
    if (auto callback = OnButtonOpened) {
        callback();
        if (m_closeAnimation != nullptr) m_closeAnimation->OnComplete = nullptr;
    }
}

void GUITimedButton::SetTimeLeft(Runtime::TimeSpan span) {
    m_timeLeft = span;
    // The end date has to move with the span, or the next Update would compute the time left from
    // the old date and undo the change.
    if (auto clock = Clock()) m_endDate = clock->Now() + span;
    UpdateCountdownLabel();
}

void GUITimedButton::SetToSeconds() { SetTimeLeft(Runtime::TimeSpan::FromSeconds(10)); }
void GUITimedButton::SetToMinutes() { SetTimeLeft(Runtime::TimeSpan::FromMinutes(60)); }
void GUITimedButton::SetToHour() { SetTimeLeft(Runtime::TimeSpan::FromHours(24)); }
void GUITimedButton::SetToDay() { SetTimeLeft(Runtime::TimeSpan::FromDays(14)); }

std::string GUITimedButton::TimerText() const { return m_countdownLabel != nullptr ? m_countdownLabel->Text() : ""; }

}  // namespace Brask::Tezra::UI
