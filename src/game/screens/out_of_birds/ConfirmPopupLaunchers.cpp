#include "game/screens/out_of_birds/ConfirmPopupLaunchers.h"

#include <exception>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/birds/BuiltInConfigurationProvider.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/progression/FreeUsage.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/run/IRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/run/setup/EnergyRules.h"
#include "game/screens/PurchasedContinueEvent.h"
#include "game/screens/out_of_birds/ConfirmPopupView.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "rewards/ports/progression/InfiniteHeartController.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::RunScreens {

namespace {

constexpr const char* kConfirmPopupLaunchersLogTag = "[OutOfBirdsConfirmationFlow] ";

template <class T>
std::shared_ptr<T> ConfirmPopupLaunchersRequired(std::shared_ptr<T> value, const char* name) {
    if (!value) throw Runtime::ArgumentNullException(name);
    return value;
}

}  // namespace

std::shared_ptr<ConfirmationConfigurationProvider> ConfirmationConfigurationOf(
    std::shared_ptr<Player::IGameDataProvider> gameData) {
    if (!gameData) return std::make_shared<Gameplay::BuiltInConfigurationProvider<ConfirmationPopupConfiguration>>();
    return std::make_shared<Player::ConfigurationDataProvider<ConfirmationPopupConfiguration>>(std::move(gameData));
}

std::shared_ptr<Player::Ports::Game::ICanLoseEnergyProvider> CanLoseEnergyFromServiceLocator(
    std::shared_ptr<Player::IGameDataProvider> gameData) {
    std::shared_ptr<Player::Ports::Game::ICanLoseEnergyProviderFactory> factory =
        ::ServiceLocator<Player::Ports::Game::ICanLoseEnergyProviderFactory>::Service();
    if (!factory) {
        auto hearts = ::ServiceLocator<Progression::IReadOnlyInfiniteHeartController>::Service();
        auto energy = ::ServiceLocator<Saga::IEnergyProvider>::Service();
        if (!hearts || !energy) return nullptr;
        std::shared_ptr<Code::System::DailyChallengeConfigurationProvider> dailyChallenge;
        if (gameData) {
            dailyChallenge =
                std::make_shared<Player::ConfigurationDataProvider<Events::DailyChallengeConfiguration>>(gameData);
        } else {
            dailyChallenge =
                std::make_shared<Gameplay::BuiltInConfigurationProvider<Events::DailyChallengeConfiguration>>();
        }
        factory = std::make_shared<Code::System::CanLoseEnergyProviderFactory>(std::move(dailyChallenge),
                                                                               std::move(hearts), std::move(energy));
    }
    return factory->Create();
}

// --- analytics ---

ConfirmationPopupAnalytics::ConfirmationPopupAnalytics(std::shared_ptr<GameStates::IEventManager> eventManager,
                                                       std::shared_ptr<ConfirmationConfigurationProvider> configuration)
    : m_eventManager(std::move(eventManager)), m_configuration(std::move(configuration)) {}

std::string ConfirmationPopupAnalytics::Details() {
    const bool giveUpButton = m_configuration && m_configuration->GetConfiguration().GiveUpButtonEnabled;
    return giveUpButton ? "giveUpButton" : "closeButton";
}

void ConfirmationPopupAnalytics::PopupShown() {
    if (m_eventManager) m_eventManager->Send(UI::PopupShownEvent(PopupId, Details(), ""));
}

void ConfirmationPopupAnalytics::PurchasedContinue() {
    if (m_eventManager) m_eventManager->Send(PurchasedContinueEvent{Details()});
}

void ConfirmationPopupAnalytics::PopupClosed() {
    if (m_eventManager) m_eventManager->Send(UI::PopupClosedEvent(PopupId, Details(), ""));
}

// --- give-up state ---

GiveUpProvider::GiveUpProvider(const Run::IRun* run,
                               std::shared_ptr<Player::Ports::Game::ICanLoseEnergyProvider> canLoseEnergy)
    : m_run(run), m_canLoseEnergy(std::move(canLoseEnergy)) {}

GiveUpType GiveUpProvider::GetState() {
    if (m_run == nullptr) return GiveUpType::Default;
    const Run::RunType type = m_run->RunType();
    switch (type) {
        case Run::RunType::Daily:
        case Run::RunType::DailyBoss:
            return GetDailyChallengeGiveUpType();
        case Run::RunType::DailyPro:
        case Run::RunType::DailyProBoss:
            return GetDailyProGiveUpType();
        case Run::RunType::Event: {
            const auto* info = dynamic_cast<const GameStates::StartEventRunInfo*>(m_run->StartRunInfo().get());
            if (info && info->EventType == GameStates::EventRunType::NewArena) return GiveUpType::LosingStreak;
            break;
        }
        default:
            break;
    }
    if (m_canLoseEnergy && m_canLoseEnergy->CanLoseEnergyOnRunStarted(type)) return GiveUpType::Heart;
    return GiveUpType::Default;
}

// --- launchers ---

ConfirmPopupLauncher::ConfirmPopupLauncher(std::shared_ptr<ConfirmationConfigurationProvider> configuration,
                                           std::shared_ptr<IConfirmationPopupAnalytics> analytics,
                                           std::shared_ptr<IConfirmPopupFactory> factory,
                                           std::shared_ptr<IGiveUpProvider> giveUpProvider,
                                           std::shared_ptr<IOutOfBirdsCustomContentProvider> customContentProvider)
    : m_configuration(ConfirmPopupLaunchersRequired(std::move(configuration), "configuration")),
      m_analytics(ConfirmPopupLaunchersRequired(std::move(analytics), "analytics")),
      m_factory(ConfirmPopupLaunchersRequired(std::move(factory), "factory")),
      m_giveUpProvider(ConfirmPopupLaunchersRequired(std::move(giveUpProvider), "giveUpProvider")),
      m_customContentProvider(std::move(customContentProvider)) {}

Runtime::Task<ConfirmResult> ConfirmPopupLauncher::Show(bool showVideoAd, PopupVisualDifficulty difficulty,
                                                        bool includeAdditionalChili, ConfirmPopupVariant variant,
                                                        Rewards::RewardList rewardsToLose, bool useCountdown,
                                                        int32_t countdownTotalSeconds, int32_t countdownRedFromSecond,
                                                        int32_t countdownCurrentSecond, std::string label,
                                                        std::string subtitle) {
    std::shared_ptr<ConfirmPopupPresenter> presenter = m_factory->Create(showVideoAd, variant);
    const ConfirmationPopupConfiguration configuration = m_configuration->GetConfiguration();
    ConfirmPopupData data;
    data.Subtitle = std::move(subtitle);
    data.WithGiveUpButton = configuration.GiveUpButtonEnabled;
    data.Difficulty = difficulty;
    data.GiveUpType = m_giveUpProvider->GetState();
    data.IncludeAdditionalChili = includeAdditionalChili;
    data.ShowRewardsToLose = configuration.RewardsToLoseEnabled;
    data.RewardsToLose = std::move(rewardsToLose);
    data.PopupVariant = variant;
    data.Label = std::move(label);
    data.UseCountdown = useCountdown;
    data.CountdownTotalSeconds = countdownTotalSeconds;
    data.CountdownRedFromSecond = countdownRedFromSecond;
    data.CountdownCurrentSecond = countdownCurrentSecond;
    data.CustomContentProvider = m_customContentProvider;
    m_analytics->PopupShown();
    Runtime::Task<ConfirmResult> answering = presenter->Show(std::move(data));
    ConfirmResult result = co_await answering;
    co_return result;
}

ConfirmPopupLauncherArena::ConfirmPopupLauncherArena(const Run::IRun* /*run*/,
                                                     std::shared_ptr<ConfirmationConfigurationProvider> configuration,
                                                     std::shared_ptr<FreeUsage::IFreeUsageFactory> freeUsage,
                                                     std::shared_ptr<IConfirmationPopupAnalytics> analytics,
                                                     std::shared_ptr<IConfirmPopupFactory> factory,
                                                     std::shared_ptr<IGiveUpProvider> giveUpProvider)
    : m_configuration(ConfirmPopupLaunchersRequired(std::move(configuration), "configuration")),
      m_freeUsage(std::move(freeUsage)),
      m_analytics(ConfirmPopupLaunchersRequired(std::move(analytics), "analytics")),
      m_factory(ConfirmPopupLaunchersRequired(std::move(factory), "factory")),
      m_giveUpProvider(ConfirmPopupLaunchersRequired(std::move(giveUpProvider), "giveUpProvider")) {}

bool ConfirmPopupLauncherArena::HasFreeRestart() {
    if (!m_freeUsage) return false;
    auto presenter = m_freeUsage->CreateLabelPresenter(nullptr);
    if (!presenter) return false;
    presenter->UpdateFreeUsageStatus(FreeUsage::FreeUsageFeature::RestartArenaMatch, {});
    return presenter->IsFreeUsageStatusConsumable();
}

ConfirmPopupData ConfirmPopupLauncherArena::CreatePopupData(const ConfirmationPopupConfiguration& configuration) {
    ConfirmPopupData data;
    data.Difficulty = PopupVisualDifficulty::Normal;
    data.WithGiveUpButton = configuration.GiveUpButtonEnabled;
    data.GiveUpType = m_giveUpProvider->GetState();
    data.PopupVariant = ConfirmPopupVariant::Arena;
    if (configuration.ShouldShowStreakProgressLost) {
        data.ShowRewardsToLose = true;
        data.RewardsToLose = GetRewardsToLose();
    }
    return data;
}

Runtime::Task<bool> ConfirmPopupLauncherArena::ConfirmGaveUp() {
    const ConfirmationPopupConfiguration configuration = m_configuration->GetConfiguration();
    if (!configuration.FeatureEnabled || HasFreeRestart()) co_return true;
    m_analytics->PopupShown();
    std::shared_ptr<ConfirmPopupPresenter> presenter = m_factory->Create(false, ConfirmPopupVariant::Arena);
    Runtime::Task<ConfirmResult> answering = presenter->Show(CreatePopupData(configuration));
    const ConfirmResult result = co_await answering;
    co_return result.Choice == ConfirmChoice::GaveUp;
}

// --- out-of-birds flow ---

OutOfBirdsConfirmationFlow::OutOfBirdsConfirmationFlow(OutOfBirdsConfirmationData data, LauncherFactory launcherFactory)
    : m_data(std::move(data)), m_launcherFactory(std::move(launcherFactory)) {}

std::shared_ptr<ConfirmPopupLauncher> OutOfBirdsConfirmationFlow::CreateLauncher(
    std::shared_ptr<IContinueCostProvider> costProvider, std::shared_ptr<IContinueCostProvider> selectBirdsCostProvider,
    std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider,
    std::shared_ptr<IOutOfBirdsBirdIdProvider> birdIdProvider,
    std::shared_ptr<IOutOfBirdsCustomContentProvider> customContentProvider) {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto configuration = ConfirmationConfigurationOf(gameData);
    auto analytics = std::make_shared<ConfirmationPopupAnalytics>(
        ::ServiceLocator<GameStates::IEventManager>::Service(), configuration);
    std::shared_ptr<Player::Ports::Game::ICanLoseEnergyProvider> canLoseEnergy =
        CanLoseEnergyFromServiceLocator(gameData);
    auto currentRun = ::ServiceLocator<Run::ICurrentRunProvider>::Service();
    auto giveUp = std::make_shared<GiveUpProvider>(currentRun ? currentRun->GetCurrentRun() : nullptr, canLoseEnergy);
    auto factory =
        ConfirmPopupFactoryConstructor::Construct(std::move(costProvider), std::move(selectBirdsCostProvider),
                                                  std::move(cardAmountProvider), std::move(birdIdProvider));
    return std::make_shared<ConfirmPopupLauncher>(configuration, analytics, factory, giveUp,
                                                  std::move(customContentProvider));
}

void OutOfBirdsConfirmationFlow::HandleConfirmationResult(const ConfirmResult& result,
                                                          const OutOfBirdsConfirmationData& data) {
    switch (result.Choice) {
        case ConfirmChoice::Purchased:
            if (data.OnMoreCardsBought) {
                data.OnMoreCardsBought(result.CardsBought, data.IncludeAdditionalChili,
                                       result.SelectedCustomCards.value_or(CardList{}), result.OutOfBirdsCurrencyType);
            }
            return;
        case ConfirmChoice::GaveUp:
            if (data.OnClose) data.OnClose(false);
            return;
        default:
            throw Runtime::ArgumentOutOfRangeException("result",
                                                       "Unexpected confirmation choice " + ToString(result.Choice));
    }
}

Runtime::Task<void> OutOfBirdsConfirmationFlow::Confirm() { return Run(m_data, m_launcherFactory); }

Runtime::Task<void> OutOfBirdsConfirmationFlow::Run(OutOfBirdsConfirmationData data, LauncherFactory launcherFactory) {
    // What the flow has handed on: a failure after the answer must not answer again.
    bool answered = false;
    try {
        std::shared_ptr<ConfirmPopupLauncher> launcher =
            launcherFactory ? launcherFactory(data)
                            : CreateLauncher(data.ContinueCostProvider, data.SelectBirdsContinueCostProvider,
                                             data.CardAmountProvider, data.BirdIdProvider, data.CustomContentProvider);
        if (!launcher) throw Runtime::InvalidOperationException("No confirmation launcher.");
        const std::string label = Runtime::Format("+{0}", data.AmountOfCardsToReceive);
        Runtime::Task<ConfirmResult> showing =
            launcher->Show(data.ShowVideoAd, data.VisualDifficulty, data.IncludeAdditionalChili, data.PopupVariant,
                           data.RewardsToLose, data.UseCountdown, data.CountdownTotalSeconds,
                           data.CountdownRedFromSecond, data.CountdownCurrentSecond, label, data.Subtitle);
        const ConfirmResult result = co_await showing;
        if (result.Choice == ConfirmChoice::Purchased || result.Choice == ConfirmChoice::GaveUp) answered = true;
        HandleConfirmationResult(result, data);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kConfirmPopupLaunchersLogTag) +
                                "The give-up confirmation failed; the run is given up: " + error.what());
    }
    if (!answered && data.OnClose) data.OnClose(false);
}

}  // namespace Brask::Tezra::RunScreens
