#pragma once
// The HUD's get-bird-back meter and the card it gives back. The meter is a progress bar with the
// picture of the bird to be won; it never looks full before the bird is really given (it shows
// 0.95 of the progress until then). When the bird is given the bar fills, the card flies the won
// card along its waypoints, and the bar then shows the true progress. The card is shared by the
// meter and the score level panel; each flight makes and destroys its own card view.
//
// Delays and flights run on game time. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/objects/ports/BusSubscriptions.h"

namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::UI::Components {
class AnimatedProgressBar;
}

namespace Brask::Tezra::Run {

class CardVisual;
struct GotBirdBackEventArgs;

class GUIGetBirdBackCard : public KXBehaviour {
public:
    static constexpr const char* kCardTemplate = "UI/CardVisual";
    static constexpr const char* kSelectedTrigger = "CardSelected";

    // One leg of the flight: the view goes from `from` to `to` (local pose, read anew each frame).
    struct CardMovementStep {
        Engine::Ref<Engine::Transform> from;
        Engine::Ref<Engine::Transform> to;
        Engine::AnimationCurve animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // Seconds of game time.
        float duration = 0.0f;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("from", s.from);
            v("to", s.to);
            v("duration", s.duration);
        }
    };

    // Nothing for a null card; otherwise the flight starts.
    void Activate(std::shared_ptr<Cards::Card> card, std::string overridingCostumeSetId);
    bool AnimationIsPlaying() const noexcept { return m_animationIsPlaying; }
    CardVisual* View() const { return m_cardVisual.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardMovementSteps", s.m_cardMovementSteps);
        v("m_effectTween", s.m_effectTween);
        v("m_startRenderQueue", s.m_startRenderQueue);
        v("m_endRenderQueue", s.m_endRenderQueue);
    }

    std::vector<CardMovementStep> m_cardMovementSteps;
    Engine::Ref<Engine::PlayTween> m_effectTween;
    int32_t m_startRenderQueue = 3040;
    int32_t m_endRenderQueue = 2980;

private:
    Engine::Routine Fly(std::shared_ptr<Cards::Card> card);

    Engine::Ref<CardVisual> m_cardVisual;
    std::string m_overrideCostume;
    bool m_animationIsPlaying = false;
};

class GUIGetBirdBackMeter : public KXBehaviour {
public:
    // The share of the progress shown until the bird is given.
    static constexpr float kShownShare = 0.95f;
    // Seconds the bar takes to empty once the card flies.
    static constexpr float kEmptySeconds = 0.25f;

    virtual void Init(GUIGetBirdBackCard* card, const std::string& birdId);
    virtual void UpdateProgress(float fraction, bool runStarting);
    virtual void End();

    bool IsInitialized() const noexcept { return m_initialized; }
    GUIGetBirdBackCard* Card() const noexcept { return m_getBirdBackCard.Get(); }
    const std::string& BirdId() const noexcept { return m_birdId; }
    // The latest true progress.
    float Fraction() const noexcept { return m_correctFraction; }
    bool PlayingBirdbackAnimation() const noexcept { return m_playingBirdbackAnimation; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_moveDelay", s.m_moveDelay);
        v("m_birdBackDelay", s.m_birdBackDelay);
        v("m_birdSprite", s.m_birdSprite);
        v("m_birdSpriteShadow", s.m_birdSpriteShadow);
    }

    // Seconds.
    float m_moveDelay = 0.0f;
    float m_birdBackDelay = 0.5f;
    Engine::Ref<Engine::Widgets::Sprite> m_birdSprite;
    Engine::Ref<Engine::Widgets::Sprite> m_birdSpriteShadow;

protected:
    void OnDestroy() override;

private:
    void OnGotBirdBack(const GotBirdBackEventArgs& args);
    Engine::Routine BirdBack(std::shared_ptr<Cards::Card> card, std::string costumeSetId);

    Engine::Ref<GUIGetBirdBackCard> m_getBirdBackCard;
    Engine::Ref<UI::Components::AnimatedProgressBar> m_progressbar;
    std::string m_birdId;
    float m_correctFraction = 0.0f;
    bool m_playingBirdbackAnimation = false;
    bool m_initialized = false;
    BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::Run
