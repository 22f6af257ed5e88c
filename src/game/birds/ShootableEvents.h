#pragma once
// A launched bird's ability was triggered. Stand-in of the birds subsystem (12): the record
// carries nothing the run action recorder reads.

namespace Brask::Tezra::Run {

struct ShootableAbilityTriggeredEventArgs {};

}  // namespace Brask::Tezra::Run
