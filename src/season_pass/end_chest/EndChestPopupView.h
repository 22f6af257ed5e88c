/*
 * Declares a scene view, the reward containers it fills, and an adapter that puts an interface in
 * front of the view. Scene values reach the components through the SceneFields templates, which
 * pair a string name with a public field; the defaults beside the fields hold where nothing else
 * is supplied. The view knows its two containers by their common base, whose virtual methods let
 * them differ in labels and placement. Scene objects are held as Ref handles that are looked up
 * and tested at each use, since an object can go away while an animation is waiting.
 */
#pragma once
// The screen side of the end chest popup: the chest's points with three growth stages (from 100,
// 1,000 and 10,000 points), the chest of the player's track, the contents of the owned track and
// of the premium upgrade, the claim and upgrade buttons, and the opening, closing and counting
// animations. Each fill of a reward container destroys the art of the previous fill first.
//
// Also here: TotalEndPointsWidget (the chest's points on the main screen, "N0") and
// SeasonPassInfoPopup (drops the end chest page in seasons without end chests).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/tasks/Cancellation.h"
#include "season_pass/end_chest/EndChestPopup.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::SeasonPass::EndChest {

// Shows either a group of spawned reward art or a no-rewards group. InitializeVisuals is the way
// in; zeroing and counting work on the art of the last fill and therefore come after it.
class EndChestPopupRewardsVisualizer : public KXBehaviour {
public:
    // Replaces what the container showed: the art of an earlier fill is destroyed first.
    virtual void InitializeVisuals(const std::vector<::Brask::Tezra::Rewards::RewardPtr>& rewards,
                                   bool isFeatureUnlocked, bool canClaim);
    virtual void SetupRewardsAvailableVisuals(const std::vector<::Brask::Tezra::Rewards::RewardPtr>& rewards);
    // Not virtual, unlike its counterpart above; the current container adds its labels by
    // overriding InitializeVisuals.
    void SetupNoRewardsVisuals(const std::vector<::Brask::Tezra::Rewards::RewardPtr>& rewards);
    // Changes the label text only. The stored rewards keep their amounts, and
    // AnimateRewardLabelsToAmount can still start from them.
    void SetupRewardAmountsToZero();
    // Amounts and labels are matched by position.
    void AnimateRewardLabelsToAmount(const std::vector<int32_t>& amounts, bool isInitialValueZero,
                                     std::shared_ptr<Frameworks::Localization::ILocale> locale);

    // Self is a template parameter so that one list can serve const and mutable objects. A field
    // missing from the list is not seen by the visitor and keeps its default.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("noRewardsGroup", s.noRewardsGroup);
        v("rewardsGroup", s.rewardsGroup);
        v("rewardsGroupGrid", s.rewardsGroupGrid);
        v("labelAnimationCurve", s.labelAnimationCurve);
        v("labelsTweenColor", s.labelsTweenColor);
        v("labelsTweenScale", s.labelsTweenScale);
        v("labelsTweenDuration", s.labelsTweenDuration);
    }

    Engine::Ref<Engine::GameObject> noRewardsGroup;
    Engine::Ref<Engine::GameObject> rewardsGroup;
    Engine::Ref<Engine::Widgets::Grid> rewardsGroupGrid;
    // A straight line from (0, 0) to (1, 1), so scale and color advance evenly unless another
    // curve is supplied.
    Engine::AnimationCurve labelAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The same color that StartLabelsAnimationAsync passes for the score label, written there as
    // decimals: 235 / 255 is 0.92156863 and 4 / 255 is 0.015686275.
    Engine::Color labelsTweenColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    // An absolute target, not a factor: a label now at scale 2 would shrink to 1.5.
    float labelsTweenScale = 1.5f;
    float labelsTweenDuration = 0.5f;

    // The art of the current fill in spawn order. This container is responsible for it:
    // ClearSpawned destroys the objects, not just the references.
    std::vector<Engine::Ref<Engine::GameObject>> SpawnedRewardsArt;
    // Gives the list of the last fill, also while the no-rewards group is showing. The reference
    // is to the member itself, so the next InitializeVisuals changes what it reads.
    const std::vector<::Brask::Tezra::Rewards::RewardPtr>& Rewards() const noexcept { return m_rewards; }

protected:
    // Where a spawned container sits once parented; the upgrade container puts it at zero.
    virtual void PlaceSpawned(Engine::Transform&) {}

private:
    void ClearSpawned();
    // Source of the start amounts when labels count from an earlier value.
    std::vector<::Brask::Tezra::Rewards::RewardPtr> m_rewards;
};

// Container for the track the player owns. Its two extra labels tell a locked feature from a chest
// with nothing to claim.
class EndChestCurrentRewardContainer final : public EndChestPopupRewardsVisualizer {
public:
    void InitializeVisuals(const std::vector<::Brask::Tezra::Rewards::RewardPtr>& rewards, bool isFeatureUnlocked,
                           bool canClaim) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        // The base list has to be called by name, because this function hides the base one.
        // Without the call the groups, grid and tween values would not be visited.
        EndChestPopupRewardsVisualizer::SceneFields(v, s);
        v("featureLockedLabel", s.featureLockedLabel);
        v("noRewardsLabel", s.noRewardsLabel);
    }

    Engine::Ref<Engine::Widgets::Label> featureLockedLabel;
    Engine::Ref<Engine::Widgets::Label> noRewardsLabel;
};

// Adds no scene fields, so the inherited SceneFields serves it as it stands; only the placement of
// the art differs.
class EndChestUpgradeRewardContainer final : public EndChestPopupRewardsVisualizer {
protected:
    void PlaceSpawned(Engine::Transform& spawned) override;
};

// Initialize supplies the popup that Bind, ShowAsync, BackAfterTweenAsync and the back button work
// through. Methods that find it missing skip that part instead of failing.
class EndChestPopupView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    // The six names here are hashed and played as animator states, so they have to match the state
    // names in the animators exactly.
    static constexpr const char* OpenGacha = "OpenGachaAndStayOpen";
    static constexpr const char* GachaClosed = "GachaClosed";
    static constexpr const char* GachaDisabled = "SeasonEndChest_Disabled";
    static constexpr const char* ResetPopup = "Reset";
    static constexpr const char* HideButton = "HideButton";
    static constexpr const char* Upgrade = "Upgrade";
    // Seconds to wait once the chest starts to open. The value is fixed here and not read from the
    // animation, so a change in the animation's length calls for a change here.
    static constexpr float OPEN_GACHA_ANIMATION_DURATION = 2.0f;
    // The first score of stage 1 and so the end of stage 0: 999 is still stage 0.
    static constexpr int32_t LOW_REWARDS_AMOUNT_THRESHOLD = 1000;
    // The first score of stage 2: 9999 is still stage 1.
    static constexpr int32_t MEDIUM_REWARDS_AMOUNT_THRESHOLD = 10000;
    static constexpr int32_t FIRST_STAGE_POINTS = 100;

    void Initialize(UI::IPopupView& popupView) override;
    void OnDestroy() override;

    // Binds back, claim and upgrade to the given delegates; keeps the locale and the event manager.
    void Bind(UI::ClickAsyncDelegate close, UI::ClickAsyncDelegate claim, UI::ClickAsyncDelegate upgrade,
              std::shared_ptr<Frameworks::Localization::ILocale> locale,
              std::shared_ptr<GameStates::IEventManager> eventManager);
    // Pass true when StartLabelsAnimationAsync will follow, since the buttons are then not set to
    // full size here.
    Runtime::Task<void> ShowAsync(bool isUpdatedScoreAvailable);
    void UpdateRewardsContent(const EndChestRewards& rewards, bool isFeatureUnlocked, bool isPremiumPurchased,
                              bool canClaim);
    void UpdateScore(int32_t score);
    Runtime::Task<void> PlayCenterChestOpenAnimationAsync();
    void PlayCenterChestDisabledAnimation();
    Runtime::Task<void> PlayCenterChestGachaClosedAnimationAsync();
    Runtime::Task<void> StartLabelsAnimationAsync(EndChestRewards rewards, int32_t cachedScore, int32_t latestScore,
                                                  bool isPremiumPurchased);
    void SetRewardAmountsToZeroForTween();
    Runtime::Task<void> BackAfterTweenAsync();
    // OnDestroy cancels this token, so a caller can end its own work together with the view.
    Runtime::CancellationToken GetViewCancellationToken() const { return m_destroyed.Token(); }
    // Returned by reference, so a caller can run the function or replace it. It is empty before
    // Initialize and after OnDestroy, so test it before running it.
    std::function<void()>& OnClaimFlowEnd() noexcept { return m_onClaimFlowEnd; }

    // The growth stage for the points: none below 100, else 0, 1 or 2 (from 1,000 and 10,000).
    static int32_t ProgressionStageFor(int32_t points);
    void SetRewardsProgressionStateVisuals(int32_t points);
    void ResetPopupAnimationsOnClaimEnd();

    // The strings are the names a visitor sees, separate from the C++ members, so renaming a
    // member does not rename its key.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("popupAnimator", s.popupAnimator);
        v("currentRewardsContainer", s.currentRewardsContainer);
        v("upgradedRewardsContainer", s.upgradedRewardsContainer);
        v("freeChestCenterContentAnimator", s.freeChestCenterContentAnimator);
        v("premiumChestCenterContentAnimator", s.premiumChestCenterContentAnimator);
        v("upgradeRewardContainerGachaAnimator", s.upgradeRewardContainerGachaAnimator);
        v("claimButton", s.claimButton);
        v("upgradeButton", s.upgradeButton);
        v("claimButtonFreeChestHeader", s.claimButtonFreeChestHeader);
        v("claimButtonPremiumChestHeader", s.claimButtonPremiumChestHeader);
        v("buttonsGrid", s.buttonsGrid);
        v("freeChestHeader", s.freeChestHeader);
        v("premiumChestHeader", s.premiumChestHeader);
        v("bottomDescriptionLabel", s.bottomDescriptionLabel);
        v("pointsAmountLabel", s.pointsAmountLabel);
        v("progressionStates", s.progressionStates);
        v("rewardsProgressionStateParent", s.rewardsProgressionStateParent);
        v("newScoreUpdateDelay", s.newScoreUpdateDelay);
        v("newRewardsAmountDelay", s.newRewardsAmountDelay);
        v("buttonsShowUpDelay", s.buttonsShowUpDelay);
        v("newScoreUpdateAnimDuration", s.newScoreUpdateAnimDuration);
        v("rewardsProgressionAnimationDuration", s.rewardsProgressionAnimationDuration);
        v("rewardsProgressionScaleTarget", s.rewardsProgressionScaleTarget);
        v("rewardsProgressionStateCurve", s.rewardsProgressionStateCurve);
        v("rewardsProgressionStateCurveOut", s.rewardsProgressionStateCurveOut);
        v("scoreLabelAnimCurve", s.scoreLabelAnimCurve);
        v("scoreLabelScaleTarget", s.scoreLabelScaleTarget);
        v("openGachaAnimationDelay", s.openGachaAnimationDelay);
        v("centerGachaDelayAfterClose", s.centerGachaDelayAfterClose);
        v("scoreSmokeParticle", s.scoreSmokeParticle);
        v("gachaOpenParticle", s.gachaOpenParticle);
    }

    Engine::Ref<Engine::Animator> popupAnimator;
    Engine::Ref<EndChestPopupRewardsVisualizer> currentRewardsContainer;
    Engine::Ref<EndChestPopupRewardsVisualizer> upgradedRewardsContainer;
    // UpdateRewardsContent switches on one of these two chests and switches off the other;
    // CenterChest relies on that to find the one in use.
    Engine::Ref<Engine::Animator> freeChestCenterContentAnimator;
    Engine::Ref<Engine::Animator> premiumChestCenterContentAnimator;
    Engine::Ref<Engine::Animator> upgradeRewardContainerGachaAnimator;
    Engine::Ref<UI::GUI::Button> claimButton;
    Engine::Ref<UI::GUI::Button> upgradeButton;
    Engine::Ref<Engine::GameObject> claimButtonFreeChestHeader;
    Engine::Ref<Engine::GameObject> claimButtonPremiumChestHeader;
    Engine::Ref<Engine::Widgets::Grid> buttonsGrid;
    Engine::Ref<Engine::GameObject> freeChestHeader;
    Engine::Ref<Engine::GameObject> premiumChestHeader;
    Engine::Ref<Engine::Widgets::Label> bottomDescriptionLabel;
    Engine::Ref<Engine::Widgets::Label> pointsAmountLabel;
    // The index is the stage from ProgressionStageFor: entry 0 for 100 to 999 points, entry 1 for
    // 1,000 to 9,999, entry 2 from 10,000. The order of the entries therefore matters.
    std::vector<Engine::Ref<Engine::GameObject>> progressionStates;
    // The scale tweens act on this parent, so the stage objects below it grow and shrink with it.
    Engine::Ref<Engine::Transform> rewardsProgressionStateParent;
    // The three delays run one after another, not from a common start: 0.35, then 0.35 + 0.75 =
    // 1.1, then 1.1 + 1.5 = 2.6 seconds.
    float newScoreUpdateDelay = 0.35f;
    float newRewardsAmountDelay = 0.75f;
    float buttonsShowUpDelay = 1.5f;
    // Shorter than newRewardsAmountDelay by default, 0.5 against 0.75, so the score has finished
    // counting before the rewards begin. A longer value would let the two overlap.
    float newScoreUpdateAnimDuration = 0.5f;
    float rewardsProgressionAnimationDuration = 0.3f;
    float rewardsProgressionScaleTarget = 1.2f;
    Engine::AnimationCurve rewardsProgressionStateCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve rewardsProgressionStateCurveOut = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve scoreLabelAnimCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float scoreLabelScaleTarget = 1.5f;
    float openGachaAnimationDelay = 1.0f;
    float centerGachaDelayAfterClose = 0.5f;
    Engine::Ref<Engine::ParticleSystem> scoreSmokeParticle;
    Engine::Ref<Engine::ParticleSystem> gachaOpenParticle;

private:
    Engine::Animator* CenterChest() const;
    void SetButtonsEnabled(bool enabled);

    // Set by Initialize and not owned. It is null until then, so its users test it first.
    UI::IPopupView* m_popupView = nullptr;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::function<void()> m_onClaimFlowEnd;
    Runtime::CancellationTokenSource m_destroyed;
};

// The presenter's side of the view; a view that is gone reads as closed and its calls do nothing.
class EndChestPopupViewAdapter final : public IEndChestPopupView {
public:
    // Takes a handle, not ownership: the scene can destroy the view while the presenter still
    // holds the adapter.
    explicit EndChestPopupViewAdapter(Engine::Ref<EndChestPopupView> view) : m_view(std::move(view)) {}

    // The click lists belong to the adapter, so handlers can be added before Initialize binds the
    // lists to the view.
    ClickHandlerList& CloseButtonClicked() override { return m_close; }
    ClickHandlerList& ClaimButtonClicked() override { return m_claim; }
    ClickHandlerList& UpgradeButtonClicked() override { return m_upgrade; }
    std::function<void()>& OnClaimFlowEnd() override;
    void Initialize(std::shared_ptr<Frameworks::Localization::ILocale> locale,
                    std::shared_ptr<GameStates::IEventManager> eventManager) override;
    Runtime::Task<void> ShowAsync(bool isUpdatedScoreAvailable) override;
    void UpdateRewardsContent(const EndChestRewards& rewards, bool isFeatureUnlocked, bool isPremiumPurchased,
                              bool canClaim) override;
    void UpdateScore(int32_t score) override;
    Runtime::Task<void> PlayCenterChestOpenAnimationAsync() override;
    void PlayCenterChestDisabledAnimation() override;
    Runtime::Task<void> PlayCenterChestGachaClosedAnimationAsync() override;
    Runtime::Task<void> StartLabelsAnimationAsync(const EndChestRewards& rewards, int32_t cachedScore,
                                                  int32_t latestScore, bool isPremiumPurchased) override;
    void SetRewardAmountsToZeroForTween() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    // This popup offers no badge, so callers have to expect null.
    UI::INotificationBadgeView* NotificationBadgeView() override { return nullptr; }
    Runtime::CancellationToken GetViewCancellationToken() override;

    // Null once the view is gone. Look it up again after a wait instead of keeping the pointer.
    EndChestPopupView* View() const { return m_view.Get(); }

private:
    Engine::Ref<EndChestPopupView> m_view;
    ClickHandlerList m_close;
    ClickHandlerList m_claim;
    ClickHandlerList m_upgrade;
    // What OnClaimFlowEnd refers to when the view is gone; it is a member because the returned
    // reference has to outlive the call.
    std::function<void()> m_goneClaimFlowEnd;
};

// Makes the popup hidden on the popup stack; null when it has no template.
std::function<std::shared_ptr<IEndChestPopupView>()> EndChestPopupViewMaker(std::shared_ptr<UI::IPopupStack> stack);

// Shows or hides root, which the scene can set to an object other than the widget's own. An unset
// root or label is skipped.
class TotalEndPointsWidget final : public KXBehaviour {
public:
    void SetActive(bool active);
    void SetPoints(int32_t points);
    // Static, so the same format is available without a widget in the scene.
    static std::string FormatPoints(int32_t points);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("root", s.root);
        v("pointsLabel", s.pointsLabel);
    }

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::UI::Text> pointsLabel;
};

// Decides once, in Awake. The page is destroyed, not hidden, so a later change of season does not
// bring it back.
class SeasonPassInfoPopup final : public KXBehaviour {
public:
    void Awake() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("endChestPage", s.endChestPage);
    }

    Engine::Ref<Engine::GameObject> endChestPage;
};

// Ties type names to component types, so it should run before a scene or template that uses these
// names is built.
void RegisterEndChestPopupSceneComponents();

}  // namespace Brask::Tezra::SeasonPass::EndChest
