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
#include "events/content/jetpack_run/JetpackRunScoreScreenPresenter.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Animator;
class GameObject;
class PlayTween;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI {
class IPopupView;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::Events::JetpackRun {

class JetpackRunScoreScreenView final : public KXBehaviour, public IJetpackRunScoreScreenView {
public:
    static constexpr const char* DefaultStartTrigger = "defaultStart";
    static constexpr const char* HighScoreStartTrigger = "highScoreStart";

    // The start animation's clip events reach the four sequence steps below by name.
    JetpackRunScoreScreenView();

    void Init(std::shared_ptr<UI::IPopupView> popupView) { m_popupView = std::move(popupView); }
    // Keeps the step scores, shows the popup (not awaited), disables try-again, fires the high-score or the default
    // start and, with a popup view, binds exit, try-again and its disabled tap on the popup's layer.
    void Show(bool isHighScore, int32_t firstStepScore, int32_t secondStepScore, int32_t thirdStepScore) override;
    // The boosted pet icon shows instead of the plain one while a fever raises the multiplier.
    void ToggleHatchlingBoost(bool boosted) override;
    void SetSlingShotMultiplier(const std::string& text) override;
    void SetHatchlingMultiplier(const std::string& text) override;
    void SetTitle(const std::string& header, const std::string& subHeader) override;
    void SetHighScore(const std::string& text) override;
    void EnableStartButton(bool enable) override;
    void SetTicketAmount(const std::string& amount, bool hasTickets) override;
    void SetOnClose(std::function<void()> handler) override { OnClose = std::move(handler); }
    void SetOnStart(std::function<void()> handler) override { OnStart = std::move(handler); }
    void SetOnDisabledStart(std::function<void()> handler) override { OnDisabledStart = std::move(handler); }
    void SetOnSequenceFinished(std::function<void()> handler) override { OnSequenceFinished = std::move(handler); }
    // The popup's closing tween, then OnClose.
    Runtime::Task<void> CloseAsync();
    Runtime::Task<void> BackAfterTweenAsync() override;

    // Called by the start animation, in this order.
    void AnimateFirstStepScore();
    void AnimateSecondStepScore();
    void AnimateThirdStepScore();
    void SequenceFinished();

    std::function<void()> OnClose;
    std::function<void()> OnStart;
    std::function<void()> OnDisabledStart;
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
    Runtime::Task<void> StartAsync();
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
    std::shared_ptr<UI::IPopupView> m_popupView;
};

// The score screen's scene view, for its template.
void RegisterJetpackRunScoreScreenSceneComponents();

}  // namespace Brask::Tezra::Events::JetpackRun
