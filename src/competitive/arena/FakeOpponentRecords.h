#pragma once
// The records of generated arena opponents: a league's difficulty range, the
// opponent's statistics and profile, and the generated opponent itself, with
// the flock-power helpers the generators share.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/ports/competitive/ArenaRunRecording.h"
#include "runtime/OrderedDictionary.h"
#include "server/ports/competitive/ArenaRecords.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}

namespace Brask::Tezra::Competitive::Arena {

struct ArenaLeagueDifficulty {
    LeagueName Name = LeagueName::Vanilla;
    int32_t Rank = 0;
    float MinDifficulty = 0.0f;
    std::optional<float> MaxDifficulty;

    // "{Name}_{Rank}", as the league's own text.
    std::string ToString() const;
};

struct FakeOpponentStats {
    int32_t SkillRating = 0;
    int32_t FlockPower = 0;
    float Difficulty = 0.0f;
};

struct FakeProfileStats {
    // Core birds, then guest birds, in the bird repository's order.
    Runtime::OrderedDictionary<std::string, ArenaBirdData> Birds;
    int32_t HatchlingLevel = 0;
    int32_t SlingshotLevel = 0;
};

struct FakeOpponentData {
    AggregatedArenaPlayerInfo OpponentInfo;
    ArenaRunRecording Recording;
};

// Float to int truncated toward zero, saturating at the int range (NaN gives 0).
int32_t SaturatingTruncate(float value);

// The common spell cards: "Blizzard", "AquilorCaller", "PigInflater", "Chili", "MagicDuck".
bool IsSpellId(std::string_view cardId);

struct FlockPowerHelper {
    // Core birds' level + bonus + slingshot + pet level, plus the largest such
    // value among the guest birds.
    static int32_t FlockPowerFromStats(const FakeProfileStats& stats,
                                       GameServer::Common::Models::Costumes::IBirdIdRepository& birdRepository);
    // A bird's level + bonus; for a spell the smallest of all birds'. A card
    // the profile does not hold counts 0.
    static int32_t CardLevel(const FakeProfileStats& stats, const std::string& id);
};

}  // namespace Brask::Tezra::Competitive::Arena
