#pragma once
// Events of the player state the UI hears on the event bus. A stand-in until
// the player state subsystem (7) sends them from its own declarations.

namespace Brask::Tezra::Player {

// The player has connected a social account.
struct ConnectedToFacebookEvent {};

}  // namespace Brask::Tezra::Player
