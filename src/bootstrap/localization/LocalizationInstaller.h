#pragma once
// Registers, in this order: one Locale as itself and as ILocale, a new
// LocalizationAdapter for every request of ILocalizationAdapter, and a new
// LocalizationInitializer for every request of its interfaces.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Frameworks::Localization::Wirework {

class LocalizationInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Frameworks::Localization::Wirework
