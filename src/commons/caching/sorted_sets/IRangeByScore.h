#pragma once
// Reading a sorted set by score: the members scored from `start` to `stop`
// (`exclude` leaving out either end), after skipping `skip` and at most
// `take` of them, in `order`, bare or with their scores, as the type the
// caller asks for (see CacheValueTarget.h). What `take` values mean "no
// limit" is the store's to define. IRangeByScore blocks; IRangeByScoreAsync
// returns tasks.

#include <cstdint>
#include <string>
#include <vector>

#include "commons/caching/CacheValueTarget.h"
#include "commons/caching/sorted_sets/ExclusiveBound.h"
#include "commons/caching/sorted_sets/SortOrder.h"
#include "commons/caching/sorted_sets/SortedSetItem.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Caching::SortedSets {

// The arguments of a score range, passed to the store as the caller gave
// them.
struct ScoreRange {
    double Start = 0.0;
    double Stop = 0.0;
    ExclusiveBound Exclude = ExclusiveBound::None;
    int64_t Skip = 0;
    int64_t Take = 0;
    Collections::SortOrder Order = Collections::SortOrder::Ascending;

    bool operator==(const ScoreRange&) const = default;
};

class IRangeByScore {
public:
    virtual ~IRangeByScore() = default;

    template <class T>
    std::vector<T> Get(const std::string& key, double start, double stop, ExclusiveBound exclude, int64_t skip,
                       int64_t take, Collections::SortOrder order) {
        const ScoreRange range{start, stop, exclude, skip, take, order};
        return CacheDetail::Read<std::vector<T>>(
            [this, &key, &range](CacheValueTarget target) { GetCore(key, range, target); });
    }
    template <class T>
    std::vector<SortedSetItem<T>> GetWithScores(const std::string& key, double start, double stop,
                                                ExclusiveBound exclude, int64_t skip, int64_t take,
                                                Collections::SortOrder order) {
        const ScoreRange range{start, stop, exclude, skip, take, order};
        return CacheDetail::Read<std::vector<SortedSetItem<T>>>(
            [this, &key, &range](CacheValueTarget target) { GetWithScoresCore(key, range, target); });
    }

    // The type-erased forms: into a vector of T, and of SortedSetItem<T>.
    virtual void GetCore(const std::string& key, const ScoreRange& range, CacheValueTarget target) = 0;
    virtual void GetWithScoresCore(const std::string& key, const ScoreRange& range, CacheValueTarget target) = 0;
};

class IRangeByScoreAsync {
public:
    virtual ~IRangeByScoreAsync() = default;

    template <class T>
    Runtime::Task<std::vector<T>> GetAsync(std::string key, double start, double stop, ExclusiveBound exclude,
                                           int64_t skip, int64_t take, Collections::SortOrder order) {
        const ScoreRange range{start, stop, exclude, skip, take, order};
        return CacheDetail::ReadAsync<std::vector<T>>(
            [this, &key, &range](CacheValueTarget target) { return GetCoreAsync(std::move(key), range, target); });
    }
    template <class T>
    Runtime::Task<std::vector<SortedSetItem<T>>> GetWithScoresAsync(std::string key, double start, double stop,
                                                                    ExclusiveBound exclude, int64_t skip, int64_t take,
                                                                    Collections::SortOrder order) {
        const ScoreRange range{start, stop, exclude, skip, take, order};
        return CacheDetail::ReadAsync<std::vector<SortedSetItem<T>>>([this, &key, &range](CacheValueTarget target) {
            return GetWithScoresCoreAsync(std::move(key), range, target);
        });
    }

    // Fill `target` before their tasks complete.
    virtual Runtime::Task<void> GetCoreAsync(std::string key, ScoreRange range, CacheValueTarget target) = 0;
    virtual Runtime::Task<void> GetWithScoresCoreAsync(std::string key, ScoreRange range, CacheValueTarget target) = 0;
};

}  // namespace Brask::Commons::System::Caching::SortedSets
