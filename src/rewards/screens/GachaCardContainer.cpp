/*
 * Looks up the container for a card count by scanning the configuration's entries in order, with
 * no fallback to a near count.
 */
#include "rewards/screens/GachaCardContainer.h"

#include <algorithm>

#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards::Screens {

GachaCardContainer* GachaCardContainerProvider::Get(const GachaCardContainerConfiguration& configuration,
                                                    int32_t numberOfCards) {
    const auto& entries = configuration.gachaCardContainers;
    const auto found = std::find_if(entries.begin(), entries.end(), [numberOfCards](const auto& entry) {
        return entry.numberOfCards == numberOfCards;
    });
    if (found == entries.end()) throw Runtime::InvalidOperationException("Sequence contains no matching element");
    // The exception covers only a missing entry; whatever the matched entry's reference yields is
    // returned as it is.
    return found->container.Get();
}

}  // namespace Brask::Tezra::Rewards::Screens
