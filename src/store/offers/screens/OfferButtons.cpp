/*
 * Runs the offer button: a press opens the only offer's screen or, with several offers, rolls a
 * bar of grid buttons in or out. GUIOfferButton::Init builds the button from the controller's
 * active offers; later lists arrive through a listener, which works out the removed and added
 * offers and patches the same state. Grid buttons, bar position and countdown are derived from
 * m_offers, so they are refreshed after it changes. Update watches the offer that ends first and,
 * once its time is up, has the controller announce the change. Both button types open offers
 * through the OpenOffer routine.
 */
#include "store/offers/screens/OfferButtons.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/engine/CoroutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "player/sections/store/offers/config/OfferDataConfiguration.h"
#include "runtime/Exception.h"
#include "saga/ports/store/Offers.h"
#include "store/billing/PaymentController.h"
#include "store/offers/OfferController.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Offers {

namespace {

// A null offer matches no id, so lists with null entries can be searched.
bool SameId(const std::shared_ptr<OfferBase>& offer, const std::string& id) { return offer && offer->Id() == id; }

bool Contains(const std::vector<std::shared_ptr<OfferBase>>& offers, const std::string& id) {
    return std::any_of(offers.begin(), offers.end(), [&](const auto& offer) { return SameId(offer, id); });
}

// Leaves the sprite as it is when the template names no image. MakePixelPerfect comes after the
// name is set, so that it works on the new image.
void ShowButtonSprite(const Engine::Ref<Engine::Widgets::Sprite>& sprite, const OfferBase& offer) {
    const std::string& name = offer.Template()->OfferButtonImageSpriteName;
    Engine::Widgets::Sprite* target = sprite.Get();
    if (target == nullptr || name.empty()) return;
    target->SetSpriteName(name);
    target->MakePixelPerfect();
}

// Opens `offer` as the buttons do, and finishes `operation` when the screen has closed, or when
// the routine is stopped with its button.
Engine::Routine OpenOffer(std::shared_ptr<OfferPopupHandler> handler, std::shared_ptr<OfferBase> offer,
                          Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<UI::AsyncOperation> operation) {
    // The destructor marks the operation finished, so it runs on the normal end, after the error
    // branch, and when a suspended routine is destroyed. Whoever waits on the operation is
    // released in each case.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() { operation->MarkAsFinished(); }
    } finish{std::move(operation)};
    if (handler && offer) {
        co_yield handler->ShowOfferScreen(false, offer, entryPoint, nullptr, nullptr, false, nullptr);
    } else {
        Engine::Debug::LogError("[GUIOfferButton] No offer popup handler: the offer is not opened");
    }
}

}  // namespace

// ---- Store readiness ----

PaymentControllerOfferButtonStore::PaymentControllerOfferButtonStore(
    std::shared_ptr<Payment::PaymentController> payments)
    : m_payments(std::move(payments)) {
    // Checked once here, so the forwarding methods below can use m_payments without a test.
    if (!m_payments) throw Runtime::ArgumentNullException("payments");
}

bool PaymentControllerOfferButtonStore::IsInitialized() const { return m_payments->IsInitialized(); }

Runtime::EventSource<bool>& PaymentControllerOfferButtonStore::Initialized() { return m_payments->Initialized(); }

void PaymentControllerOfferButtonStore::Initialize() { m_payments->Initialize(); }

// ---- Grid button ----

void GUIGridOfferButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer, Shop::IAPScreenEntryPointType entryPoint,
                              std::shared_ptr<OfferBase> offer, std::shared_ptr<OfferPopupHandler> offerPopupHandler) {
    if (!offer) throw Runtime::ArgumentNullException("offer");
    m_entryPoint = entryPoint;
    m_offer = std::move(offer);
    m_offerPopupHandler = std::move(offerPopupHandler);
    if (UI::GUI::Button* button = m_button.Get()) {
        // The delegate holds a Ref instead of a bare `this`: once the button is gone, Get gives
        // null and the press yields an operation that is already finished.
        Engine::Ref<GUIGridOfferButton> self(this);
        button->SetClickDelegate(std::move(layer), [self]() -> std::shared_ptr<UI::UIOperation> {
            if (GUIGridOfferButton* grid = self.Get()) return grid->OnPressed();
            return std::make_shared<UI::FinishedOperation>();
        });
    }
    ShowButtonSprite(m_buttonSprite, *m_offer);
    const bool showTimer = m_offer->Template()->ShowTimerLabel;
    // The template's ShowTimerLabel decides both trailing flags, so they stay equal.
    GUITimedButton::Init(m_offer->EndDate(), m_offer->TimeLeft(), false, std::nullopt, {}, showTimer, showTimer);
}

std::shared_ptr<UI::UIOperation> GUIGridOfferButton::OnPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // Not on the button: a bought offer leaves the button, which closes, while the screen's
    // hand-out still runs.
    Commons::CoroutineHelper::RunCoroutine(OpenOffer(m_offerPopupHandler, m_offer, m_entryPoint, operation), true);
    return operation;
}

// ---- Offer button ----

void GUIOfferButton::Init(std::shared_ptr<OfferController> offerController,
                          std::shared_ptr<OfferPopupHandler> offerPopupHandler,
                          Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer,
                          bool excludePromotedOffer, bool addListeners, std::shared_ptr<IOfferButtonStore> store) {
    if (!offerController) throw Runtime::ArgumentNullException("offerController");
    m_offerController = std::move(offerController);
    m_offerPopupHandler = std::move(offerPopupHandler);
    m_layer = std::move(layer);
    m_entryPoint = entryPoint;
    m_excludePromotedOffer = excludePromotedOffer;
    m_store = std::move(store);
    // With no store passed in, the registered payment controller is wrapped. If the service is
    // absent or of another type, the cast gives null and m_store stays empty, which SetUp treats
    // as ready.
    if (!m_store) {
        auto payments = std::dynamic_pointer_cast<Payment::PaymentController>(
            ::ServiceLocator<Store::IPaymentController>::Service());
        if (payments) m_store = std::make_shared<PaymentControllerOfferButtonStore>(std::move(payments));
    }
    // Started once per button, so a repeated Init does not restart the marker's delay.
    if (!m_notificationTimerStarted) {
        m_notificationTimerStarted = true;
        m_notificationTimeLeft = m_notificationDelay;
    }
    if (UI::GUI::Button* button = m_button.Get()) {
        Engine::Ref<GUIOfferButton> self(this);
        button->SetClickDelegate(m_layer, [self]() -> std::shared_ptr<UI::UIOperation> {
            if (GUIOfferButton* offerButton = self.Get()) return offerButton->OnPressed();
            return std::make_shared<UI::FinishedOperation>();
        });
    }
    SetUp();
    // A handle of 0 means no listener is held, so calling Init again does not add a second one.
    if (addListeners && m_listener == 0) {
        Engine::Ref<GUIOfferButton> self(this);
        m_listener = m_offerController->AddListener([self](const std::vector<std::shared_ptr<OfferBase>>& offers) {
            if (GUIOfferButton* offerButton = self.Get()) offerButton->ActiveOffersChanged(offers);
        });
    }
    // Set last: ActiveOffersChanged ignores lists until the whole setup is done.
    m_isSetUp = true;
}

// Asks the controller on each call, so a change of promoted offer is picked up by the next list
// that arrives. Needs m_offerController to be set.
std::shared_ptr<OfferBase> GUIOfferButton::ExcludedPromotedOffer() const {
    return m_excludePromotedOffer ? m_offerController->GetPromotedOffer() : nullptr;
}

// Rebuilds the button from scratch: the old grid buttons are destroyed and the offers read again
// from the controller. The result is hidden for no offers, a plain button with the offer's own
// image for one, and a bar of grid buttons for several.
void GUIOfferButton::SetUp() {
    for (auto& grid : m_gridButtons) {
        if (GUIGridOfferButton* button = grid.Get()) Engine::Object::Destroy(button->GameObject());
    }
    m_gridButtons.clear();
    m_offers = OfferButtonOffers(m_offerController->ActiveOffers(), ExcludedPromotedOffer());
    if (m_offers.empty()) {
        GameObject()->SetActive(false);
        return;
    }
    if (m_offers.size() > 1) {
        // Reads m_offers for the bar's length, so the list has to be filled by now.
        PlaceRollOutBar();
        for (const auto& offer : m_offers) AddGridButton(offer);
        if (Engine::Widgets::Grid* grid = m_grid.Get()) grid->Reposition();
        if (Engine::GameObject* slide = m_slideContent.Get()) slide->SetActive(true);
    } else {
        if (Engine::GameObject* slide = m_slideContent.Get()) slide->SetActive(false);
        ShowButtonSprite(m_buttonSprite, *m_offers.front());
    }
    // Without a store there is nothing to wait for. With one that is not ready, the button stays
    // hidden until OnStoreInitialized reports success.
    if (!m_store || m_store->IsInitialized()) {
        GameObject()->SetActive(true);
        SetUpCountdown();
        return;
    }
    GameObject()->SetActive(false);
    Engine::Ref<GUIOfferButton> self(this);
    // Subscribed before Initialize is called, so that a result raised during that call is not
    // missed.
    m_storeInitialized = m_store->Initialized().Subscribe([self](bool success) {
        if (GUIOfferButton* button = self.Get()) button->OnStoreInitialized(success);
    });
    m_store->Initialize();
}

void GUIOfferButton::OnStoreInitialized(bool success) {
    // One result is enough; dropping the subscription keeps a later one from showing the button
    // again.
    m_storeInitialized.Disconnect();
    if (!success) return;
    SetUpCountdown();
    GameObject()->SetActive(true);
}

// Points the countdown at the offer that ends first, so it has to run again whenever m_offers
// changes. With 3 hours, 40 minutes and 2 hours left, the 40-minute offer is shown.
void GUIOfferButton::SetUpCountdown() {
    m_focusedOffer = OfferButtonFocusedOffer(m_offers);
    if (!m_focusedOffer) return;
    const bool showTimer = m_focusedOffer->Template()->ShowTimerLabel;
    GUITimedButton::Init(m_focusedOffer->EndDate(), m_focusedOffer->TimeLeft(), false, std::nullopt, {}, showTimer,
                         showTimer);
}

// Moves the bar and the tween's start to the same point, so the roll-out begins where the bar
// rests. Without a grid both cell sizes count as 0 and the bar starts at the origin.
void GUIOfferButton::PlaceRollOutBar() {
    Engine::Widgets::Grid* grid = m_grid.Get();
    const OfferButtonPosition start =
        OfferButtonRollOutStart(m_slideDirection, static_cast<int32_t>(m_offers.size()),
                                grid ? grid->CellWidth() : 0.0f, grid ? grid->CellHeight() : 0.0f);
    const Engine::Vector3 position{start.x, start.y, 0.0f};
    if (Engine::GameObject* bar = m_rollOutBar.Get()) bar->Transform()->SetLocalPosition(position);
    if (Engine::PositionTween* tween = m_rollOutBarTween.Get()) tween->SetFrom(position);
}

void GUIOfferButton::AddGridButton(const std::shared_ptr<OfferBase>& offer) {
    GUIGridOfferButton* original = m_gridButtonTemplate.Get();
    Engine::Widgets::Grid* grid = m_grid.Get();
    // The offer stays in m_offers even though it gets no grid button.
    if (original == nullptr || grid == nullptr) {
        Engine::Debug::LogError("[GUIOfferButton] No grid or grid button template: offer " + offer->Id() +
                                " gets no grid button");
        return;
    }
    Engine::GameObject* made = Engine::Object::Instantiate(original->GameObject(), grid->Transform(), false);
    made->Transform()->SetLocalScale(Engine::Vector3::One());
    // Switched on explicitly, so the copy shows even if the template is kept inactive.
    made->SetActive(true);
    auto* button = made->GetComponent<GUIGridOfferButton>();
    button->Init(m_layer, m_entryPoint, offer, m_offerPopupHandler);
    m_gridButtons.emplace_back(button);
}

// Compares the new list with m_offers by id. Both difference lists are complete before either is
// applied, since RemoveOffers and AddOffer change m_offers. An offer also goes when it is no
// longer active or has become the excluded promoted one.
void GUIOfferButton::ActiveOffersChanged(const std::vector<std::shared_ptr<OfferBase>>& activeOffers) {
    if (!m_isSetUp) return;
    const std::shared_ptr<OfferBase> promoted = ExcludedPromotedOffer();
    const std::string promotedId = promoted ? promoted->Id() : std::string();
    const auto isPromoted = [&](const std::shared_ptr<OfferBase>& offer) {
        // Callers pass non-null offers: m_offers is filled only through null checks, and the loop
        // over activeOffers tests each entry first.
        return promoted && offer->Id() == promotedId;
    };
    std::vector<std::shared_ptr<OfferBase>> removed;
    for (const auto& offer : m_offers) {
        if (!Contains(activeOffers, offer->Id()) || !offer->IsActive() || isPromoted(offer)) removed.push_back(offer);
    }
    std::vector<std::shared_ptr<OfferBase>> added;
    for (const auto& offer : activeOffers) {
        if (offer && !Contains(m_offers, offer->Id()) && offer->IsActive() && !isPromoted(offer))
            added.push_back(offer);
    }
    // Removal comes first. If it empties the button, the button closes, and the first added offer
    // then rebuilds and opens it through AddOffer.
    if (!removed.empty()) RemoveOffers(removed);
    for (const auto& offer : added) AddOffer(offer);
}

void GUIOfferButton::RemoveOffers(const std::vector<std::shared_ptr<OfferBase>>& offers) {
    for (const auto& offer : offers) {
        std::erase_if(m_offers, [&](const auto& shown) { return SameId(shown, offer->Id()); });
        // The predicate also acts: it destroys the matching button as it drops the entry, and
        // clears out references whose button is already gone.
        std::erase_if(m_gridButtons, [&](const Engine::Ref<GUIGridOfferButton>& grid) {
            GUIGridOfferButton* button = grid.Get();
            if (button == nullptr) return true;
            if (!SameId(button->offer(), offer->Id())) return false;
            Engine::Object::Destroy(button->GameObject());
            return true;
        });
    }
    if (m_offers.empty()) {
        if (m_isRolledOut) RollIn();
        Close();
        return;
    }
    if (Engine::Widgets::Grid* grid = m_grid.Get()) {
        // Destroyed buttons leave the scene at the end of the frame; lay the grid out after that.
        grid->SetRepositionNow(true);
    }
    SetUpCountdown();
    // With one offer left, a press opens that offer instead of toggling the bar, so an open bar
    // has to be rolled in here.
    if (m_isRolledOut && m_offers.size() <= 1) RollIn();
}

void GUIOfferButton::AddOffer(const std::shared_ptr<OfferBase>& offer) {
    // An empty button is rebuilt from the controller's list, which may already hold further added
    // offers. When two arrive together, SetUp can take both, and the second call then ends at the
    // Contains test below.
    if (m_offers.empty()) {
        SetUp();
        if (!m_offers.empty()) Open();
        return;
    }
    if (Contains(m_offers, offer->Id())) return;
    m_offers.push_back(offer);
    PlaceRollOutBar();
    // Goes over all offers, not just the new one, because SetUp makes no grid button for a single
    // offer. Growing from 1 to 2 therefore makes two buttons, from 2 to 3 just one.
    for (const auto& shown : m_offers) {
        const bool hasButton = std::any_of(m_gridButtons.begin(), m_gridButtons.end(), [&](const auto& grid) {
            return grid.Get() != nullptr && SameId(grid.Get()->offer(), shown->Id());
        });
        if (hasButton) continue;
        AddGridButton(shown);
        if (Engine::GameObject* slide = m_slideContent.Get()) slide->SetActive(true);
        if (Engine::Widgets::Grid* grid = m_grid.Get()) grid->Reposition();
        SetUpCountdown();
        if (m_isRolledOut && m_offers.size() <= 1) RollIn();
    }
}

// Plays each tween backwards whatever its group, while OnPressed plays only those of
// m_rollOutTweenGroup.
void GUIOfferButton::RollIn() {
    m_isRolledOut = false;
    for (auto& tween : m_rollOutTweens) {
        if (Engine::PlayTween* play = tween.Get()) play->Play(false);
    }
}

// Toggling the bar returns a finished operation at once. Opening the only offer returns one that
// stays pending until OpenOffer ends.
std::shared_ptr<UI::UIOperation> GUIOfferButton::OnPressed() {
    if (m_offers.size() > 1) {
        const bool forward = !m_isRolledOut;
        m_isRolledOut = !m_isRolledOut;
        for (auto& tween : m_rollOutTweens) {
            Engine::PlayTween* play = tween.Get();
            if (play == nullptr || play->TweenGroup() != m_rollOutTweenGroup) continue;
            play->Play(forward);
        }
        return std::make_shared<UI::FinishedOperation>();
    }
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (m_offers.empty()) {
        // Finished by hand, as no routine is started that would do it.
        operation->MarkAsFinished();
        return operation;
    }
    Commons::CoroutineHelper::RunCoroutine(OpenOffer(m_offerPopupHandler, m_offers.front(), m_entryPoint, operation),
                                           true);
    return operation;
}

void GUIOfferButton::Update() {
    // Counts in unscaled time, so a changed time scale does not stretch the delay. The outer test
    // stops once the value reaches 0, so the marker is hidden a single time; a delay of 0 or less
    // leaves it alone.
    if (m_notificationTimeLeft > 0.0f) {
        m_notificationTimeLeft -= Engine::Time::UnscaledDeltaTime();
        if (m_notificationTimeLeft <= 0.0f) {
            if (Engine::GameObject* marker = m_notificationMarker.Get()) marker->SetActive(false);
        }
    }
    // A focused offer is set only after Init has stored the controller, so the call at the end can
    // rely on it.
    if (!m_focusedOffer) return;
    auto clock = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!clock) return;
    const Runtime::TimeSpan left = EndDate() - clock->Now();
    if (left > Runtime::TimeSpan::Zero()) {
        const bool showTimer = m_focusedOffer->Template()->ShowTimerLabel;
        // Starts the label again with the fresh remaining time only when
        // ShouldUpdateCountdownLabel asks for it, not on every frame.
        if (ShouldUpdateCountdownLabel(showTimer, TimeLeft(), left)) {
            GUITimedButton::Init(EndDate(), left, false, std::nullopt, {}, showTimer, showTimer);
        }
        return;
    }
    // Cleared before the controller is told. The next frames then do not announce the same end
    // again, and a new focus chosen by SetUpCountdown during the call is not wiped.
    m_focusedOffer.reset();
    // The controller tells every listener, this button included, which then drops the offer.
    m_offerController->OnActiveOffersChanged();
}

void GUIOfferButton::OnDestroy() {
    // The listener and the store subscription are both released before the base class tears down.
    if (m_isSetUp && m_offerController && m_listener != 0) m_offerController->RemoveListener(m_listener);
    m_listener = 0;
    m_storeInitialized.Disconnect();
    GUITimedButton::OnDestroy();
}

// Returns bare pointers to the buttons that still exist, in m_gridButtons order. They carry no
// ownership, so use them at once and do not keep them.
std::vector<GUIGridOfferButton*> GUIOfferButton::GridButtons() const {
    std::vector<GUIGridOfferButton*> buttons;
    for (const auto& grid : m_gridButtons) {
        if (GUIGridOfferButton* button = grid.Get()) buttons.push_back(button);
    }
    return buttons;
}

// The names are plain strings apart from the C++ types, so renaming a class does not change the
// key it is registered under.
void RegisterOfferButtonSceneComponents() {
    Engine::ComponentRegistry::Register<GUIGridOfferButton>("GUIGridOfferButton");
    Engine::ComponentRegistry::Register<GUIOfferButton>("GUIOfferButton");
}

}  // namespace Brask::Tezra::Offers
