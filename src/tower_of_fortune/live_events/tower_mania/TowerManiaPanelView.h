/*
 * Two scene components implement the view interfaces of the presenter, which knows them only
 * through those interfaces. Each holds references to template parts and lists them by name in
 * SceneFields, the place where a visitor reaches them. The popup creates the floor rows as
 * children of its grid, and the presenter fills each row right after it is added.
 */
#pragma once
// The scene components of the tower screen's Divav Evidi panel: the panel (`TowerManiaPopupView`,
// messages, bird picture, feathers and a grid of floor rows built from the row template) and one
// floor row (`TowerManiaFloorRewardView`). The panel's bird pictures are the template's
// `m_birdIds` paired in order with `m_birdTextureNames`.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanel.h"

namespace Brask::Tezra::Events::TowerMania {

// One row per big reward. The setters do not depend on each other, and one whose reference is
// empty does nothing.
class TowerManiaFloorRewardView final : public KXBehaviour, public ITowerManiaFloorRewardView {
public:
    void SetFeathers(const std::string& spriteName) override;
    void ShowBlackPearls() override;
    void SetQuantity(const std::string& text) override;
    void SetFloor(const std::string& text) override;
    void SetClaimed(const std::string& text) override;
    void SetClaimedVisibility(bool visible) override;
    void SetCheckMarkVisibility(bool visible) override;
    void SetGuaranteedTagActive(bool active) override;

    // Self is a template parameter so that one list serves const and non-const objects. A new
    // member must be added here too, or the visitor will not see it.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_featherSprites", s.m_featherSprites);
        v("m_blackPearlSprite", s.m_blackPearlSprite);
        v("m_quantity", s.m_quantity);
        v("m_floor", s.m_floor);
        v("m_claimed", s.m_claimed);
        v("m_checkmark", s.m_checkmark);
        // This key has no m_ prefix, unlike the others; it must match the name used in the scene
        // data.
        v("guaranteedTag", s.guaranteedTag);
    }

    // All of them receive the same sprite name.
    std::vector<Engine::Ref<Engine::Widgets::Sprite>> m_featherSprites;
    Engine::Ref<Engine::Widgets::Sprite> m_blackPearlSprite;
    Engine::Ref<Engine::Widgets::Label> m_quantity;
    Engine::Ref<Engine::Widgets::Label> m_floor;
    // Holds the "(1/3)" counter and is hidden once everything is claimed, when m_checkmark appears
    // instead.
    Engine::Ref<Engine::Widgets::Label> m_claimed;
    Engine::Ref<Engine::GameObject> m_checkmark;
    Engine::Ref<Engine::GameObject> guaranteedTag;
};

// The panel itself; SetVisibility switches the object this component sits on, rows included.
// HideFeathers and HideBird undo what SetFeathers and SetBirdTexture switch on.
class TowerManiaPopupView final : public KXBehaviour, public ITowerManiaPopupView {
public:
    void SetFeathers(const std::string& spriteName) override;
    void ShowBlackPearls() override;
    void SetTopMessage1(const std::string& text) override;
    void SetTopMessage2(const std::string& text) override;
    // Null (and logged) when the row template is missing or is no floor row.
    std::shared_ptr<ITowerManiaFloorRewardView> AddFloorReward() override;
    void SetVisibility(bool visible) override;
    void ClearFloorRewards() override;
    void RepositionFloorRewards() override;
    void HideOtherObjects() override;
    void HideBird() override;
    void HideFeathers() override;
    bool SetBirdTexture(const std::string& birdId) override;
    void SetRainbowFeathersBirdsVisibility(bool visible) override;

    const std::string& FloorRewardPrefab() const { return m_floorRewardPrefab; }

    // Works as in the row: the strings are the scene data's names, so renaming a member must leave
    // its key alone.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_floorRewardPrefab", s.m_floorRewardPrefab);
        v("m_rewardsContainer", s.m_rewardsContainer);
        v("m_featherSprites", s.m_featherSprites);
        v("m_feathersContainer", s.m_feathersContainer);
        v("m_topMessage1", s.m_topMessage1);
        v("m_topMessage2", s.m_topMessage2);
        v("m_birdSprite", s.m_birdSprite);
        v("m_rainbowFeatherBirds", s.m_rainbowFeatherBirds);
        v("m_blackPearls", s.m_blackPearls);
        v("m_objectsToHide", s.m_objectsToHide);
        v("m_birdIds", s.m_birdIds);
        v("m_birdTextureNames", s.m_birdTextureNames);
    }

    // The name of the row template, not a reference to it; when empty, no rows can be made.
    std::string m_floorRewardPrefab;
    // Every child of this grid is treated as a floor row and destroyed by ClearFloorRewards, so
    // nothing permanent may be placed under it.
    Engine::Ref<Engine::Widgets::Grid> m_rewardsContainer;
    std::vector<Engine::Ref<Engine::Widgets::Sprite>> m_featherSprites;
    // Switched together with m_featherSprites, never in place of them.
    Engine::Ref<Engine::GameObject> m_feathersContainer;
    Engine::Ref<Engine::Widgets::Label> m_topMessage1;
    Engine::Ref<Engine::Widgets::Label> m_topMessage2;
    Engine::Ref<Engine::Widgets::Texture> m_birdSprite;
    Engine::Ref<Engine::GameObject> m_rainbowFeatherBirds;
    Engine::Ref<Engine::GameObject> m_blackPearls;
    // Switched off by HideOtherObjects each time the presenter shows the panel; empty entries are
    // skipped.
    std::vector<Engine::Ref<Engine::GameObject>> m_objectsToHide;
    // Matched with m_birdTextureNames by index, so an id inserted in the middle needs its name at
    // the same position, or the later birds get wrong pictures.
    std::vector<std::string> m_birdIds;
    std::vector<std::string> m_birdTextureNames;
};

// Registers both components under their scene names.
void RegisterTowerManiaPanelSceneComponents();

}  // namespace Brask::Tezra::Events::TowerMania
