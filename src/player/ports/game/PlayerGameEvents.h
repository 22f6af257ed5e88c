#pragma once
// The game's events as the player data controller hears them on the event
// bus, and the run and card services of the game it calls. The game states,
// run, deck and level subsystems sit above the player state, so their own
// records cannot be named here: these narrow records carry what the
// controller reads. The game's forwarder answers its own run start, run
// finish, slingshot fire and destructible death with these, and its run
// state information is an IRunLevelInfoSource.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/partners/AdEvents.h"
#include "player/sections/game/run/RunType.h"
#include "player/sections/saga/ILevelResources.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Player::Ports::Game {

// The level of a run and where it sits in the saga.
struct RunLevelInfo {
    // Absent when the run has no level definition.
    std::optional<std::string> LevelId;
    Run::RunType RunType = Run::RunType::Normal;
    // The saga level number; 0 outside the saga.
    int32_t TotalLevelNumber = 0;
    // The chapter's number when the run has chapter settings.
    std::optional<int32_t> ChapterNumber;
};

// A run's state information that carries its start information.
class IRunLevelInfoSource {
public:
    virtual ~IRunLevelInfoSource() = default;
    virtual RunLevelInfo StartRunLevel() const = 0;
};

// What a finished run achieved.
struct RunProgressSummary {
    int32_t TotalScore = 0;
    int32_t Stars = 0;
    int32_t NumberOfBirdsUsed = 0;
};

enum class RunFinishedEventType : int32_t {
    RunCompleted = 0,
    RunFailed = 1,
    CleanUpRun = 2,
    ArenaCompleted = 3,
    ClanBattleCompleted = 4,
    ScoreEventCompleted = 5,
    BracketTournamentCompleted = 6,
};

struct RunFinishedEventArgs {
    RunFinishedEventType EventType = RunFinishedEventType::RunCompleted;
    RunLevelInfo RunInfo;
    RunProgressSummary RunProgress;
    bool LifeWasDeducted = false;
};

struct RunStartedEventArgs {
    RunLevelInfo RunInfo;
};

// A destructible died; PigType is set when it was a pig.
enum class PigType : int32_t { Normal = 0, Boss = 1 };
struct DestructibleDiedEventArgs {
    std::optional<PigType> Pig;
};

struct FireSlingshotEventArgs {
    bool ShootableIsBird = false;
};

struct ShootableAttachedEventArgs {
    bool HasShootable = false;
};

// A card was borrowed for the run. The one record of this event: the controller stamps the
// borrow time, the magic duck listens for its own card.
struct BorrowedCardEventArgs {
    std::shared_ptr<Cards::Card> Card;
};

struct EnergyCooldownCompleteEventArgs {};

enum class EnergyType : int32_t { Default = 0, DailyChallenge = 1 };
struct EnergyReplenishSingleFreeLifeEventArgs {
    EnergyType Type = EnergyType::Default;
};

struct LevelPickupEventArgs {
    std::string LevelID;
    std::optional<Levels::LevelPickup> Pickup;
};

struct LevelStarsItem {
    std::string LevelID;
    int32_t Stars = 0;
};
struct LevelPickupItem {
    std::string LevelID;
    Levels::LevelPickup Pickup;
};
struct ProgressPlayerEventArgs {
    std::vector<LevelStarsItem> Stars;
    std::vector<LevelPickupItem> Pickups;
};

struct DiveLoopEventArgs {};

// HeadPop is 0.
struct FlairEventArgs {
    int32_t FlairType = 0;
};

// The ad subsystem's event (backend/partners/AdEvents.h).
using GiveAdQuizRewardEventArgs = ::Brask::Tezra::Ads::GiveAdQuizRewardEventArgs;

enum class BirdUnlockSource : int32_t {
    GameStart = 0,
    SagaMap = 1,
    LegacyEvent = 2,
    Background = 3,
    Arena = 4,
    FeatherMeter = 5,
    DailyChallenge = 6,
};
TEZRA_ENUM(BirdUnlockSource, GameStart, SagaMap, LegacyEvent, Background, Arena, FeatherMeter, DailyChallenge)

struct GuestBirdUnlockedEventArgs {
    // The unlocked bird's card at the player's maximum card level (null when no card provider
    // knows the bird).
    std::shared_ptr<Cards::Card> Card;
    BirdUnlockSource Source = BirdUnlockSource::SagaMap;
};

// Whether a run type costs energy when it starts.
class ICanLoseEnergyProvider {
public:
    virtual ~ICanLoseEnergyProvider() = default;
    virtual bool CanLoseEnergyOnRunStarted(Run::RunType runType) = 0;
};
class ICanLoseEnergyProviderFactory {
public:
    virtual ~ICanLoseEnergyProviderFactory() = default;
    virtual std::shared_ptr<ICanLoseEnergyProvider> Create() = 0;
};

// Unlocks one bird with its unlock flow.
class IBirdUnlockController {
public:
    virtual ~IBirdUnlockController() = default;
    virtual void UnlockBird(const std::string& birdId, BirdUnlockSource source) = 0;
};

// The game's main scene object and the build-your-deck unlock it allows.
class IBuildYourDeckFeatureUnlock {
public:
    virtual ~IBuildYourDeckFeatureUnlock() = default;
    virtual bool MainSceneObjectExists() = 0;
    virtual void Unlock(int32_t featureUnlockSource) = 0;
};

// True for the daily-challenge run types.
inline bool IsDailyChallenge(Run::RunType runType) {
    return runType == Run::RunType::Daily || runType == Run::RunType::DailyBoss || runType == Run::RunType::DailyPro ||
           runType == Run::RunType::DailyProBoss;
}

}  // namespace Brask::Tezra::Player::Ports::Game
