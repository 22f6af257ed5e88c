#pragma once
// Sections of the player document this feature owns. Until the feature
// declares their members, each keeps the members it is read with and writes
// them back, and a merge keeps the local copy.

#include "bootstrap/commons/persistence/PersistedRecord.h"

namespace Brask::Tezra::Events {

class PersistentEventData final : public Commons::Persistence::KeptMembersSection<PersistentEventData> {};
class DailyChallengeData final : public Commons::Persistence::KeptMembersSection<DailyChallengeData> {};
class PersistentLocalEventCollectionData final
    : public Commons::Persistence::KeptMembersSection<PersistentLocalEventCollectionData> {};
class PersistentCostumeChestData final : public Commons::Persistence::KeptMembersSection<PersistentCostumeChestData> {};

}  // namespace Brask::Tezra::Events
