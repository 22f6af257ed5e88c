#pragma once
// The energy bar of the UI core's player info as the infinite-hearts
// visualization drives it. Owned by the player profile and info bars
// subsystem, which implements it, registers the provider in the service
// locator and takes these declarations over.
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "engine/routines/Routine.h"

namespace Engine {
class Object;
}

namespace Brask::Tezra::Profile {

class IEnergyBar {
public:
    virtual ~IEnergyBar() = default;
    // Hearts from `heartsBefore` on are shown as lost.
    virtual void PrepareInfiniteEnergyAnimation(int32_t heartsBefore) = 0;
    // The infinite-energy look at once, without animation.
    virtual void ShowInfiniteEnergyLook() = 0;
    // The bar stays shown while it has a dependency.
    virtual void AddDependency(const Engine::Object* dependency, bool animated) = 0;
    virtual void RemoveDependency(const Engine::Object* dependency, bool animated) = 0;
    // Keeps going while `keepGoing` answers true.
    virtual Engine::Routine PlayInfiniteEnergyAnimation(std::function<bool()> keepGoing) = 0;
};

class IEnergyBarProvider {
public:
    virtual ~IEnergyBarProvider() = default;
    // Null when the player info shows no energy bar.
    virtual IEnergyBar* EnergyBar() = 0;
};

}  // namespace Brask::Tezra::Profile
