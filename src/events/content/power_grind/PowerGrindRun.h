#pragma once
// The run-side glue of a tower-climb floor run: the run logic (a completed run is reported on the
// bus, a failed one gets the out-of-birds offer), the failure routine after the offer was closed,
// the game-run change handler that hides the run behind the tower-climb screen (or, when the event
// no longer runs, leaves the run for the start screen), the exit handler that tears the hidden run
// down, and the extra-card rule of the climb.
//
// A win is recorded once: by the run logic when no running event of the run's id is found (no
// screen follows), otherwise by the screen that opens after the run.
//
// Main thread only. Work started without awaiting (EndRun, the end-of-run sequence) logs its
// failures; the end-of-run sequence then leaves the run for the start screen.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/content/power_grind/PowerGrindRunGlue.h"
#include "events/tower_climb/screen/IPowerGrindRunExitHandler.h"
#include "game/deck/refill/CardsRefillExtraRewardController.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "game/screens/OutOfBirdsOfferProviders.h"
#include "player/sections/events/tower_climb/config/PowerGrindConfiguration.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
class IOutOfBirdsOffer;
struct OutOfBirdsOfferContext;
struct RunFinishedEventArgs;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::RunScreens {
class IOutOfBirdsOfferProviders;
}
namespace Brask::Tezra::Events {
class EventController;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Rewards {
class IReward;
class IRewardMerger;
}  // namespace Brask::Tezra::Rewards
namespace Engine {
class GameObject;
}

namespace Brask::Tezra::PowerGrind {

class PowerGrindRewardMultiplier;

using PowerGrindRunEvent =
    GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::PowerGrindEventConfiguration>;

// The game's services the glue works with. Empty members are taken from the service locator when
// they are used (Complete fills them all); the engine's operations default to the engine's own.
struct PowerGrindRunServices {
    std::shared_ptr<GameStates::IEventManager> EventManager;
    // The running climbs (grace period included).
    std::shared_ptr<Events::EventController> Events;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<IPowerGrindRunResultScreenFactory> Screens;
    std::shared_ptr<GameStates::IOutOfBirdsOffer> OutOfBirdsOffer;
    std::shared_ptr<RunScreens::IOutOfBirdsOfferProviders> OfferProviders;
    std::shared_ptr<Rewards::IRewardMerger> RewardMerger;
    std::shared_ptr<PowerGrindRewardMultiplier> RewardMultiplier;
    std::function<Events::TowerClimb::PowerGrindConfiguration()> Configuration;
    // Frees the assets nothing refers to any more; completes when done.
    std::function<Runtime::Task<void>()> UnloadUnusedAssets;
    std::function<void()> SetPlayerInfoRunFailed;
    std::function<void()> CleanUpDirector;
    // The current game state as an event run's state; null when it is none.
    std::function<GameStates::EventRunState*()> CurrentRunState;
    std::function<void()> ReleaseStaticBatching;
    std::function<void()> DisposeGameplayModifiers;
    std::function<bool()> CardsRefillForFree;
    std::function<bool()> HideFreeCardExitButton;
    std::function<std::string(const std::string& key)> Localize;
    // The standard extra-card rule of the master data; null without its configuration.
    std::function<std::shared_ptr<CardRefill::ICardsRefillExtraRewardController>()> DefaultExtraCardController;
    // Builds the offer's block of rewards at stake and answers its object.
    std::function<Engine::GameObject*(const std::vector<std::shared_ptr<Rewards::IReward>>& rewards)>
        CreateRewardsAtStakeView;

    static PowerGrindRunServices Complete(PowerGrindRunServices services);
};

// The climb's chili rule: never without IncludeAdditionalChilies, else the standard rule.
class PowerGrindExtraCardController final : public CardRefill::ICardsRefillExtraRewardController {
public:
    PowerGrindExtraCardController(std::shared_ptr<CardRefill::ICardsRefillExtraRewardController> defaultController,
                                  std::function<Events::TowerClimb::PowerGrindConfiguration()> configuration);
    bool IsAdditionalChiliActivated(int32_t timesExtraBirdWasBought, const Run::IRun& run) const override;

private:
    std::shared_ptr<CardRefill::ICardsRefillExtraRewardController> m_defaultController;
    std::function<Events::TowerClimb::PowerGrindConfiguration()> m_configuration;
};

// The offer's block of what is at stake, in place of its default centre piece.
class PowerGrindOutOfBirdsContentProvider final : public RunScreens::IOutOfBirdsCustomContentProvider {
public:
    using ViewMaker = std::function<Engine::GameObject*(const std::vector<std::shared_ptr<Rewards::IReward>>& rewards)>;
    // Without a view maker the block is the content view of the UI factory.
    PowerGrindOutOfBirdsContentProvider(std::vector<std::shared_ptr<Rewards::IReward>> rewards, ViewMaker makeView);
    Engine::GameObject* GetContent() override;
    bool ShouldShowDefaultContent() override { return false; }
    const std::vector<std::shared_ptr<Rewards::IReward>>& Rewards() const noexcept { return m_rewards; }

private:
    std::vector<std::shared_ptr<Rewards::IReward>> m_rewards;
    ViewMaker m_makeView;
};

// Ends a run whose offer was closed: frees unused assets, shows the failed state, reports the
// failure (a life deducted), resets the run's time scale and cleans the director up.
class PowerGrindRunFailureHandler {
public:
    PowerGrindRunFailureHandler(std::shared_ptr<const PowerGrindRunEvent> event, PowerGrindRunServices services);
    Runtime::Task<void> OnRunFailed(GameStates::EventRunState& state);

private:
    std::shared_ptr<const PowerGrindRunEvent> m_event;
    PowerGrindRunServices m_services;
};

// The out-of-birds offer of a climb's run: what is at stake is the stash, the current floor's
// rewards (every one multiplied) and this run's pickups, merged by reward type and identifier.
class PowerGrindOutOfBirdsPopupHandler : public std::enable_shared_from_this<PowerGrindOutOfBirdsPopupHandler> {
public:
    PowerGrindOutOfBirdsPopupHandler(std::shared_ptr<PowerGrindRunFailureHandler> failureHandler,
                                     PowerGrindRunGlueServices glue, PowerGrindRunServices services);

    // With the pause screen open, waits for it to exit and opens then. A purchase continues the
    // run; a close, or any other answer (logged), ends it through the failure handler.
    Runtime::Task<void> ShowOutOfBirdsPopupAsync(GameStates::EventRunState& state);

    GameStates::OutOfBirdsOfferContext CreateInitContext(GameStates::EventRunState& state);
    std::vector<std::shared_ptr<Rewards::IReward>> GetRewardsToLose();

    static constexpr const char* FOOTER_KEY = "PowerGrind-OOB-Popup-Footer";
    static constexpr const char* CONFIRMATION_SUBHEADER_KEY = "PowerGrind-OOB-Popup-Confirmation-SubHeader";

private:
    std::vector<std::shared_ptr<Rewards::IReward>> ConvertRewards(
        const std::vector<GameServer::Common::Models::Rewards::RewardQuantity>& rewardQuantities);

    std::shared_ptr<PowerGrindRunFailureHandler> m_failureHandler;
    PowerGrindRunGlueServices m_glue;
    PowerGrindRunServices m_services;
};

class PowerGrindRunLogic final : public GameStates::IRunLogic {
public:
    PowerGrindRunLogic(std::shared_ptr<PowerGrindOutOfBirdsPopupHandler> outOfBirdsPopupHandler,
                       PowerGrindRunGlueServices glue, PowerGrindRunServices services);

    void Init(GameStates::EventRunState& state) override { m_state = &state; }
    // Completed: OnRunCompleted; failed: the out-of-birds offer; anything else: nothing.
    void EndRun(GameStates::RunFinishedEventType gameRunState) override;
    void OnRunCompleted(GameStates::EventRunState& state);

private:
    std::shared_ptr<PowerGrindOutOfBirdsPopupHandler> m_outOfBirdsPopupHandler;
    PowerGrindRunGlueServices m_glue;
    PowerGrindRunServices m_services;
    GameStates::EventRunState* m_state = nullptr;
};

// Tears a climb's run down: pause off, run left, loading screen, static batches released,
// gameplay modifiers disposed, game world back on.
class PowerGrindRunExitHandler final : public GameStates::IRunLeaveHandler, public IPowerGrindRunExitHandler {
public:
    explicit PowerGrindRunExitHandler(PowerGrindRunServices services = {});

    // InvalidOperationException (in the task) when the current state is no event run's.
    std::optional<Runtime::Task<void>> OnLeaveAsync(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;
    Runtime::Task<void> PrepareExitAsync() override;
    void ExitToStartScreen() override;

private:
    Runtime::Task<void> Leave();

    PowerGrindRunServices m_services;
};

// After a completed or failed run: hides the HUD and runs the end-of-run sequence (the screen over
// the hidden run, or back to the start screen when the event no longer runs).
class PowerGrindGameRunChangeEventHandler final : public GameStates::IGameRunChangeEventHandler {
public:
    PowerGrindGameRunChangeEventHandler(PowerGrindRunGlueServices glue, PowerGrindRunServices services);

    void OnGameRunChange(GameStates::EventRunState& state, const GameStates::RunFinishedEventArgs& eventArgs) override;
    Runtime::Task<void> LaunchEndOfRunPopupSequence(GameStates::EventRunState& state,
                                                    GameStates::RunFinishedEventType type);

private:
    Runtime::Task<void> LeaveToStartScreen(GameStates::EventRunState& state);

    PowerGrindRunGlueServices m_glue;
    PowerGrindRunServices m_services;
};

// What the climb's run description is made with; registered in the service lookup.
class PowerGrindRunGlueFactory final : public IPowerGrindRunGlueFactory {
public:
    explicit PowerGrindRunGlueFactory(PowerGrindRunServices services = {});

    std::shared_ptr<GameStates::IRunLogic> CreateRunLogic(const PowerGrindRunGlueServices& services) override;
    std::shared_ptr<GameStates::IGameRunChangeEventHandler> CreateGameRunChangeHandler(
        const PowerGrindRunGlueServices& services) override;
    std::shared_ptr<GameStates::IRunLeaveHandler> CreateRunLeaveHandler(
        const PowerGrindRunGlueServices& services) override;

private:
    PowerGrindRunServices m_services;
};

}  // namespace Brask::Tezra::PowerGrind
