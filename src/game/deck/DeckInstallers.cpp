#include "game/deck/DeckInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Cards::Wirework {

void BuildYourDeckInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void CardsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void CardsRepositoryInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void RuleBreakingDescriptionPopupInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Cards::Wirework
