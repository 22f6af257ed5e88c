#pragma once
// The gem shop's loyalty tab: the points, a progress bar to the next goal, the emblem of the next
// tier and a scrolling list with one row per unclaimed tier, where reached tiers are claimed.
//
// - The tab lists the controller's tiers in order, skipping claimed ones; each row knows its tier's
//   index and its place in the list, and leaves the list once its claim was handed out.
// - The tab's emblem shows the next tier (the last one once the top goal is reached), at render
//   queue 4610, moved by (-30, 0, 0) when its index mod 6 is at most 2.
// - The bar is full with the points alone once the top goal is reached, else points / goal with
//   "{points} / {goal}" (numbers in the locale's format) on the points label; it is set without
//   animation.
// - A row lays its rewards out by LoyaltyTierRows' rules; its claim button follows the points (it
//   listens for LoyaltyPointsChangedEventArgs until destroyed). A claim hands out only what the
//   controller recorded (see LoyaltyTierRows).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "player/config/TuningRecords.h"
#include "rewards/core/IReward.h"
#include "store/shop/LoyaltyScreens.h"
#include "ui/components/AnimatedProgressBar.h"
#include "store/shop/LoyaltyTierRows.h"
#include "store/shop/ShopScreenVariants.h"
#include "ui/core/Button.h"
#include "ui/widgets/InfiniteListPopulator.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Rewards::UI {
class IRewardContainer;
class IRewardContainerFactory;
}  // namespace Brask::Tezra::Rewards::UI
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::LoyaltyProgram::UI {

// One row's data item: a tier of the controller.
struct LoyaltyTabRowData final : Brask::Tezra::UI::Widgets::BaseInfiniteElementData {
    int32_t LoyaltyDataIndex = 0;
    int32_t RequiredLoyaltyPoints = 0;
    std::vector<Configuration::RewardDictionary> RewardsData;
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> Layer;
    std::shared_ptr<LoyaltyProgramController> Controller;
    // Removes the row with that list index.
    std::function<void(int32_t)> Remove;
};

// What the rows need besides the controller; unset members are taken from the service locator
// when a row refreshes.
struct LoyaltyRowServices {
    std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> ContainerFactory;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    std::shared_ptr<GameStates::IEventManager> EventManager;
    std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    std::optional<LoyaltyRewardOwnership> Ownership;
};

struct LoyaltyRowLayout {
    std::vector<Engine::Ref<Engine::Transform>> Positions;
    Engine::Ref<Engine::GameObject> Container;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Positions", s.Positions);
        v("Container", s.Container);
    }
};

// A copied row lays its rewards out in its own slots where they lie inside the copy.
void CopyField(std::vector<LoyaltyRowLayout>& destination, const std::vector<LoyaltyRowLayout>& source,
               const Engine::Detail::CloneMap& map);

class GUILoyaltyElement final : public Brask::Tezra::UI::Widgets::InfiniteItemBehavior {
public:
    void Refresh(const std::shared_ptr<Brask::Tezra::UI::Widgets::BaseInfiniteElementData>& data) override;
    void UpdateClaimButtonState();
    // Starts the claim; the returned operation ends once the row has left the list (at once when
    // nothing was recorded).
    std::shared_ptr<Brask::Tezra::UI::UIOperation> OnClaimClicked();
    static bool IsRewardsObtainable(const Rewards::RewardList& rewards, const LoyaltyRewardOwnership& ownership);

    void SetServices(LoyaltyRowServices services) { m_services = std::move(services); }
    const std::shared_ptr<LoyaltyTabRowData>& Element() const noexcept { return m_element; }
    const Rewards::RewardList& RowRewards() const noexcept { return m_rewards; }
    int32_t CurrentLayout() const noexcept { return m_currentLayout; }
    GUIEmblem* Emblem() const { return m_emblem.Get(); }

    std::vector<LoyaltyRowLayout> m_addonLayouts;
    Engine::Ref<Brask::Tezra::UI::GUI::Button> m_claimButton;
    Engine::Ref<GUIEmblem> m_emblemTemplate;
    Engine::Ref<Engine::Transform> m_emblemParent;
    std::vector<Engine::Ref<Engine::Widgets::Widget>> m_rankColoredWidgets;
    Engine::Ref<Engine::GameObject> m_collectedObject;
    Engine::Ref<Engine::GameObject> m_requiredPointsObject;
    Engine::Ref<Engine::Widgets::Label> m_requiredPointsLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Brask::Tezra::UI::Widgets::InfiniteItemBehavior::SceneFields(v, s);
        v("m_addonLayouts", s.m_addonLayouts);
        v("m_claimButton", s.m_claimButton);
        v("m_emblemTemplate", s.m_emblemTemplate);
        v("m_emblemParent", s.m_emblemParent);
        v("m_rankColoredWidgets", s.m_rankColoredWidgets);
        v("m_collectedObject", s.m_collectedObject);
        v("m_requiredPointsObject", s.m_requiredPointsObject);
        v("m_requiredPointsLabel", s.m_requiredPointsLabel);
    }

protected:
    void OnDestroy() override;

private:
    LoyaltyRowServices Services() const;
    LoyaltyRewardOwnership Ownership(const LoyaltyRowServices& services) const;

    LoyaltyRowServices m_services;
    std::shared_ptr<LoyaltyTabRowData> m_element;
    Rewards::RewardList m_rewards;
    std::vector<std::shared_ptr<Rewards::UI::IRewardContainer>> m_rewardContainers;
    Engine::Ref<GUIEmblem> m_emblem;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::optional<GameStates::EventHandlerKey> m_pointsHandler;
    int32_t m_currentLayout = -1;
    bool m_inited = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class GUILoyaltyProgram final : public KXBehaviour, public Shop::ILoyaltyTabScrollArea {
public:
    static constexpr float EmblemOffsetX = -30.0f;

    // ArgumentNullException without a controller.
    void Init(std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer,
              std::shared_ptr<LoyaltyProgramController> loyaltyProgramController);
    // The list's clip region first takes `customWidth` and its softness x `customSoftness`.
    void Init(std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer,
              std::shared_ptr<LoyaltyProgramController> loyaltyProgramController, float customWidth,
              float customSoftness);
    void Refresh();
    // The list's clip region keeps its centre and height and takes the width |2 x| of the world
    // point (bound, 0, 0) in the list panel's parent space.
    void SetScrollAreaBound(float bound) override;
    void RemoveElement(int32_t index);
    // True when any row's tier can be claimed now.
    static bool IsAnyRewardClaimable(const LoyaltyProgramController& controller,
                                     const Brask::Tezra::UI::Widgets::InfiniteElementList& elements);

    const Brask::Tezra::UI::Widgets::InfiniteElementList& Rows() const noexcept { return m_rows; }
    GUIEmblem* Emblem() const { return m_emblem.Get(); }

    Engine::Ref<Engine::Widgets::Label> m_pointAmountLabel;
    Engine::Ref<Brask::Tezra::UI::Widgets::InfiniteListPopulator> m_scrollviewPopulator;
    Engine::Ref<Brask::Tezra::UI::Components::AnimatedProgressBar> m_animatedProgressBar;
    Engine::Ref<GUIEmblem> m_emblemTemplate;
    Engine::Ref<Engine::Transform> m_emblemParent;
    Engine::Ref<Engine::Widgets::Panel> m_clippingMask;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pointAmountLabel", s.m_pointAmountLabel);
        v("m_scrollviewPopulator", s.m_scrollviewPopulator);
        v("m_animatedProgressBar", s.m_animatedProgressBar);
        v("m_emblemTemplate", s.m_emblemTemplate);
        v("m_emblemParent", s.m_emblemParent);
        v("m_clippingMask", s.m_clippingMask);
    }

private:
    int32_t EmblemIndex() const;
    void CreateEmblem();
    void PositionEmblem(int32_t index);
    void UpdateProgressBar();

    std::shared_ptr<LoyaltyProgramController> m_loyaltyProgram;
    Brask::Tezra::UI::Widgets::InfiniteElementList m_rows;
    Engine::Ref<GUIEmblem> m_emblem;
};

void RegisterLoyaltyTabComponents();

}  // namespace Brask::Tezra::LoyaltyProgram::UI
