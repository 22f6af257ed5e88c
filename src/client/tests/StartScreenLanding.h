#pragma once
// For the tests that drive the client from the start screen: a launch that lands there (as the
// saga map's back-to-start button leads there), registered after the root scope's own landing,
// which it replaces. The player it lands has completed level zero, as one who reaches the start
// screen has, and stands on level 1 (or further on), where leaving level zero puts the avatar.

#include <memory>
#include <tuple>
#include <utility>

#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/directors/Director.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "runtime/di/IContainerBuilder.h"

namespace ClientTests {

class StartScreenLanding final : public Brask::Tezra::StartScreen::ILaunchEntryPointProviderFactory {
public:
    using Interfaces = std::tuple<Brask::Tezra::StartScreen::ILaunchEntryPointProviderFactory>;
    using Dependencies = std::tuple<std::shared_ptr<Brask::Tezra::GameStates::Director>>;

    explicit StartScreenLanding(std::shared_ptr<Brask::Tezra::GameStates::Director> director)
        : m_director(std::move(director)) {}

    std::shared_ptr<Brask::Tezra::StartScreen::ILaunchEntryPointProvider> Create() override {
        class StartScreenEntry final : public Brask::Tezra::StartScreen::ILaunchEntryPointProvider {
        public:
            explicit StartScreenEntry(std::shared_ptr<Brask::Tezra::GameStates::Director> director)
                : m_director(std::move(director)) {}
            Brask::Tezra::StartScreen::LaunchEntryPoint Get() override {
                if (m_director) m_director->SetHasCompletedLevelZero(true);
                auto player = ::ServiceLocator<Brask::Tezra::Player::PlayerController>::Service();
                auto progress = player ? player->GetProgress() : nullptr;
                if (progress && progress->LevelPlayerIsAt() < 1) progress->SetLevelPlayerIsAt(1);
                return Brask::Tezra::StartScreen::LaunchEntryPoint::StartScreen;
            }

        private:
            std::shared_ptr<Brask::Tezra::GameStates::Director> m_director;
        };
        return std::make_shared<StartScreenEntry>(m_director);
    }

private:
    std::shared_ptr<Brask::Tezra::GameStates::Director> m_director;
};

inline void LandOnStartScreen(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<StartScreenLanding>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace ClientTests
