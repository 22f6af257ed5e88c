/*
 * Creates the HUD of an event run and drives its countdown label. CreateCountingHUD makes the HUD,
 * starts the countdown and reports the HUD's event interface, on which each CreateHUD then applies
 * its own layout. The countdown is a routine that Cleanup or a newer countdown stops, while the
 * label object is kept for the next one. The daily variant has no routine and shows what the run
 * timer's ticks bring. A HUD that cannot be made is logged and returned as null.
 */
#include "game/orchestration/runs/EventRunSetupHUDs.h"

#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/ui/widgets/Localization.h"
#include "game/orchestration/runs/RunTimer.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/run/RunStateContracts.h"
#include "game/screens/EventHudContracts.h"
#include "game/screens/RunScreenContracts.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

// Stops the routine while m_label, whose method made it, still exists. An override of Cleanup in a
// derived class is not reached from here.
CountdownRunSetupHUD::~CountdownRunSetupHUD() { Cleanup(); }

// May be called repeatedly: the handle is emptied after the stop, so a second call returns at
// once. The label stays, and with it its visibility.
void CountdownRunSetupHUD::Cleanup() {
    if (!m_tickRoutine) return;
    ::RoutineHelper::StopRoutine(m_tickRoutine);
    m_tickRoutine = {};
}

std::shared_ptr<Run::IRunHud> CountdownRunSetupHUD::CreateCountingHUD(EventRunState& state, Run::IRunStateRun& run,
                                                                      Run::IEventRunHud*& eventHud) {
    // Set before the first return, so a caller sees null and not a leftover pointer when no HUD is
    // made.
    eventHud = nullptr;
    Run::IRunScreens* screens = state.RunScreens();
    std::shared_ptr<Run::IRunHud> hud = screens != nullptr ? screens->CreateHud() : nullptr;
    if (!hud) {
        Engine::Debug::LogError("The event run's HUD could not be created.");
        return nullptr;
    }
    hud->SetHudScoringState(run.RunType());
    const auto& info = state.StartEventRunInfo();
    // The countdown starts before the event interface is looked for, so a HUD without that
    // interface still counts down.
    if (const auto* endDate = info ? TryGetMetadata<Runtime::DateTime>(info->Metadata, "EndDate") : nullptr) {
        StartCountdown(*endDate);
    }
    // This points into the object that hud owns and is valid only as long as the HUD lives.
    eventHud = dynamic_cast<Run::IEventRunHud*>(hud.get());
    if (eventHud == nullptr)
        Engine::Debug::LogError("The run's HUD offers no event set-up; it keeps its standard form.");
    return hud;
}

void CountdownRunSetupHUD::StartCountdown(Runtime::DateTime endDate) {
    // A HUD made again without a clean-up replaces the running countdown.
    Cleanup();
    // Bus, texts and clock are chosen once, when the label is first made; a later SetServices does
    // not change an existing label.
    if (!m_label) {
        auto bus = m_services.EventManager ? m_services.EventManager : ::ServiceLocator<IEventManager>::Service();
        if (!bus) {
            Engine::Debug::LogError("There is no event bus for the event's countdown label.");
            return;
        }
        CountdownLabel::Localize localize = m_services.Localize;
        if (!localize) localize = [](const std::string& key) { return Engine::Widgets::Localization::Get(key); };
        std::function<Runtime::DateTime()> utcNow = m_services.UtcNow;
        // A given clock wins, then the server clock if the style asks for it, then the device's. A
        // missing server clock ends the attempt instead of falling back to the device, whose time
        // may differ; m_label stays empty, so the next call tries again.
        if (!utcNow && m_style.ServerClock) {
            auto serverTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
            if (!serverTime) {
                Engine::Debug::LogError("There is no server clock for the event's countdown label.");
                return;
            }
            utcNow = [serverTime] { return serverTime->Now(); };
        }
        if (!utcNow) utcNow = [] { return Runtime::DateTime::UtcNow(); };
        m_label = std::make_unique<CountdownLabel>(std::move(bus), std::move(localize), std::move(utcNow),
                                                   m_style.UseOverrideColor);
    }
    m_tickRoutine =
        ::RoutineHelper::RunRoutine(m_style.EndsAtTimesUp ? m_label->RunToTimesUp(endDate) : m_label->Run(endDate));
}

std::shared_ptr<Run::IRunHud> BaseRunSetupHUD::CreateHUD(EventRunState& state, Run::IRunStateRun& run) {
    Run::IEventRunHud* eventHud = nullptr;
    auto hud = CreateCountingHUD(state, run, eventHud);
    const auto& info = state.StartEventRunInfo();
    // A HUD that could not be made also leaves here, as eventHud is then null.
    if (eventHud == nullptr || !info) return hud;
    eventHud->SetShuffleAndRestartAllowanceState(info->RestartAllowed, info->ShuffleAllowed);
    // The presence of the entry decides, not its value: a high score of 0 still switches the
    // layout.
    if (const auto* highScore = TryGetMetadata<int32_t>(info->Metadata, "HighScore")) {
        eventHud->UseBattleEventLayout(*highScore, true);
    }
    return hud;
}

// Uses the default CountdownStyle: the device's UTC clock unless one is given, the override
// colour, and a countdown that runs until the clean-up.
std::shared_ptr<Run::IRunHud> BracketRunSetupHUD::CreateHUD(EventRunState& state, Run::IRunStateRun& run) {
    Run::IEventRunHud* eventHud = nullptr;
    auto hud = CreateCountingHUD(state, run, eventHud);
    if (eventHud != nullptr) eventHud->DisplayBracketTournamentHud();
    return hud;
}

DailyRunSetupHUD::DailyRunSetupHUD(Services services) : m_services(std::move(services)) {
    // Services are resolved here and not at the first countdown, and a missing bus throws, so the
    // other methods can use m_label without a check.
    if (!m_services.EventManager) m_services.EventManager = ::ServiceLocator<IEventManager>::Service();
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_services.Localize)
        m_services.Localize = [](const std::string& key) { return Engine::Widgets::Localization::Get(key); };
    // The label reads no clock: the timer hands it the time left.
    m_label = std::make_unique<CountdownLabel>(m_services.EventManager, m_services.Localize,
                                               [] { return Runtime::DateTime::UtcNow(); });
}

std::shared_ptr<Run::IRunHud> DailyRunSetupHUD::CreateHUD(Run::IRunStateRun& run, RunTimer& timer) {
    m_label->m_labelVisible = false;
    std::shared_ptr<Run::IRunHud> hud = m_services.Screens ? m_services.Screens->CreateHud() : nullptr;
    if (!hud) {
        Engine::Debug::LogError("The daily run's HUD could not be created.");
        return nullptr;
    }
    hud->SetHudScoringState(run.RunType());
    // Subscribed only once the HUD exists, so a failed creation adds no handler. The handler holds
    // a bare this and must not run after this object is gone.
    m_tickConnection = timer.OnTick.Subscribe([this](Runtime::TimeSpan timeLeft) { OnTick(timeLeft); });
    return hud;
}

void DailyRunSetupHUD::OnTick(Runtime::TimeSpan timeLeft) {
    // The timer's time left is read in total seconds, not whole ones.
    const double seconds = timeLeft.TotalSeconds();
    // With 0.4 seconds left the time is not yet up, whereas whole seconds would read 0 and end it
    // early. The limit for showing the label is strict: exactly at it, the last argument is still
    // false.
    m_label->Show(timeLeft, seconds <= 0.0, seconds < CountdownLabel::MIN_REMAINING_SECONDS_TO_SHOW_TIMER);
}

std::shared_ptr<Run::IRunHud> ScoreEventSetupHUD::CreateHUD(EventRunState& state, Run::IRunStateRun& run) {
    Run::IEventRunHud* eventHud = nullptr;
    auto hud = CreateCountingHUD(state, run, eventHud);
    if (eventHud == nullptr) return hud;
    const auto& info = state.StartEventRunInfo();
    // A missing description is tolerated here instead of returning early, so the room reward HUD
    // below is set up with or without a high score. The false leaves out the alternative tutorial
    // label that BaseRunSetupHUD asks for.
    if (const auto* highScore = info ? TryGetMetadata<int32_t>(info->Metadata, "HighScore") : nullptr) {
        eventHud->UseBattleEventLayout(*highScore, false);
    }
    eventHud->InitializeAQBRoomRewardHud();
    return hud;
}

}  // namespace Brask::Tezra::GameStates
