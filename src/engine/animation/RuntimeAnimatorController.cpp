/*
 * Turns the JSON text of an animator controller into an immutable RuntimeAnimatorController that
 * animators share. Load is the entry for resources: it answers from a cache, or reads the text and
 * passes it to Parse, which deserialises it into plain file structs and lets the reader check and
 * link them. Names of clips, states and parameters become indices on the way, so the lists they
 * point into must keep their order. A file that names a base goes back through Load for that base
 * and replaces clips in a copy of it. Bad content throws inside the reader; Load logs it and
 * returns null.
 */
#include "engine/animation/RuntimeAnimatorController.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/animation/StringHash.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonRecord.h"

namespace Engine {

namespace {

// The file form; see the header.
struct ParameterFile {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    // Kept as raw JSON because its meaning depends on the parameter's type; ReadBool and
    // ReadNumber interpret it once the whole entry has been read.
    Runtime::Json::JsonValue defaultValue;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("name", s.name);
        v("type", s.type);
        // The quoted keys are the file format and need not equal the member names, so renaming a
        // member is harmless while renaming a key breaks existing files.
        v("default", s.defaultValue);
    }
};

struct EventFile {
    float time = 0.0f;
    std::string function;
    // Decides whether objectPath is looked up: ReadClip resolves it only for Object and ignores it
    // otherwise. The string, float and int values are copied whatever the kind.
    AnimationEventParameter parameter = AnimationEventParameter::None;
    std::string stringValue;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    std::string objectPath;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("time", s.time);
        v("function", s.function);
        v("parameter", s.parameter);
        v("string", s.stringValue);
        v("float", s.floatValue);
        v("int", s.intValue);
        v("object", s.objectPath);
    }
};

struct ClipFile {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<EventFile> events;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("name", s.name);
        v("length", s.length);
        v("loop", s.loop);
        v("events", s.events);
    }
};

struct BehaviourFile {
    std::string type;
    // Passed on unread in a StateBehaviourSpec, since only the behaviour named by the type can
    // tell what its fields mean. A wrong field is therefore not noticed by the checks here.
    Runtime::Json::JsonValue fields;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("type", s.type);
        v("fields", s.fields);
    }
};

struct StateFile {
    std::string name;
    // Name of a clip in the same file; ReadLayer turns it into an index. Empty means that the
    // state plays no clip.
    std::string clip;
    float speed = 1.0f;
    std::vector<BehaviourFile> behaviours;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("name", s.name);
        v("clip", s.clip);
        v("speed", s.speed);
        v("behaviours", s.behaviours);
    }
};

struct ConditionFile {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("parameter", s.parameter);
        v("mode", s.mode);
        v("threshold", s.threshold);
    }
};

struct TransitionFile {
    // A state name of the same layer, or "Any" for a transition that can leave from whichever
    // state is current.
    std::string from;
    std::string to;
    std::vector<ConditionFile> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("from", s.from);
        v("to", s.to);
        v("conditions", s.conditions);
        v("hasExitTime", s.hasExitTime);
        v("exitTime", s.exitTime);
        v("canTransitionToSelf", s.canTransitionToSelf);
    }
};

struct LayerFile {
    std::string name;
    // Empty selects the first state listed.
    std::string defaultState;
    std::vector<StateFile> states;
    std::vector<TransitionFile> transitions;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("name", s.name);
        v("defaultState", s.defaultState);
        v("states", s.states);
        v("transitions", s.transitions);
    }
};

struct OverrideFile {
    // Name of the clip to replace, as the base controller knows it, not the name of the
    // replacement.
    std::string original;
    ClipFile clip;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("original", s.original);
        v("clip", s.clip);
    }
};

struct ControllerFile {
    std::vector<ParameterFile> parameters;
    std::vector<ClipFile> clips;
    std::vector<LayerFile> layers;
    // Not empty makes the file an override: only this and the overrides are then used, and the
    // parameters, clips and layers listed above are ignored.
    std::string base;
    std::vector<OverrideFile> overrides;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("parameters", s.parameters);
        v("clips", s.clips);
        v("layers", s.layers);
        v("base", s.base);
        v("overrides", s.overrides);
    }
};

// Never returns, so callers go on without an else branch and EventTemplate can end its handler
// with no return value.
[[noreturn]] void Fail(const std::string& controller, const std::string& message) {
    throw Runtime::FormatException("Animator controller '" + controller + "': " + message);
}

// The template an event's object parameter names: the shared prototype of that path (so its
// components never run).
Ref<Object> EventTemplate(const std::string& controller, const std::string& clip, const std::string& path) {
    // Only a missing template is reworded to name the clip and the path; other exceptions of the
    // lookup pass through unchanged.
    if (path.empty()) Fail(controller, "an event of clip '" + clip + "' takes an object but names no template.");
    try {
        return Templates::Prototype(path);
    } catch (const Runtime::FileNotFoundException&) {
        Fail(controller, "an event of clip '" + clip + "' names the template '" + path + "', which does not exist.");
    }
}

AnimationClip ReadClip(const std::string& controller, const ClipFile& file) {
    if (file.name.empty()) Fail(controller, "a clip has no name.");
    // Written as a negated comparison so that NaN is refused too: NaN < 0 is false and would slip
    // past a plain test. A length of 0 is accepted.
    if (!(file.length >= 0.0f)) Fail(controller, "clip '" + file.name + "' has a negative length.");
    AnimationClip clip;
    clip.name = file.name;
    clip.length = file.length;
    clip.loop = file.loop;
    for (const EventFile& event : file.events) {
        if (event.function.empty()) Fail(controller, "an event of clip '" + file.name + "' names no function.");
        AnimationEvent read{event.time,       event.function, event.parameter, event.stringValue,
                            event.floatValue, event.intValue, nullptr};
        if (event.parameter == AnimationEventParameter::Object) {
            read.objectParameter = EventTemplate(controller, file.name, event.objectPath);
        }
        clip.events.push_back(std::move(read));
    }
    // The animator raises events in time order, while the file may list them in any order. The
    // sort is stable, so events at the same time keep their file order: a at 0.5, b at 0.2, c at
    // 0.5 become b, a, c.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

// Accepts a boolean, or a number where anything but 0 is true. Other JSON kinds, such as null or a
// string, read as false rather than failing.
bool ReadBool(const Runtime::Json::JsonValue& value) {
    const auto& json = value.Get();
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number()) return json.get<double>() != 0.0;
    return false;
}

// Counterpart of ReadBool: true counts as 1 and false as 0, and anything neither number nor
// boolean gives 0.
double ReadNumber(const Runtime::Json::JsonValue& value) {
    const auto& json = value.Get();
    if (json.is_number()) return json.get<double>();
    if (json.is_boolean()) return json.get<bool>() ? 1.0 : 0.0;
    return 0.0;
}

// Built on first use. Entries are never removed, so a controller loaded once stays alive, and
// later loads get the same object.
std::unordered_map<std::string, std::shared_ptr<const RuntimeAnimatorController>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const RuntimeAnimatorController>> cache;
    return cache;
}

}  // namespace

// Fills a controller through a mutable pointer and hands it out as const, so nothing changes it
// once animators share it.
class RuntimeAnimatorControllerReader {
public:
    static std::shared_ptr<const RuntimeAnimatorController> Read(const ControllerFile& file, std::string name) {
        auto controller = std::make_shared<RuntimeAnimatorController>();
        // Set before anything is read, because the error messages below take the controller's name
        // from here.
        controller->m_name = std::move(name);
        if (!file.base.empty()) {
            ReadOverride(*controller, file);
        } else {
            ReadGraph(*controller, file);
        }
        return controller;
    }

private:
    static void ReadOverride(RuntimeAnimatorController& controller, const ControllerFile& file) {
        const std::string& name = controller.m_name;
        // May recurse through Load when the base is itself an override. In that case the names to
        // override are those of its replacement clips, as its clip list already holds them.
        auto base = RuntimeAnimatorController::Load(file.base);
        if (!base) Fail(name, "its base controller '" + file.base + "' could not be loaded.");
        controller.m_base = base;
        // States refer to clips, and conditions to parameters, by index. Copying all three lists
        // whole keeps those indices valid in the new controller.
        controller.m_clips = base->m_clips;
        controller.m_parameters = base->m_parameters;
        controller.m_layers = base->m_layers;
        for (const OverrideFile& entry : file.overrides) {
            // Searches the base's untouched list, not the copy being changed. With idle replaced
            // by a clip named run, and run by sprint, the second entry must still find slot 1; in
            // the copy, run would now match slot 0.
            auto found = std::find_if(base->m_clips.begin(), base->m_clips.end(),
                                      [&](const AnimationClip& clip) { return clip.name == entry.original; });
            if (found == base->m_clips.end()) {
                Fail(name, "the base controller has no clip '" + entry.original + "' to override.");
            }
            // Same slot, new clip: each state holding this index plays the replacement, with its
            // own length, loop flag and events. If two entries name the same original, the later
            // one wins.
            controller.m_clips[static_cast<size_t>(found - base->m_clips.begin())] = ReadClip(name, entry.clip);
        }
    }

    static void ReadGraph(RuntimeAnimatorController& controller, const ControllerFile& file) {
        const std::string& name = controller.m_name;
        if (!file.overrides.empty()) Fail(name, "overrides need a base controller.");

        std::unordered_set<std::string> seen;
        // Parameters and clips are read before layers, since conditions and states look up their
        // indices in these lists. Parameters in particular must not be reordered afterwards.
        for (const ParameterFile& entry : file.parameters) {
            if (entry.name.empty() || !seen.insert(entry.name).second) {
                Fail(name, "parameter names must be unique and not empty ('" + entry.name + "').");
            }
            AnimatorControllerParameter parameter;
            parameter.name = entry.name;
            parameter.nameHash = StringToHash(entry.name);
            parameter.type = entry.type;
            // Only a Bool parameter can start true; a Trigger starts unset whatever its default
            // says.
            parameter.defaultBool = entry.type == AnimatorControllerParameterType::Bool && ReadBool(entry.defaultValue);
            parameter.defaultFloat = static_cast<float>(ReadNumber(entry.defaultValue));
            // Both number forms are filled whatever the type, and the integer one drops the
            // fraction: a default of 2.7 gives 2.7 and 2.
            parameter.defaultInt = static_cast<int32_t>(ReadNumber(entry.defaultValue));
            controller.m_parameters.push_back(parameter);
        }

        // Parameters and clips are separate name spaces, so a clip may share its name with a
        // parameter.
        seen.clear();
        for (const ClipFile& entry : file.clips) {
            if (!seen.insert(entry.name).second) Fail(name, "clip '" + entry.name + "' is listed twice.");
            controller.m_clips.push_back(ReadClip(name, entry));
        }

        for (const LayerFile& entry : file.layers) controller.m_layers.push_back(ReadLayer(controller, entry));
    }

    static AnimatorControllerLayer ReadLayer(const RuntimeAnimatorController& controller, const LayerFile& file) {
        const std::string& name = controller.m_name;
        AnimatorControllerLayer layer;
        layer.name = file.name;
        if (file.states.empty()) Fail(name, "layer '" + file.name + "' has no state.");
        for (const StateFile& entry : file.states) {
            // The layer under construction serves as the list of names already taken, so
            // uniqueness holds per layer and two layers may both have a state of the same name.
            if (entry.name.empty() || FindState(layer, entry.name) >= 0) {
                Fail(name, "state names of layer '" + file.name + "' must be unique and not empty.");
            }
            AnimatorState state;
            state.name = entry.name;
            state.nameHash = StringToHash(entry.name);
            // Layer and state joined by a dot: state Run of layer Base hashes "Base.Run", the form
            // that AnimatorStateInfo::IsName also accepts.
            state.fullPathHash = StringToHash(file.name + "." + entry.name);
            state.speed = entry.speed;
            if (!entry.clip.empty()) {
                auto found = std::find_if(controller.m_clips.begin(), controller.m_clips.end(),
                                          [&](const AnimationClip& clip) { return clip.name == entry.clip; });
                if (found == controller.m_clips.end()) {
                    Fail(name, "state '" + entry.name + "' plays the unknown clip '" + entry.clip + "'.");
                }
                state.clip = static_cast<int32_t>(found - controller.m_clips.begin());
            }
            for (const BehaviourFile& behaviour : entry.behaviours) {
                state.behaviours.push_back(StateBehaviourSpec{behaviour.type, behaviour.fields});
            }
            layer.states.push_back(std::move(state));
        }
        // An unknown name gives -1 and is refused by the next line; an empty one gives state 0,
        // which exists because a layer without states was refused above.
        layer.defaultState = file.defaultState.empty() ? 0 : FindState(layer, file.defaultState);
        if (layer.defaultState < 0) Fail(name, "the default state '" + file.defaultState + "' does not exist.");

        // Runs after all states are in place, so a transition may lead to a state listed later,
        // and the indices taken here stay valid.
        for (const TransitionFile& entry : file.transitions) {
            AnimatorStateTransition transition;
            transition.destination = FindState(layer, entry.to);
            if (transition.destination < 0) Fail(name, "a transition leads to the unknown state '" + entry.to + "'.");
            transition.hasExitTime = entry.hasExitTime;
            transition.exitTime = entry.exitTime;
            transition.canTransitionToSelf = entry.canTransitionToSelf;
            for (const ConditionFile& condition : entry.conditions) {
                transition.conditions.push_back(ReadCondition(controller, condition));
            }
            // With nothing to wait for, such a transition would fire at the first evaluation of
            // its state, so it is refused as a mistake in the file.
            if (transition.conditions.empty() && !transition.hasExitTime) {
                Fail(name, "the transition from '" + entry.from + "' to '" + entry.to +
                               "' has neither conditions nor an exit time.");
            }
            // Tested before the state lookup, so this word is reserved as a source. Both lists
            // keep file order, which matters because the animator takes the first transition that
            // qualifies.
            if (entry.from == "Any") {
                layer.anyStateTransitions.push_back(std::move(transition));
                continue;
            }
            const int32_t from = FindState(layer, entry.from);
            if (from < 0) Fail(name, "a transition leaves the unknown state '" + entry.from + "'.");
            layer.states[static_cast<size_t>(from)].transitions.push_back(std::move(transition));
        }
        return layer;
    }

    static AnimatorCondition ReadCondition(const RuntimeAnimatorController& controller, const ConditionFile& file) {
        const int32_t index = controller.FindParameter(StringToHash(file.parameter));
        if (index < 0) Fail(controller.m_name, "a condition tests the unknown parameter '" + file.parameter + "'.");
        const auto type = controller.m_parameters[static_cast<size_t>(index)].type;
        const bool flag =
            type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
        // Stays false for a mode outside the cases below, so an unexpected value is refused too.
        // If and IfNot need a Bool or Trigger, Greater and Less a number, and Equals and NotEqual
        // an Int: Equals on a Float parameter fails the load.
        bool fits = false;
        switch (file.mode) {
            case AnimatorConditionMode::If:
            case AnimatorConditionMode::IfNot:
                fits = flag;
                break;
            case AnimatorConditionMode::Greater:
            case AnimatorConditionMode::Less:
                fits = !flag;
                break;
            case AnimatorConditionMode::Equals:
            case AnimatorConditionMode::NotEqual:
                fits = type == AnimatorControllerParameterType::Int;
                break;
        }
        if (!fits) {
            Fail(controller.m_name, "the condition mode does not suit parameter '" + file.parameter + "'.");
        }
        return AnimatorCondition{file.mode, index, file.threshold};
    }

    // Returns the index within the layer, or -1; callers must test for -1 before using it as a
    // subscript.
    static int32_t FindState(const AnimatorControllerLayer& layer, const std::string& name) {
        for (size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) return static_cast<int32_t>(i);
        }
        return -1;
    }
};

// Throws on malformed text or content instead of logging, and does not cache its result. A base
// named in the text still goes through Load, and so through the cache.
std::shared_ptr<const RuntimeAnimatorController> RuntimeAnimatorController::Parse(const std::string& text,
                                                                                  std::string name) {
    Runtime::Json::JsonSettings settings;
    settings.Members = Runtime::Json::JsonMemberMatching::Exact;
    const auto file = Runtime::Json::Deserialize<ControllerFile>(text, settings);
    return RuntimeAnimatorControllerReader::Read(file, std::move(name));
}

std::shared_ptr<const RuntimeAnimatorController> RuntimeAnimatorController::Load(const std::string& path) {
    // The root is part of the key, so the same path under another root is a different entry. The
    // line break keeps the two parts apart: without it, root "data" with path "x/y" and root
    // "datax" with path "/y" would share a key.
    const std::string key = Resources::Root() + "\n" + path;
    auto& cache = Cache();
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    // An override chain that leads back to itself would never end.
    static std::unordered_set<std::string> loading;
    // If A is based on B and B on A, loading A marks A, then B, and the inner request for A ends
    // here with null; B then fails for lack of its base, and so does A.
    if (!loading.insert(key).second) {
        Debug::LogError("Animator controller '" + path + "' is its own base.");
        return nullptr;
    }
    // Clears the mark on every way out, so a failed load can be tried again. It is created only
    // after the insert succeeded; otherwise the inner, refused call would remove the mark of the
    // outer one still running.
    struct Unmark {
        const std::string& key;
        ~Unmark() { loading.erase(key); }
    } unmark{key};
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text.has_value()) {
        Debug::LogError("Animator controller '" + path + "' not found.");
        return nullptr;
    }
    try {
        auto controller = Parse(*text, path);
        // Only successes are stored. A missing or broken file is read again, and its error logged
        // again, at each request.
        cache.emplace(key, controller);
        return controller;
    } catch (const Runtime::Exception& error) {
        Debug::LogError("Animator controller '" + path + "' could not be read: " + error.Message());
        return nullptr;
    }
}

// Linear search by hash that returns the first match, or -1. The index is what conditions store.
int32_t RuntimeAnimatorController::FindParameter(int32_t nameHash) const {
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].nameHash == nameHash) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace Engine
