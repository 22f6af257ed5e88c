#pragma once
// What the silent connection check asks of the UI: switch the player's input off until the
// returned context is disposed. The UI (which builds on the server module) implements it; the
// composition root adapts its interaction provider. Main thread only.

#include <memory>

#include "runtime/IDisposable.h"

namespace Brask::Tezra::UI {

class IUserInputSwitch {
public:
    virtual ~IUserInputSwitch() = default;
    virtual std::unique_ptr<Runtime::IDisposable> DisableUserInput() = 0;
};

}  // namespace Brask::Tezra::UI
