#pragma once
// An animation the player can skip: the task of PlayAnimation completes when the animation does or
// when SkipCurrentAnimation is called, whichever comes first. Main thread only.

#include <optional>

#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Commons {

class SkippableAnimation {
public:
    // A fault or cancellation of the animation ends the returned task the same way.
    Runtime::Task<void> PlayAnimation(Runtime::Task<void> animationTask);
    // Nothing when nothing plays or it was skipped already.
    void SkipCurrentAnimation();

private:
    std::optional<Runtime::TaskCompletionSource<void>> m_skip;
};

}  // namespace Brask::Tezra::Commons
