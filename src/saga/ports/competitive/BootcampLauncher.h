#pragma once
// What an eagle-bootcamp pod on the saga map asks of the competitive modes (which build on the
// saga map): go to the eagle bootcamp's daily score challenge from the lobby. Declared here in the
// owner's namespace; the owner implements it and the composition root binds it.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Competitive {

class IDailyScoreChallengePodLauncher {
public:
    virtual ~IDailyScoreChallengePodLauncher() = default;
    virtual Runtime::Task<void> GoToDailyScoreChallengeAsync() = 0;
};

}  // namespace Brask::Tezra::Competitive
