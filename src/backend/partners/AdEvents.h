#pragma once
// The game's vocabulary for advertising: the events of an ad shown, clicked
// or earning revenue and the ad-quiz reward an ad creative asks for (the
// holders of custom branded content are in CustomBrandedAd.h). No ad service
// of this client shows ads; an ad service, when added, feeds the holders
// (OnRenderableReadyData, OnStateChanged), sends the events and passes
// creative actions to AdActionHandler.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Ads {

// A marker of an ad service; it has no operations.
class IAdService {
public:
    virtual ~IAdService() = default;
};

class PellickAdService final : public IAdService {};

struct AdDisplayedEventArgs {
    std::string Placement;
};

struct AdClickedEventArgs {
    std::string Placement;
};

struct AdRevenueEventArgs {
    double Revenue = 0.0;
};

// The player data controller grants the gems of the reward table's entry.
struct GiveAdQuizRewardEventArgs {
    int32_t rewardIndex = 0;
};

// The gems an ad-quiz reward granted.
struct AdQuizRewardConsumedEventArgs {
    int32_t gemsGained = 0;
};

class AdActionHandler {
public:
    // "GiveTezraReward/<anything>/<index>" sends the ad-quiz reward of that
    // decimal index and answers true; an index that is no number is logged
    // and answers false, like any other action.
    // The reward goes on the service locator's event bus; without one the
    // action is logged and answers false.
    static bool HandleAdAction(const std::string& placement, const std::string& action);
};

}  // namespace Brask::Tezra::Ads
