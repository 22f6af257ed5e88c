/*
 * Fills and runs the purchase popup. CreateEventShopConfirmationPopup makes the component, calls
 * Init to bind the buy button and returns an adapter through which the setup, text and price calls
 * arrive. Each setup method chooses between the standard container and the evolution row, and
 * records the displayed object in m_currentContainer, which HideItem later switches off.
 * Initialize has to supply m_popupView before Init runs, since binding, showing and closing all
 * depend on it.
 */
#include "events/currency/shop/EventShopConfirmationPopupView.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/screens/HandoutServices.h"
#include "server/model/rewards/RewardType.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/IPopupView.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GUIConnectingPopup.h"

namespace Brask::Tezra::Events::Currency::Shop {

namespace {

constexpr const char* kConfirmationPopupLogTag = "[EventShopConfirmationPopupView] ";

using ConfirmationRewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

// A reward that is not a costume gives a default part id instead of failing, so the setups below
// go on with that id.
Costumes::CostumePartId ConfirmationPopupCostumePart(const Rewards::IReward& reward) {
    const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(&reward);
    return costume ? costume->CostumePartId() : Costumes::CostumePartId();
}

}  // namespace

// Keeps only the address; the popup view is owned elsewhere and has to outlive its use here.
void EventShopConfirmationPopupView::Initialize(UI::IPopupView& popupView) { m_popupView = &popupView; }

void EventShopConfirmationPopupView::Init(EventShopConfirmationContext context) {
    m_itemPresenter = std::move(context.itemPresenter);
    // The click binding needs the popup view's interaction layer and coordinator. Without the view
    // the button is left as the scene set it up.
    if (m_buyButton && m_popupView != nullptr) {
        m_buyButton->SetEnabled(true, true);
        // The delegate holds an engine reference instead of a bare this, so a click that comes
        // after the component is destroyed finds null.
        Engine::Ref<EventShopConfirmationPopupView> self(this);
        m_buyButton->SetClickDelegate(
            m_popupView->GetInteractionLayer(),
            [self]() -> std::shared_ptr<UI::UIOperation> {
                EventShopConfirmationPopupView* view = self.Get();
                std::shared_ptr<EventShopItemPresenter> presenter =
                    view != nullptr ? view->m_itemPresenter.lock() : nullptr;
                // With the view or the presenter gone, the button still receives an operation, one
                // that is already finished, and not a null pointer.
                if (!presenter) return std::make_shared<UI::FinishedOperation>();
                return presenter->OnBuyClicked();
            },
            m_popupView->GetUICoordinator());
    }
    // Hidden until ShowPurchasesLeftLabel turns it on, so that call has to come after Init or its
    // label disappears again.
    if (m_purchasesLeftLabel) m_purchasesLeftLabel->GameObject()->SetActive(false);
}

// Sets both objects on every call, so switching from one setup to the other leaves no trace of the
// former on screen.
void EventShopConfirmationPopupView::ShowStandardContainer(bool standard) {
    if (m_standardContainer) m_standardContainer->SetActive(standard);
    if (m_evolutionView) m_evolutionView->GameObject()->SetActive(!standard);
}

// Shows the reward as a newly made art container. Without the art service or a reward no container
// is made, m_currentContainer keeps its earlier value, and the standard container is still shown.
void EventShopConfirmationPopupView::NormalSetup(Rewards::RewardPtr reward) {
    if (m_flockpowerBadge) m_flockpowerBadge->Deactivate();
    auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (art && reward) {
        // The number appears only from two pieces up: an amount of 1 gives plain art, an amount of
        // 3 gives art with the number at its side.
        const Rewards::RewardContainerType layout = reward->Amount() < 2
                                                        ? Rewards::RewardContainerType::WithArt
                                                        : Rewards::RewardContainerType::WithArtAndSideNumberFurtherAway;
        // Read before the call below, because reward is moved into it and must not be used
        // afterwards.
        const bool costume = reward->RewardType() == ConfirmationRewardType::Costume;
        auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
        const Rewards::RewardDisplayContext display(std::nullopt, false, false, "",
                                                    Rewards::RewardModels::RewardSource::Empty);
        Engine::GameObject* made =
            art->CreateContainerWithAmountLabel(std::move(reward), Rewards::Size::Medium, layout, false,
                                                m_popupView != nullptr ? m_popupView->GetRenderQueue() : 0,
                                                locale ? locale->CurrentLocale() : "", display, "", std::nullopt, "");
        if (made != nullptr) {
            // Costumes have a parent of their own in the scene. If the chosen parent is not set,
            // the container hangs under the popup's own transform so that it still belongs to the
            // popup.
            Engine::Transform* parent = costume ? m_costumeItemParent.Get() : m_itemParent.Get();
            made->Transform()->SetParent(parent != nullptr ? parent : Transform(), false);
            m_currentContainer = Engine::Ref<Engine::GameObject>(made);
        }
    }
    ShowStandardContainer(true);
}

// Shows the costume on its bird through the flock already in the scene; unlike NormalSetup it
// creates no container.
void EventShopConfirmationPopupView::CostumeSetup(Rewards::RewardPtr costumeReward, bool duplicateCostume,
                                                  const std::string& flockpowerValue) {
    const Costumes::CostumePartId part =
        costumeReward ? ConfirmationPopupCostumePart(*costumeReward) : Costumes::CostumePartId();
    if (m_flockpowerBadge) m_flockpowerBadge->Activate(part.SetId, flockpowerValue);
    if (m_duplicateHatElements) m_duplicateHatElements->SetActive(duplicateCostume);
    if (UI::VisualBirdFlock* flock = m_birdFlock.Get()) {
        // Drops the loaders of the other birds before Init, so the flock is initialised with just
        // the bird this costume belongs to.
        flock->RemoveAllLoadersExcept(part.BirdId);
        flock->Init(BirdFlockRenderQueue, true, part.SetId, false, false, false, true);
        // The current container is the whole flock object, so HideItem switches off the flock
        // itself.
        m_currentContainer = Engine::Ref<Engine::GameObject>(flock->GameObject());
    }
    ShowStandardContainer(true);
}

// Fills one mannequin per boost and swaps the standard container for the evolution row.
void EventShopConfirmationPopupView::EvolutionEventSetup(Rewards::RewardPtr evolutionReward,
                                                         CostumeEvolutionTier targetEvolution,
                                                         const std::vector<int32_t>& flockpowerBoosts) {
    const Costumes::CostumePartId part =
        evolutionReward ? ConfirmationPopupCostumePart(*evolutionReward) : Costumes::CostumePartId();
    if (EventShopEvolutionConfirmationView* row = m_evolutionView.Get()) {
        // The position in the list is the mannequin's index: boosts of 10 and 25 activate index 0
        // with "10" and index 1 with "25". An empty list activates none, yet the row is still
        // shown.
        for (size_t i = 0; i < flockpowerBoosts.size(); ++i) {
            row->ActivateMannequinComponent(part, static_cast<int32_t>(i), std::to_string(flockpowerBoosts[i]),
                                            targetEvolution);
        }
        m_currentContainer = Engine::Ref<Engine::GameObject>(row->GameObject());
    }
    ShowStandardContainer(false);
}

void EventShopConfirmationPopupView::SetTexts(const std::string& title, const std::string& description) {
    if (m_titleLabel) m_titleLabel->SetText(title);
    if (m_descriptionLabel) m_descriptionLabel->SetText(description);
}

// canBuy changes only the colour of the price. The button stays enabled from Init, so a click on
// an unaffordable item still reaches OnBuyClicked.
void EventShopConfirmationPopupView::SetPrice(const std::string& price,
                                              std::shared_ptr<::Engine::Sprite> currencySprite, bool canBuy) {
    if (Engine::Widgets::Label* label = m_costLabel.Get()) {
        label->SetText(price);
        label->SetColor(canBuy ? m_canAffordColor : m_cannotAffordColor);
    }
    // A null sprite leaves the badge with the picture it already has.
    if (Engine::Widgets::Sprite2D* badge = m_currencyBadge.Get(); badge != nullptr && currencySprite) {
        badge->SetSprite2D(std::move(currencySprite));
    }
}

void EventShopConfirmationPopupView::ShowPurchasesLeftLabel(const std::string& text) {
    if (Engine::Widgets::Label* label = m_purchasesLeftLabel.Get()) {
        label->SetText(text);
        label->GameObject()->SetActive(true);
    }
}

void EventShopConfirmationPopupView::SetAdditionalFlockpowerForDuplicates(const std::string& text) {
    if (m_additionalFlockpowerLabel) m_additionalFlockpowerLabel->SetText(text);
}

// The advisor belongs to the UI core and not to this popup. When either is absent the text goes to
// the log as a warning and the caller carries on.
void EventShopConfirmationPopupView::ShowAdvisoryBird(const std::string& text, float seconds) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
    if (advisor == nullptr) {
        Engine::Debug::LogWarning(std::string(kConfirmationPopupLogTag) + "No advisor to say: " + text);
        return;
    }
    advisor->SetText(text, seconds, UI::GUIAdvisorCharacter::Side::Right, "DarEzid", Engine::Vector3{});
}

// Starts the purchase particles as well as hiding the item. Only the current container is switched
// off; the title, price and button stay as they are.
void EventShopConfirmationPopupView::HideItem() {
    for (const auto& particles : m_purchaseParticles) {
        if (Engine::ParticleSystem* system = particles.Get()) system->Play();
    }
    if (Engine::GameObject* container = m_currentContainer.Get()) container->SetActive(false);
}

void EventShopConfirmationPopupView::ShowConnectingPopup() {
    try {
        // A standard exception here is logged and goes no further, so the caller's flow continues
        // without a connecting popup. The assignment is then skipped, and with nothing stored
        // earlier CloseConnectingPopup returns at once.
        m_connectingPopup = UI::ConnectingPopupStack().ShowConnectingPopup(
            UI::GUIConnectingPopupInitContext{UI::ConnectionType::InternetConnection});
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    }
}

Runtime::Task<void> EventShopConfirmationPopupView::CloseConnectingPopup() {
    // Moving the pointer out empties the member before the wait, so a second call made meanwhile
    // returns immediately. The local copy keeps the popup alive until its closing tween has ended.
    std::shared_ptr<UI::IConnectingPopup> popup = std::move(m_connectingPopup);
    if (!popup) co_return;
    co_await ::RoutineHelper::RunRoutineAsTask(popup->BackAfterTween());
}

Runtime::Task<void> EventShopConfirmationPopupView::BackAfterTween() {
    if (m_closing || m_popupView == nullptr) co_return;
    // Set before the wait, so a second call during the tween does not close the popup twice; that
    // call returns at once and does not wait for the first. The flag is not cleared again in this
    // class.
    m_closing = true;
    co_await m_popupView->BackAfterTweenAsync();
}

Runtime::Task<void> EventShopConfirmationPopupView::ShowAndWaitUntilClosedAsync() {
    auto* popup = GameObject()->GetComponent<UI::GUIFullscreenPopup>();
    if (m_popupView == nullptr || popup == nullptr) co_return;
    // The popup can be destroyed while ShowAsync is awaited, which would leave the bare pointer
    // dangling. The reference is tested after the wait, and a destroyed popup counts as closed.
    Engine::Ref<UI::GUIFullscreenPopup> held(popup);
    co_await m_popupView->ShowAsync();
    if (!held) co_return;
    co_await held->WaitUntilClosedAsync();
}

void EventShopConfirmationPopupView::OnDestroy() {
    // Releases the click delegate bound in Init together with the reference it captured.
    if (m_buyButton) m_buyButton->ClearClickDelegates();
}

// The adapter looks the view up anew on each call, because the popup can be destroyed between two
// calls of its holder. The void methods then drop their arguments silently.
void EventShopConfirmationPopupViewAdapter::NormalSetup(Rewards::RewardPtr reward) {
    if (auto* view = m_view.Get()) view->NormalSetup(std::move(reward));
}

void EventShopConfirmationPopupViewAdapter::CostumeSetup(Rewards::RewardPtr costumeReward, bool duplicateCostume,
                                                         const std::string& flockpowerValue) {
    if (auto* view = m_view.Get()) view->CostumeSetup(std::move(costumeReward), duplicateCostume, flockpowerValue);
}

void EventShopConfirmationPopupViewAdapter::EvolutionEventSetup(Rewards::RewardPtr evolutionReward,
                                                                CostumeEvolutionTier targetEvolution,
                                                                const std::vector<int32_t>& flockpowerBoosts) {
    if (auto* view = m_view.Get())
        view->EvolutionEventSetup(std::move(evolutionReward), targetEvolution, flockpowerBoosts);
}

void EventShopConfirmationPopupViewAdapter::SetTexts(const std::string& title, const std::string& description) {
    if (auto* view = m_view.Get()) view->SetTexts(title, description);
}

void EventShopConfirmationPopupViewAdapter::SetPrice(const std::string& price,
                                                     std::shared_ptr<::Engine::Sprite> currencySprite, bool canBuy) {
    if (auto* view = m_view.Get()) view->SetPrice(price, std::move(currencySprite), canBuy);
}

void EventShopConfirmationPopupViewAdapter::ShowPurchasesLeftLabel(const std::string& text) {
    if (auto* view = m_view.Get()) view->ShowPurchasesLeftLabel(text);
}

void EventShopConfirmationPopupViewAdapter::SetAdditionalFlockpowerForDuplicates(const std::string& text) {
    if (auto* view = m_view.Get()) view->SetAdditionalFlockpowerForDuplicates(text);
}

void EventShopConfirmationPopupViewAdapter::ShowAdvisoryBird(const std::string& text, float seconds) {
    if (auto* view = m_view.Get()) view->ShowAdvisoryBird(text, seconds);
}

void EventShopConfirmationPopupViewAdapter::HideItem() {
    if (auto* view = m_view.Get()) view->HideItem();
}

void EventShopConfirmationPopupViewAdapter::ShowConnectingPopup() {
    if (auto* view = m_view.Get()) view->ShowConnectingPopup();
}

// Passes the view's own task through. With the view gone it returns a completed task, so a caller
// that awaits it goes straight on.
Runtime::Task<void> EventShopConfirmationPopupViewAdapter::CloseConnectingPopup() {
    if (auto* view = m_view.Get()) return view->CloseConnectingPopup();
    return Runtime::CompletedTask();
}

Runtime::Task<void> EventShopConfirmationPopupViewAdapter::BackAfterTween() {
    if (auto* view = m_view.Get()) return view->BackAfterTween();
    return Runtime::CompletedTask();
}

// A destroyed view reports completion at once, which the caller cannot tell from a popup that was
// shown and closed.
Runtime::Task<void> EventShopConfirmationPopupViewAdapter::ShowAndWaitUntilClosedAsync() {
    if (auto* view = m_view.Get()) return view->ShowAndWaitUntilClosedAsync();
    return Runtime::CompletedTask();
}

std::shared_ptr<IEventShopConfirmationPopupView> CreateEventShopConfirmationPopup(
    EventShopConfirmationContext context) {
    // Stays null both when creation throws a standard exception and when the stack returns null,
    // so the one check below covers the two cases.
    EventShopConfirmationPopupView* created = nullptr;
    try {
        UI::LazyPopupStackAdapter stack;
        created = stack.CreateAndInit<EventShopConfirmationPopupView>();
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    }
    if (created == nullptr) {
        Engine::Debug::LogError(std::string(kConfirmationPopupLogTag) + "The confirmation popup cannot be made.");
        return nullptr;
    }
    // Has to follow CreateAndInit: Init binds the buy button only if m_popupView is already set.
    created->Init(std::move(context));
    return std::make_shared<EventShopConfirmationPopupViewAdapter>(Engine::Ref(created));
}

// Registration happens only when this is called, not by linking or including the class, so it has
// to run before the component is looked up by its registered name.
void RegisterEventShopConfirmationPopupSceneComponents() {
    Engine::ComponentRegistry::Register<EventShopConfirmationPopupView>("Events.EventShopConfirmationPopupView");
    (void)UI::TypeRef::Of<EventShopConfirmationPopupView>();
}

}  // namespace Brask::Tezra::Events::Currency::Shop
