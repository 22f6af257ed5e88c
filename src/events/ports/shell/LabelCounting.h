#pragma once
// What the live events use of the shell's label count-up (LabelExtensions::CountOverDuration),
// which sits above the live events: a routine that shows the numbers from `start` to `end` on a
// label over `duration` seconds after `delay` seconds. Declared here in the owner's namespace; the
// shell implements it and the composition root puts it into the service lookup.
//
// Main thread only; the caller runs the routine.

#include <cstdint>

#include "engine/routines/Routine.h"

namespace Engine::Widgets {
class Label;
}

namespace Code::Helpers {

class ILabelCounting {
public:
    virtual ~ILabelCounting() = default;
    virtual Engine::Routine CountOverDuration(Engine::Widgets::Label* label, int32_t start, int32_t end, float duration,
                                              float delay) = 0;
};

}  // namespace Code::Helpers
