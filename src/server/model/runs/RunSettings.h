#pragma once
// The game server's description of a generated run: rooms, pigs, golden pigs
// and TNT per room, terrains given in advance, run and gameplay modifiers,
// and the pickups that can appear. Ranges are inclusive; an absent range
// reads as 0 to 0.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/common/Range.h"
#include "server/model/events/GameplayModifierType.h"
#include "server/model/events/run_modifiers/RunModifier.h"
#include "server/model/rewards/Reward.h"
#include "server/model/runs/ServerEventTerrainDefinition.h"

namespace Brask::Tezra::GameServer::Common::Models::Shared {

// A pickup of a run: its visual asset and what collecting it grants.
struct RunPickup {
    std::string VisualPrefab;
    std::vector<Rewards::RewardQuantity> RewardQuantities;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("VisualPrefab", s.VisualPrefab);
        v("RewardQuantities", s.RewardQuantities);
    }
};
TEZRA_JSON_RECORD(RunPickup);

struct RunSettings {
    int32_t LevelId = 0;
    // Deprecated: the room event of a predefined terrain replaces it.
    std::string LinkedAdventureSettingsId;
    std::vector<std::string> Themes;
    // One seed per room.
    std::vector<int32_t> TerrainSeeds;
    std::vector<int32_t> ContentSeeds;
    std::string PigList;
    Range<int32_t> NumRooms;
    Range<int32_t> NumTNTsPerRoom;
    Range<int32_t> Difficulty;
    Range<int32_t> NumPigsPerRoom;
    Range<int32_t> NumGoldenPigsPerRoom;
    Range<int32_t> MaxNumFloatingTowers;
    // One range of tower modules per room.
    std::vector<Range<int32_t>> NumModulesPerRoom;
    bool SpellsAllowed = false;
    bool PickYourFlock = false;
    int32_t PickYourFlockAmount = 0;
    bool CardsRefillAllowed = false;
    int32_t BaseSeed = 0;
    std::vector<ServerEventTerrainDefinition> PredefinedTerrains;
    std::vector<Events::RunModifiers::RunModifier> RunModifiers;
    std::vector<Events::GameplayModifierType> GameplayModifiers;
    bool RestartAllowed = false;
    bool ShuffleAllowed = false;
    std::unordered_map<std::string, RunPickup> Pickups;
    // Replaces the boss's health when present.
    std::optional<float> BossHealthOverride;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LevelId", s.LevelId);
        v("LinkedAdventureSettingsId", s.LinkedAdventureSettingsId);
        v("Themes", s.Themes);
        v("TerrainSeeds", s.TerrainSeeds);
        v("ContentSeeds", s.ContentSeeds);
        v("PigList", s.PigList);
        v("NumRooms", s.NumRooms);
        v("NumTNTsPerRoom", s.NumTNTsPerRoom);
        v("Difficulty", s.Difficulty);
        v("NumPigsPerRoom", s.NumPigsPerRoom);
        v("NumGoldenPigsPerRoom", s.NumGoldenPigsPerRoom);
        v("MaxNumFloatingTowers", s.MaxNumFloatingTowers);
        v("NumModulesPerRoom", s.NumModulesPerRoom);
        v("SpellsAllowed", s.SpellsAllowed);
        v("PickYourFlock", s.PickYourFlock);
        v("PickYourFlockAmount", s.PickYourFlockAmount);
        v("CardsRefillAllowed", s.CardsRefillAllowed);
        v("BaseSeed", s.BaseSeed);
        v("PredefinedTerrains", s.PredefinedTerrains);
        v("RunModifiers", s.RunModifiers);
        v("GameplayModifiers", s.GameplayModifiers);
        v("RestartAllowed", s.RestartAllowed);
        v("ShuffleAllowed", s.ShuffleAllowed);
        v("Pickups", s.Pickups);
        v("BossHealthOverride", s.BossHealthOverride);
    }
};
TEZRA_JSON_RECORD(RunSettings);

}  // namespace Brask::Tezra::GameServer::Common::Models::Shared
