/*
 * Puts the piggy bank on the scene and wires it together: the button and popup views carry out
 * their presenters' calls on engine widgets, and a factory builds the presenters around one
 * controller held in a static slot. The initializer installs the services and then makes the
 * controller. Pressing the button shows a popup whose context carries the popup presenter, and
 * Init connects the two until Hide or OnDestroy releases them. The same popup presenter serves
 * repeated openings, so that release must come before the next Init.
 */
#include "store/billing/PiggyBankViews.h"

#include <exception>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "player/account/Wallets.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::PiggyBank::UI {

namespace {

// Like the helpers below, does nothing for an empty reference, so a scene may leave a field unset.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetAllActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects) SetActive(object, active);
}

void SetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* l = label.Get()) l->SetText(text);
}

void SetLocalY(const Engine::Ref<Engine::Transform>& transform, float y) {
    if (Engine::Transform* t = transform.Get()) {
        // The whole position is read and written back so that x and z keep their values.
        Engine::Vector3 position = t->LocalPosition();
        position.y = y;
        t->SetLocalPosition(position);
    }
}

void SetLabelLocalY(const Engine::Ref<Engine::Widgets::Label>& label, float y) {
    if (Engine::Widgets::Label* l = label.Get()) {
        Engine::Vector3 position = l->Transform()->LocalPosition();
        position.y = y;
        l->Transform()->SetLocalPosition(position);
    }
}

std::shared_ptr<Tezra::UI::IUICore> LocatedUICore() { return ::ServiceLocator<Tezra::UI::IUICore>::Service(); }

// Answers null when the core, its player info or the gem bar is missing, so callers need a single
// check.
Profile::IGemsBarView* GemsBarOf(const std::shared_ptr<Tezra::UI::IUICore>& core) {
    Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
    return info != nullptr ? info->GemsBar() : nullptr;
}

}  // namespace

// ---- button ----

void PiggyBankButton::Initialize(std::shared_ptr<PiggyBankButtonPresenter> presenter,
                                 std::shared_ptr<Tezra::UI::UIInteractionLayer> layer) {
    if (!presenter) throw Runtime::ArgumentNullException("presenter");
    m_presenter = std::move(presenter);
    // The presenter fills the view before clicks are bound. It must already be stored, as the
    // click handler reaches it through m_presenter.
    m_presenter->Initialize(*this);
    if (Tezra::UI::GUI::Button* button = m_button.Get()) {
        // The click handler captures a reference and not `this`, and looks the button up at each
        // press, so a click after the button is gone finds null and does nothing.
        Engine::Ref<PiggyBankButton> self(this);
        button->SetClickDelegate(std::move(layer), [self]() -> std::shared_ptr<Tezra::UI::UIOperation> {
            if (PiggyBankButton* view = self.Get(); view != nullptr && view->m_presenter)
                view->m_presenter->OnIconPressed();
            // The operation is finished at once: the click does not wait for the popup it opened.
            return std::make_shared<Tezra::UI::FinishedOperation>();
        });
    }
}

void PiggyBankButton::UpdateGemsLabel(const std::string& text) { SetText(m_progressLabel, text); }

void PiggyBankButton::UpdateProgressBar(float fill) {
    if (Engine::Widgets::ProgressBar* bar = m_progressSprite.Get()) bar->SetValue(fill);
}

void PiggyBankButton::ToggleFullAnimation(bool on) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetBool("IsFull", on);
}

void PiggyBankButton::ToggleNotificationBadge(bool on) { SetActive(m_notificationBadge, on); }

void PiggyBankButton::SetHidden() { GameObject()->SetActive(false); }

void PiggyBankButton::OnDestroy() {
    // The presenter holds a raw pointer to this view and may be shared with other owners, so
    // dropping our share alone would not clear that pointer.
    if (m_presenter) m_presenter->Dispose();
    m_presenter.reset();
}

// ---- popup ----

void PiggyBankPopup::Init(std::shared_ptr<InitContextBase> context, Tezra::UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    // A null context and one of another type both give null here and end in the same exception.
    auto* piggyContext = dynamic_cast<PiggyBankPopupContext*>(context.get());
    if (piggyContext == nullptr || !piggyContext->Presenter)
        throw Runtime::InvalidOperationException(
            "The piggy bank popup needs a PiggyBankPopupContext with a presenter.");
    m_presenter = piggyContext->Presenter;
    // The factory passes no UI core in its context, so popups opened from the button take the
    // located one.
    m_uiCore = piggyContext->UICore ? piggyContext->UICore : LocatedUICore();
    m_walletGems = piggyContext->WalletGems;
    if (Profile::IGemsBarView* gems = GemsBarOf(m_uiCore)) {
        gems->AddDependency(this, true);
        // Remembers that the gem bar was really taken, so that ReleasePresenter gives back only
        // what was added.
        m_gemBarHeld = true;
    }
    // Comes after m_uiCore is set, because the presenter subscribes to purchase results here and
    // SetAdvisorText needs the core to show them.
    m_presenter->Initialize(*this);
    Audio::AudioManagerPort::PostEvent(WelcomeSound);
}

// Runs from both Hide and OnDestroy. The cleared flag and the emptied presenter turn the second
// call into a no-op, so the gem bar's dependency is removed once.
void PiggyBankPopup::ReleasePresenter() {
    if (m_gemBarHeld) {
        m_gemBarHeld = false;
        if (Profile::IGemsBarView* gems = GemsBarOf(m_uiCore)) gems->RemoveDependency(this, true);
    }
    if (m_presenter) m_presenter->Dispose();
    m_presenter.reset();
}

void PiggyBankPopup::Hide() {
    // The presenter lets go of the view before the base class hides it, so a purchase result that
    // comes later no longer reaches this popup.
    ReleasePresenter();
    GUIFullscreenPopup::Hide();
}

void PiggyBankPopup::OnDestroy() {
    ReleasePresenter();
    GUIFullscreenPopup::OnDestroy();
}

// Shows the exchange rate as a row of star, equals sign and gem: with \"1\" and \"5\", one star
// brings five gems. The message sits higher, at 26, than in the full state, which has no such row.
void PiggyBankPopup::SetSpeechBubbleFeed(const std::string& message, const std::string& starConversion,
                                         const std::string& gemConversion) {
    SetText(m_speechBubbleLabel, message);
    SetText(m_starConversionLabel, starConversion);
    SetText(m_gemConversionLabel, gemConversion);
    SetActive(m_starSprite, true);
    SetActive(m_gemSprite, true);
    SetActive(m_equalsSign, true);
    SetLabelLocalY(m_speechBubbleLabel, 26.0f);
}

void PiggyBankPopup::SetSpeechBubbleFull(const std::string& message) {
    SetText(m_speechBubbleLabel, message);
    // The two labels are emptied because only the sprites and the equals sign are switched off; an
    // earlier rate would otherwise stay on screen.
    SetText(m_starConversionLabel, "");
    SetText(m_gemConversionLabel, "");
    SetActive(m_starSprite, false);
    SetActive(m_gemSprite, false);
    SetActive(m_equalsSign, false);
    SetLabelLocalY(m_speechBubbleLabel, 7.0f);
}

// The bar takes the fraction itself, while the two heights arrive already converted to local y
// positions by the presenter.
void PiggyBankPopup::SetProgressMeter(const std::string& collectedGems, float progress, float amountContainerPosY,
                                      float thresholdLinePosY) {
    SetText(m_collectedAmountLabel, collectedGems);
    if (Engine::Widgets::ProgressBar* meter = m_progressMeter.Get()) meter->SetValue(progress);
    SetLocalY(m_amountContainer, amountContainerPosY);
    SetLocalY(m_thresholdLine, thresholdLinePosY);
}

void PiggyBankPopup::SetMiscTexts(const std::string& header, const std::string& description,
                                  const std::string& maxGems) {
    SetText(m_headerLabel, header);
    SetText(m_descriptionLabel, description);
    SetText(m_maxGemsLabel, maxGems);
}

// Empty has no piles of its own, so it is shown by hiding both sets. The other two states also set
// both lists, which keeps piles from an earlier state from staying visible.
void PiggyBankPopup::SetGemPilesEmpty() {
    SetAllActive(m_mediumPiles, false);
    SetAllActive(m_fullPiles, false);
}

void PiggyBankPopup::SetGemPilesFillingUp() {
    SetAllActive(m_fullPiles, false);
    SetAllActive(m_mediumPiles, true);
}

void PiggyBankPopup::SetGemPilesFull() {
    SetAllActive(m_mediumPiles, false);
    SetAllActive(m_fullPiles, true);
}

// The trigger names are plain strings and have to match the parameters of the animator in the
// scene.
void PiggyBankPopup::SetTrigger(const char* trigger) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(trigger);
}

void PiggyBankPopup::TriggerBankEmptyAnimation() { SetTrigger("Empty"); }
void PiggyBankPopup::TriggerBankFillingUpAnimation() { SetTrigger("FillingUp"); }
void PiggyBankPopup::TriggerBankFullAnimation() { SetTrigger("Full"); }

void PiggyBankPopup::TriggerPurchaseAnimationAndClose(int32_t gems) {
    SetTrigger("Purchase");
    StartCoroutine(PurchaseAnimationAndClose(gems));
}

Engine::Routine PiggyBankPopup::PurchaseAnimationAndClose(int32_t gems) {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        // The wallet is read as already holding the delivery, so the start of the count-up is
        // found by subtracting. With 1500 gems in the wallet and 200 delivered, the bar counts
        // from 1300 to 1500; a delivery of 0 gives equal ends and no visible change.
        const int32_t walletGems = m_walletGems ? m_walletGems() : gems;
        events->Send(Core::Player::Wallets::UpdateGemsVisually{walletGems - gems, walletGems});
    }
    // Back and purchase are both turned off for the wait, so the player can neither leave nor buy
    // again while the animation plays.
    if (Tezra::UI::GUI::Button* back = BackButton()) back->SetEnabled(false);
    SetPurchaseButtonEnabled(false);
    co_yield Engine::WaitForSeconds(CloseDelaySeconds);
    // Closes the popup once the delay of 1.25 seconds has passed.
    BackAfterTween();
}

// Disabling does not switch the button widget off: it turns the sprite grey and swaps the click
// handler for one that does nothing. Enabling installs the handler that leads to the presenter.
void PiggyBankPopup::SetPurchaseButtonEnabled(bool enabled) {
    Tezra::UI::GUI::Button* button = m_purchaseButton.Get();
    if (button == nullptr) return;
    if (!enabled) {
        if (Engine::Widgets::Sprite* sprite = m_purchaseButtonSprite.Get()) sprite->SetSpriteName(GreyButtonSprite);
        button->SetClickDelegate(
            GetInteractionLayer(),
            []() -> std::shared_ptr<Tezra::UI::UIOperation> {
                return std::make_shared<Tezra::UI::FinishedOperation>();
            },
            GetUICoordinator());
        return;
    }
    button->GameObject()->SetActive(true);
    Engine::Ref<PiggyBankPopup> self(this);
    button->SetClickDelegate(
        GetInteractionLayer(),
        [self]() -> std::shared_ptr<Tezra::UI::UIOperation> {
            // Both are looked up at the press. After ReleasePresenter the presenter is empty, so a
            // late click has no effect.
            if (PiggyBankPopup* popup = self.Get(); popup != nullptr && popup->m_presenter)
                popup->m_presenter->OnPressedPurchaseButton();
            return std::make_shared<Tezra::UI::FinishedOperation>();
        },
        GetUICoordinator());
}

void PiggyBankPopup::SetAdvisorText(const std::string& text, float duration) {
    Tezra::UI::GUIAdvisorCharacter* advisor = m_uiCore ? m_uiCore->Advisor() : nullptr;
    // Without an advisor the message goes to the log and the purchase flow carries on.
    if (advisor == nullptr) {
        Engine::Debug::LogWarning("[PiggyBank] No advisor to say: " + text);
        return;
    }
    advisor->SetText(text, duration, Tezra::UI::GUIAdvisorCharacter::Side::Right, "DarEzid");
}

void PiggyBankPopup::SetPriceLabel(const std::string& price) { SetText(m_priceLabel, price); }

// Only stored here, to be read through AnalyticsPopupId and AnalyticsPopupState; the location
// becomes the popup state.
void PiggyBankPopup::SetAnalyticsParameters(const std::string& identifier, const std::string& location) {
    m_analyticsPopupId = identifier;
    m_analyticsPopupState = location;
}

}  // namespace Brask::Tezra::PiggyBank::UI

namespace Brask::Tezra::PiggyBank {

namespace {

// The state shared by the factory's static methods.
struct Slot {
    PiggyBankFactoryServices services;
    std::shared_ptr<PiggyBankController> controller;
};

Slot& TheSlot() {
    // Being local to the function, the slot is built at first use and does not depend on the order
    // in which globals are initialised.
    static Slot slot;
    return slot;
}

}  // namespace

// Presenters built earlier hold their own copies of the callbacks, so a change reaches only those
// made afterwards.
void PiggyBankFactory::SetServices(PiggyBankFactoryServices services) { TheSlot().services = std::move(services); }

std::shared_ptr<PiggyBankController> PiggyBankFactory::EnsureController() {
    Slot& slot = TheSlot();
    // If the callback throws or answers null, the slot stays empty and the next call tries again.
    if (!slot.controller && slot.services.CreateController) slot.controller = slot.services.CreateController();
    return slot.controller;
}

// Unlike EnsureController, makes nothing when the slot is empty.
std::shared_ptr<PiggyBankController> PiggyBankFactory::CachedController() { return TheSlot().controller; }

void PiggyBankFactory::Reset() {
    // Releases the slot's share only; a presenter still holding the controller keeps it alive.
    TheSlot().controller.reset();
    TheSlot().services = {};
}

std::shared_ptr<UI::PiggyBankButtonPresenter> PiggyBankFactory::TryCreatePiggyBankButtonPresenter() {
    std::shared_ptr<PiggyBankController> controller = EnsureController();
    if (!controller) return nullptr;
    if (!controller->IsFeatureAvailable()) {
        // With the slot cleared, the next attempt makes a fresh controller and asks about the
        // feature again.
        TheSlot().controller.reset();
        return nullptr;
    }
    const PiggyBankFactoryServices services = TheSlot().services;
    // If neither source has an adapter, the PopupPresenter constructor throws
    // ArgumentNullException.
    auto localization = services.Localization
                            ? services.Localization
                            : ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    std::function<int32_t(const std::string&)> claim = services.ClaimDelivery;
    // Calling an empty std::function would throw, so a stand-alone callback reporting 0 gems takes
    // its place.
    if (!claim) claim = [](const std::string&) { return 0; };
    // The claim callback does not keep the controller alive by itself; should the controller be
    // gone, it answers 0 gems without claiming.
    std::weak_ptr<PiggyBankController> weakController = controller;
    auto popupPresenter = std::make_shared<UI::PopupPresenter>(controller, localization, [weakController, claim] {
        auto held = weakController.lock();
        return held ? claim(held->ProductId()) : 0;
    });
    std::function<Tezra::UI::IFullScreenPopupStack*()> stackOf = services.PopupStack;
    if (!stackOf) stackOf = [] { return Tezra::UI::CurrentFullScreenPopupStack(); };
    std::function<int32_t()> walletGems = services.WalletGems;
    // One popup presenter is captured here and reused for each opening. Each popup's Init
    // subscribes it again after the previous popup has disposed it.
    return std::make_shared<UI::PiggyBankButtonPresenter>(controller, [popupPresenter, stackOf, walletGems] {
        // The stack is looked up at each press, not when the presenter is built, so the popup
        // opens on the one current at that moment.
        Tezra::UI::IFullScreenPopupStack* stack = stackOf();
        if (stack == nullptr) {
            Engine::Debug::LogError("[PiggyBank] No popup stack: the piggy bank popup cannot open.");
            return;
        }
        // The null UI core makes the popup's Init fall back to the service locator.
        auto context = std::make_shared<UI::PiggyBankPopupContext>(popupPresenter, nullptr);
        context->WalletGems = walletGems;
        stack->Show<UI::PiggyBankPopup>(std::move(context));
    });
}

void PiggyBankInitializer::DescribeType(Runtime::TypeDescription<PiggyBankInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

PiggyBankInitializer::PiggyBankInitializer(PiggyBankFactoryServices services) : m_services(std::move(services)) {}

Runtime::Task<void> PiggyBankInitializer::InitializeAsync() {
    // Must come first: EnsureController takes its creation callback from these services.
    PiggyBankFactory::SetServices(m_services);
    // An error is logged and start-up goes on with an empty slot. Nothing here is awaited, so the
    // work is done by the time the task completes.
    try {
        PiggyBankFactory::EnsureController();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[PiggyBank] No piggy bank this session: ") + error.what());
    }
    co_return;
}

void RegisterPiggyBankComponents() {
    // The keys are written out separately from the class names, so renaming a class does not
    // change its key.
    Engine::ComponentRegistry::Register<UI::PiggyBankButton>("PiggyBankButton");
    Engine::ComponentRegistry::Register<UI::PiggyBankPopup>("PiggyBankPopup");
    (void)Tezra::UI::TypeRef::Of<UI::PiggyBankButton>();
    (void)Tezra::UI::TypeRef::Of<UI::PiggyBankPopup>();
}

}  // namespace Brask::Tezra::PiggyBank
