/*
 * Shows the screens that end a standard run: the respawn offer, the screen for the collected
 * apples and the cloud wipe. Each show routine opens its popup through a shared helper and then
 * waits until the popup has closed, so the caller's sequence resumes only afterwards. While open,
 * a popup borrows an info bar (gems or food) by registering itself as a dependency, and must give
 * it back on every way out. When a screen cannot be shown, the run still goes on: the offer is
 * skipped, the apples are credited directly and the reset runs at once.
 */
#include "pet/jetpack/JetpackRunEndScreenViews.h"

#include <utility>

#include "bootstrap/ports/ui/UICoreServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Localization.h"
#include "pet/jetpack/JetpackRunAudio.h"
#include "pet/jetpack/JetpackRunEndScreens.h"
#include "pet/shop/FoodShopLauncher.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Pet::Jetpack {

namespace {

// Null when no UI core is registered, so callers have to check before asking for a bar.
Profile::IGUIPlayerInfo* PlayerInfo() {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    return uiCore ? uiCore->PlayerInfo() : nullptr;
}

UI::IFullScreenPopupStack* PopupStack() {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    return uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
}

// The owner passed here is the key under which the bar is held; GiveBack has to get the same one.
// The bar's "more" button is hidden first. A null bar is accepted, so callers need not test for
// it.
void Borrow(Profile::IInfoBarView* bar, const UI::DependencyOwner& owner) {
    if (bar == nullptr) return;
    if (UI::GUI::Button* more = bar->GetMoreButton()) more->GameObject()->SetActive(false);
    bar->AddDependency(owner, true);
}

void GiveBack(Profile::IInfoBarView* bar, const UI::DependencyOwner& owner) {
    if (bar != nullptr) bar->RemoveDependency(owner, true);
}

// Popup must provide TemplatePath and an InitContext that can be built from the view model.
// Returns null, after logging, when there is no stack or a Runtime::Exception is thrown; other
// exception types pass through to the caller.
template <class Popup, class ViewModel>
Popup* ShowPopup(std::shared_ptr<ViewModel> viewModel) {
    UI::IFullScreenPopupStack* stack = PopupStack();
    if (stack == nullptr) {
        Engine::Debug::LogError(std::string("[JetpackRun] No popup stack to show ") + Popup::TemplatePath + " on.");
        return nullptr;
    }
    try {
        return stack->ShowTemplate<Popup>(Popup::TemplatePath,
                                          std::make_shared<typename Popup::InitContext>(std::move(viewModel)));
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string("[JetpackRun] ") + Popup::TemplatePath +
                                " could not be shown: " + error.Message());
        return nullptr;
    }
}

}  // namespace

// Respawn popup -------------------------------------------------------------------------------

const char* GUIJetpackRunRespawnPopup::MessageKey(int32_t distanceStatus) {
    using Status = JetpackRunRespawnPopupViewModel::DistanceStatus;
    // Every status other than the two record cases, including a number that matches no enumerator,
    // gets the default message.
    switch (static_cast<Status>(distanceStatus)) {
        case Status::NewRecord:
            return "Flappy-Hatchling-Respawn4";
        case Status::AlmostNewRecord:
            return "Flappy-Hatchling-Respawn3";
        default:
            return "Flappy-Hatchling-Respawn5";
    }
}

void GUIJetpackRunRespawnPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                     UI::FullScreenPopupStack& popupStack,
                                     std::shared_ptr<UI::UICoordinator> coordinator) {
    // The context is passed as a copy, not moved, because it is still read below.
    GUIPopup::Init(context, popupStack, std::move(coordinator));
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own || !own->ViewModel)
        throw Runtime::InvalidCastException("The respawn popup needs a context with its view model.");
    m_viewModel = own->ViewModel;
    if (auto* label = m_messageLabel.Get())
        label->SetText(
            Engine::Widgets::Localization::Get(MessageKey(static_cast<int32_t>(m_viewModel->CurrentDistanceStatus()))));
    if (Profile::IGUIPlayerInfo* info = PlayerInfo()) {
        m_currencyBar = info->GemsBar();
        Borrow(m_currencyBar.Get(), this);
    }
    if (auto* price = m_priceLabel.Get()) price->SetGemPrice(m_viewModel->RespawnCost(), true, true);
    const std::shared_ptr<UI::UIInteractionLayer> layer = GetInteractionLayer();
    if (auto* respawn = m_buttonRespawn.Get()) respawn->SetClickDelegate(layer, [this] { return Respawn(); });
    if (auto* decline = collect.Get()) decline->SetClickDelegate(layer, [this] { return Close(); });
}

void GUIJetpackRunRespawnPopup::Start() {
    for (UI::GUI::Button* button : {m_buttonRespawn.Get(), collect.Get()})
        if (button != nullptr) button->GameObject()->SetActive(true);
}

// The returned operation stands for the whole click: after a purchase it is the closing tween,
// otherwise it stays open until the shop task completes.
std::shared_ptr<UI::UIOperation> GUIJetpackRunRespawnPopup::Respawn() {
    if (!m_viewModel) return std::make_shared<UI::FinishedOperation>();
    const Player::PurchaseStatus status = m_viewModel->PurchaseRespawn();
    if (status == Player::PurchaseStatus::Success) return BackAfterTween();
    // Too few gems: the popup stays while the player buys some.
    auto operation = std::make_shared<UI::AsyncOperation>();
    // Kept as a member so that OnDestroy can finish it if the popup goes away while the shop is
    // still open.
    m_shopOperation = operation;
    StartCoroutine(WaitForShop(operation));
    return operation;
}

Engine::Routine GUIJetpackRunRespawnPopup::WaitForShop(std::shared_ptr<UI::AsyncOperation> operation) {
    // The task is polled once per frame and its result is not read: whether or not gems were
    // bought, the popup stays and the player has to press respawn again.
    Runtime::Task<> shop = m_viewModel->PurchaseCurrency();
    while (!shop.IsCompleted()) co_yield nullptr;
    operation->MarkAsFinished();
}

std::shared_ptr<UI::UIOperation> GUIJetpackRunRespawnPopup::Close() {
    Back();
    return std::make_shared<UI::FinishedOperation>();
}

void GUIJetpackRunRespawnPopup::TearDown() {
    ReleaseCurrencyBar();
    GUIPopup::TearDown();
}

// Clearing the reference makes a second call harmless, which matters because both TearDown and
// OnDestroy come here.
void GUIJetpackRunRespawnPopup::ReleaseCurrencyBar() {
    GiveBack(m_currencyBar.Get(), this);
    m_currencyBar = nullptr;
}

void GUIJetpackRunRespawnPopup::OnDestroy() {
    ReleaseCurrencyBar();
    // Destroying the popup also ends its coroutines, so WaitForShop would no longer finish the
    // operation and whoever waits for it would wait forever.
    if (m_shopOperation) m_shopOperation->MarkAsFinished();
    m_shopOperation.reset();
    GUIPopup::OnDestroy();
}

// Reward screen -------------------------------------------------------------------------------

void GUIJetpackRunRewardScreen::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own || !own->ViewModel)
        throw Runtime::InvalidCastException("The reward screen needs a context with its view model.");
    m_viewModel = own->ViewModel;
    // The bar is switched off while hidden.
    if (auto* bar = Engine::Object::FindObjectOfType<Hatchling::GUIFoodBar>(true)) {
        // Remembered so that ReleaseFoodBar returns this same bar; without a food bar in the scene
        // the screen works on without one.
        m_foodBar = bar;
        Borrow(bar, this);
    }
    const int32_t apples = m_viewModel->PickupsConsumedThisRun();
    if (auto* label = m_labelRewardMessage.Get())
        label->SetText(Engine::Widgets::Localization::Format(JetpackRunRewardMessageKey(apples), apples));
    // One apple shows the singular graphics, three show the plural ones, and zero shows neither.
    if (auto* singular = m_appleGraphicsSingular.Get()) singular->SetActive(apples == 1);
    if (auto* plural = m_appleGraphicsPlural.Get()) plural->SetActive(apples > 1);
    PostJetpackSound(REWARD_SOUND, GameObject());
    StartCoroutine(RewardSequence());
}

// The bar is held through both delays, so it is still there when the food is added, and is
// released before the closing tween starts. TearDown then finds the food claimed and the bar
// returned, and does neither again.
Engine::Routine GUIJetpackRunRewardScreen::RewardSequence() {
    co_yield Engine::WaitForSeconds(m_claimFoodDelay);
    ClaimFood();
    co_yield Engine::WaitForSeconds(m_closeDelay);
    ReleaseFoodBar();
    BackAfterTween();
}

void GUIJetpackRunRewardScreen::ClaimFood() {
    if (m_foodClaimed || !m_viewModel) return;
    // Set before the update, so the apples are credited at most once even though the sequence and
    // TearDown both call this.
    m_foodClaimed = true;
    m_viewModel->UpdateClientFood();
}

void GUIJetpackRunRewardScreen::TearDown() {
    // Closed before its sequence claimed them, the apples still go to the pet.
    ClaimFood();
    ReleaseFoodBar();
    GUIFullscreenPopup::TearDown();
}

void GUIJetpackRunRewardScreen::ReleaseFoodBar() {
    GiveBack(m_foodBar.Get(), this);
    m_foodBar = nullptr;
}

// The game's end-of-run screens ---------------------------------------------------------------

Engine::Routine JetpackRunEndOfRunScreens::ShowRespawnPopup(
    std::shared_ptr<JetpackRunRespawnPopupViewModel> viewModel) {
    GUIJetpackRunRespawnPopup* popup = ShowPopup<GUIJetpackRunRespawnPopup>(std::move(viewModel));
    // Ending here without a purchase leaves the view model as it was, as if the offer had been
    // declined.
    if (popup == nullptr) co_return;
    co_yield popup->WaitUntilClosed();
}

Engine::Routine JetpackRunEndOfRunScreens::ShowRewardScreen(
    std::shared_ptr<JetpackRunDebriefScreenViewModel> viewModel) {
    // A second reference, because the parameter is moved into the popup's context and would be
    // empty in the fallback below.
    const std::shared_ptr<JetpackRunDebriefScreenViewModel> debrief = viewModel;
    GUIJetpackRunRewardScreen* screen = ShowPopup<GUIJetpackRunRewardScreen>(std::move(viewModel));
    if (screen == nullptr) {
        if (debrief) debrief->UpdateClientFood();  // the apples are the pet's all the same
        co_return;
    }
    co_yield screen->WaitUntilClosed();
}

void JetpackRunEndOfRunScreens::ShowResetTransition(std::function<void()> onResetRun) {
    auto provider = ::ServiceLocator<UI::IUIRootProvider>::Service();
    Engine::Transform* root = provider ? provider->UIRoot() : nullptr;
    GUIJetpackRunResetTransition* transition = nullptr;
    try {
        transition =
            Engine::Templates::InstantiateComponent<GUIJetpackRunResetTransition>(ResetTransitionTemplatePath, root);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[JetpackRun] The cloud transition could not be made: " + error.Message());
    }
    // Without clouds nothing would ever raise the reset event, so the callback runs immediately
    // and the run is still reset.
    if (transition == nullptr) {
        if (onResetRun) onResetRun();
        return;
    }
    // Connections of earlier wipes that are no longer connected are dropped here, which keeps the
    // list from growing with each retry.
    std::erase_if(m_transitions, [](const Runtime::Connection& connection) { return !connection.Connected(); });
    m_transitions.push_back(transition->ResetRun().Subscribe(std::move(onResetRun)));
}

}  // namespace Brask::Tezra::Pet::Jetpack
