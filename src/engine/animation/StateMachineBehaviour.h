#pragma once
// StateMachineBehaviour: code attached to an animator state, told when its
// state is entered and left. A controller file names behaviours by type (see
// RuntimeAnimatorController.h); each animator that runs the controller gets
// instances of its own, made through the type registry below when the
// animator takes the controller, and configured with the file's fields.
//
// Register every type before an animator takes a controller that names it; a
// name nobody registered is logged as an error and skipped.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Runtime::Json {
class JsonValue;
}

namespace Engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    using Factory = std::unique_ptr<StateMachineBehaviour> (*)();

    virtual ~StateMachineBehaviour() = default;

    // The "fields" of the behaviour's entry in the controller file (null
    // when it has none).
    virtual void Configure(const Runtime::Json::JsonValue& fields) { (void)fields; }
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex) {
        (void)animator;
        (void)stateInfo;
        (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex) {
        (void)animator;
        (void)stateInfo;
        (void)layerIndex;
    }

    template <class T>
        requires std::is_base_of_v<StateMachineBehaviour, T>
    static void Register(std::string typeName) {  // NOLINT(performance-unnecessary-value-param): moved on
        RegisterFactory(std::move(typeName), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    }
    static void RegisterFactory(std::string typeName, Factory factory);
    // A new behaviour of the registered type, or null.
    static std::unique_ptr<StateMachineBehaviour> Create(const std::string& typeName);
};

}  // namespace Engine
