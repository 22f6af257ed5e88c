#pragma once
// Behaviour: the base of scripted components. Adds the enabled flag, frame
// routines, invoke-by-name and message receivers to Component's lifecycle.
//
// Routines: StartCoroutine runs the routine at once up to its first yield and
// then steps it as the frame loop reaches what it yielded. Stopping a routine
// (StopCoroutine, StopAllCoroutines), deactivating the object (or a parent)
// and destroying the component end it; disabling only the component does not.
// A routine cannot be started while the object is inactive in the hierarchy
// (an error is logged and an empty handle answered).
//
// Invoke: methods are called by the name they were registered under, after a
// delay of scaled time, in the frame's invoke pass (after Update). Pending
// invokes keep running while the component is disabled or its object is
// inactive, and end when the component is destroyed. A repeating invoke runs
// at most once per frame.
//
// Messages: SendMessage and its kin (see Component) call registered methods
// of every behaviour of the object, enabled or not, but never on an object
// inactive in the hierarchy.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "runtime/tasks/Cancellation.h"

namespace Engine {

namespace Detail {
class RoutineScheduler;
}

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const noexcept { return m_enabled; }
    // OnEnable / OnDisable follow when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    // Running: enabled, on an object active in the hierarchy, and awoken.
    bool IsActiveAndEnabled() const;

    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::shared_ptr<IEnumerator> routine);
    // Stops a routine this behaviour started; others and empty handles are ignored.
    void StopCoroutine(const Coroutine& routine);
    // Stops the routine this behaviour runs over that enumerator object.
    void StopCoroutine(const std::shared_ptr<IEnumerator>& routine);
    void StopAllCoroutines();

    // Delays and the rate are in seconds of scaled time; a repeat rate of 0
    // invokes once. A name nobody registered logs an error and schedules nothing.
    void Invoke(const std::string& methodName, float time);
    // Throws ArgumentOutOfRangeException for a rate below 0.00001 other than 0.
    void InvokeRepeating(const std::string& methodName, float time, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& methodName) const;

    // The name `method` was registered under, or null.
    template <class T>
    const std::string* InvokableName(void (T::*method)()) const {
        for (const auto& [name, entry] : m_invokables) {
            if (auto* stored = std::any_cast<void (T::*)()>(&entry.method); stored != nullptr && *stored == method) {
                return &name;
            }
        }
        return nullptr;
    }

    // Cancelled when the behaviour is destroyed (after its OnDestroy), so that
    // work the behaviour started ends with it.
    Runtime::CancellationToken DestroyCancellationToken();

    // For the message functions: calls the method registered under `name`.
    // Answers whether one was registered. `argument` is null when the message
    // carries none.
    bool ReceiveMessage(const std::string& name, const std::any* argument);

protected:
    Behaviour();

    // Makes a method callable by name (Invoke, SendMessage). Register in the
    // constructor. A method with one parameter receives the message argument
    // (std::any_cast to its type); called without one, or with one of another
    // type, it logs an error instead.
    template <class T>
    void RegisterInvokable(std::string name, void (T::*method)()) {  // NOLINT(performance-unnecessary-value-param)
        T* self = static_cast<T*>(this);
        AddInvokable(
            std::move(name), [self, method](const std::any*) { (self->*method)(); }, false, method);
    }
    template <class T, class A>
    void RegisterInvokable(std::string name, void (T::*method)(A)) {  // NOLINT(performance-unnecessary-value-param)
        T* self = static_cast<T*>(this);
        using Value = std::remove_cvref_t<A>;
        std::string key = name;
        AddInvokable(
            std::move(name),
            [self, method, key](const std::any* argument) {
                if constexpr (std::is_same_v<Value, std::any>) {
                    (self->*method)(argument != nullptr ? *argument : std::any());
                } else {
                    const Value* value = argument != nullptr ? std::any_cast<Value>(argument) : nullptr;
                    if (value == nullptr) {
                        self->ReportBadArgument(key, argument != nullptr);
                        return;
                    }
                    (self->*method)(*value);
                }
            },
            true, std::any(method));
    }
    void RegisterInvokable(std::string name, std::function<void()> method);

    bool WantsToRun() const noexcept override { return m_enabled; }

private:
    friend class Detail::World;
    friend class Detail::ComponentLifecycle;
    friend class Detail::ObjectStore;
    friend class Detail::SceneStore;
    friend class Detail::MessageRouter;
    friend class Detail::RoutineScheduler;

    struct Invokable {
        std::function<void(const std::any*)> call;
        bool takesArgument = false;
        std::any method;  // the member pointer, for InvokableName
    };

    void AddInvokable(std::string name, std::function<void(const std::any*)> call, bool takesArgument, std::any method);
    void ReportBadArgument(const std::string& name, bool hadArgument) const;
    void CancelDestroyToken();

    bool m_enabled = true;
    std::unordered_map<std::string, Invokable> m_invokables;
    std::unique_ptr<Runtime::CancellationTokenSource> m_destroyToken;
    // Routines this behaviour runs, so deactivation can skip idle ones fast.
    int32_t m_routineCount = 0;
};

}  // namespace Engine
