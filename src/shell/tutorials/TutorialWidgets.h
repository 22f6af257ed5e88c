#pragma once
// The tutorial screen's widgets besides the pointing hand (ui/ports/shell/TutorialPointer.h): the
// aim marker, the gamepad key tips and the tap area. Each is a component of the screen's template;
// the fields named m_* in SceneFields come from the template. Visible is the active state of the
// widget's own object.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Brask::Tezra::Run {
struct PerfectAimChangedEventArgs;
}

namespace Brask::Tezra::StartScreen {

// The aim marker: spins its aim parts and pulses while the aim is perfect, and finishes its pulse
// and rests once it is not.
class TutorialAim final : public Engine::Behaviour {
public:
    void Initialize();
    bool Visible() const;
    void SetVisible(bool visible);
    void PlacePointerAtObject(Engine::GameObject* target, float rotation, bool playPointingAnimation);
    void PositionPointer(Engine::Vector3 position, float rotation, bool playPointingAnimation);
    void HandlePerfectAimChanged(const Run::PerfectAimChangedEventArgs& e);

    bool IsPerfectAim() const { return m_isPerfectAim; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_aimTransforms", s.m_aimTransforms);
        v("m_aimRotationSpeed", s.m_aimRotationSpeed);
        v("m_perfectAimFrom", s.m_perfectAimFrom);
        v("m_perfectAimTo", s.m_perfectAimTo);
        v("m_poorAimFrom", s.m_poorAimFrom);
        v("m_poorAimTo", s.m_poorAimTo);
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<Engine::Transform>> m_aimTransforms;
    float m_aimRotationSpeed = 0.0f;
    Engine::Color m_perfectAimFrom = Engine::Color::White();
    Engine::Color m_perfectAimTo = Engine::Color::White();
    Engine::Color m_poorAimFrom = Engine::Color::White();
    Engine::Color m_poorAimTo = Engine::Color::White();
    std::vector<Engine::Ref<Engine::ColorTween>> m_colorTweens;
    std::vector<Engine::Ref<Engine::PositionTween>> m_positionTweens;
    Engine::Ref<Engine::Widgets::Widget> m_widget;
    bool m_isPerfectAim = false;
    float m_previousTweenFactor = -1.0f;
    float m_previousTweenFactorDelta = -1.0f;
    Run::BusSubscriptions m_subscriptions;
};

// The gamepad key tips: key images that play a moving or a static animator state, key sprites
// placed along the tip, a label and a headline. AnimationMask bits: 1 A, 2 B, 4 X, 8 Y, 16 up
// (alternating with down), 32 down, 64 left, 128 right, 256 Start; 200 is Y with left and right
// alternating.
class TutorialZIV final : public Engine::Behaviour {
public:
    static constexpr const char* kMovingState = "Anim_UI_anniu_moving";
    static constexpr const char* kStaticState = "Anim_UI_anniu_static";
    static constexpr float kHalfCycleSeconds = 0.5f;

    enum Key : int32_t { A, B, X, Y, Up, Down, Left, Right, Start, Select, Power, KeyCount };

    void Initialize();
    bool Visible() const;
    void SetVisible(bool visible);
    void PlacePointerAtTransform(Engine::Transform* target, float rotation, PointerAnimationState state,
                                 const std::string& words);
    void PlacePointerAtTransformState(Engine::Transform* target, float rotation, PointerAnimationState state,
                                      const std::string& words, int32_t animationMask, float spritePos,
                                      float sprite2Pos, float sprite3Pos);
    void ShowTweenAndSL(int32_t animationMask, const std::vector<float>& positions);
    void SetSpriteLabelPos(Engine::Widgets::Sprite* sprite, float x);
    void PlayTween(Engine::Transform* key, bool moving);
    void StartAlternateColorABLoop(Engine::Transform* a, Engine::Transform* b);
    void StopAlternateColorABLoop(Engine::Transform* a, Engine::Transform* b);
    void SetWidgetAnchor(float x, float y);
    void SetTopLabelState(bool active, const std::string& labelText);
    void SetLabelState(bool active);
    void SetExtraAreaState(bool active);
    void PlayPointerAnimationState(PointerAnimationState state) { m_currentState = state; }

    Engine::Transform* KeyImage(Key key) const { return m_keys[key].Get(); }
    // The sprite of a key that has one (A to Start).
    Engine::Widgets::Sprite* KeySprite(Key key) const { return key < Select ? m_sprites[key].Get() : nullptr; }
    Engine::Widgets::Label* Label() const { return m_label.Get(); }
    bool Alternating() const { return static_cast<bool>(m_alternation); }
    PointerAnimationState CurrentState() const { return m_currentState; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_TweenA", s.m_keys[A]);
        v("m_TweenB", s.m_keys[B]);
        v("m_TweenX", s.m_keys[X]);
        v("m_TweenY", s.m_keys[Y]);
        v("m_TweenU", s.m_keys[Up]);
        v("m_TweenD", s.m_keys[Down]);
        v("m_TweenL", s.m_keys[Left]);
        v("m_TweenR", s.m_keys[Right]);
        v("m_tweenStart", s.m_keys[Start]);
        v("m_tweenSelect", s.m_keys[Select]);
        v("m_tweenPower", s.m_keys[Power]);
        v("m_spriteLabelA", s.m_sprites[A]);
        v("m_spriteLabelB", s.m_sprites[B]);
        v("m_spriteLabelX", s.m_sprites[X]);
        v("m_spriteLabelY", s.m_sprites[Y]);
        v("m_spriteLabelU", s.m_sprites[Up]);
        v("m_spriteLabelD", s.m_sprites[Down]);
        v("m_spriteLabelL", s.m_sprites[Left]);
        v("m_spriteLabelR", s.m_sprites[Right]);
        v("m_spriteLabelStart", s.m_sprites[Start]);
        v("m_TopLabel", s.m_TopLabel);
        v("m_spriteBg", s.m_spriteBg);
    }

    // For tests and templates built in code.
    void SetKeyImage(Key key, Engine::Transform* image) { m_keys[key] = Engine::Ref<Engine::Transform>(image); }
    void SetKeySprite(Key key, Engine::Widgets::Sprite* sprite) {
        m_sprites[key] = Engine::Ref<Engine::Widgets::Sprite>(sprite);
    }
    void SetBackground(Engine::Widgets::Sprite* background) {
        m_spriteBg = Engine::Ref<Engine::Widgets::Sprite>(background);
    }

protected:
    void Update() override;

private:
    Engine::Routine Alternate(Engine::Ref<Engine::Animator> a, Engine::Ref<Engine::Animator> b);
    void ShowSprite(Key key, const std::vector<float>& positions, size_t index);

    Engine::Ref<Engine::Widgets::Widget> m_widget;
    Engine::Ref<Engine::Widgets::Label> m_label;
    PointerAnimationState m_currentState = PointerAnimationState::Tap;
    std::array<Engine::Ref<Engine::Transform>, KeyCount> m_keys;
    std::array<Engine::Ref<Engine::Widgets::Sprite>, Select> m_sprites;
    Engine::Ref<Engine::Widgets::Label> m_TopLabel;
    Engine::Ref<Engine::Widgets::Sprite> m_spriteBg;
    Engine::Coroutine m_alternation;
};

// The tap area: a close and a pause button placed at a target.
class TutorialTapArea final : public Engine::Behaviour {
public:
    void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer, UI::ClickDelegate closeCallback,
                    UI::ClickDelegate pauseCallback);
    void PlaceTapAreaAtTransform(Engine::Transform* target, float rotation);
    void SetTapAreaState(bool active);

    // The button that the player taps; shown once the area is placed.
    UI::GUI::Button* CloseButton() const { return m_closeButton.Get(); }
    // The button that raises the pause.
    UI::GUI::Button* PauseButton() const { return m_pauseButton.Get(); }
    // The close button is there and active in the hierarchy.
    bool IsShown() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_closeButton", s.m_closeButton);
        v("m_pauseButton", s.m_pauseButton);
    }

    void SetButtons(UI::GUI::Button* close, UI::GUI::Button* pause);

private:
    Engine::Ref<UI::GUI::Button> m_closeButton;
    Engine::Ref<UI::GUI::Button> m_pauseButton;
    Engine::Ref<Engine::Widgets::Widget> m_widget;
};

}  // namespace Brask::Tezra::StartScreen
