#pragma once
// The full-screen curtain between game states and while content loads: it
// animates in, names the chapter, shows a progress bar and animates out. The
// UI core owns the one instance (created under the UI root, hidden) and waits
// for its enter and exit notifications.
//
// It pushes its object on the remote-control panel stack once per show and
// takes its own entry off again on hide (never another panel's).
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/popups/AnimatedProgressBarPort.h"
#include "ui/ports/saga/PreLevelPopup.h"

namespace Brask::Tezra::UI {

struct GUILoadingScreenEventArgs {
    GUILoadingScreenEventArgs(bool enterAnimation, bool exitAnimation)
        : EnterAnimation(enterAnimation), ExitAnimation(exitAnimation) {}
    bool EnterAnimation;
    bool ExitAnimation;
};

class GUILoadingScreen : public KXBehaviour {
public:
    // Hides the collider and the screen; called once after creation.
    void Initialize();
    void Show(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition, bool isArena);
    void ShowInEditor() { Show(nullptr, false); }
    void Hide();
    void ShowDownloadingLabel(bool value);

    bool IsShown() const noexcept { return m_isShown; }
    // Null when the template has no animated bar.
    IAnimatedProgressBar* ProgressBar() const;
    Engine::Widgets::Widget* ProgressBarWidget() const { return m_progressBarWidget.Get(); }
    Engine::Widgets::Panel* OnTopOfMesh() const { return m_onTopOfMesh.Get(); }
    Engine::Widgets::Label* DownloadingText() const { return m_downloadingText.Get(); }
    Engine::GameObject* ColliderObject() const { return m_colliderObject.Get(); }
    void SetFadeSpeed(float seconds) noexcept { m_fadeSpeed = seconds; }

    // Each handler runs once, at the next end of a show (or of a hide).
    std::vector<std::function<void()>> EnterAnimationComplete;
    std::vector<std::function<void()>> ExitAnimationComplete;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_chapterName", s.m_chapterName);
        v("m_colliderObject", s.m_colliderObject);
        v("m_progressBarWidget", s.m_progressBarWidget);
        v("m_onTopOfMesh", s.m_onTopOfMesh);
        v("m_fadeSpeed", s.m_fadeSpeed);
        v("m_progressBar", s.m_progressBar);
        v("m_downloadingText", s.m_downloadingText);
        v("m_animator", s.m_animator);
    }

protected:
    void Awake() override;

private:
    Engine::Routine ShowRoutine(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition, bool isArena);
    Engine::Routine HideRoutine();
    Engine::Routine FadeProgressBar(bool fadeIn);
    void EndHide();
    static void RunOnce(std::vector<std::function<void()>>& handlers);

    bool m_isShown = false;
    Engine::Ref<Saga::GUIChapterScreenNameLabelBase> m_chapterName;
    Engine::Ref<Engine::GameObject> m_colliderObject;
    Engine::Ref<Engine::Widgets::Widget> m_progressBarWidget;
    Engine::Ref<Engine::Widgets::Panel> m_onTopOfMesh;
    float m_fadeSpeed = 0.3f;
    Engine::Ref<Engine::GameObject> m_progressBar;
    Engine::Ref<Engine::Widgets::Label> m_downloadingText;
    Engine::Ref<Engine::Animator> m_animator;
};

}  // namespace Brask::Tezra::UI
