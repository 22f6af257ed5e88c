/*
 * Passes on the runtime's clock in its local and universal forms, keeping no state and asking no
 * server.
 */
#include "bootstrap/commons/time/LocalDeviceTime.h"

namespace Brask::Tezra::Commons::LocalTime {

Runtime::DateTime LocalDeviceTime::Now() const { return Runtime::DateTime::Now(); }

Runtime::DateTime LocalDeviceTime::UtcNow() const { return Runtime::DateTime::UtcNow(); }

}  // namespace Brask::Tezra::Commons::LocalTime
