#pragma once
// Puts the run entry point, the pre-run popup runner factory and the run systems' status into the
// container (singletons, the entry point also under IRunEntryPoint and in the service lookup).

#include <memory>

#include "runtime/di/IInstaller.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Tezra::GameStates {

class IPreRunPopupViews;

void RegisterRunEntryServices(Runtime::DI::IContainerBuilder& builder);
// The run entry's own pre-run popup views over the container's director, spell unlocks and
// new-thing introductions (each optional); what a later registration of the views can wrap.
std::shared_ptr<IPreRunPopupViews> CreateRunEntryPreRunPopupViews(Runtime::DI::IObjectResolver& resolver);

}  // namespace Brask::Tezra::GameStates
