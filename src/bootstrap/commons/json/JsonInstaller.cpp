/*
 * Registers the JSON serializer with a container through a factory that passes the default
 * settings explicitly.
 */
#include "bootstrap/commons/json/JsonInstaller.h"

#include <memory>

#include "bootstrap/commons/json/JsonSerializerAdapter.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Commons::Json::Wirework {

void JsonInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<JsonSerializerAdapter>(
            [](Runtime::DI::IObjectResolver&) {
                // The resolver goes unused because the serializer needs only its settings and no
                // other service.
                return std::make_shared<JsonSerializerAdapter>(JsonSerializerAdapter::DefaultSettings());
            },
            Runtime::DI::Lifetime::Transient)
        .AsSelf()
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Commons::Json::Wirework
