#pragma once
// For the tests that drive the client from the start screen: a launch that lands there (as the
// saga map's back-to-start button leads there), registered after the root scope's own landing,
// which it replaces.

#include <memory>

#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "runtime/di/IContainerBuilder.h"

namespace ClientTests {

class StartScreenLanding final : public Brask::Tezra::StartScreen::ILaunchEntryPointProviderFactory {
public:
    using Interfaces = std::tuple<Brask::Tezra::StartScreen::ILaunchEntryPointProviderFactory>;

    std::shared_ptr<Brask::Tezra::StartScreen::ILaunchEntryPointProvider> Create() override {
        class StartScreenEntry final : public Brask::Tezra::StartScreen::ILaunchEntryPointProvider {
        public:
            Brask::Tezra::StartScreen::LaunchEntryPoint Get() override {
                return Brask::Tezra::StartScreen::LaunchEntryPoint::StartScreen;
            }
        };
        return std::make_shared<StartScreenEntry>();
    }
};

inline void LandOnStartScreen(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<StartScreenLanding>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace ClientTests
