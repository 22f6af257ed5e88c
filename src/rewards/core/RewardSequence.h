#pragma once
// A lazy sequence that is computed again at each enumeration: a callable
// that makes a new generator. Nothing runs until a generator is walked.

#include <functional>
#include <vector>

#include "rewards/core/IReward.h"
#include "runtime/tasks/Generator.h"

namespace Brask::Tezra::Rewards {

template <class T>
using Sequence = std::function<Runtime::Generator<T>()>;
using RewardSequence = Sequence<RewardPtr>;

// Walks one enumeration of the sequence into a list.
template <class T>
std::vector<T> ToList(const Sequence<T>& sequence) {
    std::vector<T> list;
    for (const T& element : sequence()) list.push_back(element);
    return list;
}

}  // namespace Brask::Tezra::Rewards
