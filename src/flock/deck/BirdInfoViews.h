#pragma once
// The scene side of the bird info and bird power popups: the popups' views, the power panel and
// labels, the popup animator, and the factories that make the popups on the full-screen popup
// stack.
//
// Each bird the bird info popup can show is an object below the popup carrying a BirdInfoArt
// (its id and text keys); the object is that bird's art.
//
// Main thread only. The popups keep their presenters while their views live.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flock/deck/BirdInfoPopup.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class Animator;
class GameObject;
namespace Widgets {
class Label;
class Sprite;
}  // namespace Widgets
}  // namespace Engine
namespace Brask::Tezra::GameCard {
class ICardVisualFactory;
}
namespace Brask::Tezra::UI {
class IUICore;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Flock {

class BirdInfoArt final : public Engine::Behaviour {
public:
    BirdInfoMappedItem Item() const { return {m_birdId, m_headerKey, m_topMessageKey, m_bottomMessageKey}; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_birdId", s.m_birdId);
        v("m_headerKey", s.m_headerKey);
        v("m_topMessageKey", s.m_topMessageKey);
        v("m_bottomMessageKey", s.m_bottomMessageKey);
    }

private:
    std::string m_birdId;
    std::string m_headerKey;
    std::string m_topMessageKey;
    std::string m_bottomMessageKey;
};

// Shows "0" on the normal background when made.
class BirdPowerLabelView final : public Engine::Behaviour, public IBirdPowerLabelView {
public:
    void SetPower(int32_t power) override;
    void SetBackgroundNormalVisible(bool visible) override;
    void SetBackgroundBoostedVisible(bool visible) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_powerLabel", s.m_powerLabel);
        v("m_normalBackground", s.m_normalBackground);
        v("m_boostedBackground", s.m_boostedBackground);
    }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Widgets::Label> m_powerLabel;
    Engine::Ref<Engine::Widgets::Sprite> m_normalBackground;
    Engine::Ref<Engine::Widgets::Sprite> m_boostedBackground;
};

// The four labels; one missing from content reads as a label that shows nothing.
class BirdPowerLabelsView final : public Engine::Behaviour, public IBirdPowerLabelsView {
public:
    IBirdPowerLabelView& CardPowerView() override { return Of(CardPowerViewRef); }
    IBirdPowerLabelView& HatPowerView() override { return Of(HatPowerViewRef); }
    IBirdPowerLabelView& SlingshotPowerView() override { return Of(SlingshotPowerViewRef); }
    IBirdPowerLabelView& HatchlingPowerView() override { return Of(HatchlingPowerViewRef); }

    Engine::Ref<BirdPowerLabelView> CardPowerViewRef;
    Engine::Ref<BirdPowerLabelView> HatPowerViewRef;
    Engine::Ref<BirdPowerLabelView> SlingshotPowerViewRef;
    Engine::Ref<BirdPowerLabelView> HatchlingPowerViewRef;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("CardPowerView", s.CardPowerViewRef);
        v("HatPowerView", s.HatPowerViewRef);
        v("SlingshotPowerView", s.SlingshotPowerViewRef);
        v("HatchlingPowerView", s.HatchlingPowerViewRef);
    }

private:
    IBirdPowerLabelView& Of(const Engine::Ref<BirdPowerLabelView>& ref);
};

class BirdPowerInfoPanelView final : public Engine::Behaviour, public IBirdPowerInfoPanelView {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::UICoordinator> coordinator);
    IBirdPowerLabelsView& BirdPowerLabelsView() override;
    void Toggle(bool visible) override;
    void SetButtonHandler(std::function<Runtime::Task<void>()> handler) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_labelsView", s.m_labelsView);
        v("m_button", s.m_button);
    }

private:
    Engine::Ref<class BirdPowerLabelsView> m_labelsView;
    Engine::Ref<UI::GUI::Button> m_button;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
};

class BirdPowerInfoPopupView final : public UI::GUIPopup {
public:
    class BirdPowerLabelsView* Labels() const {
        return m_labelsView.Get();
    }
    void Keep(std::shared_ptr<void> presenter) { m_presenter = std::move(presenter); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_labelsView", s.m_labelsView);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<class BirdPowerLabelsView> m_labelsView;
    std::shared_ptr<void> m_presenter;
};

class BirdInfoPopupView final : public UI::GUIPopup {
public:
    std::vector<BirdInfoMappedItem> Items() const;
    // The art objects by bird id.
    std::vector<std::pair<std::string, Engine::GameObject*>> Art() const;
    Engine::GameObject* CardVisualObject() const { return m_cardVisualObject.Get(); }
    BirdPowerInfoPanelView* PowerPanel() const { return m_powerPanel.Get(); }
    Engine::Animator* Animator() const { return m_animator.Get(); }
    void SetText(int which, const std::string& text);
    void SetNextButtonVisible(bool visible);
    void SetPreviousButtonVisible(bool visible);
    void SetHandlers(IBirdInfoPopupView::Handlers handlers);
    void Keep(std::shared_ptr<void> presenter) { m_presenter = std::move(presenter); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_cardVisualObject", s.m_cardVisualObject);
        v("m_powerPanel", s.m_powerPanel);
        v("m_animator", s.m_animator);
        v("m_headerLabel", s.m_headerLabel);
        v("m_topMessageLabel", s.m_topMessageLabel);
        v("m_bottomMessageLabel", s.m_bottomMessageLabel);
        v("m_nextButton", s.m_nextButton);
        v("m_previousButton", s.m_previousButton);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> m_cardVisualObject;
    Engine::Ref<BirdPowerInfoPanelView> m_powerPanel;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_topMessageLabel;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessageLabel;
    Engine::Ref<UI::GUI::Button> m_nextButton;
    Engine::Ref<UI::GUI::Button> m_previousButton;
    std::shared_ptr<void> m_presenter;
};

class BirdPowerInfoPopupFactory final : public IBirdPowerInfoPopupFactory {
public:
    BirdPowerInfoPopupFactory(std::shared_ptr<UI::IUICore> uiCore,
                              std::shared_ptr<BirdPowerLabelsPresenterFactory> labels);
    // InvalidOperationException without a popup stack or when the popup cannot be made.
    std::shared_ptr<IBirdPowerInfoPopupPresenter> Create() override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<BirdPowerLabelsPresenterFactory> m_labels;
};

class BirdInfoPopupFactory final : public IBirdInfoPopupFactory {
public:
    struct Parts {
        // Null: the service locator's UI core and localisation at each creation.
        std::shared_ptr<UI::IUICore> UICore;
        std::shared_ptr<GameCard::ICardVisualFactory> CardVisualFactory;
        std::shared_ptr<BuildYourDeck::IBirdPowerProviderFactory> PowerProviders;
        // Null: every id is a bird.
        std::shared_ptr<BuildYourDeck::ICardRepository> CardRepository;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Cards::Advice::IReadonlyLockedCardHandler> LockedCards;
    };
    explicit BirdInfoPopupFactory(Parts parts);
    // ArgumentException for a bird outside `birdIds` before anything is made;
    // InvalidOperationException without a popup stack or when the popup cannot be made.
    std::shared_ptr<BirdInfoPopupPresenter> CreatePresenter(const std::vector<std::string>& birdIds,
                                                            const std::string& initialBirdId) override;

private:
    Parts m_parts;
};

void RegisterBirdInfoSceneComponents();

}  // namespace Brask::Tezra::Flock
