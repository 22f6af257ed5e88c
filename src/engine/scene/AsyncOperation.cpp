/*
 * Completes an operation at most once and calls late subscribers directly.
 */
#include "engine/scene/AsyncOperation.h"

namespace Engine {

Runtime::Connection AsyncOperation::SubscribeCompleted(std::function<void(AsyncOperation&)> handler) {
    if (m_isDone) {
        handler(*this);
        return {};
    }
    return m_completed.Subscribe(std::move(handler));
}

void AsyncOperation::Complete() {
    if (m_isDone) return;
    // Set before raising, so a handler that calls Complete again returns early.
    m_isDone = true;
    m_progress = 1.0f;
    m_completed.Raise(*this);
}

}  // namespace Engine
