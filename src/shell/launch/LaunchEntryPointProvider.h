#pragma once
// Where a launch lands: the first tutorial level, the saga map after a skipped tutorial, the saga
// map, or the start screen. Asked twice per launch (by the early tutorial check and by the launch
// initializer), each time through a fresh provider from the factory; the only state the answer
// touches is the director's level-zero flag, so the two answers of one launch can differ.
//
// Main thread only.

#include <memory>
#include <optional>
#include <tuple>

#include "bootstrap/ports/startscreen/LaunchServices.h"

namespace Brask::Tezra::GameStates {
class Director;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerController;
class IPlayerDocumentProvider;
}  // namespace Brask::Tezra::Player

namespace Launch {

using Brask::Tezra::StartScreen::LaunchEntryPoint;

class ILaunchSagaEvaluator {
public:
    virtual ~ILaunchSagaEvaluator() = default;
    virtual bool ShouldLaunchSaga() = 0;
};

// A returning player always lands on the saga map: the evaluator holds its services and asks
// neither.
class LaunchSagaEvaluator final : public ILaunchSagaEvaluator {
public:
    LaunchSagaEvaluator(std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> gameDataProvider,
                        std::shared_ptr<Brask::Tezra::Player::IPlayerController> playerController);

    bool ShouldLaunchSaga() override { return true; }

private:
    std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Brask::Tezra::Player::IPlayerController> m_playerController;
};

class LaunchEntryPointProvider final : public Brask::Tezra::StartScreen::ILaunchEntryPointProvider {
public:
    // ArgumentNullException for a null argument.
    LaunchEntryPointProvider(std::shared_ptr<Brask::Tezra::GameStates::Director> director,
                             std::shared_ptr<Brask::Tezra::Player::IPlayerDocumentProvider> playerDataProvider,
                             std::shared_ptr<ILaunchSagaEvaluator> sagaEvaluator,
                             std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> gameDataProvider);

    // The tutorial entry point when there is one; else the saga map when the evaluator says so,
    // else the start screen.
    LaunchEntryPoint Get() override;
    // Tutorial, SagaMapWithSkippedTutorial or nothing. Nothing once level zero counts as completed,
    // and also for a player whose progress holds level scores (level zero is marked completed on
    // the way); Tutorial while the tuning plays level zero; else level zero is marked completed and
    // the tutorial is skipped.
    std::optional<LaunchEntryPoint> GetTutorialEntryPoint();
    void SetLevelZeroAsCompleted();

private:
    std::shared_ptr<Brask::Tezra::GameStates::Director> m_director;
    std::shared_ptr<Brask::Tezra::Player::IPlayerDocumentProvider> m_playerDataProvider;
    std::shared_ptr<ILaunchSagaEvaluator> m_sagaEvaluator;
    std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> m_gameDataProvider;
};

// Builds a new provider, with a new saga evaluator, for each question; nothing is cached between
// questions.
class LaunchEntryPointProviderFactory final : public Brask::Tezra::StartScreen::ILaunchEntryPointProviderFactory {
public:
    using Dependencies = std::tuple<std::shared_ptr<Brask::Tezra::Player::IGameDataProvider>,
                                    std::shared_ptr<Brask::Tezra::Player::IPlayerController>,
                                    std::shared_ptr<Brask::Tezra::Player::IPlayerDocumentProvider>,
                                    std::shared_ptr<Brask::Tezra::GameStates::Director>>;
    using Interfaces = std::tuple<Brask::Tezra::StartScreen::ILaunchEntryPointProviderFactory>;

    LaunchEntryPointProviderFactory(std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> gameDataProvider,
                                    std::shared_ptr<Brask::Tezra::Player::IPlayerController> playerController,
                                    std::shared_ptr<Brask::Tezra::Player::IPlayerDocumentProvider> playerDataProvider,
                                    std::shared_ptr<Brask::Tezra::GameStates::Director> director);

    std::shared_ptr<Brask::Tezra::StartScreen::ILaunchEntryPointProvider> Create() override;

private:
    std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Brask::Tezra::Player::IPlayerController> m_playerController;
    std::shared_ptr<Brask::Tezra::Player::IPlayerDocumentProvider> m_playerDataProvider;
    std::shared_ptr<Brask::Tezra::GameStates::Director> m_director;
};

}  // namespace Launch
