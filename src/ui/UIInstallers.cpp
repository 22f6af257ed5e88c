#include "ui/UIInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::UI::Wirework {

void UIInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void UIFrameworkInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::UI::Wirework
