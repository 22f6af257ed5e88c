/*
 * Compares two copies of the player document and turns the comparison into votes, totals and one
 * signed result. PlayerDataHeuristics looks up a factory for each configured identifier, gives the
 * evaluator it makes its weight and priority, and later runs them all over copies A and B. Each
 * evaluator returns an entry whose sign names the copy that is ahead, with a text for each side.
 * PlayerDataHeuristicInfo sorts those entries, sums the votes per side and answers the questions
 * the merge rules ask: which side wins, whether the difference matters and which entries to show.
 */
#include "player/storage/PlayerDataHeuristics.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "engine/ui/widgets/Localization.h"
#include "player/document/PlayerData.h"

namespace Brask::Tezra::Player::Storage {

namespace {

using Strategy = PlayerDataHeuristicsConfiguration::HeuristicComparisonStrategy;

// CountEvaluator looks its suffix up on every Evaluate, while the LevelProgress factory looks its
// texts up once, when the evaluator is built.
std::string Localized(const std::string& key) { return Engine::Widgets::Localization::Get(key); }

// For the "less"/"more" pairs: A ahead shows "more" for A.
void SetPairMessages(PlayerDataHeuristicEntry& entry, const std::string& less, const std::string& more) {
    // A tie takes the else branch too, but an entry with value 0 is left out by
    // GetTopPriorityMismatchingEntries, so its texts do not reach the mismatch pairs.
    if (entry.HeuristicValue < 0) {
        entry.MessageA = more;
        entry.MessageB = less;
    } else {
        entry.MessageA = less;
        entry.MessageB = more;
    }
}

// An evaluator over one measure (and an optional second one) with a
// "less"/"more" pair of messages.
class MeasureEvaluator : public PlayerDataHeuristicEvaluatorBase {
public:
    using Measure = std::function<int64_t(PlayerData&)>;

    MeasureEvaluator(std::string identifier, Measure first, Measure second, std::string less, std::string more)
        : m_identifier(std::move(identifier)),
          m_first(std::move(first)),
          m_second(std::move(second)),
          m_less(std::move(less)),
          m_more(std::move(more)) {}

    PlayerDataHeuristicEntry Evaluate(PlayerData& a, PlayerData& b) override {
        PlayerDataHeuristicEntry entry = CreateEntryWithPriority();
        entry.Id = m_identifier;
        // An empty m_second means there is no tie-breaker, and calling an empty std::function
        // would throw. Vote then uses its default second pair, 0 and 0, and equal first measures
        // give 0.
        entry.HeuristicValue =
            m_second ? Vote(m_first(a), m_first(b), m_second(a), m_second(b)) : Vote(m_first(a), m_first(b));
        SetPairMessages(entry, m_less, m_more);
        return entry;
    }

private:
    std::string m_identifier;
    Measure m_first;
    // Empty for evaluators whose table entry passes nullptr here.
    Measure m_second;
    std::string m_less;
    std::string m_more;
};

// An evaluator that shows each copy's own count with a localised suffix.
class CountEvaluator : public PlayerDataHeuristicEvaluatorBase {
public:
    CountEvaluator(std::string identifier, std::function<int64_t(PlayerData&)> measure, std::string suffixKey)
        : m_identifier(std::move(identifier)), m_measure(std::move(measure)), m_suffixKey(std::move(suffixKey)) {}

    PlayerDataHeuristicEntry Evaluate(PlayerData& a, PlayerData& b) override {
        PlayerDataHeuristicEntry entry = CreateEntryWithPriority();
        entry.Id = m_identifier;
        const int64_t countA = m_measure(a);
        const int64_t countB = m_measure(b);
        // The vote depends on the counts, but the texts show both counts whichever side is ahead:
        // 120 against 95 gives A a vote and the texts "120 ..." and "95 ...".
        entry.HeuristicValue = Vote(countA, countB);
        const std::string suffix = Localized(m_suffixKey);
        entry.MessageA = std::to_string(countA) + " " + suffix;
        entry.MessageB = std::to_string(countB) + " " + suffix;
        return entry;
    }

private:
    std::string m_identifier;
    std::function<int64_t(PlayerData&)> m_measure;
    std::string m_suffixKey;
};

class CostumeEvaluator final : public PlayerDataHeuristicEvaluatorBase {
public:
    explicit CostumeEvaluator(std::shared_ptr<const CostumeScoreConfiguration> configuration)
        : m_configuration(std::move(configuration)) {}

    // Without a configuration each owned part scores 1, so the evaluator then compares plain part
    // counts.
    PlayerDataHeuristicEntry Evaluate(PlayerData& a, PlayerData& b) override {
        PlayerDataHeuristicEntry entry = CreateEntryWithPriority();
        entry.Id = "Costume";
        entry.HeuristicValue = Vote(CostumeScore(m_configuration.get(), *a.CostumeData),
                                    CostumeScore(m_configuration.get(), *b.CostumeData));
        SetPairMessages(entry, "TODO Less costumes", "TODO More costumes");
        return entry;
    }

private:
    std::shared_ptr<const CostumeScoreConfiguration> m_configuration;
};

// Finds the dependencies a constructor asks for, logging the ones missing.
class Dependencies {
public:
    Dependencies(const std::vector<HeuristicDependency>& list, Commons::Logging::IDebugLogger* logger)
        : m_list(list), m_logger(logger) {}

    template <class T>
    std::shared_ptr<const T> Get(const std::string& identifier, const char* typeName) const {
        for (const auto& dependency : m_list) {
            // The types must be identical, as a base or derived type does not match. That equality
            // is what makes the cast from void valid for an object stored through
            // HeuristicDependency::Of. The first match ends the search, even if its object is
            // null.
            if (dependency.Type == std::type_index(typeid(T)))
                return std::static_pointer_cast<const T>(dependency.Object);
        }
        if (m_logger) {
            m_logger->LogError("[PlayerDataHeuristics] Could not find dependency for " + identifier + ": " + typeName);
        }
        // A missing dependency does not stop construction; the evaluator is built with null and
        // has to cope with it, as CostumeScore does.
        return nullptr;
    }

private:
    // Refers to the caller's list without copying it, so this object must not outlive the
    // constructor call that received the list. Factories take what they need while they run and
    // must not keep the resolver.
    const std::vector<HeuristicDependency>& m_list;
    Commons::Logging::IDebugLogger* m_logger;
};

using EvaluatorFactory = std::function<std::unique_ptr<PlayerDataHeuristicEvaluatorBase>(const Dependencies&)>;

int64_t SumOfTokens(PlayerData& data) {
    int64_t sum = 0;
    for (const auto& card : data.CardSpecCollection->CardSpecifications()) {
        // Empty card slots are skipped. The sum is 64-bit, so adding up many cards does not
        // overflow a 32-bit total.
        if (card) sum += card->Tokens;
    }
    return sum;
}

int64_t SumOfFeatTiers(PlayerData& data) {
    int64_t sum = 0;
    // Adds up tier indices, so a feat still at index 0 contributes nothing.
    for (const auto& feat : data.FeatsData->Feats) sum += feat.CurrentTierIndex;
    return sum;
}

// The evaluators by identifier.
const std::unordered_map<std::string, EvaluatorFactory>& EvaluatorTable() {
    // Built on first use and shared from then on. The map has no useful order; evaluators run in
    // the order set by the configuration. A new evaluator needs an entry here and its identifier
    // in the configured list.
    static const std::unordered_map<std::string, EvaluatorFactory> table{
        {"ArenaProgress",
         [](const Dependencies&) {
             // Rounds taken part in decide, and arena stars count only when the rounds are equal.
             return std::make_unique<MeasureEvaluator>(
                 "ArenaProgress", [](PlayerData& d) { return int64_t{d.ArenaPlayerState->ArenaRoundsParticipatedIn}; },
                 [](PlayerData& d) { return int64_t{d.PlayerProgress->TotalNumberOfArenaStars}; }, "TODO Less arena",
                 "TODO More arena");
         }},
        {"BirdLevel",
         [](const Dependencies&) {
             return std::make_unique<MeasureEvaluator>("BirdLevel", &SumOfTokens, nullptr, "TODO Less feathers",
                                                       "TODO More feathers");
         }},
        {"Costume",
         [](const Dependencies& dependencies) {
             return std::make_unique<CostumeEvaluator>(
                 dependencies.Get<CostumeScoreConfiguration>("Costume", "CostumeConfiguration"));
         }},
        {"FeatProgress",
         [](const Dependencies&) {
             return std::make_unique<MeasureEvaluator>("FeatProgress", &SumOfFeatTiers, nullptr, "TODO Less feats",
                                                       "TODO More feats");
         }},
        {"LevelProgress",
         [](const Dependencies&) {
             // The number of level scores decides first, and total runs break a tie. With 40
             // scores on both sides, 100 completed and 20 failed runs on A (120) beat 90 and 25 on
             // B (115), which gives -10 at weight 10.
             return std::make_unique<MeasureEvaluator>(
                 "LevelProgress", [](PlayerData& d) { return int64_t{d.PlayerProgress->NewLevelScores.Count()}; },
                 [](PlayerData& d) {
                     // Both counts are widened before the addition, so the sum cannot overflow 32
                     // bits.
                     return int64_t{d.PlayerProgress->RunsCompleted} + int64_t{d.PlayerProgress->RunsFailed};
                 },
                 Localized("TODO Less progress"), Localized("TODO More progress"));
         }},
        {"LoyaltyPoints",
         [](const Dependencies&) {
             // Points decide, and the number of claimed rewards breaks a tie, as when two copies
             // hold equal points but one has claimed more.
             return std::make_unique<MeasureEvaluator>(
                 "LoyaltyPoints", [](PlayerData& d) { return int64_t{d.LoyaltyData->LoyaltyPoints}; },
                 [](PlayerData& d) { return static_cast<int64_t>(d.LoyaltyData->ClaimedLoyaltyRewards.size()); },
                 "TODO Less loyal", "TODO More loyal");
         }},
        {"PigsPopped",
         [](const Dependencies&) {
             return std::make_unique<CountEvaluator>(
                 "PigsPopped", [](PlayerData& d) { return int64_t{d.PlayerProgress->PigsPopped}; },
                 "Player-Profile-Pigs-Popped-Message");
         }},
        {"StarRank",
         [](const Dependencies&) {
             return std::make_unique<CountEvaluator>(
                 "StarRank", [](PlayerData& d) { return int64_t{d.PlayerProgress->RecalculateAndGetTotalStarCount()}; },
                 "TODO Stars");
         }},
    };
    return table;
}

// The integer part of log10, 0 for 0.
int32_t IntegerLog10(int64_t value) {
    // Counts how often the value can be divided by ten: 7 gives 0, 999 gives 2 and 1000 gives 3.
    // Integer division avoids the rounding a floating-point logarithm could bring near powers of
    // ten.
    int32_t digits = 0;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

PlayerDataHeuristicEntry PlayerDataHeuristicEvaluatorBase::CreateEntryWithPriority() const {
    PlayerDataHeuristicEntry entry;
    entry.Priority = m_priority;
    return entry;
}

int32_t PlayerDataHeuristicEvaluatorBase::Vote(int64_t a, int64_t b, int64_t secondA, int64_t secondB) const {
    // Only the order of the measures matters, not the distance. At weight 10, 5 against 3 and 5000
    // against 3 both give -10, while 5 against 5 with second measures 1 and 2 gives +10.
    if (a != b) return a > b ? -m_weight : m_weight;
    if (secondA != secondB) return secondA > secondB ? -m_weight : m_weight;
    return 0;
}

int32_t CostumeScore(const CostumeScoreConfiguration* configuration, const Costumes::PersistentCostumeData& costumes) {
    std::unordered_map<std::string, float> multipliers;
    if (configuration) {
        for (const auto& costume : configuration->ReleasedCostumesFallback) {
            for (const auto& tier : configuration->Tiers) {
                // The first tier with the costume's tier name is used. A costume whose tier is not
                // listed gets no multiplier here and falls back to 1 below, and a costume id
                // listed twice keeps the later multiplier found.
                if (tier.Name == costume.TierId) {
                    multipliers[costume.Id] = tier.Multiplier;
                    break;
                }
            }
        }
    }
    float sum = 0.0f;
    for (const auto& part : costumes.OwnedParts) {
        float multiplier = 1.0f;
        auto found = multipliers.find(part.SetId);
        if (found != multipliers.end()) multiplier = found->second;
        // Two parts of a set with multiplier 1.5 and one of an unknown set add up to 4. One part
        // of each gives 2.5, which the rounding below turns into 2, while 3.5 would become 4.
        sum += multiplier;
    }
    // Halves go to the even neighbour (the default rounding mode).
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(sum)));
}

PlayerDataHeuristicInfo::PlayerDataHeuristicInfo(std::vector<PlayerDataHeuristicEntry> entries,
                                                 std::shared_ptr<const PlayerDataHeuristicsConfiguration> config)
    : m_entries(std::move(entries)), m_config(std::move(config)) {
    // The sort puts the most important entries first, which GetTopPriorityMismatchingEntries
    // relies on. Being stable, it keeps entries of equal priority in the order they were given.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const auto& a, const auto& b) { return a.Priority < b.Priority; });
    for (const auto& entry : m_entries) {
        // Votes for A are negative, so subtracting them keeps m_totalA at 0 or above. Votes of
        // -100, -10 and +10 give totals of 110 for A and 10 for B.
        if (entry.HeuristicValue < 0) m_totalA -= entry.HeuristicValue;
        if (entry.HeuristicValue > 0) m_totalB += entry.HeuristicValue;
    }
}

bool PlayerDataHeuristicInfo::IsThisResultImportantEnoughToCareAbout() const {
    // Looks at the larger side, not at the difference, so a result of 0 can still be important.
    // Totals of 10 and 10 reach a minimum of 10, while 2 and 0 do not.
    return std::max(m_totalA, m_totalB) >= m_config->MinHeuristicValueToCareAbout;
}

int64_t PlayerDataHeuristicInfo::GetHeuristicResult() const {
    switch (m_config->ComparisonStrategy) {
        case Strategy::Exact:
            // Positive favours B and negative favours A: totals of 110 and 10 give -100.
            return m_totalB - m_totalA;
        case Strategy::ClosestLog10: {
            const int32_t la = IntegerLog10(m_totalA);
            const int32_t lb = IntegerLog10(m_totalB);
            // Different orders of magnitude settle it at once: 110 against 10 compares 2 with 1
            // and returns -1.
            if (la != lb) return lb > la ? 1 : -1;
            int64_t p = 1;
            for (int32_t i = 0; i < la; ++i) p *= 10;
            // With equal magnitudes only the leading digits are compared. Totals of 110 and 190
            // give 1 - 1 = 0, a tie, while 120 and 310 give 3 - 1 = 2. Here p is 100, the largest
            // power of ten not above m_totalA, except that it is 1 when that total is 0.
            return m_totalB / p - m_totalA / p;
        }
    }
    // A strategy value outside the two enumerators counts as a tie.
    return 0;
}

PlayerDataHeuristicInfo::MismatchPair PlayerDataHeuristicInfo::GetTopPriorityMismatchingEntries(
    int32_t maxCount) const {
    MismatchPair pair;
    // This has to come before the cast, which would turn a negative count into a huge limit.
    if (maxCount < 1) return pair;
    const auto limit = static_cast<size_t>(maxCount);
    for (const auto& entry : m_entries) {
        // The limit applies to each side separately, so a maxCount of 2 can return four entries.
        // Entries with value 0 go to neither side.
        if (entry.HeuristicValue < 0 && pair.EntriesA.size() < limit) pair.EntriesA.push_back(entry);
        if (entry.HeuristicValue > 0 && pair.EntriesB.size() < limit) pair.EntriesB.push_back(entry);
    }
    return pair;
}

PlayerDataHeuristics::PlayerDataHeuristics(std::shared_ptr<const PlayerDataHeuristicsConfiguration> config,
                                           const std::vector<HeuristicDependency>& dependencies,
                                           std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_config(config ? std::move(config) : std::make_shared<const PlayerDataHeuristicsConfiguration>()) {
    // A null config was replaced by the defaults above, so m_config can be dereferenced from here
    // on.
    const Dependencies resolver(dependencies, logger.get());
    for (const auto& entry : m_config->Evaluators) {
        auto found = EvaluatorTable().find(entry.Identifier);
        if (found == EvaluatorTable().end()) {
            if (logger) logger->LogError("[PlayerDataHeuristics] No implementation available for: " + entry.Identifier);
            continue;
        }
        auto evaluator = found->second(resolver);
        // Weight and priority come from the configuration entry, not the factory, and must be set
        // before the sort below. An identifier listed twice yields two evaluators, and both votes
        // count.
        evaluator->SetWeight(entry.Weight);
        evaluator->SetPriority(entry.Priority);
        m_evaluators.push_back(std::move(evaluator));
    }
    std::stable_sort(m_evaluators.begin(), m_evaluators.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
}

PlayerDataHeuristicInfo PlayerDataHeuristics::Evaluate(PlayerData& a, PlayerData& b) {
    std::vector<PlayerDataHeuristicEntry> entries;
    entries.reserve(m_evaluators.size());
    // Ties yield entries as well, so AllEntries holds one entry per evaluator.
    for (const auto& evaluator : m_evaluators) entries.push_back(evaluator->Evaluate(a, b));
    return PlayerDataHeuristicInfo(std::move(entries), m_config);
}

// With a minimum of 0, totals of 0 still count as important, so DecideByHeuristics leaves the case
// open. With the legacy merge off as well, a pair that no earlier rule settles goes to the
// fallback resolver.
NullPlayerDataHeuristics::NullPlayerDataHeuristics() {
    auto config = std::make_shared<PlayerDataHeuristicsConfiguration>();
    config->MinHeuristicValueToCareAbout = 0;
    config->UseLegacyMerge = false;
    m_config = std::move(config);
}

PlayerDataHeuristicInfo NullPlayerDataHeuristics::Evaluate(PlayerData&, PlayerData&) { return {{}, m_config}; }

}  // namespace Brask::Tezra::Player::Storage
