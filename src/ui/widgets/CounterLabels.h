#pragma once
// Labels that count to a new amount instead of jumping, and labels that adapt
// to their text: shrinking long numbers, widths picked from the text's length,
// animated letter spacing and singular or plural words.
//
// Counts and spacing run on unscaled time, so they go on while the game is
// paused. Numbers are formatted by the ILocale of the service locator (plain
// digits when none is registered). Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class PlayTween;
namespace Widgets {
class Label;
}
}  // namespace Engine

namespace Brask::Tezra::UI {

class AnimatedCounterLabel : public Engine::Behaviour {
public:
    using ValueChanged = std::function<void(int32_t)>;
    using Finished = std::function<void()>;

    struct Settings {
        Engine::Widgets::Label* label = nullptr;
        float animationDuration = 1.0f;
        Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        Engine::PlayTween* playTween = nullptr;
    };
    void Configure(Settings settings);

    Engine::Widgets::Label* Label() const noexcept { return m_label; }
    void SetLabel(Engine::Widgets::Label* label) noexcept { m_label = label; }
    float AnimtionDuration() const noexcept { return m_animtionDuration; }
    void SetAnimtionDuration(float seconds) noexcept { m_animtionDuration = seconds; }
    int32_t GoalAmount() const noexcept { return m_amount; }
    int32_t CurrentDisplayedAmount() const noexcept { return m_displayedAmount; }
    bool IsDisplayingGoalAmount() const noexcept { return m_displayedAmount == m_amount; }

    // A new goal (or the first call) counts there when animated on an active
    // object, abandoning an earlier count without its onFinished; otherwise the
    // amount shows at once. onFinished runs at the end of the count, or before
    // returning when no count started.
    void SetAmount(int32_t amount, bool animate, bool constantLabelGrowth = false, ValueChanged onValueChanged = {},
                   Finished onFinished = {});
    // True when the count ended; false when it was abandoned (a newer animated
    // SetAmount, Stop, deactivation or destruction), so awaiting never hangs.
    Runtime::Task<bool> SetAmountAsync(int32_t amount, bool animate, bool constantLabelGrowth = false,
                                       ValueChanged onValueChanged = {});
    // Waits frame by frame until the count ends or is abandoned.
    Engine::Routine SetAmountAndWaitUntilFinished(int32_t amount, bool animate, bool constantLabelGrowth = false,
                                                  ValueChanged onValueChanged = {});
    virtual void SetDisplayedAmount(int32_t amount);
    // A composite format with one placeholder for the number text.
    void AddStringWrapper(std::string wrapperString) { m_wrapper = std::move(wrapperString); }
    void Stop();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
        v("m_animtionDuration", s.m_animtionDuration);
        v("m_animationCurve", s.m_animationCurve);
        v("m_playTween", s.m_playTween);
    }

protected:
    void OnEnable() override;

private:
    void SetAmount(int32_t amount, bool animate, bool constantLabelGrowth, ValueChanged onValueChanged,
                   Finished onFinished, Finished onAbandoned);
    Engine::Routine Count(int32_t endAmount, bool constantGrowth, ValueChanged onValueChanged, Finished onFinished,
                          Finished onAbandoned);

    Engine::Widgets::Label* m_label = nullptr;
    float m_animtionDuration = 1.0f;
    Engine::AnimationCurve m_animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::PlayTween* m_playTween = nullptr;
    int32_t m_amount = 0;
    int32_t m_displayedAmount = 0;
    bool m_labelIsShowingDefaultText = true;
    std::optional<std::string> m_wrapper;
};

class LimitedAnimatedCounterLabel : public AnimatedCounterLabel {
public:
    void ConfigureLimits(int32_t maximumDigits, int32_t maximumLength, int32_t testAmountDigits);
    bool IsInShrinkMode() const noexcept { return _isInShrinkMode; }
    // Shrink mode when the text (wrapper and separators included, in UTF-16
    // units) is longer than the digit limit.
    void SetDisplayedAmount(int32_t amount) override;
    // Counts to a random amount of up to `_testAmountDigits` digits.
    void Test();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        AnimatedCounterLabel::SceneFields(v, s);
        v("_maximumDigits", s._maximumDigits);
        v("_maximumLength", s._maximumLength);
        v("_testAmountDigits", s._testAmountDigits);
    }

private:
    int32_t _maximumDigits = 0;
    int32_t _maximumLength = 0;
    int32_t _testAmountDigits = 0;
    bool _isInShrinkMode = false;
};

// Letter spacing from a curve over the seconds since the label was enabled.
class AnimatedLabelSpacing : public Engine::Behaviour {
public:
    void SetSpacingCurve(Engine::AnimationCurve curve) { m_spacingCurve = std::move(curve); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_spacingCurve", s.m_spacingCurve);
    }

protected:
    void Awake() override;
    void OnEnable() override { m_progress = 0.0f; }
    void Update() override;

private:
    Engine::AnimationCurve m_spacingCurve;
    Engine::Widgets::Label* m_label = nullptr;
    float m_progress = 0.0f;
};

// Picks the label's width from the length of its text.
class GUILimitedLabel : public Engine::Behaviour {
public:
    struct LengthSetting {
        int32_t m_charactersToActivate = 0;
        int32_t m_width = 0;
        int32_t Check(int32_t characters) const { return characters >= m_charactersToActivate ? m_width : 0; }
        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("m_charactersToActivate", s.m_charactersToActivate);
            v("m_width", s.m_width);
        }
    };

    void Configure(Engine::Widgets::Label* label, std::vector<LengthSetting> lengthSettings);
    void SetText(const std::string& text, bool changeWidth = true);
    // The width of the last setting reached before one above the count or one
    // of width 0; 0 when none is reached.
    int32_t FindLongestSetting(int32_t characters) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
        v("m_lengthSettings", s.m_lengthSettings);
    }

protected:
    void Awake() override;

private:
    Engine::Widgets::Label* m_label = nullptr;
    std::vector<LengthSetting> m_lengthSettings;
    int32_t m_originalWidth = 0;
};

class SetTextLabel : public KXBehaviour {
public:
    void SetLabelToSet(Engine::Widgets::Label* label) noexcept { m_labelToSet = label; }
    void Init(const std::string& text);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_labelToSet", s.m_labelToSet);
    }

private:
    Engine::Widgets::Label* m_labelToSet = nullptr;
};

// Shows the singular or the plural key's text after the number label's number.
class GUISingularPluralCheck : public Engine::Behaviour {
public:
    void Configure(Engine::Widgets::Label* numberLabel, Engine::Widgets::Label* textLabel, std::string singularValue,
                   std::string pluralValue);
    bool CurrentlyPlural() const noexcept { return m_currentlyPlural; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_numberLabel", s.m_numberLabel);
        v("m_textLabel", s.m_textLabel);
        v("m_singularValue", s.m_singularValue);
        v("m_pluralValue", s.m_pluralValue);
    }

protected:
    void Start() override;
    void Update() override;

private:
    // Whether the plurality changed.
    bool Check();
    void ApplyText();

    Engine::Widgets::Label* m_numberLabel = nullptr;
    Engine::Widgets::Label* m_textLabel = nullptr;
    std::string m_singularValue;
    std::string m_pluralValue;
    bool m_currentlyPlural = false;
};

}  // namespace Brask::Tezra::UI
