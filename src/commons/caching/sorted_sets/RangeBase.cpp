/*
 * Bridges the blocking range reads to the task forms a store supplies. A typed Get wraps its
 * result vector in a target and calls the core form here, which waits until the store's task has
 * filled it.
 */
#include "commons/caching/sorted_sets/RangeBase.h"

#include "commons/tasks/TaskHelper.h"

namespace Brask::Commons::System::Caching::SortedSets {

using Collections::SortOrder;
using Threading::Tasks::TaskHelper;

void RangeByRankBase::GetCore(const std::string& key, int64_t start, int64_t stop, SortOrder order,
                              CacheValueTarget target) {
    TaskHelper::Sync([this, key, start, stop, order, target] { return GetCoreAsync(key, start, stop, order, target); });
}

// The target here holds SortedSetItem<T> elements, not bare T, so it must go to the with-scores
// twin.
void RangeByRankBase::GetWithScoresCore(const std::string& key, int64_t start, int64_t stop, SortOrder order,
                                        CacheValueTarget target) {
    TaskHelper::Sync(
        [this, key, start, stop, order, target] { return GetWithScoresCoreAsync(key, start, stop, order, target); });
}

void RangeByScoreBase::GetCore(const std::string& key, const ScoreRange& range, CacheValueTarget target) {
    // Copies the range, since the reference points at a local of the typed Get.
    TaskHelper::Sync([this, key, range, target] { return GetCoreAsync(key, range, target); });
}

void RangeByScoreBase::GetWithScoresCore(const std::string& key, const ScoreRange& range, CacheValueTarget target) {
    TaskHelper::Sync([this, key, range, target] { return GetWithScoresCoreAsync(key, range, target); });
}

}  // namespace Brask::Commons::System::Caching::SortedSets
