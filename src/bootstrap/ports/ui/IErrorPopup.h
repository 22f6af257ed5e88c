#pragma once
// The shared error popup for failures the player must see. The task ends when
// the popup closes; it ends cancelled when the popup goes without closing
// (its owner destroyed), so that no waiter is left behind.
//
// Main thread only.

#include <exception>
#include <string>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::UI {

class IErrorPopup {
public:
    virtual ~IErrorPopup() = default;
    // `sourceName` names what failed (an initializer's type name).
    virtual Runtime::Task<void> ShowAsync(std::exception_ptr error, std::string sourceName) = 0;
};

}  // namespace Brask::Tezra::UI
