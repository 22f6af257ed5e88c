#pragma once
// The screens of the pigs' treasure trove event as its controller drives them, and the stand-in
// that serves until the event's screens exist: it records each call as a line, completes every
// sequence at once (the start sequence runs the matchmaking action first, as the intro popup's
// closing would), builds no visuals and gives the advisor's text key (the screens localise it).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Saga {
class ISagaMapPointProvider;
}

namespace Brask::Tezra::Saga::TreasureTrove {

class IPigsTreasureTroveEventPresenter {
public:
    using Callback = std::function<Runtime::Task<void>()>;

    virtual ~IPigsTreasureTroveEventPresenter() = default;
    // Run when the progress bar's entry animation ends.
    virtual void SetProgressBarEntryCallback(Callback onProgressBarEntry) = 0;
    // Run when the progress bar's timer expires.
    virtual void SetEventTimerExpiredCallback(Callback onEventTimerExpired) = 0;
    // The start screens; `matchmakingAction` runs once the intro is closed.
    virtual Runtime::Task<void> StartEventAsync(int32_t playerAtLevel, int32_t totalLevelsInEvent,
                                                int32_t numberOfPlayers, Runtime::DateTime eventEndTime,
                                                std::function<void()> matchmakingAction) = 0;
    virtual Runtime::Task<void> TimeoutEventAsync() = 0;
    virtual Runtime::Task<void> WinLevelAsync(int32_t levelCompleted, int32_t numberOfPlayersBeforeDrop,
                                              int32_t numberOfPlayers, int32_t totalPlayers) = 0;
    virtual Runtime::Task<void> FailEventAsync() = 0;
    virtual Runtime::Task<void> CompleteEventAsync(int32_t levelCompleted, int32_t numberOfPlayersBeforeDrop,
                                                   int32_t numberOfPlayers, int32_t totalPlayers) = 0;
    // Builds the event's map visuals when `isEventActive`.
    virtual void InitializeSagaMapVisuals(bool isEventActive, int32_t playerAtLevel, Engine::Transform* mapRoot,
                                          ISagaMapPointProvider* sagaMapPointProvider) = 0;
    // Moves the competitors with the avatar and drops the eliminated ones.
    virtual void OnStartPlayerMovementToNextLevel(int32_t moveFromLevel, int32_t moveToLevel,
                                                  int32_t remainingPlayers) = 0;
    // The advisor's text for a restricted level.
    virtual std::string GetAdvisorLocaleForCompletedLevels() = 0;
};

class PigsTreasureTroveEventPresenter final : public IPigsTreasureTroveEventPresenter {
public:
    using Interfaces = std::tuple<IPigsTreasureTroveEventPresenter>;

    static constexpr const char* AdvisorLocale = "PigsTreasureTrove-AdvisoryBird";

    void SetProgressBarEntryCallback(Callback onProgressBarEntry) override;
    void SetEventTimerExpiredCallback(Callback onEventTimerExpired) override;
    Runtime::Task<void> StartEventAsync(int32_t playerAtLevel, int32_t totalLevelsInEvent, int32_t numberOfPlayers,
                                        Runtime::DateTime eventEndTime,
                                        std::function<void()> matchmakingAction) override;
    Runtime::Task<void> TimeoutEventAsync() override;
    Runtime::Task<void> WinLevelAsync(int32_t levelCompleted, int32_t numberOfPlayersBeforeDrop,
                                      int32_t numberOfPlayers, int32_t totalPlayers) override;
    Runtime::Task<void> FailEventAsync() override;
    Runtime::Task<void> CompleteEventAsync(int32_t levelCompleted, int32_t numberOfPlayersBeforeDrop,
                                           int32_t numberOfPlayers, int32_t totalPlayers) override;
    void InitializeSagaMapVisuals(bool isEventActive, int32_t playerAtLevel, Engine::Transform* mapRoot,
                                  ISagaMapPointProvider* sagaMapPointProvider) override;
    void OnStartPlayerMovementToNextLevel(int32_t moveFromLevel, int32_t moveToLevel,
                                          int32_t remainingPlayers) override;
    std::string GetAdvisorLocaleForCompletedLevels() override;

    // One line per call, in call order ("WinLevel(1,50,44,50)").
    const std::vector<std::string>& Calls() const { return m_calls; }
    // What the progress bar would run; null until the controller has set them.
    const Callback& ProgressBarEntryCallback() const { return m_onProgressBarEntry; }
    const Callback& EventTimerExpiredCallback() const { return m_onEventTimerExpired; }

private:
    Callback m_onProgressBarEntry;
    Callback m_onEventTimerExpired;
    std::vector<std::string> m_calls;
};

}  // namespace Brask::Tezra::Saga::TreasureTrove
