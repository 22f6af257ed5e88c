#pragma once
// Sequence and list helpers of the game-server model. The lazy ones are
// generators that own a copy of their input and run as they are walked; walk
// each once. "Absent" is a null pointer. Thread-safe, no state.

#include <concepts>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/Generator.h"

namespace Brask::Tezra::GameServer::Common {

class EnumerableExtensions {
public:
    // Consecutive batches of maxBatchSize elements (the last may be
    // shorter), in input order. maxBatchSize must be positive.
    template <std::ranges::input_range R>
    static Runtime::Generator<std::vector<std::ranges::range_value_t<R>>> BatchesOf(R sequence, int32_t maxBatchSize) {
        using T = std::ranges::range_value_t<R>;
        std::vector<T> batch;
        for (auto&& element : sequence) {
            batch.push_back(element);
            if (static_cast<int64_t>(batch.size()) >= maxBatchSize) {
                co_yield batch;
                batch.clear();
            }
        }
        if (!batch.empty()) co_yield batch;
    }
    // ArgumentNullException("enumerable") at once for an absent sequence.
    template <class T>
    static Runtime::Generator<std::vector<T>> BatchesOf(const std::vector<T>* sequence, int32_t maxBatchSize) {
        if (sequence == nullptr) throw Runtime::ArgumentNullException("enumerable");
        return BatchesOf(std::vector<T>(*sequence), maxBatchSize);
    }

    // The first element of each key, in input order; keys compare by ==
    // and need std::hash.
    template <std::ranges::input_range R, class KeySelector>
    static Runtime::Generator<std::ranges::range_value_t<R>> DistinctBy(R sequence, KeySelector keySelector) {
        using Key = std::remove_cvref_t<std::invoke_result_t<KeySelector&, const std::ranges::range_value_t<R>&>>;
        std::unordered_set<Key> seen;
        for (auto&& element : sequence) {
            if (seen.insert(keySelector(element)).second) co_yield element;
        }
    }

    // False when either is absent; true for the same object; otherwise
    // whether both hold equal elements in the same order.
    template <std::ranges::input_range A, std::ranges::input_range B>
    static bool IsEquivalentTo(const A* sequence, const B* other) {
        if (sequence == nullptr || other == nullptr) return false;
        if constexpr (std::is_same_v<A, B>) {
            if (sequence == other) return true;
        }
        auto left = std::ranges::begin(*sequence);
        auto right = std::ranges::begin(*other);
        const auto leftEnd = std::ranges::end(*sequence);
        const auto rightEnd = std::ranges::end(*other);
        for (; left != leftEnd && right != rightEnd; ++left, ++right) {
            if (!(*left == *right)) return false;
        }
        return left == leftEnd && right == rightEnd;
    }
};

class ListExtensions {
public:
    // A new list of copies made by each element's Clone(); elements without
    // one (texts, numbers) are copied.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        std::vector<T> copy;
        copy.reserve(list.size());
        for (const T& element : list) {
            if constexpr (requires {
                              { element.Clone() } -> std::convertible_to<T>;
                          }) {
                copy.push_back(element.Clone());
            } else {
                copy.push_back(element);
            }
        }
        return copy;
    }
};

}  // namespace Brask::Tezra::GameServer::Common
