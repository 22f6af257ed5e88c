#pragma once
// Sections of the player document that record first-time guidance and
// unlocks: tutorial flags (FTUEData), tutorials and unlocked features
// (FeatureUnlockData), bird keys and claimed bird unlocks (BirdUnlockData),
// and the daily in-level bonus reward (BonusRewardData).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "player/document/FeatureUnlock.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Player {

// Section "PD_FTUEData".
class FTUEData final : public Commons::Persistence::PersistedRecord {
public:
    FTUEData();

    // A tutorial action is complete when its key maps to true.
    Runtime::OrderedDictionary<std::string, bool> CompletedActions;
    // Named flags; the constructor puts every default key in place, so a
    // read text adds to them.
    Runtime::OrderedDictionary<std::string, bool> Properties;
    int32_t AbilityReminderCount = 0;

    bool IsActionComplete(const std::string& actionKey) const;
    // Empties CompletedActions and puts the default flags in Properties.
    void ApplyDefaultProperties();
    static std::shared_ptr<FTUEData> Clone(const FTUEData& source);

    // A new record: a copy of the copy with more completed actions (the
    // remote one on a tie), its flags merged flag by flag with the other's.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CompletedActions", s.CompletedActions);
        v("Properties", s.Properties);
        v("AbilityReminderCount", s.AbilityReminderCount);
        v.ExtensionData(s.m_unknownData);
    }
};

// Section "PD_FeatureUnlockData".
class FeatureUnlockData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<FeatureUnlock::FeatureUnlock> SeenTutorials;
    std::vector<FeatureUnlock::FeatureUnlock> QueuedTutorials;
    std::vector<FeatureUnlock::FeatureUnlock> PreviouslyUnlockedFeatures;

    // Changes and answers this record: the remote seen tutorials it lacks are
    // appended and the queue is emptied.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SeenTutorials", s.SeenTutorials);
        v("QueuedTutorials", s.QueuedTutorials);
        v("PreviouslyUnlockedFeatures", s.PreviouslyUnlockedFeatures);
        v.ExtensionData(s.m_unknownData);
    }
};

// Section "PD_BirdUnlockData".
class BirdUnlockData final : public Commons::Persistence::PersistedRecord {
public:
    int32_t BirdKeys = 0;
    int32_t ExtraBirdKeys = 0;
    std::vector<std::string> PrioritizedExtraBirds;
    std::vector<int32_t> ClaimedCoreBirdSagaLevelUnlocks;
    std::vector<int32_t> ClaimedExtraBirdSagaLevelUnlocks;

    // Changes and answers this record: the larger key counts; each list the
    // distinct union, local elements first.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdKeys", s.BirdKeys);
        v("ExtraBirdKeys", s.ExtraBirdKeys);
        v("PrioritizedExtraBirds", s.PrioritizedExtraBirds);
        v("ClaimedCoreBirdSagaLevelUnlocks", s.ClaimedCoreBirdSagaLevelUnlocks);
        v("ClaimedExtraBirdSagaLevelUnlocks", s.ClaimedExtraBirdSagaLevelUnlocks);
        v.ExtensionData(s.m_unknownData);
    }
};

// Section "PD_BonusRewardData".
class BonusRewardData final : public Commons::Persistence::PersistedRecord {
public:
    // Rolls without a reward since the last reward.
    int32_t PityCount = 0;
    // The day (whole days since 2005-01-01) the daily count was last reset.
    int32_t LastDayRewardWasFound = 0;
    // Bonus rewards found on that day.
    int32_t RewardsFoundCount = 0;

    // Changes and answers this record: the larger pity count and day; the
    // larger found count when the remote day is the merged day.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PityCount", s.PityCount);
        v("LastDayRewardWasFound", s.LastDayRewardWasFound);
        v("RewardsFoundCount", s.RewardsFoundCount);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Player
