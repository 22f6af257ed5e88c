#pragma once
// The splash at application start: fades the logo in and out, then the tip, then the whole splash,
// and destroys its scene object. The sequence takes about 4.7 s plus a frame per fade, less than
// WaitTime, the fixed delay with which the launch work begins.
//
// The three visual fields and the curve come from the scene; the component creates none of them.
// Main thread only.

#include <functional>
#include <utility>

#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine::UI {
class Image;
}
namespace Engine::Widgets {
class Panel;
}

namespace Brask::Tezra {

class SplashLogoFadeTweener : public Engine::Behaviour {
public:
    // Seconds.
    static constexpr float WaitTime = StartScreen::SplashLogoWaitTime;

    // The logo turns white and transparent, the tip transparent.
    void Awake() override;
    // Runs the sequence without a completion callback.
    void Start() override;
    // Runs the sequence and calls `onComplete` at its end, before the object goes.
    void StartFade(std::function<void()> onComplete);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_LogoImage", s.m_LogoImage);
        v("m_TipCanvasGroup", s.m_TipCanvasGroup);
        v("m_TotalFadeCanvasGroup", s.m_TotalFadeCanvasGroup);
        v("m_FadeCurve", s.m_FadeCurve);
    }

    void SetLogoImage(Engine::UI::Image* image);
    void SetTipCanvasGroup(Engine::Widgets::Panel* group);
    void SetTotalFadeCanvasGroup(Engine::Widgets::Panel* group);
    void SetFadeCurve(Engine::AnimationCurve curve) { m_FadeCurve = std::move(curve); }

private:
    enum class Target { Logo, Tip, Total };

    Engine::Routine Sequence(std::function<void()> onComplete);
    // Every frame t grows by the frame time over `duration` (at most to 1) and the alpha becomes
    // from + (to - from) * curve(t), the curve clamped to 0...1; ends after the frame t reached 1.
    Engine::Routine Fade(Target target, float from, float to, float duration);
    void SetAlpha(Target target, float alpha);

    Engine::Ref<Engine::UI::Image> m_LogoImage;
    Engine::Ref<Engine::Widgets::Panel> m_TipCanvasGroup;
    Engine::Ref<Engine::Widgets::Panel> m_TotalFadeCanvasGroup;
    Engine::AnimationCurve m_FadeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
};

}  // namespace Brask::Tezra
