#pragma once
// The recipe of a live-event run, as event configurations and the arena's
// master configuration section carry it. The live events core reads it to
// generate the run's levels.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/system/MinMax.h"
#include "server/model/events/GameplayModifierType.h"
#include "server/model/runs/RunSettings.h"
#include "server/model/runs/ServerEventTerrainDefinition.h"

namespace Brask::Tezra::Events {

// The recipe of a live-event run. Configuration records that hold one (the arena's run settings)
// read it with the member names as keys and each range as {"Min": ..., "Max": ...}; a range the
// recipe lacks stays absent, and generating a level that needs it fails.
struct EventDefinition {
    std::string EventId;
    std::string LinkedAdventureSettingsId;
    std::vector<std::string> Themes;
    // The seeds every device derives the event run's terrain and content from.
    int32_t BaseSeed = 0;
    std::vector<int32_t> TerrainSeeds;
    std::vector<int32_t> ContentSeeds;
    std::string PigList;
    std::optional<::Brask::Tezra::Commons::System::MinMax> NumRooms;
    std::optional<::Brask::Tezra::Commons::System::MinMax> NumTNTsPerRoom;
    // Given unchanged to every room.
    std::optional<::Brask::Tezra::Commons::System::MinMax> Difficulty;
    std::optional<::Brask::Tezra::Commons::System::MinMax> NumPigsPerRoom;
    std::optional<::Brask::Tezra::Commons::System::MinMax> MaxNumFloatingTowers;
    // Entry i: the tower modules of room i.
    std::vector<::Brask::Tezra::Commons::System::MinMax> NumModulesPerRoom;
    bool SpellsAllowed = false;
    bool CardsRefillAllowed = false;
    bool PickYourFlock = false;
    int32_t PickYourFlockAmount = 0;
    // Entry i: the fixed terrain, towers and room event of room i.
    std::vector<GameServer::Common::Models::Shared::ServerEventTerrainDefinition> PredefinedTerrains;
    std::vector<GameServer::Common::Models::Events::GameplayModifierType> GameplayModifiers;
    bool RestartAllowed = false;
    bool ShuffleAllowed = false;
    std::unordered_map<std::string, GameServer::Common::Models::Shared::RunPickup> RunPickupSettings;
    std::optional<float> BossHealthOverride;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("LinkedAdventureSettingsId", s.LinkedAdventureSettingsId);
        v("Themes", s.Themes);
        v("BaseSeed", s.BaseSeed);
        v("TerrainSeeds", s.TerrainSeeds);
        v("ContentSeeds", s.ContentSeeds);
        v("PigList", s.PigList);
        v("NumRooms", s.NumRooms);
        v("NumTNTsPerRoom", s.NumTNTsPerRoom);
        v("Difficulty", s.Difficulty);
        v("NumPigsPerRoom", s.NumPigsPerRoom);
        v("MaxNumFloatingTowers", s.MaxNumFloatingTowers);
        v("NumModulesPerRoom", s.NumModulesPerRoom);
        v("SpellsAllowed", s.SpellsAllowed);
        v("CardsRefillAllowed", s.CardsRefillAllowed);
        v("PickYourFlock", s.PickYourFlock);
        v("PickYourFlockAmount", s.PickYourFlockAmount);
        v("PredefinedTerrains", s.PredefinedTerrains);
        v("GameplayModifiers", s.GameplayModifiers);
        v("RestartAllowed", s.RestartAllowed);
        v("ShuffleAllowed", s.ShuffleAllowed);
        v("RunPickupSettings", s.RunPickupSettings);
        v("BossHealthOverride", s.BossHealthOverride);
    }
};

}  // namespace Brask::Tezra::Events
