#pragma once
// The merge used when two copies of saved data are reconciled.

#include <algorithm>
#include <vector>

namespace Brask::Tezra::GameStates {

class MergeUtil {
public:
    MergeUtil() = delete;

    // Every element of `first` in order (its duplicates stay), then each
    // element of `second` that the result does not hold yet.
    template <class T>
    static std::vector<T> MergeUnique(const std::vector<T>& first, const std::vector<T>& second) {
        std::vector<T> merged(first);
        for (const T& element : second) {
            if (std::find(merged.begin(), merged.end(), element) == merged.end()) merged.push_back(element);
        }
        return merged;
    }
};

}  // namespace Brask::Tezra::GameStates
