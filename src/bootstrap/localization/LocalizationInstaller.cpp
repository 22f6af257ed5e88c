/*
 * Registers the localisation services with the container. The Locale has to be a singleton because
 * the initializer changes its language and other users must see that change; the adapter can be
 * transient because its state lives in the shared store.
 */
#include "bootstrap/localization/LocalizationInstaller.h"

#include "bootstrap/localization/Locale.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/LocalizationInitializer.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Frameworks::Localization::Wirework {

void LocalizationInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Locale>(Runtime::DI::Lifetime::Singleton).As<Locale, ILocale>();
    builder.Register<LocalizationAdapter>(Runtime::DI::Lifetime::Transient).As<ILocalizationAdapter>();
    builder.Register<LocalizationInitializer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Frameworks::Localization::Wirework
