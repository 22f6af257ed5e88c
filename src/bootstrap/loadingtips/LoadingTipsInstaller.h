#pragma once
// Registers the loading tip controller (one, as itself) and its start-up unit
// (a new one per request, as its interfaces).

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::LoadingTips::Wirework {

class LoadingTipsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::LoadingTips::Wirework
