#pragma once
// The price, card count and bird choice of the out-of-birds offer, as an event run's logic builds
// them for the offer's popup. The in-run screens (the popup's own subsystem) bring the providers'
// rules and replace the stand-in factory below; until then each stand-in only keeps what it was
// built over.
//
// Main thread only.

#include <memory>
#include <utility>

namespace Brask::Tezra::GameServer::Common::Models::Events {
class GameplayEventConfiguration;
}

namespace Brask::Tezra::RunScreens {

using GoldenPigEventPtr = std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration>;

class IOutOfBirdsCardAmountProvider {
public:
    virtual ~IOutOfBirdsCardAmountProvider() = default;
};
class IContinueCostProvider {
public:
    virtual ~IContinueCostProvider() = default;
};
class ISelectBirdsContinueCostProvider {
public:
    virtual ~ISelectBirdsContinueCostProvider() = default;
};
class IOutOfBirdsBirdIdProvider {
public:
    virtual ~IOutOfBirdsBirdIdProvider() = default;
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
    virtual std::shared_ptr<ISelectBirdsContinueCostProvider> CreateSelectBirdsContinueCostProvider() = 0;
    virtual std::shared_ptr<IOutOfBirdsBirdIdProvider> CreateEmptyBirdIdProvider() = 0;
    // The golden-pig challenge's variants, each over the challenge.
    virtual std::shared_ptr<IContinueCostProvider> CreateGoldenPigContinueCostProvider(GoldenPigEventPtr event) = 0;
    virtual std::shared_ptr<IOutOfBirdsCardAmountProvider> CreateGoldenPigCardAmountProvider(
        GoldenPigEventPtr event) = 0;
    virtual std::shared_ptr<IOutOfBirdsBirdIdProvider> CreateGoldenPigBirdIdProvider(GoldenPigEventPtr event) = 0;
};

// Stand-ins until the in-run screens bring the providers: each keeps what it is over.
struct StandInCardAmountProvider final : IOutOfBirdsCardAmountProvider {
    GoldenPigEventPtr GoldenPigEvent;
};
struct StandInContinueCostProvider final : IContinueCostProvider {
    std::shared_ptr<IOutOfBirdsCardAmountProvider> CardAmountProvider;
    GoldenPigEventPtr GoldenPigEvent;
};
struct StandInSelectBirdsContinueCostProvider final : ISelectBirdsContinueCostProvider {};
struct StandInBirdIdProvider final : IOutOfBirdsBirdIdProvider {
    GoldenPigEventPtr GoldenPigEvent;
};

class StandInOutOfBirdsOfferProviders final : public IOutOfBirdsOfferProviders {
public:
    std::shared_ptr<IOutOfBirdsCardAmountProvider> CreateCardAmountProvider() override {
        return std::make_shared<StandInCardAmountProvider>();
    }
    std::shared_ptr<IContinueCostProvider> CreateContinueCostProvider(
        std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider) override {
        auto provider = std::make_shared<StandInContinueCostProvider>();
        provider->CardAmountProvider = std::move(cardAmountProvider);
        return provider;
    }
    std::shared_ptr<ISelectBirdsContinueCostProvider> CreateSelectBirdsContinueCostProvider() override {
        return std::make_shared<StandInSelectBirdsContinueCostProvider>();
    }
    std::shared_ptr<IOutOfBirdsBirdIdProvider> CreateEmptyBirdIdProvider() override {
        return std::make_shared<StandInBirdIdProvider>();
    }
    std::shared_ptr<IContinueCostProvider> CreateGoldenPigContinueCostProvider(GoldenPigEventPtr event) override {
        auto provider = std::make_shared<StandInContinueCostProvider>();
        provider->GoldenPigEvent = std::move(event);
        return provider;
    }
    std::shared_ptr<IOutOfBirdsCardAmountProvider> CreateGoldenPigCardAmountProvider(GoldenPigEventPtr event) override {
        auto provider = std::make_shared<StandInCardAmountProvider>();
        provider->GoldenPigEvent = std::move(event);
        return provider;
    }
    std::shared_ptr<IOutOfBirdsBirdIdProvider> CreateGoldenPigBirdIdProvider(GoldenPigEventPtr event) override {
        auto provider = std::make_shared<StandInBirdIdProvider>();
        provider->GoldenPigEvent = std::move(event);
        return provider;
    }
};

}  // namespace Brask::Tezra::RunScreens
