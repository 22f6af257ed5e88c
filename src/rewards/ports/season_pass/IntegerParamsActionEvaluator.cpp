/*
 * Parses a quest's target and current value from text and leaves the verdict to Compare.
 */
#include "rewards/ports/season_pass/IntegerParamsActionEvaluator.h"

#include "runtime/Exception.h"
#include "runtime/text/NumberParsing.h"

namespace Brask::Tezra::SeasonPass {

bool IntegerParamsActionEvaluatorBase::CanComplete(const std::optional<std::string>& questParams,
                                                   const std::optional<std::string>& arguments) {
    int32_t target = 0;
    int32_t current = 0;
    // The order matters: both texts are known to be present before either is dereferenced. Absent
    // and unparsable texts throw alike, never answering false.
    if (!questParams || !arguments || !Runtime::TryParseInt32(*questParams, target) ||
        !Runtime::TryParseInt32(*arguments, current))
        throw Runtime::ArgumentException("Invalid argument type");
    return Compare(target, current);
}

}  // namespace Brask::Tezra::SeasonPass
