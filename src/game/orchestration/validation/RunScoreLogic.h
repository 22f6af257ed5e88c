#pragma once
// The replayable score computation of a run. It takes the run's scoring steps
// as typed actions with little-endian argument bytes, keeps the running total
// and answers each step's result as bytes; the game server feeds the logged
// actions to its own copy and must get the same numbers. So every step is
// single-precision float and 32-bit wrapping integer arithmetic in exactly
// this order, and each float is one operation (nothing a compiler may fuse).
//
// One thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/orchestration/validation/RunValidationTypes.h"

namespace Brask::Tezra::RunValidation::Common {

// The platform's unchecked float-to-int32 conversion: the fraction is dropped
// toward zero; NaN, the infinities and values outside the int32 range give
// -2147483648.
int32_t TruncateToInt32(float value);

class RunScoreLogic final : public IGameLogic {
public:
    enum class ActionType : uint8_t {
        InitRun = 0,
        RegisterRoom = 1,
        AddDestructionScore = 2,
        AddBonusScore = 3,
        ApplySnapshot = 4,
    };

    enum class BonusType : uint8_t { HeadPop = 0, Strike = 1, Birdie = 2 };

    // Each record reads its argument bytes in field order (shorter bytes raise
    // IOException and leave nothing half read) and writes them anew on every Args().
    struct InitRunActionData final : IActionParams {
        std::vector<int32_t> Limits;  // the first three are written
        uint8_t RoomCount = 0;

        InitRunActionData(std::vector<int32_t> limits, uint8_t roomCount);
        explicit InitRunActionData(std::span<const uint8_t> args);
        uint8_t Type() const override { return static_cast<uint8_t>(ActionType::InitRun); }
        std::vector<uint8_t> Args() const override;
    };

    struct RegisterRoomActionData final : IActionParams {
        int16_t NumBlocksInRoom = 0;

        explicit RegisterRoomActionData(int16_t numBlocksInRoom) : NumBlocksInRoom(numBlocksInRoom) {}
        explicit RegisterRoomActionData(std::span<const uint8_t> args);
        uint8_t Type() const override { return static_cast<uint8_t>(ActionType::RegisterRoom); }
        std::vector<uint8_t> Args() const override;
    };

    struct AddDestructionScoreActionData final : IActionParams {
        int32_t ScorePerBlock = 0;
        int16_t Multiplier = 0;
        int16_t Count = 0;

        AddDestructionScoreActionData(int32_t scorePerBlock, int16_t multiplier, int16_t count)
            : ScorePerBlock(scorePerBlock), Multiplier(multiplier), Count(count) {}
        explicit AddDestructionScoreActionData(std::span<const uint8_t> args);
        uint8_t Type() const override { return static_cast<uint8_t>(ActionType::AddDestructionScore); }
        std::vector<uint8_t> Args() const override;
    };

    struct AddBonusScoreActionData final : IActionParams {
        uint8_t Bonus = 0;
        int16_t Multiplier = 0;

        AddBonusScoreActionData(uint8_t bonusType, int16_t multiplier) : Bonus(bonusType), Multiplier(multiplier) {}
        explicit AddBonusScoreActionData(std::span<const uint8_t> args);
        uint8_t Type() const override { return static_cast<uint8_t>(ActionType::AddBonusScore); }
        std::vector<uint8_t> Args() const override;
    };

    struct ApplySnapshotActionData final : IActionParams {
        int32_t DestructionScore = 0;
        int32_t BonusScore = 0;

        ApplySnapshotActionData(int32_t destructionScore, int32_t bonusScore)
            : DestructionScore(destructionScore), BonusScore(bonusScore) {}
        explicit ApplySnapshotActionData(std::span<const uint8_t> args);
        uint8_t Type() const override { return static_cast<uint8_t>(ActionType::ApplySnapshot); }
        std::vector<uint8_t> Args() const override;
    };

    explicit RunScoreLogic(std::shared_ptr<RunValidationClientContext> context);

    ValidationType GetValidationType() const override { return ValidationType::RunScore; }
    // An empty result for InitRun, the int32 result as four little-endian
    // bytes for the other four, nothing for an unknown type (nothing changes).
    std::optional<std::vector<uint8_t>> PerformAction(uint8_t type, std::span<const uint8_t> args) override;

    // InvalidOperationException for fewer than three limits.
    void InitRun(const InitRunActionData& action);
    int32_t RegisterRoom(const RegisterRoomActionData& action);
    int32_t AddDestructionScore(const AddDestructionScoreActionData& action);
    // Strike and birdie need an InitRun first (InvalidOperationException otherwise).
    int32_t AddBonusScore(const AddBonusScoreActionData& action);
    int32_t ApplySnapshot(const ApplySnapshotActionData& action);

    int32_t TotalScore() const { return m_totalScore; }
    const std::vector<int32_t>& ScorePerBlockInRooms() const { return m_scorePerBlockInRooms; }

private:
    int32_t RoomShareOfThirdStar(float divisor) const;

    std::shared_ptr<RunValidationClientContext> m_context;
    int32_t m_totalScore = 0;
    std::vector<int32_t> m_scorePerBlockInRooms;
    std::vector<int32_t> m_starLimits;
    int32_t m_roomCount = 0;
};

}  // namespace Brask::Tezra::RunValidation::Common
