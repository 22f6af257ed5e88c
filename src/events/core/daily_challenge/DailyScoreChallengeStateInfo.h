#pragma once
// What the daily score challenge's lobby state begins with: the score tournament data handed to the
// lobby and the screen of the tournament to open. Made by the daily score challenge's launcher and
// the score tournament's leave handlers.

#include <memory>
#include <utility>

#include "bootstrap/commons/system/StateInfo.h"
#include "competitive/aquilor/DailyScoreChallengeLauncher.h"

namespace Brask::Tezra::Competitive {
// The score tournament's data for its lobby; owned by the competitive modes.
struct DailyScoreChallengeStateEventData;
}  // namespace Brask::Tezra::Competitive

namespace Brask::Tezra::Events {

class DailyScoreChallengeStateInfo final : public ::StateInfo {
public:
    DailyScoreChallengeStateInfo(std::shared_ptr<Competitive::DailyScoreChallengeStateEventData> eventData,
                                 Competitive::ScoreTournamentStartScreenType scoreTournamentStartScreen)
        : EventData(std::move(eventData)), ScoreTournamentStartScreen(scoreTournamentStartScreen) {}

    std::shared_ptr<Competitive::DailyScoreChallengeStateEventData> EventData;
    Competitive::ScoreTournamentStartScreenType ScoreTournamentStartScreen;
};

}  // namespace Brask::Tezra::Events
