#pragma once
// The gem shop until its screens are built: opening it shows nothing (logged as a warning) and
// ends at once, as if the player had left the shop without buying. The shop's installer puts it
// into the container, from which the service locator answers IGemShopFactory.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/Debug.h"
#include "rewards/ports/store/GemShop.h"

namespace Brask::Tezra::Shop {

class GemShopFactoryStandIn final : public IGemShopFactory {
public:
    using Interfaces = std::tuple<IGemShopFactory>;

    Runtime::Task<void> CreateAndShowGemShopAsync(IAPScreenEntryPointType entryPoint) override {
        Engine::Debug::LogWarning("The gem shop is not built yet; nothing opens (entry point " +
                                  std::to_string(static_cast<int32_t>(entryPoint)) + ").");
        return Runtime::CompletedTask();
    }
};

}  // namespace Brask::Tezra::Shop
