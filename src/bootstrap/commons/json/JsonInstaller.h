#pragma once
// Registers JsonSerializerAdapter with its default (wire) settings: a new
// instance for every request, as itself and as IJsonSerializer.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Commons::Json::Wirework {

class JsonInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Commons::Json::Wirework
