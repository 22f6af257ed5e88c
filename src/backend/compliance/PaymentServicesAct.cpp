/*
 * Puts gem spending confirmations, the gem bar badge and the act's notice behind one check,
 * UsePsaConsent, which is evaluated anew at each call. A spend goes from ConfirmationHandler to a
 * newly requested ConfirmationPresenter, which lets a strategy fill the view, shows it, and takes
 * the first of buy, close or view destruction as the answer. That answer comes back both as the
 * result of ShowAsync and through the PurchaseAccepted and PurchaseDenied callbacks, so the
 * callbacks have to be set before showing. The one-time balance conversion stands apart: it
 * consults its own player flag and not the shared check.
 */
#include "backend/compliance/PaymentServicesAct.h"

#include <algorithm>
#include <utility>

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocale.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Compliance::PaymentServicesAct {

PaymentServiceActFeatureChecker::PaymentServiceActFeatureChecker(
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<PaymentServiceActConfiguration>> configuration,
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter)
    : m_configurationDataProvider(std::move(configuration)), m_consentsAdapter(std::move(consentsAdapter)) {}

bool PaymentServiceActFeatureChecker::UsePsaConsent() const {
    return m_configurationDataProvider->GetConfiguration().IsEnable &&
           m_consentsAdapter->IsPaymentServicesActApplicable();
}

PaymentServiceActNoticeProvider::PaymentServiceActNoticeProvider(
    std::shared_ptr<PaymentServiceActFeatureChecker> featureChecker,
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter)
    : m_paymentServiceActFeatureChecker(std::move(featureChecker)), m_consentsAdapter(std::move(consentsAdapter)) {}

PaymentServiceActNotice PaymentServiceActNoticeProvider::Get() {
    if (!m_paymentServiceActFeatureChecker->UsePsaConsent()) {
        throw Runtime::InvalidOperationException("PSA should be enabled to the get notice.");
    }
    // The consent is a local object, so the section iterator found below stays valid until its
    // texts have been copied into the result.
    const ::Vantor::Consent consent = m_consentsAdapter->GetPaymentServicesActConsent();
    // The binding answers a consent without an id when the platform has none for the act.
    if (!consent.Id) throw Runtime::InvalidOperationException("Not found a consent for PSA.");
    // The first section with the id wins; later ones with the same id are ignored.
    const auto section = std::find_if(consent.Sections.begin(), consent.Sections.end(),
                                      [](const ::Vantor::ConsentSection& s) { return s.Id == NOTICE_LINK; });
    // A consent without the link section is a normal case and gives an empty notice, unlike a
    // missing consent, which throws. Text and address fall back separately, so a notice can carry
    // one and leave the other empty.
    if (section == consent.Sections.end()) return {};
    return {section->Text.value_or(""), section->Url.value_or("")};
}

PaymentServiceActPlayerConverter::PaymentServiceActPlayerConverter(
    std::shared_ptr<Player::IPaymentServiceActPlayerState> playerState, std::shared_ptr<Player::IWallet> wallet,
    std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService)
    : m_playerState(std::move(playerState)),
      m_wallet(std::move(wallet)),
      m_purchaseHistoryService(std::move(purchaseHistoryService)) {}

// Reads the flag that the conversion writes last, so a conversion that failed part way is still
// due. ExecuteConversionAsync does not test this itself; the caller has to ask first.
bool PaymentServiceActPlayerConverter::Condition() const { return !m_playerState->GetIsPsaConverted(); }

Runtime::Task<bool> PaymentServiceActPlayerConverter::IsSpenderAsync() {
    auto fetching = m_purchaseHistoryService->FetchBillingPurchasesAsync();
    auto purchases = co_await fetching;
    // One billing purchase is enough to make a spender; the number and size of purchases play no
    // part.
    co_return !purchases.empty();
}

Runtime::Task<void> PaymentServiceActPlayerConverter::ExecuteConversionAsync() {
    Runtime::Task<bool> asking = IsSpenderAsync();
    const bool spender = co_await asking;
    // The balance is read after the history has arrived, so gems gained during the fetch are
    // included. With 120 gems, a spender ends with 120 paid and 0 free, anyone else with 0 paid
    // and 120 free. A second run for a spender would also turn free gems gained since the first
    // into paid ones, which is why the flag matters.
    m_wallet->SetPaidGems(spender ? m_wallet->GetGems() : 0);
    // Set last, so an exception from the wallet leaves the player unconverted and the conversion
    // can be tried again.
    m_playerState->SetIsPsaConverted(true);
}

PsaGemInfoPresenter::PsaGemInfoPresenter(std::shared_ptr<IPsaGemInfoView> view, std::shared_ptr<Player::IWallet> wallet,
                                         std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_view(std::move(view)), m_wallet(std::move(wallet)), m_locale(std::move(locale)) {
    // The handler holds a bare pointer to this presenter, so the connection must not outlive it;
    // the destructor cuts it through Dispose.
    m_viewDestroyed = m_view->OnViewDestroyed().Subscribe([this] { Dispose(); });
}

PsaGemInfoPresenter::~PsaGemInfoPresenter() { Dispose(); }

// Can run twice, once when the view is destroyed and again from the destructor, so whatever is
// added here has to bear a repeated call.
void PsaGemInfoPresenter::Dispose() { m_viewDestroyed.Disconnect(); }

// The free amount is derived, not stored: 150 gems with 40 paid show as 110 free, 40 paid and 150
// total. It stays at zero or above only while paid gems do not exceed the total. The texts are
// fixed at the call and do not follow later changes of the wallet.
Runtime::Task<void> PsaGemInfoPresenter::Show() {
    const int32_t gems = m_wallet->GetGems();
    const int32_t paid = m_wallet->GetPaidGems();
    return m_view->Show(m_locale->ConvertNumberToString(gems - paid), m_locale->ConvertNumberToString(paid),
                        m_locale->ConvertNumberToString(gems));
}

PsaGemBarBadgePresenter::PsaGemBarBadgePresenter(
    std::shared_ptr<IPsaGemBarBadgeView> view, std::shared_ptr<PaymentServiceActFeatureChecker> featureChecker,
    std::shared_ptr<IPsaGemInfoPresenterFactory> psaGemInfoPresenterFactory)
    : m_view(std::move(view)),
      m_featureChecker(std::move(featureChecker)),
      m_psaGemInfoPresenterFactory(std::move(psaGemInfoPresenterFactory)) {
    // Both handlers capture this without owning it, so Dispose has to disconnect them before the
    // presenter goes away.
    m_buttonClicked = m_view->ButtonClicked().Subscribe([this] { OnButtonClicked(); });
    m_viewDestroyed = m_view->ViewDestroyed().Subscribe([this] { Dispose(); });
}

PsaGemBarBadgePresenter::~PsaGemBarBadgePresenter() { Dispose(); }

// Outside the act this does nothing at all: a badge that already shows stays until Hide is called.
void PsaGemBarBadgePresenter::TryShow() {
    if (m_featureChecker->UsePsaConsent()) m_view->Show();
}

void PsaGemBarBadgePresenter::Hide() { m_view->Hide(); }

void PsaGemBarBadgePresenter::OnButtonClicked() {
    // The gem info lives while it shows; the badge keeps none of them, so
    // repeated presses leave nothing behind.
    auto info = m_psaGemInfoPresenterFactory->Create();
    // The presenter and the task are passed as parameters because a coroutine copies its
    // parameters into its own frame. Captures would live in the temporary lambda object, which is
    // gone after this statement while the coroutine may still be suspended. The keep parameter
    // holds the presenter until the popup's task has ended.
    Runtime::Forget([](std::shared_ptr<PsaGemInfoPresenter> keep, Runtime::Task<void> showing) -> Runtime::Task<void> {
        co_await showing;
        (void)keep;
    }(info, info->Show()));
}

// Cuts the presenter off from its view without hiding it; after this, presses no longer open the
// gem info.
void PsaGemBarBadgePresenter::Dispose() {
    m_buttonClicked.Disconnect();
    m_viewDestroyed.Disconnect();
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::AssetMapper {

ConfirmationAssetMapper::ConfirmationAssetMapper(std::vector<ConfirmationAsset> confirmationAssets)
    : m_confirmationAssets(std::move(confirmationAssets)) {}

// The search goes on after a match so that a duplicate is noticed. With the keys a, b, a, asking
// for b succeeds, a throws and c returns false. The output is written only on success, so the
// caller's asset is unchanged after false or an exception.
bool ConfirmationAssetMapper::TryGetAsset(const std::string& key, ConfirmationAsset& asset) const {
    const ConfirmationAsset* found = nullptr;
    for (const ConfirmationAsset& entry : m_confirmationAssets) {
        if (entry.Key != key) continue;
        if (found) throw Runtime::InvalidOperationException("Sequence contains more than one matching element");
        found = &entry;
    }
    if (!found) return false;
    asset = *found;
    return true;
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::AssetMapper

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending {

Runtime::Task<void> ConfirmationStrategyBase::ExecuteAsync(IConfirmationView& view) {
    view.CreateIcon(AssetKey());
    // Without a localization adapter the raw key is shown as the text, here and for the
    // description below.
    view.SetButtonText(m_localizationAdapter ? m_localizationAdapter->Get(ButtonTextKey()) : ButtonTextKey());
    view.SetRewardText(m_localizationAdapter ? m_localizationAdapter->Get(DescriptionTextKey()) : DescriptionTextKey());
    return Runtime::CompletedTask();
}

// The view is shared and calls back through handlers that hold a bare pointer to this presenter.
// They are installed here, before anything is shown, and have to be cleared before the presenter
// dies.
ConfirmationPresenter::ConfirmationPresenter(std::shared_ptr<IConfirmationView> view,
                                             std::shared_ptr<Player::IWallet> wallet)
    : m_view(std::move(view)), m_wallet(std::move(wallet)) {
    m_view->SetBuyButtonClickedHandler([this] { return OnBuyButtonClicked(); });
    m_view->SetCloseButtonClickedHandler([this] { return OnCloseButtonClicked(); });
    m_view->SetDisposeHandler([this] { OnDispose(); });
}

// The view may be held elsewhere and live longer than the presenter; a handler left behind would
// then call into a destroyed object.
ConfirmationPresenter::~ConfirmationPresenter() {
    if (!m_view) return;
    m_view->SetBuyButtonClickedHandler(nullptr);
    m_view->SetCloseButtonClickedHandler(nullptr);
    m_view->SetDisposeHandler(nullptr);
}

Runtime::Task<bool> ConfirmationPresenter::ShowAsync(int32_t price, std::shared_ptr<ConfirmationStrategyBase> strategy,
                                                     int32_t amount) {
    // The flag marks a price above the whole balance, free and paid gems together. A price of 100
    // sets it with 99 gems but not with 100.
    m_view->SetPriceText(price, m_wallet->GetGems() < price);
    m_view->SetRewardQuantityText(amount);
    // The fill is awaited before the view is shown, so the icon and texts are in place when the
    // popup appears. If the strategy fails, the view is never shown and the exception reaches the
    // caller.
    Runtime::Task<void> filling = strategy->ExecuteAsync(*m_view);
    co_await filling;
    Runtime::Task<void> showing = m_view->ShowAsync();
    co_await showing;
    // Read only after the view has closed. The handlers store the answer before they start
    // closing, so it is settled by now; it begins as false, so a view that ends without a press
    // reads as declined.
    co_return m_purchaseAccepted;
}

// Closing ends ShowAsync, and with it the last hold its caller may keep on
// this presenter: the answer takes its action along and touches nothing of
// the presenter once the popup has gone.
Runtime::Task<void> ConfirmationPresenter::OnBuyButtonClicked() {
    // The first answer wins. A second press while the popup is closing is dropped, so the purchase
    // callback runs at most once. The mark is never reset, which makes a presenter good for one
    // confirmation only.
    if (m_answered) co_return;
    m_answered = true;
    // Must be set before CloseAsync, because closing lets ShowAsync go on and return this value.
    m_purchaseAccepted = true;
    std::function<void()> accepted = PurchaseAccepted;
    Runtime::Task<void> closing = m_view->CloseAsync();
    co_await closing;
    if (accepted) accepted();
}

Runtime::Task<void> ConfirmationPresenter::OnCloseButtonClicked() {
    // Shares the mark with the buy button, so closing after a buy cannot turn an accepted purchase
    // into a declined one.
    if (m_answered) co_return;
    m_answered = true;
    m_purchaseAccepted = false;
    std::function<void()> denied = PurchaseDenied;
    Runtime::Task<void> closing = m_view->CloseAsync();
    co_await closing;
    if (denied) denied();
}

void ConfirmationPresenter::OnDispose() {
    m_view->SetBuyButtonClickedHandler(nullptr);
    m_view->SetCloseButtonClickedHandler(nullptr);
    m_view->SetDisposeHandler(nullptr);
    // A view that goes without a press is a decline, so the spend waits no longer.
    if (m_answered) return;
    // Reached only when neither button has answered. A view destroyed as part of closing after a
    // press has returned above, which keeps its answer.
    m_answered = true;
    m_purchaseAccepted = false;
    // Called directly, with no CloseAsync first, since the view is already going away.
    if (PurchaseDenied) PurchaseDenied();
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {

ConfirmationHandler::ConfirmationHandler(std::shared_ptr<PaymentServiceActFeatureChecker> featureChecker,
                                         std::shared_ptr<IConfirmationPresenterFactory> confirmationPresenterFactory)
    : m_featureChecker(std::move(featureChecker)),
      m_confirmationPresenterFactory(std::move(confirmationPresenterFactory)) {}

void ConfirmationHandler::ShowConfirmation(std::shared_ptr<::Brask::Tezra::UI::AsyncOperation> operation,
                                           std::shared_ptr<Spending::ConfirmationStrategyBase> strategy, int32_t price,
                                           std::function<void()> purchaseCallback, bool canShow, int32_t amount) {
    // The callback is invoked without a test for emptiness, so callers must pass a real one. On
    // this path the operation is not touched here; finishing it is left to the callback.
    if (!canShow || !m_featureChecker->UsePsaConsent()) {
        purchaseCallback();
        return;
    }
    std::shared_ptr<Spending::ConfirmationPresenter> presenter;
    try {
        presenter = m_confirmationPresenterFactory->Create();
    } catch (...) {
        // No confirmation can be shown: nothing is bought, and the operation does not wait for ever.
        if (operation) operation->MarkAsFinished();
        throw;
    }
    // Both callbacks are in place before ShowAsync, since a press may come as soon as the view
    // shows. The denied callback holds its own share of the operation, which may be null when
    // nobody waits.
    presenter->PurchaseAccepted = std::move(purchaseCallback);
    presenter->PurchaseDenied = [operation] {
        if (operation) operation->MarkAsFinished();
    };
    // The presenter lives until its confirmation has been answered. A
    // confirmation that fails to show is a decline: its operation finishes
    // and the failure goes to the task logger.
    auto showing = presenter->ShowAsync(price, std::move(strategy), amount);
    // As with the gem info, everything the coroutine needs goes in as parameters so that it lives
    // in the coroutine's frame. The bool result is dropped because the presenter's callbacks deal
    // with the answer.
    Runtime::Forget([](std::shared_ptr<Spending::ConfirmationPresenter> keep, Runtime::Task<bool> shown,
                       std::shared_ptr<::Brask::Tezra::UI::AsyncOperation> operation) -> Runtime::Task<void> {
        try {
            co_await shown;
        } catch (...) {
            if (operation) operation->MarkAsFinished();
            throw;
        }
        (void)keep;
    }(presenter, showing, operation));
}

// The presenter's callbacks stay empty here, as the answer travels only through the result. The
// local pointer keeps the presenter alive across the await, and a failure to create or show it
// reaches whoever awaits this task.
Runtime::Task<bool> ConfirmationHandler::ShowConfirmationAsync(
    std::shared_ptr<Spending::ConfirmationStrategyBase> strategy, int32_t price, int32_t amount) {
    if (!m_featureChecker->UsePsaConsent()) co_return true;
    auto presenter = m_confirmationPresenterFactory->Create();
    Runtime::Task<bool> showing = presenter->ShowAsync(price, std::move(strategy), amount);
    const bool accepted = co_await showing;
    co_return accepted;
}

Runtime::Task<void> ConfirmationHandler::ShowConfirmationAsync(
    std::shared_ptr<Spending::ConfirmationStrategyBase> strategy, int32_t price, bool canShow,
    std::function<Runtime::Task<void>()> funcCallback, int32_t amount) {
    // When either condition is false no presenter is created and the callback runs straight away.
    if (m_featureChecker->UsePsaConsent() && canShow) {
        auto presenter = m_confirmationPresenterFactory->Create();
        Runtime::Task<bool> showing = presenter->ShowAsync(price, std::move(strategy), amount);
        const bool accepted = co_await showing;
        // A decline completes the task normally without running the callback, so the caller cannot
        // tell the two outcomes apart from the task alone.
        if (!accepted) co_return;
    }
    // By now the popup has closed and the local presenter has been released, so the purchase work
    // does not hold on to either. A failure in it passes to the caller.
    Runtime::Task<void> running = funcCallback();
    co_await running;
}

ConfirmationHandlerFactory::ConfirmationHandlerFactory(
    std::shared_ptr<PaymentServiceActFeatureChecker> featureChecker,
    std::shared_ptr<IConfirmationPresenterFactory> confirmationPresenterFactory)
    : m_featureChecker(std::move(featureChecker)),
      m_confirmationPresenterFactory(std::move(confirmationPresenterFactory)) {}

// Each call makes a new handler, but all of them share the same feature checker and presenter
// factory.
std::shared_ptr<ConfirmationHandler> ConfirmationHandlerFactory::Create() const {
    return std::make_shared<ConfirmationHandler>(m_featureChecker, m_confirmationPresenterFactory);
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
