#pragma once
// The shared base of the run-complete screens (the saga level's and the bonus run's): the bird
// flock shown on the win screen and the total score's count-up.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Run {

// The score counter's sound runs while the count-up does (true at its start, false at its end).
struct AnimateScoreAudioEventArgs {
    bool Enable = false;
};

class RunCompleteBase : public UI::GUIFullscreenPopup {
public:
    // The count-up lasts this long in unscaled seconds.
    static constexpr float ScoreCountUpSeconds = 1.5f;

    // The shown value at curve value `curve` (clamped to 0..1): the ceiling of its share of
    // `totalScore`, saturated to the 32-bit range.
    static int32_t CountUpValue(float curve, int64_t totalScore);

    // Empties the label, waits `delay` seconds of game time, then counts up to `totalScore` over
    // ScoreCountUpSeconds of unscaled time shaped by the score curve (a straight line without
    // keys), one value per frame, with the counter sound on meanwhile.
    Engine::Routine AnimateScore(int64_t totalScore, float delay);
    // The flock for the run-complete screen under the birds' parent, tinted by ownership. Nothing
    // without a template or a parent.
    void SpawnBirds();

    // Sound events go here; the global bus unless set.
    void SetBaseServices(std::shared_ptr<GameStates::IEventManager> events,
                         std::function<std::string(int32_t)> formatNumber) {
        m_events = std::move(events);
        m_formatNumber = std::move(formatNumber);
    }
    void SetScoreWidgets(Engine::Widgets::Label* totalScore, Engine::AnimationCurve curve) {
        m_totalScoreLabel = totalScore;
        m_scoreAnimationCurve = std::move(curve);
    }
    Engine::Widgets::Label* TotalScoreLabel() const { return m_totalScoreLabel.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_birdsTemplate", s.m_birdsTemplate);
        v("m_birdsParent", s.m_birdsParent);
        v("m_totalScoreLabel", s.m_totalScoreLabel);
        v("m_ownedColor", s.m_ownedColor);
        v("m_notOwnedColor", s.m_notOwnedColor);
    }

protected:
    // The bus and the number format of the service locator where none were set.
    void ResolveBaseServices();
    const std::shared_ptr<GameStates::IEventManager>& Events() const { return m_events; }

    Engine::Ref<UI::VisualBirdFlock> m_birdsTemplate;
    Engine::Ref<Engine::Transform> m_birdsParent;
    Engine::Ref<Engine::Widgets::Label> m_totalScoreLabel;
    Engine::AnimationCurve m_scoreAnimationCurve;
    Engine::Color m_ownedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_notOwnedColor{0.3f, 0.3f, 0.3f, 1.0f};

private:
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::function<std::string(int32_t)> m_formatNumber;
};

}  // namespace Brask::Tezra::Run
