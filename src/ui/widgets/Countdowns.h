#pragma once
// Countdown recolours (and may pulse) a time label as the end comes near;
// GUITimeCountdown splits a time left over day, hour, minute and second
// labels; GUITimedButton shows its time left, counts down every frame and
// closes when the time is up. Clocks come from the IServerTime of the
// service locator (a component without one does not count).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Engine {
class PlayTween;
namespace Widgets {
class Grid;
class Label;
class Sprite;
}  // namespace Widgets
}  // namespace Engine

namespace Brask::Tezra::UI {

class AnimatedAnchor;

struct CountdownTimeConfig {
    int64_t maximumSeconds = 0;
    Engine::Color colour;
    bool shouldAnimate = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("maximumSeconds", s.maximumSeconds);
        v("colour", s.colour);
        v("shouldAnimate", s.shouldAnimate);
    }
};

class Countdown : public KXBehaviour {
public:
    Countdown();
    void Configure(Engine::Widgets::Label* timeLabel, std::vector<CountdownTimeConfig> timeConfigs,
                   Engine::PlayTween* tween);

    // With `repeating`, UpdateTime runs now and then every second.
    void Init(Runtime::DateTime endTime, bool repeating, bool stopTweens = true);
    // Applies the qualifying config of the smallest threshold when it is below
    // the one applied so far. The label's text is left to others.
    void UpdateTime();
    void ResetState();
    // Every tweener of the object and its children back to its start, disabled.
    void StopTweens();
    void StartTweens();
    Runtime::TimeSpan TimeLeft() const noexcept { return m_timeLeft; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_timeLabel", s.m_timeLabel);
        v("m_timeConfigs", s.m_timeConfigs);
        v("m_tween", s.m_tween);
    }

private:
    Engine::Widgets::Label* m_timeLabel = nullptr;
    std::vector<CountdownTimeConfig> m_timeConfigs;
    Engine::PlayTween* m_tween = nullptr;
    Engine::Color m_startColour;
    Runtime::DateTime m_endTime;
    Runtime::TimeSpan m_timeLeft;
    double m_currentMaxSeconds = 0.0;
};

class GUITimeCountdown : public KXBehaviour {
public:
    void Configure(Engine::Widgets::Label* days, Engine::Widgets::Label* hours, Engine::Widgets::Label* minutes,
                   Engine::Widgets::Label* seconds, Engine::Widgets::Grid* grid);
    // A zero span hides the object; otherwise the leading zero parts hide.
    void UpdateTimeLeft(Runtime::TimeSpan timeLeft);
    // False (and the label hidden) for a value below 1 without the flag.
    static bool UpdateTimeWidget(int32_t timeLeft, Engine::Widgets::Label* label, bool showLabelEvenIfTimeIsZero,
                                 bool plainFormat = false);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_days", s.m_days);
        v("m_hours", s.m_hours);
        v("m_minutes", s.m_minutes);
        v("m_seconds", s.m_seconds);
        v("m_grid", s.m_grid);
    }

protected:
    void Start() override;

private:
    Engine::Widgets::Label* m_days = nullptr;
    Engine::Widgets::Label* m_hours = nullptr;
    Engine::Widgets::Label* m_minutes = nullptr;
    Engine::Widgets::Label* m_seconds = nullptr;
    Engine::Widgets::Grid* m_grid = nullptr;
};

class GUITimedButton : public KXBehaviour {
public:
    std::function<void()> OnButtonClosed;
    std::function<void()> OnButtonOpened;
    std::function<void()> OnButtonShown;

    void Configure(Engine::Widgets::Label* countdownLabel, Engine::Widgets::Sprite* backgroundStripe,
                   AnimatedAnchor* closeAnimation);

    void Init(Runtime::DateTime endDate, Runtime::TimeSpan timeLeft, bool localTime,
              std::optional<std::string> localisationKey = std::nullopt,
              std::function<void()> countdownCompleteCallback = {}, bool updateVisually = true,
              bool canShowTimer = true);
    void SetLabelActive(bool active);
    static bool ShouldUpdateCountdownLabel(bool updateVisually, Runtime::TimeSpan oldTimeLeft,
                                           Runtime::TimeSpan newTimeLeft);
    virtual void UpdateCountdownLabel();
    void UpdateCountdownLabel(const std::string& localisationKey);
    static std::string LocalizeTimer(const std::string& localisationKey, Runtime::TimeSpan timeLeft);

    virtual bool IsOpen() const;
    virtual void Close();
    virtual void Open();
    void OnCloseComplete();
    void OnOpenComplete();

    void SetToSeconds();
    void SetToMinutes();
    void SetToHour();
    void SetToDay();

    std::string TimerText() const;
    Runtime::TimeSpan TimeLeft() const noexcept { return m_timeLeft; }
    Runtime::DateTime EndDate() const noexcept { return m_endDate; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_countdownLabel", s.m_countdownLabel);
        v("m_backgroundStripe", s.m_backgroundStripe);
        v("m_closeAnimation", s.m_closeAnimation);
    }

protected:
    void Update() override;
    // For a derived button that words its own countdown.
    Engine::Widgets::Label* CountdownLabel() const noexcept { return m_countdownLabel; }

private:
    void SetTimeLeft(Runtime::TimeSpan span);

    Engine::Widgets::Label* m_countdownLabel = nullptr;
    Engine::Widgets::Sprite* m_backgroundStripe = nullptr;
    AnimatedAnchor* m_closeAnimation = nullptr;
    Runtime::DateTime m_endDate;
    Runtime::TimeSpan m_timeLeft;
    bool m_isLocalTime = false;
    std::function<void()> m_countdownCompleteCallback;
    bool m_updateVisually = true;
};

}  // namespace Brask::Tezra::UI
