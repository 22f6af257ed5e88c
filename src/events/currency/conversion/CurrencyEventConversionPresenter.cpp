/*
 * Drives the conversion popup through a fixed sequence: Init starts the view's animation,
 * EmptyWalletFlowComplete empties the wallet through the controller, and OnOkClicked starts the
 * coroutine that grants the reward and closes the popup. Three flags keep the steps in order and
 * stop each from running twice. Failures in emptying, showing, granting or closing are logged, and
 * the sequence goes on.
 */
#include "events/currency/conversion/CurrencyEventConversionPresenter.h"

#include <exception>
#include <utility>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "runtime/tasks/FireAndForget.h"
#include "events/currency/conversion/ConversionController.h"
#include "runtime/text/Format.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Currency::Conversion {

CurrencyEventConversionPresenter::CurrencyEventConversionPresenter(
    std::shared_ptr<IConversionController> controller, std::shared_ptr<Frameworks::Localization::ILocale> locale,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_controller(std::move(controller)), m_locale(std::move(locale)), m_localization(std::move(localization)) {}

void CurrencyEventConversionPresenter::Init(std::shared_ptr<ICurrencyEventConversionView> view) {
    m_view = std::move(view);
    if (!m_view) return;
    // OK stays off until EmptyWalletFlowComplete, because a press before that would find no
    // registered reward.
    m_view->SetOkButtonEnabled(false);
    const int32_t amount = m_controller->GetCurrentEventCurrencyAmount();
    // Two lookups: the currency's name key is translated first, then the result is put into the
    // subheader text.
    const std::string description = m_localization->Format(
        SubheaderKey, {Runtime::FormatArg(m_localization->Get(m_controller->GetCurrencyNameKey()))});
    m_view->StartWalletEmptying(amount, description, m_controller->GetCurrencyIcon());
}

void CurrencyEventConversionPresenter::EmptyWalletFlowComplete() {
    // A second end-of-animation call must not empty the wallet or show the reward again.
    if (m_walletEmptied) return;
    try {
        m_controller->ClearWallet();
    } catch (const std::exception& error) {
        // Nothing is granted then; OK still closes the popup and completes the flow.
        Engine::Debug::LogError("[CurrencyEventConversionPresenter] Emptying the wallet failed.");
        Engine::Debug::LogException(error);
    }
    // Set after a failure too, so the emptying is not retried and OnOkClicked accepts the press
    // that closes the popup.
    m_walletEmptied = true;
    if (!m_view) return;
    try {
        // Still correct with the wallet now empty, because the controller converts the amount it
        // read at construction; a reward of 12 shows as "x12".
        Rewards::RewardPtr reward = m_controller->GetConvertedReward();
        const int32_t amount = reward ? reward->Amount() : 0;
        m_view->ShowConvertedReward(reward, "x" + m_locale->ConvertNumberToString(amount));
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[CurrencyEventConversionPresenter] The converted reward cannot be shown.");
        Engine::Debug::LogException(error);
    }
    // Outside the try block, so a reward that cannot be shown does not leave the player with a
    // disabled button.
    m_view->SetOkButtonEnabled(true);
}

std::shared_ptr<UI::UIOperation> CurrencyEventConversionPresenter::OnOkClicked() {
    if (!m_walletEmptied) {
        Engine::Debug::LogWarning("[CurrencyEventConversionPresenter] OK before the wallet was emptied is ignored.");
    } else if (!m_granting && !m_completed) {
        // Set before the flow starts: the flow clears it at its end, and setting it afterwards
        // would leave it stuck on if the flow finished within this call.
        m_granting = true;
        Runtime::Forget(RunGrantingFlow(shared_from_this()));
    }
    return std::make_shared<UI::FinishedOperation>();
}

// Static, with the presenter passed by value: the coroutine frame then owns it, and through it the
// controller, across both awaits, even if the popup lets go of its own reference.
Runtime::Task<void> CurrencyEventConversionPresenter::RunGrantingFlow(
    std::shared_ptr<CurrencyEventConversionPresenter> self) {
    std::shared_ptr<ICurrencyEventConversionView> view = self->m_view;
    if (view) view->Hide();
    std::exception_ptr failure;
    try {
        // Any exception is caught here, since one that escaped would skip closing the popup and
        // setting m_completed.
        co_await self->m_controller->GiveConvertedReward();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Engine::Debug::LogError(
            "[CurrencyEventConversionPresenter] Handing out the converted reward failed; it stays unclaimed.");
        Engine::Debug::LogException(failure);
    }
    if (view) {
        try {
            co_await view->Back();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
    self->m_granting = false;
    // Set only once Back has ended or failed, so whoever polls IsConversionFlowCompleted does not
    // go on while the popup is still closing. It also makes later OK presses do nothing.
    self->m_completed = true;
}

}  // namespace Brask::Tezra::Events::Currency::Conversion
