#pragma once
// The flair banner of the HUD and the slingshot level-up: a short localised message (a flair such as
// a strike, a result screen's title or a completed hat set) shown for `m_time` seconds of real time,
// so that it also goes away while the game is paused.
//
// Main thread only.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"

namespace Brask::Tezra::Run {

class GUIFlairBanner : public KXBehaviour {
public:
    // Shows the message and (re)starts the display time.
    virtual void Show(std::string message);
    // Shows the message, then waits `waitForSeconds` of game time and ends; callers wait on it.
    virtual Engine::Routine Show(std::string message, float waitForSeconds);
    void Hide();
    float Duration() const noexcept { return m_time; }

    // The message last asked for (the label may carry a padding space).
    const std::string& Message() const noexcept { return m_message; }
    float TimeLeft() const noexcept { return m_timer; }

    // The label's font centres on whole pixels only for an even number of characters (UTF-16
    // code units), so an odd message gets one trailing space.
    static std::string Padded(std::string message);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_time", s.m_time);
        v("m_label", s.m_label);
        v("m_playTween", s.m_playTween);
    }
    float m_time = 2.0f;
    Engine::Ref<Engine::Widgets::Label> m_label;
    Engine::Ref<Engine::PlayTween> m_playTween;

protected:
    void Update() override;

private:
    std::string m_message;
    float m_timer = 0.0f;
};

}  // namespace Brask::Tezra::Run
