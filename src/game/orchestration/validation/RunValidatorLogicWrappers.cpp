/*
 * Performs run-score actions on the logic and keeps each one in a log with its argument bytes and
 * result. Room, bonus and snapshot calls reach the log at once, while destruction scores wait in a
 * pending list until the next room registration or the end of the run flushes them. Once the run
 * has ended, only run initialisation still adds to the log.
 */
#include "game/orchestration/validation/RunValidatorLogicWrappers.h"

#include <utility>

namespace Brask::Tezra::RunValidation::Common {

std::optional<std::vector<uint8_t>> RunValidatorLogicWrapperBase::PerformAndLogAction(const IActionParams& action) {
    auto result = Logic().PerformAction(action.Type(), action.Args());
    m_validationData.Actions.push_back(ActionData{action.Type(), action.Args(), result});
    return result;
}

RunScoreLogicWrapper::RunScoreLogicWrapper(std::shared_ptr<RunValidationClientContext> context)
    : m_logic(std::move(context)) {}

// A value wider than its slot in the argument bytes keeps its low bytes.
void RunScoreLogicWrapper::InitRun(const std::vector<int32_t>& limits, int32_t roomCount) {
    // The room count is cut to one byte, so 300 (0x12C) is logged as 44.
    PerformAndLogAction(RunScoreLogic::InitRunActionData(limits, static_cast<uint8_t>(roomCount)));
}

void RunScoreLogicWrapper::RegisterRoom(int32_t numBlocksInRoom) {
    if (m_hasEnded) return;
    // The pending scores belong to the room before, so they have to enter the log ahead of the new
    // room's action.
    Flush();
    PerformAndLogAction(RunScoreLogic::RegisterRoomActionData(static_cast<int16_t>(numBlocksInRoom)));
}

void RunScoreLogicWrapper::AddDestructionScore(int32_t scorePerBlock, int32_t multiplier) {
    if (m_hasEnded) return;
    // Pairs stay in the order they first appeared, which is also their order in the log. Three
    // blocks at 10 points and multiplier 2 become one entry with count 3.
    for (PendingScore& pending : m_pendingScores) {
        if (pending.multiplier == multiplier && pending.scorePerBlock == scorePerBlock) {
            ++pending.count;
            return;
        }
    }
    m_pendingScores.push_back(PendingScore{scorePerBlock, multiplier, 1});
}

void RunScoreLogicWrapper::AddBonusScore(int32_t bonusType, int32_t calculatedFinalScoreMultiplier) {
    if (m_hasEnded) return;
    PerformAndLogAction(RunScoreLogic::AddBonusScoreActionData(static_cast<uint8_t>(bonusType),
                                                               static_cast<int16_t>(calculatedFinalScoreMultiplier)));
}

void RunScoreLogicWrapper::ApplySnapshot(int32_t destructionScore, int32_t bonusScore) {
    if (m_hasEnded) return;
    PerformAndLogAction(RunScoreLogic::ApplySnapshotActionData(destructionScore, bonusScore));
}

void RunScoreLogicWrapper::EndRun() {
    // The flush does not look at the ended flag. A second call finds nothing pending and logs
    // nothing.
    Flush();
    m_hasEnded = true;
}

void RunScoreLogicWrapper::ValidateExpectedScore(int32_t) {}

void RunScoreLogicWrapper::Flush() {
    for (const PendingScore& pending : m_pendingScores) {
        PerformAndLogAction(RunScoreLogic::AddDestructionScoreActionData(
            pending.scorePerBlock, static_cast<int16_t>(pending.multiplier), static_cast<int16_t>(pending.count)));
    }
    m_pendingScores.clear();
}

}  // namespace Brask::Tezra::RunValidation::Common
