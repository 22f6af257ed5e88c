#pragma once
// What the flock's guest bird cards ask of the saga map's guest birds, which builds on the flock:
// the guest bird taken along, the selection state of a guest bird and whether the player's guest
// collection holds it. Declared here in the owner's namespace; the saga map's guest bird
// controller implements it and is put into the service locator.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Saga {

enum class GuestBirdSelectionCardState : int32_t { Empty = 0, Locked = 1, Idle = 2, Active = 3 };

class IGuestBirdSelection {
public:
    virtual ~IGuestBirdSelection() = default;
    // "EmptyCard" when no guest bird is selected.
    virtual std::string GetSelectedGuestBird() const = 0;
    virtual GuestBirdSelectionCardState GetGuestBirdSelectionState(const std::string& birdId) = 0;
    virtual bool IsGuestBirdUnlocked(const std::string& birdId) = 0;
};

}  // namespace Brask::Tezra::Saga
