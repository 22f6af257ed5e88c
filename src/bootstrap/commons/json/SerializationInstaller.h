#pragma once
// Registers one JsonReaderAdapter as the IDeserializer.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Commons::Serialization::Wirework {

class SerializationInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Commons::Serialization::Wirework
