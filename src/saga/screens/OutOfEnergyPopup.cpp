/*
 * Runs the refill sale from the click to the closing of the popup. Init checks its collaborators,
 * fills the labels and hands OnBuyClicked to the buy button, whose click starts the BuyAsync
 * coroutine. That coroutine confirms, purchases and, on success, parks the click's operation in
 * m_refillOperation; from then on Update does the timed finish and calls Close. The popup can be
 * destroyed while a dialog is awaited, so the coroutine works on its own copy of the context and
 * tests a reference to the popup before touching members.
 */
#include "saga/screens/OutOfEnergyPopup.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "engine/Debug.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "player/account/Wallets.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "saga/ports/store/PurchaseEvents.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Saga {

namespace {

// The game's event bus; none in a process that has not bound it.
template <class T>
void Send(const T& event) {
    // The bus is looked up for each event and not cached, so one bound later is still found.
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(event);
}

}  // namespace

void OutOfEnergyPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    m_context = std::dynamic_pointer_cast<InitContext>(context);
    // The cast yields null for a missing context and also for one of another type, so both end in
    // this exception.
    if (!m_context) throw Runtime::ArgumentNullException("context");
    if (!m_context->EnergyProvider) throw Runtime::ArgumentNullException("EnergyProvider");
    if (!m_context->PurchaseRefill) throw Runtime::ArgumentNullException("PurchaseRefill");
    if (!m_context->Confirmation) throw Runtime::ArgumentNullException("Confirmation");
    GUIFullscreenPopup::Init(context, popupStack);
    IEnergyProvider& provider = *m_context->EnergyProvider;
    CheckButtons();
    if (auto* buy = m_buyButton.Get())
        buy->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnBuyClicked(); }, GetUICoordinator());
    Frameworks::Localization::LocalizationAdapter localization;
    if (auto* label = m_watchAdMessageLabel.Get())
        label->SetText(localization.Format("SagaEnergy-Ad", {provider.EnergyRewardAmountFromAds()}));
    if (auto* label = m_energyToGainLabel.Get())
        label->SetText(Runtime::Format("+{0}", provider.EnergyFromGemPurchase()));
    // Draws the time at once; the timer below would otherwise leave the label unset for the first
    // interval.
    RefreshCountdown();
    m_updateTimer = m_updateIntervalInSeconds;
    m_running = true;
}

// Runs at Init and again after each purchase attempt, so it has to be repeatable. With a maximum
// of 5, an energy of 6 disables the button and 5 does not.
void OutOfEnergyPopup::CheckButtons() {
    IEnergyProvider& provider = *m_context->EnergyProvider;
    // Exactly at the maximum a refill is still offered; only an amount above it (from rewards)
    // refuses one.
    if (provider.GetCurrentEnergy() > provider.GetMaxEnergy()) {
        if (auto* buy = m_buyButton.Get()) buy->SetEnabled(false);
    } else {
        if (auto* cost = m_costLabel.Get()) cost->GameObject()->SetActive(true);
        // The flag keeps a repeated call from adding the popup to the bars twice, and tells
        // TearDown and OpenGemShopAsync whether there is anything to undo.
        if (!m_infoBarDependenciesAdded && m_context->PlayerInfo != nullptr) {
            m_infoBarDependenciesAdded = true;
            if (auto* gems = m_context->PlayerInfo->GemsBar()) gems->AddDependency(this, true);
            if (auto* energy = m_context->PlayerInfo->SagaEnergyBarView()) energy->AddDependency(this, true);
        }
    }
    if (auto* cost = m_costLabel.Get()) cost->SetText(std::to_string(provider.RefillGemCost()));
}

void OutOfEnergyPopup::Update() {
    GUIFullscreenPopup::Update();
    if (m_running) {
        m_updateTimer -= Engine::Time::DeltaTime();
        if (m_updateTimer <= 0.0f) {
            // Adding the interval keeps the overshoot: with 0.5 s, a timer at -0.1 restarts at
            // 0.4, so the refreshes do not drift.
            m_updateTimer += m_updateIntervalInSeconds;
            RefreshCountdown();
        }
    }
    // Everything below belongs to a successful refill and uses unscaled time, so a paused or
    // slowed game does not hold the popup open.
    if (!m_refillOperation) return;
    m_refillElapsed += Engine::Time::UnscaledDeltaTime();
    if (!m_buyDisabledAfterRefill && m_refillElapsed >= kDisableBuyAfterSeconds) {
        m_buyDisabledAfterRefill = true;
        if (auto* buy = m_buyButton.Get()) buy->SetEnabled(false);
    }
    // Measured from the purchase, not from the disabling: 1.4 + 1.0 = 2.4 s. One very long frame
    // can pass both limits, and then both steps run in the same Update.
    if (m_refillElapsed >= kDisableBuyAfterSeconds + kCloseAfterDisableSeconds) {
        // Emptying the member first makes the next Update stop at the check above, so the
        // operation is finished only once.
        auto operation = std::exchange(m_refillOperation, nullptr);
        operation->MarkAsFinished();
        Close();
    }
}

void OutOfEnergyPopup::RefreshCountdown() {
    if (auto* countdown = m_countdownWidget.Get())
        countdown->UpdateTimeLeft(m_context->EnergyProvider->GetTimeLeftUntilNextEnergy());
}

// The returned operation stands for the whole purchase. Each return in BuyAsync marks it finished,
// while a successful refill passes it on to Update.
std::shared_ptr<UI::UIOperation> OutOfEnergyPopup::OnBuyClicked() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    m_buyTask = BuyAsync(operation);
    return operation;
}

Runtime::Task<void> OutOfEnergyPopup::BuyAsync(std::shared_ptr<UI::AsyncOperation> operation) {
    // Keeps the provider, the confirmation handler and the callbacks alive across the awaits, even
    // when the popup and its m_context are gone.
    auto context = m_context;
    // The popup may be destroyed while the confirmation or the gem shop is open.
    Engine::Ref<OutOfEnergyPopup> self(this);
    const int32_t cost = context->EnergyProvider->RefillGemCost();
    bool purchased = false;
    bool succeeded = false;
    try {
        // The callback captures this coroutine's locals by reference, so it may only run before
        // this await completes.
        co_await context->Confirmation->ShowConfirmationAsync(
            Backend::Compliance::StrategyFactory::Create<OutOfEnergyStrategy>(), cost, cost > 0,
            [&]() -> Runtime::Task<void> {
                // Means that the player confirmed, not that the purchase worked. Confirmed without
                // success leads to the gem shop; not confirmed simply ends the click.
                purchased = true;
                succeeded = context->PurchaseRefill() == Player::PurchaseStatus::Success;
                // Sent after a failed purchase as well, with the balance read after the attempt.
                if (context->WalletGems) {
                    const int32_t gems = context->WalletGems();
                    Send(Core::Player::Wallets::UpdateGemsVisually{gems, gems});
                }
                if (self.Get() != nullptr) CheckButtons();
                co_return;
            });
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The saga energy refill failed: ") + error.what());
        operation->MarkAsFinished();
        co_return;
    }
    if (!purchased) {
        // The confirmation was declined.
        operation->MarkAsFinished();
        co_return;
    }
    if (!succeeded) {
        // The operation stays unfinished until the shop has ended, and the shop is skipped when
        // the popup no longer exists.
        if (self.Get() != nullptr) co_await OpenGemShopAsync();
        operation->MarkAsFinished();
        co_return;
    }
    // Comes before the popup check because the purchase has happened whether or not the popup is
    // still there.
    Send(Shop::OnPurchaseCompleteEventArgs{true});
    if (self.Get() == nullptr) {
        operation->MarkAsFinished();
        co_return;
    }
    if (auto* animator = m_energyAnimator.Get()) animator->SetTrigger("Refill");
    // Both values start afresh for each refill, since Update begins counting as soon as
    // m_refillOperation is set.
    m_refillElapsed = 0.0f;
    m_buyDisabledAfterRefill = false;
    m_refillOperation = std::move(operation);
}

Runtime::Task<void> OutOfEnergyPopup::OpenGemShopAsync() {
    auto shop = m_context->GemShop;
    if (!shop) {
        Engine::Debug::LogError("The gem shop cannot be opened: none is bound.");
        co_return;
    }
    Profile::ISagaEnergyBarView* bar = m_infoBarDependenciesAdded && m_context->PlayerInfo != nullptr
                                           ? m_context->PlayerInfo->SagaEnergyBarView()
                                           : nullptr;
    // The bar may be destroyed while the shop is open, so it is reached again through a reference
    // and not through the raw pointer.
    Engine::Ref<Profile::ISagaEnergyBarView> energyBar(bar);
    if (bar != nullptr) bar->ToggleAllDependencies(false);
    // Holds the exception until the bar is restored, so that success and failure share one
    // restoring step.
    std::exception_ptr failure;
    try {
        co_await shop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::OutOfEnergySagaPopup);
    } catch (...) {
        failure = std::current_exception();
    }
    if (auto* restored = energyBar.Get()) restored->ToggleAllDependencies(true);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("The gem shop failed: ") + error.what());
        }
    }
}

void OutOfEnergyPopup::Close() {
    // Lets the back tween start only once, however often Close is called.
    if (m_closingDown) return;
    m_closingDown = true;
    if (auto* countdown = m_countdownWidget.Get()) countdown->GameObject()->SetActive(false);
    if (auto* back = BackButton()) back->GameObject()->SetActive(false);
    auto operation = BackAfterTween();
    if (auto coordinator = GetUICoordinator(); coordinator && GetInteractionLayer() && operation)
        coordinator->TrackOperation(*GetInteractionLayer(), operation);
}

void OutOfEnergyPopup::TearDown() {
    m_running = false;
    // Clearing the flag afterwards makes a second TearDown remove nothing and lets a later Init
    // add the bars again.
    if (m_infoBarDependenciesAdded && m_context && m_context->PlayerInfo != nullptr) {
        if (auto* gems = m_context->PlayerInfo->GemsBar()) gems->RemoveDependency(this, true);
        if (auto* energy = m_context->PlayerInfo->SagaEnergyBarView()) energy->RemoveDependency(this, true);
    }
    m_infoBarDependenciesAdded = false;
    GUIFullscreenPopup::TearDown();
}

}  // namespace Brask::Tezra::Saga
