#include "bootstrap/diagnostics/LogListener.h"

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/tasks/MainThreadDispatcher.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

// Touched on the main thread only.
struct StagebindLogListener::State {
    std::unordered_map<CallbackId, LogCallback> logCallbacks;
    std::unordered_map<CallbackId, UnhandledExceptionCallback> exceptionCallbacks;
    CallbackId nextId = 1;

    void DeliverLog(Engine::LogType type, const std::string& text, const std::string& trace) const {
        // A snapshot: a callback may subscribe or unsubscribe while it runs.
        std::vector<LogCallback> callbacks;
        for (const auto& [id, callback] : logCallbacks) callbacks.push_back(callback);
        for (const auto& callback : callbacks) callback(text, trace, type);
    }

    void DeliverException(const std::exception_ptr& error) const {
        std::vector<UnhandledExceptionCallback> callbacks;
        for (const auto& [id, callback] : exceptionCallbacks) callbacks.push_back(callback);
        for (const auto& callback : callbacks) callback(error);
    }
};

// The replaced sink; another thread may log between the install and the moment it is known.
struct StagebindLogListener::Previous {
    std::mutex mutex;
    Engine::Debug::Sink sink;
};

namespace {

// The installed sink. A named type, so the listener can tell whether the sink installed now is
// still its own.
struct ForwardingSink {
    std::function<void(Engine::LogType, const std::string&, const std::string&)> deliver;
    // The listener's replaced sink, which the two pointers below point into.
    std::shared_ptr<void> owner;
    Engine::Debug::Sink* previous = nullptr;
    std::mutex* previousMutex = nullptr;

    void operator()(Engine::LogType type, std::string_view message, std::string_view stackTrace) const {
        Engine::Debug::Sink forward;
        {
            std::lock_guard lock(*previousMutex);
            forward = *previous;
        }
        if (forward) forward(type, message, stackTrace);
        else Engine::Debug::WriteToStandardError(type, message, stackTrace);
        deliver(type, std::string(message), std::string(stackTrace));
    }
};

}  // namespace

StagebindLogListener::StagebindLogListener() : m_state(std::make_shared<State>()) {
    std::weak_ptr<State> weakState = m_state;
    m_previous = std::make_shared<Previous>();
    std::lock_guard installing(m_previous->mutex);
    ForwardingSink sink;
    sink.owner = m_previous;
    sink.previous = &m_previous->sink;
    sink.previousMutex = &m_previous->mutex;
    sink.deliver = [weakState](Engine::LogType type, const std::string& text, const std::string& trace) {
        if (Runtime::MainThreadDispatcher::IsMainThread()) {
            if (const auto state = weakState.lock()) state->DeliverLog(type, text, trace);
            return;
        }
        Runtime::MainThreadDispatcher::Post([weakState, type, text, trace] {
            if (const auto state = weakState.lock()) state->DeliverLog(type, text, trace);
        });
    };
    m_previous->sink = Engine::Debug::SetSink(std::move(sink));
    m_previousSink = m_previous->sink;
}

// The replaced sink comes back only while this listener's sink is still the one installed: a sink
// set later (another listener, a test's log capture) stays, and this one's sink, still held by it,
// keeps forwarding.
StagebindLogListener::~StagebindLogListener() {
    Engine::Debug::Sink current = Engine::Debug::SetSink(m_previousSink);
    const ForwardingSink* installed = current.target<ForwardingSink>();
    if (installed == nullptr || installed->owner != m_previous) Engine::Debug::SetSink(std::move(current));
}

CallbackId StagebindLogListener::AddLogCallback(LogCallback callback) {
    m_state->logCallbacks.emplace(m_state->nextId, std::move(callback));
    return m_state->nextId++;
}

void StagebindLogListener::RemoveLogCallback(CallbackId id) { m_state->logCallbacks.erase(id); }

CallbackId StagebindLogListener::AddUnhandledExceptionCallback(UnhandledExceptionCallback callback) {
    m_state->exceptionCallbacks.emplace(m_state->nextId, std::move(callback));
    return m_state->nextId++;
}

void StagebindLogListener::RemoveUnhandledExceptionCallback(CallbackId id) { m_state->exceptionCallbacks.erase(id); }

void StagebindLogListener::RaiseUnhandledException(const std::exception_ptr& error) {
    if (Runtime::MainThreadDispatcher::IsMainThread()) {
        m_state->DeliverException(error);
        return;
    }
    std::weak_ptr<State> weakState = m_state;
    Runtime::MainThreadDispatcher::Post([weakState, error] {
        if (const auto state = weakState.lock()) state->DeliverException(error);
    });
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
