#pragma once
// The services the post-run popups of event runs find in the service locator: the bracket round's
// score submission, the gameplay challenge's progress, and the result screens of live events and
// of the score tournament. Each is its owner's own: the bracket submission forwards to the live
// events' bracket tournament controller the locator holds when the score is sent.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Wirework {

// Registers one instance of each (singletons) and puts the same objects into the service locator.
class PostRunServicesWiringInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework
