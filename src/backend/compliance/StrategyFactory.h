#pragma once
// The spending confirmations of the Payment Services Act screens: the strategies' abstract
// base (the three text keys a strategy names and the localisation it reads them with), and
// the factory that makes one with its localisation.

#include <memory>
#include <string>
#include <type_traits>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending {

class IConfirmationView;

class ConfirmationStrategyBase {
public:
    virtual ~ConfirmationStrategyBase() = default;
    virtual std::string AssetKey() const = 0;
    virtual std::string ButtonTextKey() const = 0;
    virtual std::string DescriptionTextKey() const = 0;
    // The icon of AssetKey, then the localised button and description texts;
    // complete at once.
    virtual Runtime::Task<void> ExecuteAsync(IConfirmationView& view);
    virtual void SetLocalizationAdapter(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> adapter) {
        m_localizationAdapter = std::move(adapter);
    }

protected:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending

namespace Brask::Tezra::Backend::Compliance {

struct StrategyFactory {
    // A new T with a new localisation adapter.
    template <class T>
    static std::shared_ptr<T> Create() {
        static_assert(
            std::is_base_of_v<::Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase,
                              T>);
        auto strategy = std::make_shared<T>();
        strategy->SetLocalizationAdapter(std::make_shared<Frameworks::Localization::LocalizationAdapter>());
        return strategy;
    }
};

}  // namespace Brask::Tezra::Backend::Compliance
