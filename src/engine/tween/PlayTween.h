#pragma once
// PlayTween: plays every tweener of one group on a target object (its own
// object unless another is set), optionally including the target's
// descendants, and reports when they have all finished.
//
// Finishing: the tweeners of style Once that a Play started are counted;
// when the last of them finishes, the play has finished: the target is
// deactivated when DisableWhenFinished names the direction it played in, and
// the finished callbacks run (one-shot ones once). A play that starts no
// tweener that ends (none in the group, or only looping and ping-pong ones)
// has finished at once, so nobody waits for an end that never comes. A new
// Play supersedes the one before: finishes of its tweeners no longer count.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/CallbackList.h"
#include "engine/tween/Tweener.h"

namespace Engine {

// What Play does when the target is inactive in the hierarchy.
enum class EnableCondition : int32_t {
    DoNothing = 0,
    // Activates the target first.
    EnableThenPlay = 1,
    // Plays the tweeners anyway; they move once the target is active.
    IgnoreDisabledState = 2,
};

// Which finished direction deactivates the target.
enum class DisableCondition : int32_t {
    DisableAfterReverse = -1,
    DoNotDisable = 0,
    DisableAfterForward = 1,
};

class PlayTween : public Behaviour {
public:
    PlayTween();
    ~PlayTween() override;

    // The object whose tweeners play: the one set, else this object.
    Engine::GameObject* TweenTarget() const;
    void SetTweenTarget(Engine::GameObject* target) { m_tweenTarget = target; }
    int32_t TweenGroup() const noexcept { return m_tweenGroup; }
    void SetTweenGroup(int32_t group) noexcept { m_tweenGroup = group; }
    // The direction of Play(true); Play(false) plays the opposite one, and
    // Toggle toggles every tweener either way.
    TweenDirection PlayDirection() const noexcept { return m_playDirection; }
    void SetPlayDirection(TweenDirection direction) noexcept { m_playDirection = direction; }
    // Each tweener starts from its beginning on every play.
    bool ResetOnPlay() const noexcept { return m_resetOnPlay; }
    void SetResetOnPlay(bool reset) noexcept { m_resetOnPlay = reset; }
    // A tweener that is disabled starts from its beginning.
    bool ResetIfDisabled() const noexcept { return m_resetIfDisabled; }
    void SetResetIfDisabled(bool reset) noexcept { m_resetIfDisabled = reset; }
    bool IncludeChildren() const noexcept { return m_includeChildren; }
    void SetIncludeChildren(bool include) noexcept { m_includeChildren = include; }
    EnableCondition IfDisabledOnPlay() const noexcept { return m_ifDisabledOnPlay; }
    void SetIfDisabledOnPlay(EnableCondition condition) noexcept { m_ifDisabledOnPlay = condition; }
    DisableCondition DisableWhenFinished() const noexcept { return m_disableWhenFinished; }
    void SetDisableWhenFinished(DisableCondition condition) noexcept { m_disableWhenFinished = condition; }

    void Play(bool forward = true);
    // Puts every tweener of the group at once where playing in that
    // direction would end, disabled, without finished callbacks.
    void PlayInstantly(bool forward);
    // Whether tweeners of the last play are still to finish.
    bool IsPlaying() const noexcept { return m_pending > 0; }

    int32_t AddOnFinished(CallbackList::Callback callback, bool oneShot = false) {
        return m_onFinished.Add(std::move(callback), oneShot);
    }
    bool RemoveOnFinished(int32_t id) { return m_onFinished.Remove(id); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("tweenTarget", s.m_tweenTarget);
        v("tweenGroup", s.m_tweenGroup);
        v("playDirection", s.m_playDirection);
        v("resetOnPlay", s.m_resetOnPlay);
        v("resetIfDisabled", s.m_resetIfDisabled);
        v("includeChildren", s.m_includeChildren);
        v("ifDisabledOnPlay", s.m_ifDisabledOnPlay);
        v("disableWhenFinished", s.m_disableWhenFinished);
    }

private:
    std::vector<Tweener*> GroupTweeners() const;
    void OnTweenerFinished(uint32_t play);
    void Finished();

    Ref<Engine::GameObject> m_tweenTarget;
    int32_t m_tweenGroup = 0;
    TweenDirection m_playDirection = TweenDirection::Forward;
    bool m_resetOnPlay = false;
    bool m_resetIfDisabled = false;
    bool m_includeChildren = false;
    EnableCondition m_ifDisabledOnPlay = EnableCondition::DoNothing;
    DisableCondition m_disableWhenFinished = DisableCondition::DoNotDisable;

    CallbackList m_onFinished;
    uint32_t m_play = 0;
    int32_t m_pending = 0;
    TweenDirection m_lastDirection = TweenDirection::Forward;
};

}  // namespace Engine
