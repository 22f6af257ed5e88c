#pragma once
// The dive ability's states. StatesController::SetState cancels the current state (its token, then
// OnCancel) and starts the next one's process fire-and-forget; a process steps after real-time
// delays of one fixed step and ends at its next cancellation check, so at most one step of an old
// state runs after its successor was entered. Every state cancels itself when the visuals are
// destroyed. An exception of a process is not handled: it reaches the unhandled-task logger and the
// ability stays in the state that failed.
//
// Flight --tap--> Dive (touching something above) or LoopInit --> LoopLower --> LoopUpper --> Dive;
// Dive --grounded--> Earthquake --> Crashed; damaging contacts, bumpers, slides and launchers crash
// the loop and the dive; a portal returns the loop to Flight. Main thread only.

#include <memory>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class ConstantForce2D;
class GameObject;
struct Collision2D;
}  // namespace Engine

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Gameplay::Abilities {
class IAbilityOwner;
}

namespace Brask::Tezra::Gameplay::Abilities::Dive {
class DiveAbilityConfiguration;
class DiveAbilityVisuals;
namespace Earthquake {
class EarthquakeController;
}
}  // namespace Brask::Tezra::Gameplay::Abilities::Dive

namespace Brask::Tezra::Gameplay::Abilities::Dive::States {

namespace Events {
// A loop starts; the bird's object.
struct DiveLoopEventArgs : GameStates::GameBaseEventArgs {
    explicit DiveLoopEventArgs(Engine::GameObject* object = nullptr) : GameBaseEventArgs(object), go(object) {}
    Engine::GameObject* go = nullptr;
};
// The straight dive starts; the bird's object.
struct DiveDownEventArgs : GameStates::GameBaseEventArgs {
    explicit DiveDownEventArgs(Engine::GameObject* object = nullptr) : GameBaseEventArgs(object), go(object) {}
    Engine::GameObject* go = nullptr;
};
}  // namespace Events

class StatesController;

class State {
public:
    // `controller` and `configuration` may be null for a state that does not use them.
    State(StatesController* statesController, const DiveAbilityConfiguration* configuration,
          DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner);
    virtual ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual void OnActivation() {}
    virtual void OnCollision(const Engine::Collision2D& collision, bool isNoDamageCollider) {
        (void)collision;
        (void)isNoDamageCollider;
    }
    virtual void OnEnteredBumperTrigger() {}
    virtual void OnEnteredSlide() {}
    virtual void OnBeforeTeleportation() {}
    virtual void OnAfterTeleportation(Engine::Vector3 directionOfReceivingPortal) { (void)directionOfReceivingPortal; }
    virtual void OnLauncherAttach() {}

    Runtime::Task<> ProcessAsync();
    void Cancel();
    bool IsCancelled() const noexcept { return m_cancellationTokenSource.IsCancellationRequested(); }

protected:
    virtual void OnCancel() {}
    virtual Runtime::Task<> OnProcessAsync(Runtime::CancellationToken cancellationToken);
    // One real-time delay of the fixed step.
    static Runtime::Task<> WaitForFixedUpdate(Runtime::CancellationToken cancellationToken);

    const std::shared_ptr<GameStates::IEventManager>& EventManagerAdapter() const noexcept { return m_eventManager; }
    StatesController* Controller() const noexcept { return m_statesController; }
    const DiveAbilityConfiguration* Configuration() const noexcept { return m_configuration; }
    DiveAbilityVisuals* Visuals() const;
    IAbilityOwner* AbilityOwner() const noexcept { return m_abilityOwner; }
    Engine::GameObject* BirdObject() const;
    template <class T>
    void Send(T event) const;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    StatesController* m_statesController;
    const DiveAbilityConfiguration* m_configuration;
    Engine::Ref<DiveAbilityVisuals> m_visuals;
    IAbilityOwner* m_abilityOwner;
    Runtime::CancellationTokenSource m_cancellationTokenSource;
    Runtime::CancellationTokenRegistration m_visualsDestroyed;
};

class StatesController {
public:
    StatesController(const DiveAbilityConfiguration* configuration, DiveAbilityVisuals* visuals,
                     IAbilityOwner* abilityOwner);
    // Cancels the current state.
    ~StatesController();
    StatesController(const StatesController&) = delete;
    StatesController& operator=(const StatesController&) = delete;

    const std::shared_ptr<States::State>& State() const noexcept { return m_state; }
    void SetState(std::shared_ptr<States::State> next);
    // Cancels the current state without entering another.
    void CancelCurrent();

    void SetStateFlight();
    void SetStateLoopInit();
    void SetStateLoopLower(float directionSign, float initialPositionX);
    void SetStateLoopUpper(float directionSign, float initialPositionX);
    void SetStateDive();
    void SetStateEarthquake();
    void SetStateCrashed();

private:
    std::shared_ptr<States::State> m_state;
    const DiveAbilityConfiguration* m_configuration;
    Engine::Ref<DiveAbilityVisuals> m_visuals;
    IAbilityOwner* m_abilityOwner;
};

class StateFlight final : public State {
public:
    using State::State;
    void OnActivation() override;
    void OnCollision(const Engine::Collision2D& collision, bool isNoDamageCollider) override;

protected:
    Runtime::Task<> OnProcessAsync(Runtime::CancellationToken cancellationToken) override;

private:
    bool m_hasContactWithCollider = false;
    float m_contactWithColliderTimer = 0.0f;
    Engine::Vector2 m_lastColliderContactPoint;
};

class StateLoopInit final : public State {
public:
    using State::State;
    void OnLauncherAttach() override;

protected:
    Runtime::Task<> OnProcessAsync(Runtime::CancellationToken cancellationToken) override;
};

// The reactions both loop halves share.
class StateLoopPhase : public State {
public:
    using State::State;
    void OnCollision(const Engine::Collision2D& collision, bool isNoDamageCollider) override;
    void OnEnteredBumperTrigger() override;
    void OnEnteredSlide() override;
    void OnAfterTeleportation(Engine::Vector3 directionOfReceivingPortal) override;
    void OnLauncherAttach() override;

protected:
    // Turns the bird and `direction` by one step of the loop, then moves `position` along it.
    void TurnAndAdvance(float directionSign, Engine::Vector3& direction, Engine::Vector3& position, bool turn) const;
};

class StateLoopLower final : public StateLoopPhase {
public:
    StateLoopLower(StatesController* statesController, const DiveAbilityConfiguration* configuration,
                   DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner, float directionSign,
                   float initialPositionX);

protected:
    Runtime::Task<> OnProcessAsync(Runtime::CancellationToken cancellationToken) override;

private:
    float m_directionSign;
    float m_initialPositionX;
    Engine::Vector3 m_direction;
    Engine::Vector3 m_position;
};

class StateLoopUpper final : public StateLoopPhase {
public:
    StateLoopUpper(StatesController* statesController, const DiveAbilityConfiguration* configuration,
                   DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner, float directionSign,
                   float initialPositionX);

protected:
    Runtime::Task<> OnProcessAsync(Runtime::CancellationToken cancellationToken) override;

private:
    float m_directionSign;
    float m_initialPositionX;
    float m_upperLoopLength = 0.0f;
    Engine::Vector3 m_direction;
    Engine::Vector3 m_position;
};

class StateDive final : public State {
public:
    static constexpr const char* GROUND_MATERIAL_NAME = "StaticGround";
    static constexpr float kGroundedRadius = 6.0f;

    StateDive(StatesController* statesController, const DiveAbilityConfiguration* configuration,
              DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner);

    void OnCollision(const Engine::Collision2D& collision, bool isNoDamageCollider) override;
    void OnEnteredBumperTrigger() override;
    void OnEnteredSlide() override;
    void OnAfterTeleportation(Engine::Vector3 directionOfReceivingPortal) override;
    void OnLauncherAttach() override;

    Engine::ConstantForce2D* ConstantForce() const noexcept { return m_constantForce2D.Get(); }
    float DrillTime() const noexcept { return m_drillTime; }
    bool EarthquakeCharged() const noexcept { return m_earthquakeCharged; }

protected:
    void OnCancel() override;
    Runtime::Task<> OnProcessAsync(Runtime::CancellationToken cancellationToken) override;

private:
    bool IsGrounded() const;

    bool m_initialRigidbodyConstraints = false;
    Engine::Ref<Engine::ConstantForce2D> m_constantForce2D;
    bool m_earthquakeCharged = false;
    float m_drillTime = 0.0f;
};

class StateEarthquake final : public State {
public:
    StateEarthquake(StatesController* statesController, const DiveAbilityConfiguration* configuration,
                    DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner);
    ~StateEarthquake() override;

protected:
    Runtime::Task<> OnProcessAsync(Runtime::CancellationToken cancellationToken) override;

private:
    std::unique_ptr<Earthquake::EarthquakeController> m_earthquakeController;
};

class StateCrashed final : public State {
public:
    StateCrashed(StatesController* statesController, const DiveAbilityConfiguration* configuration,
                 DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner);
};

}  // namespace Brask::Tezra::Gameplay::Abilities::Dive::States
