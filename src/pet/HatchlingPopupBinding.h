#pragma once
// The pet popup's services over the game's container: the pet's controllers, the wallet and its
// saves, the UI core's popups (connecting, advisor, yes/no, offline retry, error), the gem and
// food shops, the spending confirmation, the consent gate and the director's tutorial flag.
// Every service is looked up at each call, so the popup uses whatever is bound when it acts; a
// missing one is logged where it is needed.
//
// Main thread only.

#include "pet/hatchling/ui/GUIHatchlingSlingshotPopup.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Hatchling::Wirework {

HatchlingPopupServicesPtr BindHatchlingPopup(Runtime::DI::IObjectResolver& resolver);

}  // namespace Brask::Tezra::Hatchling::Wirework
