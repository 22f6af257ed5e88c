#pragma once
// The feats tab's list: GUIFeats is the tab's view (IFeatsTabView), GUIFeatItem one pooled row
// with the feat's title, progress, rewards and claim button, GUIFeatIcon the row's icon.
//
// A row's claim records the tier first; only when the controller answers that it recorded the
// claim are the rewards handed out and FeatClaimedEventArgs sent (with the tier index the row
// shows). A refused claim (stale data) grants nothing and the row shows the controller's model.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/widgets/InfiniteListPopulator.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Profile {

class FeatElementData : public UI::Widgets::BaseInfiniteElementData {
public:
    int32_t Index = 0;
    std::shared_ptr<Feats::FeatModel> Feat;
    std::shared_ptr<UI::UIInteractionLayer> Layer;
    int32_t BaseRenderQueue = 0;
};

// "{current}/{target}" in the locale's numbers; "0/1" in step mode.
std::string FeatProgressText(const Feats::FeatModel& feat, const std::function<std::string(int32_t)>& formatNumber);
// current / target; 0 in step mode or without a target.
float FeatProgressValue(const Feats::FeatModel& feat);

class GUIFeatIcon : public KXBehaviour {
public:
    // Builds the template of the icon name under the icon parent in place of what was there.
    void Init(const std::string& icon);

    Engine::Ref<Engine::Transform> m_iconParent;
    // The icon templates by icon name.
    std::function<Engine::GameObject*(const std::string& icon)> InstantiateIcon;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_iconParent", s.m_iconParent);
    }
};

class GUIFeatItem : public UI::Widgets::InfiniteItemBehavior {
public:
    static constexpr int32_t REWARD_RENDER_QUEUE_OFFSET = 300;

    // What the row uses; each left empty is the service locator's at the first refresh.
    struct Services {
        std::shared_ptr<Feats::IFeatsController> Feats;
        std::shared_ptr<Feats::IFeatRewardSystem> Rewards;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::function<std::string(int32_t)> FormatNumber;
        // A reward container for one reward under the parent; null when none can be made.
        std::function<Engine::GameObject*(const Feats::FeatReward& reward, Engine::Transform* parent)>
            CreateRewardContainer;
        std::shared_ptr<UI::UICoordinator> Coordinator;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void Refresh(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) override;
    void SetUpFeat(const std::shared_ptr<Feats::FeatModel>& feat);
    // Blocks the button until the claim ends.
    std::shared_ptr<UI::UIOperation> OnClaimClicked();
    const std::shared_ptr<FeatElementData>& ElementData() const noexcept { return m_elementData; }
    size_t RewardCount() const noexcept { return m_rewards.size(); }

    // Set in the editor.
    Engine::Ref<UI::GUI::Button> m_claimRewardButton;
    Engine::Ref<GUIFeatIcon> m_featIcon;
    Engine::Ref<Engine::Widgets::Label> m_featDescLabel;
    Engine::Ref<Engine::Widgets::Label> m_progressLabel;
    Engine::Ref<Engine::GameObject> m_checkMark;
    Engine::Ref<Engine::Transform> m_rewardPosition;
    Engine::Ref<Engine::Widgets::ProgressBar> m_progressBar;
    Engine::Ref<Engine::GameObject> m_featProgressContainer;
    Engine::Ref<Engine::Widgets::Panel> m_panel;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_refreshParticles;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::Widgets::InfiniteItemBehavior::SceneFields(v, s);
        v("m_claimRewardButton", s.m_claimRewardButton);
        v("m_featIcon", s.m_featIcon);
        v("m_featDescLabel", s.m_featDescLabel);
        v("m_progressLabel", s.m_progressLabel);
        v("m_checkMark", s.m_checkMark);
        v("m_rewardPosition", s.m_rewardPosition);
        v("m_progressBar", s.m_progressBar);
        v("m_featProgressContainer", s.m_featProgressContainer);
        v("m_panel", s.m_panel);
        v("m_refreshParticles", s.m_refreshParticles);
    }

protected:
    void OnDestroy() override;

private:
    void Resolve();
    void MarkAsClaimed();
    void RefreshVisuals();
    void OnFeatClaimed(const Feats::FeatClaimedEventArgs& args);
    static Runtime::Task<void> ClaimRewardFlow(Engine::Ref<GUIFeatItem> self, std::shared_ptr<Feats::FeatModel> feat,
                                               int32_t renderQueue, std::shared_ptr<UI::AsyncOperation> operation);

    Services m_services;
    bool m_resolved = false;
    bool m_initialized = false;
    std::optional<GameStates::EventHandlerKey> m_claimedKey;
    std::shared_ptr<FeatElementData> m_elementData;
    std::vector<Engine::Ref<Engine::GameObject>> m_rewards;
};

class GUIFeats : public KXBehaviour, public Feats::IFeatsTabView {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer,
              std::function<Runtime::Task<void>()> onClaimAllClicked) override;
    void Show(std::vector<std::shared_ptr<Feats::FeatModel>> feats) override;
    void Hide() override;
    void SetClaimAllButtonActive(bool isActive) override;
    void RefreshView(std::shared_ptr<Feats::FeatModel> feat) override;
    void CreateScrollItems(std::vector<std::shared_ptr<Feats::FeatModel>> feats) override;
    int32_t GetBaseRenderQueue() override { return m_renderQ; }

    const std::vector<std::shared_ptr<FeatElementData>>& CachedFeatsData() const noexcept { return m_cachedFeatsData; }
    std::shared_ptr<UI::UICoordinator> Coordinator;

    // Set in the editor.
    Engine::Ref<UI::Widgets::InfiniteListPopulator> m_scrollviewPopulator;
    Engine::Ref<UI::GUI::Button> m_claimAllButton;
    Engine::Ref<Engine::Widgets::Panel> m_claimAllButtonPanel;
    int32_t m_renderQ = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scrollviewPopulator", s.m_scrollviewPopulator);
        v("m_claimAllButton", s.m_claimAllButton);
        v("m_claimAllButtonPanel", s.m_claimAllButtonPanel);
        v("m_renderQ", s.m_renderQ);
    }

private:
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::vector<std::shared_ptr<FeatElementData>> m_cachedFeatsData;
};

// The view as the presenter holds it: shares nothing, the scene owns the component.
std::shared_ptr<Feats::IFeatsTabView> FeatsTabViewOf(GUIFeats* view);

void RegisterFeatsListComponents();

}  // namespace Brask::Tezra::Profile
