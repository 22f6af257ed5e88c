#pragma once
// The star-rank upgrade popup: the star bar opens it with the player's new rank and waits until it
// has exited. It shows the rank's reward (a gacha button for a gacha with a button template,
// else the reward's art with its amount and the OK button) or, with no reward, the cheering
// bird; the first tap (OK, the gacha button or the gamepad A while the popup is the top of the
// input stack) hands the reward out and closes the popup with its tween. Every rank divisible by
// the tuning's HubMessageStarRankModulus posts a clan milestone.
//
// The presenter holds the rules over a view; GUIStarRankUpgradePopup is the popup that is both.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/RewardRecords.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/shell/OutInput.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Engine {
class Behaviour;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Social {
class IClanHubMilestones;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Profile {
class IInfoBarView;
}

namespace Brask::Tezra::Saga {

// The name of the popup's OK button, which also closes a popup without a reward.
inline constexpr const char* kStarRankUpgradeOkButtonName = "StarRankUpgradeOkButton";

// The art of a non-gacha reward has been made; the interface audio plays its sound.
struct GUIStarRankUpgradeRewardSpawnEventArgs {
    Rewards::RewardPtr Reward;
};

// Whether `rank` posts the clan milestone: divisible by `modulus`, where -1 divides every rank
// and 0 only rank 0.
bool IsStarRankMilestone(int32_t rank, int32_t modulus);

// The gacha-button template of a reward type (0 free, 1 premium, 2 legendary); -1 for a type
// without one, which shows as plain reward art.
int32_t GachaButtonTemplateIndex(Rewards::RewardModels::RewardType type);

class IStarRankUpgradePopupView {
public:
    virtual ~IStarRankUpgradePopupView() = default;
    // Copies the template under the reward container; its button taps through `onTap`. False
    // (logged) when the template is missing or cannot be made: no button is there to tap.
    virtual bool SpawnGachaButton(int32_t templateIndex, std::function<std::shared_ptr<UI::UIOperation>()> onTap) = 0;
    // The reward's art with its amount label (render queue 4005) under the reward container.
    virtual void SpawnRewardArt(const Rewards::RewardPtr& reward) = 0;
    virtual void SetRewardAmount(const std::string& text) = 0;
    // DarEzid on the flock at render queue 4000, the bird container moved up, the "Win" trigger.
    virtual void ShowCheeringBird() = 0;
    virtual void SetTapLabel(const std::string& text) = 0;
    virtual void SetOkButtonActive(bool active) = 0;
    virtual void SetOkButtonEnabled(bool enabled) = 0;
    virtual void SetRewardGlowActive(bool active) = 0;
    virtual void SetRewardContainerActive(bool active) = 0;
    virtual void SetBirdContainerActive(bool active) = 0;
    // The closing tween, then close.
    virtual Runtime::Task<void> CloseAfterTween() = 0;
    virtual Engine::Behaviour* RoutineHost() = 0;
    virtual Engine::GameObject* InputObject() = 0;
    virtual std::shared_ptr<UI::UIInteractionLayer> Layer() = 0;
    virtual std::shared_ptr<UI::UICoordinator> Coordinator() = 0;
};

// A member left empty is a service that is not there.
struct StarRankUpgradeServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    std::shared_ptr<Social::IClanHubMilestones> Clan;
    std::function<int32_t()> HubMessageStarRankModulus;
    std::function<Rewards::RewardPtr(int32_t rank)> RewardForRank;
    // The player info's star bar; none while it is not there.
    std::function<Profile::IInfoBarView*()> StarBar;
    std::function<void()> ResetStarsGained;
    std::function<std::string(const std::string&)> Localize;

    static StarRankUpgradeServices FromServiceLocator();
    std::string Text(const std::string& key) const { return Localize ? Localize(key) : key; }
};

class StarRankUpgradePresenter {
public:
    static constexpr int32_t RewardRenderQueue = 4400;

    StarRankUpgradePresenter(IStarRankUpgradePopupView& view, StarRankUpgradeServices services);
    // Unregisters the keys, takes the popup off the input stack wherever it stands and drops the
    // star bar's dependency.
    ~StarRankUpgradePresenter();
    StarRankUpgradePresenter(const StarRankUpgradePresenter&) = delete;
    StarRankUpgradePresenter& operator=(const StarRankUpgradePresenter&) = delete;

    void Init(int32_t rank);
    // The first tap counts; later ones change nothing.
    std::shared_ptr<UI::UIOperation> UserHasTouchedScreen();
    void OnInputEvent(const StartScreen::OnOutInputEvent& input);
    void TearDown();

    const Rewards::RewardPtr& Reward() const noexcept { return m_reward; }
    bool UserTapped() const noexcept { return m_userTapped; }

private:
    void InitRewardArt();
    Engine::Routine WaitForRewardCollection();
    void RemoveStarBarDependency();

    IStarRankUpgradePopupView& m_view;
    StarRankUpgradeServices m_services;
    int32_t m_rank = 0;
    Rewards::RewardPtr m_reward;
    bool m_userTapped = false;
    bool m_collecting = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Profile::IInfoBarView* m_starBar = nullptr;
    // The star bar's object: the bar is told nothing more once it has gone.
    Engine::Ref<Engine::GameObject> m_starBarObject;
    std::optional<uint64_t> m_inputHandler;
    Engine::Ref<Engine::GameObject> m_inputObject;
};

class GUIStarRankUpgradePopup final : public UI::GUIFullscreenPopup, public IStarRankUpgradePopupView {
public:
    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        explicit InitContext(int32_t rank) : InitContextBase(nullptr, false, true), Rank(rank) {}
        int32_t Rank;
    };

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;

    bool SpawnGachaButton(int32_t templateIndex, std::function<std::shared_ptr<UI::UIOperation>()> onTap) override;
    void SpawnRewardArt(const Rewards::RewardPtr& reward) override;
    void SetRewardAmount(const std::string& text) override;
    void ShowCheeringBird() override;
    void SetTapLabel(const std::string& text) override;
    void SetOkButtonActive(bool active) override;
    void SetOkButtonEnabled(bool enabled) override;
    void SetRewardGlowActive(bool active) override;
    void SetRewardContainerActive(bool active) override;
    void SetBirdContainerActive(bool active) override;
    Runtime::Task<void> CloseAfterTween() override { return BackAfterTweenAsync(); }
    Engine::Behaviour* RoutineHost() override { return this; }
    Engine::GameObject* InputObject() override { return GameObject(); }
    std::shared_ptr<UI::UIInteractionLayer> Layer() override { return GetInteractionLayer(); }
    std::shared_ptr<UI::UICoordinator> Coordinator() override { return GetUICoordinator(); }

    StarRankUpgradePresenter* Presenter() const noexcept { return m_presenter.get(); }
    // Replaces the services before Init (tests).
    void SetServices(StarRankUpgradeServices services) {
        m_services = std::move(services);
        m_servicesSet = true;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_okButton", s.m_okButton);
        v("m_rewardContainer", s.m_rewardContainer);
        v("m_rewardGlow", s.m_rewardGlow);
        v("m_birdContainer", s.m_birdContainer);
        v("m_birdFlock", s.m_birdFlock);
        v("m_tapToOpenLabel", s.m_tapToOpenLabel);
        v("m_gachaButtonTemplates", s.m_gachaButtonTemplates);
        v("m_rewardAmount", s.m_rewardAmount);
        v("m_rank", s.m_rank);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<UI::GUI::Button> m_okButton;
    Engine::Ref<Engine::GameObject> m_rewardContainer;
    Engine::Ref<Engine::GameObject> m_rewardGlow;
    Engine::Ref<Engine::GameObject> m_birdContainer;
    Engine::Ref<UI::VisualBirdFlock> m_birdFlock;
    Engine::Ref<Engine::Widgets::Label> m_tapToOpenLabel;
    std::vector<std::string> m_gachaButtonTemplates;
    Engine::Ref<Engine::Widgets::Label> m_rewardAmount;
    int32_t m_rank = 0;
    StarRankUpgradeServices m_services;
    bool m_servicesSet = false;
    std::unique_ptr<StarRankUpgradePresenter> m_presenter;
};

}  // namespace Brask::Tezra::Saga
