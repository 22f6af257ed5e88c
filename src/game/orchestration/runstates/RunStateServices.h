#pragma once
// The services the run states use beyond the event bus. The subsystems that own them fill the
// record when they are built (the composition root hands it to the container); a member left
// empty is a service that is not there, and the step that would use it is skipped. Interfaces of
// owners above the game module (competitive modes, live events, the pet) are declared here, in
// the narrow form the run states call.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/orchestration/runs/IRunModificationApplier.h"
#include "game/run/RunStateContracts.h"
#include "game/run/RunSystemsStatus.h"
#include "game/screens/RunScreenContracts.h"
#include "player/config/TuningRecords.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/game/run/EventRunType.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/run_modifiers/RunModifier.h"

namespace Brask::Tezra::Cards {
class ICardProvider;
}

namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::GameStates {

class Director;

// The extra cards brought into event runs (competitive modes).
class IRunExtraCardProvider {
public:
    virtual ~IRunExtraCardProvider() = default;
    virtual bool HasExtraCards() const = 0;
    virtual std::vector<std::shared_ptr<Cards::Card>> GetExtraCards() = 0;
};

// What the run load asks of the live events: refreshing the scheduled events before an event run,
// the run modifiers of a tenth-anniversary event, whether an extra-bird challenge is running.
class IRunLiveEvents {
public:
    virtual ~IRunLiveEvents() = default;
    virtual Runtime::Task<void> TryRefreshEvents(Run::EventRunType eventRunType) = 0;
    // The modifier types of the event's tenth-anniversary configuration; none when the event is no
    // such event.
    virtual std::optional<std::vector<GameServer::Common::Models::Events::RunModifiers::RunModifierType>>
    TenthAnniversaryModifiers(const std::string& eventId) = 0;
    virtual bool IsExtraBirdChallengeRunning(Run::EventRunType eventRunType) = 0;
};

// Told when the first room of a run is playable (the pet's run meshes, the pig-inflater booster).
class IRoomLoadedCallbackReceiver {
public:
    virtual ~IRoomLoadedCallbackReceiver() = default;
    virtual void OnFirstRoomLoaded() = 0;
};

// The player's out-of-birds refills.
class IRunRefills {
public:
    virtual ~IRunRefills() = default;
    // The number of cards of a refill after that many earlier ones.
    virtual int32_t OutOfBirdsCardAmount(int32_t timesReceived, bool free) = 0;
    virtual void UseFreeBirdRefill() = 0;
    virtual bool ShouldGetFreeCardRefill() = 0;
};

struct RunStateServices {
    std::shared_ptr<Run::IRunScreens> Screens;
    std::shared_ptr<Run::IRandomizedLevelLoaderFactory> LevelLoaders;
    std::shared_ptr<Run::ILevelObjectPool> ObjectPool;
    std::shared_ptr<Run::ILevelTerrainLoader> TerrainLoader;
    std::shared_ptr<Run::IStaticBatchingTrigger> StaticBatching;
    std::shared_ptr<Run::ITestRunScene> TestRunScene;
    std::shared_ptr<IRunModificationApplier> RunModificationApplier;
    std::shared_ptr<Director> GameDirector;
    std::shared_ptr<IRunExtraCardProvider> ExtraCards;
    std::shared_ptr<IRunLiveEvents> LiveEvents;
    std::shared_ptr<IRunRefills> Refills;
    std::shared_ptr<Cards::ICardProvider> CardProvider;
    // Whether the launch has set up the game's systems; a run waits for it. None: nothing to wait for.
    std::shared_ptr<Run::IRunSystemsStatusProvider> RunSystems;
    std::vector<std::shared_ptr<IRoomLoadedCallbackReceiver>> RoomLoadedCallbackReceivers;

    // The master configuration's run settings and tuning, read from GameData each time a run state
    // is entered (so an update of the master data reaches the next run); without GameData, or
    // while it has no master data, the values stay as they are (at first the built-in defaults).
    std::shared_ptr<Player::IGameDataProvider> GameData;
    Run::RunConfiguration RunConfiguration;
    Configuration::TweakDataConfiguration TweakData;
    // The bird-back configuration of a run (per event run type or run type, else the default).
    std::function<Configuration::GetBirdBackConfig(const Run::IRunStateRun& run)> BirdBackConfig;

    // Fire and forget: the low-gravity command (run only when low gravity is an enabled gameplay
    // modifier), the pet's daily food check, the performance measures.
    std::function<void()> ApplyLowGravity;
    std::function<void()> CheckPetDailyFood;
    std::function<void(const std::string& name)> StartPerformanceMeasure;
    std::function<void(const std::string& name)> EndPerformanceMeasure;
    // Whether the application is quitting.
    std::function<bool()> IsQuitting;
    // Stops any camera shake of the main camera (the level objects' camera); called when a reused
    // run comes back.
    std::function<void()> StopCameraShake;
    // Initializes the magic-duck spawner when the scene has a magic-duck spawn-point handler (the
    // birds); called as each room finishes loading.
    std::function<void()> InitializeMagicDuckSpawner;
};

}  // namespace Brask::Tezra::GameStates
