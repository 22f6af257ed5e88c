#pragma once
// Questions about the run in progress for features that hold no reference to it: which run is
// current, what kind it is, which room is active and whether it belongs to a special context; and
// the two small providers of the run set-up (the event-run description test and, in
// bootstrap/ports/run/RunServices.h, the all-birds deck). Nothing here keeps run state: every answer
// is read at call time from the registered RunInfo and its current run.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/run/RunServices.h"
#include "player/sections/game/run/EventRunType.h"
#include "player/sections/game/run/RunType.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::GameStates {
using Run::EventRunType;
struct StartEventRunInfo;
class IGameStateMachine;
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Run {

class IRun;

enum class RunContext : int32_t { Default = 0, Arena = 1, GoldenPigChallenge = 2 };
TEZRA_ENUM(RunContext, Default, Arena, GoldenPigChallenge)

// Normal, Boss, ScoreLevel and HuntLevel.
bool IsSagaRunType(RunType runType);
// Tutorial and SpellTutorial.
bool IsTutorialRunType(RunType runType);

class ICurrentRunProvider {
public:
    virtual ~ICurrentRunProvider() = default;
    // Null when no run is going on.
    virtual IRun* GetCurrentRun() = 0;
};

class CurrentRunProvider final : public ICurrentRunProvider {
public:
    using Interfaces = std::tuple<ICurrentRunProvider>;

    // The current run of the RunInfo of the service locator; null without one or without a run.
    IRun* GetCurrentRun() override;
    // These three need a current run (and the first a current room): InvalidOperationException.
    int32_t CurrentRoomIndex();
    std::string GetCurrentLevelId();
    int32_t GetCurrentLevelIndex();
    bool IsSagaRun();
    bool IsTutorialRun();
    // The name of the run's state ("Loading", "Running", ...); "" without a run.
    std::string GetCurrentRunState();

    // Exact (ordinal, case-sensitive) comparison with the run type names.
    static bool IsSagaRun(const std::string& runTypeName);
    static bool IsSagaOrTutorialRun(const std::string& runTypeName);

private:
    IRun& RequireRun();
};

class RunContextResolver {
public:
    // False for a null run and for Default; ArgumentOutOfRangeException ("context") for a value
    // outside the three contexts.
    static bool IsInContext(RunContext context, const IRun* run);
};

class ICurrentEventRunChecker {
public:
    virtual ~ICurrentEventRunChecker() = default;
    virtual bool IsCurrentlyPlayingEvent(GameStates::EventRunType eventRunType) = 0;
};

class CurrentEventRunChecker final : public ICurrentEventRunChecker {
public:
    using Interfaces = std::tuple<ICurrentEventRunChecker>;
    using Dependencies =
        std::tuple<std::shared_ptr<GameStates::IGameStateMachine>, std::shared_ptr<ICurrentRunProvider>>;

    CurrentEventRunChecker(std::shared_ptr<GameStates::IGameStateMachine> gameStateController,
                           std::shared_ptr<ICurrentRunProvider> currentRunProvider);

    // True only in the EventRun state, for a current run whose description is an event run of
    // that type.
    bool IsCurrentlyPlayingEvent(GameStates::EventRunType eventRunType) override;

private:
    std::shared_ptr<GameStates::IGameStateMachine> m_gameStateController;
    std::shared_ptr<ICurrentRunProvider> m_currentRunProvider;
};

class IStartEventRunDataProvider {
public:
    virtual ~IStartEventRunDataProvider() = default;
    virtual bool ContainsValidEventInfo(const StartRunInfo& info) = 0;
    // Only after ContainsValidEventInfo answered true.
    virtual const GameStates::StartEventRunInfo& GetEventInfo(const StartRunInfo& info) = 0;
};

class StartEventRunDataProvider final : public IStartEventRunDataProvider {
public:
    using Interfaces = std::tuple<IStartEventRunDataProvider>;
    // False for a Tutorial level; else whether the info is an event-run description.
    bool ContainsValidEventInfo(const StartRunInfo& info) override;
    // InvalidCastException for a plain description.
    const GameStates::StartEventRunInfo& GetEventInfo(const StartRunInfo& info) override;
};

class RunStateProvider {
public:
    // The game states marked as run states, in ascending value order; built once.
    static const std::vector<::Code::System::GameState>& RunStates();
};

}  // namespace Brask::Tezra::Run
