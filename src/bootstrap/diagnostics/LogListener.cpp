#include "bootstrap/diagnostics/LogListener.h"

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

StagebindLogListener::StagebindLogListener() : m_state(std::make_shared<State>()) {
    std::weak_ptr<State> weakState = m_state;
    // Another thread may log between the install and the moment the replaced sink is known.
    struct Previous {
        std::mutex mutex;
        Engine::Debug::Sink sink;
    };
    auto previous = std::make_shared<Previous>();
    std::lock_guard installing(previous->mutex);
    previous->sink = Engine::Debug::SetSink(
        [weakState, previous](Engine::LogType type, std::string_view message, std::string_view stackTrace) {
            Engine::Debug::Sink forward;
            {
                std::lock_guard lock(previous->mutex);
                forward = previous->sink;
            }
            if (forward) forward(type, message, stackTrace);
            else Engine::Debug::WriteToStandardError(type, message, stackTrace);
            std::string text(message), trace(stackTrace);
            if (Runtime::MainThreadDispatcher::IsMainThread()) {
                if (const auto state = weakState.lock()) state->DeliverLog(type, text, trace);
                return;
            }
            Runtime::MainThreadDispatcher::Post([weakState, type, text = std::move(text), trace = std::move(trace)] {
                if (const auto state = weakState.lock()) state->DeliverLog(type, text, trace);
            });
        });
    m_previousSink = previous->sink;
}

StagebindLogListener::~StagebindLogListener() { Engine::Debug::SetSink(m_previousSink); }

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
