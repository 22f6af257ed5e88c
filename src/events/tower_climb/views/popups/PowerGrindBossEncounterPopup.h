#pragma once
// The popup shown before a run on a boss floor: the floor's rewards at their configured amounts
// and the floor's multiplier; when the multiplier animation signals, each amount counts up to its
// multiplied value and takes the highlight colour. The popup closes by itself `autoCloseDelay`
// seconds after it has opened, or earlier on the back action, whichever comes first; the showing
// ends after the closing tween. A presenter serves one encounter; the factory makes one each time.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/tower_climb/views/AnimationEventSignal.h"
#include "events/tower_climb/views/popups/PowerGrindPopupView.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::Rewards::UI {
class IRewardContainer;
class IRewardContainerFactory;
}  // namespace Brask::Tezra::Rewards::UI
namespace Brask::Tezra::PowerGrind {
class PowerGrindRewardMultiplier;
}

namespace Brask::Tezra::PowerGrind::UI {

class PowerGrindBossEncounterPresenter;

class IPowerGrindBossEncounterView {
public:
    virtual ~IPowerGrindBossEncounterView() = default;
    // Seconds.
    virtual float AutoCloseDelay() const = 0;
    virtual Runtime::Task<void> ShowAsync() = 0;
    // `modifiedValue` is the amount the container's label counts up to, `plainValue` the
    // configured amount it shows until then.
    virtual void AddReward(std::shared_ptr<Rewards::UI::IRewardContainer> rewardContainer, int32_t modifiedValue,
                           int32_t plainValue) = 0;
    virtual void SetMultiplier(float multiplier) = 0;
    // Makes the presenter's OnCloseClicked the popup's back action, for as long as the presenter
    // lives.
    virtual void SetPresenter(PowerGrindBossEncounterPresenter& presenter) = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

class PowerGrindBossEncounterPresenter final : public std::enable_shared_from_this<PowerGrindBossEncounterPresenter> {
public:
    // Calls the view's SetPresenter. ArgumentNullException for a missing service.
    PowerGrindBossEncounterPresenter(std::shared_ptr<IPowerGrindBossEncounterView> view,
                                     std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
                                     std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
                                     std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier,
                                     std::shared_ptr<Frameworks::Localization::ILocale> locale);
    ~PowerGrindBossEncounterPresenter();

    // Ends once the popup has closed. A reward the mapper refuses or no container is made for is
    // left out with an error logged.
    Runtime::Task<void> ShowAsync(GameServer::Common::Models::Events::FloorRewards floorRewards);
    // The back action: the first press ends the wait; it returns a finished task.
    Runtime::Task<void> OnCloseClicked();

    // Expires with the presenter.
    std::weak_ptr<void> LifetimeToken() const { return m_lifetime; }

private:
    void AddRewards(const GameServer::Common::Models::Events::FloorRewards& floorRewards);

    std::shared_ptr<IPowerGrindBossEncounterView> m_view;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> m_rewardContainerFactory;
    std::shared_ptr<PowerGrindRewardMultiplier> m_rewardMultiplier;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    Runtime::TaskCompletionSource<bool> m_continuePressedSource;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

// The popup's component on its template.
class PowerGrindBossEncounterView final : public PowerGrindPopupView,
                                          public Tezra::UI::IPopupViewInitializable,
                                          public IPowerGrindBossEncounterView {
public:
    PowerGrindBossEncounterView();
    ~PowerGrindBossEncounterView() override;

    // Keeps the popup and makes the multiplier animation's signal start the reward update
    // animation.
    void Initialize(Tezra::UI::IPopupView& popupView) override;

    float AutoCloseDelay() const override { return autoCloseDelay; }
    Runtime::Task<void> ShowAsync() override;
    // Under rewardsParent, keeping the container's local placement.
    void AddReward(std::shared_ptr<Rewards::UI::IRewardContainer> rewardContainer, int32_t modifiedValue,
                   int32_t plainValue) override;
    // "x" and the multiplier rounded to an integer, ties to even.
    void SetMultiplier(float multiplier) override;
    void SetPresenter(PowerGrindBossEncounterPresenter& presenter) override;
    Runtime::Task<void> BackAfterTweenAsync() override;

    // For each container in order: the highlight behind it and its first label counted up to the
    // multiplied amount over countUpDuration, then coloured.
    void PlayRewardUpdateAnimation();
    // Where a count starts: the multiplied amount divided by the multiplier in single precision,
    // rounded up. An amount the multiplier left as it was, and any amount under a multiplier of 0
    // or less (or not a number), counts from the multiplied amount.
    static int32_t CountStart(int32_t modifiedValue, int32_t plainValue, float multiplier);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("rewardBackgroundEffectScale", s.rewardBackgroundEffectScale);
        v("modifiedQuantityLabelColor", s.modifiedQuantityLabelColor);
        v("multiplierAnimationEventSignal", s.multiplierAnimationEventSignal);
        v("multiplierLabel", s.multiplierLabel);
        v("rewardsParent", s.rewardsParent);
        v("multipliedRewardBackgroundTemplate", s.multipliedRewardBackgroundTemplate);
        v("autoCloseDelay", s.autoCloseDelay);
        v("countUpDuration", s.countUpDuration);
    }

    Engine::Vector3 rewardBackgroundEffectScale{0.4f, 0.4f, 0.4f};
    Engine::Color modifiedQuantityLabelColor{1.0f, 0.843f, 0.173f, 1.0f};
    Engine::Ref<Animation::AnimationEventSignal> multiplierAnimationEventSignal;
    Engine::Ref<Engine::Widgets::Label> multiplierLabel;
    Engine::Ref<Engine::Transform> rewardsParent;
    Engine::Ref<Engine::GameObject> multipliedRewardBackgroundTemplate;
    float autoCloseDelay = 2.5f;
    float countUpDuration = 0.5f;

    const std::vector<int32_t>& ModifiedRewards() const { return m_modifiedRewards; }
    float Multiplier() const { return m_multiplier; }

protected:
    void OnDestroy() override;

private:
    Engine::Routine CountUp(Engine::Ref<Engine::Widgets::Label> label, int32_t start, int32_t end);

    std::vector<std::shared_ptr<Rewards::UI::IRewardContainer>> m_rewardContainers;
    std::vector<int32_t> m_modifiedRewards;
    std::vector<int32_t> m_plainRewards;
    float m_multiplier = 1.0f;
};

// The presenter's side of the view; an empty view once the component is destroyed (its delay
// then reads 0, so a showing that has not begun closes at once).
class PowerGrindBossEncounterViewAdapter final : public IPowerGrindBossEncounterView {
public:
    explicit PowerGrindBossEncounterViewAdapter(Engine::Ref<PowerGrindBossEncounterView> view)
        : m_view(std::move(view)) {}
    float AutoCloseDelay() const override;
    Runtime::Task<void> ShowAsync() override;
    void AddReward(std::shared_ptr<Rewards::UI::IRewardContainer> rewardContainer, int32_t modifiedValue,
                   int32_t plainValue) override;
    void SetMultiplier(float multiplier) override;
    void SetPresenter(PowerGrindBossEncounterPresenter& presenter) override;
    Runtime::Task<void> BackAfterTweenAsync() override;

private:
    Engine::Ref<PowerGrindBossEncounterView> m_view;
};

class IPowerGrindBossEncounterFactory {
public:
    virtual ~IPowerGrindBossEncounterFactory() = default;
    virtual std::shared_ptr<PowerGrindBossEncounterPresenter> Create() = 0;
};

class PowerGrindBossEncounterFactory final : public IPowerGrindBossEncounterFactory {
public:
    // The screen hands in its popup stack (an adapter over the full-screen popup stack).
    explicit PowerGrindBossEncounterFactory(std::shared_ptr<Tezra::UI::IPopupStack> popupStack)
        : m_popupStack(std::move(popupStack)) {}

    // The reward mapper, the shared reward multiplier and the locale from the service locator.
    // InvalidOperationException when one of them or the popup stack is missing or the popup
    // cannot be created.
    std::shared_ptr<PowerGrindBossEncounterPresenter> Create() override;

private:
    std::shared_ptr<Tezra::UI::IPopupStack> m_popupStack;
};

void RegisterPowerGrindBossEncounterSceneComponents();

}  // namespace Brask::Tezra::PowerGrind::UI
