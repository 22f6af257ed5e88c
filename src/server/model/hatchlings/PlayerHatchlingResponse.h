/*
 * Carries one hatchling as a flat JSON record: its feeding counters, its times and the
 * configuration that goes with it. JsonFields names the members once for reading and writing
 * alike, so a new member travels only after it is listed there too. The record itself neither
 * computes nor checks the times.
 */
#pragma once
// The player's hatchling as the game server keeps it; the client derives the
// bird's current state from its times (HatchlingStateHelper).

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/common/HatchlingConfiguration.h"
#include "server/model/hatchlings/HatchlingState.h"

namespace Brask::Tezra::GameServer::Common::Models::Hatchlings {

struct PlayerHatchlingResponse {
    int32_t Id = 0;
    std::string Name;
    int32_t ScoreMultiplier = 0;
    int32_t Level = 0;
    int32_t TimesFedForLevel = 0;
    int32_t TotalFeedCountForLevel = 0;
    int32_t FoodNeeded = 0;
    Runtime::DateTime DazozStartTime;
    Runtime::DateTime DazozEndTime;
    // This time and the four after it are optional, which keeps an absent moment distinct from a
    // default DateTime; test for a value before reading one. The two Dazoz times hold a DateTime
    // even when nobody has set them.
    std::optional<Runtime::DateTime> HatchedTime;
    std::optional<Runtime::DateTime> LastFedTime;
    std::optional<Runtime::DateTime> FeedAgainTime;
    std::optional<Runtime::DateTime> GracePeriodStartTime;
    std::optional<Runtime::DateTime> DeathTime;
    // As the server computed it when it answered; the client recomputes.
    HatchlingState State = HatchlingState::Unknown;
    // Held by value, so each hatchling has its own configuration and stays usable on its own.
    Configs::HatchlingConfiguration Config;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Name", s.Name);
        v("ScoreMultiplier", s.ScoreMultiplier);
        v("Level", s.Level);
        v("TimesFedForLevel", s.TimesFedForLevel);
        v("TotalFeedCountForLevel", s.TotalFeedCountForLevel);
        v("FoodNeeded", s.FoodNeeded);
        v("DazozStartTime", s.DazozStartTime);
        v("DazozEndTime", s.DazozEndTime);
        v("HatchedTime", s.HatchedTime);
        v("LastFedTime", s.LastFedTime);
        v("FeedAgainTime", s.FeedAgainTime);
        v("GracePeriodStartTime", s.GracePeriodStartTime);
        v("DeathTime", s.DeathTime);
        v("State", s.State);
        v("Config", s.Config);
    }
};
TEZRA_JSON_RECORD(PlayerHatchlingResponse);

}  // namespace Brask::Tezra::GameServer::Common::Models::Hatchlings
