#pragma once
// Animator: runs a RuntimeAnimatorController on its object, as state the game
// reads: the current state of each layer and its time, the parameters, the
// events of the clips and the enter/exit notifications of the states'
// behaviours. Nothing is drawn or posed.
//
// Evaluation: once a frame, in LateUpdate (after Update and the frame
// routines, so parameters set there count in the same frame), while the
// animator is enabled on an active object. Each layer's time advances by the
// frame time (scaled, or unscaled in UnscaledTime mode) times Speed() times
// the state's speed. Then:
// 1. the events of the current clip whose times the advance passed are
//    raised, in time order (a looping clip raises them again every cycle).
//    The window is (previous time, new time], and [0, new time] in the first
//    advance of a state, so an event at time 0 is raised too;
// 2. at most one transition of the layer fires: the "Any" transitions first,
//    then those of the state, in file order; the first whose conditions all
//    hold and whose exit time (if any) has been reached. The triggers it
//    tested are consumed, the state is left (OnStateExit) and the next one
//    entered at time 0 (OnStateEnter). Transitions are instantaneous.
// Triggers stay set until a transition consumes them (or ResetTrigger).
//
// An event calls, by name, the method registered under its function name on
// the behaviours of this object (Component::SendMessage), with its
// parameter when it has one; a missing receiver is logged as an error.
//
// Initialisation: the animator is initialised once it has a controller and
// has been awoken: its parameters take their defaults, the behaviours of its
// states are made, and each layer enters its default state (OnStateEnter runs
// then). Play and transitions notify at once too. Setting another controller
// starts afresh. State persists while the animator is disabled.
//
// Threads: main thread only.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/scene/Behaviour.h"
#include "runtime/Enum.h"

namespace Engine {

enum class AnimatorUpdateMode : int32_t {
    Normal = 0,
    AnimatePhysics = 1,
    UnscaledTime = 2,
};
TEZRA_ENUM(AnimatorUpdateMode, Normal, AnimatePhysics, UnscaledTime)

struct AnimatorStateInfo {
    int32_t fullPathHash = 0;
    int32_t shortNameHash = 0;
    // Plays of the clip so far: 0.5 is half-way through the first, 1.25 a
    // quarter into the second (looping clips) or past the end. A state
    // without a clip counts as one second long.
    float normalizedTime = 0.0f;
    // Seconds of one play of the clip.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    // The state's own name, or "<layer>.<state>".
    bool IsName(std::string_view name) const;
};

struct AnimatorClipInfo {
    // Valid while the animator keeps its controller.
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // The engine's hash of a state or parameter name.
    static int32_t StringToHash(std::string_view name);

    const std::shared_ptr<const RuntimeAnimatorController>& Controller() const noexcept { return m_controller; }
    void SetController(std::shared_ptr<const RuntimeAnimatorController> controller);
    // Loads the controller (or override) at the resource path and takes it;
    // false, with an error logged, when it cannot be read.
    bool LoadController(const std::string& path);
    bool IsInitialized() const noexcept { return m_initialized; }

    float Speed() const noexcept { return m_speed; }
    void SetSpeed(float speed) noexcept { m_speed = speed; }
    // Whether the animation's root motion moves the object (a record the game
    // reads; clips carry no root motion here).
    bool ApplyRootMotion() const noexcept { return m_applyRootMotion; }
    void SetApplyRootMotion(bool apply) noexcept { m_applyRootMotion = apply; }
    AnimatorUpdateMode UpdateMode() const noexcept { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) noexcept { m_updateMode = mode; }

    // Parameters by name or name hash. An unknown parameter, or one of
    // another type, is logged as a warning and changes nothing (reads answer
    // 0 / false).
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int32_t id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int32_t id) const;
    void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int32_t id, int32_t value);
    int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int32_t GetInteger(int32_t id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int32_t id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int32_t id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t id);
    // The controller's parameters (empty before initialisation).
    std::vector<AnimatorControllerParameter> Parameters() const;
    int32_t ParameterCount() const;

    // Goes to the state at once: at `normalizedTime` plays of its clip, or,
    // when none is given, from its start (and when it is already the current
    // state, nothing changes). Layer -1 takes the first layer that has the
    // state. An unknown state is logged as a warning.
    void Play(std::string_view stateName, int32_t layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int32_t stateNameHash, int32_t layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    bool HasState(int32_t layer, int32_t stateHash) const;

    int32_t LayerCount() const;
    std::string GetLayerName(int32_t layer) const;
    // -1 when there is none.
    int32_t GetLayerIndex(std::string_view layerName) const;
    // Throw ArgumentOutOfRangeException for a layer that does not exist;
    // before initialisation they answer empty values.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int32_t layer) const;
    // The name of the current state of the layer.
    std::string GetCurrentStateName(int32_t layer) const;
    // The blend weight of a layer, a record the game reads: the first layer
    // starts at 1, the others at 0. Values are kept as given. Both throw
    // ArgumentOutOfRangeException for a layer that does not exist.
    float GetLayerWeight(int32_t layer) const;
    void SetLayerWeight(int32_t layer, float weight);

    // Every behaviour of type T on the states of this animator.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& layer : m_layers) {
            for (const auto& state : layer.behaviours) {
                for (const auto& behaviour : state) {
                    if (auto* typed = dynamic_cast<T*>(behaviour.get())) found.push_back(typed);
                }
            }
        }
        return found;
    }

    // Evaluates by `deltaTime` seconds now, as a frame would.
    void Update(float deltaTime);
    using Behaviour::Update;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_controllerPath", s.m_controllerPath);
        v("m_speed", s.m_speed);
        v("m_updateMode", s.m_updateMode);
    }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Parameter {
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float floatValue = 0.0f;
        int32_t intValue = 0;
        bool boolValue = false;
    };
    struct Layer {
        int32_t state = 0;
        // Seconds into the current state.
        double time = 0.0;
        // The next advance is the state's first (its window includes 0).
        bool fresh = true;
        // Counts state changes, so that a change made while events run ends
        // the window of the state left.
        uint64_t generation = 0;
        float weight = 0.0f;
        // Per state: its behaviours.
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;
    };

    void Initialize();
    Parameter* FindParameter(int32_t id, AnimatorControllerParameterType type, const char* kind);
    const Parameter* FindParameter(int32_t id, AnimatorControllerParameterType type, const char* kind) const;
    void CheckLayer(int32_t layer) const;
    AnimatorStateInfo StateInfo(int32_t layer, int32_t state, double time) const;
    void Enter(int32_t layer, int32_t state, double time);
    void Exit(int32_t layer);
    void EvaluateLayer(int32_t layer, double deltaTime);
    // True when a receiver on the object took the event (AnimationEventReceiver.h).
    bool OfferToReceivers(const AnimationEvent& event) const;
    bool RaiseEvents(int32_t layer, double from, double to, bool inclusive);
    bool ConditionsHold(const AnimatorStateTransition& transition) const;
    void Consume(const AnimatorStateTransition& transition);

    std::string m_controllerPath;
    std::shared_ptr<const RuntimeAnimatorController> m_controller;
    float m_speed = 1.0f;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    bool m_applyRootMotion = false;
    bool m_hasAwoken = false;
    bool m_initialized = false;
    std::vector<Parameter> m_parameters;
    std::vector<Layer> m_layers;
};

}  // namespace Engine
