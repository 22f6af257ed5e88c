/*
 * Passes on the runtime's local clock and keeps no state.
 */
#include "bootstrap/commons/time/DateTimeProvider.h"

namespace Brask::Tezra::Commons::System {

Runtime::DateTime DateTimeProvider::Now() const { return Runtime::DateTime::Now(); }

}  // namespace Brask::Tezra::Commons::System
