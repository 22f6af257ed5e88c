#pragma once
// A prop placed in a room (a barrel, a crate, a lamp): a room item beside its destructible. Water
// breaks props that fall into it.
//
// Main thread only.

#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run {

class Prop : public RoomItem {};

}  // namespace Brask::Tezra::Run
