#pragma once
// What opens the give-up confirmation and turns its answer into what the caller needs:
// `ConfirmPopupLauncher` (the general one), `ConfirmPopupLauncherArena` (before an arena match is
// restarted), `GiveUpProvider` (which give-up state the run shows), `ConfirmationPopupAnalytics`
// and `OutOfBirdsConfirmationFlow`, which runs the confirmation when the player leaves the
// out-of-birds popup and answers through that popup's callbacks.
//
// The flow answers exactly once on every path: a purchase through `OnMoreCardsBought`, anything
// else (a give-up, a popup that could not be set up, an answer it does not know) through
// `OnClose(false)`, logged where it was a failure.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "game/screens/out_of_birds/ConfirmPopup.h"
#include "player/sections/game/screens/config/ConfirmationPopupConfiguration.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::FreeUsage {
class IFreeUsageFactory;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
}
namespace Brask::Tezra::Player::Ports::Game {
class ICanLoseEnergyProvider;
}

namespace Brask::Tezra::RunScreens {

using ConfirmationConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<ConfirmationPopupConfiguration>;

// The section of the master data over `gameData`; the built-in defaults without one.
std::shared_ptr<ConfirmationConfigurationProvider> ConfirmationConfigurationOf(
    std::shared_ptr<Player::IGameDataProvider> gameData);

// Whether a run costs a heart, over the service locator's factory, or else one made over the
// daily-challenge section of `gameData` and the service locator's infinite hearts and saga energy;
// none when those are not there (no run then shows the heart).
std::shared_ptr<Player::Ports::Game::ICanLoseEnergyProvider> CanLoseEnergyFromServiceLocator(
    std::shared_ptr<Player::IGameDataProvider> gameData);

class ConfirmationPopupAnalytics final : public IConfirmationPopupAnalytics {
public:
    static constexpr const char* PopupId = "confirmation_popup";

    // No event manager: nothing is sent.
    ConfirmationPopupAnalytics(std::shared_ptr<GameStates::IEventManager> eventManager,
                               std::shared_ptr<ConfirmationConfigurationProvider> configuration);

    void PopupShown() override;
    void PurchasedContinue() override;
    void PopupClosed() override;
    void WatchedVideo() override {}
    // "giveUpButton" when the popup has one, else "closeButton".
    std::string Details();

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<ConfirmationConfigurationProvider> m_configuration;
};

class IGiveUpProvider {
public:
    virtual ~IGiveUpProvider() = default;
    virtual GiveUpType GetState() = 0;
};

class GiveUpProvider final : public IGiveUpProvider {
public:
    // Without a run the state is Default; without an energy provider no run costs a heart.
    GiveUpProvider(const Run::IRun* run, std::shared_ptr<Player::Ports::Game::ICanLoseEnergyProvider> canLoseEnergy);
    GiveUpType GetState() override;
    static GiveUpType GetDailyChallengeGiveUpType() { return GiveUpType::DailyChallengeWithoutReset; }
    static GiveUpType GetDailyProGiveUpType() { return GiveUpType::DailyChallengeWithoutReset; }

private:
    const Run::IRun* m_run;
    std::shared_ptr<Player::Ports::Game::ICanLoseEnergyProvider> m_canLoseEnergy;
};

class ConfirmPopupLauncher {
public:
    // Every part but the custom content provider is required (ArgumentNullException).
    ConfirmPopupLauncher(std::shared_ptr<ConfirmationConfigurationProvider> configuration,
                         std::shared_ptr<IConfirmationPopupAnalytics> analytics,
                         std::shared_ptr<IConfirmPopupFactory> factory, std::shared_ptr<IGiveUpProvider> giveUpProvider,
                         std::shared_ptr<IOutOfBirdsCustomContentProvider> customContentProvider);
    virtual ~ConfirmPopupLauncher() = default;

    // Faults when the popup cannot be made or set up.
    virtual Runtime::Task<ConfirmResult> Show(bool showVideoAd, PopupVisualDifficulty difficulty,
                                              bool includeAdditionalChili, ConfirmPopupVariant variant,
                                              Rewards::RewardList rewardsToLose, bool useCountdown,
                                              int32_t countdownTotalSeconds, int32_t countdownRedFromSecond,
                                              int32_t countdownCurrentSecond, std::string label, std::string subtitle);

private:
    std::shared_ptr<ConfirmationConfigurationProvider> m_configuration;
    std::shared_ptr<IConfirmationPopupAnalytics> m_analytics;
    std::shared_ptr<IConfirmPopupFactory> m_factory;
    std::shared_ptr<IGiveUpProvider> m_giveUpProvider;
    std::shared_ptr<IOutOfBirdsCustomContentProvider> m_customContentProvider;
};

class ConfirmPopupLauncherArena {
public:
    // No free-usage factory: no free restart is available. The arena asks nothing of the run.
    ConfirmPopupLauncherArena(const Run::IRun* run, std::shared_ptr<ConfirmationConfigurationProvider> configuration,
                              std::shared_ptr<FreeUsage::IFreeUsageFactory> freeUsage,
                              std::shared_ptr<IConfirmationPopupAnalytics> analytics,
                              std::shared_ptr<IConfirmPopupFactory> factory,
                              std::shared_ptr<IGiveUpProvider> giveUpProvider);

    // True when the restart may go ahead as a give-up: no confirmation asked (switched off, or a
    // free restart is there), or the player gave up in it. The launcher may go once the task has
    // started.
    Runtime::Task<bool> ConfirmGaveUp();
    ConfirmPopupData CreatePopupData(const ConfirmationPopupConfiguration& configuration);
    static Rewards::RewardList GetRewardsToLose() { return {}; }

private:
    bool HasFreeRestart();

    std::shared_ptr<ConfirmationConfigurationProvider> m_configuration;
    std::shared_ptr<FreeUsage::IFreeUsageFactory> m_freeUsage;
    std::shared_ptr<IConfirmationPopupAnalytics> m_analytics;
    std::shared_ptr<IConfirmPopupFactory> m_factory;
    std::shared_ptr<IGiveUpProvider> m_giveUpProvider;
};

class OutOfBirdsConfirmationFlow {
public:
    using LauncherFactory = std::function<std::shared_ptr<ConfirmPopupLauncher>(const OutOfBirdsConfirmationData&)>;

    // The launcher of `CreateLauncher` unless another is given.
    explicit OutOfBirdsConfirmationFlow(OutOfBirdsConfirmationData data, LauncherFactory launcherFactory = {});

    // Ends once the data's callbacks have been answered. The task keeps what it needs: the flow
    // may go before it ends.
    Runtime::Task<void> Confirm();

    // Over the service locator's services.
    static std::shared_ptr<ConfirmPopupLauncher> CreateLauncher(
        std::shared_ptr<IContinueCostProvider> costProvider,
        std::shared_ptr<IContinueCostProvider> selectBirdsCostProvider,
        std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider,
        std::shared_ptr<IOutOfBirdsBirdIdProvider> birdIdProvider,
        std::shared_ptr<IOutOfBirdsCustomContentProvider> customContentProvider);
    // Purchased and GaveUp reach the callbacks; any other choice raises ArgumentOutOfRangeException.
    static void HandleConfirmationResult(const ConfirmResult& result, const OutOfBirdsConfirmationData& data);

private:
    static Runtime::Task<void> Run(OutOfBirdsConfirmationData data, LauncherFactory launcherFactory);

    OutOfBirdsConfirmationData m_data;
    LauncherFactory m_launcherFactory;
};

}  // namespace Brask::Tezra::RunScreens
