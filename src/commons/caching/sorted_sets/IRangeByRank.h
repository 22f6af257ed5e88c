#pragma once
// Reading a sorted set by rank: the members from rank `start` to `stop` in
// `order`, bare or with their scores, as the type the caller asks for (see
// CacheValueTarget.h). How ranks are counted is the store's to define.
// IRangeByRank blocks; IRangeByRankAsync returns tasks.

#include <cstdint>
#include <string>
#include <vector>

#include "commons/caching/CacheValueTarget.h"
#include "commons/caching/sorted_sets/SortOrder.h"
#include "commons/caching/sorted_sets/SortedSetItem.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Caching::SortedSets {

class IRangeByRank {
public:
    virtual ~IRangeByRank() = default;

    template <class T>
    std::vector<T> Get(const std::string& key, int64_t start, int64_t stop, Collections::SortOrder order) {
        return CacheDetail::Read<std::vector<T>>(
            [this, &key, start, stop, order](CacheValueTarget target) { GetCore(key, start, stop, order, target); });
    }
    template <class T>
    std::vector<SortedSetItem<T>> GetWithScores(const std::string& key, int64_t start, int64_t stop,
                                                Collections::SortOrder order) {
        return CacheDetail::Read<std::vector<SortedSetItem<T>>>(
            [this, &key, start, stop, order](CacheValueTarget target) {
                GetWithScoresCore(key, start, stop, order, target);
            });
    }

    // The type-erased forms: into a vector of T, and of SortedSetItem<T>.
    virtual void GetCore(const std::string& key, int64_t start, int64_t stop, Collections::SortOrder order,
                         CacheValueTarget target) = 0;
    virtual void GetWithScoresCore(const std::string& key, int64_t start, int64_t stop, Collections::SortOrder order,
                                   CacheValueTarget target) = 0;
};

class IRangeByRankAsync {
public:
    virtual ~IRangeByRankAsync() = default;

    template <class T>
    Runtime::Task<std::vector<T>> GetAsync(std::string key, int64_t start, int64_t stop, Collections::SortOrder order) {
        return CacheDetail::ReadAsync<std::vector<T>>([this, &key, start, stop, order](CacheValueTarget target) {
            return GetCoreAsync(std::move(key), start, stop, order, target);
        });
    }
    template <class T>
    Runtime::Task<std::vector<SortedSetItem<T>>> GetWithScoresAsync(std::string key, int64_t start, int64_t stop,
                                                                    Collections::SortOrder order) {
        return CacheDetail::ReadAsync<std::vector<SortedSetItem<T>>>(
            [this, &key, start, stop, order](CacheValueTarget target) {
                return GetWithScoresCoreAsync(std::move(key), start, stop, order, target);
            });
    }

    // Fill `target` before their tasks complete.
    virtual Runtime::Task<void> GetCoreAsync(std::string key, int64_t start, int64_t stop, Collections::SortOrder order,
                                             CacheValueTarget target) = 0;
    virtual Runtime::Task<void> GetWithScoresCoreAsync(std::string key, int64_t start, int64_t stop,
                                                       Collections::SortOrder order, CacheValueTarget target) = 0;
};

}  // namespace Brask::Commons::System::Caching::SortedSets
