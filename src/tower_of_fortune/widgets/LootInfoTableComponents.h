#pragma once
// The loot info table's scene components: the table (the scroll view with its grid of rows, the
// presenter's view), one row (`GUIInfoTableElement`: floor badge, floor number, a grid of cards)
// and one small reward card (`GUILootInfoRarityVisual`, its look by reward type). Rows and cards
// are built from the templates the fields name. Focus changes animate on game time.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "tower_of_fortune/widgets/LootInfoTable.h"

namespace Engine {
class GameObject;
class Transform;
namespace Widgets {
class CenterOnChild;
class Grid;
class Label;
class ScrollView;
class Sprite;
}  // namespace Widgets
}  // namespace Engine

namespace Brask::Tezra::RezidEdUrereru::UI::LootInfoTable {

// What a card needs to know of the game; without it no hat shows as an event hat.
struct LootCardServices {
    // Whether a costume reward's hat set is an event hat.
    std::function<bool(const Rewards::IReward&)> IsEventHat;
};

class GUILootInfoRarityVisual : public KXBehaviour {
public:
    static constexpr float PICKED_BRIGHTNESS = 0.5f;

    void Init(const RewardTierPair& rewardTierPair, bool picked, const LootCardServices& services);
    // Shows the picked sprite and halves the brightness of the card's sprites.
    void SetPicked();
    void UpdateState(bool isFloorOnFocus);
    Engine::Vector3 GetEndScale(bool isFloorOnFocus) const;
    const Rewards::RewardPtr& Reward() const noexcept { return m_reward; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardOnFocusScale", s.m_cardOnFocusScale);
        v("m_cardOnFocusAnimationTime", s.m_cardOnFocusAnimationTime);
        v("m_jackpotEggSprite", s.m_jackpotEggSprite);
        v("m_cardSprite", s.m_cardSprite);
        v("m_cardColoredBackground", s.m_cardColoredBackground);
        v("m_eventHatSprite", s.m_eventHatSprite);
        v("m_blackPearlSprite", s.m_blackPearlSprite);
        v("m_pickedSprite", s.m_pickedSprite);
        v("m_jackpotEggShardSprite", s.m_jackpotEggShardSprite);
        v("m_featherSprites", s.m_featherSprites);
        v("m_featherSpritesContainer", s.m_featherSpritesContainer);
    }

    float m_cardOnFocusScale = 1.5f;
    float m_cardOnFocusAnimationTime = 0.5f;
    Engine::Ref<Engine::Widgets::Sprite> m_jackpotEggSprite;
    Engine::Ref<Engine::Widgets::Sprite> m_cardSprite;
    Engine::Ref<Engine::Widgets::Sprite> m_cardColoredBackground;
    Engine::Ref<Engine::Widgets::Sprite> m_eventHatSprite;
    Engine::Ref<Engine::Widgets::Sprite> m_blackPearlSprite;
    Engine::Ref<Engine::Widgets::Sprite> m_pickedSprite;
    Engine::Ref<Engine::Widgets::Sprite> m_jackpotEggShardSprite;
    std::vector<Engine::Ref<Engine::Widgets::Sprite>> m_featherSprites;
    Engine::Ref<Engine::GameObject> m_featherSpritesContainer;

private:
    Rewards::RewardPtr m_reward;
    Engine::Vector3 m_initialScale{1.0f, 1.0f, 1.0f};
};

class GUIInfoTableElement : public KXBehaviour {
public:
    // At most four cards are built (the table's presenter has already cut the list).
    void Init(int32_t floorNumber, const std::vector<FloorRewardVisualData>& cards, const LootCardServices& services);
    void UpdateState(bool isElementOnFocus, const std::string& badgeSprite);
    void SetCardPicked(int32_t cardIndex);
    Engine::Vector3 GetFloorIndicatorEndScale(bool isElementOnFocus) const;
    float GetGridCellWidth(bool isElementOnFocus) const;
    float GetGridCellHeight(bool isElementOnFocus) const;

    int32_t FloorNumber = 0;
    const std::vector<GUILootInfoRarityVisual*>& Cards() const noexcept { return m_cards; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_floorIndicatorFocusScale", s.m_floorIndicatorFocusScale);
        v("m_floorIndicatorAnimationTime", s.m_floorIndicatorAnimationTime);
        v("m_gridCellSizeOnSelected", s.m_gridCellSizeOnSelected);
        v("m_floorIndicator", s.m_floorIndicator);
        v("m_floorLabel", s.m_floorLabel);
        v("m_grid", s.m_grid);
        v("m_lootVisualPrefab", s.m_lootVisualPrefab);
        v("m_indicatorSprite", s.m_indicatorSprite);
    }

    float m_floorIndicatorFocusScale = 1.5f;
    float m_floorIndicatorAnimationTime = 0.5f;
    Engine::Vector2 m_gridCellSizeOnSelected{0.0f, 0.0f};
    Engine::Ref<Engine::Transform> m_floorIndicator;
    Engine::Ref<Engine::Widgets::Label> m_floorLabel;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    std::string m_lootVisualPrefab;
    Engine::Ref<Engine::Widgets::Sprite> m_indicatorSprite;

private:
    std::vector<GUILootInfoRarityVisual*> m_cards;
    Engine::Vector3 m_floorIndicatorScale{1.0f, 1.0f, 1.0f};
    Engine::Vector2 m_gridCellSize{0.0f, 0.0f};
};

class GUILootInfoTable : public KXBehaviour, public ILootInfoTableView {
public:
    // Builds the rows; `events` carries the won floor rewards (the service locator's when null).
    void Init(const std::vector<FloorRewardInfo>& rewardInfo, LootCardServices services = {},
              std::shared_ptr<GameStates::IEventManager> events = nullptr);
    void UpdateFloorStates(int32_t floorNumber);
    LootInfoTablePresenter* Presenter() const { return m_presenter.get(); }
    const std::vector<GUIInfoTableElement*>& Rows() const noexcept { return m_lootRows; }
    // The row the scroll view was last centred on, or null.
    GUIInfoTableElement* CenteredRow() const { return m_centered.Get(); }

    // ILootInfoTableView
    void AddRow(int32_t floor, const std::vector<FloorRewardVisualData>& cards) override;
    void PlaceTopDecoration(int32_t rowIndex) override;
    void RestyleRow(int32_t rowIndex, bool focused, const std::string& badgeSprite) override;
    void CenterOnRow(int32_t rowIndex) override;
    void SetJackpotDecorationsShown(bool shown) override;
    void SetCardPicked(int32_t rowIndex, int32_t cardIndex) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scrollView", s.m_scrollView);
        v("m_grid", s.m_grid);
        v("elementPrefab", s.elementPrefab);
        v("m_centerOnChild", s.m_centerOnChild);
        v("m_jackpotItemsDecoration", s.m_jackpotItemsDecoration);
        v("m_gridTopDecoration", s.m_gridTopDecoration);
    }

    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    std::string elementPrefab;
    Engine::Ref<Engine::Widgets::CenterOnChild> m_centerOnChild;
    std::vector<Engine::Ref<Engine::GameObject>> m_jackpotItemsDecoration;
    Engine::Ref<Engine::Transform> m_gridTopDecoration;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<LootInfoTablePresenter> m_presenter;
    LootCardServices m_services;
    std::vector<GUIInfoTableElement*> m_lootRows;
    Engine::Ref<GUIInfoTableElement> m_centered;
    Runtime::Connection m_dragStarted;
    Runtime::Connection m_dragFinished;
};

void RegisterLootInfoTableSceneComponents();

}  // namespace Brask::Tezra::RezidEdUrereru::UI::LootInfoTable
