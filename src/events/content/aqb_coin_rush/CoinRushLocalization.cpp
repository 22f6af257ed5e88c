/*
 * Turns a multiplier into its localised word and inserts that word into the text found under a
 * key. The provider works on the adapter it is given, while the helper builds a provider over a
 * new adapter for each call, for callers that hold neither.
 */
#include "events/content/aqb_coin_rush/CoinRushLocalization.h"

#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/MultiplierLocalization.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Events::AQBCoinRush {

CoinRushLocalizationProvider::CoinRushLocalizationProvider(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_localization(std::move(localization)) {
    // Tests the member, because the parameter has been moved from by now.
    if (!m_localization) throw Runtime::ArgumentNullException("localizationAdapter");
}

std::string CoinRushLocalizationProvider::GetLocalizedStringWithMultiplier(const std::string& locaKey,
                                                                           int32_t multiplier) {
    Frameworks::Localization::MultiplierLocalization words(m_localization);
    std::string word = words.GetMultiplierString(multiplier);
    // The word is the only argument, so the localised text can refer to no second value such as
    // the bare number.
    return m_localization->Format(locaKey, std::vector<Runtime::FormatArg>{Runtime::FormatArg(word)});
}

std::string CoinRushLocalizationHelper::GetLocalizedStringWithMultiplier(const std::string& locaKey,
                                                                         int32_t multiplier) {
    CoinRushLocalizationProvider provider(std::make_shared<Frameworks::Localization::LocalizationAdapter>());
    return provider.GetLocalizedStringWithMultiplier(locaKey, multiplier);
}

}  // namespace Brask::Tezra::Events::AQBCoinRush
