#pragma once
// A small finite-state machine over states keyed by an enumeration: states
// filed by key, one current state, moves that end the current state and begin
// the next. The application's one instance is the game-state machine.
//
// MoveTo ends the current state (which stays current during its End), makes
// the target current, begins it with the request and the previous key, and
// answers the key current afterwards. An unknown key raises
// InvalidOperationException and changes nothing. There is no queue: a move
// made from inside End or Begin runs at once.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

template <class T>
class FiniteStateMachine;

template <class T>
class State {
public:
    explicit State(T stateKey) : m_stateKey(stateKey) {}
    virtual ~State() = default;

    T StateKey() const noexcept { return m_stateKey; }
    // Null until the state is added to a machine.
    FiniteStateMachine<T>* StateMachine() const noexcept { return m_stateMachine; }

    // `eventArgs` is null for a move without a request.
    virtual void _Begin(const GameStateChangeEventArgs* eventArgs, T previousStateKey) {
        Begin(eventArgs, previousStateKey);
    }
    virtual void Begin(const GameStateChangeEventArgs*, T) {}
    virtual void _Update(float deltaTime) { Update(deltaTime); }
    virtual void Update(float) {}
    virtual void _End(State<T>* nextState) { End(nextState); }
    virtual void End(State<T>*) {}
    // The state's class name: what an ending state's breadcrumb names as the next state.
    virtual const char* StateTypeName() const { return "State"; }

private:
    friend class FiniteStateMachine<T>;
    T m_stateKey;
    FiniteStateMachine<T>* m_stateMachine = nullptr;
};

template <class T>
class FiniteStateMachine {
public:
    using Dependencies = std::tuple<std::vector<std::shared_ptr<State<T>>>>;

    explicit FiniteStateMachine(std::vector<std::shared_ptr<State<T>>> states) {
        for (auto& state : states) AddState(std::move(state));
    }
    FiniteStateMachine(const FiniteStateMachine&) = delete;
    FiniteStateMachine& operator=(const FiniteStateMachine&) = delete;

    void AddState(std::shared_ptr<State<T>> state) {
        if (state->m_stateMachine != nullptr && state->m_stateMachine != this) {
            throw Runtime::InvalidOperationException(
                "The State can only be added to the State Machine that was used to create it. ");
        }
        state->m_stateMachine = this;
        T key = state->StateKey();
        if (!m_states.emplace(key, std::move(state)).second) {
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + ToString(key));
        }
    }

    T MoveTo(T targetStateKey, const GameStateChangeEventArgs* eventArgs = nullptr) {
        auto found = m_states.find(targetStateKey);
        if (found == m_states.end()) {
            throw Runtime::InvalidOperationException("Target state did not exist. Please add the State<T> for key: '" +
                                                     ToString(targetStateKey) + "'.");
        }
        std::shared_ptr<State<T>> next = found->second;
        T previousKey{};
        if (m_currentState) {
            previousKey = m_currentState->StateKey();
            m_previousState = m_currentState;
            m_currentState->_End(next.get());
        }
        m_currentState = next;
        m_currentState->_Begin(eventArgs, previousKey);
        return m_currentState->StateKey();
    }

    void Update(float deltaTime) {
        if (m_currentState) m_currentState->_Update(deltaTime);
    }

    bool HasCurrentState() const noexcept { return m_currentState != nullptr; }
    // InvalidOperationException before the first move.
    T CurrentState() const {
        if (!m_currentState) throw Runtime::InvalidOperationException("The state machine has no current state.");
        return m_currentState->StateKey();
    }
    State<T>* CurrentStateImpl() const noexcept { return m_currentState.get(); }
    // InvalidOperationException before a move that had a current state.
    T PreviousState() const {
        if (!m_previousState) throw Runtime::InvalidOperationException("The state machine has no previous state.");
        return m_previousState->StateKey();
    }

private:
    std::unordered_map<T, std::shared_ptr<State<T>>> m_states;
    std::shared_ptr<State<T>> m_currentState;
    std::shared_ptr<State<T>> m_previousState;
};

// The game-state machine: one container singleton built from every
// State<GameState> the container holds.
class GameStateMachine final : public FiniteStateMachine<::Code::System::GameState>, public IGameStateMachine {
public:
    using Dependencies = std::tuple<std::vector<std::shared_ptr<State<::Code::System::GameState>>>>;
    using Interfaces = std::tuple<IGameStateMachine>;

    using FiniteStateMachine::FiniteStateMachine;

    ::Code::System::GameState MoveTo(::Code::System::GameState targetStateKey,
                                     const GameStateChangeEventArgs* eventArgs = nullptr) override {
        return FiniteStateMachine::MoveTo(targetStateKey, eventArgs);
    }
    bool HasCurrentState() const noexcept override { return FiniteStateMachine::HasCurrentState(); }
    ::Code::System::GameState CurrentState() const override { return FiniteStateMachine::CurrentState(); }
    ::Code::System::GameState PreviousState() const override { return FiniteStateMachine::PreviousState(); }
};

}  // namespace Brask::Tezra::GameStates
