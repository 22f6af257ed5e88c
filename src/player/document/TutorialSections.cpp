/*
 * Merges the local and remote copies of the tutorial and unlock sections. One table of flags
 * drives FTUEData twice: it supplies the default properties and says how each flag is combined.
 * FTUEData builds its merged record from a clone and leaves both inputs as they were, while the
 * other three sections change themselves and finish through KeepLocal. Those three return
 * themselves unchanged when the other object is of a different type.
 */
#include "player/document/TutorialSections.h"

#include <algorithm>

#include "player/document/ObjectConvert.h"
#include "player/document/SectionMerge.h"

namespace Brask::Tezra::Player {

namespace {

// Either keeps a flag set once one copy has it, Both needs it in both copies, and NotMerged leaves
// the value of the copy the merge started from.
enum class FlagMerge { Either, Both, NotMerged };

struct FlagDefault {
    const char* key;
    bool value;
    FlagMerge merge;
};

// A property key missing from this table gets no default and is not combined in Resolve, so it
// keeps what the base copy holds.
constexpr FlagDefault kFlags[] = {
    {"nestEnabled", true, FlagMerge::Either},
    {"arenaEnabled", false, FlagMerge::Either},
    {"arenaPlayed", false, FlagMerge::Either},
    {"energyBarEnabled", true, FlagMerge::Either},
    {"currencyEnabled", true, FlagMerge::Either},
    {"optionsEnabled", true, FlagMerge::Either},
    {"freeRefillEnabled", false, FlagMerge::Both},
    {"dailyQuestTutorialShown", false, FlagMerge::Both},
    {"dailyGachaTutorialShown", false, FlagMerge::Either},
    {"bonusLevelTutorialShown", false, FlagMerge::Either},
    {"clanChatTermsOfServiceShown", false, FlagMerge::Either},
    {"subscriptionTutorialShown", false, FlagMerge::Either},
    {"rezidEdUrereruTutorialShown", false, FlagMerge::Either},
    {"existingUserStartScreenTutorialShown", false, FlagMerge::Either},
    {"hasSeenPlayerProfileSetup", false, FlagMerge::Either},
    {"hasSeenDailyScoreChallengeTutorial", false, FlagMerge::Either},
    {"hasSeenHatchlingTutorial", false, FlagMerge::Either},
    {"borrowCardEnabled", false, FlagMerge::Either},
    {"fail_backToMenuButtonEnabled", true, FlagMerge::Either},
    {"fail_replayLevelEnabled", true, FlagMerge::Either},
    {"hasSeenGuestBirdUnlockFtue", false, FlagMerge::Either},
    {"hasSeenPinkBirdUnlockingSequence", false, FlagMerge::Either},
    {"hasSeenPinkBirdTutorial", false, FlagMerge::Either},
    {"hasSeenGreenBirdTutorial", false, FlagMerge::Either},
    {"hasSeenJetpackRunTutorial", false, FlagMerge::Either},
    {"hasSeenTransmogAnnouncement", false, FlagMerge::NotMerged},
    {"hasSeenNewArena", false, FlagMerge::Either},
    {"hasPlayedNewArena", false, FlagMerge::Either},
    {"hasSeenNewArenaShop", false, FlagMerge::Either},
    {"hasSeenNewArenaShopInfo", false, FlagMerge::Either},
    // "hasSeen" + the in-game actions ShuffleDeck and ReloadRoom.
    {"hasSeenShuffleDeck", false, FlagMerge::Either},
    {"hasSeenReloadRoom", false, FlagMerge::Either},
    {"hasOpenedSeasonPass", false, FlagMerge::Either},
};

// A missing key reads as false, even for a flag whose default is true.
bool Flag(const Runtime::OrderedDictionary<std::string, bool>& flags, const char* key) {
    auto found = flags.find(key);
    return found != flags.end() && found->second;
}

}  // namespace

FTUEData::FTUEData() { ApplyDefaultProperties(); }

bool FTUEData::IsActionComplete(const std::string& actionKey) const {
    auto found = CompletedActions.find(actionKey);
    return found != CompletedActions.end() && found->second;
}

void FTUEData::ApplyDefaultProperties() {
    CompletedActions.clear();
    Properties.clear();
    for (const FlagDefault& flag : kFlags) Properties.insert_or_assign(flag.key, flag.value);
}

std::shared_ptr<FTUEData> FTUEData::Clone(const FTUEData& source) { return CloneByConversion(source); }

std::shared_ptr<Commons::Persistence::ConflictHandlingData> FTUEData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<FTUEData>(otherObject);
    if (!remote) return Clone(*this);
    // The size counts entries mapped to false too. The comparison is strict, so 4 against 4 starts
    // from the remote copy. CompletedActions then comes whole from that base, and the merge adds
    // none of the other copy's actions.
    const bool localIsBase = CompletedActions.size() > remote->CompletedActions.size();
    std::shared_ptr<FTUEData> merged = Clone(localIsBase ? *this : *remote);
    const FTUEData& other = localIsBase ? *remote : *this;
    for (const FlagDefault& flag : kFlags) {
        if (flag.merge == FlagMerge::NotMerged) continue;
        // With true on one side and false on the other, energyBarEnabled ends true and
        // freeRefillEnabled ends false.
        const bool ours = Flag(merged->Properties, flag.key);
        const bool theirs = Flag(other.Properties, flag.key);
        merged->Properties.insert_or_assign(flag.key,
                                            flag.merge == FlagMerge::Either ? (ours || theirs) : (ours && theirs));
    }
    merged->AbilityReminderCount = std::max(merged->AbilityReminderCount, other.AbilityReminderCount);
    // The base may be the remote copy, so the kept members restart from the local ones before the
    // remote's are added.
    merged->m_unknownData = m_unknownData;
    KeepUnknownMembersOf(merged->m_unknownData, remote->m_unknownData);
    return merged;
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> FeatureUnlockData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<FeatureUnlockData>(otherObject);
    if (!remote) return Self();
    for (FeatureUnlock::FeatureUnlock seen : std::vector(remote->SeenTutorials)) {
        // The search covers entries appended by earlier rounds, so a tutorial listed twice
        // remotely is added once.
        if (std::find(SeenTutorials.begin(), SeenTutorials.end(), seen) == SeenTutorials.end())
            SeenTutorials.push_back(seen);
    }
    QueuedTutorials.clear();
    return KeepLocal(otherObject);
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> BirdUnlockData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<BirdUnlockData>(otherObject);
    if (!remote) return Self();
    // Taking the larger count instead of a sum lets the same two copies be merged again with no
    // further growth: 2 and 5 give 5, not 7.
    BirdKeys = std::max(BirdKeys, remote->BirdKeys);
    ExtraBirdKeys = std::max(ExtraBirdKeys, remote->ExtraBirdKeys);
    PrioritizedExtraBirds = SectionMerge::DistinctUnion(PrioritizedExtraBirds, remote->PrioritizedExtraBirds);
    // A level claimed in either copy stays claimed: [1, 2] with [2, 3] gives [1, 2, 3].
    ClaimedCoreBirdSagaLevelUnlocks =
        SectionMerge::DistinctUnion(ClaimedCoreBirdSagaLevelUnlocks, remote->ClaimedCoreBirdSagaLevelUnlocks);
    ClaimedExtraBirdSagaLevelUnlocks =
        SectionMerge::DistinctUnion(ClaimedExtraBirdSagaLevelUnlocks, remote->ClaimedExtraBirdSagaLevelUnlocks);
    return KeepLocal(otherObject);
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> BonusRewardData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<BonusRewardData>(otherObject);
    if (!remote) return Self();
    PityCount = std::max(PityCount, remote->PityCount);
    LastDayRewardWasFound = std::max(LastDayRewardWasFound, remote->LastDayRewardWasFound);
    // The day has to be merged first, because this test then means the remote day is not the older
    // one. With local day 101 and count 1, a remote day 100 with count 3 leaves the count at 1.
    if (remote->LastDayRewardWasFound == LastDayRewardWasFound) {
        RewardsFoundCount = std::max(RewardsFoundCount, remote->RewardsFoundCount);
    }
    return KeepLocal(otherObject);
}

}  // namespace Brask::Tezra::Player
