/*
 * Turns the state of a continue offer into what the popup shows, and its button presses into a
 * purchase, a shop visit or a callback. Init starts the discount, draws the price, starts the
 * tutorial and reports the popup as shown. From then on Update redraws price and countdown at the
 * times held in m_nextTick, which is empty when nothing ticks. A confirmed continue withdraws the
 * gems, or opens the gem shop when that fails. The bundle metadata, set only in Init, decides
 * which form the analytics take, so a bundle must be handed over before Init.
 */
#include "tower_of_fortune/widgets/BadCardPopup.h"

#include <exception>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/time/TimeSpan.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "tower_of_fortune/glue/ftue/BadCardFtue.h"
#include "tower_of_fortune/model/RezidEdUrereruConfirmationStrategies.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup {

int32_t GameModelContinueOffer::GetContinueCost() const { return m_model->GetContinueCost(); }
int32_t GameModelContinueOffer::GetDefaultContinueCost() const { return m_model->GetDefaultContinueCost(); }
bool GameModelContinueOffer::ShouldShowGemBundle() const { return m_model->ShouldShowGemBundleInBadCardPopup(); }
void GameModelContinueOffer::StartDiscountTimer(float extraAnimationTime) {
    m_model->StartDiscountTimer(extraAnimationTime);
}
void GameModelContinueOffer::StopDiscountTimer() { m_model->StopDiscountTimer(); }
bool GameModelContinueOffer::IsDiscountActive() const { return m_model->IsDiscountActive(); }
float GameModelContinueOffer::GetDiscountTimeLeftSeconds() const {
    return static_cast<float>(m_model->GetDiscountTimeLeft().TotalSeconds());
}
float GameModelContinueOffer::GetDiscountTimeSeconds() const { return m_model->GetDiscountTimeSeconds(); }

BadCardPopupPresenter::BadCardPopupPresenter(std::shared_ptr<IBadCardPopupView> view, Services services)
    : m_view(std::move(view)), m_services(std::move(services)) {}

BadCardPopupPresenter::~BadCardPopupPresenter() = default;

void BadCardPopupPresenter::Init(const InitContext& context) {
    m_context = context;
    if (context.isTutorial) m_view->SetForfeitEnabled(false);

    // Has to precede UpdateCost, which reads the offer's cost and discount state for the first
    // drawing.
    if (!m_services.FtueActive) m_services.Offer->StartDiscountTimer(EXTRA_ANIMATION_TIME);

    UpdateCost(true);

    if (m_services.Offer->IsDiscountActive()) {
        // Ticks fall at 1.35, 2.35, 3.35 seconds and so on, counted by the deltas given to Update.
        m_nextTick = FIRST_TICK;
        m_discountTimerActive = true;
    }

    m_view->SetPigDetectorCharges(context.pigDetectorChargesOnContinue > 0,
                                  "+" + std::to_string(context.pigDetectorChargesOnContinue));

    HandleBadCardFtue();

    // If Show returns false the metadata stays empty, and the popup then counts as one without a
    // bundle for the analytics, the shop event and the reload after the shop. SendShown comes last
    // because it reads this metadata.
    if (m_gemBundle && m_gemBundle->Show()) m_bundleMetaData = m_gemBundle->Metadata();
    SendShown();
}

void BadCardPopupPresenter::HandleBadCardFtue() {
    std::shared_ptr<Ftue::IBadCardFtue> ftue;
    if (m_services.FtueActive && m_services.FtueProvider) ftue = m_services.FtueProvider->GetNextFtue();
    if (!ftue) {
        if (m_services.OnFtueDone) m_services.OnFtueDone();
        return;
    }
    // Only the free-gem tutorial takes the forfeit button away here; other tutorials leave it as
    // Init set it.
    if (dynamic_cast<Ftue::BadCardFreeGemFtue*>(ftue.get())) m_view->WhitenAndDisableForfeit();
    m_ftue = RunFtue(std::move(ftue));
}

// The tutorial is passed by value so that the coroutine holds it across the await. After the await
// only locals are used, which is why the callback is copied first.
Runtime::Task<void> BadCardPopupPresenter::RunFtue(std::shared_ptr<Ftue::IBadCardFtue> ftue) {
    auto done = m_services.OnFtueDone;
    try {
        co_await ftue->Execute();
    } catch (const std::exception& e) {
        // The failure is logged and not passed on, so that OnFtueDone still runs and the caller
        // can dispose of the tutorial toolkit.
        Engine::Debug::LogError(std::string("The bad-card tutorial failed: ") + e.what());
    }
    if (done) done();
}

// The initial call also decides whether the discount and the regular price are shown; later calls
// refresh only the price, the button and a countdown still in progress.
void BadCardPopupPresenter::UpdateCost(bool initialUpdate) {
    const int32_t cost = m_services.Offer->GetContinueCost();
    m_view->SetPrice(cost);
    m_view->SetContinueButtonState(cost < 1 ? ContinueButtonState::Free : ContinueButtonState::GemCost);

    const bool discountActive = m_services.Offer->IsDiscountActive();
    if (initialUpdate) {
        m_view->SetDiscountShown(discountActive);
        if (discountActive) {
            m_view->SetOriginalPrice(m_services.Offer->GetDefaultContinueCost());
            UpdateDiscountTimer(true);
        }
    } else if (discountActive || m_discountTimerActive) {
        // Either flag is enough, so a tick that finds the offer's discount already over can still
        // draw the last value and fire the end trigger. With both off, only the price is redrawn.
        UpdateDiscountTimer(false);
    }
}

void BadCardPopupPresenter::UpdateDiscountTimer(bool initialUpdate) {
    // The first drawing shows the full duration, later ones run 0.65 seconds ahead of the offer.
    // With 5.6 seconds left the label gets 4.95 and turns to the warning colour; with 0.6 left it
    // gets -0.05 and the countdown ends.
    const float shown = initialUpdate ? m_services.Offer->GetDiscountTimeSeconds()
                                      : m_services.Offer->GetDiscountTimeLeftSeconds() - SHOWN_TIME_LEAD;
    m_view->SetDiscountTimer(shown);
    if (shown <= WARNING_TIME) m_view->SetDiscountTimerWarningColor();
    if (shown <= 0.0f) {
        m_view->FireDiscountTrigger("EndDiscount");
        StopTick();
        m_discountTimerActive = false;
        // The label reaches zero while the offer may still have up to 0.65 seconds of discount, so
        // the regular price cannot be drawn yet. Update does it once the offer reports the
        // discount as over.
        m_restoringPrice = true;
    }
}

void BadCardPopupPresenter::StopTick() { m_nextTick.reset(); }

void BadCardPopupPresenter::Update(float deltaSeconds) {
    m_sinceInit += deltaSeconds;
    // The price goes back to the regular one once the run's own discount has ended.
    if (m_restoringPrice && !m_services.Offer->IsDiscountActive()) {
        // Cleared first, so the price is restored once. By now both discount flags are off, so
        // UpdateCost does not fire "EndDiscount" again.
        m_restoringPrice = false;
        UpdateCost(false);
    }
    // A long frame catches up: at 3.5 seconds with the next tick at 1.35, the body runs three
    // times. The next time is set before UpdateCost, since that call may empty m_nextTick through
    // StopTick; adding to it afterwards would access an empty optional.
    while (m_nextTick && m_sinceInit >= *m_nextTick) {
        *m_nextTick += TICK_INTERVAL;
        UpdateCost(false);
    }
}

void BadCardPopupPresenter::Hide() {
    if (m_discountTimerActive) StopTick();
    // Otherwise an Update after hiding could still redraw the price.
    m_restoringPrice = false;
}

std::shared_ptr<Tezra::UI::AsyncOperation> BadCardPopupPresenter::ContinuePressed() {
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    const int32_t cost = m_services.Offer->GetContinueCost();
    auto handler = m_services.Confirmations->Create();
    handler->ShowConfirmation(
        operation, std::make_shared<BuyPigStrategy>(), cost,
        // The confirmation may be answered after the popup has gone: then nothing is bought.
        [this, alive = std::weak_ptr<void>(m_alive), operation] {
            // Must be tested before any member is used, as `this` may be gone. The operation is
            // finished even so, to release whoever waits for it.
            if (alive.expired()) {
                operation->MarkAsFinished();
                return;
            }
            BuyContinue(operation);
        },
        cost > 0, 0);
    return operation;
}

void BadCardPopupPresenter::BuyContinue(const std::shared_ptr<Tezra::UI::AsyncOperation>& operation) {
    auto wallet = m_services.Player->GetWallet();
    // Read before the withdrawal, because the visual update needs the old balance: with 50 gems
    // and a cost of 20 it sends 50 and 30.
    const int32_t gems = wallet->Gems;
    // Asked for again instead of reusing the confirmation's figure: the discount may have ended
    // while the player was deciding.
    const int32_t cost = m_services.Offer->GetContinueCost();
    // A withdrawal that does not succeed is treated as a lack of gems: the run does not continue.
    if (gems >= cost && m_services.Player->RequestGemWithdrawal(cost, Player::InventoryChangeType::RezidEdUrereru,
                                                                "") == Player::PurchaseStatus::Success) {
        m_services.Events->Send(Core::Player::Wallets::UpdateGemsVisually{gems, gems - cost});
        // Sent before the callback, in which the caller continues the run, because SendClosed
        // still reads the current cost from the offer.
        SendClosed("Success");
        if (ContinueCallback) ContinueCallback();
        operation->MarkAsFinished();
        return;
    }
    // The discount stops counting down before the shop opens. Only Init schedules ticks, so the
    // countdown does not resume afterwards.
    if (m_services.Offer->IsDiscountActive()) {
        m_services.Offer->StopDiscountTimer();
        StopTick();
        m_view->FireDiscountTrigger("StopTimer");
    }
    m_services.Events->Send(TowerOfFortune::RezidEdUrereruBadCardShopOpenedEventArgs{m_context.floorNumber});
    m_pendingShop = OpenGemShop(operation);
}

Runtime::Task<void> BadCardPopupPresenter::OpenGemShop(std::shared_ptr<Tezra::UI::AsyncOperation> operation) {
    // Held here: the popup may be gone when the shop closes.
    std::shared_ptr<IBadCardGemBundle> bundle = m_bundleMetaData ? m_gemBundle : nullptr;
    if (m_services.GemShop) {
        auto shop = m_services.GemShop;
        // From here on only locals are used. The operation finishes after the await, so the
        // continue press lasts as long as the shop call.
        co_await shop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::CasinoBadCardPopup);
    }
    if (bundle) bundle->Reload();
    operation->MarkAsFinished();
}

std::shared_ptr<Tezra::UI::AsyncOperation> BadCardPopupPresenter::ForfeitPressed() {
    SendClosed("Closed");
    if (ForfeitCallback) ForfeitCallback();
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    operation->MarkAsFinished();
    return operation;
}

void BadCardPopupPresenter::OnWatchedVideoAd(bool rewardResult) {
    // A video that earned no reward leaves the popup open and reports nothing.
    if (!rewardResult) return;
    SendClosed("Success");
    if (VideoCallback) VideoCallback();
}

namespace {

// Fields without a value are dropped, not sent as empty text.
Tezra::Analytics::PopupMetadata ToPopupMetadata(const std::map<std::string, std::optional<std::string>>& metadata) {
    Tezra::Analytics::PopupMetadata fields;
    for (const auto& [key, value] : metadata)
        if (value) fields.emplace_back(key, *value);
    return fields;
}

}  // namespace

void BadCardPopupPresenter::SendShown() {
    // Goes out even when there is no analytics service, since it travels through the event
    // manager.
    SendShopScreenLifecycle(false);
    if (!m_services.Analytics) return;
    const int32_t cost = m_services.Offer->GetContinueCost();
    if (!m_bundleMetaData) {
        m_services.Analytics->LogPopupShown(ANALYTICS_CONTEXT, cost);
        return;
    }
    Tezra::Analytics::PopupShownContext shown;
    shown.Context = ANALYTICS_CONTEXT;
    shown.Details = std::to_string(cost);
    shown.Metadata = ToPopupMetadata(*m_bundleMetaData);
    m_services.Analytics->LogPopupShown(shown);
}

void BadCardPopupPresenter::SendClosed(const std::string& status) {
    SendShopScreenLifecycle(true);
    if (!m_services.Analytics) return;
    // This is the cost at closing, which can differ from the one logged on showing if the discount
    // has ended in between.
    const int32_t cost = m_services.Offer->GetContinueCost();
    if (!m_bundleMetaData) {
        m_services.Analytics->LogPopupClosed(ANALYTICS_CONTEXT, cost, status);
        return;
    }
    Tezra::Analytics::PopupClosedContext closed;
    closed.Context = ANALYTICS_CONTEXT;
    closed.Details = std::to_string(cost);
    closed.Status = status;
    closed.Metadata = ToPopupMetadata(*m_bundleMetaData);
    m_services.Analytics->LogPopupClosed(closed);
}

void BadCardPopupPresenter::SendShopScreenLifecycle(bool exiting) {
    // Only a popup that shows a bundle is a shop screen.
    if (!m_bundleMetaData || !m_services.Events) return;
    Shop::ShopScreenLifecycleEventArgs args;
    args.Exiting = exiting;
    args.EntryPoint = Shop::IAPScreenEntryPointType::CasinoBadCardPopup;
    const auto found = m_bundleMetaData->find("iap_product_id");
    // A missing id, or one without a value, leaves ActiveBundleInfo at its default, and the event
    // is still sent.
    if (found != m_bundleMetaData->end() && found->second) args.ActiveBundleInfo = *found->second;
    m_services.Events->Send(args);
}

}  // namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup
