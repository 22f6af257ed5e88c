/*
 * Chooses where a launch lands from the director's level-zero flag, the saved progress, the tweak
 * data and a saga evaluator. The tutorial question comes first and may set the flag on its way,
 * which changes what a later question finds; only when it has no answer is the evaluator asked.
 * The factory gives each provider a new evaluator over the same shared services.
 */
#include "shell/launch/LaunchEntryPointProvider.h"

#include <utility>

#include "game/orchestration/directors/Director.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"

namespace Launch {

LaunchSagaEvaluator::LaunchSagaEvaluator(std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> gameDataProvider,
                                         std::shared_ptr<Brask::Tezra::Player::IPlayerController> playerController)
    : m_gameDataProvider(std::move(gameDataProvider)), m_playerController(std::move(playerController)) {}

LaunchEntryPointProvider::LaunchEntryPointProvider(
    std::shared_ptr<Brask::Tezra::GameStates::Director> director,
    std::shared_ptr<Brask::Tezra::Player::IPlayerDocumentProvider> playerDataProvider,
    std::shared_ptr<ILaunchSagaEvaluator> sagaEvaluator,
    std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> gameDataProvider)
    : m_director(std::move(director)),
      m_playerDataProvider(std::move(playerDataProvider)),
      m_sagaEvaluator(std::move(sagaEvaluator)),
      m_gameDataProvider(std::move(gameDataProvider)) {
    // With these checks the methods can use the four services directly. What the services return,
    // the progress and the tweak data, is tested for null where it is used.
    if (!m_director) throw Runtime::ArgumentNullException("director");
    if (!m_playerDataProvider) throw Runtime::ArgumentNullException("playerDataProvider");
    if (!m_sagaEvaluator) throw Runtime::ArgumentNullException("sagaEvaluator");
    if (!m_gameDataProvider) throw Runtime::ArgumentNullException("gameDataProvider");
}

LaunchEntryPoint LaunchEntryPointProvider::Get() {
    if (std::optional<LaunchEntryPoint> tutorial = GetTutorialEntryPoint()) return *tutorial;
    // Providers from the factory below carry a LaunchSagaEvaluator, which answers true, so
    // StartScreen can come only from a provider built with another evaluator.
    return m_sagaEvaluator->ShouldLaunchSaga() ? LaunchEntryPoint::SagaMapNormal : LaunchEntryPoint::StartScreen;
}

// Asking can change the next answer. With the flag unset, no level scores and UseLevelZeroTutorial
// false, the first call sets the flag and gives SagaMapWithSkippedTutorial; the second finds the
// flag set and gives nothing, so Get() moves on to the evaluator. The Tutorial answer leaves the
// flag alone and so repeats until level zero is marked completed.
std::optional<LaunchEntryPoint> LaunchEntryPointProvider::GetTutorialEntryPoint() {
    if (m_director->HasCompletedLevelZero()) return std::nullopt;
    auto progress = m_playerDataProvider->GetProgress();
    // Missing progress counts as having no scores, so such a player goes on to the tutorial
    // choice.
    if (progress && progress->NewLevelScores.Count() > 0) {
        SetLevelZeroAsCompleted();
        return std::nullopt;
    }
    auto tweak = m_gameDataProvider->TweakData();
    // Without tweak data the default of a newly constructed configuration decides, so the choice
    // does not depend on the data being present.
    const bool useLevelZeroTutorial = tweak
                                          ? tweak->UseLevelZeroTutorial
                                          : Brask::Tezra::Configuration::TweakDataConfiguration().UseLevelZeroTutorial;
    if (useLevelZeroTutorial) return LaunchEntryPoint::Tutorial;
    SetLevelZeroAsCompleted();
    return LaunchEntryPoint::SagaMapWithSkippedTutorial;
}

void LaunchEntryPointProvider::SetLevelZeroAsCompleted() { m_director->SetHasCompletedLevelZero(true); }

LaunchEntryPointProviderFactory::LaunchEntryPointProviderFactory(
    std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> gameDataProvider,
    std::shared_ptr<Brask::Tezra::Player::IPlayerController> playerController,
    std::shared_ptr<Brask::Tezra::Player::IPlayerDocumentProvider> playerDataProvider,
    std::shared_ptr<Brask::Tezra::GameStates::Director> director)
    : m_gameDataProvider(std::move(gameDataProvider)),
      m_playerController(std::move(playerController)),
      m_playerDataProvider(std::move(playerDataProvider)),
      m_director(std::move(director)) {}

// Null dependencies are not noticed when the factory is built: a null director, document provider
// or game data provider throws here, from the provider's constructor. The player controller goes
// only to the evaluator, which does not check it.
std::shared_ptr<Brask::Tezra::StartScreen::ILaunchEntryPointProvider> LaunchEntryPointProviderFactory::Create() {
    auto evaluator = std::make_shared<LaunchSagaEvaluator>(m_gameDataProvider, m_playerController);
    return std::make_shared<LaunchEntryPointProvider>(m_director, m_playerDataProvider, std::move(evaluator),
                                                      m_gameDataProvider);
}

}  // namespace Launch
