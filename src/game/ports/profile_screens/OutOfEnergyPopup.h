#pragma once
// What the run-failed screens and the live events use of the out-of-energy popup of the profile
// screens, which sit above them and implement this (put into the service locator by the
// composition root): open the popup (its free refill offered when asked) and answer an operation
// that finishes when the popup has exited, or null when it cannot be opened.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::UI {
class UIOperation;
}

namespace Brask::Tezra::Profile {

class IOutOfEnergyPopupOpener {
public:
    virtual ~IOutOfEnergyPopupOpener() = default;
    virtual std::shared_ptr<UI::UIOperation> OpenOutOfEnergyPopup(bool freeRefillEnabled) = 0;
};

}  // namespace Brask::Tezra::Profile
