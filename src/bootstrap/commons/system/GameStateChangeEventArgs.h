#pragma once
// The request for a change of game state, sent on the event bus. Immutable:
// both members are fixed by the constructor. The state information is shared
// with the requester and may be null when the target needs none.

#include <memory>
#include <utility>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/system/StateInfo.h"

class GameStateChangeEventArgs {
public:
    GameStateChangeEventArgs(::Code::System::GameState requestedState, std::shared_ptr<const ::StateInfo> stateInfo)
        : m_requestedState(requestedState), m_stateInfo(std::move(stateInfo)) {}

    ::Code::System::GameState RequestedState() const noexcept { return m_requestedState; }
    const std::shared_ptr<const ::StateInfo>& StateInfo() const noexcept { return m_stateInfo; }

private:
    ::Code::System::GameState m_requestedState;
    std::shared_ptr<const ::StateInfo> m_stateInfo;
};
