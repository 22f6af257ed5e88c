#pragma once
// What the client reports at the end of a bracket-tournament run.

#include <cstdint>
#include <optional>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/runs/ServerLocalNotification.h"

namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament {

struct BracketTournamentCompleteContext {
    // The run ticket of the start response.
    Runtime::Guid Ticket;
    int32_t Score = 0;
    // The encoded run record the server validates the score against.
    std::optional<Shared::RunValidationEncodedData> RunData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Ticket", s.Ticket);
        v("Score", s.Score);
        v("RunData", s.RunData);
    }
};
TEZRA_JSON_RECORD(BracketTournamentCompleteContext);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament
