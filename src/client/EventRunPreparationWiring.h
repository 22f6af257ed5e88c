#pragma once
// What the live-event runs (a bracket round's run among them) are generated with: the theme
// resources, the events core's default level and chapter generators, the event card provider over
// the player's cards, the guest birds, the costume inventory and the run modification applier, the
// server time and the run configuration factory.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Wirework {

// Registers one GameStates::EventRunPreparationServices (singleton).
class EventRunPreparationWiringInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework
