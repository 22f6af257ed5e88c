#pragma once
// The conversion popup's presenter. Opening it starts the wallet-emptying animation of the view;
// when that has ended (EmptyWalletFlowComplete) the wallet is emptied and the converted reward
// shown, and only then does OK take presses. OK hides the popup, hands the reward out, closes the
// popup and marks the flow completed; a hand-out that fails is logged and completes the flow too,
// so the start screen that waits for it goes on.
//
// One presenter per conversion. Make it with std::make_shared (the granting flow holds it).
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Sprite;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
class ILocalizationAdapter;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::UI {
class UIOperation;
}

namespace Brask::Tezra::Events::Currency::Conversion {

class IConversionController;

class ICurrencyEventConversionView {
public:
    virtual ~ICurrencyEventConversionView() = default;
    // Shows the amount on the event-currency bar, lets it fly into the popup, and ends by calling
    // the presenter's EmptyWalletFlowComplete.
    virtual void StartWalletEmptying(int32_t amount, const std::string& description,
                                     std::shared_ptr<::Engine::Sprite> icon) = 0;
    // The reward's art and the amount text ("x" and the amount).
    virtual void ShowConvertedReward(Rewards::RewardPtr reward, const std::string& amountText) = 0;
    virtual void SetOkButtonEnabled(bool enabled) = 0;
    virtual void Hide() = 0;
    // Hides, tears down and destroys the popup; ends when it has.
    virtual Runtime::Task<void> Back() = 0;
};

class ICurrencyEventConversionPresenter {
public:
    virtual ~ICurrencyEventConversionPresenter() = default;
    virtual void Init(std::shared_ptr<ICurrencyEventConversionView> view) = 0;
    virtual void EmptyWalletFlowComplete() = 0;
    // Answers a finished operation; the grant runs on.
    virtual std::shared_ptr<UI::UIOperation> OnOkClicked() = 0;
    virtual bool IsConversionFlowCompleted() = 0;
};

class CurrencyEventConversionPresenter final : public ICurrencyEventConversionPresenter,
                                               public std::enable_shared_from_this<CurrencyEventConversionPresenter> {
public:
    static constexpr const char* SubheaderKey = "Currency-Conversion-Popup-Subheader";

    CurrencyEventConversionPresenter(std::shared_ptr<IConversionController> controller,
                                     std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                     std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    void Init(std::shared_ptr<ICurrencyEventConversionView> view) override;
    // Empties the wallet (once) and shows the converted reward; enables OK.
    void EmptyWalletFlowComplete() override;
    // Refused (nothing happens) before the wallet is emptied and while a grant runs.
    std::shared_ptr<UI::UIOperation> OnOkClicked() override;
    bool IsConversionFlowCompleted() override { return m_completed; }

private:
    static Runtime::Task<void> RunGrantingFlow(std::shared_ptr<CurrencyEventConversionPresenter> self);

    std::shared_ptr<IConversionController> m_controller;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<ICurrencyEventConversionView> m_view;
    bool m_walletEmptied = false;
    bool m_granting = false;
    bool m_completed = false;
};

}  // namespace Brask::Tezra::Events::Currency::Conversion
