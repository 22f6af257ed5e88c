#pragma once
// RuntimeAnimatorController: the state machine an Animator runs, read from a
// data file of our own form under the resource root (see Resources.h). The
// file is JSON:
//
//   {
//     "parameters": [{"name": "Go", "type": "Trigger"},
//                    {"name": "Speed", "type": "Float", "default": 1}],
//     "clips": [{"name": "Jump", "length": 1, "loop": false,
//                "events": [{"time": 0.5, "function": "OnAnimationEvent",
//                            "parameter": "String", "string": "Landed"},
//                           {"time": 0.6, "function": "PlayEffect",
//                            "parameter": "Object", "object": "Effects/Dust"}]}],
//     "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                 "states": [{"name": "Idle", "clip": "Idle", "speed": 1,
//                             "behaviours": [{"type": "SomeBehaviour",
//                                             "fields": {...}}]}],
//                 "transitions": [{"from": "Idle", "to": "Jump",
//                                  "conditions": [{"parameter": "Go", "mode": "If"}]},
//                                 {"from": "Jump", "to": "Idle",
//                                  "hasExitTime": true, "exitTime": 1}]}]
//   }
//
// An event's "Object" parameter names an object template (Templates.h),
// built once, kept switched off under a root that survives scene loads, and
// shared by every controller naming it; a template that does not exist is a
// format error. Event parameters: None, String, Float, Int, Object.
//
// Parameter types: Float, Int, Bool, Trigger; "default" gives the starting
// value (a number, or true/false). Condition modes: If and IfNot (a bool or
// trigger is set / not set), Greater, Less, Equals, NotEqual (against
// "threshold"). A transition from "Any" leaves whichever state is current
// (never for the state it leads to, unless "canTransitionToSelf"). A
// transition with an exit time waits until the state's normalised time
// (1 = one play of its clip) reaches it. A transition needs conditions, an
// exit time, or both. "defaultState" may be left out: the first state.
//
// An override file names a base controller and replaces clips of it:
//
//   {"base": "Animators/Bird",
//    "overrides": [{"original": "Idle", "clip": {"name": "IdleBig", "length": 2}}]}
//
// Controllers are immutable once read and shared by every animator that
// uses them; Load keeps each one read by path. Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonValue.h"

namespace Engine {

// The engine's numbering.
enum class AnimatorControllerParameterType : int32_t {
    Float = 1,
    Int = 3,
    Bool = 4,
    Trigger = 9,
};
TEZRA_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)

enum class AnimatorConditionMode : int32_t {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7,
};
TEZRA_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorControllerParameter {
    std::string name;
    int32_t nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    // Index into the controller's parameters.
    int32_t parameter = 0;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    // Index of the destination state in its layer.
    int32_t destination = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;
};

// A state machine behaviour to create on the state, by registered type name,
// with the data the file gave it.
struct StateBehaviourSpec {
    std::string type;
    Runtime::Json::JsonValue fields;
};

struct AnimatorState {
    std::string name;
    int32_t nameHash = 0;
    // Hash of "<layer name>.<state name>".
    int32_t fullPathHash = 0;
    // Index into the controller's clips, -1 for a state without a clip.
    int32_t clip = -1;
    float speed = 1.0f;
    std::vector<StateBehaviourSpec> behaviours;
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    int32_t defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

class RuntimeAnimatorController {
public:
    // The controller at the resource path (cached); null, with an error
    // logged, when there is no such resource or it is malformed.
    static std::shared_ptr<const RuntimeAnimatorController> Load(const std::string& path);
    // Reads a controller (or an override, whose base is loaded by path) from
    // its text. Throws Runtime::Json::JsonException on malformed JSON and
    // FormatException on a form that does not hold together (unknown state,
    // parameter or clip, a transition that could never fire).
    static std::shared_ptr<const RuntimeAnimatorController> Parse(const std::string& text, std::string name);

    // The path it was loaded from (or the name it was given).
    const std::string& Name() const noexcept { return m_name; }
    const std::vector<AnimationClip>& Clips() const noexcept { return m_clips; }
    const std::vector<AnimatorControllerParameter>& Parameters() const noexcept { return m_parameters; }
    const std::vector<AnimatorControllerLayer>& Layers() const noexcept { return m_layers; }
    // For an override: the controller it overrides; else null.
    const std::shared_ptr<const RuntimeAnimatorController>& BaseController() const noexcept { return m_base; }

    // Index of the parameter with that name hash, or -1.
    int32_t FindParameter(int32_t nameHash) const;

private:
    friend class RuntimeAnimatorControllerReader;

    std::string m_name;
    std::vector<AnimationClip> m_clips;
    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<AnimatorControllerLayer> m_layers;
    std::shared_ptr<const RuntimeAnimatorController> m_base;
};

}  // namespace Engine
