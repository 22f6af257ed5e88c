#pragma once
// Shows a gain of profile-frame XP that a reward has already added, as the card levelling-up does
// for tokens: GUIFrameLevelingUp counts the frame bar up and, each time the XP reaches the next
// frame level's requirement, opens GUIFrameUpgradePopup on the new frame before counting on. It
// sends the same CardTokenPopUpEvent cues. Nothing is granted here.
//
// Counting runs on unscaled frame time. A level-up holds a UI operation on the caller's layer until
// its popup has closed; Shutdown closes the popup, releases the layer and ends FrameIsLevellingUp.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "flock/ports/social/FrameLevels.h"
#include "rewards/ports/flock/LevellingUpWidgets.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class GUIAdvisorCharacter;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Flock {

class GUIFrameUpgradePopup : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* kAnimatorBool = "CardLevellingUp";
    static constexpr int32_t kFrameRenderQueue = 5500;

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext() : InitContextBase(nullptr, false, true) {}
        Engine::Ref<Profile::IPhotoOrAvatarWidget> FrameContainer;
        // 1-based.
        int32_t NewDisplayedLevel = 1;
        int32_t OriginalRenderqueue = 0;
        Engine::Ref<Engine::Widgets::Panel> FramePanel;
    };

    // What the popup reads; each left empty is the service locator's at Init.
    struct Services {
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::function<UI::GUIAdvisorCharacter*()> Advisor;
        std::function<const Social::IFramesConfig*()> Frames;
    };

    void SetServices(Services services) { m_services = std::move(services); }
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;
    // The OK button: the give-back animation, then the popup closes. Runs once.
    std::shared_ptr<UI::UIOperation> GiveBackFrame();
    bool IsGivingBack() const noexcept { return m_disableTimeOut; }

    // Set in the editor.
    Engine::Ref<Engine::Widgets::Label> m_frameLevelLabel;
    Engine::Ref<UI::GUI::Button> m_okButton;
    Engine::Ref<Engine::PlayTween> m_levelUpAnimation;
    Engine::Ref<Engine::Transform> m_frameParent;
    Engine::Ref<Engine::Transform> m_fromTweenTransform;
    Engine::Ref<Engine::Animator> m_animator;
    float m_timeOutDuration = 5.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_frameLevelLabel", s.m_frameLevelLabel);
        v("m_okButton", s.m_okButton);
        v("m_levelUpAnimation", s.m_levelUpAnimation);
        v("m_frameParent", s.m_frameParent);
        v("m_fromTweenTransform", s.m_fromTweenTransform);
        v("m_animator", s.m_animator);
        v("m_timeOutDuration", s.m_timeOutDuration);
    }

private:
    void Resolve();
    Engine::Routine LevelUpAnimation(std::shared_ptr<UI::AsyncOperation> operation);
    Engine::Routine GiveBack();
    Engine::Routine WaitForLevelUpAnimation();
    void ReparentFrame(bool toThisScreen);
    void ClickOk();

    Services m_services;
    Engine::Ref<Profile::IPhotoOrAvatarWidget> m_frame;
    Engine::Ref<Engine::Widgets::Panel> m_framePanel;
    int32_t m_newDisplayedLevel = 1;
    int32_t m_originalRenderQueue = 0;
    bool m_disableTimeOut = false;
    bool m_levelUpAnimationPlaying = false;
    Engine::Ref<Engine::Transform> m_previousParent;
};

class GUIFrameLevelingUp : public KXBehaviour, public IFrameLevellingUpWidget {
public:
    // What the component reads; each left empty is the service locator's at first use.
    struct Services {
        // The frame configuration of the frame assets; null while none is loaded.
        std::function<const Social::IFramesConfig*()> Frames;
        std::shared_ptr<Competitive::IAqbFrameAnalytics> Analytics;
        std::shared_ptr<GameStates::IEventManager> Events;
        // Opens the upgrade popup on the full-screen popup stack; null when it could not be opened.
        std::function<GUIFrameUpgradePopup*(std::shared_ptr<GUIFrameUpgradePopup::InitContext>)> ShowUpgradePopup;
    };

    void SetServices(Services services) { m_services = std::move(services); }

    // frameXpBeforeEvent: the player's frame XP less the reward.
    void Setup(int32_t frameXpBeforeEvent) override;
    void AddPoints(int32_t amount, std::shared_ptr<UI::UIInteractionLayer> layer) override;
    bool FrameIsLevellingUp() const noexcept override { return m_frameIsLevellingUp; }
    void Shutdown() override;

    int32_t CurrentAmountOfXp() const noexcept { return m_currentAmountOfXp; }
    int32_t DisplayedFrameLevel() const noexcept { return m_displayedFrameLevel; }

    // Set in the editor.
    float m_tokenTransferDuration = 1.0f;
    Engine::AnimationCurve m_animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Ref<Engine::PlayTween> m_pointsTransferTween;
    Engine::Ref<Engine::Widgets::ProgressBar> m_frameProgressBar;
    Engine::Ref<Engine::Widgets::Label> m_xpInfoLabel;
    Engine::Ref<Engine::Widgets::Panel> m_framePanel;
    // The player's picture whose frame levels up; none draws no frame.
    Engine::Ref<Profile::IPhotoOrAvatarWidget> m_frameContainer;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tokenTransferDuration", s.m_tokenTransferDuration);
        v("m_animationCurve", s.m_animationCurve);
        v("m_pointsTransferTween", s.m_pointsTransferTween);
        v("m_frameProgressBar", s.m_frameProgressBar);
        v("m_xpInfoLabel", s.m_xpInfoLabel);
        v("m_framePanel", s.m_framePanel);
        v("m_frameContainer", s.m_frameContainer);
    }

protected:
    void OnDestroy() override;

private:
    void Resolve();
    void Send(bool counter, bool hasLeveled, bool counterDone);
    // The bar and label for xp between the requirements last and next (next -1: the top level).
    void ShowXp(int32_t xp, int32_t next, int32_t last);
    void ShowXp(int32_t xp);
    Engine::Routine AnimatePointsGiven(int32_t pointsToGive, std::shared_ptr<UI::UIInteractionLayer> layer);
    Engine::Routine TransferPoints(int32_t start, int32_t end, bool leveledOnce);
    Engine::Routine LevelUpFrame(int32_t displayedLevel, std::shared_ptr<UI::UIInteractionLayer> layer);

    Services m_services;
    bool m_resolved = false;
    bool m_frameIsLevellingUp = false;
    const Social::IFramesConfig* m_frames = nullptr;
    int32_t m_currentAmountOfXp = 0;
    int32_t m_displayedFrameLevel = 1;
    std::shared_ptr<UI::AsyncOperation> m_levelUpOperation;
    Engine::Ref<GUIFrameUpgradePopup> m_popup;
};

void RegisterFrameLevelingSceneComponents();

}  // namespace Brask::Tezra::Flock
