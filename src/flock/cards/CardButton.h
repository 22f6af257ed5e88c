#pragma once
// The clickable bird card of the flock screens: a button owning one card visual that turns presses
// on the card, on its unlock button and on its info button into the events Click, UnlockClick and
// InfoClick. Each handler gets the arguments of the press and may add asynchronous UI operations
// to it; the button's interaction layer stays blocked until all of them have finished. Beside it:
// the glow behind a card and the greying of a card's frame and background.
//
// The card visual is built by the Flock::ICardButtonVisualFactory of the service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "flock/cards/ICardButton.h"
#include "flock/ports/game/CardButtonVisual.h"
#include "runtime/Event.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/core/Button.h"
#include "ui/toolkit/WidgetExtensions.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class CompositeOperation;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Flock {

class CardButton : public KXBehaviour, public ICardButton {
public:
    // One press: its composite operation finishes at once unless a handler adds work.
    class ButtonPressedEventArgs {
    public:
        ButtonPressedEventArgs();
        // An operation the composite waits for; the handler marks it finished when its work ends.
        std::shared_ptr<UI::AsyncOperation> AddNewAsyncOperation();
        const std::shared_ptr<UI::CompositeOperation>& UiOperation() const noexcept { return m_uiOperation; }

    private:
        std::shared_ptr<UI::CompositeOperation> m_uiOperation;
    };

    using ButtonPressedEvent = Runtime::Event<CardButton*, ButtonPressedEventArgs&>;

    CardButton();
    ~CardButton() override;

    void Init(const std::string& id, const CardVisualContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              bool createMeter);
    void UpdateCardData(const CardVisualContext& context, const Player::TEZRAUser* user = nullptr);
    void UpdateCardData(std::shared_ptr<Cards::Card> card);
    void AnimateButtonScale(Engine::Vector3 scale);
    void DestroyCardVisuals();
    void FlipCardLevel();
    void Lock();
    void SetInteractionLayer(std::shared_ptr<UI::UIInteractionLayer> layer);
    // Click and UnlockClick lose every handler; InfoClick keeps its own.
    void ResetClickHandlers();
    void ShowRecommendationLabel() override;
    void Focus();
    void UnFocus();
    void Bounce(bool isLocked);
    void HideButtons();
    void ApplyDarkening(float value);
    // A game controller's selection: an unlocked card presses its unlock button each time; a
    // locked card presses the card once and ignores later selections.
    void OnClickSelectCard();

    // The presses, as the buttons run them.
    std::shared_ptr<UI::UIOperation> OnClicked();
    std::shared_ptr<UI::UIOperation> OnUnlockClicked();
    std::shared_ptr<UI::UIOperation> OnInfoClicked();

    Runtime::EventSource<CardButton*, ButtonPressedEventArgs&>& Click() { return m_click; }
    Runtime::EventSource<CardButton*, ButtonPressedEventArgs&>& UnlockClick() { return m_unlockClick; }
    Runtime::EventSource<CardButton*, ButtonPressedEventArgs&>& InfoClick() { return m_infoClick; }

    std::shared_ptr<Cards::Card> CardData() override { return m_cardData; }
    const std::string& ID() const noexcept { return m_id; }
    const std::string& Id() const noexcept { return m_id; }
    bool Locked() const noexcept { return m_locked; }
    // Null before Init and after DestroyCardVisuals.
    ICardButtonVisual* CardVisual() const noexcept { return m_cardVisual.get(); }
    UI::GUI::AnimatedButton* Button() const { return m_button.Get(); }
    Engine::Transform* CardParent() const;
    Engine::Vector3 ButtonScale() const noexcept { return m_buttonScale; }
    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_layer; }

    // Set in the editor.
    Engine::Ref<Engine::GameObject> m_cardParent;
    Engine::Ref<UI::GUI::AnimatedButton> m_button;
    // The run deck's recommended-bird label.
    Engine::Ref<KXBehaviour> m_recommendedBirdLabel;
    Engine::Ref<UI::Toolkit::UIWidgetsDarkener> m_widgetsDarkener;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardParent", s.m_cardParent);
        v("m_button", s.m_button);
        v("m_recommendedBirdLabel", s.m_recommendedBirdLabel);
        v("m_widgetsDarkener", s.m_widgetsDarkener);
    }

private:
    void CreateCardVisual(const CardVisualContext& context, bool createMeter,
                          const std::shared_ptr<UI::UIInteractionLayer>& layer);
    std::shared_ptr<UI::UIOperation> Raise(const ButtonPressedEvent& event);

    std::string m_id;
    std::shared_ptr<Cards::Card> m_cardData;
    std::shared_ptr<ICardButtonVisual> m_cardVisual;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    bool m_locked = false;
    bool m_isClicked = false;
    Engine::Vector3 m_buttonScale{1.0f, 1.0f, 1.0f};
    ButtonPressedEvent m_click;
    ButtonPressedEvent m_unlockClick;
    ButtonPressedEvent m_infoClick;
};

// A glow behind a card.
class CardGlowEffect : public KXBehaviour {
public:
    void UpdateCardGlowEffectRenderQueue(int32_t renderQueue);
    void UpdateCardGlowEffectState(bool state);

    Engine::Ref<Engine::GameObject> m_glow;
    Engine::Ref<Engine::Widgets::Panel> m_panel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_glow", s.m_glow);
        v("m_panel", s.m_panel);
    }
};

// Greys a card's frame, frame highlights and background.
class GUICardBackground : public KXBehaviour {
public:
    struct WidgetSet {
        Engine::Color m_baseColor{1.0f, 1.0f, 1.0f, 1.0f};
        Engine::Color m_disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
        std::vector<Engine::Ref<Engine::Widgets::Widget>> m_widgets;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("m_baseColor", s.m_baseColor);
            v("m_disabledColor", s.m_disabledColor);
            v("m_widgets", s.m_widgets);
        }
    };

    void SetDisabled(bool disabled);

    WidgetSet m_frame;
    WidgetSet m_frameHighlights;
    WidgetSet m_cardBackground;
    bool m_debugDisabled = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_frame", s.m_frame);
        v("m_frameHighlights", s.m_frameHighlights);
        v("m_cardBackground", s.m_cardBackground);
        v("m_debugDisabled", s.m_debugDisabled);
    }
};

// Registers the scene components above with the engine's component registry.
void RegisterCardButtonSceneComponents();

}  // namespace Brask::Tezra::Flock
