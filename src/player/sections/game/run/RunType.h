#pragma once
// The kinds of run the game knows. The master configuration's tuning tables
// name them, so the type sits with the player module's records.

#include <cstdint>

#include "runtime/Enum.h"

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

}  // namespace Brask::Tezra::Run
