#pragma once
// The central section of the player document ("PD_PlayerProgress", public):
// saga progress and level scores, energy, the daily challenge and its Pro
// variant, lifetime counters, gacha, black-box and Tower of Fortune timers,
// subscriptions, name indexes, muted players and one-time flags.
//
// Threads: main thread only.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/Enum.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Player {

struct LevelScore {
    std::string LevelID;
    int32_t Score = 0;
    int32_t Stars = 0;
    bool PickupCollected = false;
    int32_t TimesCompleted = 0;
    int32_t TimesFailed = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LevelID", s.LevelID);
        v("Score", s.Score);
        v("Stars", s.Stars);
        v("PickupCollected", s.PickupCollected);
        v("TimesCompleted", s.TimesCompleted);
        v("TimesFailed", s.TimesFailed);
    }
};

// The level scores, stored as one text: per score six parts, each followed
// by ";": level id; 1 when the pickup was collected, else 0; score; stars;
// times completed; times failed. The text is parsed on first use; until
// then (and so for a section nobody touched) RawData is written back as read.
class LevelScoreCollection {
public:
    std::string RawData;

    int32_t Count();
    // The score of a level, or null.
    std::shared_ptr<LevelScore> Get(const std::string& levelId);
    // In insertion order.
    const std::vector<std::shared_ptr<LevelScore>>& GetCollection();
    // Adds a score whose LevelID is set and not yet present; else nothing.
    void Add(const std::shared_ptr<LevelScore>& score);
    void Clear();
    // Rewrites RawData from the scores once they were parsed; else leaves it.
    void SaveScoresToRawData();

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RawData", s.RawData);
    }

private:
    void EnsureParsed();

    std::vector<std::shared_ptr<LevelScore>> m_scores;
    std::unordered_map<std::string, std::shared_ptr<LevelScore>> m_byLevel;
    bool m_parsed = false;
};

struct VideoAdStatus {
    int32_t NumViews = 0;
    std::optional<std::string> TimeForNextReset;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("NumViews", s.NumViews);
        v("TimeForNextReset", s.TimeForNextReset);
    }
};

struct SubscriptionEntry {
    std::string ProductId;
    Runtime::DateTime SubscriptionBoughtDate;
    Runtime::DateTime SubscriptionLastClaimedDate;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ProductId", s.ProductId);
        v("SubscriptionBoughtDate", s.SubscriptionBoughtDate);
        v("SubscriptionLastClaimedDate", s.SubscriptionLastClaimedDate);
    }
};

// Written as an empty object.
struct DailyQuest {
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

enum class FeatureBonus {
    ExtraDailyGems = 0,
    FasterFreeGachaUnlockTime = 0,
    ExtraQuestGems = 1,
    ExtraTokensFromPickups = 2,
    ExtraLife = 3,
    RodeCrown = 4,
    RodeFrame = 5,
    PrinceCrown = 6,
    PrinceFrame = 7,
    PearlReward = 8,
    GachaReward = 9,
    SpellReward = 10,
    FeatherReward = 11,
    GemReward = 12,
    ArenaTickets = 13,
};
TEZRA_ENUM(FeatureBonus, ExtraDailyGems, FasterFreeGachaUnlockTime, ExtraQuestGems, ExtraTokensFromPickups, ExtraLife,
           RodeCrown, RodeFrame, PrinceCrown, PrinceFrame, PearlReward, GachaReward, SpellReward, FeatherReward,
           GemReward, ArenaTickets)

class ISubscriptionsProvider {
public:
    virtual ~ISubscriptionsProvider() = default;
    // The first entry of that product; a new one (dates at the default date)
    // is appended when there is none.
    virtual SubscriptionEntry& GetSubscription(const std::string& productId) = 0;
};

// IPaymentServiceActPlayerState is declared with the Payment Services Act that reads it.

class ISerializationNotify {
public:
    virtual ~ISerializationNotify() = default;
    virtual void OnPreSerialization() = 0;
};

class PlayerProgress final : public Commons::Persistence::PersistedRecord,
                             public ISerializationNotify,
                             public ISubscriptionsProvider,
                             public IPaymentServiceActPlayerState {
public:
    // "2005-01-01T00:00:00": the default date in the saved timers' text form.
    static const std::string& DefaultDateText();

    PlayerProgress();

    std::string DailyChallengeActivationTime;
    std::optional<std::string> RunningDailyChallengeEventID;
    bool LastDailyChallengeSuccessful = false;
    bool LastDailyChallengeProSuccessful = false;
    bool LastDailyChallengeLevelFailed = false;
    bool LastDailyChallengeProLevelFailed = false;
    int32_t CurrentDailyChallengeLevel = 1;
    std::string DailyChallengeProActivationTime;
    std::string LastDateDailyChallengeProEventWasCompleted;
    std::string LastDateDailyChallengeEventWasCompleted;
    std::optional<std::string> RunningDailyChallengeProEventID;
    int32_t CurrentDailyChallengeProLevel = 0;
    int32_t DailyChallengeProRewardMultiplier = 0;
    std::optional<std::string> DailyChallengeActivationStartDate;
    std::optional<std::string> DailyChallengeProActivationStartDate;
    std::string DailyChallengeProShortcutLastPlayedDate;
    bool DailyChallengeProShortcutValidForToday = false;
    // The app version that last wrote the document.
    std::string ClientBundleVersionUsedInLastSave = "0.0.0";
    bool HasEnteredMirthosOrSeenMirthosTutorialPopup = false;
    bool HasSeenNewContent = false;
    std::string NewContentSeenForVersion = "0.0.0";
    bool PlayerHasNickName = false;
    int32_t PlayerSurNameIndex = 0;
    int32_t PlayerFirstNameIndex = 0;
    // The highest unlocked saga level (1-based); LastLevelUnlocked is its alias.
    int32_t LastRunUnlocked = 1;
    // LevelPlayerIsAt is its alias.
    int32_t ChapterScreenPointPlayerIsAt = 0;
    int32_t LastPlayedChapterNumber = 1;
    int32_t LastChapterUnlockShown = 1;
    std::optional<std::string> LastPlayedLevelID;
    int32_t TotalCardLevelsCountDuringLastSession = 8;
    int32_t TotalLevelCountDuringLastSession = 260;
    int32_t SagaMapRewardsClaimedUpToLevel = 0;
    bool DailySagaMapLimitActive = false;
    int32_t DailySagaMapStartLevel = 1;
    Runtime::DateTime TimeForNextDailySagaReset;
    int32_t SagaWinningStreak = 0;
    Runtime::DateTime TimeForNextSagaWinningStreakReset;
    // Non-zero once the player has progress.
    int32_t PigsPopped = 0;
    int32_t BirdsSlinged = 0;
    int32_t RunsCompleted = 0;
    int32_t RunsFailed = 0;
    int32_t CardChanged = 0;
    int32_t QuillaLoops = 0;
    int32_t Headshots = 0;
    int32_t KilledBossPigs = 0;
    int32_t DailyChallengeCompleteCount = 0;
    int32_t GiftSent = 0;
    int32_t ClanJoinCount = 0;
    int32_t HatchlingFeedCount = 0;
    int32_t CostumeEquipCount = 0;
    int32_t TotalNumberOfArenaStars = 0;
    int32_t TotalNumberOfArenaWins = 0;
    int32_t GiftsReceivedFromFriendsToday = 0;
    Runtime::DateTime LastDateGiftWasRecievedUTC;
    int32_t MinBirdsToCompleteRun = std::numeric_limits<int32_t>::max();
    int32_t MaxBirdsToCompleteRun = 0;
    int32_t MaxFlockPowerReached = 0;
    Runtime::OrderedDictionary<std::string, int32_t> Badges;
    LevelScoreCollection NewLevelScores;
    // Scores of the old form, moved into NewLevelScores by the data patcher.
    std::vector<LevelScore> LevelScores;
    int32_t Energy = 5;
    std::optional<std::string> EnergyLostTimeStamp;
    std::optional<std::string> InfiniteEnergyEndTimestamp;
    int32_t DailyChallengeEnergy = 3;
    std::optional<std::string> BorrowCardTimestamp;
    std::vector<VideoAdStatus> VideoAdStatuses;
    int32_t TotalTimesWatchedVideoAd = 0;
    std::vector<DailyQuest> DailyQuests;
    std::string TimeForNextDailyQuestsReset;
    // Spell card ids the player has unlocked.
    std::vector<std::string> UnlockedSpells;
    std::string AvatarIdentifier;
    int32_t AvatarIdNr = 1;
    std::vector<FeatureBonus> UnlockedFeatureBonuses;
    int32_t LastConsumedRedemptionID = 0;
    int32_t NumberOfFreeRefillsUsed = 0;
    bool MergedWithCloud = false;
    std::vector<SubscriptionEntry> SubscriptionEntries;
    Runtime::DateTime TimeForNextFreeGacha;
    int32_t FreeGachaClaimCount = 0;
    int32_t PaidGachaClaimCount = 0;
    std::optional<std::string> LastTimeBlackBoxWasReceived;
    Runtime::DateTime TimeForNextBlackBox;
    int32_t BlackBoxesReceived = 0;
    Runtime::DateTime RezidEdUrereruPlayedTimestamp;
    int32_t FreeRezidEdUrereruEntriesUsed = 0;
    std::vector<Runtime::DateTime> NoticedOfflinePlayedDates;
    // This copy must win a merge outright.
    bool ForceUseThisData = false;
    // Player ids muted in chat.
    std::vector<std::string> MutedPlayers;
    bool HasPlayedToFBefore = false;
    // All stars ever gained (levels plus arena).
    int32_t HistoricalStarsGained = 0;
    bool HasStoredHistoricalStarsGained = false;
    std::vector<std::string> SeenBoosters;
    int32_t SagaEnergyAtLastDeduction = std::numeric_limits<int32_t>::min();
    bool HasSentSagaWinningStreakUnlockedAnalyticsEvent = false;
    std::string DateForLastSagaEnergyDeduction;
    int32_t DailyLoginsInARow = 0;
    // The gem balance was split into paid and free gems.
    bool IsPsaConverted = false;

    int32_t LastLevelUnlocked() const { return LastRunUnlocked; }
    void SetLastLevelUnlocked(int32_t value) { LastRunUnlocked = value; }
    int32_t LevelPlayerIsAt() const { return ChapterScreenPointPlayerIsAt; }
    void SetLevelPlayerIsAt(int32_t value) { ChapterScreenPointPlayerIsAt = value; }

    bool ContainsLevelID(const std::string& levelId);
    std::shared_ptr<LevelScore> GetLevelScoreByID(const std::string& levelId);
    // Adds only when the level has no score yet.
    void AddNewScore(const std::shared_ptr<LevelScore>& score);
    bool HasCompletedLevel(const std::string& levelId);
    int32_t NumberOfTimesLevelCompleted(const std::string& levelId);
    int32_t NumberOfTimesLevelFailed(const std::string& levelId);
    int32_t NumberOfTimesLevelAttempts(const std::string& levelId);
    int32_t RecalculateAndGetTotalNumberOfLevelStars();
    // The level stars plus TotalNumberOfArenaStars.
    int32_t RecalculateAndGetTotalStarCount();

    void OnPreSerialization() override;
    SubscriptionEntry& GetSubscription(const std::string& productId) override;
    bool GetIsPsaConverted() const override { return IsPsaConverted; }
    void SetIsPsaConverted(bool value) override { IsPsaConverted = value; }

    // A deep copy through the conversion and JSON text: dates lose their
    // fractions of a second, and the level scores are those of RawData.
    static std::shared_ptr<PlayerProgress> Clone(const PlayerProgress& source);

    // A new progress merged from this (local) copy and the remote one; neither
    // changes. See the merge steps in the source.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    // The copy's text whose parsed date is later; the second on equal dates.
    static std::optional<std::string> ResolveInfiniteEnergyEndTimestamp(const std::optional<std::string>& first,
                                                                        const std::optional<std::string>& second);
    // The higher of two dotted versions, the second unless the first is
    // higher; "0.0.0" (with an error line) when either does not parse.
    static std::string GetHighestVersionString(const std::string& first, const std::string& second);
    // The later date; the second on equal dates.
    static Runtime::DateTime Max(const Runtime::DateTime& first, const Runtime::DateTime& second);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DailyChallengeActivationTime", s.DailyChallengeActivationTime);
        v("RunningDailyChallengeEventID", s.RunningDailyChallengeEventID);
        v("LastDailyChallengeSuccessful", s.LastDailyChallengeSuccessful);
        v("LastDailyChallengeProSuccessful", s.LastDailyChallengeProSuccessful);
        v("LastDailyChallengeLevelFailed", s.LastDailyChallengeLevelFailed);
        v("LastDailyChallengeProLevelFailed", s.LastDailyChallengeProLevelFailed);
        v("CurrentDailyChallengeLevel", s.CurrentDailyChallengeLevel);
        v("DailyChallengeProActivationTime", s.DailyChallengeProActivationTime);
        v("LastDateDailyChallengeProEventWasCompleted", s.LastDateDailyChallengeProEventWasCompleted);
        v("LastDateDailyChallengeEventWasCompleted", s.LastDateDailyChallengeEventWasCompleted);
        v("RunningDailyChallengeProEventID", s.RunningDailyChallengeProEventID);
        v("CurrentDailyChallengeProLevel", s.CurrentDailyChallengeProLevel);
        v("DailyChallengeProRewardMultiplier", s.DailyChallengeProRewardMultiplier);
        v("DailyChallengeActivationStartDate", s.DailyChallengeActivationStartDate);
        v("DailyChallengeProActivationStartDate", s.DailyChallengeProActivationStartDate);
        v("DailyChallengeProShortcutLastPlayedDate", s.DailyChallengeProShortcutLastPlayedDate);
        v("DailyChallengeProShortcutValidForToday", s.DailyChallengeProShortcutValidForToday);
        v("ClientBundleVersionUsedInLastSave", s.ClientBundleVersionUsedInLastSave);
        v("HasEnteredMirthosOrSeenMirthosTutorialPopup", s.HasEnteredMirthosOrSeenMirthosTutorialPopup);
        v("HasSeenNewContent", s.HasSeenNewContent);
        v("NewContentSeenForVersion", s.NewContentSeenForVersion);
        v("PlayerHasNickName", s.PlayerHasNickName);
        v("PlayerSurNameIndex", s.PlayerSurNameIndex);
        v("PlayerFirstNameIndex", s.PlayerFirstNameIndex);
        v("LastRunUnlocked", s.LastRunUnlocked);
        v("ChapterScreenPointPlayerIsAt", s.ChapterScreenPointPlayerIsAt);
        v("LastPlayedChapterNumber", s.LastPlayedChapterNumber);
        v("LastChapterUnlockShown", s.LastChapterUnlockShown);
        v("LastPlayedLevelID", s.LastPlayedLevelID);
        v("LastLevelUnlocked", s.LastRunUnlocked);
        v("LevelPlayerIsAt", s.ChapterScreenPointPlayerIsAt);
        v("TotalCardLevelsCountDuringLastSession", s.TotalCardLevelsCountDuringLastSession);
        v("TotalLevelCountDuringLastSession", s.TotalLevelCountDuringLastSession);
        v("SagaMapRewardsClaimedUpToLevel", s.SagaMapRewardsClaimedUpToLevel);
        v("DailySagaMapLimitActive", s.DailySagaMapLimitActive);
        v("DailySagaMapStartLevel", s.DailySagaMapStartLevel);
        v("TimeForNextDailySagaReset", s.TimeForNextDailySagaReset);
        v("SagaWinningStreak", s.SagaWinningStreak);
        v("TimeForNextSagaWinningStreakReset", s.TimeForNextSagaWinningStreakReset);
        v("PigsPopped", s.PigsPopped);
        v("BirdsSlinged", s.BirdsSlinged);
        v("RunsCompleted", s.RunsCompleted);
        v("RunsFailed", s.RunsFailed);
        v("CardChanged", s.CardChanged);
        v("QuillaLoops", s.QuillaLoops);
        v("Headshots", s.Headshots);
        v("KilledBossPigs", s.KilledBossPigs);
        v("DailyChallengeCompleteCount", s.DailyChallengeCompleteCount);
        v("GiftSent", s.GiftSent);
        v("ClanJoinCount", s.ClanJoinCount);
        v("HatchlingFeedCount", s.HatchlingFeedCount);
        v("CostumeEquipCount", s.CostumeEquipCount);
        v("TotalNumberOfArenaStars", s.TotalNumberOfArenaStars);
        v("TotalNumberOfArenaWins", s.TotalNumberOfArenaWins);
        v("GiftsReceivedFromFriendsToday", s.GiftsReceivedFromFriendsToday);
        v("LastDateGiftWasRecievedUTC", s.LastDateGiftWasRecievedUTC);
        v("MinBirdsToCompleteRun", s.MinBirdsToCompleteRun);
        v("MaxBirdsToCompleteRun", s.MaxBirdsToCompleteRun);
        v("MaxFlockPowerReached", s.MaxFlockPowerReached);
        v("Badges", s.Badges);
        v("NewLevelScores", s.NewLevelScores);
        v("LevelScores", s.LevelScores);
        v("Energy", s.Energy);
        v("EnergyLostTimeStamp", s.EnergyLostTimeStamp);
        v("InfiniteEnergyEndTimestamp", s.InfiniteEnergyEndTimestamp);
        v("DailyChallengeEnergy", s.DailyChallengeEnergy);
        v("BorrowCardTimestamp", s.BorrowCardTimestamp);
        v("VideoAdStatuses", s.VideoAdStatuses);
        v("TotalTimesWatchedVideoAd", s.TotalTimesWatchedVideoAd);
        v("DailyQuests", s.DailyQuests);
        v("TimeForNextDailyQuestsReset", s.TimeForNextDailyQuestsReset);
        v("UnlockedSpells", s.UnlockedSpells);
        v("AvatarIdentifier", s.AvatarIdentifier);
        v("AvatarIdNr", s.AvatarIdNr);
        v("UnlockedFeatureBonuses", s.UnlockedFeatureBonuses);
        v("LastConsumedRedemptionID", s.LastConsumedRedemptionID);
        v("NumberOfFreeRefillsUsed", s.NumberOfFreeRefillsUsed);
        v("MergedWithCloud", s.MergedWithCloud);
        v("SubscriptionEntries", s.SubscriptionEntries);
        v("TimeForNextFreeGacha", s.TimeForNextFreeGacha);
        v("FreeGachaClaimCount", s.FreeGachaClaimCount);
        v("PaidGachaClaimCount", s.PaidGachaClaimCount);
        v("LastTimeBlackBoxWasReceived", s.LastTimeBlackBoxWasReceived);
        v("TimeForNextBlackBox", s.TimeForNextBlackBox);
        v("BlackBoxesReceived", s.BlackBoxesReceived);
        v("RezidEdUrereruPlayedTimestamp", s.RezidEdUrereruPlayedTimestamp);
        v("FreeRezidEdUrereruEntriesUsed", s.FreeRezidEdUrereruEntriesUsed);
        v("NoticedOfflinePlayedDates", s.NoticedOfflinePlayedDates);
        v("ForceUseThisData", s.ForceUseThisData);
        v("MutedPlayers", s.MutedPlayers);
        v("HasPlayedToFBefore", s.HasPlayedToFBefore);
        v("HistoricalStarsGained", s.HistoricalStarsGained);
        v("HasStoredHistoricalStarsGained", s.HasStoredHistoricalStarsGained);
        v("SeenBoosters", s.SeenBoosters);
        v("SagaEnergyAtLastDeduction", s.SagaEnergyAtLastDeduction);
        v("HasSentSagaWinningStreakUnlockedAnalyticsEvent", s.HasSentSagaWinningStreakUnlockedAnalyticsEvent);
        v("DateForLastSagaEnergyDeduction", s.DateForLastSagaEnergyDeduction);
        v("DailyLoginsInARow", s.DailyLoginsInARow);
        v("IsPsaConverted", s.IsPsaConverted);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Player
