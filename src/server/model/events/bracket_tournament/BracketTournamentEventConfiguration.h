#pragma once
// A knock-out tournament of sixteen players: a sign-up phase from the event's
// start, four timed rounds and a grace period for claiming rewards. A
// player's total reward after winning n rounds is the participation reward
// (RewardRound1) plus the rewards of winning rounds 1 to n.

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/events/EventConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

class BracketTournamentEventConfiguration final : public EventConfiguration {
public:
    int32_t SignUpPeriodMinutes = 0;
    int32_t Round1PeriodMinutes = 0;
    int32_t Round2PeriodMinutes = 0;
    int32_t Round3PeriodMinutes = 0;
    int32_t Round4PeriodMinutes = 0;
    int32_t GracePeriodMinutes = 0;
    int32_t MinRequiredFlockPower = 0;
    // Wait before another run of the same round.
    int64_t RetryCooldownInSeconds = 0;
    int32_t RetryRunCost = 0;
    // Absent until the payload names them.
    std::optional<std::vector<int32_t>> RunSeeds;
    // One reward each: for winning round 4, round 3, round 2, round 1, and
    // for taking part. Absent until the payload names them.
    std::optional<std::vector<Rewards::Reward>> Reward1stPlace;
    std::optional<std::vector<Rewards::Reward>> Reward2ndPlace;
    std::optional<std::vector<Rewards::Reward>> RewardRound3;
    std::optional<std::vector<Rewards::Reward>> RewardRound2;
    std::optional<std::vector<Rewards::Reward>> RewardRound1;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("SignUpPeriodMinutes", s.SignUpPeriodMinutes);
        v("Round1PeriodMinutes", s.Round1PeriodMinutes);
        v("Round2PeriodMinutes", s.Round2PeriodMinutes);
        v("Round3PeriodMinutes", s.Round3PeriodMinutes);
        v("Round4PeriodMinutes", s.Round4PeriodMinutes);
        v("GracePeriodMinutes", s.GracePeriodMinutes);
        v("MinRequiredFlockPower", s.MinRequiredFlockPower);
        v("RetryCooldownInSeconds", s.RetryCooldownInSeconds);
        v("RetryRunCost", s.RetryRunCost);
        v("RunSeeds", s.RunSeeds);
        v("Reward1stPlace", s.Reward1stPlace);
        v("Reward2ndPlace", s.Reward2ndPlace);
        v("RewardRound3", s.RewardRound3);
        v("RewardRound2", s.RewardRound2);
        v("RewardRound1", s.RewardRound1);
    }
};
TEZRA_JSON_RECORD(BracketTournamentEventConfiguration);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
