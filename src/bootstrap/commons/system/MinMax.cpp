#include "bootstrap/commons/system/MinMax.h"

#include "bootstrap/commons/system/SystemRandom.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"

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

}  // namespace Brask::Tezra::Commons::System
