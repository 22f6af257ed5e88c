#pragma once
// The price, card count and bird choice of the out-of-birds offer, as a run's logic builds them
// for the offer's popup: one small provider per question, chosen once per offer by the run's
// kind. The rules live in game/screens/out_of_birds/ContinueCost.h.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

namespace Brask::Tezra::GameServer::Common::Models::Events {
class GameplayEventConfiguration;
}
namespace Brask::Tezra::Run {
class RunProgress;
}
namespace Engine {
class GameObject;
}

namespace Brask::Tezra::RunScreens {

struct ContinueCost;

using GoldenPigEventPtr = std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration>;

class IOutOfBirdsCardAmountProvider {
public:
    virtual ~IOutOfBirdsCardAmountProvider() = default;
    // The cards of a refill after `times` earlier refills of the same kind (free or paid).
    virtual int32_t Get(int32_t times, bool isFree) = 0;
};

class IContinueCostProvider {
public:
    virtual ~IContinueCostProvider() = default;
    // A new record on every call.
    virtual ContinueCost GetCost(const Run::RunProgress& runProgress) = 0;
};

class IOutOfBirdsBirdIdProvider {
public:
    virtual ~IOutOfBirdsBirdIdProvider() = default;
    // The sprite name of the bird the offer shows; empty for none.
    virtual std::string Get() = 0;
};

// A feature's own content in the out-of-birds popup or its confirmation.
class IOutOfBirdsCustomContentProvider {
public:
    virtual ~IOutOfBirdsCustomContentProvider() = default;
    // The object to place in the popup; the popup parents it.
    virtual Engine::GameObject* GetContent() = 0;
    // False: the popup's own character and reward display stay hidden.
    virtual bool ShouldShowDefaultContent() = 0;
    // The statistic the confirmation adds to what is lost; none (the default) for nothing.
    virtual Engine::GameObject* GetRecordedStatObject() { return nullptr; }
};

// Each call builds a new provider.
class IOutOfBirdsOfferProviders {
public:
    virtual ~IOutOfBirdsOfferProviders() = default;
    // The standard offer: the card amount of the card-amount factory, the continue cost over the
    // game data, the player and that card amount, the select-birds cost over the run
    // configuration, and no specific birds.
    virtual std::shared_ptr<IOutOfBirdsCardAmountProvider> CreateCardAmountProvider() = 0;
    virtual std::shared_ptr<IContinueCostProvider> CreateContinueCostProvider(
        std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider) = 0;
    virtual std::shared_ptr<IContinueCostProvider> CreateSelectBirdsContinueCostProvider() = 0;
    virtual std::shared_ptr<IOutOfBirdsBirdIdProvider> CreateEmptyBirdIdProvider() = 0;
    // The golden-pig challenge's variants, each over the challenge.
    virtual std::shared_ptr<IContinueCostProvider> CreateGoldenPigContinueCostProvider(GoldenPigEventPtr event) = 0;
    virtual std::shared_ptr<IOutOfBirdsCardAmountProvider> CreateGoldenPigCardAmountProvider(
        GoldenPigEventPtr event) = 0;
    virtual std::shared_ptr<IOutOfBirdsBirdIdProvider> CreateGoldenPigBirdIdProvider(GoldenPigEventPtr event) = 0;
};

}  // namespace Brask::Tezra::RunScreens
