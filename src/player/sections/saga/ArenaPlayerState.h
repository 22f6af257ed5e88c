#pragma once
// The player's arena state (section "PD_ArenaPlayerState", public). Only the
// members the player state reads are declared so far; the rest are kept as
// read and written back, and a merge keeps the local copy.

#include <cstdint>
#include <string>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Saga {

class ArenaPlayerState final : public Commons::Persistence::PersistedRecord {
public:
    // Stars earned per tournament, in the order they were added.
    Runtime::OrderedDictionary<std::string, int32_t> StarsEarnedInTournament;
    int32_t ArenaRoundsParticipatedIn = 0;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StarsEarnedInTournament", s.StarsEarnedInTournament);
        v("ArenaRoundsParticipatedIn", s.ArenaRoundsParticipatedIn);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Saga
