#pragma once
// The player's arena state (section "PD_ArenaPlayerState", public): consumable arena tickets with
// the time of their last change, whether the player has played the player-versus-player arena,
// the arena rounds taken part in and the stars earned per tournament. Members this version does not
// know are kept and written back, through merges too.

#include <cstdint>
#include <string>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Saga {

class ArenaPlayerState final : public Commons::Persistence::PersistedRecord {
public:
    int32_t ConsumableTicketCount = 0;
    // A date-time in its packed binary form: ticks in the low 62 bits, the kind in the top two.
    int64_t ConsumableTicketChangedTimestamp = 0;
    bool HasPlayedPVPArena = false;
    int32_t ArenaRoundsParticipatedIn = 0;
    // Stars earned per tournament, in the order they were added.
    Runtime::OrderedDictionary<std::string, int32_t> StarsEarnedInTournament;

    ArenaPlayerState() = default;
    // Copies the members this version knows; the kept unknown members are not copied.
    ArenaPlayerState(const ArenaPlayerState& other);
    ArenaPlayerState& operator=(const ArenaPlayerState&) = default;

    void AddConsumableTickets(int32_t count, Runtime::DateTime changedAt);
    void RemoveAllConsumableTicket(Runtime::DateTime changedAt);

    // Tickets from the copy that changed them later (a tie keeps the other's), the flag or-ed, per
    // tournament the larger star count, the other's round count; the other's unknown members with
    // those only this copy keeps. Another kind of record returns this copy.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ConsumableTicketCount", s.ConsumableTicketCount);
        v("ConsumableTicketChangedTimestamp", s.ConsumableTicketChangedTimestamp);
        v("HasPlayedPVPArena", s.HasPlayedPVPArena);
        v("ArenaRoundsParticipatedIn", s.ArenaRoundsParticipatedIn);
        v("StarsEarnedInTournament", s.StarsEarnedInTournament);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Saga
