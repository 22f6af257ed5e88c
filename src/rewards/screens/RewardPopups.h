#pragma once
// Small popups that present one reward outside the handout screen, all on the
// full-screen popup stack:
// - the bonus-reward popup offers a start-screen bonus for a video ad; video
//   ads are off here, so closing it (ClosedPopup, no reward) is its outcome;
// - the chest popup opens a chest picked up on the level map and hands its
//   feathers out through the reward system; a tap hint appears after a while
//   (0.5 s for the first bird's card pickup, 4 s otherwise) unless the chest
//   was opened first; its launcher is the one the map's pickup point finds in
//   the service locator;
// - the daily-gift popup animates gems received, its back button disabled
//   while they fly;
// - the gacha bundle card slot is one animated slot of a gacha bundle layout.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "player/sections/saga/ILevelResources.h"
#include "rewards/core/IReward.h"
#include "rewards/screens/OpenChestPopup.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/OutInput.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Brask::Tezra::Rewards::Screens {

// The start-screen bonus offered for a video ad.
class GUIBonusRewardPopup final : public Tezra::UI::GUIPopup {
public:
    enum class UserAction : int32_t { WatchedVideo = 0, ClosedPopup = 1 };

    struct InitContext : Tezra::UI::GUIPopup::InitContextBase {
        explicit InitContext(RewardPtr reward) : Reward(std::move(reward)) {}
        RewardPtr Reward;
    };

    // The context must be an InitContext (else InvalidCastException): the
    // header names the reward, the confetti plays and the bonus sound posts.
    void Init(std::shared_ptr<Tezra::UI::GUIPopup::InitContextBase> context, Tezra::UI::FullScreenPopupStack& stack,
              std::shared_ptr<Tezra::UI::UICoordinator> coordinator) override;
    using Tezra::UI::GUIPopup::Init;
    // Waits until the ad was watched or the player closed the popup; Action
    // then tells which (closing wins when both happened).
    Engine::Routine WaitForUser(RewardPtr reward);
    void TearDown() override;
    void SetVideoAdWatched() noexcept { m_videoAdWatched = true; }

    UserAction Action = UserAction::ClosedPopup;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIPopup::SceneFields(v, s);
        v("confettiEffect", s.confettiEffect);
        v("m_header", s.m_header);
        v("m_subHeader", s.m_subHeader);
    }

    Engine::Ref<Engine::ParticleSystem> confettiEffect;
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_subHeader;

private:
    bool m_videoAdWatched = false;
    bool m_userCancelled = false;
    RewardPtr m_reward;
};

// A chest picked up on the level map: opening it gives its feathers.
class GUIOpenChestPopup final : public Tezra::UI::GUIFullscreenPopup, public StartScreen::IOutInput {
public:
    static constexpr const char* FirstBirdId = "ZoruDevu";
    static constexpr float FirstBirdHintDelay = 0.5f;
    static constexpr float HintDelay = 4.0f;

    struct InitContext : Tezra::UI::GUIFullscreenPopup::InitContextBase {
        InitContext(Levels::LevelPickup pickup, std::shared_ptr<Level::ILevelProxy> levelProxy)
            : Pickup(std::move(pickup)), LevelProxy(std::move(levelProxy)) {}
        Levels::LevelPickup Pickup;
        std::shared_ptr<Level::ILevelProxy> LevelProxy;
    };

    ~GUIOpenChestPopup() override;

    // The context must be an InitContext (else InvalidCastException). Drops
    // the chest, listens to the gamepad and starts the tap hint.
    void Init(std::shared_ptr<Tezra::UI::GUIFullscreenPopup::InitContextBase> context,
              Tezra::UI::FullScreenPopupStack& popupStack) override;
    // Opens the chest once; the operation finishes when the popup closes.
    std::shared_ptr<Tezra::UI::UIOperation> BackAfterTween() override;
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;

    bool ChestOpened() const noexcept { return m_chestOpened; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_chestAnimator", s.m_chestAnimator);
        v("m_tutorialPointer", s.m_tutorialPointer);
        v("m_tutorialPointerTarget", s.m_tutorialPointerTarget);
        v("m_minimumTimeCardInfoPopupIsShown", s.m_minimumTimeCardInfoPopupIsShown);
    }

    Engine::Ref<Engine::Animator> m_chestAnimator;
    Engine::Ref<StartScreen::TutorialPointer> m_tutorialPointer;
    Engine::Ref<Engine::Transform> m_tutorialPointerTarget;
    float m_minimumTimeCardInfoPopupIsShown = 1.25f;

protected:
    void OnDestroy() override;

private:
    Engine::Routine ShowHint();
    Engine::Routine HideBackButtonLater();
    Engine::Routine OpenChest(std::shared_ptr<Tezra::UI::AsyncOperation> operation);
    void StopListeningToGamepad();

    Levels::LevelPickup m_pickup;
    std::shared_ptr<Level::ILevelProxy> m_levelProxy;
    std::optional<uint64_t> m_inputHandler;
    bool m_chestOpened = false;
    bool m_outTweenDone = false;
};

// Opens the chest popup from the popup stack of the UI core and waits until it has closed.
class OpenChestPopupLauncher final : public IOpenChestPopupLauncher {
public:
    Runtime::Task<void> ShowAndWaitUntilClosed(std::shared_ptr<Level::ILevelProxy> level,
                                               Levels::LevelPickup pickup) override;
};

// Gems received as a daily gift.
class GUIDailyGiftReceivedPopup final : public Tezra::UI::GUIFullscreenPopup {
public:
    struct InitContext : Tezra::UI::GUIFullscreenPopup::InitContextBase {
        explicit InitContext(int32_t numGemsReceived) : NumGemsReceived(numGemsReceived) {}
        int32_t NumGemsReceived;
    };

    // Layout B (and its back button) when the tuning says so, else layout A;
    // with a daily-gift context the gems start flying.
    void Init(std::shared_ptr<Tezra::UI::GUIFullscreenPopup::InitContextBase> context,
              Tezra::UI::FullScreenPopupStack& popupStack) override;
    void ShowExtraGemsReceived(int32_t amount);
    void OnWatchedDailyGiftVideoAd(bool rewardResult);

    std::function<void()> WatchedDailyGiftVideoAd;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_numGemsReceivedLabel", s.m_numGemsReceivedLabel);
        v("m_animator", s.m_animator);
        v("m_gemsGiveDelay", s.m_gemsGiveDelay);
        v("m_gemsParentAfterAnimation", s.m_gemsParentAfterAnimation);
        v("m_layoutA", s.m_layoutA);
        v("m_layoutB", s.m_layoutB);
        v("m_backButtonB", s.m_backButtonB);
    }

    Engine::Ref<Engine::Widgets::Label> m_numGemsReceivedLabel;
    Engine::Ref<Engine::Animator> m_animator;
    float m_gemsGiveDelay = 0.5f;
    Engine::Ref<Engine::Transform> m_gemsParentAfterAnimation;
    Engine::Ref<Engine::GameObject> m_layoutA;
    Engine::Ref<Engine::GameObject> m_layoutB;
    Engine::Ref<Tezra::UI::GUI::Button> m_backButtonB;

private:
    Engine::Routine GiveGems(int32_t amount);
};

// One animated card slot of a gacha bundle layout.
class GUIGachaBundleCardSlot final : public Engine::Behaviour {
public:
    void Init(Engine::GameObject* slotParent, Engine::Transform* originTransform, int32_t index);
    Engine::Transform* GetContainer() const { return m_container.Get(); }
    void LevelUpEvent();
    void RecievedEvent();

    int32_t Index() const noexcept { return m_index; }
    Engine::GameObject* SlotContainer() const { return m_slotContainer.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_container", s.m_container);
        v("m_levelUpPlayTween", s.m_levelUpPlayTween);
        v("m_levelUpEventGroup", s.m_levelUpEventGroup);
        v("m_recievedEventGroup", s.m_recievedEventGroup);
        v("m_transformTween", s.m_transformTween);
        v("m_cardAnimationCurves", s.m_cardAnimationCurves);
    }

    Engine::Ref<Engine::Transform> m_container;
    Engine::Ref<Engine::PlayTween> m_levelUpPlayTween;
    int32_t m_levelUpEventGroup = 0;
    int32_t m_recievedEventGroup = 0;
    Engine::Ref<Engine::TransformTween> m_transformTween;
    std::vector<Engine::AnimationCurve> m_cardAnimationCurves;

private:
    void PlayGroup(int32_t group);

    int32_t m_index = 0;
    Engine::Ref<Engine::GameObject> m_slotContainer;
};

}  // namespace Brask::Tezra::Rewards::Screens
