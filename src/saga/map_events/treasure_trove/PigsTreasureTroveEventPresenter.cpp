#include "saga/map_events/treasure_trove/PigsTreasureTroveEventPresenter.h"

#include <utility>

namespace Brask::Tezra::Saga::TreasureTrove {

namespace {

std::string Line(const char* name, std::initializer_list<int32_t> values) {
    std::string text = std::string(name) + "(";
    bool first = true;
    for (int32_t value : values) {
        text += (first ? "" : ",") + std::to_string(value);
        first = false;
    }
    return text + ")";
}

}  // namespace

void PigsTreasureTroveEventPresenter::SetProgressBarEntryCallback(Callback onProgressBarEntry) {
    m_onProgressBarEntry = std::move(onProgressBarEntry);
}

void PigsTreasureTroveEventPresenter::SetEventTimerExpiredCallback(Callback onEventTimerExpired) {
    m_onEventTimerExpired = std::move(onEventTimerExpired);
}

Runtime::Task<void> PigsTreasureTroveEventPresenter::StartEventAsync(int32_t playerAtLevel, int32_t totalLevelsInEvent,
                                                                     int32_t numberOfPlayers, Runtime::DateTime,
                                                                     std::function<void()> matchmakingAction) {
    m_calls.push_back(Line("StartEvent", {playerAtLevel, totalLevelsInEvent, numberOfPlayers}));
    if (matchmakingAction) matchmakingAction();
    return Runtime::CompletedTask();
}

Runtime::Task<void> PigsTreasureTroveEventPresenter::TimeoutEventAsync() {
    m_calls.push_back("TimeoutEvent()");
    return Runtime::CompletedTask();
}

Runtime::Task<void> PigsTreasureTroveEventPresenter::WinLevelAsync(int32_t levelCompleted,
                                                                   int32_t numberOfPlayersBeforeDrop,
                                                                   int32_t numberOfPlayers, int32_t totalPlayers) {
    m_calls.push_back(Line("WinLevel", {levelCompleted, numberOfPlayersBeforeDrop, numberOfPlayers, totalPlayers}));
    return Runtime::CompletedTask();
}

Runtime::Task<void> PigsTreasureTroveEventPresenter::FailEventAsync() {
    m_calls.push_back("FailEvent()");
    return Runtime::CompletedTask();
}

Runtime::Task<void> PigsTreasureTroveEventPresenter::CompleteEventAsync(int32_t levelCompleted,
                                                                        int32_t numberOfPlayersBeforeDrop,
                                                                        int32_t numberOfPlayers, int32_t totalPlayers) {
    m_calls.push_back(
        Line("CompleteEvent", {levelCompleted, numberOfPlayersBeforeDrop, numberOfPlayers, totalPlayers}));
    return Runtime::CompletedTask();
}

void PigsTreasureTroveEventPresenter::InitializeSagaMapVisuals(bool isEventActive, int32_t playerAtLevel,
                                                               Engine::Transform*, ISagaMapPointProvider*) {
    m_calls.push_back(Line("InitializeSagaMapVisuals", {isEventActive ? 1 : 0, playerAtLevel}));
}

void PigsTreasureTroveEventPresenter::OnStartPlayerMovementToNextLevel(int32_t moveFromLevel, int32_t moveToLevel,
                                                                       int32_t remainingPlayers) {
    m_calls.push_back(Line("OnStartPlayerMovementToNextLevel", {moveFromLevel, moveToLevel, remainingPlayers}));
}

std::string PigsTreasureTroveEventPresenter::GetAdvisorLocaleForCompletedLevels() { return AdvisorLocale; }

}  // namespace Brask::Tezra::Saga::TreasureTrove
