#pragma once
// The base of the reveal sequence's screens, and the fast-forward they share.
//
// A screen is a scene component under the overlay. StartAnimation stores the rolls and the
// evaluator (when the screen takes them), sets the screen's trigger on the overlay's animator and
// completes once the screen exits: the first frame step whose IsExitConditionMet is true, or an
// ExitScreen call. A screen exits once per start. A screen destroyed before it exits cancels the
// start's task, so no await on it is left waiting.
//
// Fast-forward: every screen requests and ends it through the overlay's one
// VisualRewardSequenceFastForward, which remembers whether a request of the overlay is in force,
// so that a failed sequence can end it (VisualRewardSequenceFastForward::EndAll).
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "costumes/costume_chest/reveal/RewardEvaluator.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Brask::Tezra::CostumeChest {

// The fast-forward of one reveal overlay: the time manager's FastForward state at scale 20.
class VisualRewardSequenceFastForward {
public:
    static constexpr float FastForwardTimeScale = 20.0f;

    // Requests FastForward at scale 20 from the time manager.
    void Activate();
    // Ends the FastForward state.
    void Deactivate();
    // Ends the FastForward state when a request of this overlay is still in force; used when the
    // sequence fails.
    void EndAll();
    // A request of this overlay is in force (activated and not deactivated since).
    bool HasActiveRequest() const noexcept { return m_active; }
    // The time manager is in the FastForward state (whoever asked for it).
    static bool IsFastForwardOn();

private:
    bool m_active = false;
};

class VisualRewardSequenceScreen : public KXBehaviour {
public:
    static constexpr float DefaultExitOffset = 0.2f;

    ~VisualRewardSequenceScreen() override;

    // Stores the rolls and the evaluator, sets AnimationTrigger on `parent` and completes with
    // true once the screen exits. Screens override it to decide at once (they then complete
    // without setting the trigger); an override that goes on calls this one.
    virtual Runtime::Task<bool> StartAnimation(Engine::Animator* parent, std::shared_ptr<RewardEvaluator> evaluator,
                                               CostumeChestRolls rolls);
    // Marks the screen exiting and completes the start's task; later calls do nothing.
    void ExitScreen();
    void SetFastForwardOverlayActive(bool active);

    // The overlay's fast-forward; a screen without one uses its own.
    void SetFastForward(std::shared_ptr<VisualRewardSequenceFastForward> fastForward);
    VisualRewardSequenceFastForward& FastForward();

    bool IsExiting() const noexcept { return m_isExiting; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_fastForwardOverlay", s.m_fastForwardOverlay);
    }

    Engine::Ref<Engine::GameObject> m_fastForwardOverlay;

protected:
    // The hash of the trigger that brings the screen in on the overlay's animator.
    virtual int32_t AnimationTrigger() const = 0;
    // The frame step: exits when not exiting and IsExitConditionMet. Overrides call it first.
    void Update() override;
    virtual bool IsExitConditionMet() = 0;
    void OnDestroy() override;

    // What the last start stored; empty rolls and no evaluator before it.
    const CostumeChestRolls& StoredRolls() const noexcept { return m_rolls; }
    const std::shared_ptr<RewardEvaluator>& StoredEvaluator() const noexcept { return m_evaluator; }
    bool HasStoredRolls() const noexcept { return m_hasStoredRolls; }

private:
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_completionSource;
    bool m_isExiting = false;
    CostumeChestRolls m_rolls;
    std::shared_ptr<RewardEvaluator> m_evaluator;
    bool m_hasStoredRolls = false;
    std::shared_ptr<VisualRewardSequenceFastForward> m_fastForward;
};

}  // namespace Brask::Tezra::CostumeChest
