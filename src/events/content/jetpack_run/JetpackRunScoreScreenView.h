#pragma once
// The score screen shown after each jetpack run: its title, high-score and multiplier labels, the
// ticket label, and the three counting steps of the score (distance, distance times the pet's
// multiplier, the final score) that its start animation calls, then the end of that sequence.
//
// The try-again button starts disabled: it is enabled only once the sequence has ended and the
// player holds a ticket, so a tap during the animation cannot spend a ticket that is not there.
//
// Main thread only; the counting runs on the frame loop.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
class GameObject;
class PlayTween;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::Events::Content::JetpackRun {

class JetpackRunScoreScreenView final : public KXBehaviour {
public:
    static constexpr int32_t RUN_START_PRICE = 1;
    static constexpr const char* DefaultStartTrigger = "defaultStart";
    static constexpr const char* HighScoreStartTrigger = "highScoreStart";

    // Keeps the step scores, disables try-again and fires the high-score or the default start.
    void Show(bool isHighScore, int32_t firstStepScore, int32_t secondStepScore, int32_t thirdStepScore);
    // The boosted pet icon shows instead of the plain one while a fever raises the multiplier.
    void ToggleHatchlingBoost(bool boosted);
    void SetSlingShotMultiplier(const std::string& text);
    void SetHatchlingMultiplier(const std::string& text);
    void SetTitle(const std::string& header, const std::string& subHeader);
    void SetHighScore(const std::string& text);
    void EnableStartButton(bool enable);
    void SetTicketAmount(const std::string& amount, bool hasTickets);

    // Called by the start animation, in this order.
    void AnimateFirstStepScore();
    void AnimateSecondStepScore();
    void AnimateThirdStepScore();
    void SequenceFinished();

    std::function<void()> OnSequenceFinished;
    float ScoreTransitionDuration() const noexcept { return scoreTransitionDuration; }
    int32_t LastTrigger() const noexcept { return m_lastTrigger; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("animator", s.animator);
        v("headerLabel", s.headerLabel);
        v("subHeaderLabel", s.subHeaderLabel);
        v("hatchlingMultiplierIcon", s.hatchlingMultiplierIcon);
        v("hatchlingMultiplierBoostedIcon", s.hatchlingMultiplierBoostedIcon);
        v("hatchlingMultiplierLabel", s.hatchlingMultiplierLabel);
        v("slingshotMultiplierLabel", s.slingshotMultiplierLabel);
        v("highScoreLabel", s.highScoreLabel);
        v("scoreLabel", s.scoreLabel);
        v("scoreBoardTween", s.scoreBoardTween);
        v("start", s.start);
        v("exit", s.exit);
        v("ticketAmountLabel", s.ticketAmountLabel);
        v("scoreTransitionDuration", s.scoreTransitionDuration);
        v("activeTicketColor", s.activeTicketColor);
        v("inactiveTicketColor", s.inactiveTicketColor);
    }

private:
    void ScoreStep(int32_t from, int32_t to);
    Engine::Routine ScoreTransition(Engine::Ref<JetpackRunScoreScreenView> self, int32_t from, int32_t to);

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Widgets::Label> headerLabel;
    Engine::Ref<Engine::Widgets::Label> subHeaderLabel;
    Engine::Ref<Engine::GameObject> hatchlingMultiplierIcon;
    Engine::Ref<Engine::GameObject> hatchlingMultiplierBoostedIcon;
    Engine::Ref<Engine::Widgets::Label> hatchlingMultiplierLabel;
    Engine::Ref<Engine::Widgets::Label> slingshotMultiplierLabel;
    Engine::Ref<Engine::Widgets::Label> highScoreLabel;
    Engine::Ref<Engine::Widgets::Label> scoreLabel;
    std::vector<Engine::Ref<Engine::PlayTween>> scoreBoardTween;
    Engine::Ref<UI::GUI::Button> start;
    Engine::Ref<UI::GUI::Button> exit;
    Engine::Ref<Engine::Widgets::Label> ticketAmountLabel;
    float scoreTransitionDuration = 0.3f;
    Engine::Color activeTicketColor = Engine::Color::White();
    Engine::Color inactiveTicketColor = Engine::Color::White();

    int32_t m_firstStepScore = 0;
    int32_t m_secondStepScore = 0;
    int32_t m_thirdStepScore = 0;
    int32_t m_lastTrigger = 0;
};

}  // namespace Brask::Tezra::Events::Content::JetpackRun
