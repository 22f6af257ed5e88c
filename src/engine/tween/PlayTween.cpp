/*
 * Starts a group of tweeners together and turns their separate ends into one. Each Play takes a
 * new number, and the one-shot callback it leaves on a tweener carries that number back to
 * OnTweenerFinished, which counts down m_pending. When the count reaches zero, or was zero after
 * starting, Finished deactivates the target if so configured and raises the callbacks.
 */
#include "engine/tween/PlayTween.h"

#include "engine/scene/GameObject.h"

namespace Engine {

PlayTween::PlayTween() = default;

PlayTween::~PlayTween() = default;

GameObject* PlayTween::TweenTarget() const {
    Engine::GameObject* target = m_tweenTarget.Get();
    return target != nullptr ? target : GameObject();
}

std::vector<Tweener*> PlayTween::GroupTweeners() const {
    Engine::GameObject* target = TweenTarget();
    std::vector<Tweener*> all =
        m_includeChildren ? target->GetComponentsInChildren<Tweener>(true) : target->GetComponents<Tweener>();
    std::erase_if(all, [this](const Tweener* tweener) { return tweener->TweenGroup() != m_tweenGroup; });
    return all;
}

void PlayTween::Play(bool forward) {
    Engine::GameObject* target = TweenTarget();
    if (!target->ActiveInHierarchy()) {
        // Returns before m_play changes, so an earlier play that is still pending keeps counting.
        if (m_ifDisabledOnPlay == EnableCondition::DoNothing) return;
        if (m_ifDisabledOnPlay == EnableCondition::EnableThenPlay) target->SetActive(true);
    }

    TweenDirection direction = m_playDirection;
    if (!forward && direction != TweenDirection::Toggle) {
        direction = direction == TweenDirection::Forward ? TweenDirection::Reverse : TweenDirection::Forward;
    }
    const uint32_t play = ++m_play;
    m_pending = 0;
    // Stands as the result when the group is empty; otherwise the loop overwrites it with the
    // direction of the last tweener visited.
    m_lastDirection = direction == TweenDirection::Toggle ? TweenDirection::Forward : direction;

    Ref<PlayTween> self(this);
    for (Tweener* tweener : GroupTweeners()) {
        if (direction == TweenDirection::Toggle) {
            tweener->Toggle();
        } else {
            const bool playForward = direction == TweenDirection::Forward;
            if (m_resetOnPlay || (m_resetIfDisabled && !tweener->Enabled())) {
                // The direction is set before the reset too, so that the reset acts on a tweener
                // already facing the way this play runs.
                tweener->Play(playForward);
                tweener->ResetToBeginning();
            }
            tweener->Play(playForward);
        }
        m_lastDirection = tweener->Direction();
        if (tweener->Style() != TweenStyle::Once) continue;
        ++m_pending;
        tweener->AddOnFinished(
            [self, play] {
                if (PlayTween* owner = self.Get()) owner->OnTweenerFinished(play);
            },
            true);
    }
    if (m_pending == 0) Finished();
}

void PlayTween::PlayInstantly(bool forward) {
    // Toggle counts as Forward here. Play direction Reverse with forward = false goes towards the
    // end, as the two reversals cancel out.
    const bool towardsEnd = forward == (m_playDirection != TweenDirection::Reverse);
    for (Tweener* tweener : GroupTweeners()) {
        tweener->Play(towardsEnd);
        tweener->SetTweenFactor(towardsEnd ? 1.0f : 0.0f);
        tweener->SetEnabled(false);
    }
    // A new number makes callbacks left by an earlier Play stale, so they can't finish this one.
    ++m_play;
    m_pending = 0;
}

void PlayTween::OnTweenerFinished(uint32_t play) {
    // A superseded play's callbacks stay on their tweeners and still run. After plays 1 and 2 of
    // one tweener, its end calls this with both numbers, and just the 2 is counted.
    if (play != m_play || m_pending == 0) return;
    if (--m_pending == 0) Finished();
}

void PlayTween::Finished() {
    // Compares the two enums by number, so matching directions must keep equal values in both.
    if (m_disableWhenFinished != DisableCondition::DoNotDisable &&
        static_cast<int32_t>(m_disableWhenFinished) == static_cast<int32_t>(m_lastDirection)) {
        TweenTarget()->SetActive(false);
    }
    // Comes last because a callback may destroy this component; callbacks also see the target
    // already deactivated.
    m_onFinished.Raise();
}

}  // namespace Engine
