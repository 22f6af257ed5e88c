/*
 * Binds ILocalTime to the device clock; LocalDeviceTime has no fields, so separate instances
 * behave alike and share nothing.
 */
#include "bootstrap/commons/time/LocalTimeInstaller.h"

#include "bootstrap/commons/time/LocalDeviceTime.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Commons::LocalTime::Wirework {

void LocalTimeInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<LocalDeviceTime>(Runtime::DI::Lifetime::Transient).As<ILocalTime>();
}

}  // namespace Brask::Tezra::Commons::LocalTime::Wirework
