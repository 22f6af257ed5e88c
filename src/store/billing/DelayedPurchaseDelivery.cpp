/*
 * Turns late-confirmed purchases into popups and hand-outs during start-up. The action's coroutine
 * goes through the cache's confirmed ids and then the ledger's unpresented deliveries; for a
 * product that still has something to show it makes a popup with a presenter, fills it and waits
 * until the presenter's claim task completes. The claim button starts that claim, which closes the
 * popup, hands out the ledger's delivery and shows the loyalty points. The record given to the
 * presenter fills the popup and names the product, while the ledger decides what is granted. An id
 * must stay in the cache until its claim has ended, and the ledger's mark must come before the
 * rewards are given.
 */
#include "store/billing/DelayedPurchaseDelivery.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/IPlayerPrefs.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Exception.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "store/billing/LoyaltySystem.h"
#include "store/billing/PaymentController.h"
#include "store/billing/PurchaseLedger.h"
#include "store/ports/offers/OfferSetClaims.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"

namespace Core::BillingSystem::DelayedPurchase {

namespace {

namespace Tezra = ::Brask::Tezra;
using RewardSource = Tezra::GameServer::Common::Models::Rewards::RewardSource;

// Rethrows the stored exception to get its type back. The pointer must not be null, since
// rethrowing a null exception_ptr is undefined; the callers pass either an error they have tested
// or the exception being handled.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// The popup component seen through the view contract; it goes with the popup.
class PopupViewRef final : public IDelayedPurchasePopupView {
public:
    // Each method tests the reference first, so a presenter that is still running a claim can call
    // an empty view without effect.
    explicit PopupViewRef(DelayedPurchasePopupView* view) : m_view(view) {}
    void SetPresenter(std::shared_ptr<IDelayedPurchasePresenter> presenter) override {
        if (m_view) m_view->SetPresenter(std::move(presenter));
    }
    void Show() override {
        // Through the view contract: the popup's own Show(onDone) would be an equal match.
        if (m_view) static_cast<IDelayedPurchasePopupView*>(m_view.Get())->Show();
    }
    void ShowGems(int32_t gems) override {
        if (m_view) m_view->ShowGems(gems);
    }
    void ShowLoyaltyPoints(int32_t amount) override {
        if (m_view) m_view->ShowLoyaltyPoints(amount);
    }
    void ShowRewards(const std::optional<Tezra::Rewards::RewardList>& rewards) override {
        if (m_view) m_view->ShowRewards(rewards);
    }
    // With no popup left the close counts as done at once, so the claim moves straight on to the
    // hand-out.
    Runtime::Task<void> Close() override { return m_view ? m_view->Close() : Runtime::CompletedTask(); }

private:
    Engine::Ref<DelayedPurchasePopupView> m_view;
};

// The result may be null when nothing is registered, so the callers test it before use.
template <class T>
std::shared_ptr<T> Located() {
    return ::ServiceLocator<T>::Service();
}

}  // namespace

// ---- presenter ----

DelayedPurchasePresenter::DelayedPurchasePresenter(Services services) : m_services(std::move(services)) {
    // The view is checked here and not by the delivery factory, which has none until it makes a
    // presenter. The logger is left out on purpose: Warn copes without one.
    if (!m_services.View) throw Runtime::ArgumentNullException("view");
    if (!m_services.RewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
    if (!m_services.RewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
    if (!m_services.LoyaltySystem) throw Runtime::ArgumentNullException("loyaltySystem");
    if (!m_services.Ledger) throw Runtime::ArgumentNullException("ledger");
}

// Binding needs a shared pointer to the finished presenter, which a constructor cannot give, hence
// the second step. The constructor is private, so a presenter is always owned by a shared_ptr and
// shared_from_this works in the claim coroutines. That is also why plain new is used: make_shared
// cannot reach a private constructor.
std::shared_ptr<DelayedPurchasePresenter> DelayedPurchasePresenter::Create(Services services) {
    std::shared_ptr<DelayedPurchasePresenter> presenter(new DelayedPurchasePresenter(std::move(services)));
    presenter->m_services.View->SetPresenter(presenter);
    return presenter;
}

// Must run before the claim button can be pressed: the claim later reads the product id, the
// loyalty points and the flag stored here. The view is shown last, so the popup appears already
// filled.
void DelayedPurchasePresenter::SetData(DelayedPurchaseData data, bool giveGemsAndLoyaltyPoints) {
    m_purchaseData = std::move(data);
    m_giveGemsAndLoyaltyPoints = giveGemsAndLoyaltyPoints;
    IDelayedPurchasePopupView& view = *m_services.View;
    view.ShowGems(m_purchaseData.Gems);
    view.ShowLoyaltyPoints(m_purchaseData.LoyaltyPoints);
    if (m_purchaseData.RewardConfigurations)
        view.ShowRewards(BuildRewards(*m_purchaseData.RewardConfigurations, false));
    view.Show();
}

// Serves both the popup's display and the real hand-out; building a list grants nothing by itself.
// The flag changes just the source the rewards are tagged with.
Tezra::Rewards::RewardList DelayedPurchasePresenter::BuildRewards(
    const std::vector<Tezra::Configuration::RewardDictionary>& data, bool firstPurchase) const {
    std::vector<Tezra::Rewards::RewardData> rewards;
    rewards.reserve(data.size());
    for (const auto& entry : data) rewards.push_back(Tezra::Rewards::ToRewardData(entry));
    return m_services.RewardFactory->CreateRewards(
        rewards, firstPurchase ? RewardSource::GemShopFirstPurchase : RewardSource::Bundle);
}

std::shared_ptr<Tezra::UI::UIOperation> DelayedPurchasePresenter::OnClaimButtonPressed() {
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    // A second press while the claim runs waits for the same claim.
    if (m_claimStarted) {
        Runtime::Task<bool> claim = GetClaimCompleted();
        if (claim.IsCompleted()) operation->MarkAsFinished();
        return operation;
    }
    // Set before the claim starts and never reset, so one presenter runs at most one claim, even
    // when a second press arrives while the popup is closing.
    m_claimStarted = true;
    Runtime::Forget(ClaimDeals(operation));
    return operation;
}

// Runs the three steps in a fixed order, each in its own try block. If closing the popup throws,
// for example, that is logged, and the rewards and the loyalty points still follow.
Runtime::Task<void> DelayedPurchasePresenter::ClaimDeals(std::shared_ptr<Tezra::UI::AsyncOperation> operation) {
    // Closing the popup may drop the view's pointer to this presenter; this copy keeps the object
    // alive until the coroutine ends.
    auto self = shared_from_this();
    // Each step's failure is told and the claim goes on: the start-up queue waits for it.
    std::exception_ptr error;
    try {
        co_await m_services.View->Close();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) Warn("closing the popup", error);
    // Cleared so that a failure of the step before is not reported again under the next step's
    // name.
    error = nullptr;
    try {
        co_await ClaimRewardsIfApplicable();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) Warn("handing out the rewards", error);
    error = nullptr;
    try {
        co_await GiveLoyaltyPointsIfApplicable();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) Warn("showing the loyalty points", error);
    // Reached whether or not a step failed. The button's operation is finished first, then the
    // completion source releases the start-up coroutine that is waiting on the claim.
    operation->MarkAsFinished();
    m_completionSource.TrySetResult(true);
}

// What is handed out is the ledger's delivery of the product, not the cached record: its gems
// (also without further rewards), its rewards and its first-purchase rewards, once.
Runtime::Task<void> DelayedPurchasePresenter::ClaimRewardsIfApplicable() {
    auto self = shared_from_this();
    if (!m_giveGemsAndLoyaltyPoints) co_return;
    // Looked up at claim time, not when the popup was filled, so a delivery presented elsewhere in
    // the meantime yields nothing and the claim ends without a hand-out. With two unpresented
    // deliveries of one product, one claim takes the older and leaves the other in the ledger.
    std::optional<DeliveredPurchase> delivery = m_services.Ledger->OldestUnpresented(m_purchaseData.ProductId);
    if (!delivery) co_return;
    Tezra::Rewards::RewardList rewards = BuildRewards(delivery->RewardsData, false);
    Tezra::Rewards::RewardUtility::AddHardCurrencyToRewardList(delivery->Gems, rewards, RewardSource::Bundle);
    Tezra::Rewards::RewardList firstPurchase;
    if (!delivery->FirstPurchaseRewardData.empty())
        firstPurchase = BuildRewards(delivery->FirstPurchaseRewardData, true);
    // Marked before the registration of the whole delivery, whose local save then carries all of it.
    m_services.Ledger->MarkPresented(delivery->ReceiptId);
    // Both turns go into one call. The second is added even when the product has no first-purchase
    // rewards; its list is then empty.
    std::vector<Tezra::Rewards::RewardTurn> turns;
    turns.push_back({std::move(rewards), RewardSource::Bundle, -1});
    turns.push_back({std::move(firstPurchase), RewardSource::GemShopFirstPurchase, FIRST_PURCHASE_RENDER_QUEUE});
    co_await m_services.RewardSystem->GiveRewardTurnsAsync(std::move(turns));
}

// The points were added when the purchase was delivered: they are only shown.
Runtime::Task<void> DelayedPurchasePresenter::GiveLoyaltyPointsIfApplicable() {
    auto self = shared_from_this();
    // Zero points need no display, so the loyalty system is not called at all.
    if (m_purchaseData.LoyaltyPoints == 0) co_return;
    co_await m_services.LoyaltySystem->GiveLoyaltyPoints(m_purchaseData.LoyaltyPoints, m_purchaseData.ProductId, true);
}

// Without a logger the failure is dropped silently, but the claim goes on just the same. The step
// text completes the sentence, as in "The claim of X failed while closing the popup: ...".
void DelayedPurchasePresenter::Warn(const std::string& step, const std::exception_ptr& error) {
    if (!m_services.Logger) return;
    m_services.Logger->LogWarning(
        "[DelayedPurchase] The claim of {0} failed while {1}: {2}",
        {Runtime::FormatArg(m_purchaseData.ProductId), Runtime::FormatArg(step), Runtime::FormatArg(Describe(error))});
}

// ---- factory ----

DelayedPurchaseDeliveryFactory::DelayedPurchaseDeliveryFactory(DelayedPurchasePresenter::Services services,
                                                               ViewFactory viewFactory)
    : m_services(std::move(services)), m_viewFactory(std::move(viewFactory)) {
    // The same checks as the presenter's, without the view, so a missing service shows up when the
    // factory is built and not at the first popup.
    if (!m_services.RewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
    if (!m_services.RewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
    if (!m_services.LoyaltySystem) throw Runtime::ArgumentNullException("loyaltySystem");
    if (!m_services.Ledger) throw Runtime::ArgumentNullException("ledger");
    if (!m_viewFactory) {
        // The UI core is looked up when a popup is wanted, not when the factory is built, so the
        // factory can exist before the UI does. The popup is made hidden; the presenter's SetData
        // shows it.
        m_viewFactory = []() -> std::shared_ptr<IDelayedPurchasePopupView> {
            auto uiCore = Located<Tezra::UI::IUICore>();
            Tezra::UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
            if (stack == nullptr) return nullptr;
            auto* view = stack->CreateAndInitButDontShow<DelayedPurchasePopupView>(
                std::make_shared<Tezra::UI::GUIPopup::InitContextBase>());
            return view ? std::make_shared<PopupViewRef>(view) : nullptr;
        };
    }
}

// Any failure to make the popup, thrown or returned as null, reaches the caller as null, so the
// start-up coroutines have one case to test.
std::shared_ptr<IDelayedPurchasePresenter> DelayedPurchaseDeliveryFactory::CreateDelayedPurchasePresenter() {
    std::shared_ptr<IDelayedPurchasePopupView> view;
    try {
        view = m_viewFactory();
    } catch (...) {
        if (m_services.Logger)
            m_services.Logger->LogWarning("[DelayedPurchase] The delayed-purchase popup cannot be made: {0}",
                                          {Runtime::FormatArg(Describe(std::current_exception()))});
        return nullptr;
    }
    if (!view) return nullptr;
    // A copy, so that each presenter gets its own view and the factory's services stay without one
    // for the next call.
    DelayedPurchasePresenter::Services services = m_services;
    services.View = std::move(view);
    return DelayedPurchasePresenter::Create(std::move(services));
}

// ---- offer sets ----

Engine::Routine DelayedPurchaseFromActionConsumer::TryConsumeDelayedOfferSet(DelayedPurchaseData data,
                                                                             OfferSetServices services) {
    // Both parameters are taken by value, so the coroutine owns its data while the offer screen is
    // up. An absent offer set id ends the routine here, before it is dereferenced below.
    if (!services.OfferController || !services.Claims || !services.PlayerPrefs || !data.OfferSetId) co_return;
    std::shared_ptr<Tezra::Offers::OfferSet> offerSet;
    for (const auto& offer : services.OfferController->ActiveOffers()) {
        if (offer && offer->Id() == *data.OfferSetId) {
            // The first active offer with the id decides: if it is not an offer set, the cast
            // gives null and the routine ends.
            offerSet = std::dynamic_pointer_cast<Tezra::Offers::OfferSet>(offer);
            break;
        }
    }
    if (!offerSet) co_return;
    const char* intentKey = Tezra::Payment::PaymentController::OfferIntentOfferProductIdKey;
    const std::string offerProductId =
        services.PlayerPrefs->HasKey(intentKey) ? services.PlayerPrefs->GetString(intentKey) : std::string();
    const std::vector<Tezra::Offers::OfferProduct>& products = offerSet->Products();
    auto product = std::find_if(products.begin(), products.end(),
                                [&](const Tezra::Offers::OfferProduct& p) { return p.Id == offerProductId; });
    // The stored intent names a product inside the set, the record names what was bought, and both
    // must agree. If the intent points to p2 and p2 is sold as X, a record for Y stops here, so an
    // intent left from another purchase claims nothing.
    if (product == products.end() || product->ProductId != data.ProductId) co_return;
    // A product that cannot be claimed does not end the routine: the set may already be complete
    // with its prize still open. The claimed flags are read after the claim so that they include
    // it.
    if (services.Claims->CanClaim(*offerSet, offerProductId)) services.Claims->Claim(*offerSet, offerProductId);
    const std::vector<bool> claimed = services.Claims->Claimed(*offerSet);
    // Flags {true, true, false} leave the set incomplete, {true, true, true} complete it. An empty
    // list also counts as complete, because all_of is true for an empty range.
    const bool complete = std::all_of(claimed.begin(), claimed.end(), [](bool c) { return c; });
    if (!complete || services.Claims->IsPrizeClaimed(*offerSet) || !services.OfferScreens) co_return;
    co_yield services.OfferScreens->ShowOfferScreen(true, offerSet, Tezra::Shop::IAPScreenEntryPointType::Autopop,
                                                    nullptr, nullptr, false, {});
}

// ---- start-up action ----

ActionConsumeDelayedPurchases::ActionConsumeDelayedPurchases(Services services) : m_services(std::move(services)) {}

// A service that is found nowhere stays null and raises no error here; without the cache, the
// ledger or the factory the action simply never applies.
std::shared_ptr<ActionConsumeDelayedPurchases> ActionConsumeDelayedPurchases::Resolve(
    Runtime::DI::IObjectResolver* resolver) {
    // The container's when it has one, else the service locator's.
    auto find = [resolver]<class T>(std::shared_ptr<T>& service) {
        if (resolver != nullptr) resolver->TryResolve(service);
        if (!service) service = Located<T>();
    };
    Services services;
    find(services.Cache);
    std::shared_ptr<Tezra::Payment::PaymentController> controller;
    find(controller);
    if (controller) {
        // The lambdas hold the controller by shared pointer, so it lives at least as long as the
        // action. Without a controller both functions stay empty, which Execute reads as the store
        // not being ready.
        services.Vouchers.IsInitialized = [controller] { return controller->IsInitialized(); };
        services.Vouchers.ConsumeAnyUnconsumedVouchers = [controller](std::function<void()> onDone,
                                                                      std::function<void(const std::string&)> onError) {
            controller->ConsumeAnyUnconsumedVouchers(std::move(onDone), std::move(onError));
        };
    }
    find(services.Ledger);
    find(services.Logger);
    DelayedPurchasePresenter::Services presenter;
    find(presenter.RewardFactory);
    find(presenter.RewardSystem);
    find(presenter.LoyaltySystem);
    presenter.Ledger = services.Ledger;
    presenter.Logger = services.Logger;
    // Tested beforehand because the factory's constructor throws for a missing service; the action
    // is then left without a factory instead.
    if (presenter.RewardFactory && presenter.RewardSystem && presenter.LoyaltySystem && presenter.Ledger)
        services.Factory = std::make_shared<DelayedPurchaseDeliveryFactory>(std::move(presenter));
    find(services.OfferSets.OfferController);
    find(services.OfferSets.Claims);
    find(services.OfferSets.PlayerPrefs);
    find(services.OfferSets.OfferScreens);
    return std::make_shared<ActionConsumeDelayedPurchases>(std::move(services));
}

// Works on its own copy of the ledger's list, so filtering it leaves the ledger untouched. The
// ledger must not be null; both callers have tested it before.
std::vector<DeliveredPurchase> ActionConsumeDelayedPurchases::UnpresentedLeft() const {
    std::vector<DeliveredPurchase> left = m_services.Ledger->Unpresented();
    std::erase_if(left, [](const DeliveredPurchase& record) {
        return record.DisplayGroup == Tezra::Configuration::ProductDisplayGroup::Offer;
    });
    return left;
}

// The null tests come first because the second line uses the cache and the ledger. A confirmed id
// is enough to pass even when the store is not ready; Execute then leaves that id in place.
bool ActionConsumeDelayedPurchases::ConditionPassed() {
    if (!m_services.Cache || !m_services.Ledger || !m_services.Factory) return false;
    return m_services.Cache->SuccessfulPurchaseCount() > 0 || !UnpresentedLeft().empty();
}

// Turns the controller's callbacks into something a coroutine can wait for. The flags are shared
// and captured by value, so a callback that comes after this coroutine is gone still writes to
// valid memory. If a callback fires during the call itself, the loop does not yield at all.
Engine::Routine ActionConsumeDelayedPurchases::DeliverVouchers() {
    auto ended = std::make_shared<bool>(false);
    auto failed = std::make_shared<bool>(false);
    auto logger = m_services.Logger;
    m_services.Vouchers.ConsumeAnyUnconsumedVouchers([ended] { *ended = true; },
                                                     [ended, failed, logger](const std::string& message) {
                                                         if (logger)
                                                             logger->LogWarning(
                                                                 "[DelayedPurchase] Delivering the held "
                                                                 "vouchers failed: {0}",
                                                                 {Runtime::FormatArg(message)});
                                                         *failed = true;
                                                         *ended = true;
                                                     });
    while (!*ended) co_yield nullptr;
    // A routine has no result to return, so failure travels as an exception, which
    // ConsumeConfirmedPurchases catches.
    if (*failed) throw Runtime::InvalidOperationException("The held vouchers were not delivered.");
}

Engine::Routine ActionConsumeDelayedPurchases::Execute(std::shared_ptr<Tezra::StartScreen::StartupActionContext>) {
    if (!m_services.Cache || !m_services.Ledger || !m_services.Factory) co_return;
    // Undelivered vouchers have no ledger record yet: without the store the ids wait, but the
    // deliveries the ledger holds (granted, the store's voucher consumed or not) are shown below.
    const bool storeReady = m_services.Vouchers.IsInitialized && m_services.Vouchers.ConsumeAnyUnconsumedVouchers &&
                            m_services.Vouchers.IsInitialized();
    // Goes first because it may add deliveries to the ledger and presents those that have a
    // confirmed id; the second pass then picks up what is still unpresented, also when the voucher
    // delivery failed.
    if (storeReady) co_yield ConsumeConfirmedPurchases();
    co_yield PresentUnpresentedDeliveries();
}

Engine::Routine ActionConsumeDelayedPurchases::ConsumeConfirmedPurchases() {
    bool delivered = true;
    try {
        co_yield DeliverVouchers();
    } catch (const Runtime::Exception&) {
        delivered = false;
    }
    // Vouchers that were not delivered may lack a ledger record, and the loop below would then
    // drop their ids as already presented. Leaving here keeps the ids for a later run.
    if (!delivered) co_return;

    // Peeks instead of popping, so the id stays cached while its popup is open. A pass either pops
    // an id or leaves the routine. With ids A and B, where just A has an unpresented delivery, A
    // gets a popup and is popped after its claim, then B is popped at once.
    while (std::optional<std::string> itemId = m_services.Cache->PeekSuccessfulPurchase()) {
        std::optional<DelayedPurchaseData> cached;
        const bool hasRecord = m_services.Cache->TryGetCachedPurchase(*itemId, cached) && cached;
        // A product whose delivery a shop has presented already has nothing left to show.
        if (hasRecord && m_services.Ledger->OldestUnpresented(*itemId)) {
            std::shared_ptr<IDelayedPurchasePresenter> presenter = m_services.Factory->CreateDelayedPurchasePresenter();
            // Without a popup the ids and records wait for the next visit.
            if (!presenter) co_return;
            // Passes a copy, because the record's purchase type and offer set are still needed
            // after the claim.
            presenter->SetData(*cached, true);
            // The task completes even when a step of the claim failed, so a failing hand-out does
            // not hold up the ids behind it.
            Runtime::Task<bool> claim = presenter->GetClaimCompleted();
            while (!claim.IsCompleted()) co_yield nullptr;
        }
        // Removal comes after the wait. The id and the record were copied into locals above, so
        // the offer-set step below still has its data once the cache entry is gone.
        m_services.Cache->PopSuccessfulPurchase();
        m_services.Cache->TryDeleteCachedPurchase(*itemId);
        // Stands outside the popup branch, so an offer set is also claimed when a shop has already
        // presented the product's delivery.
        if (hasRecord && cached->PurchaseType == DelayedPurchaseType::OfferSet)
            co_yield DelayedPurchaseFromActionConsumer::TryConsumeDelayedOfferSet(*cached, m_services.OfferSets);
    }
}

// Deliveries that no screen presented (the application ended before their hand-out): each gets
// its popup once.
Engine::Routine ActionConsumeDelayedPurchases::PresentUnpresentedDeliveries() {
    // The list is a snapshot taken before the first popup. A record may be presented while an
    // earlier popup is open, so it is looked up again by receipt and skipped when it is gone or
    // marked.
    for (const DeliveredPurchase& record : UnpresentedLeft()) {
        std::optional<DeliveredPurchase> current = m_services.Ledger->Find(record.ReceiptId);
        if (!current || current->Presented) continue;
        std::shared_ptr<IDelayedPurchasePresenter> presenter = m_services.Factory->CreateDelayedPurchasePresenter();
        // Ends the whole pass, not just this record: the rest stay unpresented in the ledger for a
        // later visit.
        if (!presenter) co_return;
        // Filled from the ledger, since a cached record need not exist here. First-purchase
        // rewards are not part of the popup's data; the claim reads them from the ledger and hands
        // them out as well.
        DelayedPurchaseData data;
        data.ProductId = current->ProductId;
        data.Gems = current->Gems;
        data.LoyaltyPoints = current->LoyaltyPoints;
        data.RewardConfigurations = current->RewardsData;
        presenter->SetData(std::move(data), true);
        Runtime::Task<bool> claim = presenter->GetClaimCompleted();
        while (!claim.IsCompleted()) co_yield nullptr;
    }
}

// ---- view ----

void DelayedPurchasePopupView::SetPresenter(std::shared_ptr<IDelayedPurchasePresenter> presenter) {
    m_presenter = std::move(presenter);
    if (!m_claimButton) return;
    // The view owns the presenter while the button's delegate holds it weakly, so the delegate
    // does not prolong the presenter's life. A press after the presenter is gone gets an operation
    // that is already finished, so nothing waits for it.
    std::weak_ptr<IDelayedPurchasePresenter> weak = m_presenter;
    m_claimButton->SetClickDelegate(GetInteractionLayer(), [weak]() -> std::shared_ptr<Tezra::UI::UIOperation> {
        if (auto presenter = weak.lock()) return presenter->OnClaimButtonPressed();
        return std::make_shared<Tezra::UI::FinishedOperation>();
    });
}

void DelayedPurchasePopupView::Show() { Tezra::UI::GUIPopup::Show({}); }

// Here and below a scene reference that is not set is skipped, so a popup lacking one of these
// widgets still shows the others.
void DelayedPurchasePopupView::ShowGems(int32_t gems) {
    if (m_primaryRewardAmount) m_primaryRewardAmount->SetText(std::to_string(gems));
}

void DelayedPurchasePopupView::ShowLoyaltyPoints(int32_t amount) {
    // An amount of 0 hides the area; the label is still written, with "0", but lies unseen when it
    // sits inside that container.
    if (m_loyaltyContainer) m_loyaltyContainer->SetActive(amount != 0);
    if (m_loyaltyPointsAmount) m_loyaltyPointsAmount->SetText(std::to_string(amount));
}

void DelayedPurchasePopupView::ShowRewards(const std::optional<Tezra::Rewards::RewardList>& rewards) {
    const bool any = rewards && !rewards->empty();
    if (m_rewardsContainer) m_rewardsContainer->SetActive(any);
    // Nothing to show, so the area is hidden and the art service is not even looked up.
    if (!any) return;
    auto art = m_rewardArt ? m_rewardArt : Located<Tezra::Rewards::Screens::IRewardArt>();
    if (!art) return;
    for (const Tezra::Rewards::RewardPtr& reward : *rewards) {
        // The containers are drawn at the popup's own render queue plus the offset: with a popup
        // at 3000 and the default offset of 100 they get 3100.
        Engine::GameObject* container = art->CreateContainerWithAmountLabel(
            reward, Tezra::Rewards::Size::Medium, Tezra::Rewards::RewardContainerType::WithArtAndVeryLowHeaderNumber,
            GetRenderQueue() + m_rewardRenderQueueOffset, std::string());
        // A reward without a container is left out, and the rest of the list is still shown.
        if (container == nullptr) continue;
        if (m_rewardsList) container->Transform()->SetParent(m_rewardsList.Get(), false);
        // Set after the parenting, so the container ends at scale one relative to the list.
        container->Transform()->SetLocalScale(Engine::Vector3::One());
        m_rewardContainers.emplace_back(container);
    }
}

// The claim awaits this task, so the hand-out begins after the close has ended.
Runtime::Task<void> DelayedPurchasePopupView::Close() { return BackAfterTweenAsync(); }

}  // namespace Core::BillingSystem::DelayedPurchase
