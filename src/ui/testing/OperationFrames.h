#pragma once
// Runs frames until a UI operation has finished: `step` runs one frame (an engine loop's Step, a
// fixture's Frame) as long as the operation has not finished, `maxFrames` times at the most.
// Answers whether it has finished.

#include <utility>

#include "engine/EngineLoop.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::UI::Testing {

template <class Step>
bool FramesUntilFinished(const UIOperation& operation, int maxFrames, Step&& step) {
    for (int frame = 0; frame < maxFrames && !operation.HasFinished(); ++frame) step();
    return operation.HasFinished();
}

// Frames of `frameSeconds` on the loop.
inline bool FramesUntilFinished(const UIOperation& operation, int maxFrames, Engine::EngineLoop& loop,
                                double frameSeconds) {
    return FramesUntilFinished(operation, maxFrames, [&loop, frameSeconds] { loop.Step(frameSeconds); });
}

}  // namespace Brask::Tezra::UI::Testing
