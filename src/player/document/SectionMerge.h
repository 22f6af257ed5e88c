#pragma once
// Small list merges the sections share.

#include <algorithm>
#include <vector>

namespace Brask::Tezra::Player::SectionMerge {

// The whole first list (duplicates included), then each element of the
// second that the result does not hold yet, in the second list's order.
template <class T>
std::vector<T> MergeUnique(const std::vector<T>& first, const std::vector<T>& second) {
    std::vector<T> merged = first;
    for (const T& item : second) {
        if (std::find(merged.begin(), merged.end(), item) == merged.end()) merged.push_back(item);
    }
    return merged;
}

// The first list's distinct elements in order, then the second's not yet present.
template <class T>
std::vector<T> DistinctUnion(const std::vector<T>& first, const std::vector<T>& second) {
    return MergeUnique(MergeUnique(std::vector<T>{}, first), second);
}

}  // namespace Brask::Tezra::Player::SectionMerge
