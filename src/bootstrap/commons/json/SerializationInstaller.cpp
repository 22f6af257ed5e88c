/*
 * Binds the JSON reader to its interface alone, so consumers ask for IDeserializer. One instance
 * can serve them all because the adapter holds no state.
 */
#include "bootstrap/commons/json/SerializationInstaller.h"

#include "bootstrap/commons/json/IDeserializer.h"
#include "bootstrap/commons/json/JsonReaderAdapter.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Commons::Serialization::Wirework {

void SerializationInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<JsonReaderAdapter>(Runtime::DI::Lifetime::Singleton).As<IDeserializer>();
}

}  // namespace Brask::Tezra::Commons::Serialization::Wirework
