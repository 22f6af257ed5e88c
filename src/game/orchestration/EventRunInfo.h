#pragma once
// What the endless-run check reads of the run orchestration's event runs: the run type of an
// event run and the start information that carries the live event's type. Replaced by the game
// states and run orchestration (subsystem 9).

#include <cstdint>

#include "bootstrap/ports/run/RunServices.h"
#include "player/sections/game/run/RunType.h"
#include "runtime/Enum.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Run {

struct StartEventRunInfo : StartRunInfo {
    GameServer::Common::Models::Events::EventType EventType{};
};

}  // namespace Brask::Tezra::Run
