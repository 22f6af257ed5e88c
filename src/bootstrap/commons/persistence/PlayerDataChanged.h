#pragma once
// Sent on the event bus when the player document has changed. Carries nothing.

namespace Brask::Tezra::Commons::Persistence::EventArguments {

struct PlayerDataChanged {};

}  // namespace Brask::Tezra::Commons::Persistence::EventArguments
