/*
 * Assembles the bird purchase popup and runs its view. The factory's Create makes the hidden view
 * first, then the wallet, the costs, the purchase controller, the caged card and the unlock flow,
 * and returns a presenter that reaches the view only through ViewHandle. Clicks travel the other
 * way, from the view to the presenter through a weak pointer, so neither side keeps the other
 * alive. The view repeats its affordability check on every Update, which lets the price colour
 * follow the wallet without an event.
 */
#include "game/deck/unlock/PurchaseBirdPopup.h"

#include "game/deck/screens/CardButtonVisuals.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/screens/DeckScreenCards.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberFormatting.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Cards::Unlock {

namespace {

// The presenter's hold on the view: calls after the view is gone do nothing.
class ViewHandle final : public IPurchaseBirdPopupView {
public:
    explicit ViewHandle(PurchaseBirdPopupView* view) : m_view(view) {}
    void SetPresenter(std::weak_ptr<IPurchaseBirdPopupPresenter> presenter) override {
        if (auto* view = m_view.Get()) view->SetPresenter(std::move(presenter));
    }
    void SetTitle(const std::string& title) override {
        if (auto* view = m_view.Get()) view->SetTitle(title);
    }
    void SetPrice(int32_t price) override {
        if (auto* view = m_view.Get()) view->SetPrice(price);
    }
    void ShowView() override {
        if (auto* view = m_view.Get()) view->ShowView();
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        // A view that is gone gives a completed task, so a presenter awaiting the close still goes
        // on.
        auto* view = m_view.Get();
        return view != nullptr ? view->BackAfterTweenAsync() : Runtime::CompletedTask();
    }

private:
    Engine::Ref<PurchaseBirdPopupView> m_view;
};

}  // namespace

void PurchaseBirdPopupView::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    // The base Init comes first, because the layer and the coordinator read next are inherited
    // from the base popup.
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    auto layer = GetInteractionLayer();
    auto coordinator = GetUICoordinator();
    if (auto* purchase = m_purchaseButton.Get()) {
        purchase->SetClickAsyncDelegate(
            layer,
            [this]() -> Runtime::Task<void> {
                // The presenter is looked up at each click instead of being captured here, so it
                // can be set after Init and can die before the view does.
                auto presenter = m_presenter.lock();
                return presenter ? presenter->OnPurchaseButtonPressed() : Runtime::CompletedTask();
            },
            coordinator);
    }
    if (auto* back = BackButton()) {
        back->SetClickAsyncDelegate(
            layer,
            [this]() -> Runtime::Task<void> {
                auto presenter = m_presenter.lock();
                // Without a presenter the back button still closes the popup, while the purchase
                // button does nothing.
                return presenter ? presenter->OnBackButtonPressed() : BackAfterTweenAsync();
            },
            coordinator);
    }
}

void PurchaseBirdPopupView::SetPresenter(std::weak_ptr<IPurchaseBirdPopupPresenter> presenter) {
    m_presenter = std::move(presenter);
}

void PurchaseBirdPopupView::SetTitle(const std::string& title) {
    if (auto* label = m_titleLabel.Get()) label->SetText(title);
}

void PurchaseBirdPopupView::SetPrice(int32_t price) {
    // The price is kept, not just shown, because Update needs it to work out the colour again
    // later.
    m_price = price;
    RefreshPrice();
}

void PurchaseBirdPopupView::Update() { RefreshPrice(); }

void PurchaseBirdPopupView::RefreshPrice() {
    auto* label = m_priceLabel.Get();
    // Until the first SetPrice there is no value, and the label keeps the text and colour it
    // already has.
    if (label == nullptr || !m_price) return;
    // "N0" means group separators and no decimals: 1500 reads "1,500" in an English culture.
    label->SetText(Runtime::ToString(*m_price, "N0", Runtime::CultureInfo::CurrentCulture()));
    const bool affordable = !m_canAfford || m_canAfford(*m_price);
    label->SetColor(affordable ? m_priceColor : m_cantBuyPriceColor);
}

void PurchaseBirdPopupView::OnDestroy() {
    // The presenter hears of the loss before the base class tears the popup down; a presenter that
    // has already gone is skipped.
    if (auto presenter = m_presenter.lock()) presenter->OnViewDestroyed();
    UI::GUIFullscreenPopup::OnDestroy();
}

PurchaseBirdPopupFactory::PurchaseBirdPopupFactory(PurchaseBirdPopupServices services)
    : m_services(std::move(services)) {}

std::shared_ptr<IPurchaseBirdPopupPresenter> PurchaseBirdPopupFactory::Create(
    const std::string& birdId, Code::System::GameState destinationAfterTutorial,
    Shop::IAPScreenEntryPointType iapScreenEntryPointType, Player::InventoryChangeType inventoryChangeSource) {
    const auto& s = m_services;
    UI::IFullScreenPopupStack* stack = s.UICore ? s.UICore->GetFullScreenPopupStack() : nullptr;
    PurchaseBirdPopupView* view = stack != nullptr ? stack->CreateAndInitButDontShow<PurchaseBirdPopupView>() : nullptr;
    // A missing UI core, a missing popup stack and a failed creation all end here, before any
    // wallet or card is built.
    if (view == nullptr) throw Runtime::InvalidOperationException("The bird purchase popup could not be made");

    // One cost provider goes to both the purchase controller and the presenter, so the price shown
    // and the price charged come from the same source.
    auto costs = std::make_shared<BirdCostProvider>(
        std::make_shared<Player::ConfigurationDataProvider<Flock::BirdUnlockConfiguration>>(s.GameData));
    auto gems = std::make_shared<Core::Player::Wallets::PlayerGemWallet>(
        std::make_shared<Player::PersistentDataProviderUsingPlayerData<Player::Wallet>>(s.PlayerData),
        Core::Player::Wallets::WalletServices{
            s.StorageController, s.EventManager,
            std::make_shared<Core::Player::Wallets::WalletAnalytics>(s.EventManager)});
    auto wallet = std::make_shared<Core::Player::Wallets::PlayerGemWalletAdapter>(gems);
    auto purchase = std::make_shared<PurchaseBirdController>(
        wallet, costs, s.InstantUnlockControllerFactory->CreateUnlockController(birdId), inventoryChangeSource);
    // The callback holds the wallet adapter by shared pointer, so the check stays valid for as
    // long as the view keeps the callback. It is the same adapter the purchase controller uses.
    view->SetCanAfford([wallet](int32_t price) { return wallet->CanAfford(price); });

    auto tutorial = s.BirdTutorialLauncherFactory->CreateLauncher(birdId);

    GameCard::BirdCardFactory cards(s.CostumeCustomizationLoader, s.PlayerController, s.CardProvider);
    GameCard::CreateBirdCardContext card;
    card.Parent = view->BirdContainer();
    card.BirdId = birdId;
    card.BirdLevel = 0;
    card.Layer = view->InteractionLayer();
    // With the view's default queue of 3000 the card gets 3005. The cage below is created with the
    // same value.
    card.RenderQueue = view->RenderQueue() + 5;
    card.IsBirdLocked = true;
    card.IsPressEnabled = false;
    Flock::CardButton* button = cards.CreateBirdCard(card);
    // The card's visual is tested along with the button because the cage is built on that visual
    // and dereferences it.
    if (button == nullptr || GameCard::CardVisualOf(*button) == nullptr)
        throw Runtime::InvalidOperationException("The card of " + birdId + " could not be made");
    Flock::GUIBirdCage* cage =
        GameCard::CardVisualExtensions::CreateCage(*GameCard::CardVisualOf(*button), card.RenderQueue);
    auto animator = std::make_shared<BirdUnlockAnimator>(
        cage, button, std::make_shared<Cards::PlayerCardBonusMultipliers>(s.PlayerController));
    // The flow shares the animator and takes over the tutorial launcher; the local tutorial
    // pointer is empty after the move.
    auto flow = std::make_shared<BirdUnlockFlowController>(std::move(tutorial), animator, destinationAfterTutorial);

    auto handler = std::make_shared<PurchaseBirdButtonHandler>(flow, purchase, s.GemShopFactory, view->RenderQueue(),
                                                               iapScreenEntryPointType);
    // The presenter gets a ViewHandle rather than the view itself, so it neither owns the popup
    // nor has to test whether it still exists.
    return PurchaseBirdPopupPresenter::Create(std::make_shared<ViewHandle>(view), s.GemBarPresenter, handler,
                                              s.Localization, s.BirdNames, costs, birdId);
}

}  // namespace Brask::Tezra::Cards::Unlock
