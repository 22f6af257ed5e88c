#pragma once
// A list of resource quantities that adds amounts up per resource: after its
// own Add operations it holds at most one entry per resource identifier
// (exact comparison), in the order each identifier first appeared.
//
// Quantities are 32-bit: a sum or product beyond that range stops at the
// nearest limit and logs an error, it never wraps.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/model/resources/ResourceQuantity.h"

namespace Brask::Game::Commons::Resources {

class ResourceQuantityList : public std::vector<ResourceQuantity> {
public:
    using std::vector<ResourceQuantity>::vector;

    // Adds each element in order; an absent sequence adds nothing. The list
    // keeps entries of its own, not the elements.
    void Add(const std::optional<std::vector<ResourceQuantity>>& quantities);
    void Add(const std::string& resourceId, int32_t quantity);

    static ResourceQuantity Create(std::string resourceId, int32_t quantity);

    // Scales every entry in place; 0 leaves the list unchanged.
    void Multiply(int32_t multiplier);
};

// The 64-bit result as a quantity: saturated at the 32-bit limits, with an
// error line naming the operation and the resource when it does not fit.
int32_t SaturateQuantity(int64_t value, const char* operation, const std::string& resourceId);

}  // namespace Brask::Game::Commons::Resources
