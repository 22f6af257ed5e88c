#pragma once
// Picks an item of a list uniformly with the given random source.

#include <cstdint>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/IRandom.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons {

class ListRandomSelector {
public:
    ListRandomSelector() = delete;
    // The index drawn from 0 to count − 1 and the item there; ArgumentException for an empty list.
    template <class T>
    static std::pair<int32_t, T> GetRandomItem(const std::vector<T>& list, System::IRandom& random) {
        if (list.empty()) throw Runtime::ArgumentException("Can't get random item from an empty list");
        const int32_t index = random.Next(0, static_cast<int32_t>(list.size()));
        return {index, list[static_cast<size_t>(index)]};
    }
};

}  // namespace Brask::Tezra::Commons
