#pragma once
// Start-up of localisation, early and before any screen needs a text: the
// locale reads the device, the language becomes Simplified Chinese whatever
// the device says (every device shows it), and the shipped table is loaded
// through the asset loader of the service locator. Completes synchronously;
// a missing table or loader faults the task.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"

namespace Brask::Tezra::Frameworks::Localization {

class Locale;

class LocalizationInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Locale>>;

    static void DescribeType(Runtime::TypeDescription<LocalizationInitializer>& type) {
        type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
    }

    // ArgumentNullException for a null locale.
    explicit LocalizationInitializer(std::shared_ptr<Locale> locale);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Locale> m_locale;
};

}  // namespace Brask::Tezra::Frameworks::Localization
