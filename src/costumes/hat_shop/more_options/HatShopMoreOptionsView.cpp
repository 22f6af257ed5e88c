/*
 * Shows the popup and its hat card and forwards clicks, leaving every decision to the presenters.
 * The presenter is set first, then Show binds the buttons and opens the popup, and the setters
 * fill in the texts and states. Widgets are reached through references that are tested on each
 * use, so a missing one is skipped. On destruction each view hands control to its presenter's
 * TearDown before the base class cleans up.
 */
#include "costumes/hat_shop/more_options/HatShopMoreOptionsView.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::HatShop::MoreOptionsPopup {

namespace Card {

void HatShopMoreOptionsCardView::SetPresenter(std::shared_ptr<IHatShopMoreOptionsCardPresenter> presenter) {
    m_presenter = std::move(presenter);
}

void HatShopMoreOptionsCardView::SetFrame(bool equipped) {
    // The two frames switch as a pair: equipped = false turns white on and yellow off.
    if (Engine::GameObject* white = m_frameWhite.Get()) white->SetActive(!equipped);
    if (Engine::GameObject* yellow = m_frameYellow.Get()) yellow->SetActive(equipped);
}

void HatShopMoreOptionsCardView::SetCheckmark(bool equipped) {
    if (Engine::GameObject* green = m_checkmarkGreen.Get()) green->SetActive(!equipped);
    if (Engine::GameObject* yellow = m_checkmarkYellow.Get()) yellow->SetActive(equipped);
}

void HatShopMoreOptionsCardView::SetBackground(Engine::Color color) {
    if (Engine::Widgets::Sprite* background = m_cardBackground.Get()) background->SetColor(color);
}

// The card shows no bird model in this system.
void HatShopMoreOptionsCardView::CreateMannequinHead(const std::string&) {}
void HatShopMoreOptionsCardView::RefreshMannequinCostume(const ::Brask::Tezra::Costumes::CostumePartId&,
                                                         ::Brask::Tezra::Costumes::ICostumeController&) {}

void HatShopMoreOptionsCardView::OnDestroy() {
    // Moved out first, so the member is already empty while TearDown runs, and the local keeps the
    // presenter alive until the call is over.
    std::shared_ptr<IHatShopMoreOptionsCardPresenter> presenter = std::move(m_presenter);
    if (presenter) presenter->TearDown();
    KXBehaviour::OnDestroy();
}

}  // namespace Card

void HatShopMoreOptionsView::SetPresenter(std::shared_ptr<IHatShopMoreOptionsPresenter> presenter) {
    m_presenter = std::move(presenter);
}

void HatShopMoreOptionsView::Show() {
    using Handler = Runtime::Task<void> (IHatShopMoreOptionsPresenter::*)();
    // The buttons are children of the popup, so their handlers never outlive it.
    auto bind = [this](UI::GUI::Button* button, Handler handler) {
        if (button == nullptr) return;
        button->SetClickAsyncDelegate(
            GetInteractionLayer(),
            [this, handler]() -> Runtime::Task<void> {
                // Read at click time, not at binding. The copy holds the presenter during the
                // call, and a click after the pointer is gone gets a finished task.
                std::shared_ptr<IHatShopMoreOptionsPresenter> presenter = m_presenter;
                if (!presenter) return Runtime::CompletedTask();
                return ((*presenter).*handler)();
            },
            GetUICoordinator());
    };
    bind(m_equipButton.Get(), &IHatShopMoreOptionsPresenter::OnEquipButtonClick);
    bind(m_upgradeButton.Get(), &IHatShopMoreOptionsPresenter::OnUpgradeButtonClick);
    bind(m_closeButton.Get(), &IHatShopMoreOptionsPresenter::OnCloseButtonClick);
    // The qualified name runs the base popup's opening; a plain Show() would call this method
    // again.
    UI::GUIPopup::Show();
}

void HatShopMoreOptionsView::SetHeaderText(const std::string& text) {
    if (Engine::Widgets::Label* label = m_titleLabel.Get()) label->SetText(text);
}

void HatShopMoreOptionsView::SetEquipButtonVisibility(bool visible) {
    // Switches the label's object; the button and its click handler are not touched here, as the
    // same button also serves for taking the hat off.
    if (Engine::Widgets::Label* label = m_equipButtonLabel.Get()) label->GameObject()->SetActive(visible);
}

void HatShopMoreOptionsView::SetUnequipButtonVisibility(bool visible) {
    if (Engine::Widgets::Label* label = m_unequipButtonLabel.Get()) label->GameObject()->SetActive(visible);
}

void HatShopMoreOptionsView::OnDestroy() {
    // As in the card view, the presenter is taken out of the member before TearDown, which drops
    // the presenter's own handle to this view.
    std::shared_ptr<IHatShopMoreOptionsPresenter> presenter = std::move(m_presenter);
    if (presenter) presenter->TearDown();
    UI::GUIPopup::OnDestroy();
}

void RegisterHatShopMoreOptionsSceneComponents() {
    // The names are given as strings, so renaming a class does not change the name it is
    // registered under.
    Engine::ComponentRegistry::Register<HatShopMoreOptionsView>("HatShopMoreOptionsView");
    Engine::ComponentRegistry::Register<Card::HatShopMoreOptionsCardView>("HatShopMoreOptionsCardView");
    // Made by type on the full-screen popup stack from the template the UI configuration maps it to.
    (void)UI::TypeRef::Of<HatShopMoreOptionsView>();
}

}  // namespace Brask::Tezra::HatShop::MoreOptionsPopup
