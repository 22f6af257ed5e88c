#include "bootstrap/diagnostics/LogListener.h"

#include <string>
#include <vector>

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

StagebindLogListener::StagebindLogListener() {
    m_previousSink = Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message,
                                                   std::string_view stackTrace) {
        if (m_previousSink)
            m_previousSink(type, message, stackTrace);
        else
            Engine::Debug::WriteToStandardError(type, message, stackTrace);
        // A snapshot: a callback may subscribe or unsubscribe while it runs.
        std::vector<LogCallback> callbacks;
        for (const auto& [id, callback] : m_logCallbacks) callbacks.push_back(callback);
        const std::string text(message), trace(stackTrace);
        for (const auto& callback : callbacks) callback(text, trace, type);
    });
}

StagebindLogListener::~StagebindLogListener() { Engine::Debug::SetSink(m_previousSink); }

CallbackId StagebindLogListener::AddLogCallback(LogCallback callback) {
    m_logCallbacks.emplace(m_nextId, std::move(callback));
    return m_nextId++;
}

void StagebindLogListener::RemoveLogCallback(CallbackId id) { m_logCallbacks.erase(id); }

CallbackId StagebindLogListener::AddUnhandledExceptionCallback(UnhandledExceptionCallback callback) {
    m_exceptionCallbacks.emplace(m_nextId, std::move(callback));
    return m_nextId++;
}

void StagebindLogListener::RemoveUnhandledExceptionCallback(CallbackId id) { m_exceptionCallbacks.erase(id); }

void StagebindLogListener::RaiseUnhandledException(const std::exception_ptr& error) {
    std::vector<UnhandledExceptionCallback> callbacks;
    for (const auto& [id, callback] : m_exceptionCallbacks) callbacks.push_back(callback);
    for (const auto& callback : callbacks) callback(error);
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
