#pragma once
// Internal: calls whose exceptions the frame loop logs instead of passing on,
// so that one faulty handler or component does not stop the frame.

#include <exception>

#include "engine/Debug.h"
#include "runtime/Event.h"

namespace Engine::Detail {

template <class... Args>
void RaiseLogged(const Runtime::Event<Args...>& event, Args... args) {
    try {
        event.Raise(args...);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

}  // namespace Engine::Detail
