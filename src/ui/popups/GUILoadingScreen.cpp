/*
 * Drives the loading curtain through two coroutines, one for entering and one for leaving, with
 * m_isShown recording which side of the cycle the screen is on. Show activates the object, lists
 * it on the shared PopUpStack and starts ShowRoutine; Hide takes it off the stack and starts
 * HideRoutine, or finishes at once when the object is already inactive. Both routines send an
 * event as the animation begins, share FadeProgressBar for the bar, and finish by running one-shot
 * callbacks. Initialize and EndHide both leave the object inactive, so each Show has to activate
 * it again.
 */
#include "ui/popups/GUILoadingScreen.h"

#include <algorithm>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::UI {

namespace {

constexpr float kPauseAfterLoadingIn = 0.25f;

// The event is dropped when no event manager is being served.
void GUILoadingScreenSend(const GUILoadingScreenEventArgs& args) {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(args);
}

}  // namespace

// Bar and panel start transparent because FadeProgressBar takes the bar's current alpha as its
// starting point, so the first fade in runs from 0.
void GUILoadingScreen::Awake() {
    if (Engine::Widgets::Widget* bar = m_progressBarWidget.Get()) bar->SetAlpha(0.0f);
    if (Engine::Widgets::Panel* top = m_onTopOfMesh.Get()) top->SetAlpha(0.0f);
    if (IAnimatedProgressBar* bar = ProgressBar()) bar->SetAmount(1.0f, false, 0.0f);
}

IAnimatedProgressBar* GUILoadingScreen::ProgressBar() const {
    Engine::GameObject* object = m_progressBar.Get();
    return object != nullptr ? object->GetComponent<IAnimatedProgressBar>() : nullptr;
}

void GUILoadingScreen::Initialize() {
    if (Engine::GameObject* collider = m_colliderObject.Get()) collider->SetActive(false);
    GameObject()->SetActive(false);
}

void GUILoadingScreen::Show(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition, bool isArena) {
    GameObject()->SetActive(true);
    auto& panels = StartScreen::OutInput::PopUpStack;
    // Calling Show twice without a Hide between them must not list this object a second time.
    const bool listed = std::any_of(panels.begin(), panels.end(), [this](const Engine::Ref<Engine::GameObject>& entry) {
        return entry.Get() == GameObject();
    });
    if (!listed) panels.emplace_back(GameObject());
    Transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -1000.0f));
    Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    StartCoroutine(ShowRoutine(std::move(chapterDefinition), isArena));
}

void GUILoadingScreen::Hide() {
    // Entries whose object no longer exists are swept out together with this screen's own.
    std::erase_if(StartScreen::OutInput::PopUpStack, [this](const Engine::Ref<Engine::GameObject>& entry) {
        return entry.Get() == nullptr || entry.Get() == GameObject();
    });
    if (!GameObject()->ActiveInHierarchy()) {
        // Hidden already: nothing to animate.
        EndHide();
        return;
    }
    StartCoroutine(HideRoutine());
}

void GUILoadingScreen::ShowDownloadingLabel(bool value) {
    if (Engine::Widgets::Label* label = m_downloadingText.Get()) label->GameObject()->SetActive(value);
}

// The list is moved out before anything runs, so a handler may add to the same list while it is
// being called; the addition waits for the next run. The clear() is needed because a moved-from
// vector has no guaranteed content.
void GUILoadingScreen::RunOnce(std::vector<std::function<void()>>& handlers) {
    std::vector<std::function<void()>> running = std::move(handlers);
    handlers.clear();
    for (auto& handler : running) {
        if (handler) handler();
    }
}

Engine::Routine GUILoadingScreen::ShowRoutine(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition,
                                              bool isArena) {
    if (Engine::GameObject* collider = m_colliderObject.Get()) collider->SetActive(true);
    if (Saga::GUIChapterScreenNameLabelBase* label = m_chapterName.Get()) label->Init(chapterDefinition, isArena);
    if (!m_isShown) {
        // Set before the first wait, so a further Show that arrives during the entry animation
        // skips the trigger, the event and the fade, and goes straight to the enter handlers.
        m_isShown = true;
        if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("loadingIn");
        GUILoadingScreenSend(GUILoadingScreenEventArgs(true, false));
        co_yield Engine::WaitForSeconds(kPauseAfterLoadingIn);
        auto fade = std::make_shared<Engine::Routine>(FadeProgressBar(true));
        co_yield fade;
    }
    RunOnce(EnterAnimationComplete);
}

Engine::Routine GUILoadingScreen::HideRoutine() {
    // If the entry never began, there is no event, fade or exit animation, and the routine goes
    // directly to EndHide.
    if (m_isShown) {
        GUILoadingScreenSend(GUILoadingScreenEventArgs(false, true));
        auto fade = std::make_shared<Engine::Routine>(FadeProgressBar(false));
        co_yield fade;
        if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("loadingOut");
        // Without an animator there is no exit animation to wait for.
        do {
            co_yield nullptr;
        } while (m_animator.Get() != nullptr && !m_animator->GetCurrentAnimatorStateInfo(0).IsName("loadingOutStop"));
    }
    EndHide();
}

// Shared end of both hide paths. The flag is cleared before the exit handlers run, so they see
// IsShown() as false.
void GUILoadingScreen::EndHide() {
    if (Engine::GameObject* collider = m_colliderObject.Get()) collider->SetActive(false);
    m_isShown = false;
    RunOnce(ExitAnimationComplete);
    GameObject()->SetActive(false);
}

// Despite its name, m_fadeSpeed is a duration in seconds. With 0.5 and frames of 0.125 s, fraction
// grows by 0.25 a frame, and a fade from 0 to 1 passes through 0.25, 0.5, 0.75 and 1. A duration
// of zero or less finishes in one step.
Engine::Routine GUILoadingScreen::FadeProgressBar(bool fadeIn) {
    Engine::Widgets::Widget* bar = m_progressBarWidget.Get();
    // Starting from the present alpha avoids a jump when an earlier fade stopped halfway. Without
    // a bar widget the opposite end is assumed, so the panel still gets a full fade.
    const float start = bar != nullptr ? bar->Alpha() : (fadeIn ? 0.0f : 1.0f);
    const float target = fadeIn ? 1.0f : 0.0f;
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        fraction += m_fadeSpeed > 0.0f ? Engine::Time::UnscaledDeltaTime() / m_fadeSpeed : 1.0f;
        // The last frame usually overshoots: a fraction of 1.25 is clamped to 1, so the fade lands
        // exactly on its target.
        const float alpha = start + (target - start) * std::clamp(fraction, 0.0f, 1.0f);
        // Both references are resolved again each frame, since either object may go away between
        // yields.
        if (Engine::Widgets::Widget* widget = m_progressBarWidget.Get()) widget->SetAlpha(alpha);
        if (Engine::Widgets::Panel* top = m_onTopOfMesh.Get()) top->SetAlpha(alpha);
        co_yield nullptr;
    }
}

}  // namespace Brask::Tezra::UI
