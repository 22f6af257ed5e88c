#pragma once
// Whether a shop shows and sells one of its items, and the evaluator each product asks for it.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "runtime/Enum.h"

namespace Brask::Tezra::Shop {

struct ShopItem;

enum class ShopProductAvailability : int32_t { Unavailable = 0, Available = 1, OutOfStock = 2, Hidden = 3 };
TEZRA_ENUM(ShopProductAvailability, Unavailable, Available, OutOfStock, Hidden)

class IShopProductAvailabilityEvaluator {
public:
    virtual ~IShopProductAvailabilityEvaluator() = default;
    virtual ShopProductAvailability Evaluate(const ShopItem& shopItem) = 0;
};

class IShopProductAvailabilityEvaluatorFactory {
public:
    virtual ~IShopProductAvailabilityEvaluatorFactory() = default;
    virtual std::shared_ptr<IShopProductAvailabilityEvaluator> CreateEvaluator(const ShopItem& shopItem) = 0;
};

}  // namespace Brask::Tezra::Shop
