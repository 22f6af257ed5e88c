/*
 * Merges and scales quantities in 64-bit arithmetic, then narrows each changed quantity through
 * SaturateQuantity, which clamps and logs. The sequence form of Add feeds its elements one by one
 * to the single-entry form.
 */
#include "rewards/resources/ResourceQuantityList.h"

#include <algorithm>
#include <limits>

#include "engine/Debug.h"
#include "runtime/Numeric.h"
#include "runtime/text/Format.h"

namespace Brask::Game::Commons::Resources {

int32_t SaturateQuantity(int64_t value, const char* operation, const std::string& resourceId) {
    // Exact in a double for every value inside the 32-bit range.
    const auto saturated = Runtime::SaturatingCast<int32_t>(static_cast<double>(value));
    if (saturated != value) {
        Engine::Debug::LogError(Runtime::Format("[ResourceQuantityList] {0} of {1} gives {2}, kept at {3}", operation,
                                                resourceId, value, saturated));
    }
    return saturated;
}

void ResourceQuantityList::Add(const std::optional<std::vector<ResourceQuantity>>& quantities) {
    if (!quantities) return;
    // A copy: the sequence may be this list itself.
    const std::vector<ResourceQuantity> elements = *quantities;
    for (const ResourceQuantity& element : elements) Add(element.ResourceId, element.Quantity);
}

void ResourceQuantityList::Add(const std::string& resourceId, int32_t quantity) {
    // Linear search that stops at the first match; if the list was filled with duplicates by other
    // vector operations, only the first of them grows.
    const auto entry =
        std::find_if(begin(), end(), [&](const ResourceQuantity& item) { return item.ResourceId == resourceId; });
    if (entry == end()) {
        push_back(Create(resourceId, quantity));
        return;
    }
    // One operand is widened before the sum: 2000000000 plus 500000000 gives 2500000000, which is
    // kept at 2147483647 instead of overflowing.
    entry->Quantity = SaturateQuantity(int64_t{entry->Quantity} + quantity, "Add", resourceId);
}

ResourceQuantity ResourceQuantityList::Create(std::string resourceId, int32_t quantity) {
    return ResourceQuantity{std::move(resourceId), quantity};
}

void ResourceQuantityList::Multiply(int32_t multiplier) {
    if (multiplier == 0) return;
    for (ResourceQuantity& entry : *this) {
        // A product of two 32-bit values always fits in 64 bits. A negative multiplier flips the
        // signs.
        entry.Quantity = SaturateQuantity(int64_t{entry.Quantity} * multiplier, "Multiply", entry.ResourceId);
    }
}

}  // namespace Brask::Game::Commons::Resources
