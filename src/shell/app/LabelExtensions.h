#pragma once
// Counting a label's number up over time, one step a frame, each value in the compact form
// (thousands as "k" above 9999). The step is end / (duration / frame time), at least 1, so the
// pace is set by `end`: from 0 the count takes `duration`, from a higher start proportionally less.
// A duration of zero or less (or not a number), or a frame without time, sets `end` at once.
//
// Main thread only; the caller runs the routine.

#include <cstdint>

#include "engine/routines/Routine.h"
#include "events/ports/shell/LabelCounting.h"

namespace Engine::Widgets {
class Label;
}

namespace Code::Helpers {

struct LabelExtensions {
    // Waits `delay` seconds of game time first when it is positive. The routine ends when the
    // count reaches `end` (at once, showing `start`, when start >= end) or the label is destroyed.
    static Engine::Routine CountOverDuration(Engine::Widgets::Label* label, int32_t start, int32_t end, float duration,
                                             float delay);
};

// The count-up as the live events reach it.
class LabelCounting final : public ILabelCounting {
public:
    Engine::Routine CountOverDuration(Engine::Widgets::Label* label, int32_t start, int32_t end, float duration,
                                      float delay) override {
        return LabelExtensions::CountOverDuration(label, start, end, duration, delay);
    }
};

}  // namespace Code::Helpers
