#pragma once
// What the custom-run state carries into a jetpack run: the scene and key of the minigame, the
// course settings, the player's side (pet and slingshot levels, record distance, pickups taken)
// and, for an event's run, the event with the player's record for it, the high score to beat,
// the score multipliers and the session's start on the server clock.
//
// Plain records; main thread only.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/orchestration/states/CustomRunState.h"
#include "pet/jetpack/JetpackRunConfiguration.h"
#include "pet/jetpack/JetpackRunPlayerState.h"
#include "rewards/ports/events/EventRewardFactories.h"
#include "runtime/Numeric.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/Event.h"
#include "server/model/events/LeaderboardEventConfigurations.h"

namespace Brask::Tezra::Pet::Jetpack {

using JetpackRunEventPtr = std::shared_ptr<const GameServer::Common::Models::Events::TypedEvent<
    GameServer::Common::Models::Events::JetpackRunEventConfiguration>>;

struct JetpackRunEventState {
    JetpackRunEventPtr Event;
    // The player's record of the event (the live events' jetpack-run data, which keeps the
    // tickets, high score, record distance and attempts).
    std::shared_ptr<Events::IEventTicketData> EventData;
    int32_t HiScore = 0;
    int32_t HatchlingScoreMultiplier = 0;
    bool IsHatchlingScoreMultiplierBoosted = false;
    int32_t SlingshotScoreMultiplier = 0;
    // Respawns bought since the run last started.
    int32_t RespawnCount = 0;
    Runtime::DateTime SessionStartTime;

    JetpackRunEventState() = default;
    JetpackRunEventState(JetpackRunEventPtr event, std::shared_ptr<Events::IEventTicketData> eventData, int32_t hiScore,
                         int32_t hatchlingScoreMultiplier, bool isHatchlingScoreMultiplierBoosted,
                         int32_t slingshotScoreMultiplier, Runtime::DateTime sessionStartTime)
        : Event(std::move(event)),
          EventData(std::move(eventData)),
          HiScore(hiScore),
          HatchlingScoreMultiplier(hatchlingScoreMultiplier),
          IsHatchlingScoreMultiplierBoosted(isHatchlingScoreMultiplierBoosted),
          SlingshotScoreMultiplier(slingshotScoreMultiplier),
          SessionStartTime(sessionStartTime) {}

    // distance x pet multiplier x max(1, slingshot multiplier), wrapping in 32 bits.
    int32_t CalculateScore(int32_t distance) const {
        return Runtime::WrappingMul(Runtime::WrappingMul(distance, HatchlingScoreMultiplier),
                                    std::max(1, SlingshotScoreMultiplier));
    }
    // The price of each respawn bought in this run, the last price repeating past the list's end.
    std::vector<int32_t> GetSpentGems() const {
        std::vector<int32_t> spent;
        const auto configuration = Event ? Event->Configuration() : nullptr;
        if (!configuration || configuration->RespawnCost.empty()) return spent;
        const std::vector<int32_t>& prices = configuration->RespawnCost;
        for (int32_t i = 0; i < RespawnCount; ++i)
            spent.push_back(prices[static_cast<size_t>(std::min<int32_t>(i, static_cast<int32_t>(prices.size()) - 1))]);
        return spent;
    }
    void ResetRespawns() { RespawnCount = 0; }
    void SetHiScore(int32_t hiScore) { HiScore = hiScore; }
};

class JetpackRunStateInfo : public GameStates::CustomRunStateInfo {
public:
    JetpackRunConfiguration RunConfiguration;
    // Shared with the run, which updates it, and the screens, which read it.
    std::shared_ptr<JetpackRunPlayerState> PlayerState = std::make_shared<JetpackRunPlayerState>();
    // Empty for a run outside an event (the tutorial).
    std::shared_ptr<JetpackRunEventState> EventState;
};

}  // namespace Brask::Tezra::Pet::Jetpack
