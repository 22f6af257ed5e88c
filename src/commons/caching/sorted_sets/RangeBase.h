#pragma once
// The bases of sorted-set range readers: a store supplies the task forms of
// the type-erased reads; these bases give the blocking forms, each running
// its task twin with the arguments unchanged through TaskHelper::Sync (no
// defaults are filled for ranges).

#include <cstdint>
#include <string>

#include "commons/caching/sorted_sets/IRangeByRank.h"
#include "commons/caching/sorted_sets/IRangeByScore.h"

namespace Brask::Commons::System::Caching::SortedSets {

class RangeByRankBase : public IRangeByRank, public IRangeByRankAsync {
public:
    void GetCore(const std::string& key, int64_t start, int64_t stop, Collections::SortOrder order,
                 CacheValueTarget target) override;
    void GetWithScoresCore(const std::string& key, int64_t start, int64_t stop, Collections::SortOrder order,
                           CacheValueTarget target) override;

protected:
    RangeByRankBase() = default;
};

class RangeByScoreBase : public IRangeByScore, public IRangeByScoreAsync {
public:
    void GetCore(const std::string& key, const ScoreRange& range, CacheValueTarget target) override;
    void GetWithScoresCore(const std::string& key, const ScoreRange& range, CacheValueTarget target) override;

protected:
    RangeByScoreBase() = default;
};

}  // namespace Brask::Commons::System::Caching::SortedSets
