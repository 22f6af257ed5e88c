#pragma once
// Small conversions shared by the analytics builders.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "player/sections/game/run/EventRunType.h"

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Flock {
class ITotalFlockPowerCalculator;
}

namespace Brask::Tezra::Analytics {

struct EventRunAnalyticsHelper {
    // "ClanStreak", "ClanBattle", "Aquilor", "BT" or "Arena"; any other run
    // type logs an error and gives "".
    static std::string ConvertEventRunTypeToAnalyticsName(Run::EventRunType type);
};

struct AnalyticsFlockPowerHelper {
    // Each bird id of `birdList` in order with its flock power from `calculator`
    // (over the selected deck), or 0 when no unlocked card has that id. A bird id
    // listed twice keeps its first place.
    static std::vector<std::pair<std::string, int32_t>> CreateBirdFlockPowerDictionary(
        const std::vector<std::string>& birdList, const std::vector<std::shared_ptr<Cards::Card>>& allUnlockedBirds,
        Flock::ITotalFlockPowerCalculator& calculator);
};

}  // namespace Brask::Tezra::Analytics
