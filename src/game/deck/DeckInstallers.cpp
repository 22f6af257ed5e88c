#include "game/deck/DeckInstallers.h"

#include "game/deck/cards/CardProvider.h"
#include "game/deck/initialization/DeckSetupPorts.h"
#include "game/objects/boosters/PigInflaterBoosterController.h"
#include "game/deck/repositories/DeckServiceRegistrations.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Cards::Wirework {

void BuildYourDeckInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    RegisterBuildYourDeckServices(builder);
}

void CardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The deck set-up asks the pig-inflater booster, which is never available.
    builder.Register<Level::PigInflaterBoosterController>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    RegisterCardServices(builder);
    ExtraCardsInstaller().Install(builder);
}

void CardsRepositoryInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    RegisterCardRepositoryServices(builder);
}

void ExtraCardsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void RuleBreakingDescriptionPopupInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Cards::Wirework
