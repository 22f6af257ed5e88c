#pragma once
// The widgets of the hat shop's more-options popup and of the hat card inside it. Each view keeps
// its presenter alive and calls its TearDown when it is destroyed; the presenters hold the views
// by handle. The card draws no mannequin in this system.
//
// Main thread only.

#include <memory>
#include <string>

#include "costumes/hat_shop/more_options/HatShopMoreOptions.h"
#include "engine/scene/Ref.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class Label;
class Sprite;
}  // namespace Engine::Widgets

namespace Brask::Tezra::HatShop::MoreOptionsPopup {

namespace Card {

class HatShopMoreOptionsCardView : public KXBehaviour, public IHatShopMoreOptionsCardView {
public:
    void SetPresenter(std::shared_ptr<IHatShopMoreOptionsCardPresenter> presenter) override;
    void SetFrame(bool equipped) override;
    void SetCheckmark(bool equipped) override;
    void SetBackground(Engine::Color color) override;
    void CreateMannequinHead(const std::string& birdId) override;
    void RefreshMannequinCostume(const ::Brask::Tezra::Costumes::CostumePartId& hat,
                                 ::Brask::Tezra::Costumes::ICostumeController& costumeController) override;

    Engine::GameObject* FrameWhite() const { return m_frameWhite.Get(); }
    Engine::GameObject* FrameYellow() const { return m_frameYellow.Get(); }
    Engine::GameObject* CheckmarkGreen() const { return m_checkmarkGreen.Get(); }
    Engine::GameObject* CheckmarkYellow() const { return m_checkmarkYellow.Get(); }
    Engine::Widgets::Sprite* CardBackground() const { return m_cardBackground.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_frameWhite", s.m_frameWhite);
        v("m_frameYellow", s.m_frameYellow);
        v("m_checkmarkGreen", s.m_checkmarkGreen);
        v("m_checkmarkYellow", s.m_checkmarkYellow);
        v("m_cardBackground", s.m_cardBackground);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> m_frameWhite;
    Engine::Ref<Engine::GameObject> m_frameYellow;
    Engine::Ref<Engine::GameObject> m_checkmarkGreen;
    Engine::Ref<Engine::GameObject> m_checkmarkYellow;
    Engine::Ref<Engine::Widgets::Sprite> m_cardBackground;
    std::shared_ptr<IHatShopMoreOptionsCardPresenter> m_presenter;
};

}  // namespace Card

class HatShopMoreOptionsView : public UI::GUIPopup, public IHatShopMoreOptionsView {
public:
    void SetPresenter(std::shared_ptr<IHatShopMoreOptionsPresenter> presenter);

    // Binds the equip, upgrade and close buttons to the presenter on the popup's layer (each click's
    // task keeps the layer busy until it ends), then opens the popup.
    void Show() override;
    // The popup's own Show (with its completion callback) stays callable beside the view's.
    using UI::GUIPopup::Show;
    void SetHeaderText(const std::string& text) override;
    Card::IHatShopMoreOptionsCardView* GetCardView() override { return m_cardView.Get(); }
    Runtime::Task<void> ClosePopup() override { return BackAfterTweenAsync(); }
    void SetEquipButtonVisibility(bool visible) override;
    void SetUnequipButtonVisibility(bool visible) override;

    Card::HatShopMoreOptionsCardView* CardView() const { return m_cardView.Get(); }
    Engine::Widgets::Label* TitleLabel() const { return m_titleLabel.Get(); }
    UI::GUI::Button* EquipButton() const { return m_equipButton.Get(); }
    UI::GUI::Button* UpgradeButton() const { return m_upgradeButton.Get(); }
    UI::GUI::Button* CloseButton() const { return m_closeButton.Get(); }
    Engine::Widgets::Label* EquipButtonLabel() const { return m_equipButtonLabel.Get(); }
    Engine::Widgets::Label* UnequipButtonLabel() const { return m_unequipButtonLabel.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_titleLabel", s.m_titleLabel);
        v("m_equipButton", s.m_equipButton);
        v("m_upgradeButton", s.m_upgradeButton);
        v("m_closeButton", s.m_closeButton);
        v("m_equipButtonLabel", s.m_equipButtonLabel);
        v("m_unequipButtonLabel", s.m_unequipButtonLabel);
        v("m_cardView", s.m_cardView);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<UI::GUI::Button> m_equipButton;
    Engine::Ref<UI::GUI::Button> m_upgradeButton;
    Engine::Ref<UI::GUI::Button> m_closeButton;
    Engine::Ref<Engine::Widgets::Label> m_equipButtonLabel;
    Engine::Ref<Engine::Widgets::Label> m_unequipButtonLabel;
    Engine::Ref<Card::HatShopMoreOptionsCardView> m_cardView;
    std::shared_ptr<IHatShopMoreOptionsPresenter> m_presenter;
};

// Registers both views with the component registry, the popup with the UI configuration's types.
void RegisterHatShopMoreOptionsSceneComponents();

}  // namespace Brask::Tezra::HatShop::MoreOptionsPopup
