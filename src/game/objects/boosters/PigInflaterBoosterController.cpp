/*
 * Provides a timed wait as a routine and a pig count read from the winning streak's configuration;
 * the two share no state.
 */
#include "game/objects/boosters/PigInflaterBoosterController.h"

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "player/sections/saga/config/SagaWinningStreakConfiguration.h"

namespace Brask::Tezra::Level {

Engine::Routine PigInflaterBoosterController::AutoShootPigInflaterBooster(float delay) {
    co_yield Engine::WaitForSeconds(delay);
}

int32_t PigInflaterBoosterController::GetNumOfPigsToInflate() const {
    using Provider = Commons::Configuration::IConfigurationDataProvider<Saga::SagaWinningStreakConfiguration>;
    // The provider is looked up on each call, so nothing is cached here, and a default-constructed
    // configuration stands in while none is registered.
    auto provider = ::ServiceLocator<Provider>::Service();
    return provider ? provider->GetConfiguration().PigsNumToInflate
                    : Saga::SagaWinningStreakConfiguration{}.PigsNumToInflate;
}

}  // namespace Brask::Tezra::Level
