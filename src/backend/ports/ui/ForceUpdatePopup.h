#pragma once
// The full-screen force-update popup as the force-update check shows it. The UI owns the popup;
// the composition root adapts it.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::UI {

class IForceUpdatePopup {
public:
    virtual ~IForceUpdatePopup() = default;
    // Shows the popup with no init context; the task completes when it closes (it never does).
    virtual Runtime::Task<void> ShowAsync() = 0;
};

}  // namespace Brask::Tezra::UI
