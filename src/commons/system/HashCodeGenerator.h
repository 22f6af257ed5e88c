#pragma once
// Combines the hash codes of several values into one: the first value gives
// 17 + h, each next one value × prime + h, all in wrapping 32-bit arithmetic
// (h is ObjectExtensions::GetHash of the value, 0 for an absent one). A
// running value that wraps to exactly 0 starts afresh with the next value.
// So Hash(a) is 17 + h(a), Hash(a).And(b) is (17 + h(a)) × 23 + h(b), and
// HashEach of an empty sequence is 0. A plain value; copies are independent.

#include <cstdint>

#include "commons/system/ObjectExtensions.h"

namespace Brask::Commons::System {

class HashCodeGenerator {
public:
    HashCodeGenerator() = default;

    // Folds `obj` in with the prime 23; answers the generator as it is now.
    template <class T>
    HashCodeGenerator And(const T& obj) {
        return And(obj, 23);
    }
    template <class T>
    HashCodeGenerator And(const T& obj, int32_t prime) {
        Fold(ObjectExtensions::GetHash(obj), prime);
        return *this;
    }
    // Folds in each element of the sequence, in order, with the prime 31.
    template <class Sequence>
    HashCodeGenerator AndEach(const Sequence& obj) {
        for (const auto& element : obj) And(element, 31);
        return *this;
    }

    template <class T>
    static HashCodeGenerator Hash(const T& obj) {
        return HashCodeGenerator().And(obj);
    }
    template <class Sequence>
    static HashCodeGenerator HashEach(const Sequence& obj) {
        return HashCodeGenerator().AndEach(obj);
    }

    int32_t GetHashCode() const { return m_value; }

private:
    void Fold(int32_t hash, int32_t prime) {
        const auto value = static_cast<uint32_t>(m_value);
        const uint32_t next = value == 0 ? 17u + static_cast<uint32_t>(hash)
                                         : value * static_cast<uint32_t>(prime) + static_cast<uint32_t>(hash);
        m_value = static_cast<int32_t>(next);
    }

    int32_t m_value = 0;
};

}  // namespace Brask::Commons::System
