#pragma once
// What the client commons use of the UI framework's time-label presenter: the view it writes to.
// Replaced by the UI framework (subsystem 3). Main thread only.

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
