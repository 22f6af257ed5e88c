#pragma once
// What the live events use of the out-of-energy popup of the profile screens, which sit above the
// live events and implement this: open the popup (its free refill offered when asked) and answer an
// operation that finishes when the popup has exited. Declared here in the owner's namespace; the
// owner takes it over.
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
