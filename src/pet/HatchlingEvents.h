#pragma once
// Messages of the hatchling that other features hear.

namespace Brask::Tezra::Pet {

// The hatchling popup opened (true) or closed.
struct HatchlingPopupEventArgs {
    bool Opened = false;
};

// The player fed the hatchling.
struct HatchlingFedEventArgs {};

}  // namespace Brask::Tezra::Pet
