/*
 * Gives the screen's presenter a single object to drive: requests come in through the
 * IPowerGrindView overrides, and the swipe callbacks and button delegates carry the player's input
 * back. The parts it works on are fields that SceneFields exposes by name, while the private
 * members hold what arises at run time. Towers and pods are addressed by index, so SpawnTowers has
 * to come before the calls that take one. Work the caller may wait for comes back as a Task, a
 * Routine or a Tween.
 */
#pragma once
// The tower-climb event screen: the bird chapters as towers side by side in a scroll view, the
// selected bird's avatar with its speech bubble, the bird-state label, the stash and floor-list
// widgets, the grid of the chapter's total rewards and the screen's buttons. It implements
// IPowerGrindView for the screen's presenter; the popup factory binds its popup view (Init) and
// reads the objects the tutorial shows.
//
// Every frame the reward grid lays out its items again and the swipe detection runs: while the
// towers' scroll view takes input and is dragged sideways, a content x at or beyond the swipe
// threshold ends the press, reports the swipe (left for +x, right for -x) and turns the scroll
// view's input off until ToggleTowerScroll(true).
//
// Main thread only. The tasks it returns complete from tweens and routines on the main thread
// and end (cancelled) when the view is destroyed; the jump routines of its tasks run on the view.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/widgets/GUIBirdAvatar.h"
#include "events/tower_climb/views/AnimationEventSignal.h"
#include "events/tower_climb/views/IPowerGrindView.h"
#include "events/tower_climb/views/PowerGrindSmallViews.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetView.h"
#include "events/tower_climb/views/level_list/WidgetViewBase.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetView.h"
#include "events/tower_climb/views/towers/PowerGrindTowerView.h"
#include "rewards/core/RewardContainerType.h"
#include "runtime/Exception.h"
#include "ui/components/GUIScrollView.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Rewards::Screens {
class IRewardArt;
}

namespace Brask::Tezra::Events::PowerGrind::UI {

// The engine drives this class through Awake and Update, the presenter through IPowerGrindView and
// the popup set-up through IPopupViewInitializable. A changed override signature therefore has to
// be changed in the matching interface too.
class PowerGrindEventView final : public KXBehaviour,
                                  public IPowerGrindView,
                                  public ::Brask::Tezra::UI::IPopupViewInitializable {
public:
    static constexpr float TOWER_SCROLL_DURATION = 1.0f;
    static constexpr float TOWER_SPAWN_OFFSCREEN_POSITION_X = 10000.0f;
    static constexpr const char* TOTAL_REWARDS_FEATHER_SUFFIX = "+";
    // Has the same value as the default of rewardFlowRenderQueue but is independent of it: that
    // one is a scene field and can differ per scene, this one is fixed at compile time.
    static constexpr int32_t TOTAL_REWARDS_RENDER_QUEUE = 5000;
    static constexpr const char* TOWER_TEMPLATES_KEY = "PowerGrind";
    static constexpr const char* REWARD_PARENT_NAME = "RewardParent";
    // These names, down to CloseInstantly, are looked up as text in animator assets, so the
    // compiler cannot catch a mismatch. Rename one only together with the parameter in its
    // animator.
    static constexpr const char* LoseTrigger = "Lose";
    static constexpr const char* EncounterBossTrigger = "EncounterBoss";
    // Named as a bool, unlike the triggers around it: a bool parameter keeps its value until it is
    // set again, so whoever hides the elements also has to show them.
    static constexpr const char* HideElementsBool = "HideElements";
    static constexpr const char* BubbleOpeningTrigger = "isOpening";
    static constexpr const char* BubbleClosingTrigger = "isClosing";
    static constexpr const char* BubbleCloseInstantlyTrigger = "CloseInstantly";

    // What the view loads and builds with; left empty: the service locator's, at first use.
    struct Services {
        // Shared ownership: the view keeps both services alive for as long as it holds them.
        // Either one may be left null on its own, and only that one then comes from the service
        // locator.
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> AssetLoader;
        std::shared_ptr<Rewards::Screens::IRewardArt> RewardArt;
    };
    // Replaces both services at once, so passing only one also clears the other. Call it before
    // the view first loads or builds something, or that work will already have used the service
    // locator's objects.
    void SetServices(Services services) { m_services = std::move(services); }

    PowerGrindEventView();
    ~PowerGrindEventView() override;

    void Init(::Brask::Tezra::UI::IPopupView& popupView);
    // The interface's entry point forwards to Init, so binding through the interface and binding
    // directly have the same effect.
    void Initialize(::Brask::Tezra::UI::IPopupView& popupView) override { Init(popupView); }

    // The stash widget view and the floor list widget view, in that order (those set).
    std::vector<WidgetViewBase*> Widgets() const;
    // The first of Widgets whose exact type is T; InvalidOperationException when there is none.
    template <class T>
    T* GetWidget() const {
        // The dereference makes typeid give the dynamic type, and only an exact match counts.
        // GetWidget<WidgetViewBase>() throws even with both widgets set, because each is of a
        // derived type. That exact match is also what makes the unchecked static_cast valid.
        // Widgets leaves out unset views, so no null pointer is dereferenced here.
        for (WidgetViewBase* widget : Widgets())
            if (typeid(*widget) == typeid(T)) return static_cast<T*>(widget);
        // The text from name() depends on the compiler and may be mangled, so the message is for
        // people to read and not for code to compare.
        throw Runtime::InvalidOperationException(std::string("The tower-climb screen has no widget of type ") +
                                                 typeid(T).name());
    }
    // Hands out the raw pointer behind the Ref without ownership. Callers should expect null when
    // the scene leaves the field unset.
    Engine::GameObject* FtueStash() const { return m_ftueStash.Get(); }
    Engine::Transform* BuildYourDeckButtonTransform() const;
    Engine::GameObject* ChapterArrowsParent() const { return chapterArrowsParent.Get(); }
    ::Brask::Tezra::UI::GUI::AnimatedButton* LeftChapterArrow() const { return leftChapterArrow.Get(); }
    // The towers made by SpawnTowers, in chapter order.
    const std::vector<Engine::Ref<PowerGrindTowerView>>& TowerViews() const { return m_towerViews; }

    // IPowerGrindView
    void SetOnSwipeLeft(std::function<void()> callback) override { OnSwipeLeft = std::move(callback); }
    // There is one slot per direction: a second call replaces the earlier callback, and passing an
    // empty function clears it.
    void SetOnSwipeRight(std::function<void()> callback) override { OnSwipeRight = std::move(callback); }
    // The play button is the only one here that also takes a delegate for clicks while it is
    // disabled; the other SetUp methods take async click delegates only.
    void SetUpPlayButton(::Brask::Tezra::UI::ClickAsyncDelegate onClick,
                         ::Brask::Tezra::UI::ClickDelegate onDisabledClick) override;
    void SetUpCloseButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) override;
    void SetUpCollectButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) override;
    void SetUpInfoButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) override;
    void SetUpChapterArrowButtons(::Brask::Tezra::UI::ClickAsyncDelegate left,
                                  ::Brask::Tezra::UI::ClickAsyncDelegate right) override;
    void SetUpBuildYourDeckButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) override;
    Runtime::Task<void> ShowAsync() override;
    Runtime::Task<void> Close() override;
    void SetCollectButtonActive(bool isActive) override;
    void SetCollectButtonGreen() override;
    void SetCollectButtonEffectsActive(bool isActive) override;
    void PlayCollectButtonAnimation() override;
    // Reads the scene field rather than TOTAL_REWARDS_RENDER_QUEUE, so a value set in the scene
    // reaches the presenter.
    int32_t GetRewardFlowRenderQueue() const override { return rewardFlowRenderQueue; }
    // selectedTowerIndex picks the tower, while fromIndex and toIndex count pods inside that
    // tower. All three are int32_t, so the compiler will not notice swapped arguments.
    Runtime::Task<void> AnimateTowerToLevelPodAsync(int32_t selectedTowerIndex, int32_t fromIndex,
                                                    int32_t toIndex) override;
    Runtime::Task<void> AnimateTowerScrollAsync(int32_t selectedChapterIndex, int32_t index, float duration) override;
    // Returns a Routine and not a Task, as MoveAvatarOnTowerPods does, so a caller that works with
    // tasks cannot await it in the same way as ShowAsync.
    Engine::Routine PlayLoseScreenAnimation(std::function<void()> onStashHidden) override;
    void SetCollectButtonToDefaultSprite() override;
    void PlayBossEncounter() override;
    std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> Layer() const override;
    ::Brask::Tezra::PowerGrind::UI::IPowerGrindLevelPod* GetLevelPod(int32_t selectedTowerIndex,
                                                                     int32_t index) override;
    void HideScreenElements(bool hide) override;
    // The two lists run in parallel: birdIds[i] and floorCounts[i] describe the same tower, so
    // they need the same length and order. selectedChapterIndex counts from zero in that same
    // order.
    void SpawnTowers(const std::vector<std::string>& birdIds, const std::vector<int32_t>& floorCounts,
                     int32_t selectedChapterIndex) override;
    Engine::Tweening::Tween AnimateTowerHorizontally(int32_t towerIndex, int32_t offsetFromCenter,
                                                     int32_t divideDurationBy) override;
    // The counterpart of AnimateTowerHorizontally for the same tower and offset: it takes no
    // duration divisor and returns no tween to wait for.
    void MoveTower(int32_t towerIndex, int32_t offsetFromCenter) override;
    void ToggleInteractionForArrows(bool enable) override;
    void CreateAvatar(const std::string& birdId) override;
    // The avatar has three places: on a tower, on the screen and off the screen. Each has an Init
    // method that returns nothing and a Move method that returns a task, so use Init to set a
    // starting place and Move when the caller has to wait for the jump. CreateAvatar chooses the
    // bird and belongs before either.
    void InitAvatarOnTower(Engine::Transform* positionTransform) override;
    void InitAvatarOffScreen() override;
    Engine::Routine MoveAvatarOnTowerPods(Engine::Transform* from, Engine::Transform* to) override;
    Runtime::Task<void> MoveAvatarToTower(int32_t towerIndex) override;
    Runtime::Task<void> MoveOffscreenAvatar() override;
    Runtime::Task<void> MoveToScreenAvatar(bool ruleBreakIsActive) override;
    void InitAvatarOnScreen(bool ruleBreakIsActive) override;
    void SetTotalRewards(const std::vector<Rewards::RewardPtr>& rewards) override;
    void SetLevelReachedLabelText(const std::string& text) override;
    void ToggleTowerNavigationArrows(bool active) override;
    void ToggleStartButtonGlow(bool glowEnabled) override;
    void ToggleBuildYourDeckButtonGlow(bool glowEnabled) override;
    void ToggleTowerScroll(bool canScroll) override;
    void RecalculateScrollBounds(int32_t towerIndex) override;
    // Takes the hash of an animation and not its name, unlike the bubble and content parameters
    // above, which are kept as strings.
    void SetBirdAnimation(int32_t animationHash) override;
    void ToggleSpeechBubble(bool isOpening, bool hideInstantly) override;
    void ToggleSpeechBubbleFlockPower(bool active) override;
    void ToggleSpeechBubbleLabel(bool active) override;
    void SetSpeechBubbleText(const std::string& text) override;
    void SetSpeechBubbleFlockPowerText(const std::string& text) override;
    void ToggleStartButton(bool enabled) override;
    void ZoomToTower() override;
    void ZoomOutFromTower() override;
    // Gives the presenter the label view itself, so the state text and the timer are driven on
    // that object and not through this interface.
    PowerGrindBirdStateLabelView* BirdStateLabelView() const override { return birdStateLabelView.Get(); }
    float InitialScrollToBirdDuration() const override { return initialScrollToBirdDuration; }
    void TintBirdAvatar() override;
    void ResetBirdAvatarTint() override;

    // One body serves const and non-const objects because Self is deduced. The quoted names are
    // the keys of the scene data: changing one cuts the field off from its saved value, and a new
    // field that a scene should set needs its own line here. The swipe callbacks and the private
    // members are left out because they are run-time state.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_stashWidgetView", s.m_stashWidgetView);
        v("m_levelListWidgetView", s.m_levelListWidgetView);
        v("m_ftueStash", s.m_ftueStash);
        v("play", s.play);
        v("back", s.back);
        v("info", s.info);
        v("buildYourDeckButton", s.buildYourDeckButton);
        v("collectButtonView", s.collectButtonView);
        v("leftChapterArrow", s.leftChapterArrow);
        v("rightChapterArrow", s.rightChapterArrow);
        v("chapterArrowsParent", s.chapterArrowsParent);
        v("contentAnimator", s.contentAnimator);
        v("stashHiddenAnimationSignal", s.stashHiddenAnimationSignal);
        v("startButtonGlowTween", s.startButtonGlowTween);
        v("buildYourDeckButtonGlowTween", s.buildYourDeckButtonGlowTween);
        v("levelsReachedLabel", s.levelsReachedLabel);
        v("rewardTemplate", s.rewardTemplate);
        v("rewardGridParent", s.rewardGridParent);
        v("birdAvatar", s.birdAvatar);
        v("offscreenAvatarTransform", s.offscreenAvatarTransform);
        v("birdAvatarScreenParticles", s.birdAvatarScreenParticles);
        v("speechBubbleAnimator", s.speechBubbleAnimator);
        v("birdSpeechBubbleTextLabel", s.birdSpeechBubbleTextLabel);
        v("birdSpeechBubbleFlockPowerLabel", s.birdSpeechBubbleFlockPowerLabel);
        v("birdSpeechBubbleFlockPower", s.birdSpeechBubbleFlockPower);
        v("birdStateLabelView", s.birdStateLabelView);
        v("pigAppearVfx", s.pigAppearVfx);
        v("pigAppearScaleCurve", s.pigAppearScaleCurve);
        v("pigDisappearScaleCurve", s.pigDisappearScaleCurve);
        v("scrollView", s.scrollView);
        v("towerViewport", s.towerViewport);
        v("towerScrollCollider", s.towerScrollCollider);
        v("rewardFlowRenderQueue", s.rewardFlowRenderQueue);
        v("changeBirdSwipeThreshold", s.changeBirdSwipeThreshold);
        v("birdAvatarTintColor", s.birdAvatarTintColor);
        v("totalRewardContainerType", s.totalRewardContainerType);
        v("jumpToTowerStartDelay", s.jumpToTowerStartDelay);
        v("jumpToTowerDuration", s.jumpToTowerDuration);
        v("jumpToTowerScaleDelay", s.jumpToTowerScaleDelay);
        v("jumpToTowerEndScale", s.jumpToTowerEndScale);
        v("jumpToScreenStartDelay", s.jumpToScreenStartDelay);
        v("jumpToScreenDuration", s.jumpToScreenDuration);
        v("jumpToScreenEndScale", s.jumpToScreenEndScale);
        v("jumpToOffScreenStartDelay", s.jumpToOffScreenStartDelay);
        v("jumpToOffScreenDuration", s.jumpToOffScreenDuration);
        v("jumpToOffScreenEndScale", s.jumpToOffScreenEndScale);
        v("zoomOutScale", s.zoomOutScale);
        v("zoomToTowerDuration", s.zoomToTowerDuration);
        v("distanceBetweenTowers", s.distanceBetweenTowers);
        v("towerHorizontalAnimationDuration", s.towerHorizontalAnimationDuration);
        v("initialScrollToBirdDuration", s.initialScrollToBirdDuration);
        v("towerTintEase", s.towerTintEase);
        v("towerTintTransitionDuration", s.towerTintTransitionDuration);
        v("towerTransitionScalePigInterval", s.towerTransitionScalePigInterval);
        v("towerTransitionScalePigDuration", s.towerTransitionScalePigDuration);
        v("pigAppearDelay", s.pigAppearDelay);
    }

    // Every field from here to pigAppearDelay is listed in SceneFields. The m_ prefix does not
    // mark private state in this group; it is part of the scene key, as in m_ftueStash.
    Engine::Ref<Stash::PowerGrindStashWidgetView> m_stashWidgetView;
    Engine::Ref<LevelList::PowerGrindLevelListWidgetView> m_levelListWidgetView;
    Engine::Ref<Engine::GameObject> m_ftueStash;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> play;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> back;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> info;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> buildYourDeckButton;
    Engine::Ref<PowerGrindCollectButtonView> collectButtonView;
    Engine::Ref<::Brask::Tezra::UI::GUI::AnimatedButton> leftChapterArrow;
    Engine::Ref<::Brask::Tezra::UI::GUI::AnimatedButton> rightChapterArrow;
    Engine::Ref<Engine::GameObject> chapterArrowsParent;
    Engine::Ref<Engine::Animator> contentAnimator;
    Engine::Ref<::Brask::Tezra::PowerGrind::Animation::AnimationEventSignal> stashHiddenAnimationSignal;
    Engine::Ref<Engine::PlayTween> startButtonGlowTween;
    Engine::Ref<Engine::PlayTween> buildYourDeckButtonGlowTween;
    Engine::Ref<Engine::Widgets::Label> levelsReachedLabel;
    Engine::Ref<Engine::GameObject> rewardTemplate;
    Engine::Ref<Engine::Transform> rewardGridParent;
    Engine::Ref<Content::GUIBirdAvatar> birdAvatar;
    Engine::Ref<Engine::Transform> offscreenAvatarTransform;
    // The only scene field that is a list, so besides an empty list, single entries may also be
    // unset.
    std::vector<Engine::Ref<Engine::GameObject>> birdAvatarScreenParticles;
    Engine::Ref<Engine::Animator> speechBubbleAnimator;
    Engine::Ref<Engine::Widgets::Label> birdSpeechBubbleTextLabel;
    Engine::Ref<Engine::Widgets::Label> birdSpeechBubbleFlockPowerLabel;
    Engine::Ref<Engine::GameObject> birdSpeechBubbleFlockPower;
    Engine::Ref<PowerGrindBirdStateLabelView> birdStateLabelView;
    Engine::Ref<Engine::GameObject> pigAppearVfx;
    Engine::AnimationCurve pigAppearScaleCurve;
    Engine::AnimationCurve pigDisappearScaleCurve;
    Engine::Ref<::Brask::Tezra::UI::Components::GUIScrollView> scrollView;
    Engine::Ref<Engine::Transform> towerViewport;
    Engine::Ref<Engine::BoxCollider> towerScrollCollider;

    int32_t rewardFlowRenderQueue = 5000;
    // Compared with the content's x. With the default, x = 10 reports a left swipe, x = -10 a
    // right swipe, and x = 9 or x = -9 nothing yet. A smaller value makes a slight sideways drift
    // during a vertical drag count as a change of bird.
    float changeBirdSwipeThreshold = 10.0f;
    // Half grey with alpha 1: the tint is meant to darken the avatar without making it
    // transparent.
    Engine::Color birdAvatarTintColor = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Rewards::RewardContainerType totalRewardContainerType =
        Rewards::RewardContainerType::WithArtSidewaysAndSideNumberGreenColor;
    // Each kind of jump has its own start delay, duration and end scale; with these defaults the
    // delay and the duration add up to 0.4. Only the jump to a tower has a separate delay for its
    // scaling.
    float jumpToTowerStartDelay = 0.1f;
    float jumpToTowerDuration = 0.3f;
    float jumpToTowerScaleDelay = 0.1f;
    // The avatar ends at scale 1 on a tower but at 2 for both the screen and the off-screen jump,
    // so with the defaults it halves in size on its way to a tower and doubles on its way back.
    float jumpToTowerEndScale = 1.0f;
    float jumpToScreenStartDelay = 0.1f;
    float jumpToScreenDuration = 0.3f;
    float jumpToScreenEndScale = 2.0f;
    float jumpToOffScreenStartDelay = 0.1f;
    float jumpToOffScreenDuration = 0.3f;
    float jumpToOffScreenEndScale = 2.0f;
    float zoomOutScale = 0.5f;
    float zoomToTowerDuration = 0.3f;
    // Weigh a larger value against TOWER_SPAWN_OFFSCREEN_POSITION_X: at 1500, six spacings make
    // 9000, still short of 10000, while seven make 10500 and pass it.
    float distanceBetweenTowers = 1500.0f;
    float towerHorizontalAnimationDuration = 0.5f;
    // Equal to TOWER_SCROLL_DURATION by default but separate from it: this one can be set in the
    // scene, and the presenter reads it through InitialScrollToBirdDuration.
    float initialScrollToBirdDuration = 1.0f;
    // Unset: the tween library's default ease.
    Engine::Tweening::Ease towerTintEase = Engine::Tweening::Ease::Unset;
    float towerTintTransitionDuration = 1.0f;
    float towerTransitionScalePigInterval = 0.2f;
    float towerTransitionScalePigDuration = 0.2f;
    float pigAppearDelay = 1.0f;

    // Both are empty until the presenter sets them, and calling an empty std::function throws
    // std::bad_function_call. Whatever a callback captures by reference must stay alive as long as
    // the callback is set.
    std::function<void()> OnSwipeLeft;
    std::function<void()> OnSwipeRight;

protected:
    void Awake() override;
    void Update() override;

private:
    // Returns a reference, so it has no way to report a missing tower. Pass only an index within
    // m_towerViews, which is empty before SpawnTowers. Use TryGetPodTransform where a bad index
    // has to be survivable.
    PowerGrindTowerView& Tower(int32_t towerIndex) const;
    // The pod's transform, or null after logging the bad index.
    Engine::Transform* TryGetPodTransform(int32_t towerIndex, int32_t index) const;
    void DetectSwipe();
    void SetRuleBreakEffects(bool active);
    Engine::Transform* AvatarParent() const;
    // Turns a Routine into a Task, which lets the avatar's task methods await a jump that is
    // written as a routine.
    Runtime::Task<bool> RunJump(Engine::Routine jump);
    ::Brask::Frameworks::Assets::IAssetLoader& AssetLoader();
    // Not const, like AssetLoader, because the first use may have to fetch the service. Go through
    // these two accessors and not through m_services, whose pointers may still be null.
    Rewards::Screens::IRewardArt& RewardArt();

    // Holds what SetServices passed in; a null member means that no service was supplied for it.
    Services m_services;
    ::Brask::Tezra::UI::IPopupView* m_popupView = nullptr;
    // The position in this list is the tower index that the methods above take. The list is in
    // chapter order, so a chapter index and a tower index are the same number.
    std::vector<Engine::Ref<PowerGrindTowerView>> m_towerViews;
    // Not a scene field, so it starts unset, and code that uses it has to allow for that.
    Engine::Ref<Engine::Widgets::Grid> m_rewardGridTable;
};

// Run this before loading scene data that contains these components, since the loader can only
// create types it already knows.
void RegisterPowerGrindEventViewSceneComponents();

}  // namespace Brask::Tezra::Events::PowerGrind::UI
