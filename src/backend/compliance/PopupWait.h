#pragma once
// The one-shot wait of a popup's presenter: completed by the presenter's own close, and never
// left pending when the popup goes some other way (an exit that no close announced cancels
// it) or when the presenter goes. Copies share one wait, so a popup's exit handler may hold
// one after the presenter is gone.
//
// Threads: main thread.

#include <memory>
#include <optional>

#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Backend::Compliance {

template <class T>
class PopupWait {
public:
    Runtime::Task<T> Task() const { return m_state->source.Task(); }
    // The close that starts now ends the wait with `value`, also should the popup's exit come first.
    void Closing(T value) { m_state->closing = value; }
    void Complete(T value) { m_state->source.TrySetResult(std::move(value)); }
    // The popup has gone.
    void Exited() {
        if (m_state->closing.has_value()) m_state->source.TrySetResult(*m_state->closing);
        else m_state->source.TrySetCanceled();
    }
    void Cancel() { m_state->source.TrySetCanceled(); }

private:
    struct State {
        Runtime::TaskCompletionSource<T> source;
        std::optional<T> closing;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace Brask::Tezra::Backend::Compliance
