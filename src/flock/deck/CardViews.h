#pragma once
// The scene side of the deck popup's cards: the card view a presenter drives, its animator, the
// grid holder the views are made in and the factories that make a view and its presenter.
//
// Main thread only. Scene objects are held by Engine::Ref; a view whose parts are gone does
// nothing for them.

#include <cstdint>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flock/deck/DeckCardPresentation.h"

namespace Engine {
class Animator;
class GameObject;
namespace Widgets {
class Grid;
class Panel;
class ScrollView;
}  // namespace Widgets
}  // namespace Engine
namespace Brask::Tezra::UI {
namespace Toolkit {
class UIWidgetsDarkener;
}
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Commons::Animations {
class IAnimatorComponentFactory;
class IAnimatorParamSetter;
class IAnimationEventAwaiter;
}  // namespace Brask::Tezra::Commons::Animations
namespace Brask::Tezra::GameCard {
class ICardVisual;
}

namespace Brask::Tezra::Flock {

class CardView final : public Engine::Behaviour, public ICardView, public ICardViewConfigurableParams {
public:
    // Both buttons pass drags to `scrollView` so that a drag over a card scrolls the grid.
    void Initialize(std::shared_ptr<GameCard::ICardVisual> cardVisual, std::shared_ptr<UI::UICoordinator> coordinator,
                    std::shared_ptr<UI::UIInteractionLayer> layer, Engine::Widgets::ScrollView* scrollView);
    void SetPresenter(std::weak_ptr<ICardPresenter> presenter) { m_presenter = std::move(presenter); }

    void SetCard(const BuildYourDeck::Card& card, int32_t renderQueue) override;
    void SetRenderQueue(int32_t renderQueue) override;
    void SetCardButtonEnabled(bool enabled) override;
    void SetColorDarkening(float value) override;
    Runtime::Task<void> PlayJoyAnimation() override;
    void SetOverlay(Engine::GameObject* overlay) override;
    float ColorDarkeningValue() const override { return m_colorDarkeningValue; }
    float ColorDarkeningTransitionTime() const override { return m_colorDarkeningTransitionTime; }

    Engine::Animator* Animator() const { return m_animator.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animator", s.m_animator);
        v("m_cardButton", s.m_cardButton);
        v("m_infoButton", s.m_infoButton);
        v("m_cardPanel", s.m_cardPanel);
        v("m_frontPanel", s.m_frontPanel);
        v("m_widgetsDarkener", s.m_widgetsDarkener);
        v("m_colorDarkeningValue", s.m_colorDarkeningValue);
        v("m_colorDarkeningTransitionTime", s.m_colorDarkeningTransitionTime);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<UI::GUI::Button> m_cardButton;
    Engine::Ref<UI::GUI::Button> m_infoButton;
    Engine::Ref<Engine::Widgets::Panel> m_cardPanel;
    Engine::Ref<Engine::Widgets::Panel> m_frontPanel;
    Engine::Ref<UI::Toolkit::UIWidgetsDarkener> m_widgetsDarkener;
    float m_colorDarkeningValue = 0.6f;
    float m_colorDarkeningTransitionTime = 0.3f;
    std::shared_ptr<GameCard::ICardVisual> m_cardVisual;
    std::weak_ptr<ICardPresenter> m_presenter;
};

// Over the view's animator; a wait whose event the content lacks ends with an error line once the
// clip has played through (see BoundedAnimationEventAwaiter).
class CardAnimator final : public ICardAnimator {
public:
    CardAnimator(Engine::Animator* animator, Commons::Animations::IAnimatorComponentFactory& components);
    void SetSelected(bool value) override;
    void SetHighlighted(bool value) override;
    void TriggerSwap() override;
    Runtime::Task<void> WaitUntilSelected() override;
    Runtime::Task<void> WaitUntilHighlighted() override;
    Runtime::Task<void> WaitUntilSwapEvent() override;
    Runtime::Task<void> WaitUntilDefault() override;
    Runtime::Task<void> WaitUntilCardDepthEvent() override;

private:
    std::shared_ptr<Commons::Animations::IAnimatorParamSetter> m_parameters;
    std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> m_states;
    std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> m_clipEvents;
};

// The grid, the card view template and the grid's scroll view. Its editor placeholders go when
// it is made; the grid lays out its cards on the next frame after it starts.
class CardGridHolder final : public Engine::Behaviour, public ICardGrid {
public:
    void UpdateGrid() override;
    std::shared_ptr<ICardPresenterFactory> CreateCardPresenterFactory(
        std::shared_ptr<UI::UICoordinator> coordinator, std::shared_ptr<UI::UIInteractionLayer> layer) override;

    Engine::Widgets::Grid* Grid() const { return m_grid.Get(); }
    Engine::GameObject* CardViewTemplate() const { return m_cardViewTemplate.Get(); }
    Engine::Widgets::ScrollView* ScrollView() const { return m_scrollView.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_grid", s.m_grid);
        v("m_cardViewTemplate", s.m_cardViewTemplate);
        v("m_scrollView", s.m_scrollView);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<Engine::GameObject> m_cardViewTemplate;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
};

class ICardViewFactory {
public:
    virtual ~ICardViewFactory() = default;
    // Null when the template holds no card view.
    virtual CardView* CreateCardView(std::shared_ptr<GameCard::ICardVisualFactory> cardVisualFactory) = 0;
};

class CardViewFactory final : public ICardViewFactory {
public:
    CardViewFactory(CardGridHolder* holder, std::shared_ptr<UI::UICoordinator> coordinator,
                    std::shared_ptr<UI::UIInteractionLayer> layer);
    CardView* CreateCardView(std::shared_ptr<GameCard::ICardVisualFactory> cardVisualFactory) override;

private:
    Engine::Ref<CardGridHolder> m_holder;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
};

class CardPresenterFactory final : public ICardPresenterFactory {
public:
    // `components` null: the service locator's animator helpers.
    explicit CardPresenterFactory(std::shared_ptr<ICardViewFactory> views,
                                  std::shared_ptr<Commons::Animations::IAnimatorComponentFactory> components = nullptr);
    // InvalidOperationException when no card view could be made.
    std::shared_ptr<ICardPresenter> Create(const BuildYourDeck::Card& card,
                                           std::shared_ptr<GameCard::ICardVisualFactory> cardVisualFactory,
                                           int32_t cardIndex, bool useUnscaledTime) override;

private:
    std::shared_ptr<ICardViewFactory> m_views;
    std::shared_ptr<Commons::Animations::IAnimatorComponentFactory> m_components;
};

// The holder on an object, for the run's bird selection.
class CardGridFactory final : public ICardGridFactory {
public:
    std::shared_ptr<ICardGrid> Create(Engine::GameObject* gridHolder) override;
};

void RegisterDeckCardSceneComponents();

}  // namespace Brask::Tezra::Flock
