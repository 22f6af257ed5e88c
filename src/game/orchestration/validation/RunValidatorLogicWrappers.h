#pragma once
// The logs of an event run's validation: each drives one logic and records
// every action it performs with the result. The run-score log batches the
// destruction scores, which come once per destroyed block, into one action
// per (score per block, multiplier) pair between two room registrations.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/orchestration/validation/RunScoreLogic.h"
#include "game/orchestration/validation/RunValidationTypes.h"

namespace Brask::Tezra::RunValidation::Common {

class RunValidatorLogicWrapperBase {
public:
    virtual ~RunValidatorLogicWrapperBase() = default;

    virtual IGameLogic& Logic() = 0;
    ValidationType Type() { return Logic().GetValidationType(); }
    const ValidationData& Data() const { return m_validationData; }

protected:
    // Performs the action, logs its type, fresh argument bytes and the result,
    // and answers the result.
    std::optional<std::vector<uint8_t>> PerformAndLogAction(const IActionParams& action);

private:
    ValidationData m_validationData;
};

class RunScoreLogicWrapper final : public RunValidatorLogicWrapperBase {
public:
    explicit RunScoreLogicWrapper(std::shared_ptr<RunValidationClientContext> context);

    IGameLogic& Logic() override { return m_logic; }
    const RunScoreLogic& ScoreLogic() const { return m_logic; }

    // Logged at once, also after EndRun. InvalidOperationException for fewer
    // than three limits.
    void InitRun(const std::vector<int32_t>& limits, int32_t roomCount);
    // The calls below are ignored once the run has ended.
    void RegisterRoom(int32_t numBlocksInRoom);
    void AddDestructionScore(int32_t scorePerBlock, int32_t multiplier);
    void AddBonusScore(int32_t bonusType, int32_t calculatedFinalScoreMultiplier);
    void ApplySnapshot(int32_t destructionScore, int32_t bonusScore);
    // Flushes the pending destruction scores and closes the log.
    void EndRun();
    // The server recomputes the score; nothing is checked here.
    void ValidateExpectedScore(int32_t expectedScore);

private:
    struct PendingScore {
        int32_t scorePerBlock = 0;
        int32_t multiplier = 0;
        int32_t count = 0;
    };

    void Flush();

    RunScoreLogic m_logic;
    bool m_hasEnded = false;
    std::vector<PendingScore> m_pendingScores;
};

}  // namespace Brask::Tezra::RunValidation::Common
