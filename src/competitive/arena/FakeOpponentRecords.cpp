/*
 * Supplies the number conversion and flock-power sums used for generated opponents. The two
 * FlockPowerHelper methods read the same profile differently: the total adds the slingshot and
 * hatchling levels to each bird counted, while a single card's level leaves them out.
 */
#include "competitive/arena/FakeOpponentRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Competitive::Arena {

namespace Costumes = GameServer::Common::Models::Costumes;

std::string ArenaLeagueDifficulty::ToString() const {
    return ::Runtime::EnumToString(Name) + "_" + std::to_string(Rank);
}

int32_t SaturatingTruncate(float value) {
    // Comparisons with NaN are false, so it would slip past both range tests into a cast that is
    // undefined for it.
    if (std::isnan(value)) return 0;
    // The limit is 2^31 because a float cannot hold 2147483647 exactly.
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool IsSpellId(std::string_view cardId) {
    constexpr std::array<std::string_view, 5> spells{"Blizzard", "AquilorCaller", "PigInflater", "Chili", "MagicDuck"};
    return std::find(spells.begin(), spells.end(), cardId) != spells.end();
}

int32_t FlockPowerHelper::FlockPowerFromStats(const FakeProfileStats& stats,
                                              Costumes::IBirdIdRepository& birdRepository) {
    const auto power = [&](const ArenaBirdData& bird) {
        return bird.CardLevel + bird.BonusMultiplier + stats.SlingshotLevel + stats.HatchlingLevel;
    };
    int32_t total = 0;
    // With slingshot 2 and hatchling 1, core birds at 5+1 and 4+0 give 9 + 7 = 16. A repository
    // bird absent from the profile adds nothing.
    for (const auto& bird : birdRepository.Get(Costumes::BirdType::Core)) {
        if (auto found = stats.Birds.find(bird.Id); found != stats.Birds.end()) total += power(found->second);
    }
    // Only the strongest guest counts: guests worth 7 and 5 add 7, and no guests add 0.
    int32_t guest = 0;
    for (const auto& bird : birdRepository.Get(Costumes::BirdType::Guest)) {
        if (auto found = stats.Birds.find(bird.Id); found != stats.Birds.end())
            guest = std::max(guest, power(found->second));
    }
    return total + guest;
}

int32_t FlockPowerHelper::CardLevel(const FakeProfileStats& stats, const std::string& id) {
    if (IsSpellId(id)) {
        std::optional<int32_t> lowest;
        for (const auto& [bird, data] : stats.Birds) {
            const int32_t level = data.CardLevel + data.BonusMultiplier;
            if (!lowest || level < *lowest) lowest = level;
        }
        return lowest.value_or(0);
    }
    const auto found = stats.Birds.find(id);
    return found == stats.Birds.end() ? 0 : found->second.CardLevel + found->second.BonusMultiplier;
}

}  // namespace Brask::Tezra::Competitive::Arena
