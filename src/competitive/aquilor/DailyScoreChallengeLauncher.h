#pragma once
// The way into the Aquilor bootcamp's daily score challenge, as the start screen's button and the
// challenge's button tutorial take it.
//
// Main thread only.

#include <cstdint>

#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Competitive {

// Which screen of the score tournament a launcher opens.
enum class ScoreTournamentStartScreenType : int32_t { Lobby = 0, Store = 1 };
TEZRA_ENUM(ScoreTournamentStartScreenType, Lobby, Store)

class IDailyScoreChallengeLauncher {
public:
    virtual ~IDailyScoreChallengeLauncher() = default;
    virtual bool IsDailyScoreUnlocked() = 0;
    // Completes once the way to the challenge has been taken; `origin` (may be null) is where the
    // screen opens from.
    virtual Runtime::Task<void> GoToDailyScoreChallengeAsync(Engine::Transform* origin) = 0;
};

}  // namespace Brask::Tezra::Competitive
