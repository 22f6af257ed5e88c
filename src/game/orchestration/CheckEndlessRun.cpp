#include "game/orchestration/CheckEndlessRun.h"

namespace Brask::Tezra::Commons {

using GameServer::Common::Models::Events::EventType;

bool CheckEndlessRun::IsEndlessRun(Run::RunType runType, const Run::StartEventRunInfo* startEventRunInfo) {
    return startEventRunInfo != nullptr && IsEndlessRun(runType, static_cast<int32_t>(startEventRunInfo->EventType));
}

bool CheckEndlessRun::IsEndlessRun(Run::RunType runType, int32_t eventType) {
    if (runType != Run::RunType::Event) return false;
    switch (static_cast<EventType>(eventType)) {
        case EventType::SuperStreakEvent:
        case EventType::BigDayEvent:
        case EventType::GameplayCostumeEvent:
        case EventType::BlackPearlParty: return true;
        default: return false;
    }
}

}  // namespace Brask::Tezra::Commons
