#pragma once
// The engine log and unhandled errors, as the crash handler hears them.
//
// Threads: callbacks run on the main thread only, and are added and removed there. A message
// logged (or an error raised) on another thread reaches them through the main-thread dispatcher,
// at its next run, and not at all once the listener is gone.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>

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
// reach the callbacks through RaiseUnhandledException, called by whoever catches them last. A
// listener outlived by a sink installed after its own leaves that sink in place.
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
    // Shared with the installed sink and with work posted to the main thread, which hold it weakly
    // so that a late message finds the listener gone instead of dangling.
    struct State;
    struct Previous;
    Engine::Debug::Sink m_previousSink;
    std::shared_ptr<Previous> m_previous;
    std::shared_ptr<State> m_state;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
