/*
 * Holds a player's saga progress and merges two copies of it into one. Level scores exist in two
 * forms: the packed RawData text and the objects parsed from it on first use. Changes to the
 * objects reach the text only through SaveScoresToRawData, which OnPreSerialization calls. Resolve
 * clones the copy further along, then settles chosen members one by one by maximum, later time or
 * fixed preference; whatever it does not settle stays as the clone has it.
 */
#include "player/document/PlayerProgress.h"

#include <algorithm>

#include "backend/PellickServerTime.h"
#include "backend/VersionInformation.h"
#include "bootstrap/commons/logging/KXDebug.h"
#include "player/document/ObjectConvert.h"
#include "runtime/Exception.h"
#include "runtime/text/NumberParsing.h"

namespace Brask::Tezra::Player {

using Backend::PellickServerTime;
using Commons::Logging::KXDebug;

namespace {

// Empty parts are kept and the text after the last separator is always added, even when empty:
// "a;b;" gives "a", "b" and "". EnsureParsed counts on that empty tail.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

// --- Level scores.

void LevelScoreCollection::EnsureParsed() {
    if (m_parsed) return;
    // Set before the work starts, so a text with bad records is parsed and logged only once. It
    // also tells SaveScoresToRawData that the objects now stand for the text.
    m_parsed = true;
    const std::vector<std::string> parts = Split(RawData, ';');
    // A record has six fields, and its closing ";" yields a seventh, empty part. "L1;1;500;3;2;0;"
    // gives 7 parts and one score; two such records give 13 parts and are read at i = 0 and i = 6.
    if (parts.size() < 7) return;
    // A record counts only when a part follows it, so the last record needs its closing ";".
    for (size_t i = 0; i + 6 < parts.size(); i += 6) {
        const std::string& levelId = parts[i];
        // The try block covers a single record, so a number that does not parse loses that record
        // and the loop goes on with the next. A skipped record is absent from m_scores and thus
        // from the next saved text.
        try {
            auto score = std::make_shared<LevelScore>();
            score->LevelID = levelId;
            score->PickupCollected = Runtime::ParseInt32(parts[i + 1]) == 1;
            score->Score = Runtime::ParseInt32(parts[i + 2]);
            score->Stars = Runtime::ParseInt32(parts[i + 3]);
            score->TimesCompleted = Runtime::ParseInt32(parts[i + 4]);
            score->TimesFailed = Runtime::ParseInt32(parts[i + 5]);
            // For a repeated level the first record stays; the later one is reported by the catch
            // below.
            if (m_byLevel.contains(levelId)) {
                throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + levelId);
            }
            // The map and the list share one object, so a change made through Get is also seen by
            // GetCollection and by the next save.
            m_byLevel.emplace(levelId, score);
            m_scores.push_back(std::move(score));
        } catch (const Runtime::Exception& error) {
            KXDebug::LogError("Error parsing levelscore: " + std::to_string(i) + ", " + levelId + " " +
                              error.Message());
        }
    }
}

int32_t LevelScoreCollection::Count() {
    EnsureParsed();
    return static_cast<int32_t>(m_scores.size());
}

std::shared_ptr<LevelScore> LevelScoreCollection::Get(const std::string& levelId) {
    EnsureParsed();
    auto found = m_byLevel.find(levelId);
    return found == m_byLevel.end() ? nullptr : found->second;
}

const std::vector<std::shared_ptr<LevelScore>>& LevelScoreCollection::GetCollection() {
    EnsureParsed();
    // This is the live list, so a caller must not call Add or Clear while iterating over it.
    return m_scores;
}

void LevelScoreCollection::Add(const std::shared_ptr<LevelScore>& score) {
    // Parsing has to come first: a score added beforehand would later make the stored record of
    // the same level count as a duplicate.
    EnsureParsed();
    // A null score, an empty LevelID and a level already present are ignored without a report; the
    // existing score is not replaced.
    if (!score || score->LevelID.empty() || m_byLevel.contains(score->LevelID)) return;
    m_byLevel.emplace(score->LevelID, score);
    m_scores.push_back(score);
}

void LevelScoreCollection::Clear() {
    // Parsing first looks wasteful but sets m_parsed. Otherwise the next read would bring the old
    // scores back from RawData, and a save would leave the text as it was.
    EnsureParsed();
    m_scores.clear();
    m_byLevel.clear();
}

void LevelScoreCollection::SaveScoresToRawData() {
    // Without parsing nothing can have changed, and the lists are still empty: writing them out
    // would erase the stored scores.
    if (!m_parsed) return;
    std::string text;
    for (const auto& score : m_scores) {
        if (score->LevelID.empty()) continue;
        // The field order must match EnsureParsed, and each record needs its closing ";". A
        // LevelID must not contain that separator, or the fields after it would shift.
        text += score->LevelID + ";" + (score->PickupCollected ? "1" : "0") + ";" + std::to_string(score->Score) + ";" +
                std::to_string(score->Stars) + ";" + std::to_string(score->TimesCompleted) + ";" +
                std::to_string(score->TimesFailed) + ";";
    }
    RawData = std::move(text);
}

// --- The section.

const std::string& PlayerProgress::DefaultDateText() {
    static const std::string text = PellickServerTime::ToString(PellickServerTime::BraskDefaultTime());
    return text;
}

// Date members start from the shared default time, as text or as DateTime according to their type;
// only DailyChallengeProShortcutLastPlayedDate starts from the Unix epoch.
PlayerProgress::PlayerProgress()
    : DailyChallengeActivationTime(DefaultDateText()),
      DailyChallengeProActivationTime(DefaultDateText()),
      LastDateDailyChallengeProEventWasCompleted(DefaultDateText()),
      LastDateDailyChallengeEventWasCompleted(DefaultDateText()),
      DailyChallengeProShortcutLastPlayedDate(Runtime::DateTime::UnixEpoch().ToString()),
      TimeForNextDailySagaReset(PellickServerTime::BraskDefaultTime()),
      LastDateGiftWasRecievedUTC(PellickServerTime::BraskDefaultTime()),
      TimeForNextDailyQuestsReset(DefaultDateText()),
      TimeForNextFreeGacha(PellickServerTime::BraskDefaultTime()),
      TimeForNextBlackBox(PellickServerTime::BraskDefaultTime()),
      RezidEdUrereruPlayedTimestamp(PellickServerTime::BraskDefaultTime()),
      DateForLastSagaEnergyDeduction(DefaultDateText()) {}

// Looks only at NewLevelScores. Scores still in the old LevelScores list are not found until they
// are migrated, which is why PlayerDataPatcher::Patch checks that list separately.
bool PlayerProgress::ContainsLevelID(const std::string& levelId) { return NewLevelScores.Get(levelId) != nullptr; }

std::shared_ptr<LevelScore> PlayerProgress::GetLevelScoreByID(const std::string& levelId) {
    return NewLevelScores.Get(levelId);
}

void PlayerProgress::AddNewScore(const std::shared_ptr<LevelScore>& score) {
    if (score && !ContainsLevelID(score->LevelID)) NewLevelScores.Add(score);
}

// Having a score entry is not enough: a level with TimesCompleted 0 and some failures counts as
// not completed.
bool PlayerProgress::HasCompletedLevel(const std::string& levelId) { return NumberOfTimesLevelCompleted(levelId) > 0; }

int32_t PlayerProgress::NumberOfTimesLevelCompleted(const std::string& levelId) {
    auto score = NewLevelScores.Get(levelId);
    return score ? score->TimesCompleted : 0;
}

int32_t PlayerProgress::NumberOfTimesLevelFailed(const std::string& levelId) {
    auto score = NewLevelScores.Get(levelId);
    return score ? score->TimesFailed : 0;
}

int32_t PlayerProgress::NumberOfTimesLevelAttempts(const std::string& levelId) {
    return NumberOfTimesLevelCompleted(levelId) + NumberOfTimesLevelFailed(levelId);
}

int32_t PlayerProgress::RecalculateAndGetTotalNumberOfLevelStars() {
    int32_t stars = 0;
    // The sum is taken anew on each call, so it follows changes to the score objects that are not
    // yet saved to the text.
    for (const auto& score : NewLevelScores.GetCollection()) stars += score->Stars;
    return stars;
}

int32_t PlayerProgress::RecalculateAndGetTotalStarCount() {
    return RecalculateAndGetTotalNumberOfLevelStars() + TotalNumberOfArenaStars;
}

// Without this, changes made to the score objects since the last save would be missing from
// RawData when the section is written.
void PlayerProgress::OnPreSerialization() { NewLevelScores.SaveScoresToRawData(); }

SubscriptionEntry& PlayerProgress::GetSubscription(const std::string& productId) {
    for (SubscriptionEntry& entry : SubscriptionEntries) {
        if (entry.ProductId == productId) return entry;
    }
    // An unknown product gets a new entry with default dates, so a mere lookup can grow the list.
    // The returned reference points into the vector, and a later call that adds an entry can
    // invalidate it.
    SubscriptionEntries.push_back(
        SubscriptionEntry{productId, PellickServerTime::BraskDefaultTime(), PellickServerTime::BraskDefaultTime()});
    return SubscriptionEntries.back();
}

std::shared_ptr<PlayerProgress> PlayerProgress::Clone(const PlayerProgress& source) {
    return CloneByConversion(source);
}

std::optional<std::string> PlayerProgress::ResolveInfiniteEnergyEndTimestamp(const std::optional<std::string>& first,
                                                                             const std::optional<std::string>& second) {
    // The winning text is returned unchanged. On a tie the second wins, which is the remote copy's
    // value in Resolve.
    return PellickServerTime::SafeParse(first) > PellickServerTime::SafeParse(second) ? first : second;
}

std::string PlayerProgress::GetHighestVersionString(const std::string& first, const std::string& second) {
    auto a = Backend::VersionInformation::TryParse(first);
    auto b = Backend::VersionInformation::TryParse(second);
    // One unreadable version is enough to give "0.0.0", even if the other reads well.
    if (!a || !b) {
        KXDebug::LogError("[PlayerProgress] Could not compare the versions '" + first + "' and '" + second + "'.");
        return "0.0.0";
    }
    return Backend::VersionInformation::Compare(*a, *b) > 0 ? first : second;
}

Runtime::DateTime PlayerProgress::Max(const Runtime::DateTime& first, const Runtime::DateTime& second) {
    return first > second ? first : second;
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PlayerProgress::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remotePointer = std::dynamic_pointer_cast<PlayerProgress>(otherObject);
    // A null object or one of another type leaves nothing to merge. The answer is still a separate
    // copy, never this object.
    if (!remotePointer) return Clone(*this);
    PlayerProgress& local = *this;
    PlayerProgress& remote = *remotePointer;

    // 1. The copy further along the saga is the base; the local one on a tie.
    const bool localIsBase = local.LastRunUnlocked >= remote.LastRunUnlocked;
    // With LastRunUnlocked 40 locally and 42 remotely, the base is a clone of the remote copy.
    // Working on a clone keeps the merge from changing the progress values of either input.
    std::shared_ptr<PlayerProgress> merged = Clone(localIsBase ? local : remote);
    PlayerProgress& base = *merged;
    PlayerProgress& other = localIsBase ? remote : local;

    // 2. Energy goes with the later energy loss; the remote copy on a tie.
    const PlayerProgress& energySource = PellickServerTime::SafeParse(local.EnergyLostTimeStamp) >
                                                 PellickServerTime::SafeParse(remote.EnergyLostTimeStamp)
                                             ? local
                                             : remote;
    // Amount and timestamp come from the same copy, since an amount paired with the other copy's
    // loss time would describe a state neither device had.
    base.Energy = energySource.Energy;
    base.EnergyLostTimeStamp = energySource.EnergyLostTimeStamp;

    // 3.
    base.InfiniteEnergyEndTimestamp =
        ResolveInfiniteEnergyEndTimestamp(local.InfiniteEnergyEndTimestamp, remote.InfiniteEnergyEndTimestamp);

    // 4. Scores of levels both copies have; TimesFailed stays the base's.
    for (const auto& theirs : other.NewLevelScores.GetCollection()) {
        auto ours = base.NewLevelScores.Get(theirs->LevelID);
        // A level found only in the other copy is not added; the merged copy keeps the base's set
        // of levels.
        if (!ours) continue;
        // Each field is settled separately, so the result can mix both copies: 3 stars with score
        // 500 and 2 stars with score 900 give 3 stars with score 900. Completions take the
        // maximum, not the sum, so runs known to both copies are not counted twice.
        ours->Stars = std::max(ours->Stars, theirs->Stars);
        ours->PickupCollected = ours->PickupCollected || theirs->PickupCollected;
        ours->Score = std::max(ours->Score, theirs->Score);
        ours->TimesCompleted = std::max(ours->TimesCompleted, theirs->TimesCompleted);
    }
    // The changes above touched only the score objects, so the clone's text has to be written
    // again.
    base.NewLevelScores.SaveScoresToRawData();

    // 5 to 11.
    base.PigsPopped = std::max(base.PigsPopped, other.PigsPopped);
    base.NewContentSeenForVersion =
        GetHighestVersionString(base.NewContentSeenForVersion, other.NewContentSeenForVersion);
    base.TimeForNextFreeGacha = Max(base.TimeForNextFreeGacha, other.TimeForNextFreeGacha);
    base.FreeGachaClaimCount = std::max(base.FreeGachaClaimCount, other.FreeGachaClaimCount);
    base.PaidGachaClaimCount = std::max(base.PaidGachaClaimCount, other.PaidGachaClaimCount);
    base.NumberOfFreeRefillsUsed = std::max(local.NumberOfFreeRefillsUsed, remote.NumberOfFreeRefillsUsed);
    base.TotalNumberOfArenaStars = std::max(base.TotalNumberOfArenaStars, other.TotalNumberOfArenaStars);
    base.TotalNumberOfArenaWins = std::max(base.TotalNumberOfArenaWins, other.TotalNumberOfArenaWins);
    // The result has the badges of both copies: base A 2 and other A 5, B 1 give A 5, B 1.
    for (const auto& [badge, count] : other.Badges) {
        auto found = base.Badges.find(badge);
        if (found == base.Badges.end()) base.Badges.insert_or_assign(badge, count);
        else found->second = std::max(found->second, count);
    }

    // 12. The daily challenge state is the local copy's.
    base.CurrentDailyChallengeLevel = local.CurrentDailyChallengeLevel;
    // The whole group is taken from one copy, so that level, event ID and times belong together.
    // It changes nothing when the local copy is the base.
    base.RunningDailyChallengeEventID = local.RunningDailyChallengeEventID;
    base.DailyChallengeActivationTime = local.DailyChallengeActivationTime;
    base.DailyChallengeActivationStartDate = local.DailyChallengeActivationStartDate;
    base.LastDailyChallengeSuccessful = local.LastDailyChallengeSuccessful;
    base.LastDateDailyChallengeEventWasCompleted = local.LastDateDailyChallengeEventWasCompleted;
    base.LastDailyChallengeLevelFailed = local.LastDailyChallengeLevelFailed;
    base.CurrentDailyChallengeProLevel = local.CurrentDailyChallengeProLevel;
    base.DailyChallengeProRewardMultiplier = local.DailyChallengeProRewardMultiplier;
    base.RunningDailyChallengeProEventID = local.RunningDailyChallengeProEventID;
    base.DailyChallengeProActivationTime = local.DailyChallengeProActivationTime;
    base.DailyChallengeProActivationStartDate = local.DailyChallengeProActivationStartDate;
    base.LastDateDailyChallengeProEventWasCompleted = local.LastDateDailyChallengeProEventWasCompleted;
    base.LastDailyChallengeProSuccessful = local.LastDailyChallengeProSuccessful;
    base.LastDailyChallengeProLevelFailed = local.LastDailyChallengeProLevelFailed;

    // 13.
    base.RezidEdUrereruPlayedTimestamp = Max(base.RezidEdUrereruPlayedTimestamp, other.RezidEdUrereruPlayedTimestamp);
    base.FreeRezidEdUrereruEntriesUsed =
        std::max(base.FreeRezidEdUrereruEntriesUsed, other.FreeRezidEdUrereruEntriesUsed);

    // 14. One entry per product: the later purchase.
    std::vector<SubscriptionEntry> subscriptions = local.SubscriptionEntries;
    for (const SubscriptionEntry& theirs : remote.SubscriptionEntries) {
        auto found = std::find_if(subscriptions.begin(), subscriptions.end(),
                                  [&](const SubscriptionEntry& ours) { return ours.ProductId == theirs.ProductId; });
        if (found != subscriptions.end()) {
            // Only a strictly later local purchase stays; on equal dates the remote entry replaces
            // it. A replaced product moves to the end of the list, because its entry is erased and
            // the remote one appended.
            if (found->SubscriptionBoughtDate > theirs.SubscriptionBoughtDate) continue;
            subscriptions.erase(found);
        }
        subscriptions.push_back(theirs);
    }
    base.SubscriptionEntries = std::move(subscriptions);

    // 15. The quests of the copy with the later reset, when both reset times read and differ.
    Runtime::DateTime baseReset;
    Runtime::DateTime otherReset;
    // If either time cannot be read, or both are equal, the base keeps its own quests.
    if (Runtime::DateTime::TryParse(base.TimeForNextDailyQuestsReset, baseReset) &&
        Runtime::DateTime::TryParse(other.TimeForNextDailyQuestsReset, otherReset) && baseReset != otherReset) {
        if (otherReset > baseReset) base.DailyQuests = other.DailyQuests;
    }

    // 16, 17. The larger of the two copies' stars, whichever is the base: stars gained on the
    // other device may already have unlocked features there.
    base.MutedPlayers = local.MutedPlayers;
    base.HistoricalStarsGained = std::max(local.HistoricalStarsGained, remote.HistoricalStarsGained);

    // Members neither copy knows: the local copy's, then the remote keys it lacks.
    base.m_unknownData = local.m_unknownData;
    KeepUnknownMembersOf(base.m_unknownData, remote.m_unknownData);
    return merged;
}

}  // namespace Brask::Tezra::Player
