/*
 * Replays the scoring steps of a run from serialized actions. PerformAction picks the record type
 * from the action number, lets that record decode its arguments through ArgsReader, passes it to
 * the matching handler and encodes the handler's int32 as the answer. Handlers share the star
 * limits and room count that InitRun stores, and the running total that the two Add steps raise
 * and ApplySnapshot replaces. InitRun therefore has to come before strike and birdie bonuses,
 * which are computed from the third limit.
 */
#include "game/orchestration/validation/RunScoreLogic.h"

#include <climits>
#include <cmath>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/Numeric.h"

namespace Brask::Tezra::RunValidation::Common {

namespace {

// Reads little-endian fields front to back; the whole length is checked
// before the first field is read.
class ArgsReader {
public:
    // The reads below do no length check of their own, so `needed` must be the sum of the field
    // sizes the caller goes on to read. Surplus bytes are accepted and ignored. The reader keeps a
    // view, so the bytes must outlive it.
    ArgsReader(std::span<const uint8_t> bytes, size_t needed) : m_bytes(bytes) {
        if (bytes.size() < needed) throw Runtime::IOException("Unable to read beyond the end of the stream.");
    }
    uint8_t Byte() { return m_bytes[m_position++]; }
    int16_t Int16() {
        // Two separate statements fix the order of the reads; within one expression the two Byte()
        // calls could run in either order. Bytes FE FF give 0xFFFE, which is -2.
        const auto low = static_cast<uint16_t>(Byte());
        const auto high = static_cast<uint16_t>(Byte());
        return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
    }
    int32_t Int32() {
        // Collected unsigned so that the fourth byte can be shifted into the sign bit without
        // signed overflow.
        uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8) bits |= static_cast<uint32_t>(Byte()) << shift;
        return static_cast<int32_t>(bits);
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
};

void PutInt16(std::vector<uint8_t>& out, int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    out.push_back(static_cast<uint8_t>(bits));
    out.push_back(static_cast<uint8_t>(bits >> 8));
}

void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

std::vector<uint8_t> Int32Bytes(int32_t value) {
    std::vector<uint8_t> bytes;
    PutInt32(bytes, value);
    return bytes;
}

// Also accepts more than three limits; the callers use the first three at most.
void RequireThreeLimits(size_t count) {
    if (count < 3) throw Runtime::InvalidOperationException("InitRun needs three star limits.");
}

}  // namespace

int32_t TruncateToInt32(float value) {
    // -2^31 and 2^31 are exact in float.
    if (std::isnan(value) || value < -2147483648.0f || value >= 2147483648.0f) return INT32_MIN;
    // The cast is defined only for values that fit, which the test above ensures: 14285.7 becomes
    // 14285 and -2.9 becomes -2.
    return static_cast<int32_t>(value);
}

RunScoreLogic::InitRunActionData::InitRunActionData(std::vector<int32_t> limits, uint8_t roomCount)
    : Limits(std::move(limits)), RoomCount(roomCount) {
    // Checks the member, because the parameter has already been moved from.
    RequireThreeLimits(Limits.size());
}

RunScoreLogic::InitRunActionData::InitRunActionData(std::span<const uint8_t> args) {
    // Three int32 limits and one byte of room count: 3 * 4 + 1 = 13.
    ArgsReader reader(args, 13);
    for (int i = 0; i < 3; ++i) Limits.push_back(reader.Int32());
    RoomCount = reader.Byte();
}

std::vector<uint8_t> RunScoreLogic::InitRunActionData::Args() const {
    // Limits is a public field and may have shrunk since construction, so it is checked again
    // before indexing.
    RequireThreeLimits(Limits.size());
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < 3; ++i) PutInt32(bytes, Limits[i]);
    bytes.push_back(RoomCount);
    return bytes;
}

RunScoreLogic::RegisterRoomActionData::RegisterRoomActionData(std::span<const uint8_t> args) {
    ArgsReader reader(args, 2);
    NumBlocksInRoom = reader.Int16();
}

std::vector<uint8_t> RunScoreLogic::RegisterRoomActionData::Args() const {
    std::vector<uint8_t> bytes;
    PutInt16(bytes, NumBlocksInRoom);
    return bytes;
}

RunScoreLogic::AddDestructionScoreActionData::AddDestructionScoreActionData(std::span<const uint8_t> args) {
    // 4 + 2 + 2 bytes, in the order Args() writes them.
    ArgsReader reader(args, 8);
    ScorePerBlock = reader.Int32();
    Multiplier = reader.Int16();
    Count = reader.Int16();
}

std::vector<uint8_t> RunScoreLogic::AddDestructionScoreActionData::Args() const {
    std::vector<uint8_t> bytes;
    PutInt32(bytes, ScorePerBlock);
    PutInt16(bytes, Multiplier);
    PutInt16(bytes, Count);
    return bytes;
}

RunScoreLogic::AddBonusScoreActionData::AddBonusScoreActionData(std::span<const uint8_t> args) {
    // One byte of bonus kind and two of multiplier. The kind is not checked here; AddBonusScore
    // gives 0 for one it does not know.
    ArgsReader reader(args, 3);
    Bonus = reader.Byte();
    Multiplier = reader.Int16();
}

std::vector<uint8_t> RunScoreLogic::AddBonusScoreActionData::Args() const {
    std::vector<uint8_t> bytes{Bonus};
    PutInt16(bytes, Multiplier);
    return bytes;
}

RunScoreLogic::ApplySnapshotActionData::ApplySnapshotActionData(std::span<const uint8_t> args) {
    ArgsReader reader(args, 8);
    DestructionScore = reader.Int32();
    BonusScore = reader.Int32();
}

std::vector<uint8_t> RunScoreLogic::ApplySnapshotActionData::Args() const {
    std::vector<uint8_t> bytes;
    PutInt32(bytes, DestructionScore);
    PutInt32(bytes, BonusScore);
    return bytes;
}

RunScoreLogic::RunScoreLogic(std::shared_ptr<RunValidationClientContext> context) : m_context(std::move(context)) {}

// The record is built before its handler runs, so arguments that are too short throw before any
// score state changes. InitRun answers with a present but empty vector, which callers can tell
// apart from the nullopt of an unknown type.
std::optional<std::vector<uint8_t>> RunScoreLogic::PerformAction(uint8_t type, std::span<const uint8_t> args) {
    switch (static_cast<ActionType>(type)) {
        case ActionType::InitRun:
            InitRun(InitRunActionData(args));
            return std::vector<uint8_t>{};
        case ActionType::RegisterRoom:
            return Int32Bytes(RegisterRoom(RegisterRoomActionData(args)));
        case ActionType::AddDestructionScore:
            return Int32Bytes(AddDestructionScore(AddDestructionScoreActionData(args)));
        case ActionType::AddBonusScore:
            return Int32Bytes(AddBonusScore(AddBonusScoreActionData(args)));
        case ActionType::ApplySnapshot:
            return Int32Bytes(ApplySnapshot(ApplySnapshotActionData(args)));
    }
    return std::nullopt;
}

void RunScoreLogic::InitRun(const InitRunActionData& action) {
    // Checked before the assignments, so a refused action leaves the earlier limits and room count
    // in place.
    RequireThreeLimits(action.Limits.size());
    m_starLimits = action.Limits;
    m_roomCount = action.RoomCount;
}

// Splits 100000 points over the blocks of a room and drops the fraction: 7 blocks give 14285.7, so
// 14285. Zero blocks give an infinity, which converts to -2147483648. The value is appended to the
// per-room list in call order; the total stays as it is.
int32_t RunScoreLogic::RegisterRoom(const RegisterRoomActionData& action) {
    const float share = 100000.0f / static_cast<float>(action.NumBlocksInRoom);
    const int32_t scorePerBlock = TruncateToInt32(share);
    m_scorePerBlockInRooms.push_back(scorePerBlock);
    return scorePerBlock;
}

// Returns the points of this step, not the new total: 14285 per block, multiplier 2 and count 3
// give 85710. The per-block score comes from the action and is not compared with the values
// RegisterRoom stored.
int32_t RunScoreLogic::AddDestructionScore(const AddDestructionScoreActionData& action) {
    const int32_t perBlock = Runtime::WrappingMul<int32_t>(action.ScorePerBlock, action.Multiplier);
    const int32_t result = Runtime::WrappingMul<int32_t>(perBlock, action.Count);
    m_totalScore = Runtime::WrappingAdd(m_totalScore, result);
    return result;
}

// Truncates twice, first after the float division and then in the integer division by rooms. A
// third limit of 100000 with divisor 3 and 4 rooms gives 33333, then 8333. Zero rooms give 0, but
// the limits must be present even then.
int32_t RunScoreLogic::RoomShareOfThirdStar(float divisor) const {
    RequireThreeLimits(m_starLimits.size());
    const float share = static_cast<float>(m_starLimits[2]) / divisor;
    const int32_t bonus = TruncateToInt32(share);
    if (m_roomCount == 0) return 0;
    return bonus / m_roomCount;  // the room count is 0 to 255, so this cannot overflow
}

// The multiplier counts for HeadPop alone, where 2 gives 6000; strike and birdie depend on the
// run's limits and rooms. An unknown bonus kind scores 0 and leaves the total unchanged.
int32_t RunScoreLogic::AddBonusScore(const AddBonusScoreActionData& action) {
    int32_t result = 0;
    switch (static_cast<BonusType>(action.Bonus)) {
        case BonusType::HeadPop:
            result = Runtime::WrappingMul<int32_t>(action.Multiplier, 3000);
            break;
        case BonusType::Strike:
            result = RoomShareOfThirdStar(3.0f);
            break;
        case BonusType::Birdie:
            result = RoomShareOfThirdStar(7.5f);
            break;
    }
    m_totalScore = Runtime::WrappingAdd(m_totalScore, result);
    return result;
}

int32_t RunScoreLogic::ApplySnapshot(const ApplySnapshotActionData& action) {
    // Overwrites the total, so points added earlier count only if the snapshot contains them.
    // Unlike the Add steps, the answer is the total itself.
    m_totalScore = Runtime::WrappingAdd(action.DestructionScore, action.BonusScore);
    return m_totalScore;
}

}  // namespace Brask::Tezra::RunValidation::Common
