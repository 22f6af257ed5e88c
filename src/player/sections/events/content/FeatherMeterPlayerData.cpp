/*
 * Merges another copy of the feather meters into this one, in place, and returns this same object.
 * Records are paired by bird: a pair is combined field by field, and a bird found only in the
 * other copy is added as a new record.
 */
#include "player/sections/events/content/FeatherMeterPlayerData.h"

#include <algorithm>

namespace Brask::Tezra::Events::Content {

namespace {

void FeatherMeterPlayerDataMerge(FeatherMeterEventData& into, const FeatherMeterEventData& other) {
    into.FeathersAccumulated = std::max(into.FeathersAccumulated, other.FeathersAccumulated);
    into.HasParticipated = into.HasParticipated || other.HasParticipated;
    // The end and its requirement move together, so the requirement belongs to the event whose end
    // is stored.
    if (other.EndDate > into.EndDate) {
        into.EndDate = other.EndDate;
        into.MeterRequirement = other.MeterRequirement;
    }
}

}  // namespace

std::shared_ptr<Commons::Persistence::ConflictHandlingData> FeatherMeterPlayerData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<FeatherMeterPlayerData>(otherObject);
    if (!other) return KeepLocal(otherObject);
    // The loop below appends to EventDatas while reading the other list, so the two must be
    // different objects.
    if (other.get() == this) return Self();
    for (const std::shared_ptr<FeatherMeterEventData>& theirs : other->EventDatas) {
        if (!theirs) continue;
        auto sameBird = [&](const std::shared_ptr<FeatherMeterEventData>& ours) {
            return ours && ours->BirdIdentifier == theirs->BirdIdentifier;
        };
        auto found = std::find_if(EventDatas.begin(), EventDatas.end(), sameBird);
        if (found == EventDatas.end()) {
            // A copy rather than the shared pointer, so a later merge into this record does not
            // change the other copy's.
            EventDatas.push_back(std::make_shared<FeatherMeterEventData>(*theirs));
            continue;
        }
        FeatherMeterPlayerDataMerge(**found, *theirs);
        KeepUnknownMembersOf((*found)->UnknownData, theirs->UnknownData);
    }
    KeepUnknownMembersOf(m_unknownData, other->m_unknownData);
    return Self();
}

}  // namespace Brask::Tezra::Events::Content
