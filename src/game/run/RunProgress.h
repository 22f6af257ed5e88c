#pragma once
// The score and statistics record of one run, reached through IRun::RunProgress.
//
// For now it holds the run's counters as plain data and their simple
// increments; the scoring (destruction and flair scores, star limits, room
// snapshots and its event handlers) arrives with the run-scoring code, which
// extends this class in place. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/MinMax.h"
#include "game/birds/RunRecords.h"

namespace Brask::Tezra::RunValidation::Common {
class RunScoreLogicWrapper;
}

namespace Brask::Tezra::Run {

// One shootable that died in the run (replicas are not recorded).
struct UsedShootableEntry {
    std::string m_cardTemplateName;
    bool m_wasAbilityUsed = false;

    UsedShootableEntry Clone() const { return *this; }
};

class RunProgress {
public:
    virtual ~RunProgress() = default;

    // Stars reached, 0 to 3.
    int32_t Stars = 0;
    int32_t RunIndex = 0;

    int32_t NumberOfSpellsBroughtIntoRun = 0;
    int32_t NumberOfBirdsBroughtIntoRun = 0;
    int32_t NumberOfExtraCardsBroughtIntoRun = 0;
    std::vector<std::string> SpellsBroughtIntoRun;
    int32_t NumberOfSpellsUsed = 0;
    int32_t NumberOfBirdsUsed = 0;
    int32_t PigsPopped = 0;
    int32_t RoomsCompleted = 0;
    int32_t TimesExtraBirdsWasBought = 0;
    int32_t TimesSelectExtraBirdsWasBought = 0;
    int32_t TimesFreeBirdTokensUsed = 0;
    int32_t TimesExtraBirdsWasReceivedForFree = 0;
    int32_t BirdsBought = 0;
    int32_t SpellsBought = 0;
    int32_t TimesAdsWasWatched = 0;
    int32_t TimesGotBirdBack = 0;
    int32_t TimesGotSpellBack = 0;
    int32_t GiftsInRun = 0;
    std::vector<std::string> GiftsPickedup;
    int32_t NumberOfTNT = 0;
    int32_t NumberOfGoldenPigsSpawned = 0;
    int32_t NumberOfGoldenPigsPopped = 0;
    std::vector<Commons::System::MinMax> DifficultyRooms;
    bool GoldenPigPresentInPreviousRoom = false;
    std::vector<UsedShootableEntry> UsedShootableEntries;
    int32_t TimesShuffledDeck = 0;
    int32_t TimesRoomReloaded = 0;
    std::vector<LevelGemsSpentEntry> GemsSpent;
    std::unordered_map<std::string, int32_t> PigsInRun;
    int32_t NumberOfSpellsUsedInRoom = 0;
    std::vector<std::string> BirdsUsedInRoom;
    bool HasBoughtMoreBirds = false;
    int32_t NumberOfReloadRoomUsed = 0;
    std::vector<std::vector<std::string>> BirdsUsedInRooms;

    void IncrementBirdsUsed(const std::string& birdId) {
        ++NumberOfBirdsUsed;
        BirdsUsedInRoom.push_back(birdId);
    }
    void IncrementSpellsUsed() {
        ++NumberOfSpellsUsed;
        ++NumberOfSpellsUsedInRoom;
    }
    void IncrementTimesGotBirdBack(bool isSpell) { ++(isSpell ? TimesGotSpellBack : TimesGotBirdBack); }
    void IncrementGoldenPigsSpawned() { ++NumberOfGoldenPigsSpawned; }
    void IncrementExtraBirdsBroughtIntoRun() { ++NumberOfExtraCardsBroughtIntoRun; }
    void IncrementTimeExtraBirdsWasBought() { ++TimesExtraBirdsWasBought; }
    void IncrementTimeFreeBirdTokensUsed() { ++TimesFreeBirdTokensUsed; }
    void IncrementTimesExtraBirdsWasReceivedForFree() { ++TimesExtraBirdsWasReceivedForFree; }
    void IncrementTimesAdsWasWatched() { ++TimesAdsWasWatched; }
    void IncrementTimesShuffledDeck() { ++TimesShuffledDeck; }
    void IncrementTimesRoomReloaded() { ++TimesRoomReloaded; }
    void IncrementMysteryBoxesSpawned() { ++GiftsInRun; }
    void AddGift(std::string packId) { GiftsPickedup.push_back(std::move(packId)); }
    virtual void AddGemsSpentEntry(LevelGemsSpentEntry entry) { GemsSpent.push_back(std::move(entry)); }
    void AddPigNameInRun(const std::string& name) { ++PigsInRun[name]; }
    // The identifiers of the cards the out-of-birds refills dealt, in order, for the run's analytics.
    std::vector<std::string> RedrawnCards;
    // The run-score log of an event run's validator, or null.
    std::shared_ptr<RunValidation::Common::RunScoreLogicWrapper> m_runScoreLogic;
    void LogRedrawnCardsForAnalytics(const std::vector<std::string>& cardIds) {
        RedrawnCards.insert(RedrawnCards.end(), cardIds.begin(), cardIds.end());
    }
};

}  // namespace Brask::Tezra::Run
