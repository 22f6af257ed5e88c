/*
 * Looks up and adds the saga quest records and merges two copies of several saga sections. Each
 * merge works in place: it changes this copy, leaves the other's fields alone and returns this
 * copy, also when the other is of a different kind. Quests, energy, streak and announcements are
 * merged member by member, while the two pig events are taken whole from one copy, because their
 * fields describe one event together.
 */
#include "player/sections/saga/SagaPersistentData.h"

#include <algorithm>
#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Saga {

using Quests::Persistence::SagaQuestPersistentData;

// Points into the list itself, so changes made through the result are changes to the stored
// record.
SagaQuestPersistentData* SagaQuestsPersistentData::TryGetQuestData(int32_t chapterId) {
    for (SagaQuestPersistentData& record : QuestsData) {
        if (record.ChapterId == chapterId) return &record;
    }
    return nullptr;
}

bool SagaQuestsPersistentData::HasQuestData(int32_t chapterId) const {
    for (const SagaQuestPersistentData& record : QuestsData) {
        if (record.ChapterId == chapterId) return true;
    }
    return false;
}

// Refusing a second record for a chapter keeps the first match that TryGetQuestData finds the only
// one. The chapter is checked before the record is moved into the list. The returned reference
// lasts only until the list grows again, since growth may move the records.
SagaQuestPersistentData& SagaQuestsPersistentData::AddQuestData(SagaQuestPersistentData record) {
    if (HasQuestData(record.ChapterId)) {
        throw Runtime::InvalidOperationException("Chapter " + std::to_string(record.ChapterId) +
                                                 " has a saga quest record already.");
    }
    QuestsData.push_back(std::move(record));
    return QuestsData.back();
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> SagaQuestsPersistentData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<SagaQuestsPersistentData>(otherObject);
    if (!other) return Self();
    // The check runs against the growing list, so a chapter that occurs twice in the other copy is
    // still added once. With chapters 1 and 2 here and 2 and 3 there, the result is 1, 2, 3.
    for (const SagaQuestPersistentData& record : other->QuestsData) {
        if (!HasQuestData(record.ChapterId)) QuestsData.push_back(record);
    }
    KeepUnknownMembersOf(m_unknownData, other->m_unknownData);
    return Self();
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> SagaEnergyPersistentData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<SagaEnergyPersistentData>(otherObject);
    if (!other) return Self();
    // Energy 30 at 10:00 and energy 25 at 09:00 merge to 25 at 10:00, a pair neither copy held.
    if (IsSet() && other->IsSet()) {
        SagaEnergyAtLastDeduction = std::min(SagaEnergyAtLastDeduction, other->SagaEnergyAtLastDeduction);
        DateForLastSagaEnergyDeduction =
            std::max(DateForLastSagaEnergyDeduction, other->DateForLastSagaEnergyDeduction);
    } else if (other->IsSet()) {
        // The never-set marker is the smallest number: taking it would grant the starting energy again.
        SagaEnergyAtLastDeduction = other->SagaEnergyAtLastDeduction;
        DateForLastSagaEnergyDeduction = other->DateForLastSagaEnergyDeduction;
    } else if (!IsSet()) {
        // With neither copy set, only the later time is taken and the energy stays unset. When
        // this copy alone is set, no branch runs and its values stand.
        DateForLastSagaEnergyDeduction =
            std::max(DateForLastSagaEnergyDeduction, other->DateForLastSagaEnergyDeduction);
    }
    KeepUnknownMembersOf(m_unknownData, other->m_unknownData);
    return Self();
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> SagaWinningStreakPersistentData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<SagaWinningStreakPersistentData>(otherObject);
    if (!other) return Self();
    // The flag only goes from false to true here, so a copy that has not reported yet cannot undo
    // a report.
    if (other->HasSentSagaWinningStreakUnlockedAnalyticsEvent) HasSentSagaWinningStreakUnlockedAnalyticsEvent = true;
    KeepUnknownMembersOf(m_unknownData, other->m_unknownData);
    return Self();
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> SagaAnnouncementPersistentData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<SagaAnnouncementPersistentData>(otherObject);
    if (!other) return Self();
    // The larger count, not the sum: 3 and 5 give 5, as both copies may have counted the same
    // showings.
    AnnouncementsShown = std::max(AnnouncementsShown, other->AnnouncementsShown);
    KeepUnknownMembersOf(m_unknownData, other->m_unknownData);
    return Self();
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PigThiefData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<PigThiefData>(otherObject);
    if (!other) return Self();
    const bool sameStart = other->ActivationTime == ActivationTime;
    // An earlier start in the other copy rules it out whatever its level or distance. With equal
    // starts, level 14 there beats 12 here; if start, level and distance are all equal, this copy
    // stays.
    const bool otherWins = other->ActivationTime > ActivationTime ||
                           (sameStart && other->CurrentPlayerLevel > CurrentPlayerLevel) ||
                           (sameStart && other->ThiefDistance > ThiefDistance);
    if (!otherWins) return Self();
    // The fields move together because the distance already includes the last action; mixing
    // copies would make undoing that action on the map give a wrong distance.
    EventInstanceId = other->EventInstanceId;
    IsEventActive = other->IsEventActive;
    ActivationTime = other->ActivationTime;
    ActivatedTrigger = other->ActivatedTrigger;
    CurrentPlayerLevel = other->CurrentPlayerLevel;
    ThiefDistance = other->ThiefDistance;
    LastAction = other->LastAction;
    EventRunStarted = other->EventRunStarted;
    EventActionCount = other->EventActionCount;
    CooldownEndTime = other->CooldownEndTime;
    return Self();
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PigsTreasureTroveData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<PigsTreasureTroveData>(otherObject);
    // An equal activation time keeps this copy, even if the other shows more progress.
    if (!other || other->EventActivationTime <= EventActivationTime) return Self();
    // One sign of progress is enough, and fewer players left counts as one: at the same level and
    // trigger level, 10 left there beats 30 here.
    const bool progressedFurther = other->CurrentPlayerLevel > CurrentPlayerLevel ||
                                   other->NumberOfPlayers < NumberOfPlayers ||
                                   other->EventActivationLevel > EventActivationLevel;
    if (!progressedFurther) return Self();
    EventInstanceId = other->EventInstanceId;
    IsEventActive = other->IsEventActive;
    IsMatchmakingPerformed = other->IsMatchmakingPerformed;
    EventActivationTime = other->EventActivationTime;
    // Trigger level and reached level must come from the same copy, since LevelsCompleted is their
    // difference.
    EventActivationLevel = other->EventActivationLevel;
    CurrentPlayerLevel = other->CurrentPlayerLevel;
    NumberOfPlayers = other->NumberOfPlayers;
    LastEventAction = other->LastEventAction;
    EventRunStarted = other->EventRunStarted;
    CooldownEndTime = other->CooldownEndTime;
    return Self();
}

}  // namespace Brask::Tezra::Saga
