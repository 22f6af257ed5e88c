/*
 * Draws the loot table in the scene and feeds input and time to its presenter. GUILootInfoTable
 * creates the presenter and acts as its view: calls such as AddRow or RestyleRow come back from
 * the presenter and are passed down to row elements, which pass them on to their cards. Rows and
 * cards record their original sizes in Init, and focus changes are computed from those, so Init
 * has to come before the first restyling. Widgets that are not assigned in the scene are skipped.
 */
#include "tower_of_fortune/widgets/LootInfoTableComponents.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/cards/CardColorConfiguration.h"
#include "rewards/core/IReward.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::RezidEdUrereru::UI::LootInfoTable {

namespace {

using RewardType = GameServer::Common::Models::Rewards::RewardType;

// Switches the whole game object, so anything below the sprite appears or disappears with it.
void Show(const Engine::Ref<Engine::Widgets::Sprite>& sprite, bool shown) {
    if (Engine::Widgets::Sprite* target = sprite.Get()) target->GameObject()->SetActive(shown);
}

// Multiplies the current colour and leaves alpha alone, so repeated calls add up: at brightness
// 0.5, a channel of 0.8 becomes 0.4 and then 0.2.
void Dim(const Engine::Ref<Engine::Widgets::Sprite>& sprite, float brightness) {
    Engine::Widgets::Sprite* target = sprite.Get();
    if (target == nullptr) return;
    Engine::Color color = target->Color();
    color.r *= brightness;
    color.g *= brightness;
    color.b *= brightness;
    target->SetColor(color);
}

// A duration of zero or less sets the scale at once; otherwise a tween runs towards it.
void ScaleTo(Engine::GameObject* object, float duration, Engine::Vector3 scale) {
    if (object == nullptr) return;
    if (duration <= 0.0f) object->Transform()->SetLocalScale(scale);
    else Engine::ScaleTween::Begin(object, duration, scale);
}

}  // namespace

// ---- one card

void GUILootInfoRarityVisual::Init(const RewardTierPair& rewardTierPair, bool picked,
                                   const LootCardServices& services) {
    // Taken before any focus change, as GetEndScale builds on it. Init is meant to run once per
    // card: it would otherwise record an enlarged scale, and it does not hide the icon of an
    // earlier reward.
    m_initialScale = Transform()->LocalScale();
    Show(m_cardSprite, true);
    Show(m_cardColoredBackground, true);
    if (Engine::Widgets::Sprite* background = m_cardColoredBackground.Get())
        background->SetColor(Cards::CardColorConfiguration::GetCardColorByRarityLevel(rewardTierPair.Tier));
    m_reward = rewardTierPair.Reward;
    if (m_reward) {
        switch (m_reward->RewardType()) {
            case RewardType::Feathers:
            case RewardType::RainbowFeathers:
                // The sprite name comes from the reward itself. A feather reward that does not
                // offer one leaves the feather container as the template has it.
                if (auto* named = dynamic_cast<const Rewards::IGenericRewardSpriteType*>(m_reward.get())) {
                    if (Engine::GameObject* container = m_featherSpritesContainer.Get()) container->SetActive(true);
                    for (const auto& feather : m_featherSprites)
                        if (Engine::Widgets::Sprite* sprite = feather.Get()) sprite->SetSpriteName(named->SpriteName());
                }
                break;
            case RewardType::BlackPearl:
                Show(m_blackPearlSprite, true);
                break;
            case RewardType::Costume:
                // The callback may be empty; a costume then shows no event hat mark, the same as a
                // hat from outside the event.
                if (services.IsEventHat && services.IsEventHat(*m_reward)) Show(m_eventHatSprite, true);
                break;
            // The egg stands alone, without the card and the rarity background that were switched
            // on above.
            case RewardType::Jackpot:
                Show(m_jackpotEggSprite, true);
                Show(m_cardSprite, false);
                Show(m_cardColoredBackground, false);
                break;
            case RewardType::JackpotEggShards:
                Show(m_jackpotEggShardSprite, true);
                break;
            default:
                break;
        }
    }
    // Has to come last: dimming multiplies the colours, and the rarity colour set above would wipe
    // it out again.
    if (picked) SetPicked();
}

void GUILootInfoRarityVisual::SetPicked() {
    Show(m_pickedSprite, true);
    // Sprites that are hidden for this reward type are dimmed along with the visible ones, which
    // saves a second switch over the type.
    for (const auto* sprite :
         {&m_jackpotEggSprite, &m_jackpotEggShardSprite, &m_cardSprite, &m_cardColoredBackground, &m_eventHatSprite})
        Dim(*sprite, PICKED_BRIGHTNESS);
    for (const auto& feather : m_featherSprites) Dim(feather, PICKED_BRIGHTNESS);
}

Engine::Vector3 GUILootInfoRarityVisual::GetEndScale(bool isFloorOnFocus) const {
    return isFloorOnFocus ? m_initialScale * m_cardOnFocusScale : m_initialScale;
}

void GUILootInfoRarityVisual::UpdateState(bool isFloorOnFocus) {
    ScaleTo(GameObject(), m_cardOnFocusAnimationTime, GetEndScale(isFloorOnFocus));
}

// ---- one row

void GUIInfoTableElement::Init(int32_t floorNumber, const std::vector<FloorRewardVisualData>& cards,
                               const LootCardServices& services) {
    FloorNumber = floorNumber;
    if (Engine::Widgets::Label* label = m_floorLabel.Get()) label->SetText(std::to_string(floorNumber));
    // The badge scale and the grid's cell size are recorded before UpdateState can change them;
    // they are what the row returns to when it loses focus.
    if (Engine::Transform* indicator = m_floorIndicator.Get()) m_floorIndicatorScale = indicator->LocalScale();
    Engine::Widgets::Grid* grid = m_grid.Get();
    if (grid != nullptr) m_gridCellSize = {grid->CellWidth(), grid->CellHeight()};
    // Without a grid the cards hang directly under the row.
    Engine::Transform* parent = grid != nullptr ? grid->Transform() : Transform();
    for (size_t i = 0; i < cards.size() && i < LootInfoTablePresenter::MAX_REWARDS_PER_ROW; ++i) {
        auto* card = Engine::Templates::InstantiateComponent<GUILootInfoRarityVisual>(m_lootVisualPrefab, parent);
        if (card == nullptr) continue;
        card->Init(cards[i].RewardTierPair, cards[i].Picked, services);
        m_cards.push_back(card);
    }
    // The layout is computed once, after all cards have been added.
    if (grid != nullptr) grid->Reposition();
}

Engine::Vector3 GUIInfoTableElement::GetFloorIndicatorEndScale(bool isElementOnFocus) const {
    return isElementOnFocus ? m_floorIndicatorScale * m_floorIndicatorFocusScale : m_floorIndicatorScale;
}

float GUIInfoTableElement::GetGridCellWidth(bool isElementOnFocus) const {
    return isElementOnFocus ? m_gridCellSizeOnSelected.x : m_gridCellSize.x;
}

float GUIInfoTableElement::GetGridCellHeight(bool isElementOnFocus) const {
    return isElementOnFocus ? m_gridCellSizeOnSelected.y : m_gridCellSize.y;
}

// Badge and cards grow over their animation times, while the cell size and badge sprite change
// immediately. The cell size must be set before Reposition, which lays the cards out with it.
void GUIInfoTableElement::UpdateState(bool isElementOnFocus, const std::string& badgeSprite) {
    if (Engine::Transform* indicator = m_floorIndicator.Get())
        ScaleTo(indicator->GameObject(), m_floorIndicatorAnimationTime, GetFloorIndicatorEndScale(isElementOnFocus));
    if (Engine::Widgets::Grid* grid = m_grid.Get()) {
        grid->SetCellWidth(GetGridCellWidth(isElementOnFocus));
        grid->SetCellHeight(GetGridCellHeight(isElementOnFocus));
        grid->Reposition();
    }
    if (Engine::Widgets::Sprite* sprite = m_indicatorSprite.Get()) sprite->SetSpriteName(badgeSprite);
    for (GUILootInfoRarityVisual* card : m_cards) card->UpdateState(isElementOnFocus);
}

void GUIInfoTableElement::SetCardPicked(int32_t cardIndex) {
    // An index without a card is ignored, which covers a row that has fewer cards than the
    // presenter counted.
    if (cardIndex >= 0 && static_cast<size_t>(cardIndex) < m_cards.size()) m_cards[cardIndex]->SetPicked();
}

// ---- the table

void GUILootInfoTable::Init(const std::vector<FloorRewardInfo>& rewardInfo, LootCardServices services,
                            std::shared_ptr<GameStates::IEventManager> events) {
    // Must be stored before the presenter's Init below, which calls back into AddRow, where each
    // row receives these services.
    m_services = std::move(services);
    // The caller may pass null to use the globally registered event manager.
    if (!events) events = ::ServiceLocator<GameStates::IEventManager>::Service();
    // An aliasing shared_ptr with an empty owner: it points to this component without owning it,
    // so releasing it never deletes the component. The presenter must therefore not outlive the
    // component, which holds because m_presenter belongs to it.
    m_presenter = std::make_unique<LootInfoTablePresenter>(
        std::shared_ptr<ILootInfoTableView>(std::shared_ptr<ILootInfoTableView>(), this), std::move(events));
    m_presenter->Init(rewardInfo);
    // The rows now exist, so the grid can place them all in one go.
    if (Engine::Widgets::Grid* grid = m_grid.Get()) grid->Reposition();
    if (Engine::Widgets::ScrollView* scroll = m_scrollView.Get()) {
        // The presenter is tested inside the handler because OnDestroy releases it.
        m_dragStarted = scroll->OnDragStarted().Subscribe([this] {
            if (m_presenter) m_presenter->OnScrollDragStarted();
        });
        m_dragFinished = scroll->OnDragFinished().Subscribe([this] {
            if (m_presenter) m_presenter->OnScrollDragFinished();
        });
    }
}

void GUILootInfoTable::UpdateFloorStates(int32_t floorNumber) {
    if (m_presenter) m_presenter->UpdateFloorStates(floorNumber);
}

void GUILootInfoTable::AddRow(int32_t floor, const std::vector<FloorRewardVisualData>& cards) {
    Engine::Transform* parent = m_grid ? m_grid->Transform() : Transform();
    auto* row = Engine::Templates::InstantiateComponent<GUIInfoTableElement>(elementPrefab, parent);
    // A row that could not be made is logged and gets no entry in m_lootRows.
    if (row == nullptr) {
        Engine::Debug::LogError("[GUILootInfoTable] The row of floor " + std::to_string(floor) + " was not made.");
        return;
    }
    row->Init(floor, cards, m_services);
    // Sets the row to its natural size whatever scale the template or the new parent left on it.
    row->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    m_lootRows.push_back(row);
}

void GUILootInfoTable::PlaceTopDecoration(int32_t rowIndex) {
    Engine::Transform* decoration = m_gridTopDecoration.Get();
    if (decoration == nullptr || rowIndex < 0 || static_cast<size_t>(rowIndex) >= m_lootRows.size()) return;
    // The decoration becomes a child of the row and moves with it. The local position, rotation
    // and scale are then reset, so it sits at the row's origin whatever it had under its former
    // parent.
    decoration->SetParent(m_lootRows[rowIndex]->Transform(), false);
    decoration->SetLocalPosition({0.0f, 0.0f, 0.0f});
    decoration->SetLocalRotation(Engine::Quaternion::Identity());
    decoration->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void GUILootInfoTable::RestyleRow(int32_t rowIndex, bool focused, const std::string& badgeSprite) {
    // The presenter's index is checked here and in the other row calls, since m_lootRows is
    // shorter than the presenter's list if a row was not made.
    if (rowIndex >= 0 && static_cast<size_t>(rowIndex) < m_lootRows.size())
        m_lootRows[rowIndex]->UpdateState(focused, badgeSprite);
}

void GUILootInfoTable::CenterOnRow(int32_t rowIndex) {
    if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= m_lootRows.size()) return;
    // The row is remembered even when no centring widget is assigned.
    m_centered = Engine::Ref<GUIInfoTableElement>(m_lootRows[rowIndex]);
    if (Engine::Widgets::CenterOnChild* center = m_centerOnChild.Get())
        center->CenterOn(m_lootRows[rowIndex]->Transform());
}

void GUILootInfoTable::SetJackpotDecorationsShown(bool shown) {
    for (const auto& decoration : m_jackpotItemsDecoration)
        if (Engine::GameObject* object = decoration.Get()) object->SetActive(shown);
}

void GUILootInfoTable::SetCardPicked(int32_t rowIndex, int32_t cardIndex) {
    if (rowIndex >= 0 && static_cast<size_t>(rowIndex) < m_lootRows.size())
        m_lootRows[rowIndex]->SetCardPicked(cardIndex);
}

// Drives the presenter's countdown back to the current floor; before Init and after OnDestroy
// there is no presenter to drive.
void GUILootInfoTable::Update() {
    if (m_presenter) m_presenter->Update(Engine::Time::DeltaTime());
}

// The drag handlers are disconnected before the presenter they call is released. Releasing it also
// removes its handler from the event manager, so no later win reaches this view; the base class
// finishes last.
void GUILootInfoTable::OnDestroy() {
    m_dragStarted.Disconnect();
    m_dragFinished.Disconnect();
    m_presenter.reset();
    KXBehaviour::OnDestroy();
}

// The strings are the keys under which the registry knows these types, so renaming a class does
// not require changing its string.
void RegisterLootInfoTableSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<GUILootInfoTable>("GUILootInfoTable");
    ComponentRegistry::Register<GUIInfoTableElement>("GUIInfoTableElement");
    ComponentRegistry::Register<GUILootInfoRarityVisual>("GUILootInfoRarityVisual");
}

}  // namespace Brask::Tezra::RezidEdUrereru::UI::LootInfoTable
