#pragma once
// The daily score challenge's launcher until the score tournament is built: there is no challenge
// to open, so it answers locked and going there completes at once, having opened nothing.
//
// Main thread only.

#include "competitive/aquilor/DailyScoreChallengeLauncher.h"

namespace Brask::Tezra::Competitive {

class DailyScoreChallengeLauncher final : public IDailyScoreChallengeLauncher {
public:
    explicit DailyScoreChallengeLauncher(ScoreTournamentStartScreenType startScreenType)
        : m_startScreenType(startScreenType) {}

    bool IsDailyScoreUnlocked() override { return false; }
    Runtime::Task<void> GoToDailyScoreChallengeAsync(Engine::Transform*) override { return Runtime::CompletedTask(); }
    ScoreTournamentStartScreenType StartScreenType() const noexcept { return m_startScreenType; }

private:
    ScoreTournamentStartScreenType m_startScreenType;
};

}  // namespace Brask::Tezra::Competitive
