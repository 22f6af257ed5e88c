#pragma once
// Sections of the player document this feature owns. Until the feature
// declares their members, each keeps the members it is read with and writes
// them back, and a merge keeps the local copy.

#include <cstdint>
#include <optional>
#include <string>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Events::Content {

// The saved feather meter of one bird in one feather-meter event.
struct FeatherMeterEventData {
    // The end of the event the record belongs to.
    Runtime::DateTime EndDate;
    // The player has seen the event.
    bool HasParticipated = false;
    int32_t FeathersAccumulated = 0;
    // Feathers that fill the meter, copied from the event's configuration.
    int32_t MeterRequirement = 0;
    std::optional<std::string> BirdIdentifier;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EndDate", s.EndDate);
        v("HasParticipated", s.HasParticipated);
        v("FeathersAccumulated", s.FeathersAccumulated);
        v("MeterRequirement", s.MeterRequirement);
        v("BirdIdentifier", s.BirdIdentifier);
    }
};

class FeatherMeterPlayerData final : public Commons::Persistence::KeptMembersSection<FeatherMeterPlayerData> {};

}  // namespace Brask::Tezra::Events::Content
