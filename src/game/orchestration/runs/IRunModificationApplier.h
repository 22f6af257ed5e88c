#pragma once
// The applier of an event run's one-shot modifiers, as far as the
// application root disposes it at shutdown; its members come with the run
// modification applier.

#include "runtime/IDisposable.h"

namespace Brask::Tezra::GameStates {

class IRunModificationApplier : public Runtime::IDisposable {};

}  // namespace Brask::Tezra::GameStates
