#pragma once
// A room's scripted sequences, placed from the room definition's room event template. Declared
// here for the game states (subsystem 9), which bring its sequences; the room construction only
// places it and hands it to its room.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::GameStates {

class RoomEvent : public KXBehaviour {};

}  // namespace Brask::Tezra::GameStates
