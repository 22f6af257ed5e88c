#pragma once
// What the bird purchase, the in-run payments and the gacha shop use of the gem shop, which builds
// on them: opening the gem shop from an entry point and waiting until the player leaves it.
// Declared here in the owner's namespace; the shop subsystem implements it and puts it into the
// service locator.
//
// Main thread only.

#include "backend/partners/ports/MilestoneEvents.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Shop {

class IGemShopFactory {
public:
    virtual ~IGemShopFactory() = default;
    virtual Runtime::Task<void> CreateAndShowGemShopAsync(IAPScreenEntryPointType entryPoint) = 0;
};

}  // namespace Brask::Tezra::Shop
