/*
 * Passes a component's routines, timed calls and enabling on to the World, with the component
 * itself as the key, and runs its methods by name from m_invokables. Exceptions thrown by those
 * methods or during cancellation are logged here instead of reaching the caller.
 */
#include "engine/scene/Behaviour.h"

#include "engine/Debug.h"
#include "engine/detail/World.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"

namespace Engine {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) { Detail::World::Require().Objects().SetEnabled(this, enabled); }

// Answers a stored flag; nothing is worked out from the object or its parents at this point.
bool Behaviour::IsActiveAndEnabled() const { return m_running; }

Coroutine Behaviour::StartCoroutine(Routine routine) {
    // Moves the routine into shared ownership, so both kinds of start go through the checks of the
    // other overload.
    return StartCoroutine(std::make_shared<Routine>(std::move(routine)));
}

Coroutine Behaviour::StartCoroutine(std::shared_ptr<IEnumerator> routine) {
    Detail::World& world = Detail::World::Require();
    if (!routine) {
        Debug::LogError("StartCoroutine on '" + Name() + "' was given no routine.");
        return {};
    }
    // A refused start is logged and answered with an empty handle, not an exception, so callers
    // can test the result.
    if (!world.CanRunRoutines(this)) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + Name() + "' is inactive!");
        return {};
    }
    return world.Routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) { Detail::World::Require().Routines().Stop(this, routine); }

void Behaviour::StopCoroutine(const std::shared_ptr<IEnumerator>& routine) {
    // Hands over only the enumerator's address; no ownership is shared for the stop.
    Detail::World::Require().Routines().Stop(this, routine.get());
}

void Behaviour::StopAllCoroutines() { Detail::World::Require().Routines().StopAll(this); }

void Behaviour::Invoke(const std::string& methodName, float time) {
    // The zero rate and false ask for a single call, where InvokeRepeating passes its own rate and
    // true.
    Detail::World::Require().Messages().Invoke(this, methodName, time, 0.0f, false);
}

void Behaviour::InvokeRepeating(const std::string& methodName, float time, float repeatRate) {
    // Zero is let through, while 0.000001 or a negative rate throws. The negated comparison also
    // catches NaN, which would slip past a plain less-than test.
    if (repeatRate != 0.0f && !(repeatRate >= 0.00001f)) {
        throw Runtime::ArgumentOutOfRangeException("repeatRate", "Invoke repeat rate has to be larger than 0.00001F");
    }
    Detail::World::Require().Messages().Invoke(this, methodName, time, repeatRate, true);
}

// Null means that no name was given; the overload below passes the address of its name instead.
void Behaviour::CancelInvoke() { Detail::World::Require().Messages().CancelInvoke(this, nullptr); }

void Behaviour::CancelInvoke(const std::string& methodName) {
    Detail::World::Require().Messages().CancelInvoke(this, &methodName);
}

bool Behaviour::IsInvoking() const { return Detail::World::Require().Messages().IsInvoking(this, nullptr); }

bool Behaviour::IsInvoking(const std::string& methodName) const {
    return Detail::World::Require().Messages().IsInvoking(this, &methodName);
}

Runtime::CancellationToken Behaviour::DestroyCancellationToken() {
    // The source is made on the first request and kept, so later calls give tokens of the same
    // source.
    if (!m_destroyToken) m_destroyToken = std::make_unique<Runtime::CancellationTokenSource>();
    return m_destroyToken->Token();
}

void Behaviour::CancelDestroyToken() {
    if (!m_destroyToken) return;
    try {
        // Cancelling can run callbacks registered on the token, so what they throw is caught and
        // logged to let the caller carry on.
        m_destroyToken->Cancel();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

// Answers whether a method of that name was found, not whether it succeeded: one that throws is
// logged and still gives true.
bool Behaviour::ReceiveMessage(const std::string& name, const std::any* argument) {
    auto found = m_invokables.find(name);
    if (found == m_invokables.end()) return false;
    // Copied: the method may register or replace invokables.
    std::function<void(const std::any*)> call = found->second.call;
    try {
        call(argument);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    return true;
}

void Behaviour::RegisterInvokable(std::string name, std::function<void()> method) {
    // The wrapper drops the argument, so a method without parameters can also be called by a
    // message that carries one.
    AddInvokable(
        std::move(name), [method = std::move(method)](const std::any*) { method(); }, false, std::any());
}

void Behaviour::AddInvokable(std::string name, std::function<void(const std::any*)> call, bool takesArgument,
                             std::any method) {
    // Assigning through operator[] makes a second registration of a name replace the first.
    m_invokables[std::move(name)] = Invokable{std::move(call), takesArgument, std::move(method)};
}

void Behaviour::ReportBadArgument(const std::string& name, bool hadArgument) const {
    // Tells apart an argument of the wrong type from one that was not supplied at all.
    if (hadArgument) {
        Debug::LogError("Failed to call function " + name + " of class " + Type().Name() +
                        ": the message argument is not of the type the function takes.");
    } else {
        Debug::LogError("Failed to call function " + name + " of class " + Type().Name() + ": calling function " +
                        name + " with no parameters but the function requires 1.");
    }
}

}  // namespace Engine
