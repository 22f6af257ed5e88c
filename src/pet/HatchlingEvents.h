#pragma once
// Messages of the hatchling that other features hear.

namespace Brask::Tezra::Pet {

// The player fed the hatchling.
struct HatchlingFedEventArgs {};

}  // namespace Brask::Tezra::Pet
