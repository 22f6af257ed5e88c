/*
 * Shows numbers and texts on labels and adapts the label to what it shows. In the counter,
 * SetAmount records the goal and either writes it directly or starts the Count coroutine, which
 * moves the displayed amount towards the goal frame by frame. Both ways end in the virtual
 * SetDisplayedAmount, where the limited counter adds its switch to shrinking. A count ends in one
 * of two ways, finished or abandoned, and the awaitable variants rely on hearing about either. The
 * remaining behaviours set a label's spacing, width or wording from elapsed time, text length or a
 * number read from another label.
 */
#include "ui/widgets/CounterLabels.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberParsing.h"
#include "runtime/text/Utf.h"

namespace Brask::Tezra::UI {

namespace {

std::string CounterLabelsNumberText(int32_t amount) {
    if (auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service())
        return locale->ConvertNumberToString(amount);
    return std::to_string(amount);
}

// Calls `onAbandoned` when a count's frame goes away before the count ended.
class AbandonGuard {
public:
    explicit AbandonGuard(AnimatedCounterLabel::Finished onAbandoned) : m_onAbandoned(std::move(onAbandoned)) {}
    // A copy would report the same abandonment a second time.
    AbandonGuard(const AbandonGuard&) = delete;
    AbandonGuard& operator=(const AbandonGuard&) = delete;
    ~AbandonGuard() {
        // Runs when the coroutine frame holding the guard is destroyed; an empty handler means
        // there is nobody to tell.
        if (m_onAbandoned) m_onAbandoned();
    }
    void Dismiss() { m_onAbandoned = nullptr; }

private:
    AnimatedCounterLabel::Finished m_onAbandoned;
};

}  // namespace

// ---- AnimatedCounterLabel

void AnimatedCounterLabel::Configure(Settings settings) {
    m_label = settings.label;
    m_animtionDuration = settings.animationDuration;
    m_animationCurve = std::move(settings.curve);
    m_playTween = settings.playTween;
}

void AnimatedCounterLabel::SetAmount(int32_t amount, bool animate, bool constantLabelGrowth,
                                     ValueChanged onValueChanged, Finished onFinished) {
    SetAmount(amount, animate, constantLabelGrowth, std::move(onValueChanged), std::move(onFinished), {});
}

void AnimatedCounterLabel::SetAmount(int32_t amount, bool animate, bool constantLabelGrowth,
                                     ValueChanged onValueChanged, Finished onFinished, Finished onAbandoned) {
    // The flag lets a first call with 0 through. The goal starts at 0 too, so without it the label
    // would keep its default text.
    if (amount != m_amount || m_labelIsShowingDefaultText) {
        m_amount = amount;
        m_labelIsShowingDefaultText = false;
        if (animate && GameObject()->ActiveInHierarchy()) {
            // Two counts must not write to the same label. The new one picks up from the number
            // currently displayed, so the label does not jump back.
            StopAllCoroutines();
            StartCoroutine(Count(amount, constantLabelGrowth, std::move(onValueChanged), std::move(onFinished),
                                 std::move(onAbandoned)));
            return;
        }
        SetDisplayedAmount(amount);
    }
    // Reached when the amount was already the goal or was written directly; a started count has
    // taken over the callback and returned above.
    if (onFinished) onFinished();
}

Runtime::Task<bool> AnimatedCounterLabel::SetAmountAsync(int32_t amount, bool animate, bool constantLabelGrowth,
                                                         ValueChanged onValueChanged) {
    Runtime::TaskCompletionSource<bool> completion;
    // One handler or the other completes the task. If no count starts, the first runs inside
    // SetAmount and the task is already complete when returned.
    SetAmount(
        amount, animate, constantLabelGrowth, std::move(onValueChanged),
        [completion]() mutable { completion.TrySetResult(true); },
        [completion]() mutable { completion.TrySetResult(false); });
    return completion.Task();
}

Engine::Routine AnimatedCounterLabel::SetAmountAndWaitUntilFinished(int32_t amount, bool animate,
                                                                    bool constantLabelGrowth,
                                                                    ValueChanged onValueChanged) {
    // Shared with the handlers because the count can outlive this routine; a flag in this frame
    // would dangle if the routine were dropped first.
    auto ended = std::make_shared<bool>(false);
    SetAmount(
        amount, animate, constantLabelGrowth, std::move(onValueChanged), [ended] { *ended = true; },
        [ended] { *ended = true; });
    while (!*ended) co_yield nullptr;
}

void AnimatedCounterLabel::SetDisplayedAmount(int32_t amount) {
    m_displayedAmount = amount;
    if (m_label == nullptr) return;
    std::string number = CounterLabelsNumberText(amount);
    // With the wrapper "x{0}" the amount 12 reads "x12".
    m_label->SetText(m_wrapper ? Runtime::Format(*m_wrapper, number) : std::move(number));
}

void AnimatedCounterLabel::Stop() {
    // The goal and the displayed amount are zeroed together below, so OnEnable finds them equal
    // and writes nothing.
    StopAllCoroutines();
    m_wrapper.reset();
    m_amount = 0;
    m_displayedAmount = 0;
}

void AnimatedCounterLabel::OnEnable() {
    // A count cut off by deactivation leaves the displayed amount short of the goal; enabling the
    // object again jumps to the goal instead of resuming.
    if (m_displayedAmount != m_amount) SetDisplayedAmount(m_amount);
}

Engine::Routine AnimatedCounterLabel::Count(int32_t endAmount, bool constantGrowth, ValueChanged onValueChanged,
                                            Finished onFinished, Finished onAbandoned) {
    AbandonGuard guard(std::move(onAbandoned));
    const int32_t startAmount = m_displayedAmount;
    // Without constant growth the tween plays once for the whole count; with it, the tween plays
    // at each change of the number below.
    if (m_playTween != nullptr && !constantGrowth) m_playTween->Play(true);
    float t = 0.0f;
    while (true) {
        // Progress runs from 0 to 1: with a duration of 2 seconds, a frame of 0.5 seconds adds
        // 0.25. A duration of zero or less finishes in the first pass and avoids the division.
        t = m_animtionDuration > 0.0f ? std::min(t + Engine::Time::UnscaledDeltaTime() / m_animtionDuration, 1.0f)
                                      : 1.0f;
        // The clamp keeps a curve that overshoots from showing numbers outside the range between
        // start and end.
        const float covered = std::clamp(m_animationCurve.Evaluate(t), 0.0f, 1.0f);
        // Rounds up in both directions: a quarter of the way from 0 to 10 gives 3, and from 10 to
        // 0 gives 8.
        const auto value = static_cast<int32_t>(
            std::ceil(static_cast<float>(startAmount) + static_cast<float>(endAmount - startAmount) * covered));
        if (value != m_displayedAmount) {
            if (constantGrowth && m_playTween != nullptr) m_playTween->Play(true);
            // Runs before the label is written, so CurrentDisplayedAmount() still returns the
            // previous number inside the handler.
            if (onValueChanged) onValueChanged(value);
        }
        // Written even when the number is unchanged, which replaces a default text on the first
        // pass.
        SetDisplayedAmount(value);
        co_yield nullptr;
        // Tested after the yield, so the final number is on the label for a frame before
        // onFinished runs.
        if (t >= 1.0f) break;
    }
    // Has to precede onFinished: the callback may start another count or destroy the object, and
    // this count must not then be reported as abandoned too.
    guard.Dismiss();
    if (onFinished) onFinished();
}

// ---- LimitedAnimatedCounterLabel

void LimitedAnimatedCounterLabel::ConfigureLimits(int32_t maximumDigits, int32_t maximumLength,
                                                  int32_t testAmountDigits) {
    _maximumDigits = maximumDigits;
    _maximumLength = maximumLength;
    _testAmountDigits = testAmountDigits;
}

void LimitedAnimatedCounterLabel::SetDisplayedAmount(int32_t amount) {
    // The base writes the text first, because the length measured below is that of the finished
    // text.
    AnimatedCounterLabel::SetDisplayedAmount(amount);
    Engine::Widgets::Label* label = Label();
    if (label == nullptr) return;
    // A negative limit counts as 0; cast directly to size_t it would become huge and shrinking
    // would never start. With a limit of 6, a text of 6 units stays as it is and one of 7 shrinks.
    const bool shrink = static_cast<size_t>(std::max(0, _maximumDigits)) < Runtime::Utf16Length(label->Text());
    // The label's overflow and width are touched only when the mode changes, not at every step of
    // a count.
    if (shrink == _isInShrinkMode) return;
    _isInShrinkMode = shrink;
    if (shrink) {
        label->SetOverflow(Engine::Widgets::Overflow::ShrinkContent);
        label->SetWidth(_maximumLength);
    } else {
        label->SetOverflow(Engine::Widgets::Overflow::ResizeFreely);
    }
}

void LimitedAnimatedCounterLabel::Test() {
    // Nine digits are the most that fit: 10^9 is within int32_t, 10^10 is not.
    const double limit = std::pow(10.0, std::clamp(_testAmountDigits, 0, 9));
    const auto amount = static_cast<int32_t>(std::floor(static_cast<double>(Engine::Random::Value()) * limit));
    // Should the random value be exactly 1, the minimum holds the amount to the digit count, such
    // as 999 for three digits.
    SetAmount(std::min(amount, static_cast<int32_t>(limit) - 1), true);
}

// ---- AnimatedLabelSpacing

void AnimatedLabelSpacing::Awake() { m_label = GameObject()->GetComponent<Engine::Widgets::Label>(); }

void AnimatedLabelSpacing::Update() {
    m_progress += Engine::Time::UnscaledDeltaTime();
    // The cast drops the fraction, so the spacing moves in whole units: 2.9 becomes 2.
    if (m_label != nullptr) m_label->SetSpacingX(static_cast<int32_t>(m_spacingCurve.Evaluate(m_progress)));
}

// ---- GUILimitedLabel

void GUILimitedLabel::Awake() {
    // Covers a label assigned by the scene; Configure takes the width again for one assigned in
    // code.
    if (m_label != nullptr) m_originalWidth = m_label->Width();
}

void GUILimitedLabel::Configure(Engine::Widgets::Label* label, std::vector<LengthSetting> lengthSettings) {
    m_label = label;
    m_lengthSettings = std::move(lengthSettings);
    if (m_label != nullptr) m_originalWidth = m_label->Width();
}

void GUILimitedLabel::SetText(const std::string& text, bool changeWidth) {
    const auto characters = static_cast<int32_t>(Runtime::Utf16Length(text));
    // Passing false for changeWidth brings back the width the label had before any setting was
    // applied.
    m_label->SetWidth(changeWidth ? FindLongestSetting(characters) : m_originalWidth);
    m_label->SetText(text);
}

int32_t GUILimitedLabel::FindLongestSetting(int32_t characters) const {
    int32_t width = 0;
    for (const LengthSetting& setting : m_lengthSettings) {
        // Stopping at the first setting out of reach means the list must ascend by
        // m_charactersToActivate. With (0, 100), (5, 150) and (10, 200), 7 characters pass the
        // first two and stop at the third, giving 150.
        if (setting.m_charactersToActivate > characters || setting.m_width == 0) break;
        width = setting.Check(characters);
    }
    return width;
}

// ---- SetTextLabel

void SetTextLabel::Init(const std::string& text) {
    if (m_labelToSet != nullptr) m_labelToSet->SetText(text);
}

// ---- GUISingularPluralCheck

void GUISingularPluralCheck::Configure(Engine::Widgets::Label* numberLabel, Engine::Widgets::Label* textLabel,
                                       std::string singularValue, std::string pluralValue) {
    m_numberLabel = numberLabel;
    m_textLabel = textLabel;
    m_singularValue = std::move(singularValue);
    m_pluralValue = std::move(pluralValue);
}

void GUISingularPluralCheck::Start() {
    Check();
    // Applied whatever Check returned: the state starts as singular, so a number of 1 counts as no
    // change, yet its word still has to be shown.
    ApplyText();
}

void GUISingularPluralCheck::Update() {
    // The number label is polled every frame, but the localised text is looked up only when the
    // plurality flips.
    if (Check()) ApplyText();
}

bool GUISingularPluralCheck::Check() {
    if (m_numberLabel == nullptr) return false;
    int32_t number = 0;
    // Text that does not parse as an integer leaves the last known plurality in place.
    if (!Runtime::TryParseInt32(m_numberLabel->Text(), number)) return false;
    // Everything but 1 is plural, including 0 and negative numbers.
    const bool plural = number != 1;
    const bool changed = plural != m_currentlyPlural;
    m_currentlyPlural = plural;
    return changed;
}

void GUISingularPluralCheck::ApplyText() {
    if (m_textLabel == nullptr) return;
    m_textLabel->SetText(Engine::Widgets::Localization::Get(m_currentlyPlural ? m_pluralValue : m_singularValue));
}

}  // namespace Brask::Tezra::UI
