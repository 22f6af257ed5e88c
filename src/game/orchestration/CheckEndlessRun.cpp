/*
 * Reduces a run type and an event type to a yes or no; the pointer overload handles null and
 * passes the event's number to the other.
 */
#include "game/orchestration/CheckEndlessRun.h"

namespace Brask::Tezra::Commons {

using GameStates::EventRunType;

bool CheckEndlessRun::IsEndlessRun(Run::RunType runType, const GameStates::StartEventRunInfo* startEventRunInfo) {
    return startEventRunInfo != nullptr && IsEndlessRun(runType, static_cast<int32_t>(startEventRunInfo->EventType));
}

bool CheckEndlessRun::IsEndlessRun(Run::RunType runType, int32_t eventType) {
    if (runType != Run::RunType::Event) return false;
    switch (static_cast<EventRunType>(eventType)) {
        case EventRunType::Battle:
        case EventRunType::ScoreEvent:
        case EventRunType::BracketTournament:
        case EventRunType::NewArena:
            return true;
        // Numbers that match no enumerator land here too and count as not endless.
        default:
            return false;
    }
}

}  // namespace Brask::Tezra::Commons
