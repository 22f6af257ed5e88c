#pragma once
// The Payment Services Act: where it applies to the player (and the master
// configuration leaves it on), paid gems are kept apart from free gems, the
// act's notice link is shown, a badge on the gem bar opens the breakdown of
// free, paid and total gems, and spending gems asks for a confirmation. An
// existing player's balance is converted once.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backend/compliance/PaymentServiceActConfiguration.h"
#include "backend/compliance/StrategyFactory.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "runtime/Event.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Vantor {
class IConsentsAdapter;
}
namespace Brask::Tezra::Player {
class IWallet;
class IPaymentServiceActPlayerState;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Shop {
class IPurchaseHistoryService;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::Compliance::PaymentServicesAct {

using PaymentServiceActConfiguration = ::Brask::Tezra::Backend::Compliance::PaymentServiceActConfiguration;

struct PaymentServiceActNotice {
    std::string LinkText;
    std::string Url;
};

class PaymentServiceActFeatureChecker {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<PaymentServiceActConfiguration>>,
                   std::shared_ptr<Commons::Vantor::IConsentsAdapter>>;

    PaymentServiceActFeatureChecker(
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<PaymentServiceActConfiguration>>
            configuration,
        std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter);
    virtual ~PaymentServiceActFeatureChecker() = default;

    // The configuration switches the act on and the platform says it applies;
    // the platform is not asked while the configuration has it off.
    virtual bool UsePsaConsent() const;

private:
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<PaymentServiceActConfiguration>>
        m_configurationDataProvider;
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> m_consentsAdapter;
};

class PaymentServiceActNoticeProvider {
public:
    static constexpr const char* NOTICE_LINK = "notice-link";

    using Dependencies = std::tuple<std::shared_ptr<PaymentServiceActFeatureChecker>,
                                    std::shared_ptr<Commons::Vantor::IConsentsAdapter>>;

    PaymentServiceActNoticeProvider(std::shared_ptr<PaymentServiceActFeatureChecker> featureChecker,
                                    std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter);
    virtual ~PaymentServiceActNoticeProvider() = default;

    // The act's "notice-link" section; empty texts without one. Raises
    // InvalidOperationException while the act is off or has no consent.
    virtual PaymentServiceActNotice Get();

private:
    std::shared_ptr<PaymentServiceActFeatureChecker> m_paymentServiceActFeatureChecker;
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> m_consentsAdapter;
};

class PaymentServiceActPlayerConverter {
public:
    PaymentServiceActPlayerConverter(std::shared_ptr<Player::IPaymentServiceActPlayerState> playerState,
                                     std::shared_ptr<Player::IWallet> wallet,
                                     std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService);

    // True while the player is not converted.
    bool Condition() const;
    // A spender's gems all become paid gems, anyone else's none; then the
    // player is converted. A failed history fetch fails the task and writes
    // nothing.
    Runtime::Task<void> ExecuteConversionAsync();
    Runtime::Task<bool> IsSpenderAsync();

private:
    std::shared_ptr<Player::IPaymentServiceActPlayerState> m_playerState;
    std::shared_ptr<Player::IWallet> m_wallet;
    std::shared_ptr<Shop::IPurchaseHistoryService> m_purchaseHistoryService;
};

// ---- Gem bar badge and gem info ----

class IPsaGemInfoView {
public:
    virtual ~IPsaGemInfoView() = default;
    // Writes the three texts and shows the popup; closing is the popup's.
    virtual Runtime::Task<void> Show(std::string freeAmountText, std::string paidAmountText,
                                     std::string totalAmountText) = 0;
    // Raised when the view is destroyed.
    virtual Runtime::EventSource<>& OnViewDestroyed() = 0;
};

class PsaGemInfoPresenter {
public:
    PsaGemInfoPresenter(std::shared_ptr<IPsaGemInfoView> view, std::shared_ptr<Player::IWallet> wallet,
                        std::shared_ptr<Frameworks::Localization::ILocale> locale);
    ~PsaGemInfoPresenter();

    // Free (gems less paid gems), paid and total gems, each formatted by the locale.
    Runtime::Task<void> Show();
    void Dispose();

private:
    std::shared_ptr<IPsaGemInfoView> m_view;
    std::shared_ptr<Player::IWallet> m_wallet;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    Runtime::Connection m_viewDestroyed;
};

class IPsaGemInfoPresenterFactory {
public:
    virtual ~IPsaGemInfoPresenterFactory() = default;
    virtual std::shared_ptr<PsaGemInfoPresenter> Create() = 0;
};

class IPsaGemBarBadgeView {
public:
    virtual ~IPsaGemBarBadgeView() = default;
    // Shows the badge and its button, whose click raises the clicked handler.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual Runtime::EventSource<>& ButtonClicked() = 0;
    // Raised when the view is destroyed.
    virtual Runtime::EventSource<>& ViewDestroyed() = 0;
};

class PsaGemBarBadgePresenter {
public:
    PsaGemBarBadgePresenter(std::shared_ptr<IPsaGemBarBadgeView> view,
                            std::shared_ptr<PaymentServiceActFeatureChecker> featureChecker,
                            std::shared_ptr<IPsaGemInfoPresenterFactory> psaGemInfoPresenterFactory);
    ~PsaGemBarBadgePresenter();

    // Shows the badge only while the act is in use.
    void TryShow();
    void Hide();
    // Opens the gem info without waiting for it.
    void OnButtonClicked();
    void Dispose();

private:
    std::shared_ptr<IPsaGemBarBadgeView> m_view;
    std::shared_ptr<PaymentServiceActFeatureChecker> m_featureChecker;
    std::shared_ptr<IPsaGemInfoPresenterFactory> m_psaGemInfoPresenterFactory;
    Runtime::Connection m_buttonClicked, m_viewDestroyed;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::AssetMapper {

struct ConfirmationAsset {
    std::string Key;
    // The path of the icon's asset template.
    std::string Asset;
    Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
};

class ConfirmationAssetMapper {
public:
    explicit ConfirmationAssetMapper(std::vector<ConfirmationAsset> confirmationAssets = {});

    // False for an unknown key; two entries of the key raise
    // InvalidOperationException.
    bool TryGetAsset(const std::string& key, ConfirmationAsset& asset) const;

private:
    std::vector<ConfirmationAsset> m_confirmationAssets;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::AssetMapper

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending {

// What the spending confirmation shows, and when it is closed.
class IConfirmationView {
public:
    virtual ~IConfirmationView() = default;
    virtual void SetPriceText(int32_t price, bool notEnoughGems) = 0;
    virtual void SetRewardText(const std::string& text) = 0;
    // Shown only for an amount above 0.
    virtual void SetRewardQuantityText(int32_t amount) = 0;
    virtual void SetButtonText(const std::string& text) = 0;
    virtual void CreateIcon(const std::string& key) = 0;
    // Completes once the view has been closed (or destroyed).
    virtual Runtime::Task<void> ShowAsync() = 0;
    virtual Runtime::Task<void> CloseAsync() = 0;
    // The buy button, the back key and the view's destruction.
    virtual void SetBuyButtonClickedHandler(std::function<Runtime::Task<void>()> handler) = 0;
    virtual void SetCloseButtonClickedHandler(std::function<Runtime::Task<void>()> handler) = 0;
    virtual void SetDisposeHandler(std::function<void()> handler) = 0;
};

class ConfirmationPresenter {
public:
    ConfirmationPresenter(std::shared_ptr<IConfirmationView> view, std::shared_ptr<Player::IWallet> wallet);
    virtual ~ConfirmationPresenter();

    // Whether the player accepted. A view destroyed before a press counts as
    // a decline.
    virtual Runtime::Task<bool> ShowAsync(int32_t price, std::shared_ptr<ConfirmationStrategyBase> strategy,
                                          int32_t amount = 0);

    std::function<void()> PurchaseAccepted;
    std::function<void()> PurchaseDenied;

private:
    Runtime::Task<void> OnBuyButtonClicked();
    Runtime::Task<void> OnCloseButtonClicked();
    void OnDispose();

    std::shared_ptr<IConfirmationView> m_view;
    std::shared_ptr<Player::IWallet> m_wallet;
    bool m_purchaseAccepted = false;
    bool m_answered = false;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {

class IConfirmationPresenterFactory {
public:
    virtual ~IConfirmationPresenterFactory() = default;
    virtual std::shared_ptr<Spending::ConfirmationPresenter> Create() = 0;
};

class ConfirmationHandler {
public:
    ConfirmationHandler(std::shared_ptr<PaymentServiceActFeatureChecker> featureChecker,
                        std::shared_ptr<IConfirmationPresenterFactory> confirmationPresenterFactory);
    virtual ~ConfirmationHandler() = default;

    // Without the act, or with canShow false, calls purchaseCallback at once.
    // Otherwise shows the confirmation: accepting calls purchaseCallback
    // (which finishes `operation`), declining finishes `operation`.
    void ShowConfirmation(std::shared_ptr<::Brask::Tezra::UI::AsyncOperation> operation,
                          std::shared_ptr<Spending::ConfirmationStrategyBase> strategy, int32_t price,
                          std::function<void()> purchaseCallback, bool canShow = true, int32_t amount = 0);
    // True at once without the act; else whether the player accepted.
    virtual Runtime::Task<bool> ShowConfirmationAsync(std::shared_ptr<Spending::ConfirmationStrategyBase> strategy,
                                                      int32_t price, int32_t amount = 0);
    // Runs funcCallback unless the shown confirmation is declined.
    virtual Runtime::Task<void> ShowConfirmationAsync(std::shared_ptr<Spending::ConfirmationStrategyBase> strategy,
                                                      int32_t price, bool canShow,
                                                      std::function<Runtime::Task<void>()> funcCallback,
                                                      int32_t amount = 0);

private:
    std::shared_ptr<PaymentServiceActFeatureChecker> m_featureChecker;
    std::shared_ptr<IConfirmationPresenterFactory> m_confirmationPresenterFactory;
};

class ConfirmationHandlerFactory {
public:
    ConfirmationHandlerFactory(std::shared_ptr<PaymentServiceActFeatureChecker> featureChecker,
                               std::shared_ptr<IConfirmationPresenterFactory> confirmationPresenterFactory);
    std::shared_ptr<ConfirmationHandler> Create() const;

private:
    std::shared_ptr<PaymentServiceActFeatureChecker> m_featureChecker;
    std::shared_ptr<IConfirmationPresenterFactory> m_confirmationPresenterFactory;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
