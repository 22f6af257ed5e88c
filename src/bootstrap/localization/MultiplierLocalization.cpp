/*
 * Maps a multiplier to a fixed localisation key and returns the text the adapter gives for it. The
 * number only selects the key and is not inserted into the text, so 5 and 50 give the same result.
 */
#include "bootstrap/localization/MultiplierLocalization.h"

#include <string>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Frameworks::Localization {

MultiplierLocalization::MultiplierLocalization(std::shared_ptr<ILocalizationAdapter> localizationAdapter)
    : m_localizationAdapter(std::move(localizationAdapter)) {
    if (!m_localizationAdapter) throw Runtime::ArgumentNullException("localizationAdapter");
}

std::string MultiplierLocalization::GetMultiplierString(int32_t multiplier) {
    // Checked before the switch, whose default branch would otherwise give 1, 0 and negative
    // values the shared text.
    if (multiplier <= 1) {
        throw Runtime::ArgumentOutOfRangeException(
            "multiplier", "Multiplier must be greater than 1. Was " + std::to_string(multiplier));
    }
    switch (multiplier) {
        case 2:
            return m_localizationAdapter->Get(DOUBLED);
        case 3:
            return m_localizationAdapter->Get(TRIPLED);
        case 4:
            return m_localizationAdapter->Get(QUADRUPLED);
        default:
            return m_localizationAdapter->Get(GENERIC);
    }
}

}  // namespace Brask::Tezra::Frameworks::Localization
