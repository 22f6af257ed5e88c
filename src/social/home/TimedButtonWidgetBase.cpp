/*
 * Counts down to an end date against the server clock and writes the remaining time to a label.
 * InitializeTimer stores the inputs, draws the first text and arms Update, which does nothing
 * before that. Update redraws while time is left, then disarms itself, runs the callback and
 * closes the button.
 */
#include "social/home/TimedButtonWidgetBase.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/text/Format.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::Social::Home {

TimeLabelTextProvider::TimeLabelTextProvider(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_localization(std::move(localization)) {}

// Without an adapter the countdown is empty, while the two key-based texts below fall back to the
// bare key.
std::string TimeLabelTextProvider::Countdown(Runtime::TimeSpan timeLeft) {
    return m_localization ? UI::Components::TimeLabelTextProvider::Get(*m_localization, timeLeft) : std::string();
}

std::string TimeLabelTextProvider::Localize(const std::string& key) {
    return m_localization ? m_localization->Get(key) : key;
}

std::string TimeLabelTextProvider::Format(const std::string& key, const std::string& text) {
    return m_localization ? m_localization->Format(key, {Runtime::FormatArg(text)}) : key;
}

void TimedButtonWidgetBase::InitializeTimer(std::shared_ptr<ITimeLabelTextProvider> timeLabelTextProvider,
                                            std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                            Runtime::DateTime endDate, bool localTime, std::string localisationKey,
                                            std::function<void()> countdownCompleteCallback, bool updateVisually,
                                            bool canShowTimer) {
    _timeLabelTextProvider = std::move(timeLabelTextProvider);
    _serverTime = std::move(serverTime);
    IsLocalTime = localTime;
    LocalisationKey = std::move(localisationKey);
    EndDate = endDate;
    _updateVisually = updateVisually;
    // TimeLeft reads the clock, the end date and IsLocalTime, so those are assigned first. An end
    // date already past hides the label whatever canShowTimer says.
    SetLabelActive(canShowTimer && TimeLeft() > Runtime::TimeSpan::Zero());
    UpdateCountdownLabel();
    // An empty argument leaves a callback assigned earlier in place.
    if (countdownCompleteCallback) CountdownCompleteCallback = std::move(countdownCompleteCallback);
    _initialized = true;
}

void TimedButtonWidgetBase::SetLabelActive(bool active) {
    auto* label = countdownLabel.Get();
    // Without a label the stripe is left untouched too.
    if (label == nullptr) return;
    label->GameObject()->SetActive(active);
    if (auto* stripe = backgroundStripe.Get()) stripe->SetActive(active);
}

Runtime::TimeSpan TimedButtonWidgetBase::TimeLeft() const {
    // With no clock the time left is zero, so an initialised button completes on its next Update.
    if (!_serverTime) return Runtime::TimeSpan::Zero();
    return EndDate - (IsLocalTime ? _serverTime->LocalNow() : _serverTime->Now());
}

void TimedButtonWidgetBase::UpdateCountdownLabel() {
    const Runtime::TimeSpan timeLeft = TimeLeft();
    if (auto* label = countdownLabel.Get(); label != nullptr && _timeLabelTextProvider) {
        // The shown span is clamped: three seconds past the end still reads as zero.
        const Runtime::TimeSpan span = timeLeft > Runtime::TimeSpan::Zero() ? timeLeft : Runtime::TimeSpan::Zero();
        // An empty key shows the bare countdown; a key shows the countdown inside its text, or the
        // text alone when visual updates are off.
        if (LocalisationKey.empty()) label->SetText(_timeLabelTextProvider->Countdown(span));
        else if (_updateVisually)
            label->SetText(_timeLabelTextProvider->Format(LocalisationKey, _timeLabelTextProvider->Countdown(span)));
        else label->SetText(_timeLabelTextProvider->Localize(LocalisationKey));
    }
    _oldTimeLeft = timeLeft;
}

void TimedButtonWidgetBase::Update() {
    if (!_initialized) return;
    const Runtime::TimeSpan timeLeft = TimeLeft();
    // Redraws only when the seconds differ: 12.8 and 12.3 seconds left share one text, 11.9 brings
    // a new one.
    if (timeLeft > Runtime::TimeSpan::Zero() && _updateVisually && timeLeft.Seconds() != _oldTimeLeft.Seconds())
        UpdateCountdownLabel();
    if (TimeLeft() > Runtime::TimeSpan::Zero()) return;
    // The end is reached (during this frame or before it): complete once.
    _initialized = false;
    // Moved to a local so that the function object stays alive while it runs, even if it clears or
    // replaces the member.
    auto callback = std::move(CountdownCompleteCallback);
    CountdownCompleteCallback = nullptr;
    if (callback) callback();
    Close();
}

void TimedButtonWidgetBase::Close() {
    // When called before the end, this drops the callback without running it.
    CountdownCompleteCallback = nullptr;
    GameObject()->SetActive(false);
}

}  // namespace Brask::Tezra::Social::Home
