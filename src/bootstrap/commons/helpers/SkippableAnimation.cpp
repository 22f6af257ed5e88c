#include "bootstrap/commons/helpers/SkippableAnimation.h"

#include <vector>

#include "runtime/tasks/WhenAll.h"

namespace Brask::Tezra::Commons {

namespace {

Runtime::Task<void> FirstOf(Runtime::Task<void> animation, Runtime::Task<void> skipped) {
    std::vector<Runtime::Task<void>> both{animation, skipped};
    Runtime::Task<Runtime::Task<void>> first = Runtime::WhenAny(both);
    Runtime::Task<void> winner = co_await first;
    co_await winner;
}

}  // namespace

Runtime::Task<void> SkippableAnimation::PlayAnimation(Runtime::Task<void> animationTask) {
    // A skip source superseded by a new animation is completed, so nothing waits on it for ever.
    if (m_skip) m_skip->TrySetResult();
    m_skip.emplace();
    return FirstOf(std::move(animationTask), m_skip->Task());
}

void SkippableAnimation::SkipCurrentAnimation() {
    if (m_skip) m_skip->TrySetResult();
}

}  // namespace Brask::Tezra::Commons
