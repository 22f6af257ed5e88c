/*
 * Wires the buttons of a card to events and passes display calls on to the card visual. Init
 * connects the main button and then the visual's own buttons; their presses all end in Raise,
 * which runs the handlers and hands the click delegate one operation to wait for. Calls that need
 * the visual do nothing while there is none, be it before Init, after DestroyCardVisuals or when
 * the factory gave none. The glow and background components work independently of the button.
 */
#include "flock/cards/CardButton.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/core/Button.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/core/UIOperation.h"
#include "ui/toolkit/WidgetExtensions.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Flock {

// The composite starts with one operation that is already finished, so a press to which no handler
// adds work has nothing left to wait for.
CardButton::ButtonPressedEventArgs::ButtonPressedEventArgs()
    : m_uiOperation(std::make_shared<UI::CompositeOperation>()) {
    m_uiOperation->WaitFor(std::make_shared<UI::FinishedOperation>());
}

// Each call adds a separate operation: if two handlers call this once each, the composite waits
// for three, counting the finished one from the constructor. A handler that never finishes its
// operation keeps the press pending.
std::shared_ptr<UI::AsyncOperation> CardButton::ButtonPressedEventArgs::AddNewAsyncOperation() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    m_uiOperation->WaitFor(operation);
    return operation;
}

CardButton::CardButton() = default;
CardButton::~CardButton() = default;

Engine::Transform* CardButton::CardParent() const {
    Engine::GameObject* parent = m_cardParent.Get();
    return parent != nullptr ? parent->Transform() : nullptr;
}

// The id is stored before the visual is created because the error for a missing factory names it.
// The darkener gathers its widgets last, when the visual's objects already exist.
void CardButton::Init(const std::string& id, const CardVisualContext& context,
                      std::shared_ptr<UI::UIInteractionLayer> layer, bool createMeter) {
    m_layer = layer;
    if (auto* button = m_button.Get()) button->SetClickDelegate(layer, [this]() { return OnClicked(); });
    m_id = id;
    m_cardData = context.Card;
    m_locked = context.Locked;
    CreateCardVisual(context, createMeter, layer);
    if (auto* darkener = m_widgetsDarkener.Get()) darkener->SetAllChildrenWidgets();
}

void CardButton::CreateCardVisual(const CardVisualContext& context, bool createMeter,
                                  const std::shared_ptr<UI::UIInteractionLayer>& layer) {
    auto factory = ::ServiceLocator<ICardButtonVisualFactory>::Service();
    // Without a factory the rest of Init still runs, so the main button keeps working without a
    // card picture.
    if (!factory) {
        Engine::Debug::LogError("The card button " + m_id + " has no card visual factory and shows no card");
        return;
    }
    m_cardVisual = factory->Create(CardParent());
    if (!m_cardVisual) return;
    // Reset comes before Init so that the context is applied to a visual in its starting state.
    m_cardVisual->Reset();
    m_cardVisual->Init(context, createMeter);
    m_cardVisual->ClearCardFront();
    // Either button may be absent from a visual. Those present get the same layer as the main
    // button.
    if (auto* unlock = m_cardVisual->UnlockButton())
        unlock->SetClickDelegate(layer, [this]() { return OnUnlockClicked(); });
    if (auto* info = m_cardVisual->InfoButton()) info->SetClickDelegate(layer, [this]() { return OnInfoClicked(); });
}

// The card is stored even when there is no visual, so CardData() stays current. Level and hat are
// shown for unlocked contexts only, while the render queue is set for locked ones too, after the
// other updates.
void CardButton::UpdateCardData(const CardVisualContext& context, const Player::TEZRAUser* user) {
    m_cardData = context.Card;
    if (!m_cardVisual) return;
    m_cardVisual->Reset();
    m_cardVisual->UpdateCardData(context);
    if (!context.Locked) {
        if (m_cardData) m_cardVisual->SetVisualLevel(m_cardData->Level(), context.BonusScoreMultiplier);
        m_cardVisual->ReloadHatDisplay(user);
    }
    m_cardVisual->SetRenderQueue(context.RenderQueue);
}

// The member takes its copy first; moving the card into ShowCard before that would leave
// m_cardData null.
void CardButton::UpdateCardData(std::shared_ptr<Cards::Card> card) {
    m_cardData = card;
    if (m_cardVisual) m_cardVisual->ShowCard(std::move(card));
}

// The scale is remembered even without a button, so ButtonScale() returns the last value asked
// for.
void CardButton::AnimateButtonScale(Engine::Vector3 scale) {
    m_buttonScale = scale;
    if (auto* button = m_button.Get()) button->SetPressedScale(scale);
}

// The object must be fetched through the visual before the pointer is dropped. A second call
// returns at once, and later display calls become no-ops until Init creates a new visual.
void CardButton::DestroyCardVisuals() {
    if (!m_cardVisual) return;
    if (Engine::GameObject* object = m_cardVisual->VisualObject()) Engine::Object::Destroy(object);
    m_cardVisual.reset();
}

void CardButton::FlipCardLevel() {
    if (m_cardVisual) m_cardVisual->FlipLevelNumber();
}

void CardButton::Lock() {
    m_locked = true;
    if (m_cardVisual) m_cardVisual->Lock();
}

void CardButton::SetInteractionLayer(std::shared_ptr<UI::UIInteractionLayer> layer) {
    m_layer = layer;
    if (auto* button = m_button.Get()) button->SetLayer(std::move(layer));
}

void CardButton::ResetClickHandlers() {
    // A fresh event drops every connection to the old handler list.
    m_click = ButtonPressedEvent{};
    m_unlockClick = ButtonPressedEvent{};
}

void CardButton::ShowRecommendationLabel() {
    if (m_cardVisual) m_cardVisual->ShowRecommendationLabel(m_recommendedBirdLabel.Get(), Transform());
}

void CardButton::Focus() {
    if (m_cardVisual) m_cardVisual->Focus();
}

void CardButton::UnFocus() {
    if (m_cardVisual) m_cardVisual->UnFocus();
}

void CardButton::Bounce(bool isLocked) {
    if (m_cardVisual) m_cardVisual->Bounce(isLocked);
}

void CardButton::HideButtons() {
    if (m_cardVisual) m_cardVisual->HideButtons();
}

void CardButton::ApplyDarkening(float value) {
    if (auto* darkener = m_widgetsDarkener.Get()) darkener->ApplyDarkening(value);
}

void CardButton::OnClickSelectCard() {
    if (!m_locked) {
        OnUnlockClicked();
        return;
    }
    // The flag is set before the handlers run, so a handler that selects this card again during
    // the press does not start a second one. Direct presses through OnClicked do not look at it.
    if (m_isClicked) return;
    m_isClicked = true;
    OnClicked();
}

// Handlers run before this returns, and the arguments live only that long: a handler must add its
// operations during the call and not keep the reference. The composite is shared and outlives
// them. Without subscribers the result is still a valid operation, never null.
std::shared_ptr<UI::UIOperation> CardButton::Raise(const ButtonPressedEvent& event) {
    ButtonPressedEventArgs args;
    if (event.HasSubscribers()) event.Raise(this, args);
    return args.UiOperation();
}

std::shared_ptr<UI::UIOperation> CardButton::OnClicked() { return Raise(m_click); }
std::shared_ptr<UI::UIOperation> CardButton::OnUnlockClicked() { return Raise(m_unlockClick); }
std::shared_ptr<UI::UIOperation> CardButton::OnInfoClicked() { return Raise(m_infoClick); }

void CardGlowEffect::UpdateCardGlowEffectRenderQueue(int32_t renderQueue) {
    if (auto* panel = m_panel.Get()) panel->SetStartingRenderQueue(renderQueue);
}

void CardGlowEffect::UpdateCardGlowEffectState(bool state) {
    if (auto* glow = m_glow.Get()) glow->SetActive(state);
}

// Colours are replaced, not multiplied, so repeated calls give the same result, and enabling sets
// m_baseColor rather than whatever colour a widget had before. With the default colours a disabled
// card goes from 1.0 to 0.5 in red, green and blue at full alpha. Empty widget references are
// skipped.
void GUICardBackground::SetDisabled(bool disabled) {
    for (WidgetSet* set : {&m_frame, &m_frameHighlights, &m_cardBackground}) {
        const Engine::Color color = disabled ? set->m_disabledColor : set->m_baseColor;
        for (auto& widget : set->m_widgets) {
            if (auto* found = widget.Get()) found->SetColor(color);
        }
    }
}

void RegisterCardButtonSceneComponents() {
    Engine::ComponentRegistry::Register<CardButton>("CardButton");
    (void)UI::TypeRef::Of<CardButton>();
    Engine::ComponentRegistry::Register<CardGlowEffect>("CardGlowEffect");
    Engine::ComponentRegistry::Register<GUICardBackground>("GUICardBackground");
}

}  // namespace Brask::Tezra::Flock
