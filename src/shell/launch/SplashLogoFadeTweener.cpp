/*
 * Plays the splash as one coroutine that chains waits and fades, then destroys its own game
 * object. Sequence sets the order and timing, Fade moves one target's alpha over several frames,
 * and SetAlpha applies it to the image or panel concerned. A target without a visual is skipped
 * but still takes its time, so the total length does not change.
 */
#include "shell/launch/SplashLogoFadeTweener.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Panel.h"

namespace Brask::Tezra {

void SplashLogoFadeTweener::Awake() {
    // Hides the logo and tip ahead of the opening wait; the total group is left as it is until its
    // own fade.
    if (auto* logo = m_LogoImage.Get()) logo->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    if (auto* tip = m_TipCanvasGroup.Get()) tip->SetAlpha(0.0f);
}

void SplashLogoFadeTweener::Start() { StartCoroutine(Sequence({})); }

void SplashLogoFadeTweener::StartFade(std::function<void()> onComplete) {
    StartCoroutine(Sequence(std::move(onComplete)));
}

void SplashLogoFadeTweener::SetLogoImage(Engine::UI::Image* image) {
    m_LogoImage = Engine::Ref<Engine::UI::Image>(image);
}

void SplashLogoFadeTweener::SetTipCanvasGroup(Engine::Widgets::Panel* group) {
    m_TipCanvasGroup = Engine::Ref<Engine::Widgets::Panel>(group);
}

void SplashLogoFadeTweener::SetTotalFadeCanvasGroup(Engine::Widgets::Panel* group) {
    m_TotalFadeCanvasGroup = Engine::Ref<Engine::Widgets::Panel>(group);
}

// The callback is taken by value, so it lives in the coroutine frame until the end of the
// sequence.
Engine::Routine SplashLogoFadeTweener::Sequence(std::function<void()> onComplete) {
    co_yield Engine::WaitForSeconds(0.2f);
    // Yielding a nested routine holds the sequence until that fade has ended, so fades never
    // overlap within it.
    co_yield std::make_shared<Engine::Routine>(Fade(Target::Logo, 0.0f, 1.0f, 0.25f));
    co_yield Engine::WaitForSeconds(1.0f);
    co_yield std::make_shared<Engine::Routine>(Fade(Target::Logo, 1.0f, 0.0f, 0.25f));
    co_yield std::make_shared<Engine::Routine>(Fade(Target::Tip, 0.0f, 1.0f, 0.25f));
    co_yield Engine::WaitForSeconds(2.0f);
    co_yield std::make_shared<Engine::Routine>(Fade(Target::Tip, 1.0f, 0.0f, 0.25f));
    co_yield std::make_shared<Engine::Routine>(Fade(Target::Total, 1.0f, 0.0f, 0.5f));
    if (onComplete) onComplete();
    Engine::Object::Destroy(GameObject());
}

Engine::Routine SplashLogoFadeTweener::Fade(Target target, float from, float to, float duration) {
    float t = 0.0f;
    SetAlpha(target, from);
    while (true) {
        // A duration of 0 or less finishes in one step and avoids the division. With 0.25 s and
        // frames of 0.0625 s, t runs 0.25, 0.5, 0.75, 1.
        t = std::min(t + (duration > 0.0f ? Engine::Time::DeltaTime() / duration : 1.0f), 1.0f);
        const float c = std::clamp(m_FadeCurve.Evaluate(t), 0.0f, 1.0f);
        SetAlpha(target, from + (to - from) * c);
        co_yield nullptr;
        // Tested after the yield, so the final alpha stays for a frame before the next step
        // begins.
        if (t >= 1.0f) co_return;
    }
}

void SplashLogoFadeTweener::SetAlpha(Target target, float alpha) {
    switch (target) {
        case Target::Logo:
            if (auto* logo = m_LogoImage.Get()) {
                // The image has its alpha inside its colour, so the colour is read back and only
                // that part replaced.
                Engine::Color color = logo->Color();
                color.a = alpha;
                logo->SetColor(color);
            }
            return;
        case Target::Tip:
            if (auto* tip = m_TipCanvasGroup.Get()) tip->SetAlpha(alpha);
            return;
        case Target::Total:
            if (auto* total = m_TotalFadeCanvasGroup.Get()) total->SetAlpha(alpha);
            return;
    }
}

}  // namespace Brask::Tezra
