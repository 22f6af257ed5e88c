#pragma once
// The age check's launcher in the application's container, with what its popups use of the UI:
// the advisor bird (the shell's advisory bird presenter), the retry popup on a network error (the
// shell's RetryPopupFactory over the UI's offline popup) and the start screen's reload.
//
// Main thread only.

#include <memory>
#include <string>

#include "backend/compliance/ports/ShellPorts.h"
#include "backend/compliance/ports/UIPorts.h"

namespace Runtime::DI {
class IContainerBuilder;
}

namespace Brask::Tezra::Bootstrap {

// Registers Backend::Compliance::IPlayerAgePopupLauncher over the launcher factory and the
// container's services: each question and each launch is a new launcher's, so the popup is
// chosen by the age popup's configuration of that moment (the master data is not there yet
// when the first run's services are made).
void RegisterAgeCheck(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::Bootstrap
