/*
 * Judges a quest by exact, case-sensitive string equality; a quest with parameters fails when the
 * chest has no type.
 */
#include "rewards/screens/gacha/OpenChestQuestEvaluator.h"

namespace Brask::Tezra::Gachas {

bool OpenChestQuestEvaluator::CanComplete(const std::optional<std::string>& questParams,
                                          const std::optional<std::string>& chestType) {
    if (!questParams) return true;
    return chestType && *questParams == *chestType;
}

}  // namespace Brask::Tezra::Gachas
