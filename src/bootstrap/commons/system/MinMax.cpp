#include "bootstrap/commons/system/MinMax.h"

#include "bootstrap/commons/system/SystemRandom.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "server/model/common/Range.h"

namespace Brask::Tezra::Commons::System {

TEZRA_JSON_RECORD_IMPL(MinMax)

int32_t MinMax::GetRandomValueInRange(SystemRandom& random) const {
    const auto count = static_cast<int32_t>(static_cast<uint32_t>(Max) - static_cast<uint32_t>(Min) + 1u);
    if (count < 1) return Min;
    return Min + random.Next() % count;
}

std::string MinMax::ToString() const {
    return Runtime::Format(Runtime::CultureInfo::InvariantCulture(), "[min:{0},max:{1}]", Min, Max);
}

MinMax MinMax::ToMinMax(const GameServer::Common::Range<int32_t>& range) {
    return MinMax(range.MinValue(), range.MaxValue());
}

std::vector<MinMax> MinMax::ToMinMax(const std::vector<GameServer::Common::Range<int32_t>>& ranges) {
    std::vector<MinMax> result;
    result.reserve(ranges.size());
    for (const auto& range : ranges) result.push_back(ToMinMax(range));
    return result;
}

}  // namespace Brask::Tezra::Commons::System
