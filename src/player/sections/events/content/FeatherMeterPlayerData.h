#pragma once
// The feather meters of the player document: one record per bird that a feather-meter event has
// offered, kept across the bird's later events.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Events::Content {

// The saved feather meter of one bird.
struct FeatherMeterEventData {
    // The end of the bird's event seen last, grace period included.
    Runtime::DateTime EndDate;
    // The player has seen the event's tab or collected feathers while it ran.
    bool HasParticipated = false;
    // Never reset, also not by the unlock.
    int32_t FeathersAccumulated = 0;
    // Feathers that fill the meter, copied from the event seen last.
    int32_t MeterRequirement = 0;
    std::optional<std::string> BirdIdentifier;
    // Members of the stored record this client does not know.
    Runtime::Json::JsonValue UnknownData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EndDate", s.EndDate);
        v("HasParticipated", s.HasParticipated);
        v("FeathersAccumulated", s.FeathersAccumulated);
        v("MeterRequirement", s.MeterRequirement);
        v("BirdIdentifier", s.BirdIdentifier);
        v.ExtensionData(s.UnknownData);
    }
};

class FeatherMeterPlayerData final : public Commons::Persistence::PersistedRecord {
public:
    // At most one record per bird; empty entries of a stored list are kept as they are.
    std::vector<std::shared_ptr<FeatherMeterEventData>> EventDatas;

    // Merges per bird into this copy: the birds of both, and for a bird in both the larger
    // feather count, participation of either, and the later end with its requirement (this copy's
    // on a tie). Unknown members of both copies and of both records are kept.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventDatas", s.EventDatas);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Events::Content
