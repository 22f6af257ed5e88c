/*
 * Offers the player a paid repick of cards in the tower and answers whether it was bought. The
 * repicker turns the visible cards and the configuration into a price, and the launcher has the
 * factory build a presenter over the popup component. The presenter must be initialised before it
 * is waited on, because Initialize creates the completion source that the button presses later
 * complete. A repick press runs the confirmation, then the gem withdrawal, or the gem shop if the
 * gems fall short or the withdrawal is refused. Until an answer is set, a failed attempt puts the
 * buttons back to work.
 */
#include "tower_of_fortune/glue/repick/RezidEdUrereruRepick.h"

#include <exception>
#include <string>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/StrategyFactory.h"
#include "backend/config/PlatformHelpers.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/model/RezidEdUrereruConfirmationStrategies.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Events::TowerMania::UI {

TowerManiaRepickPopupAnalytics::TowerManiaRepickPopupAnalytics(
    std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics)
    : m_popupAnalytics(std::move(popupAnalytics)) {
    // The member is checked because the parameter has already been moved from.
    if (!m_popupAnalytics) throw Runtime::ArgumentNullException("popupAnalytics");
}

void TowerManiaRepickPopupAnalytics::SendPopupShownAnalyticsEvent(int32_t repickCost) {
    Analytics::PopupShownContext shown;
    shown.Context = POPUP_SHOWN_ANALYTICS_CONTEXT;
    shown.Details = std::to_string(repickCost);
    m_popupAnalytics->LogPopupShown(shown);
}

// Uses the same context constant and cost text as the shown event, so the two can be matched up.
void TowerManiaRepickPopupAnalytics::SendPopupClosedAnalyticsEvent(bool didRepick, int32_t repickCost) {
    Analytics::PopupClosedContext closed;
    closed.Context = POPUP_SHOWN_ANALYTICS_CONTEXT;
    closed.Details = std::to_string(repickCost);
    closed.Status = didRepick ? "Success" : "Closed";
    m_popupAnalytics->LogPopupClosed(closed);
}

}  // namespace Brask::Tezra::Events::TowerMania::UI

namespace Brask::Tezra::RezidEdUrereru::Repick {

namespace {

[[noreturn]] void ThrowNoPriceFor(int32_t visibleCards) {
    throw Runtime::InvalidOperationException("Can't call this with a number of visible cards of " +
                                             std::to_string(visibleCards));
}

// A configuration without a price list counts as having zero prices, so one visible card is
// already enough to make HandleRepickAsync throw.
int32_t PriceCount(const TofEventRepickConfiguration& config) {
    return config.RepickGemPrice ? static_cast<int32_t>(config.RepickGemPrice->size()) : 0;
}

}  // namespace

RezidEdUrereruRepicker::RezidEdUrereruRepicker(std::shared_ptr<IRezidEdUrereruRepickPopupLauncher> popupLauncher)
    : m_popupLauncher(std::move(popupLauncher)) {
    if (!m_popupLauncher) throw Runtime::ArgumentNullException("popupLauncher");
}

// Both limits are inclusive: with a minimum of 3 and a maximum of 10, floors 3 and 10 qualify and
// floor 11 does not. Without a configuration there is no repick.
bool RezidEdUrereruRepicker::CanRepick(int32_t currentFloor, const std::optional<TofEventRepickConfiguration>& config) {
    return config && config->RepickMinFloor <= currentFloor && currentFloor <= config->RepickMaxFloor;
}

// Not a coroutine itself, so a missing price is thrown straight at the caller instead of arriving
// through the returned task.
Runtime::Task<bool> RezidEdUrereruRepicker::HandleRepickAsync(const Cards::CardList& cards, int32_t continueCost,
                                                              const TofEventRepickConfiguration& config) {
    const int32_t visible = GetNumberOfVisibleCards(cards);
    // Checked whatever the price follows: a list too short for this hand is a configuration fault.
    if (PriceCount(config) < visible) ThrowNoPriceFor(visible);
    // With the pig-based price an empty hand still goes on, because that price does not depend on
    // the number of cards.
    if (visible == 0 && !config.RepickPriceBasedOnPig) {
        // Only ever offered after a pick, which shows a card: a hand without one has no price.
        Engine::Debug::LogWarning("[RezidEdUrereruRepicker] No visible card: no repick is offered.");
        return Runtime::FromResult(false);
    }
    return m_popupLauncher->LaunchAsync(GetContinueCost(continueCost, visible, config));
}

// Null entries in the list are skipped and count as not visible.
int32_t RezidEdUrereruRepicker::GetNumberOfVisibleCards(const Cards::CardList& cards) {
    int32_t visible = 0;
    for (const Cards::CardPtr& card : cards)
        if (card && card->IsVisible()) ++visible;
    return visible;
}

// The price list is read from its end: the last entry is for one visible card and the first for as
// many cards as there are entries. With prices {10, 20, 30, 40}, one visible card gives index 4 -
// 1 = 3 and costs 40, while four give index 0 and cost 10.
int32_t RezidEdUrereruRepicker::GetContinueCost(int32_t continueCost, int32_t visibleCardsCount,
                                                const TofEventRepickConfiguration& config) {
    if (config.RepickPriceBasedOnPig) return continueCost;
    const int32_t count = PriceCount(config);
    // Keeps the index below within 0 to count - 1; zero cards would read one past the end and too
    // many would make it negative.
    if (visibleCardsCount <= 0 || visibleCardsCount > count) ThrowNoPriceFor(visibleCardsCount);
    return (*config.RepickGemPrice)[static_cast<size_t>(count - visibleCardsCount)];
}

RezidEdUrereruRepickPopupPresenter::RezidEdUrereruRepickPopupPresenter(
    std::shared_ptr<ITowerManiaRepickPopupView> view,
    std::shared_ptr<Events::TowerMania::UI::TowerManiaRepickPopupAnalytics> analytics,
    std::shared_ptr<GameStates::IEventManager> eventManager,
    std::shared_ptr<Player::IPlayerTransactions> playerController,
    std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler> confirmationHandler,
    std::shared_ptr<Shop::IGemShopFactory> gemShopFactory, int32_t repickCost)
    : m_view(std::move(view)),
      m_popupAnalytics(std::move(analytics)),
      m_eventManager(std::move(eventManager)),
      m_playerController(std::move(playerController)),
      m_confirmationHandler(std::move(confirmationHandler)),
      m_gemShopFactory(std::move(gemShopFactory)),
      m_repickCost(repickCost) {
    // The confirmation handler and the gem shop factory are not checked because both may be null:
    // without the first the purchase goes ahead unasked, without the second no shop opens.
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_popupAnalytics) throw Runtime::ArgumentNullException("popupAnalytics");
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_playerController) throw Runtime::ArgumentNullException("playerController");
}

RezidEdUrereruRepickPopupPresenter::~RezidEdUrereruRepickPopupPresenter() { UnregisterListeners(); }

// Separate from the constructor because RegisterListeners needs weak_from_this, which is empty
// until a shared_ptr owns the presenter. The completion source is made before the listeners, so a
// press finds it in place.
void RezidEdUrereruRepickPopupPresenter::Initialize() {
    m_tcs.emplace();
    m_view->SetRepickCost(m_repickCost);
    m_view->RegisterClickDelegates();
    m_view->DisableAndroidBackButton();
    m_view->ShowGemsBar();
    RegisterListeners();
    m_popupAnalytics->SendPopupShownAnalyticsEvent(m_repickCost);
}

// Resumes when ClosePopup sets the result. The gems bar call and the closing tween come before the
// return, so the caller learns the answer only once the popup has finished closing.
Runtime::Task<bool> RezidEdUrereruRepickPopupPresenter::WaitForUserInputAndCloseAsync() {
    if (!m_tcs) throw Runtime::InvalidOperationException("The repick popup was not initialised.");
    // Alive until the popup has closed.
    std::shared_ptr<RezidEdUrereruRepickPopupPresenter> self = shared_from_this();
    const bool didRepick = co_await self->m_tcs->Task();
    self->m_view->HideGemsBar();
    co_await self->m_view->BackAfterTweenAsync();
    co_return didRepick;
}

// Can be called repeatedly: a listener that is still registered is not added again. The callbacks
// hold weak pointers because the presenter owns the view side, and strong ones would form a cycle
// that keeps both alive.
void RezidEdUrereruRepickPopupPresenter::RegisterListeners() {
    std::weak_ptr<RezidEdUrereruRepickPopupPresenter> weak = weak_from_this();
    if (!m_continueListener) {
        m_continueListener = m_view->AddOnContinuePressed([weak] {
            if (auto self = weak.lock()) self->OnContinuePressed();
        });
    }
    if (!m_repickListener) {
        m_repickListener = m_view->AddOnRepickPressed([weak] {
            if (auto self = weak.lock()) self->OnRepickPressed();
        });
    }
}

// Each id is cleared from its optional before the view is called, so a repeated call does nothing.
// Several paths rely on that, among them a continue press, which gets here directly and again
// through ClosePopup.
void RezidEdUrereruRepickPopupPresenter::UnregisterListeners() {
    if (m_continueListener) m_view->RemoveOnContinuePressed(*std::exchange(m_continueListener, std::nullopt));
    if (m_repickListener) m_view->RemoveOnRepickPressed(*std::exchange(m_repickListener, std::nullopt));
}

void RezidEdUrereruRepickPopupPresenter::OnContinuePressed() {
    UnregisterListeners();
    ClosePopup(false);
}

void RezidEdUrereruRepickPopupPresenter::OnRepickPressed() {
    // Off first: a second press while the confirmation runs is not taken.
    UnregisterListeners();
    // Nobody awaits this task, so the coroutine keeps the presenter alive itself and catches and
    // logs its own exceptions.
    Runtime::Task<void> running = ShowConfirmationPopupAsync();
    (void)running;
}

Runtime::Task<void> RezidEdUrereruRepickPopupPresenter::ShowConfirmationPopupAsync() {
    std::shared_ptr<RezidEdUrereruRepickPopupPresenter> self = shared_from_this();
    try {
        // Stays true when there is no confirmation handler, so the purchase then starts without a
        // further question.
        bool confirmed = true;
        if (self->m_confirmationHandler) {
            confirmed = co_await self->m_confirmationHandler->ShowConfirmationAsync(
                Backend::Compliance::StrategyFactory::Create<UI::BuyPigStrategy>(), self->m_repickCost);
        }
        if (confirmed) co_await self->BuyContinueAsync();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[RezidEdUrereruRepickPopupPresenter] The repick failed: ") + error.what());
    }
    // Still unanswered means the player declined the confirmation, came back from the gem shop or
    // hit an error, so the buttons must listen again. After a successful purchase the result is
    // set and they stay off.
    if (!self->m_tcs->Task().IsCompleted()) self->RegisterListeners();
}

// The shop opens in two cases: too few gems, or enough gems but a refused withdrawal. At a cost of
// 30, a player with 20 gems goes straight to the shop and one with 30 tries to pay. Nothing is
// bought automatically after the shop; the player has to press repick again.
Runtime::Task<void> RezidEdUrereruRepickPopupPresenter::BuyContinueAsync() {
    std::shared_ptr<RezidEdUrereruRepickPopupPresenter> self = shared_from_this();
    std::shared_ptr<Player::Wallet> wallet = self->m_playerController->GetWallet();
    // Read before the withdrawal, because the gem display needs the count from before the payment.
    // A missing wallet counts as zero gems.
    const int32_t gems = wallet ? wallet->Gems : 0;
    if (gems < self->m_repickCost || !self->PayGemsAndComplete(self->m_repickCost, gems))
        co_await self->OpenGemShopAsync();
}

Runtime::Task<void> RezidEdUrereruRepickPopupPresenter::OpenGemShopAsync() {
    if (!m_gemShopFactory) {
        // A completed task lets the caller carry on as if the shop had been closed, which brings
        // the buttons back.
        Engine::Debug::LogError("[RezidEdUrereruRepickPopupPresenter] No gem shop to open.");
        return Runtime::CompletedTask();
    }
    return m_gemShopFactory->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::CasinoCardRepickPopup);
}

bool RezidEdUrereruRepickPopupPresenter::PayGemsAndComplete(int32_t continueCost, int32_t gemsInPocket) {
    const Player::PurchaseStatus status = m_playerController->RequestGemWithdrawal(
        continueCost, Player::InventoryChangeType::RezidEdUrereru,
        Events::TowerMania::UI::TowerManiaRepickPopupAnalytics::CURRENCY_CHANGE_ANALYTICS_DETAILS);
    if (status != Player::PurchaseStatus::Success) {
        // Nothing was taken: no repick for free.
        Engine::Debug::LogWarning("[RezidEdUrereruRepickPopupPresenter] The gem withdrawal of " +
                                  std::to_string(continueCost) + " was refused.");
        return false;
    }
    // The new count is worked out here and not read back from the wallet: 100 gems and a cost of
    // 30 send {100, 70}.
    m_eventManager->Send(Core::Player::Wallets::UpdateGemsVisually{gemsInPocket, gemsInPocket - continueCost});
    ClosePopup(true);
    return true;
}

void RezidEdUrereruRepickPopupPresenter::ClosePopup(bool didRepick) {
    UnregisterListeners();
    // Returning early once there is a result keeps the closed event to one per offer. It also
    // covers a call before Initialize, when there is no completion source yet.
    if (!m_tcs || m_tcs->Task().IsCompleted()) return;
    // Sent before the result is set, since setting it lets the waiting coroutine go on to close
    // the popup.
    m_popupAnalytics->SendPopupClosedAnalyticsEvent(didRepick, m_repickCost);
    m_tcs->TrySetResult(didRepick);
}

// --- The popup component ---

RezidEdUrereruRepickPopupView::ListenerId RezidEdUrereruRepickPopupView::AddOnContinuePressed(Listener listener) {
    // Both listener lists draw ids from this one counter, so an id is never shared between a
    // continue and a repick listener.
    const ListenerId id = ++m_actions->next;
    m_actions->continuePressed.emplace_back(id, std::move(listener));
    return id;
}

void RezidEdUrereruRepickPopupView::RemoveOnContinuePressed(ListenerId id) {
    std::erase_if(m_actions->continuePressed, [id](const auto& entry) { return entry.first == id; });
}

RezidEdUrereruRepickPopupView::ListenerId RezidEdUrereruRepickPopupView::AddOnRepickPressed(Listener listener) {
    const ListenerId id = ++m_actions->next;
    m_actions->repickPressed.emplace_back(id, std::move(listener));
    return id;
}

void RezidEdUrereruRepickPopupView::RemoveOnRepickPressed(ListenerId id) {
    std::erase_if(m_actions->repickPressed, [id](const auto& entry) { return entry.first == id; });
}

// Working on a copy also means that a listener removed by an earlier one in the same pass is still
// called.
void RezidEdUrereruRepickPopupView::Invoke(std::vector<std::pair<ListenerId, Listener>> listeners) {
    // A copy: a listener may remove itself.
    for (auto& entry : listeners)
        if (entry.second) entry.second();
}

void RezidEdUrereruRepickPopupView::RegisterClickDelegates() {
    // The actions, not the view, are held: a click after the popup went does nothing.
    std::weak_ptr<Actions> actions = m_actions;
    auto click = [actions](bool repick) -> Tezra::UI::ClickDelegate {
        return [actions, repick]() -> std::shared_ptr<Tezra::UI::UIOperation> {
            // The list is looked up at the time of the click, so the presenter can remove and add
            // listeners without setting the button delegates again.
            if (auto held = actions.lock()) Invoke(repick ? held->repickPressed : held->continuePressed);
            // This operation does not follow the confirmation a listener may have started; that
            // runs on as its own task.
            return std::make_shared<Tezra::UI::FinishedOperation>();
        };
    };
    // Each button is wired independently, so if one is absent the other still works and the error
    // below is logged.
    if (Tezra::UI::GUI::AnimatedButton* button = continueButton.Get())
        button->SetClickDelegate(GetInteractionLayer(), click(false), GetUICoordinator());
    if (Tezra::UI::GUI::AnimatedButton* button = repickButton.Get())
        button->SetClickDelegate(GetInteractionLayer(), click(true), GetUICoordinator());
    if (!continueButton || !repickButton)
        Engine::Debug::LogError("[RezidEdUrereruRepickPopupView] The popup lacks one of its two buttons.");
}

void RezidEdUrereruRepickPopupView::SetRepickCost(int32_t repickCost) {
    if (Shop::GUIPriceLabel* label = priceLabel.Get()) label->SetGemPrice(repickCost, true, true);
}

void RezidEdUrereruRepickPopupView::DisableAndroidBackButton() { SetBlockAndroidBackButton(true); }

// The base class is named explicitly because an unqualified call would find this method again and
// recurse without end.
Runtime::Task<void> RezidEdUrereruRepickPopupView::BackAfterTweenAsync() { return GUIPopup::BackAfterTweenAsync(); }

namespace {
void HidePlayerGemsBar() {
    std::shared_ptr<Tezra::UI::IUICore> uiCore = ::ServiceLocator<Tezra::UI::IUICore>::Service();
    Profile::IGUIPlayerInfo* info = uiCore ? uiCore->PlayerInfo() : nullptr;
    if (Profile::IGemsBarView* bar = info ? info->GemsBar() : nullptr)
        if (Engine::GameObject* object = bar->BarObject()) object->SetActive(false);
}
}  // namespace

void RezidEdUrereruRepickPopupView::ShowGemsBar() { HidePlayerGemsBar(); }

void RezidEdUrereruRepickPopupView::HideGemsBar() { HidePlayerGemsBar(); }

void RezidEdUrereruRepickPopupView::OnDestroy() {
    if (Tezra::UI::GUI::AnimatedButton* button = continueButton.Get()) button->ClearClickDelegates();
    if (Tezra::UI::GUI::AnimatedButton* button = repickButton.Get()) button->ClearClickDelegates();
    // Gone unanswered (a scene change): the offer ends declined instead of waiting on.
    std::shared_ptr<Actions> actions = std::exchange(m_actions, std::make_shared<Actions>());
    // Acts like a press on continue, so a registered presenter closes with false. Once it has
    // answered, its listeners are gone and nothing runs. The list was swapped out beforehand, so
    // removals made during the call act on the fresh, empty one.
    Invoke(actions->continuePressed);
    GUIPopup::OnDestroy();
}

namespace {

// The presenter's side of the component; once the component is gone it does nothing.
class RepickViewAdapter final : public ITowerManiaRepickPopupView {
public:
    // The presenter wants a shared_ptr to its view, but the popup stack returns a raw pointer.
    // This adapter is the shared object, and it looks the component up anew in each call instead
    // of relying on that pointer.
    explicit RepickViewAdapter(Engine::Ref<RezidEdUrereruRepickPopupView> view) : m_view(std::move(view)) {}
    ListenerId AddOnContinuePressed(Listener listener) override {
        auto* view = m_view.Get();
        // The presenter stores the 0 like a real id; removing it later does nothing, as the
        // component is gone by then too.
        return view ? view->AddOnContinuePressed(std::move(listener)) : 0;
    }
    void RemoveOnContinuePressed(ListenerId id) override {
        if (auto* view = m_view.Get()) view->RemoveOnContinuePressed(id);
    }
    ListenerId AddOnRepickPressed(Listener listener) override {
        auto* view = m_view.Get();
        return view ? view->AddOnRepickPressed(std::move(listener)) : 0;
    }
    void RemoveOnRepickPressed(ListenerId id) override {
        if (auto* view = m_view.Get()) view->RemoveOnRepickPressed(id);
    }
    void RegisterClickDelegates() override {
        if (auto* view = m_view.Get()) view->RegisterClickDelegates();
    }
    void SetRepickCost(int32_t repickCost) override {
        if (auto* view = m_view.Get()) view->SetRepickCost(repickCost);
    }
    void DisableAndroidBackButton() override {
        if (auto* view = m_view.Get()) view->DisableAndroidBackButton();
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        if (auto* view = m_view.Get()) return view->BackAfterTweenAsync();
        // An already completed task lets WaitForUserInputAndCloseAsync finish and deliver its
        // answer even though there is no popup left to animate.
        return Runtime::CompletedTask();
    }
    void ShowGemsBar() override {
        if (auto* view = m_view.Get()) view->ShowGemsBar();
    }
    void HideGemsBar() override {
        if (auto* view = m_view.Get()) view->HideGemsBar();
    }

private:
    Engine::Ref<RezidEdUrereruRepickPopupView> m_view;
};

}  // namespace

RezidEdUrereruRepickPopupFactory::RezidEdUrereruRepickPopupFactory(
    std::shared_ptr<Tezra::UI::IFullScreenPopupStack> popupStack)
    : m_popupStack(std::move(popupStack)) {}

std::shared_ptr<RezidEdUrereruRepickPopupPresenter> RezidEdUrereruRepickPopupFactory::Create(int32_t repickCost) {
    // A stack passed to the constructor takes precedence; the one from the UI core is the
    // fallback, so the factory can be built without arguments.
    Tezra::UI::IFullScreenPopupStack* stack = m_popupStack.get();
    if (stack == nullptr) {
        std::shared_ptr<Tezra::UI::IUICore> uiCore = ::ServiceLocator<Tezra::UI::IUICore>::Service();
        stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    }
    std::shared_ptr<Player::PlayerController> player = ::ServiceLocator<Player::PlayerController>::Service();
    std::shared_ptr<GameStates::IEventManager> events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (stack == nullptr || !player || !events)
        throw Runtime::InvalidOperationException(
            "The repick popup needs the popup stack, the player controller and the event manager.");
    std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler> confirmation;
    // Without a handler factory, confirmation stays null and the presenter buys without asking.
    if (auto handlers = ::ServiceLocator<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory>::Service())
        confirmation = handlers->Create();
    auto analytics = std::make_shared<Events::TowerMania::UI::TowerManiaRepickPopupAnalytics>(
        Analytics::PopupAnalyticsFactory::Create());
    // Services first: a refused Create leaves no popup behind.
    RezidEdUrereruRepickPopupView* view = stack->Show<RezidEdUrereruRepickPopupView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The repick popup cannot be shown.");
    // The player controller and the event manager were checked above, as the presenter throws on
    // null for both. The confirmation handler and the gem shop factory are passed on even when
    // null.
    return std::make_shared<RezidEdUrereruRepickPopupPresenter>(
        std::make_shared<RepickViewAdapter>(Engine::Ref<RezidEdUrereruRepickPopupView>(view)), std::move(analytics),
        std::make_shared<Commons::Vantor::EventManagerAdapter>(std::move(events)), std::move(player),
        std::move(confirmation), ::ServiceLocator<Shop::IGemShopFactory>::Service(), repickCost);
}

Runtime::Task<bool> RezidEdUrereruRepickPopupLauncher::LaunchAsync(int32_t repickCost) {
    std::shared_ptr<RezidEdUrereruRepickPopupPresenter> presenter;
    try {
        presenter = RezidEdUrereruRepickPopupFactory().Create(repickCost);
    } catch (const std::exception& error) {
        // Nothing was shown or paid: the run goes on without a repick.
        Engine::Debug::LogError(std::string("[RezidEdUrereruRepickPopupLauncher] No repick popup: ") + error.what());
        // The caller sees the same false as when the player declines, so a popup that cannot be
        // built needs no handling of its own.
        return Runtime::FromResult(false);
    }
    presenter->Initialize();
    // The local pointer ends with this function; from here the waiting coroutine's own shared
    // pointer keeps the presenter alive.
    return presenter->WaitForUserInputAndCloseAsync();
}

void RegisterRezidEdUrereruRepickSceneComponents() {
    // The component is registered under a literal string, so renaming the C++ class does not
    // change the registered name.
    Engine::ComponentRegistry::Register<RezidEdUrereruRepickPopupView>("RezidEdUrereru.RezidEdUrereruRepickPopupView");
    (void)Tezra::UI::TypeRef::Of<RezidEdUrereruRepickPopupView>();
}

}  // namespace Brask::Tezra::RezidEdUrereru::Repick
