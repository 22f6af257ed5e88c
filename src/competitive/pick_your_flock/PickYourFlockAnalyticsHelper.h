#pragma once
// The pick-your-flock entries of an analytics player state: the flock power of each picked and
// each available bird (0 without a card), the birds not unlocked yet, and the context name.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Competitive::PickYourFlock {

using AnalyticsDictionary = Runtime::OrderedDictionary<std::string, std::string>;

// What the helper reads of the player, taken once by the caller.
struct PickYourFlockPlayerBirds {
    // The total flock power of each bird the player has a card of.
    std::unordered_map<std::string, int32_t> FlockPowerByBird;
    // The game's full bird list, in its order.
    std::vector<std::string> AllBirds;
    std::function<bool(const std::string& birdId)> IsUnlocked;
};

struct PickYourFlockAnalyticsRunContext {
    std::vector<std::string> PickedFlock;
    std::vector<std::string> AvailableFlock;
};

class PickYourFlockAnalyticsHelper {
public:
    // The three flock entries and "pick_your_flock_context" = "PYF".
    static void AddPickYourFlockData(AnalyticsDictionary& data, const PickYourFlockPlayerBirds& player,
                                     const std::vector<std::string>& picked, const std::vector<std::string>& available);
    // The three flock entries and "pick_your_flock_context" = "Arena_DailyFlock".
    static void AddArenaDailyFlockData(AnalyticsDictionary& data, const PickYourFlockPlayerBirds& player,
                                       const std::vector<std::string>& picked,
                                       const std::vector<std::string>& available);
    // "flock_picked" and "flock_available" (bird → flock power, as JSON objects) and "flock_locked"
    // (each bird of the full list not unlocked → 0).
    static void AddFlockData(AnalyticsDictionary& data, const PickYourFlockPlayerBirds& player,
                             const std::vector<std::string>& picked, const std::vector<std::string>& available);
    static PickYourFlockAnalyticsRunContext CreateRunContext(std::vector<std::string> picked,
                                                             std::vector<std::string> available) {
        return {std::move(picked), std::move(available)};
    }
};

}  // namespace Brask::Tezra::Competitive::PickYourFlock
