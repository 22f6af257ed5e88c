#pragma once
// Sent once on the event bus when start-up is complete and the game is
// marked ready. Carries nothing.

namespace Brask::Tezra::Bootstrap {

struct AllSystemsReadyEventArgs {};

}  // namespace Brask::Tezra::Bootstrap
