#pragma once
// Bodies of the game server's bracket-tournament calls: start a run,
// complete it, read the progress and claim the rewards.

#include <optional>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/events/bracket_tournament/BracketTournamentCompleteContext.h"
#include "server/model/events/bracket_tournament/BracketTournamentProgress.h"
#include "server/model/runs/RunSettings.h"

namespace Brask::Tezra::GameServer::Common::Http::Events::BracketTournament {

struct BracketTournamentStartResponse {
    // Handed back in the complete request.
    Runtime::Guid Ticket;
    // The generated run to play.
    std::optional<Models::Shared::RunSettings> RunSettings;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Ticket", s.Ticket);
        v("RunSettings", s.RunSettings);
    }
};
TEZRA_JSON_RECORD(BracketTournamentStartResponse);

struct BracketTournamentCompleteRequest {
    std::optional<Models::Events::BracketTournament::BracketTournamentCompleteContext> Context;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Context", s.Context);
    }
};
TEZRA_JSON_RECORD(BracketTournamentCompleteRequest);

struct BracketTournamentProgressResponse {
    std::optional<Models::Events::BracketTournament::BracketTournamentProgress> Progress;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Progress", s.Progress);
    }
};
TEZRA_JSON_RECORD(BracketTournamentProgressResponse);

struct BracketTournamentClaimRewardsResponse {
    // The tier reached; its value is the number of rounds won (0 to 4), and
    // the claimed reward is the participation reward plus the rewards of
    // winning rounds 1 to that number.
    Models::Events::BracketTournament::BracketTournamentRewardTier RewardTier =
        Models::Events::BracketTournament::BracketTournamentRewardTier::Round1;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RewardTier", s.RewardTier);
    }
};
TEZRA_JSON_RECORD(BracketTournamentClaimRewardsResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Events::BracketTournament
