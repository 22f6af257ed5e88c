#pragma once
// Sections of the player document this feature owns. Until the feature
// declares their members, each keeps the members it is read with and writes
// them back, and a merge keeps the local copy.

#include "bootstrap/commons/persistence/PersistedRecord.h"

namespace Brask::Tezra::Saga {

class SagaEnergyPersistentData final : public Commons::Persistence::KeptMembersSection<SagaEnergyPersistentData> {};
class SagaWinningStreakPersistentData final
    : public Commons::Persistence::KeptMembersSection<SagaWinningStreakPersistentData> {};
class SagaQuestsPersistentData final : public Commons::Persistence::KeptMembersSection<SagaQuestsPersistentData> {};
class SagaAnnouncementPersistentData final
    : public Commons::Persistence::KeptMembersSection<SagaAnnouncementPersistentData> {};
class PigThiefData final : public Commons::Persistence::KeptMembersSection<PigThiefData> {};
class PigsTreasureTroveData final : public Commons::Persistence::KeptMembersSection<PigsTreasureTroveData> {};
class PigFightData final : public Commons::Persistence::KeptMembersSection<PigFightData> {};

}  // namespace Brask::Tezra::Saga
