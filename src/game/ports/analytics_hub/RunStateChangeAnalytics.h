#pragma once
// What the run entry point tells the analytics hub when it reuses the current
// run state (a restart) instead of requesting a state change: the state and
// the request it would have sent. The hub implements it; the composition root
// binds it.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/system/GameState.h"

namespace Brask::Tezra::GameStates {

class RunStateInfo;

class IRunStateChangeAnalytics {
public:
    virtual ~IRunStateChangeAnalytics() = default;
    virtual void NotifyGameStateChange(::Code::System::GameState requestedState,
                                       const std::shared_ptr<const RunStateInfo>& stateInfo) = 0;
};

}  // namespace Brask::Tezra::GameStates
