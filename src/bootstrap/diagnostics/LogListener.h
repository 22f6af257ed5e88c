#pragma once
// The engine log and unhandled errors, as the crash handler hears them.
//
// Threads: log callbacks run on the thread that logged, as the engine log delivers them.

#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/Debug.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

using LogCallback = std::function<void(std::string_view logText, std::string_view stackTrace, Engine::LogType type)>;
using UnhandledExceptionCallback = std::function<void(const std::exception_ptr& error)>;
using CallbackId = uint64_t;

class ILogListener {
public:
    virtual ~ILogListener() = default;
    virtual CallbackId AddLogCallback(LogCallback callback) = 0;
    virtual void RemoveLogCallback(CallbackId id) = 0;
    virtual CallbackId AddUnhandledExceptionCallback(UnhandledExceptionCallback callback) = 0;
    virtual void RemoveUnhandledExceptionCallback(CallbackId id) = 0;
};

// Hears the engine log by installing a sink that forwards every message to the sink it replaced,
// then to the callbacks; the replaced sink comes back when the listener goes. Unhandled errors
// come from whatever catches them last (the task machinery's fire-and-forget reporting), which
// hands them to RaiseUnhandledException.
class StagebindLogListener final : public ILogListener {
public:
    StagebindLogListener();
    ~StagebindLogListener() override;
    StagebindLogListener(const StagebindLogListener&) = delete;
    StagebindLogListener& operator=(const StagebindLogListener&) = delete;

    CallbackId AddLogCallback(LogCallback callback) override;
    void RemoveLogCallback(CallbackId id) override;
    CallbackId AddUnhandledExceptionCallback(UnhandledExceptionCallback callback) override;
    void RemoveUnhandledExceptionCallback(CallbackId id) override;

    void RaiseUnhandledException(const std::exception_ptr& error);

private:
    Engine::Debug::Sink m_previousSink;
    std::unordered_map<CallbackId, LogCallback> m_logCallbacks;
    std::unordered_map<CallbackId, UnhandledExceptionCallback> m_exceptionCallbacks;
    CallbackId m_nextId = 1;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
