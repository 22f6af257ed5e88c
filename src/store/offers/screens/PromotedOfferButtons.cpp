/*
 * Picks one offer for a start screen button, shows its countdown and icon, and opens its screen on
 * a press. Init connects the button to the offer controller, and UpdateState is the hub after
 * that: it runs at the end of Init, on a change of the active offers and when the button closes.
 * UpdateState stores its choice in m_offer, from which the countdown, the icon and the press work.
 * The two concrete buttons differ in how they choose and what a press opens. A press hands back an
 * operation that finishes once what it opened is over, or at once if nothing opens.
 */
#include "store/offers/screens/PromotedOfferButtons.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "runtime/Exception.h"
#include "saga/ports/store/Offers.h"
#include "store/offers/OfferController.h"
#include "store/offers/screens/OfferWidgets.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace Brask::Tezra::Offers {

namespace {

// Opens `offer` and finishes `operation` when its screen has closed, or when the routine is
// stopped with its button.
Engine::Routine OpenOffer(std::shared_ptr<OfferPopupHandler> handler, std::shared_ptr<OfferBase> offer,
                          Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<UI::AsyncOperation> operation) {
    // The destructor does the finishing because it runs on each way out of the started body: the
    // early return, the normal end, an exception, and destruction of the routine while it is
    // suspended at the yield.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() { operation->MarkAsFinished(); }
    } finish{std::move(operation)};
    if (!handler) {
        Engine::Debug::LogError("[OfferButton] No offer popup handler: the offer is not opened");
        co_return;
    }
    co_yield handler->ShowOfferScreen(false, std::move(offer), entryPoint, nullptr, nullptr, false, nullptr);
}

// For presses that open nothing: the caller gets an operation that is already over and does not
// wait.
std::shared_ptr<UI::UIOperation> Finished() { return std::make_shared<UI::FinishedOperation>(); }

}  // namespace

// May be called again, with another controller too. A null controller throws before anything is
// changed; a null popup handler is accepted here and only logged when a press needs it.
void OfferStartScreenButtonBase::Init(std::shared_ptr<OfferController> offerController,
                                      std::shared_ptr<OfferPopupHandler> offerPopupHandler,
                                      Shop::IAPScreenEntryPointType entryPoint,
                                      std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (!offerController) throw Runtime::ArgumentNullException("offerController");
    // The id belongs to the controller that gave it, so this has to come before m_offerController
    // is replaced. An id of 0 means no listener is registered.
    if (m_isInitialized && m_offerController && m_listener != 0) m_offerController->RemoveListener(m_listener);
    m_listener = 0;
    m_offerController = std::move(offerController);
    m_offerPopupHandler = std::move(offerPopupHandler);
    m_analyticsEntryPoint = entryPoint;
    // The callbacks below can be called after the button is destroyed, so they hold this reference
    // and test it instead of using a plain this.
    Engine::Ref<OfferStartScreenButtonBase> self(this);
    if (UI::GUI::Button* button = m_button.Get()) {
        button->SetClickDelegate(std::move(layer), [self]() -> std::shared_ptr<UI::UIOperation> {
            if (OfferStartScreenButtonBase* offerButton = self.Get()) return offerButton->OnButtonClicked();
            return Finished();
        });
    }
    // The list passed in is ignored; UpdateState asks the controller again through ChooseOffer.
    m_listener = m_offerController->AddListener([self](const std::vector<std::shared_ptr<OfferBase>>&) {
        if (self) self->UpdateState();
    });
    // Done on the first Init only. Wrapping again on a second Init would nest the callbacks and
    // run UpdateState twice for one closing.
    if (!m_isInitialized) {
        // After what the screen that placed the button hears of its closing.
        std::function<void()> closed = std::move(OnButtonClosed);
        OnButtonClosed = [self, closed] {
            if (closed) closed();
            if (self) self->UpdateState();
        };
    }
    // Must be set before the call below, which returns at once while the flag is false.
    m_isInitialized = true;
    UpdateState();
}

void OfferStartScreenButtonBase::UpdateState() {
    // Before Init there is no controller, and ChooseOffer dereferences it.
    if (!m_isInitialized) return;
    m_offer = ChooseOffer();
    // An offer whose time has run out would keep the button open with no countdown left.
    if (!m_offer || !m_offer->Template() || m_offer->TimeLeft() <= Runtime::TimeSpan::Zero()) {
        m_offer = nullptr;
        if (IsOpen()) Close();
        return;
    }
    // A button that is already open stays open when the offer changes; just its countdown and icon
    // are set anew.
    if (!IsOpen()) Open();
    const bool showTimer = m_offer->Template()->ShowTimerLabel;
    // The base name is needed because this class's own Init hides the one of GUITimedButton.
    GUITimedButton::Init(m_offer->EndDate(), m_offer->TimeLeft(), false, std::nullopt, {}, showTimer, showTimer);
    InitIcon();
}

Engine::GameObject* OfferStartScreenButtonBase::Icon() const {
    Engine::Transform* container = m_offerIconContainer.Get();
    return container && container->ChildCount() > 0 ? container->GetChild(0)->GameObject() : nullptr;
}

// Needs m_offer and its template to be set; UpdateState, the one caller, has checked both.
void OfferStartScreenButtonBase::InitIcon() {
    Engine::Transform* container = m_offerIconContainer.Get();
    if (container == nullptr) return;
    // The old icon goes before the new key is looked up, so an offer without a usable icon leaves
    // the container empty and not with the previous offer's picture.
    if (container->ChildCount() > 0) {
        Engine::GameObject* old = container->GetChild(0)->GameObject();
        // Detached first, so that child 0, which Icon reads, is no longer the old icon, however
        // late the destruction takes effect.
        old->Transform()->SetParent(nullptr);
        Engine::Object::Destroy(old);
    }
    std::string key = m_offer->Template()->OfferIcon;
    // With an empty OfferIcon, MultiOfferButton arrives at "UI/Offers/Icons/OfferIcon_Bag", while
    // PromotedOfferButton has no default and shows no icon.
    if (key.empty()) key = DefaultIcon();
    if (key.empty()) return;
    const std::string path = std::string(ICON_FOLDER) + key;
    if (!Engine::Resources::Exists(path)) {
        Engine::Debug::LogWarning("[OfferButton] No offer icon \"" + key + "\" for offer " + m_offer->Id());
        return;
    }
    Engine::GameObject* icon = nullptr;
    // A template that cannot be made costs only the picture: the button stays open with its
    // countdown.
    try {
        icon = Engine::Templates::Instantiate(path, container);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[OfferButton] The offer icon \"" + key + "\" could not be made: " + error.what());
        return;
    }
    if (icon == nullptr) return;
    if (auto* view = icon->GetComponent<OfferIconView>()) view->SetOfferValue(m_offer->Template()->OfferValue);
}

void OfferStartScreenButtonBase::OnDestroy() {
    if (m_isInitialized && m_offerController && m_listener != 0) m_offerController->RemoveListener(m_listener);
    m_listener = 0;
    GUITimedButton::OnDestroy();
}

// ---- promoted offer ----

std::shared_ptr<OfferBase> PromotedOfferButton::ChooseOffer() { return m_offerController->GetPromotedOffer(); }

std::shared_ptr<UI::UIOperation> PromotedOfferButton::OnButtonClicked() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (!m_offer) {
        operation->MarkAsFinished();
        return operation;
    }
    // The routine gets its own shared pointer to the offer, so a later UpdateState that changes
    // m_offer does not affect the screen being opened.
    StartCoroutine(OpenOffer(m_offerPopupHandler, m_offer, m_analyticsEntryPoint, operation));
    return operation;
}

// ---- every offer ----

std::shared_ptr<OfferBase> MultiOfferButton::GetNextOfferToClose() {
    m_offerController->ValidateOffers();
    std::shared_ptr<OfferBase> next;
    for (const auto& offer : m_offerController->ActiveOffers()) {
        if (!offer) continue;
        // The strict comparison keeps the first of equal offers: with 50, 20 and 20 seconds left,
        // the second offer is chosen.
        if (!next || offer->TimeLeft() < next->TimeLeft()) next = offer;
    }
    return next;
}

std::shared_ptr<OfferBase> MultiOfferButton::ChooseOffer() {
    std::shared_ptr<OfferBase> promoted = m_offerController->GetPromotedOffer();
    return promoted ? promoted : GetNextOfferToClose();
}

std::pair<std::vector<std::shared_ptr<OfferBase>>, int32_t> MultiOfferButton::SortedSelection(
    std::vector<std::shared_ptr<OfferBase>> offers, const std::shared_ptr<OfferBase>& shown) {
    // Empty entries must go first, as the comparison and the search below dereference each entry.
    // For A with 30 s, an empty entry, B with 10 s and C with 10 s, and A shown, the result is B,
    // C, A and index 2.
    offers.erase(std::remove(offers.begin(), offers.end(), nullptr), offers.end());
    std::stable_sort(offers.begin(), offers.end(),
                     [](const auto& a, const auto& b) { return a->TimeLeft() < b->TimeLeft(); });
    const auto found = std::find_if(offers.begin(), offers.end(),
                                    [&shown](const auto& offer) { return shown && offer->Id() == shown->Id(); });
    const int32_t selected = found == offers.end() ? -1 : static_cast<int32_t>(found - offers.begin());
    return {std::move(offers), selected};
}

// Reads the active offers at the moment of the press, so with a single one left it opens that one,
// even if m_offer still holds another.
std::shared_ptr<UI::UIOperation> MultiOfferButton::OnButtonClicked() {
    auto [offers, selected] = SortedSelection(m_offerController->ActiveOffers(), m_offer);
    if (offers.empty()) return Finished();
    if (offers.size() == 1) {
        auto operation = std::make_shared<UI::AsyncOperation>();
        StartCoroutine(
            OpenOffer(m_offerPopupHandler, offers.front(), Shop::IAPScreenEntryPointType::SpecialOffer, operation));
        return operation;
    }
    if (!m_offerPopupHandler) {
        Engine::Debug::LogError("[MultiOfferButton] No offer popup handler: the offer selection is not opened");
        return Finished();
    }
    auto operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Task<void> shown =
        m_offerPopupHandler->ShowOfferPopupSelectionAsync(std::move(offers), selected, m_analyticsEntryPoint);
    // The continuation holds the operation and not the button, so it works without the button.
    // Finishing stands outside the fault branch: a selection that failed with a standard exception
    // is logged and still ends the operation.
    Runtime::Task<void> after = shown.ContinueWith([operation](const Runtime::Task<void>& ended) {
        if (ended.IsFaulted()) {
            try {
                std::rethrow_exception(ended.Exception());
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("[MultiOfferButton] The offer selection failed: ") + e.what());
            }
        }
        operation->MarkAsFinished();
    });
    (void)after;
    return operation;
}

void RegisterPromotedOfferButtonSceneComponents() {
    Engine::ComponentRegistry::Register<PromotedOfferButton>("PromotedOfferButton");
    Engine::ComponentRegistry::Register<MultiOfferButton>("MultiOfferButton");
}

}  // namespace Brask::Tezra::Offers
