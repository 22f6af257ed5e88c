#pragma once
// Sections of the player document this feature owns. Until the feature
// declares their members, a section keeps the members it is read with and
// writes them back, and a merge keeps the local copy.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Saga {

// The saga energy after its last change and the server time of that change. A merge keeps the
// smaller energy and the later time, each on its own; when exactly one copy was ever set, that
// copy's two values. Members this version does not know are kept, through merges too.
class SagaEnergyPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    // The energy of a record never set.
    static constexpr int32_t NotSet = std::numeric_limits<int32_t>::min();

    int32_t SagaEnergyAtLastDeduction = NotSet;
    Runtime::DateTime DateForLastSagaEnergyDeduction;

    bool IsSet() const { return SagaEnergyAtLastDeduction != NotSet; }

    // Changes this copy and returns it; another kind of record leaves it unchanged.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SagaEnergyAtLastDeduction", s.SagaEnergyAtLastDeduction);
        v("DateForLastSagaEnergyDeduction", s.DateForLastSagaEnergyDeduction);
        v.ExtensionData(s.m_unknownData);
    }
};
class SagaWinningStreakPersistentData final
    : public Commons::Persistence::KeptMembersSection<SagaWinningStreakPersistentData> {};
class SagaAnnouncementPersistentData final
    : public Commons::Persistence::KeptMembersSection<SagaAnnouncementPersistentData> {};
class PigThiefData final : public Commons::Persistence::KeptMembersSection<PigThiefData> {};
class PigsTreasureTroveData final : public Commons::Persistence::KeptMembersSection<PigsTreasureTroveData> {};
class PigFightData final : public Commons::Persistence::KeptMembersSection<PigFightData> {};

namespace Quests::Persistence {

// One chapter's quest, created when the chapter's quest is first asked for.
struct SagaQuestPersistentData {
    int32_t ChapterId = 0;
    // The chapter's quest is its fallback quest (else its main quest); chosen once.
    bool IsFallback = false;
    // Completed and rewarded.
    bool IsCompleted = false;
    // The counted amount when the quest started.
    int32_t InitialAmount = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ChapterId", s.ChapterId);
        v("IsFallback", s.IsFallback);
        v("IsCompleted", s.IsCompleted);
        v("InitialAmount", s.InitialAmount);
    }
};

}  // namespace Quests::Persistence

// The saga quests' records, at most one per chapter. Members this version does not know are kept
// and written back, through merges too.
class SagaQuestsPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<Quests::Persistence::SagaQuestPersistentData> QuestsData;

    // The first record of the chapter, or null; valid until the list changes.
    Quests::Persistence::SagaQuestPersistentData* TryGetQuestData(int32_t chapterId);
    bool HasQuestData(int32_t chapterId) const;
    // Appends the record; InvalidOperationException when its chapter has one already.
    Quests::Persistence::SagaQuestPersistentData& AddQuestData(Quests::Persistence::SagaQuestPersistentData record);

    // Appends the other copy's records of chapters this copy lacks, in its order; a chapter both
    // hold keeps this copy's record. Another kind of record leaves this copy unchanged.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("QuestsData", s.QuestsData);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Saga
