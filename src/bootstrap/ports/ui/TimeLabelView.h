#pragma once
// The view a countdown presenter of the UI framework (ui/components/TimeLabels.h) writes to. Declared
// here because the client commons' label adapter implements it; the UI's own label views do too.
// Main thread only.

#include <string>

#include "runtime/tasks/Cancellation.h"

namespace Brask::Tezra::UI {

class ITimeLabelView {
public:
    virtual ~ITimeLabelView() = default;
    // Signalled when the label's scene object is destroyed.
    virtual Runtime::CancellationToken DestroyCancellationToken() const = 0;
    virtual void SetText(std::string text) = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace Brask::Tezra::UI
