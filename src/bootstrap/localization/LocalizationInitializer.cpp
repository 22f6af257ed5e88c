/*
 * Runs the start-up steps in a fixed order: the locale is initialised, its language is forced, and
 * only then is the table loaded, because SetupLocalization derives the column name, here
 * "Simplified Chinese", from the locale's language at that moment.
 */
#include "bootstrap/localization/LocalizationInitializer.h"

#include <utility>

#include "bootstrap/localization/Locale.h"
#include "bootstrap/localization/LocalizationHelper.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Frameworks::Localization {

LocalizationInitializer::LocalizationInitializer(std::shared_ptr<Locale> locale) : m_locale(std::move(locale)) {
    if (!m_locale) throw Runtime::ArgumentNullException("locale");
}

Runtime::Task<void> LocalizationInitializer::InitializeAsync() {
    m_locale->Init();
    // Must follow Init, so that the language read from the device does not replace this one.
    m_locale->SetLanguage(SupportedLanguage::SimplifiedChinese);
    auto assetLoader = ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!assetLoader) throw Runtime::InvalidOperationException("No IAssetLoader is registered.");
    LocalizationHelper::SetupLocalization(*m_locale, *assetLoader);
    co_return;
}

}  // namespace Brask::Tezra::Frameworks::Localization
