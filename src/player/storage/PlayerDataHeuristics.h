#pragma once
// Weighs two copies of the player document by progress. Each evaluator
// compares one measure of copy A (the device copy) with copy B (the cloud
// copy) and votes -Weight (A ahead), +Weight (B ahead) or 0; the votes are
// summed per side and turned into one signed result by the configured
// strategy. The entries with the lowest priority values also give the texts
// the save-conflict popup shows beside each copy.
//
// Evaluators are found by identifier in an explicit table; a constructor
// dependency is the first object of the given list whose type is exactly the
// one asked for.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "player/storage/PlayerDataHeuristicsConfiguration.h"

class PlayerData;

namespace Brask::Tezra::Costumes {
class PersistentCostumeData;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Player::Storage {

using Configuration::PlayerDataHeuristicsConfiguration;

struct PlayerDataHeuristicEntry {
    std::string Id;
    // Negative: copy A is ahead; positive: copy B is ahead.
    int32_t HeuristicValue = 0;
    int32_t Priority = 0;
    std::string MessageA;
    std::string MessageB;
};

class IPlayerDataHeuristicEvaluator {
public:
    virtual ~IPlayerDataHeuristicEvaluator() = default;
    virtual int32_t Weight() const = 0;
    virtual int32_t Priority() const = 0;
    virtual PlayerDataHeuristicEntry Evaluate(PlayerData& a, PlayerData& b) = 0;
};

class PlayerDataHeuristicEvaluatorBase : public IPlayerDataHeuristicEvaluator {
public:
    int32_t Weight() const override { return m_weight; }
    int32_t Priority() const override { return m_priority; }
    void SetWeight(int32_t weight) { m_weight = weight; }
    void SetPriority(int32_t priority) { m_priority = priority; }

protected:
    PlayerDataHeuristicEntry CreateEntryWithPriority() const;
    // -Weight when a > b, +Weight when b > a, else the same on the second measures, else 0.
    int32_t Vote(int64_t a, int64_t b, int64_t secondA = 0, int64_t secondB = 0) const;

private:
    int32_t m_weight = 1;
    int32_t m_priority = 10000;
};

// The costume configuration as the costume evaluator reads it: released
// costumes with their tier, and each tier's multiplier.
struct CostumeScoreConfiguration {
    struct ReleasedCostume {
        std::string Id;
        std::string TierId;  // the tier's enumeration name
    };
    struct Tier {
        std::string Name;
        float Multiplier = 1.0f;
    };
    std::vector<ReleasedCostume> ReleasedCostumesFallback;
    std::vector<Tier> Tiers;
};

// The costume score of a copy: the sum over its owned parts of the
// multiplier of the part's set (1 when the set is unknown), rounded half to even.
int32_t CostumeScore(const CostumeScoreConfiguration* configuration, const Costumes::PersistentCostumeData& costumes);

// One dependency an evaluator may ask for, by exact type.
struct HeuristicDependency {
    std::type_index Type;
    std::shared_ptr<const void> Object;

    template <class T>
    static HeuristicDependency Of(std::shared_ptr<const T> object) {
        return HeuristicDependency{typeid(T), std::move(object)};
    }
};

class PlayerDataHeuristicInfo {
public:
    struct MismatchPair {
        std::vector<PlayerDataHeuristicEntry> EntriesA;
        std::vector<PlayerDataHeuristicEntry> EntriesB;
    };

    PlayerDataHeuristicInfo(std::vector<PlayerDataHeuristicEntry> entries,
                            std::shared_ptr<const PlayerDataHeuristicsConfiguration> config);

    // Sorted by ascending priority (stable).
    const std::vector<PlayerDataHeuristicEntry>& AllEntries() const { return m_entries; }
    int64_t TotalHeuristicValueA() const { return m_totalA; }
    int64_t TotalHeuristicValueB() const { return m_totalB; }
    bool IsThisResultImportantEnoughToCareAbout() const;
    int64_t GetHeuristicResult() const;
    MismatchPair GetTopPriorityMismatchingEntries(int32_t maxCount) const;

private:
    std::vector<PlayerDataHeuristicEntry> m_entries;
    std::shared_ptr<const PlayerDataHeuristicsConfiguration> m_config;
    int64_t m_totalA = 0;
    int64_t m_totalB = 0;
};

class IPlayerDataHeuristics {
public:
    virtual ~IPlayerDataHeuristics() = default;
    virtual std::shared_ptr<const PlayerDataHeuristicsConfiguration> Config() const = 0;
    virtual PlayerDataHeuristicInfo Evaluate(PlayerData& a, PlayerData& b) = 0;
};

class PlayerDataHeuristics final : public IPlayerDataHeuristics {
public:
    // Builds the evaluators of config->Evaluators in list order (an unknown
    // identifier is logged and skipped) and sorts them by priority.
    PlayerDataHeuristics(std::shared_ptr<const PlayerDataHeuristicsConfiguration> config,
                         const std::vector<HeuristicDependency>& dependencies,
                         std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr);

    std::shared_ptr<const PlayerDataHeuristicsConfiguration> Config() const override { return m_config; }
    PlayerDataHeuristicInfo Evaluate(PlayerData& a, PlayerData& b) override;

    size_t EvaluatorCount() const { return m_evaluators.size(); }

private:
    std::vector<std::unique_ptr<PlayerDataHeuristicEvaluatorBase>> m_evaluators;
    std::shared_ptr<const PlayerDataHeuristicsConfiguration> m_config;
};

// No evaluators: both totals 0, always important, result 0. Its configuration
// is the default with MinHeuristicValueToCareAbout 0 and UseLegacyMerge off.
class NullPlayerDataHeuristics final : public IPlayerDataHeuristics {
public:
    NullPlayerDataHeuristics();
    std::shared_ptr<const PlayerDataHeuristicsConfiguration> Config() const override { return m_config; }
    PlayerDataHeuristicInfo Evaluate(PlayerData& a, PlayerData& b) override;

private:
    std::shared_ptr<const PlayerDataHeuristicsConfiguration> m_config;
};

}  // namespace Brask::Tezra::Player::Storage
