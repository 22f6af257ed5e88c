#pragma once
// Puts the in-run popups where the HUD's action buttons and the run's hand
// find them: the hand's replace-card-with-spell launcher and the buttons'
// reload and shuffle popups, both shown on the UI core's full-screen popup
// stack.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::RunScreens {

void RegisterInRunPopupServices(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::RunScreens
