/*
 * Holds the switches and numbers that steer the merge of two player documents, with defaults that
 * work without any loaded configuration. GetAutoResolvedPlayerData reads the Use... flags as it
 * goes through its rules, and PlayerDataHeuristics builds its evaluators from the list. The
 * JsonFields templates hand each field with its key to a visitor, so a new field must be added
 * there too.
 */
#pragma once
// A section of the master configuration (key "PlayerDataHeuristicsConfiguration"):
// which merge rules run when the device and the cloud copy of the player
// document differ, and which progress evaluators weigh them.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Enum.h"

namespace Brask::Tezra::Configuration {

struct PlayerDataHeuristicsConfiguration {
    // Identifier must match a key of the evaluator table, or the entry is logged and skipped. A
    // lower Priority comes first. Weight is the size of the vote, so 0 silences the evaluator.
    struct EvaluatorEntry {
        std::string Identifier;
        int32_t Priority = 0;
        int32_t Weight = 0;

        template <class V, class Self>
        static void JsonFields(V& v, Self& s) {
            v("Identifier", s.Identifier);
            v("Priority", s.Priority);
            v("Weight", s.Weight);
        }
    };

    enum class HeuristicComparisonStrategy : int32_t { Exact = 0, ClosestLog10 = 1 };
    TEZRA_NESTED_ENUM(HeuristicComparisonStrategy, Exact, ClosestLog10)

    int32_t NumberOfMismatchesToShow = 2;
    // Compared with the larger of the two totals.
    int32_t MinHeuristicValueToCareAbout = 10;
    // Loyalty outweighs the rest together: the others add up to at most 5 * 10 + 1 + 1 = 52
    // against 100. Arena and pigs alone reach 2, below the default minimum of 10.
    std::vector<EvaluatorEntry> Evaluators{
        {"LoyaltyPoints", 2, 100}, {"Costume", 3, 10},      {"StarRank", 4, 10},     {"BirdLevel", 5, 10},
        {"LevelProgress", 6, 10},  {"FeatProgress", 7, 10}, {"ArenaProgress", 8, 1}, {"PigsPopped", 10, 1},
    };
    HeuristicComparisonStrategy ComparisonStrategy = HeuristicComparisonStrategy::Exact;
    bool HeuristicsEnabled = true;
    bool UseForcedSequenceNumberCheck = true;
    bool UseRemoteDefaultConstructedCheck = true;
    // Guards two rules: the one for a device copy made after a loading error and the one for an
    // empty device copy.
    bool UseLocalDefaultConstructedCheck = true;
    bool UseLocalHasProgressButRemoteIsEmptyCheck = true;
    bool UseRemoteHasProgressButLocalIsEmptyCheck = true;
    bool UseLocalSameAsRemoteButFailedToSaveAfterUploadCheck = true;
    bool UseLocalHasSeenCurrentRemoteCheck = true;
    bool UseLocalIsSyncedWithCloudCheck = true;
    bool UseHeuristicsCheck = true;
    bool UseRemoteIfTransitioningFromNetworkAttachedSessionCheck = true;
    bool UseLegacyMerge = true;
    // Sends even an automatically settled merge to the fallback resolver.
    bool AlwaysShowPrompt = false;
    bool ShowDebugInformation = false;
    // Applies whenever fewer than NumberOfMismatchesToShow entries were found, not just when there
    // are none.
    bool AddLastPlayedDiffIfEmpty = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("NumberOfMismatchesToShow", s.NumberOfMismatchesToShow);
        v("MinHeuristicValueToCareAbout", s.MinHeuristicValueToCareAbout);
        v("Evaluators", s.Evaluators);
        v("ComparisonStrategy", s.ComparisonStrategy);
        v("HeuristicsEnabled", s.HeuristicsEnabled);
        v("UseForcedSequenceNumberCheck", s.UseForcedSequenceNumberCheck);
        v("UseRemoteDefaultConstructedCheck", s.UseRemoteDefaultConstructedCheck);
        v("UseLocalDefaultConstructedCheck", s.UseLocalDefaultConstructedCheck);
        v("UseLocalHasProgressButRemoteIsEmptyCheck", s.UseLocalHasProgressButRemoteIsEmptyCheck);
        v("UseRemoteHasProgressButLocalIsEmptyCheck", s.UseRemoteHasProgressButLocalIsEmptyCheck);
        v("UseLocalSameAsRemoteButFailedToSaveAfterUploadCheck", s.UseLocalSameAsRemoteButFailedToSaveAfterUploadCheck);
        v("UseLocalHasSeenCurrentRemoteCheck", s.UseLocalHasSeenCurrentRemoteCheck);
        v("UseLocalIsSyncedWithCloudCheck", s.UseLocalIsSyncedWithCloudCheck);
        v("UseHeuristicsCheck", s.UseHeuristicsCheck);
        v("UseRemoteIfTransitioningFromNetworkAttachedSessionCheck",
          s.UseRemoteIfTransitioningFromNetworkAttachedSessionCheck);
        v("UseLegacyMerge", s.UseLegacyMerge);
        v("AlwaysShowPrompt", s.AlwaysShowPrompt);
        v("ShowDebugInformation", s.ShowDebugInformation);
        v("AddLastPlayedDiffIfEmpty", s.AddLastPlayedDiffIfEmpty);
    }
};

}  // namespace Brask::Tezra::Configuration
