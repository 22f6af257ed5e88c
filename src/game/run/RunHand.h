#pragma once
// What the run asks of the run deck's hand and shootable factory: whether the
// hand is out of cards, how many it holds, the hat set its birds wear; the factory that turns
// cards into launched birds. The deck implements them. IRun::SetHand is handed the deck's Hand;
// the deck binds SetHandResolver (the Hand as an IRunHand) when its hand is built, and until then
// a Hand handed over gives the run no hand (it never fails by running out of cards).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

namespace Brask::Tezra::GameStates {
struct StartEventRunInfo;
}

namespace Brask::Tezra::Run {

class Hand;
class IShootableFactory;

class IRunHand {
public:
    virtual ~IRunHand() = default;
    virtual bool IsOutOfCards() const = 0;
    virtual int32_t NumberOfCardsInHand() const = 0;
    virtual void SetOverrideHatSet(const std::string& hatSetId) = 0;
};

using HandResolver = std::function<IRunHand*(Hand*)>;
void SetHandResolver(HandResolver resolver);
IRunHand* ResolveHand(Hand* hand);

// Reached through the service locator.
class IRunShootableFactoryProvider {
public:
    virtual ~IRunShootableFactoryProvider() = default;
    // `eventRunInfo` is null outside event runs.
    virtual IShootableFactory* Get(const GameStates::StartEventRunInfo* eventRunInfo) = 0;
};

}  // namespace Brask::Tezra::Run
