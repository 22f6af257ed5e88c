/*
 * Plays the states of a controller, layer by layer, and keeps this object's own parameter values,
 * state times and behaviour instances beside the shared, read-only controller data. Initialize
 * builds that state once both a controller and Awake have arrived, then enters each layer's
 * default state. On each update a layer advances its time, raises the clip events it passed, and
 * takes at most one transition through Consume, Exit and Enter. Behaviours and event handlers run
 * in the middle of these steps and may call back into the animator or destroy it, so the code
 * rechecks its state after calling them.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationEventReceiver.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/animation/StringHash.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

// Cycles of a looping clip whose events one advance raises at most; a longer
// jump skips the rest (logged).
constexpr int64_t kMaxEventCycles = 64;

// Gives the word used in the type mismatch warning; a value outside the enum's names falls through
// to "parameter".
const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "parameter";
}

// Runs outside code, such as a behaviour's callback or an event handler, and logs what it throws,
// so one failing callback does not stop the rest of the update.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Debug::LogException(error);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

}  // namespace

// Compares hashes, not text, so the name may be either the state's short name or its full path.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int32_t hash = Engine::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

Animator::Animator() = default;

Animator::~Animator() = default;

int32_t Animator::StringToHash(std::string_view name) { return Engine::StringToHash(name); }

// Replaces the controller and drops all state built for the old one. The old states get no
// OnStateExit call. Before Awake the new controller is just stored, and Awake builds its state; a
// null controller leaves the animator with no layers and no parameters.
void Animator::SetController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    m_controller = std::move(controller);
    m_controllerPath = m_controller ? m_controller->Name() : std::string();
    // Has to be cleared before Initialize, which returns at once when it is set. The lists are
    // emptied because Initialize appends the parameters and expects fresh layers.
    m_initialized = false;
    m_parameters.clear();
    m_layers.clear();
    if (m_hasAwoken) Initialize();
}

bool Animator::LoadController(const std::string& path) {
    auto controller = RuntimeAnimatorController::Load(path);
    // A failed load leaves the present controller playing.
    if (!controller) return false;
    SetController(std::move(controller));
    return true;
}

// A controller set earlier wins over the stored path; the path is loaded only when there is none.
// If that load fails too, Initialize does nothing and the animator stays idle.
void Animator::Awake() {
    m_hasAwoken = true;
    if (!m_controller && !m_controllerPath.empty()) {
        m_controller = RuntimeAnimatorController::Load(m_controllerPath);
    }
    Initialize();
}

// Works in two passes: first it builds the parameters and every layer with its behaviours, then it
// enters the default states. Entering runs behaviours, and these may read parameters or other
// layers, which must exist by then.
void Animator::Initialize() {
    if (!m_controller || m_initialized) return;
    // Set before any callback runs, because Play refuses to work and Parameters answers empty
    // while it is false.
    m_initialized = true;
    for (const AnimatorControllerParameter& parameter : m_controller->Parameters()) {
        // Same order as the controller's list: the index found there is used directly on
        // m_parameters.
        m_parameters.push_back(
            Parameter{parameter.type, parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
    const auto& layers = m_controller->Layers();
    m_layers.resize(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        Layer& layer = m_layers[i];
        layer.weight = i == 0 ? 1.0f : 0.0f;
        // One list of behaviours per state, at the state's own index, so Enter and Exit can look
        // them up by state number.
        layer.behaviours.resize(layers[i].states.size());
        for (size_t s = 0; s < layers[i].states.size(); ++s) {
            for (const StateBehaviourSpec& spec : layers[i].states[s].behaviours) {
                auto behaviour = StateMachineBehaviour::Create(spec.type);
                if (!behaviour) {
                    Debug::LogError("Animator controller '" + m_controller->Name() + "': no state machine behaviour '" +
                                    spec.type + "' is registered.");
                    // An unregistered type costs the state just this behaviour; the others are
                    // still created.
                    continue;
                }
                // A behaviour whose Configure throws is still added, with whatever fields it had
                // taken by then.
                Guarded([&] { behaviour->Configure(spec.fields); });
                layer.behaviours[s].push_back(std::move(behaviour));
            }
        }
    }
    Ref<Animator> self(this);
    for (size_t i = 0; i < layers.size() && self; ++i) {
        Enter(static_cast<int32_t>(i), layers[i].defaultState, 0.0);
    }
}

// Forwards to the const version so that lookup and warnings exist once. Casting const away is
// valid because this overload is called on a non-const animator.
Animator::Parameter* Animator::FindParameter(int32_t id, AnimatorControllerParameterType type, const char* kind) {
    return const_cast<Parameter*>(std::as_const(*this).FindParameter(id, type, kind));
}

// Turns a name hash into the animator's own value slot, or logs a warning and answers null. The
// setters then change nothing and the getters answer 0 or false.
const Animator::Parameter* Animator::FindParameter(int32_t id, AnimatorControllerParameterType type,
                                                   const char* kind) const {
    const int32_t index = m_controller ? m_controller->FindParameter(id) : -1;
    // The size test covers a controller that is set while Awake has not run: the parameter is
    // known to the controller, but m_parameters is still empty. Values set that early are
    // therefore refused, not remembered.
    if (index < 0 || static_cast<size_t>(index) >= m_parameters.size()) {
        Debug::LogWarning("Parameter 'Hash " + std::to_string(id) + "' does not exist.");
        return nullptr;
    }
    const Parameter& parameter = m_parameters[static_cast<size_t>(index)];
    // Bool and Trigger share the boolValue field but count as different types, so SetBool on a
    // trigger is refused.
    if (parameter.type != type) {
        const std::string& name = m_controller->Parameters()[static_cast<size_t>(index)].name;
        Debug::LogWarning(std::string("Parameter '") + name + "' is a " + TypeName(parameter.type) + ", not a " + kind +
                          ".");
        return nullptr;
    }
    return &parameter;
}

// Stores the value and nothing more; transitions see it when the layer is next evaluated.
void Animator::SetFloat(int32_t id, float value) {
    if (Parameter* parameter = FindParameter(id, AnimatorControllerParameterType::Float, "float")) {
        parameter->floatValue = value;
    }
}

float Animator::GetFloat(int32_t id) const {
    const Parameter* parameter = FindParameter(id, AnimatorControllerParameterType::Float, "float");
    return parameter != nullptr ? parameter->floatValue : 0.0f;
}

void Animator::SetInteger(int32_t id, int32_t value) {
    if (Parameter* parameter = FindParameter(id, AnimatorControllerParameterType::Int, "int")) {
        parameter->intValue = value;
    }
}

int32_t Animator::GetInteger(int32_t id) const {
    const Parameter* parameter = FindParameter(id, AnimatorControllerParameterType::Int, "int");
    return parameter != nullptr ? parameter->intValue : 0;
}

void Animator::SetBool(int32_t id, bool value) {
    if (Parameter* parameter = FindParameter(id, AnimatorControllerParameterType::Bool, "bool")) {
        parameter->boolValue = value;
    }
}

bool Animator::GetBool(int32_t id) const {
    const Parameter* parameter = FindParameter(id, AnimatorControllerParameterType::Bool, "bool");
    return parameter != nullptr && parameter->boolValue;
}

// The trigger stays set across updates until a transition that names it in a condition is taken,
// or ResetTrigger clears it.
void Animator::SetTrigger(int32_t id) {
    if (Parameter* parameter = FindParameter(id, AnimatorControllerParameterType::Trigger, "trigger")) {
        parameter->boolValue = true;
    }
}

void Animator::ResetTrigger(int32_t id) {
    if (Parameter* parameter = FindParameter(id, AnimatorControllerParameterType::Trigger, "trigger")) {
        parameter->boolValue = false;
    }
}

// Gives a copy of the controller's definitions with their default values, not the animator's
// current ones. Empty until the animator is initialized.
std::vector<AnimatorControllerParameter> Animator::Parameters() const {
    if (!m_initialized) return {};
    return m_controller->Parameters();
}

int32_t Animator::ParameterCount() const { return static_cast<int32_t>(Parameters().size()); }

int32_t Animator::LayerCount() const { return static_cast<int32_t>(m_layers.size()); }

// Before initialization there are no layers, so every index throws. Callers that pass this check
// can use m_controller without a null test.
void Animator::CheckLayer(int32_t layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        throw Runtime::ArgumentOutOfRangeException("layerIndex", "Invalid layer index " + std::to_string(layer) + ".");
    }
}

float Animator::GetLayerWeight(int32_t layer) const {
    CheckLayer(layer);
    return m_layers[static_cast<size_t>(layer)].weight;
}

// The weight is stored and reported but not clamped, and it does not affect how a layer advances
// or picks transitions.
void Animator::SetLayerWeight(int32_t layer, float weight) {
    CheckLayer(layer);
    m_layers[static_cast<size_t>(layer)].weight = weight;
}

std::string Animator::GetLayerName(int32_t layer) const {
    CheckLayer(layer);
    return m_controller->Layers()[static_cast<size_t>(layer)].name;
}

int32_t Animator::GetLayerIndex(std::string_view layerName) const {
    for (int32_t i = 0; i < LayerCount(); ++i) {
        if (m_controller->Layers()[static_cast<size_t>(i)].name == layerName) return i;
    }
    return -1;
}

// Answers false for a bad layer where the other layer queries throw, so it can be asked before the
// animator is initialized.
bool Animator::HasState(int32_t layer, int32_t stateHash) const {
    if (layer < 0 || layer >= LayerCount()) return false;
    for (const AnimatorState& state : m_controller->Layers()[static_cast<size_t>(layer)].states) {
        if (state.nameHash == stateHash || state.fullPathHash == stateHash) return true;
    }
    return false;
}

// Describes a state as if it had played for the given seconds. Normalized time counts whole plays
// and is not wrapped: 3 seconds into a looping clip of 2 seconds gives 1.5.
AnimatorStateInfo Animator::StateInfo(int32_t layer, int32_t state, double time) const {
    const AnimatorState& data = m_controller->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    AnimatorStateInfo info;
    info.fullPathHash = data.fullPathHash;
    info.shortNameHash = data.nameHash;
    info.speed = data.speed;
    if (data.clip >= 0) {
        const AnimationClip& clip = m_controller->Clips()[static_cast<size_t>(data.clip)];
        info.length = clip.length;
        info.loop = clip.loop;
    } else {
        // A state without a clip counts as one second long, so its normalized time equals its
        // seconds.
        info.length = 1.0f;
    }
    // A clip of zero length counts as fully played, which also avoids dividing by zero.
    info.normalizedTime = info.length > 0.0f ? static_cast<float>(time / info.length) : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
    CheckLayer(layer);
    const Layer& current = m_layers[static_cast<size_t>(layer)];
    return StateInfo(layer, current.state, current.time);
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int32_t layer) const {
    CheckLayer(layer);
    const AnimatorState& state = m_controller->Layers()[static_cast<size_t>(layer)]
                                     .states[static_cast<size_t>(m_layers[static_cast<size_t>(layer)].state)];
    if (state.clip < 0) return {};
    // The pointer leads into the controller's own clip list, so it is good only while that
    // controller lives.
    return {AnimatorClipInfo{&m_controller->Clips()[static_cast<size_t>(state.clip)], 1.0f}};
}

std::string Animator::GetCurrentStateName(int32_t layer) const {
    CheckLayer(layer);
    return m_controller->Layers()[static_cast<size_t>(layer)]
        .states[static_cast<size_t>(m_layers[static_cast<size_t>(layer)].state)]
        .name;
}

// Tells the current state's behaviours that it ends. It leaves the layer's state and time alone,
// so it must run before Enter overwrites them.
void Animator::Exit(int32_t layer) {
    Layer& current = m_layers[static_cast<size_t>(layer)];
    const AnimatorStateInfo info = StateInfo(layer, current.state, current.time);
    Ref<Animator> self(this);
    for (const auto& behaviour : current.behaviours[static_cast<size_t>(current.state)]) {
        Guarded([&] { behaviour->OnStateExit(*this, info, layer); });
        // A callback may have destroyed this animator, and with it the list being walked, so the
        // loop must not go on.
        if (!self) return;
    }
}

// Makes the state current before calling its behaviours, so one that asks for the current state
// already sees the new one.
void Animator::Enter(int32_t layer, int32_t state, double time) {
    Layer& current = m_layers[static_cast<size_t>(layer)];
    current.state = state;
    current.time = time;
    // Lets the next advance include events placed exactly at the starting time, which an ordinary
    // advance leaves out.
    current.fresh = true;
    // Tells a RaiseEvents call still in progress that the state or its time was replaced under it.
    ++current.generation;
    const AnimatorStateInfo info = StateInfo(layer, state, time);
    Ref<Animator> self(this);
    for (const auto& behaviour : current.behaviours[static_cast<size_t>(state)]) {
        Guarded([&] { behaviour->OnStateEnter(*this, info, layer); });
        if (!self) return;
    }
}

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
    Play(Engine::StringToHash(stateName), layer, normalizedTime);
}

// Starts the first state whose short name or full path has this hash, in layer order and then
// state order. A negative layer searches all of them; a layer that does not exist ends in the
// warning below.
void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime) {
    if (!m_initialized) {
        Debug::LogWarning("Animator is not playing an AnimatorController");
        return;
    }
    const auto& layers = m_controller->Layers();
    for (int32_t i = 0; i < LayerCount(); ++i) {
        if (layer >= 0 && i != layer) continue;
        const auto& states = layers[static_cast<size_t>(i)].states;
        for (int32_t s = 0; s < static_cast<int32_t>(states.size()); ++s) {
            const AnimatorState& state = states[static_cast<size_t>(s)];
            if (state.nameHash != stateNameHash && state.fullPathHash != stateNameHash) continue;
            Layer& current = m_layers[static_cast<size_t>(i)];
            const bool fromStart = std::isinf(normalizedTime) && normalizedTime < 0.0f;
            // Negative infinity means no time was asked for. Otherwise the time is a fraction of
            // the state's length: 0.5 in a 4 second clip starts at 2 seconds.
            const double time = fromStart ? 0.0 : static_cast<double>(normalizedTime) * StateInfo(i, s, 0.0).length;
            if (current.state == s) {
                // Asking for the state already playing without a time lets it play on undisturbed.
                if (fromStart) return;
                // With a time given, the same state just jumps: its behaviours get neither an exit
                // nor an enter call.
                current.time = time;
                current.fresh = true;
                ++current.generation;
                return;
            }
            Ref<Animator> self(this);
            Exit(i);
            if (self) Enter(i, s, time);
            return;
        }
    }
    Debug::LogWarning("Animator.Play: state could not be found (hash " + std::to_string(stateNameHash) + ") on '" +
                      Name() + "'.");
}

void Animator::LateUpdate() {
    // Unscaled time keeps the animation moving while the time scale is 0.
    const float delta =
        m_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Update(delta);
}

// Advances the layers in index order. A delta of 0 is not a no-op: transitions are still
// evaluated, and a state just entered still raises the events at its starting time.
void Animator::Update(float deltaTime) {
    if (!m_initialized) return;
    Ref<Animator> self(this);
    for (int32_t i = 0; i < LayerCount() && self; ++i) {
        EvaluateLayer(i, static_cast<double>(deltaTime) * m_speed);
    }
}

// Offers the event in component order and stops at the first receiver that takes it.
bool Animator::OfferToReceivers(const AnimationEvent& event) const {
    for (Component* component : GameObject()->GetComponents<Component>()) {
        auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component);
        if (receiver != nullptr && receiver->ReceiveAnimationEvent(event)) return true;
    }
    return false;
}

// Raises the events between two times of the layer's current state, both in seconds since it
// began. Answers false when a handler destroyed the animator, swapped the controller or restarted
// the state, and the caller must then stop using what it knew of that state. Having nothing to
// raise answers true, as does time running backwards.
bool Animator::RaiseEvents(int32_t layer, double from, double to, bool inclusive) {
    Layer& current = m_layers[static_cast<size_t>(layer)];
    const AnimatorState& state =
        m_controller->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(current.state)];
    if (state.clip < 0 || to < from) return true;
    const AnimationClip& clip = m_controller->Clips()[static_cast<size_t>(state.clip)];
    if (clip.events.empty()) return true;

    struct Due {
        double at;
        const AnimationEvent* event;
    };
    std::vector<Due> due;
    // The start is left out unless inclusive, so an event on the border of two advances is raised
    // once: at 0.5 it belongs to the step from 0 to 0.5, not to the one from 0.5 to 1.
    const auto passes = [&](double at) { return (inclusive ? at >= from : at > from) && at <= to; };
    if (clip.loop && clip.length > 0.0f) {
        const double length = clip.length;
        // Finds which repeats of the clip the advance touches. With length 2, going from 1.5 to
        // 4.5 covers cycles 0 to 2; an event at 0.5 falls at 0.5, 2.5 and 4.5, and the last two
        // are raised.
        int64_t first = static_cast<int64_t>(std::floor(from / length));
        const int64_t last = static_cast<int64_t>(std::floor(to / length));
        if (last - first >= kMaxEventCycles) {
            Debug::LogWarning("Animator on '" + Name() + "' skipped the events of " +
                              std::to_string(last - first - kMaxEventCycles + 1) + " cycles of clip '" + clip.name +
                              "' in one advance.");
            // Keeps the latest cycles. From cycle 0 to 99, the first 36 are skipped and 36 to 99,
            // 64 in all, remain.
            first = last - kMaxEventCycles + 1;
        }
        for (int64_t cycle = first; cycle <= last; ++cycle) {
            for (const AnimationEvent& event : clip.events) {
                const double at = static_cast<double>(cycle) * length + event.time;
                if (passes(at)) due.push_back(Due{at, &event});
            }
        }
    } else {
        // Without looping, time runs on past the clip's end, so an event already passed is not
        // raised again.
        for (const AnimationEvent& event : clip.events) {
            if (passes(event.time)) due.push_back(Due{event.time, &event});
        }
    }

    const auto controller = m_controller;  // kept while handlers run
    const uint64_t generation = current.generation;
    Ref<Animator> self(this);
    for (const Due& entry : due) {
        const AnimationEvent& event = *entry.event;
        // The guard wraps one event at a time, so a handler that throws does not cost the events
        // after it.
        Guarded([&] {
            // Leaves only the lambda; the check after it still runs, since a receiver can change
            // the state as well.
            if (OfferToReceivers(event)) return;
            switch (event.parameter) {
                case AnimationEventParameter::None:
                    SendMessage(event.functionName);
                    break;
                case AnimationEventParameter::String:
                    // The argument's type inside std::any must match exactly when it is taken out:
                    // std::string here, then float, int32_t and an object pointer below.
                    SendMessage(event.functionName, std::any(event.stringParameter));
                    break;
                case AnimationEventParameter::Float:
                    SendMessage(event.functionName, std::any(event.floatParameter));
                    break;
                case AnimationEventParameter::Int:
                    SendMessage(event.functionName, std::any(event.intParameter));
                    break;
                case AnimationEventParameter::Object:
                    SendMessage(event.functionName, std::any(event.objectParameter.Get()));
                    break;
            }
        });
        // The order matters: members may be read only while the animator lives, and a new
        // controller may have fewer layers, so the index is used last.
        if (!self || m_controller != controller || m_layers[static_cast<size_t>(layer)].generation != generation) {
            return false;
        }
    }
    return true;
}

// True when all conditions hold, so a transition without conditions passes. If and IfNot read the
// bool that also carries triggers; the other modes read the number. Greater and Less exclude the
// threshold: a value of 5 is neither above nor below 5.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const Parameter& parameter = m_parameters[static_cast<size_t>(condition.parameter)];
        const bool isInt = parameter.type == AnimatorControllerParameterType::Int;
        const double value = isInt ? parameter.intValue : parameter.floatValue;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = parameter.boolValue;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !parameter.boolValue;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != condition.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Clears the triggers named by the transition being taken. Triggers used by other transitions stay
// set, and ordinary bools keep their value.
void Animator::Consume(const AnimatorStateTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        Parameter& parameter = m_parameters[static_cast<size_t>(condition.parameter)];
        if (parameter.type == AnimatorControllerParameterType::Trigger) parameter.boolValue = false;
    }
}

// Advances one layer: time first, then the events passed, then at most one transition.
void Animator::EvaluateLayer(int32_t layer, double deltaTime) {
    Layer& current = m_layers[static_cast<size_t>(layer)];
    const AnimatorControllerLayer& data = m_controller->Layers()[static_cast<size_t>(layer)];
    const AnimatorState& state = data.states[static_cast<size_t>(current.state)];

    const double from = current.time;
    // Read before the flag is cleared below, as it decides whether events at the exact starting
    // time are raised.
    const bool inclusive = current.fresh;
    // Time and flag are written before the events go out. A handler may call Play, which sets both
    // anew, and writing them afterwards would undo that.
    current.time += deltaTime * state.speed;
    current.fresh = false;
    // The handlers moved the layer elsewhere, so the state and transitions looked up above no
    // longer apply; the next update goes on from the new state.
    if (!RaiseEvents(layer, from, current.time, inclusive)) return;

    const float normalized = StateInfo(layer, current.state, current.time).normalizedTime;
    const auto ready = [&](const AnimatorStateTransition& transition) {
        // Normalized time is not wrapped, so an exit time of 0.75 holds back a looping state just
        // once: at 0.8 it is met, and at 1.2 in the second cycle it still is.
        if (transition.hasExitTime && normalized < transition.exitTime) return false;
        return ConditionsHold(transition);
    };
    const AnimatorStateTransition* chosen = nullptr;
    for (const AnimatorStateTransition& transition : data.anyStateTransitions) {
        // Without this, an any-state transition whose conditions stay true would restart its own
        // destination on every update.
        if (transition.destination == current.state && !transition.canTransitionToSelf) continue;
        if (ready(transition)) {
            chosen = &transition;
            break;
        }
    }
    // The state's own transitions are tried after the any-state ones, so the latter win when both
    // are ready; within a list the first ready one is taken.
    if (chosen == nullptr) {
        for (const AnimatorStateTransition& transition : state.transitions) {
            if (ready(transition)) {
                chosen = &transition;
                break;
            }
        }
    }
    if (chosen == nullptr) return;
    // Done before the behaviours run, so a trigger that one of them sets again stays set for the
    // next update.
    Consume(*chosen);
    const int32_t destination = chosen->destination;
    Ref<Animator> self(this);
    Exit(layer);
    // The new state begins at 0 and time past the exit point is not carried over: leaving a 1
    // second clip at 1.1 loses the 0.1.
    if (self) Enter(layer, destination, 0.0);
}

}  // namespace Engine
