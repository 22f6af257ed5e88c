#pragma once
// The setup HUDs of event runs: each creates the standard HUD, sets it up for its event and, when
// the run has an "EndDate", counts down to it on the tutorial label (shown in the last five
// minutes). The countdown lives from CreateHUD to Cleanup; whether the label is shown is kept
// between runs of the same description. The daily variant follows a run timer. The shared HUDs
// (default and clan battle) count on the server clock and end their countdown on the times-up text.
//
// Main thread only.

#include <functional>
#include <memory>

#include "engine/routines/Coroutine.h"
#include "game/orchestration/runs/CountdownLabel.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "runtime/Event.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Run {
class IEventRunHud;
class IRunScreens;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::GameStates {

class RunTimer;

// How a setup HUD counts down.
struct CountdownStyle {
    // On the server clock (else the device's UTC clock) when no clock is given.
    bool ServerClock = false;
    bool UseOverrideColor = true;
    // Ends on the times-up text (CountdownLabel::RunToTimesUp), else runs until the clean-up.
    bool EndsAtTimesUp = false;
};

class CountdownRunSetupHUD : public IRunSetupHUD {
public:
    // What is not given comes from the service locator, the localisation and the device's UTC clock.
    struct Services {
        std::shared_ptr<IEventManager> EventManager;
        CountdownLabel::Localize Localize;
        std::function<Runtime::DateTime()> UtcNow;
    };

    CountdownRunSetupHUD() = default;
    explicit CountdownRunSetupHUD(CountdownStyle style) : m_style(style) {}
    ~CountdownRunSetupHUD() override;
    void SetServices(Services services) { m_services = std::move(services); }
    void Cleanup() override;
    bool LabelVisible() const { return m_label && m_label->m_labelVisible; }

protected:
    // The run state's standard HUD with the scoring state of the run's type, the countdown started
    // when the run's metadata has "EndDate"; null without a HUD. `eventHud` is the HUD's event
    // set-up, null (with an error log) when the HUD offers none.
    std::shared_ptr<Run::IRunHud> CreateCountingHUD(EventRunState& state, Run::IRunStateRun& run,
                                                    Run::IEventRunHud*& eventHud);
    // Counts down to `endDate`, replacing a running countdown.
    void StartCountdown(Runtime::DateTime endDate);

private:
    CountdownStyle m_style;
    Services m_services;
    std::unique_ptr<CountdownLabel> m_label;
    Engine::Coroutine m_tickRoutine;
};

// The shared setup HUD: the standard HUD with the run's restart and shuffle allowance, the countdown
// to "EndDate" and, with a "HighScore", the battle layout with the alternative tutorial label.
class BaseRunSetupHUD : public CountdownRunSetupHUD {
public:
    explicit BaseRunSetupHUD(bool shouldOverrideTimerColor)
        : CountdownRunSetupHUD(CountdownStyle{true, shouldOverrideTimerColor, true}),
          m_shouldOverrideTimerColor(shouldOverrideTimerColor) {}
    std::shared_ptr<Run::IRunHud> CreateHUD(EventRunState& state, Run::IRunStateRun& run) override;

    const bool m_shouldOverrideTimerColor;
};

// Clan streak, gameplay-event, bird-tutorial and tower-climb runs.
class DefaultRunSetupHUD final : public BaseRunSetupHUD {
public:
    DefaultRunSetupHUD() : BaseRunSetupHUD(false) {}
};

// Clan-battle runs: the countdown in the override colour.
class ClanBattleRunSetupHUD final : public BaseRunSetupHUD {
public:
    ClanBattleRunSetupHUD() : BaseRunSetupHUD(true) {}
};

class BracketRunSetupHUD final : public CountdownRunSetupHUD {
public:
    std::shared_ptr<Run::IRunHud> CreateHUD(EventRunState& state, Run::IRunStateRun& run) override;
};

// The label logic of the countdown driven by a run timer's ticks instead of a routine of its own.
// Not an event run's setup HUD: it is made and driven by whoever holds the timer. The label starts
// hidden at every CreateHUD.
class DailyRunSetupHUD final {
public:
    struct Services {
        // Makes the HUD; none: the HUD cannot be made.
        std::shared_ptr<Run::IRunScreens> Screens;
        std::shared_ptr<IEventManager> EventManager;
        CountdownLabel::Localize Localize;
    };

    explicit DailyRunSetupHUD(Services services);
    // The standard HUD with the scoring state of the run's type, the label following the timer's
    // ticks; null (with an error log) without a HUD.
    std::shared_ptr<Run::IRunHud> CreateHUD(Run::IRunStateRun& run, RunTimer& timer);
    void OnTick(Runtime::TimeSpan timeLeft);
    bool LabelVisible() const { return m_label && m_label->m_labelVisible; }

private:
    Services m_services;
    std::unique_ptr<CountdownLabel> m_label;
    Runtime::Connection m_tickConnection;
};

class ScoreEventSetupHUD final : public CountdownRunSetupHUD {
public:
    static constexpr int32_t MIN_REMAINING_SECONDS_TO_SHOW_TIMER = CountdownLabel::MIN_REMAINING_SECONDS_TO_SHOW_TIMER;
    std::shared_ptr<Run::IRunHud> CreateHUD(EventRunState& state, Run::IRunStateRun& run) override;
};

}  // namespace Brask::Tezra::GameStates
