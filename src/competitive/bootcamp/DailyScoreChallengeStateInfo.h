#pragma once
// What the daily score challenge's lobby state begins with: the score tournament data handed to the
// lobby and the screen of the tournament to open. Made by the daily score challenge's launcher and
// the score tournament's leave handlers.

#include <memory>
#include <optional>
#include <utility>

#include "bootstrap/commons/system/StateInfo.h"
#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "server/model/tournaments/ScoreTournamentRequests.h"

namespace Brask::Tezra::Competitive {

// The tournament answer the requester already holds, or none (after a run).
struct DailyScoreChallengeStateEventData {
    explicit DailyScoreChallengeStateEventData(
        std::optional<GameServer::Common::Http::Tournaments::ScoreTournamentResponse> response)
        : ScoreTournamentReponse(std::move(response)) {}
    std::optional<GameServer::Common::Http::Tournaments::ScoreTournamentResponse> ScoreTournamentReponse;
};

class DailyScoreChallengeStateInfo final : public ::StateInfo {
public:
    DailyScoreChallengeStateInfo(std::shared_ptr<DailyScoreChallengeStateEventData> eventData,
                                 ScoreTournamentStartScreenType scoreTournamentStartScreen)
        : EventData(std::move(eventData)), ScoreTournamentStartScreen(scoreTournamentStartScreen) {}

    std::shared_ptr<DailyScoreChallengeStateEventData> EventData;
    ScoreTournamentStartScreenType ScoreTournamentStartScreen;
};

}  // namespace Brask::Tezra::Competitive
