#pragma once
// What the energy rules read of the progression helpers (subsystem 34): whether infinite hearts
// are active. Declared here in the owner's namespace; the owner implements it.

namespace Brask::Tezra::Progression {

class IReadOnlyInfiniteHeartController {
public:
    virtual ~IReadOnlyInfiniteHeartController() = default;
    virtual bool IsActive() const = 0;
};

}  // namespace Brask::Tezra::Progression
