#pragma once
// The score and statistics record of one run, reached through IRun::RunProgress. The run makes
// it at set-up, calls RegisterHandlers at once and RemoveHandlers when it is re-initialized or
// destroyed; it scores each destruction the run hands it (ScoreDestruction) and the flairs heard
// on the event bus, and feeds an attached run-score log with the same steps.
//
// Arithmetic: the score per block, the star limits and the room bonuses are single-precision
// floats truncated toward zero (NaN and out-of-range values give -2147483648, as the run-score
// logic does, so a room of no destructibles scores that per block); the sums wrap as 32-bit
// integers. So the run-score logic reaches the same total from the logged steps.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/MinMax.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "game/birds/RunRecords.h"
#include "game/orchestration/events/RoomSnapshotEvents.h"
#include "player/sections/game/run/RunType.h"
#include "server/model/hatchlings/HatchlingState.h"

namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Flock {
class ITotalFlockPowerCalculator;
}
namespace Brask::Tezra::RunValidation::Common {
class RunScoreLogicWrapper;
}
namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Run {

class Destructible;
class Shootable;
struct FlairEventArgs;
struct RunStartedEventArgs;

// One shootable that died in the run (replicas are not recorded).
struct UsedShootableEntry {
    std::string m_cardTemplateName;
    bool m_wasAbilityUsed = false;

    UsedShootableEntry Clone() const { return *this; }
};

// The gems the player spends during a run, recorded for the run's analytics.
class IRunTransactions {
public:
    virtual ~IRunTransactions() = default;
    virtual void AddGemsSpentEntry(LevelGemsSpentEntry entry) = 0;
};

class RunProgress : public GameStates::IRoomSnapshotEventListener, public IRunTransactions {
public:
    static constexpr int32_t kScorePerRoom = 100000;
    static constexpr int32_t kHeadPopScore = 3000;
    static constexpr float kScoreAnimationDelay = 1.1f;
    static constexpr const char* kNoShootableFired = "EmptyCard";

    // The room values at a snapshot.
    struct RoomSnapshot {
        int32_t DestructionScore = 0;
        int32_t RawDestructionScore = 0;
        int32_t BonusScore = 0;
        int32_t NumberOfBirdsUsed = 0;
        int32_t NumberOfSpellsUsed = 0;
        int32_t PigsPopped = 0;
        std::vector<UsedShootableEntry> UsedShootableEntries;
        int32_t Stars = 0;
    };

    // Without a calculator every bird scores with multiplier 1.
    RunProgress();
    explicit RunProgress(std::shared_ptr<Flock::ITotalFlockPowerCalculator> flockPowerCalculator);
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;
    virtual ~RunProgress();

    void RegisterHandlers();
    void RemoveHandlers();

    virtual int32_t GetTotalScore() const;
    int32_t GetRawDestructionScore() const noexcept { return m_rawDestructionScore; }
    int32_t GetRawBonusScore() const noexcept { return m_bonusScore; }
    int32_t GetDestructionScore() const noexcept { return m_destructionScore; }
    // Not clamped: above limit 3 it exceeds 1.
    float GetStarProgress() const;
    // A score equal to a limit does not reach it.
    int32_t GetNumStarsAchieved(int32_t score) const;

    void CalculateStarLimits(int32_t totalLevelNumber, int32_t runIndex, int32_t roomCount, Tezra::Run::RunType runType,
                             int32_t targetScore, std::vector<int32_t>& limits) const;
    void InitStarLimits(int32_t runIndex);
    const std::vector<int32_t>& StarLimits() const noexcept { return m_starLimits; }
    int32_t ScorePerBlock() const noexcept { return m_scorePerBlock; }
    int32_t CalculatedFinalScoreMultiplier() const noexcept { return m_calculatedFinalScoreMultiplier; }
    const std::string& LastShootableFired() const noexcept { return m_lastShootableFired; }

    void SetRunScoreValidator(std::shared_ptr<RunValidation::Common::RunScoreLogicWrapper> log);
    void SetRoomCount(int32_t count) noexcept { m_roomCount = count; }

    // The shootable becomes the last one taken: its card and score multiplier score from now on.
    void TakeShootable(Shootable* shootable);
    // Scores one destroyed destructible (the run calls it for each DestructibleDiedEventArgs).
    void ScoreDestruction(Destructible* destructible);

    void IncrementTimesSelectExtraBirdsWasBought();
    int32_t GetTimesSelectExtraBirdsWasBought() const;
    void LogRedrawnCardsForAnalytics(const std::vector<std::shared_ptr<Cards::Card>>& cards);
    void SetCardsBroughtIntoRun(const std::vector<std::shared_ptr<Cards::Card>>& spellCards,
                                const std::vector<std::shared_ptr<Cards::Card>>& birdCards);
    void AddUsedShootableEntry(const Shootable& shootable);
    void DebugDestructionAddScore(int32_t score);
    void CheatRemoveAllGifts() { GiftsPickedup.clear(); }

    void TakePostConstructionSnapshot();
    // Without a stored snapshot: nothing.
    void RestorePostConstructionSnapshot();
    void OnRoomSnapshotEventReceived(const GameStates::RoomSnapshotEventArgs& args) override;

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
    // The hatchling food collected in the run, if any.
    std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry> FoodPickedup;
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
    std::vector<std::shared_ptr<Cards::Card>> BirdsBroughtIntoRun;

    // Read at construction from the master configuration when it is there.
    bool m_showDamageNumbers = false;
    bool m_useSharedGemLadderForSelectBirds = false;

    void IncrementBirdsUsed(const std::string& birdId) {
        ++NumberOfBirdsUsed;
        BirdsUsedInRoom.push_back(birdId);
    }
    void IncrementSpellsUsed() {
        ++NumberOfSpellsUsed;
        ++NumberOfSpellsUsedInRoom;
    }
    void IncrementTimesGotBirdBack(bool isSpell) { ++(isSpell ? TimesGotSpellBack : TimesGotBirdBack); }
    void IncrementGoldenPigsSpawned() {
        ++NumberOfGoldenPigsSpawned;
        m_goldenPigSpawnedInRoom = true;
    }
    void IncrementExtraBirdsBroughtIntoRun() { ++NumberOfExtraCardsBroughtIntoRun; }
    void IncrementTimeExtraBirdsWasBought() { ++TimesExtraBirdsWasBought; }
    void IncrementTimeFreeBirdTokensUsed() { ++TimesFreeBirdTokensUsed; }
    void IncrementTimesExtraBirdsWasReceivedForFree() { ++TimesExtraBirdsWasReceivedForFree; }
    void IncrementTimesAdsWasWatched() { ++TimesAdsWasWatched; }
    void IncrementTimesShuffledDeck() { ++TimesShuffledDeck; }
    void IncrementTimesRoomReloaded() { ++TimesRoomReloaded; }
    void IncrementMysteryBoxesSpawned() { ++GiftsInRun; }
    void AddGift(std::string packId) { GiftsPickedup.push_back(std::move(packId)); }
    void AddGemsSpentEntry(LevelGemsSpentEntry entry) override { GemsSpent.push_back(std::move(entry)); }
    // Counted under the name without "(Clone)".
    void AddPigNameInRun(const std::string& name);

private:
    void OnRunStarted(const RunStartedEventArgs& args);
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    void OnFlair(const FlairEventArgs& args);
    int32_t FinalScoreMultiplier(Shootable* shootable) const;
    // ScoreAddedEventArgs with damage numbers on, else ScoreUpdatedEventArgs.
    void Announce(const FlairEventArgs* flair, Destructible* destructible, int32_t rawScore, int32_t multiplier,
                  const std::string& identifier);
    int32_t RoomShareOfThirdStar(float divisor) const;
    template <class T>
    void Send(const T& event) const;

    int32_t m_destructionScore = 0;
    int32_t m_rawDestructionScore = 0;
    int32_t m_bonusScore = 0;
    int32_t m_scorePerBlock = 0;
    int32_t m_calculatedFinalScoreMultiplier = 1;
    std::vector<int32_t> m_starLimits = std::vector<int32_t>(3, 0);
    int32_t m_roomCount = 0;
    std::string m_lastShootableFired = kNoShootableFired;
    Engine::Ref<Shootable> m_shootableFired;
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> m_flockPowerCalculator;
    std::shared_ptr<RunValidation::Common::RunScoreLogicWrapper> m_runScoreLogic;
    int32_t m_destructiblesDestroyedInRoom = 0;
    bool m_goldenPigSpawnedInRoom = false;
    std::optional<RoomSnapshot> m_roomSnapshot;

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::vector<std::function<void()>> m_removers;
};

}  // namespace Brask::Tezra::Run
