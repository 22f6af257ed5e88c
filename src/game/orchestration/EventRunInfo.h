#pragma once
// What the endless-run check reads of the run orchestration's event runs: the run type of an
// event run and the start information that carries the live event's type. Replaced by the game
// states and run orchestration (subsystem 9).

#include <cstdint>

#include "bootstrap/ports/run/RunServices.h"
#include "runtime/Enum.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Run {

enum class RunType : int32_t {
    Normal = 0,
    Tutorial = 1,
    SpellTutorial = 2,
    Boss = 3,
    Arena = 4,
    BonusLevel = 5,
    Daily = 6,
    DailyBoss = 7,
    ScoreLevel = 8,
    HuntLevel = 9,
    DailyPro = 10,
    DailyProBoss = 11,
    Event = 12,
    None = 13,
};
TEZRA_ENUM(RunType, Normal, Tutorial, SpellTutorial, Boss, Arena, BonusLevel, Daily, DailyBoss, ScoreLevel, HuntLevel,
           DailyPro, DailyProBoss, Event, None)

struct StartEventRunInfo : StartRunInfo {
    GameServer::Common::Models::Events::EventType EventType{};
};

}  // namespace Brask::Tezra::Run
