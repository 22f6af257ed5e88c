#pragma once
// The player's arena state (section "PD_ArenaPlayerState", public). Only the
// members the player state reads are declared so far; the rest are kept as
// read and written back, and a merge keeps the local copy.

#include <cstdint>
#include <string>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Saga {

class ArenaPlayerState final : public Commons::Persistence::PersistedRecord {
public:
    // Stars earned per tournament, in the order they were added.
    Runtime::OrderedDictionary<std::string, int32_t> StarsEarnedInTournament;
    int32_t ArenaRoundsParticipatedIn = 0;
    // Consumable arena tickets held, and when the count last changed (a date-time's binary form).
    int32_t ConsumableTicketCount = 0;
    int64_t ConsumableTicketChangedTimestamp = 0;

    void AddConsumableTickets(int32_t count, Runtime::DateTime changedAt) {
        ConsumableTicketCount += count;
        ConsumableTicketChangedTimestamp = changedAt.ToBinary();
    }

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ConsumableTicketCount", s.ConsumableTicketCount);
        v("ConsumableTicketChangedTimestamp", s.ConsumableTicketChangedTimestamp);
        v("StarsEarnedInTournament", s.StarsEarnedInTournament);
        v("ArenaRoundsParticipatedIn", s.ArenaRoundsParticipatedIn);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Saga
