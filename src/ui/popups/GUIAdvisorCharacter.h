/*
 * Splits the advisor into a scheduler and a player of animations. GUIAdvisorCharacter holds a
 * request in its m_wanted fields until the old message has left, then copies it to the m_current
 * ones; its Update brings m_isOnScreen in line with m_wantsToBeOnScreen by calling the animator's
 * JumpIn and JumpOut. The animator answers through IsOnScreen and Animating, which the scheduler
 * polls. Each class has its own m_isOnScreen, and the two can differ for a while, so they are not
 * interchangeable.
 */
#pragma once
// The advisor: a character that jumps into a corner of the screen with a
// speech bubble. Callers ask for a text, a period, a side and a character;
// GUIAdvisorCharacter decides when the character jumps out and in again (with
// a short cooldown against floods) and GUIAdvisorAnimator owns the visual, the
// bubble and their animations.
//
// Clocks: the timing runs on unscaled frame time and real-time waits, so it
// goes on while the game is paused; only the delay of the input collider runs
// on game time. A completion source handed to SetText always completes: with
// true once its message is current, with false when the call was ignored or
// the advisor is destroyed first.
//
// Main thread only.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/ports/game/VisualLoaders.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::UI {

// Sent by the animator as a change begins: (true, false) for a jump in, (false, false) for a jump
// out or a forced one, (true, true) when only the text is replaced.
struct AdvisorCharacterEventArgs {
    explicit AdvisorCharacterEventArgs(bool show, bool textChangeOnly = false)
        : Show(show), TextChangeOnly(textChangeOnly) {}
    bool Show;
    bool TextChangeOnly;
};

// Sent from GUIAdvisorCharacter's Update right after it starts a jump; ForceHide does not send it.
struct AdvisorOnScreenEventArgs {
    bool AdvisorIsOnScreen;
};

// Each scene reference is checked before use, so a template may lack the bubble, the label or the
// collider and the rest still works.
class GUIAdvisorAnimator : public KXBehaviour {
public:
    void Init();
    void SetCharacter(const std::string& characterKey, Engine::Vector3 scale);
    void JumpIn(const std::string& localizedText, const std::string& currentCharacter, Engine::Vector3 bubbleOffset);
    void ReloadText(const std::string& localizedText);
    void JumpOut();
    void ForceOut();
    // The flag changes at once; delayChange is how many seconds later the input collider follows.
    void SetOnScreen(bool onScreen, float delayChange = 0.0f);
    void SetInputBlocking(bool state);
    void ReloadCostumes(Engine::GameObject* latestVisualInstance = nullptr);
    // Takes effect at the end of the next JumpOut or ForceOut, not at the call.
    void SetToDieAfterUse() noexcept { m_destroyAfterUse = true; }

    bool IsOnScreen() const noexcept { return m_isOnScreen; }
    // True from the start of a jump or text reload to its end. The time on screen does not count
    // down meanwhile.
    bool Animating() const noexcept { return m_animating; }
    Engine::Widgets::Label* TextLabel() const { return m_textLabel.Get(); }
    Engine::Collider* InputCollider() const { return m_birdCoversInputCollider.Get(); }
    int32_t CharacterRenderQueue() const noexcept { return m_characterRenderQueue; }

    // Lists the fields that come from the scene. The flags, routines and handlers are runtime
    // state, and m_characterAnimator is left out because Init finds it in the loaded visual.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_loader", s.m_loader);
        v("m_textAppearDelay", s.m_textAppearDelay);
        v("m_textReloadDelay", s.m_textReloadDelay);
        v("m_bubbleAnimator", s.m_bubbleAnimator);
        v("m_birdCoversInputCollider", s.m_birdCoversInputCollider);
        v("m_textLabel", s.m_textLabel);
        v("m_characterRenderQueue", s.m_characterRenderQueue);
        v("m_characterBubbleIds", s.m_characterBubbleIds);
        v("m_characterBubblePositions", s.m_characterBubblePositions);
        v("m_characterBubbleOriginalPosition", s.m_characterBubbleOriginalPosition);
        v("m_shouldBlockInput", s.m_shouldBlockInput);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine JumpInRoutine();
    Engine::Routine JumpOutRoutine();
    Engine::Routine ReloadTextRoutine(std::string text);
    Engine::Routine ColliderAfter(float delay, bool onScreen);
    void SetCharacterAndBubbleActive(bool active);
    void ApplyRenderQueue(Engine::GameObject* root, bool moveToGuiLayer);
    void DieIfAsked();

    Engine::Ref<Visuals::VisualVariantLoader> m_loader;
    // Used twice: as the bubble's lag behind the character on the way in, and as the character's
    // lag behind the bubble on the way out.
    float m_textAppearDelay = 0.45f;
    float m_textReloadDelay = 0.45f;
    Engine::Ref<Engine::Animator> m_bubbleAnimator;
    Engine::Ref<Engine::Collider> m_birdCoversInputCollider;
    Engine::Ref<Engine::Widgets::Label> m_textLabel;
    int32_t m_characterRenderQueue = 3000;
    bool m_destroyAfterUse = false;
    // Paired by index with m_characterBubblePositions; entries beyond the shorter list are
    // ignored.
    std::vector<std::string> m_characterBubbleIds;
    std::vector<Engine::Vector3> m_characterBubblePositions;
    Engine::Vector3 m_characterBubbleOriginalPosition{0.0f, 0.0f, 0.0f};
    bool m_isOnScreen = false;
    bool m_animating = false;
    Engine::Ref<Engine::Animator> m_characterAnimator;
    bool m_shouldBlockInput = true;
    Engine::Coroutine m_jumpInRoutine;
    Engine::Coroutine m_jumpOutRoutine;
    Engine::Coroutine m_colliderRoutine;
    // Costume handler first, Facebook handler second; OnDestroy relies on this order.
    std::vector<uint64_t> m_eventHandlers;
    // Weak, so that the animator does not keep the bus alive.
    std::weak_ptr<GameStates::IEventManager> m_events;
};

class GUIAdvisorCharacter : public KXBehaviour {
public:
    enum class Side : int32_t { Right = 0, Left = 1 };
    static constexpr const char* DEFAULT_CHARACTER = "DarEzid";

    // Ignored while the cooldown runs.
    void SetText(std::string localizedText, float period = std::numeric_limits<float>::infinity(),
                 Side side = Side::Right, std::string character = DEFAULT_CHARACTER, Engine::Vector3 bubbleOffset = {},
                 std::optional<Runtime::TaskCompletionSource<bool>> jumpOutComplete = {});
    // Never ignored: the cooldown is cleared first.
    Runtime::Task<bool> SetTextAndWaitForJump(std::string localizedText, Side side = Side::Right);
    // Ends the message for good by zeroing its remaining time; `done` runs when the animator is
    // out and idle.
    void JumpOut(std::function<void()> done = {});
    // Keeps the remaining time, unlike JumpOut, so ManualHide(false) can bring the same text back.
    // With 2 seconds left the advisor returns; with 0.4 it stays away, since that is not above the
    // default minimum of 0.5.
    void ManualHide(bool hide) noexcept { m_wantsToBeOnScreen = !hide; }
    void ForceHide();
    void SetKeySpritePos(Engine::Vector3 pos);
    void SetInputBlocking(bool state);
    bool GetOnScreenState() const noexcept { return m_isOnScreen; }
    // The wish rather than the fact: it is already true before the jump in starts, and false while
    // the character is still leaving.
    bool IsOnScreenOrEntering() const noexcept { return m_wantsToBeOnScreen; }
    bool IsOnScreenOrAnimating() const;
    void SetCurrentState(std::string locaText, float period, Side side, std::string character);

    const std::string& CurrentText() const noexcept { return m_currentText; }
    const std::string& CurrentCharacter() const noexcept { return m_currentCharacter; }
    Side CurrentSide() const noexcept { return m_currentSide; }
    GUIAdvisorAnimator* Animator() const { return m_animator.Get(); }
    Engine::Transform* Content() const { return m_content.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rightSideParent", s.m_rightSideParent);
        v("m_leftSideParent", s.m_leftSideParent);
        v("m_content", s.m_content);
        v("m_labelTransform", s.m_labelTransform);
        v("m_keySpriteTransform", s.m_keySpriteTransform);
        v("m_animator", s.m_animator);
        v("m_minimumTimeOnScreen", s.m_minimumTimeOnScreen);
        v("minimalCooldown", s.minimalCooldown);
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine WaitUntilOut(std::function<void()> done);
    void AfterJumpOut(std::optional<Runtime::TaskCompletionSource<bool>> jumpOutComplete);
    void SetSide(Side side);
    static void Complete(std::optional<Runtime::TaskCompletionSource<bool>>& source, bool value);

    Engine::Ref<Engine::Transform> m_rightSideParent, m_leftSideParent, m_content, m_labelTransform,
        m_keySpriteTransform;
    Engine::Ref<GUIAdvisorAnimator> m_animator;
    // A lower bound for starting a jump in, checked against both the wanted period and the
    // remaining time. It does not hold a message on screen.
    float m_minimumTimeOnScreen = 0.5f;
    // Starts at each accepted SetText. With 0.5, a second call 0.2 seconds later is refused.
    float minimalCooldown = 0.5f;
    float m_currentOnScreenPeriod = 0.0f;
    Side m_currentSide = Side::Right;
    std::string m_currentCharacter = DEFAULT_CHARACTER;
    std::string m_currentText;
    float m_wantedOnScreenPeriod = 0.0f;
    Side m_wantedSide = Side::Right;
    std::string m_wantedCharacter = DEFAULT_CHARACTER;
    std::string m_wantedText;
    Engine::Vector3 m_bubbleOffset{0.0f, 0.0f, 0.0f};
    bool m_isInitialized = false;
    // Seconds left for the message. An infinite period stays infinite however often the frame time
    // is subtracted, so such a message never times out.
    float m_inScreenDelta = 0.0f;
    bool m_isOnScreen = false;
    bool m_wantsToBeOnScreen = false;
    float m_cooldownDelta = 0.0f;
    // Sources handed over that have not completed yet.
    std::vector<Runtime::TaskCompletionSource<bool>> m_pending;
};

}  // namespace Brask::Tezra::UI
