/*
 * Carries out the presenter's view calls on the widgets that the scene template refers to. Each
 * reference is resolved at the moment of the call and an empty one is skipped, so a template may
 * leave parts out. Floor rows are instantiated from a named template under the grid and belong to
 * the scene, not to the caller. A refill goes through clearing, adding and repositioning, in that
 * order.
 */
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanelView.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/ui/Texture2D.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Events::TowerMania {

namespace {

// Accepts null so that callers can pass the result of Ref::Get() straight in.
void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* target = label.Get()) target->SetText(text);
}

// Gives every sprite in the list the same picture. The object is switched on as well, because
// HideFeathers may have switched it off.
void ShowFeatherSprites(std::vector<Engine::Ref<Engine::Widgets::Sprite>>& sprites, const std::string& name) {
    for (auto& held : sprites)
        if (Engine::Widgets::Sprite* feather = held.Get()) {
            SetActive(feather->GameObject(), true);
            feather->SetSpriteName(name);
        }
}

}  // namespace

void TowerManiaFloorRewardView::SetFeathers(const std::string& spriteName) {
    ShowFeatherSprites(m_featherSprites, spriteName);
}

// Sets no sprite name, so the picture is the one the template gave the pearl.
void TowerManiaFloorRewardView::ShowBlackPearls() {
    if (Engine::Widgets::Sprite* pearl = m_blackPearlSprite.Get()) SetActive(pearl->GameObject(), true);
}

void TowerManiaFloorRewardView::SetQuantity(const std::string& text) { SetText(m_quantity, text); }

void TowerManiaFloorRewardView::SetFloor(const std::string& text) { SetText(m_floor, text); }

void TowerManiaFloorRewardView::SetClaimed(const std::string& text) { SetText(m_claimed, text); }

// Switches the label's whole object; the text set by SetClaimed is kept while it is hidden.
void TowerManiaFloorRewardView::SetClaimedVisibility(bool visible) {
    if (Engine::Widgets::Label* label = m_claimed.Get()) SetActive(label->GameObject(), visible);
}

void TowerManiaFloorRewardView::SetCheckMarkVisibility(bool visible) { SetActive(m_checkmark.Get(), visible); }

void TowerManiaFloorRewardView::SetGuaranteedTagActive(bool active) { SetActive(guaranteedTag.Get(), active); }

// HideFeathers switches off the container and each sprite, so both levels have to be switched on
// again.
void TowerManiaPopupView::SetFeathers(const std::string& spriteName) {
    SetActive(m_feathersContainer.Get(), true);
    ShowFeatherSprites(m_featherSprites, spriteName);
}

void TowerManiaPopupView::ShowBlackPearls() { SetActive(m_blackPearls.Get(), true); }

void TowerManiaPopupView::SetTopMessage1(const std::string& text) { SetText(m_topMessage1, text); }

void TowerManiaPopupView::SetTopMessage2(const std::string& text) { SetText(m_topMessage2, text); }

// The result is an aliasing shared_ptr with no owner: its use count is 0 and dropping it never
// deletes the row. It must not be kept past the next ClearFloorRewards, which destroys the row.
std::shared_ptr<ITowerManiaFloorRewardView> TowerManiaPopupView::AddFloorReward() {
    // Without a grid the row goes under the panel's own transform.
    Engine::Transform* parent = m_rewardsContainer ? m_rewardsContainer->Transform() : Transform();
    // An empty template name skips the instantiation and ends in the same logged failure as a
    // template without the row component.
    auto* row = m_floorRewardPrefab.empty()
                    ? nullptr
                    : Engine::Templates::InstantiateComponent<TowerManiaFloorRewardView>(m_floorRewardPrefab, parent);
    if (row == nullptr) {
        Engine::Debug::LogError("[TowerManiaPopupView] The floor row template \"" + m_floorRewardPrefab +
                                "\" made no floor row.");
        return nullptr;
    }
    // Fixes the row's local scale at 1, whatever the template carried.
    row->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The row belongs to the grid; the presenter only fills it while the panel shows.
    return std::shared_ptr<ITowerManiaFloorRewardView>(std::shared_ptr<ITowerManiaFloorRewardView>(), row);
}

void TowerManiaPopupView::SetVisibility(bool visible) { SetActive(GameObject(), visible); }

void TowerManiaPopupView::ClearFloorRewards() {
    Engine::Widgets::Grid* grid = m_rewardsContainer.Get();
    if (grid == nullptr) return;
    Engine::Transform* container = grid->Transform();
    // Runs from the last child because detaching shortens the list: three children go as 2, 1, 0.
    // Counting upwards would move child 1 to place 0 and skip it.
    for (int32_t i = container->ChildCount() - 1; i >= 0; --i) {
        Engine::Transform* child = container->GetChild(i);
        // Detached before being destroyed, so the old row has left the grid by the time new rows
        // are added and laid out, whenever the destruction takes effect.
        child->SetParent(nullptr, false);
        Engine::Object::Destroy(child->GameObject());
    }
}

void TowerManiaPopupView::RepositionFloorRewards() {
    if (Engine::Widgets::Grid* grid = m_rewardsContainer.Get()) grid->Reposition();
}

// One-way: SetVisibility(false) does not bring these objects back.
void TowerManiaPopupView::HideOtherObjects() {
    for (auto& held : m_objectsToHide) SetActive(held.Get(), false);
}

void TowerManiaPopupView::HideBird() {
    if (Engine::Widgets::Texture* bird = m_birdSprite.Get()) SetActive(bird->GameObject(), false);
}

void TowerManiaPopupView::HideFeathers() {
    SetActive(m_feathersContainer.Get(), false);
    for (auto& held : m_featherSprites)
        if (Engine::Widgets::Sprite* feather = held.Get()) SetActive(feather->GameObject(), false);
}

bool TowerManiaPopupView::SetBirdTexture(const std::string& birdId) {
    // Bounded by the shorter list: with three ids and two names, the third bird counts as having
    // no picture instead of reading past the end.
    const size_t count = std::min(m_birdIds.size(), m_birdTextureNames.size());
    for (size_t i = 0; i < count; ++i) {
        // For an id listed twice, the first entry wins.
        if (m_birdIds[i] != birdId) continue;
        if (Engine::Widgets::Texture* bird = m_birdSprite.Get()) {
            SetActive(bird->GameObject(), true);
            bird->SetMainTexture(std::make_shared<Engine::Texture2D>(1, 1, m_birdTextureNames[i]));
        }
        // The answer concerns the list alone; a panel without a bird widget still returns true,
        // which keeps the presenter from throwing.
        return true;
    }
    return false;
}

void TowerManiaPopupView::SetRainbowFeathersBirdsVisibility(bool visible) {
    SetActive(m_rainbowFeatherBirds.Get(), visible);
}

// The strings are lookup keys for scene data, so they have to stay the same even if a class is
// renamed or moved.
void RegisterTowerManiaPanelSceneComponents() {
    Engine::ComponentRegistry::Register<TowerManiaPopupView>("Events.TowerMania.TowerManiaPopupView");
    Engine::ComponentRegistry::Register<TowerManiaFloorRewardView>("Events.TowerMania.TowerManiaFloorRewardView");
}

}  // namespace Brask::Tezra::Events::TowerMania
