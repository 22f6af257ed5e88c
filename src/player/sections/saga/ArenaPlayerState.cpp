/*
 * Changes the player's arena tickets and merges two copies of the arena record into a new one.
 * Each ticket change stamps its time, and the merge uses that stamp to choose whose count stands;
 * stars and the played flag merge without it.
 */
#include "player/sections/saga/ArenaPlayerState.h"

#include <algorithm>

namespace Brask::Tezra::Saga {

namespace {

// The ticks of a packed date-time, without its kind bits: comparing packed numbers would let a
// local-kind stamp beat any universal one.
int64_t TicksOf(int64_t packed) { return packed & 0x3FFFFFFFFFFFFFFF; }

}  // namespace

// The base part starts fresh, so members kept as unknown are not copied here; Resolve has to carry
// them over itself.
ArenaPlayerState::ArenaPlayerState(const ArenaPlayerState& other)
    : PersistedRecord(),
      ConsumableTicketCount(other.ConsumableTicketCount),
      ConsumableTicketChangedTimestamp(other.ConsumableTicketChangedTimestamp),
      HasPlayedPVPArena(other.HasPlayedPVPArena),
      ArenaRoundsParticipatedIn(other.ArenaRoundsParticipatedIn),
      StarsEarnedInTournament(other.StarsEarnedInTournament) {}

void ArenaPlayerState::AddConsumableTickets(int32_t count, Runtime::DateTime changedAt) {
    ConsumableTicketCount += count;
    ConsumableTicketChangedTimestamp = changedAt.ToBinary();
}

void ArenaPlayerState::RemoveAllConsumableTicket(Runtime::DateTime changedAt) {
    ConsumableTicketCount = 0;
    // The stamp lets a later zero beat an older, larger count in a merge.
    ConsumableTicketChangedTimestamp = changedAt.ToBinary();
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> ArenaPlayerState::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<ArenaPlayerState>(otherObject);
    if (!other) return Self();
    // Building on a copy of the other record means its rounds count stands, whatever this copy
    // holds.
    auto merged = std::make_shared<ArenaPlayerState>(*other);
    merged->m_unknownData = other->m_unknownData;
    KeepUnknownMembersOf(merged->m_unknownData, m_unknownData);
    // Count and stamp move as a pair; on equal ticks the other copy's pair stays.
    if (TicksOf(ConsumableTicketChangedTimestamp) > TicksOf(other->ConsumableTicketChangedTimestamp)) {
        merged->ConsumableTicketCount = ConsumableTicketCount;
        merged->ConsumableTicketChangedTimestamp = ConsumableTicketChangedTimestamp;
    }
    merged->HasPlayedPVPArena = HasPlayedPVPArena || other->HasPlayedPVPArena;
    for (const auto& [tournament, stars] : StarsEarnedInTournament) {
        auto found = merged->StarsEarnedInTournament.find(tournament);
        if (found == merged->StarsEarnedInTournament.end()) {
            merged->StarsEarnedInTournament.insert_or_assign(tournament, stars);
        } else {
            // Stars of 3 here and 5 there give 5, not 8.
            found->second = std::max(found->second, stars);
        }
    }
    return merged;
}

}  // namespace Brask::Tezra::Saga
