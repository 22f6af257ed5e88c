#pragma once
// Sections of the player document this feature owns. Until the feature
// declares their members, a section keeps the members it is read with and
// writes them back, and a merge keeps the local copy.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/Enum.h"
#include "runtime/time/DateTime.h"
#include "player/sections/saga/PigThiefEventAction.h"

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
// Whether the saga winning streak's unlock was reported. A merge keeps a report either copy made
// (and the members either copy keeps that this version does not know).
class SagaWinningStreakPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    bool HasSentSagaWinningStreakUnlockedAnalyticsEvent = false;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("HasSentSagaWinningStreakUnlockedAnalyticsEvent", s.HasSentSagaWinningStreakUnlockedAnalyticsEvent);
        v.ExtensionData(s.m_unknownData);
    }
};
// How often the saga announcement popup was shown. A merge keeps the larger count (and the members
// either copy keeps that this version does not know).
class SagaAnnouncementPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    int32_t AnnouncementsShown = 0;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AnnouncementsShown", s.AnnouncementsShown);
        v.ExtensionData(s.m_unknownData);
    }
};
// The pig thief map event's state. Times are server time; `ThiefDistance` already includes the
// last action, which `LastAction` holds until the map has shown it.
class PigThiefData final : public Commons::Persistence::PersistedRecord {
public:
    // Events started so far; the current event's id.
    int32_t EventInstanceId = 0;
    bool IsEventActive = false;
    Runtime::DateTime ActivationTime;
    // The trigger level of the current or last event.
    int32_t ActivatedTrigger = 0;
    // The highest total level number the player moved to as the newest unlocked level.
    int32_t CurrentPlayerLevel = 0;
    int32_t ThiefDistance = 0;
    PigThiefEventAction LastAction = PigThiefEventAction::None;
    // A run of the event's level is in progress.
    bool EventRunStarted = false;
    // Wins and losses of the current event.
    int32_t EventActionCount = 0;
    Runtime::DateTime CooldownEndTime;

    // Takes over every field of the other copy when that copy's event started later, or started at
    // the same time with the player further on, or then with the thief further away; otherwise, and
    // for another kind of record, this copy stays. This copy's unknown members stay as they are.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventInstanceId", s.EventInstanceId);
        v("IsEventActive", s.IsEventActive);
        v("ActivationTime", s.ActivationTime);
        v("ActivatedTrigger", s.ActivatedTrigger);
        v("CurrentPlayerLevel", s.CurrentPlayerLevel);
        v("ThiefDistance", s.ThiefDistance);
        v("LastAction", s.LastAction);
        v("EventRunStarted", s.EventRunStarted);
        v("EventActionCount", s.EventActionCount);
        v("CooldownEndTime", s.CooldownEndTime);
        v.ExtensionData(s.m_unknownData);
    }
};
// The step of the pigs' treasure trove event whose screens are still to be shown.
enum class PigsTreasureTroveEventAction : int32_t {
    None = 0,
    Started = 1,
    WinLevel = 2,
    EventFailed = 3,
    EventTimedOut = 4,
    EventCompleted = 5,
};
TEZRA_ENUM(PigsTreasureTroveEventAction, None, Started, WinLevel, EventFailed, EventTimedOut, EventCompleted)

// The pigs' treasure trove map event's state. Times are server time. A merge takes the other copy
// whole when it belongs to a later event and has gone further in it (a higher level reached, fewer
// competitors left or a later trigger level); otherwise this copy stays. The members either copy
// keeps that this version does not know are this copy's alone.
class PigsTreasureTroveData final : public Commons::Persistence::PersistedRecord {
public:
    // Counts events started; the id analytics send.
    int32_t EventInstanceId = 0;
    // Cleared when the event's ending has been shown (at once for a time-out).
    bool IsEventActive = false;
    // Set when matchmaking ran; never cleared.
    bool IsMatchmakingPerformed = false;
    // The start of the event time (set again at matchmaking).
    Runtime::DateTime EventActivationTime;
    // The trigger level of the current or last event.
    int32_t EventActivationLevel = 0;
    // The event level the player has reached.
    int32_t CurrentPlayerLevel = 0;
    // Competitors left.
    int32_t NumberOfPlayers = 0;
    PigsTreasureTroveEventAction LastEventAction = PigsTreasureTroveEventAction::None;
    // A run of the event's level is under way.
    bool EventRunStarted = false;
    // No event may start before this time.
    Runtime::DateTime CooldownEndTime;

    int32_t LevelsCompleted() const { return CurrentPlayerLevel - EventActivationLevel; }

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventInstanceId", s.EventInstanceId);
        v("IsEventActive", s.IsEventActive);
        v("IsMatchmakingPerformed", s.IsMatchmakingPerformed);
        v("EventActivationTime", s.EventActivationTime);
        v("EventActivationLevel", s.EventActivationLevel);
        v("CurrentPlayerLevel", s.CurrentPlayerLevel);
        v("NumberOfPlayers", s.NumberOfPlayers);
        v("LastEventAction", s.LastEventAction);
        v("EventRunStarted", s.EventRunStarted);
        v("CooldownEndTime", s.CooldownEndTime);
        v.ExtensionData(s.m_unknownData);
    }
};

// The progress of the pig fight event's current quest.
struct PigFightQuestData {
    // Counted towards the target, between 0 and the target.
    int32_t CurrentValue = 0;
    // Gathered in won runs and not counted into a quest yet; also what a completed quest left over.
    int32_t StatValueRecorded = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CurrentValue", s.CurrentValue);
        v("StatValueRecorded", s.StatValueRecorded);
    }
};

// The pig fight map event's state. Times are server time. A merge keeps the local copy (and the
// members either copy keeps that this version does not know).
class PigFightData final : public Commons::Persistence::PersistedRecord {
public:
    bool IsEventActive = false;
    Runtime::DateTime ActivationTime;
    Runtime::DateTime CooldownEndTime;
    PigFightQuestData QuestData;
    // The quest template of the current event, or of the next one; empty when none is left.
    std::string TemplateId;
    // Quests of the template completed so far; also the index of the current quest.
    int32_t QuestsCompleted = 0;
    int32_t EventIndex = 0;
    bool EventRunStarted = false;
    // The current quest has just been completed and its reward is being handed out.
    bool QuestClaimPending = false;
    bool ShouldProcessQuests = false;
    // The total level number of the newest unlocked level the player last stood on.
    int32_t CurrentPlayerLevel = 0;
    int32_t EventActivationLevel = 0;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEventActive", s.IsEventActive);
        v("ActivationTime", s.ActivationTime);
        v("CooldownEndTime", s.CooldownEndTime);
        v("QuestData", s.QuestData);
        v("TemplateId", s.TemplateId);
        v("QuestsCompleted", s.QuestsCompleted);
        v("EventIndex", s.EventIndex);
        v("EventRunStarted", s.EventRunStarted);
        v("QuestClaimPending", s.QuestClaimPending);
        v("ShouldProcessQuests", s.ShouldProcessQuests);
        v("CurrentPlayerLevel", s.CurrentPlayerLevel);
        v("EventActivationLevel", s.EventActivationLevel);
        v.ExtensionData(s.m_unknownData);
    }
};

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
