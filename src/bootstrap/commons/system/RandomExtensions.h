#pragma once
// In-place shuffles driven by an IRandom, so that a test or a seeded source
// decides the order: from the last position down to the second, each item is
// swapped with the one at Next(position + 1).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/IRandom.h"

namespace Brask::Tezra::Commons::System {

class RandomExtensions {
public:
    RandomExtensions() = delete;

    template <class T>
    static void Shuffle(IRandom& random, std::span<T> values) {
        for (size_t position = values.size(); position-- > 1;) {
            const int32_t index = random.Next(static_cast<int32_t>(position + 1));
            std::swap(values[position], values[static_cast<size_t>(index)]);
        }
    }
    template <class T>
    static void Shuffle(IRandom& random, std::vector<T>& values) {
        Shuffle(random, std::span<T>(values));
    }
    template <class T, size_t N>
    static void Shuffle(IRandom& random, std::array<T, N>& values) {
        Shuffle(random, std::span<T>(values));
    }
};

}  // namespace Brask::Tezra::Commons::System
