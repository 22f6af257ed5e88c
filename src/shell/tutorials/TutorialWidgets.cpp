/*
 * Places and animates the widgets that guide the player in a tutorial: an aim marker, a panel of
 * key tips and a tap area. Placing one makes it visible, anchors it to a target or sets its
 * position, and turns it about the z axis. The aim marker stores what perfect-aim events report,
 * and its Update acts on that frame by frame. The key tips come from a bit mask whose set bits
 * take positions from a list, and at most one pair of keys alternates at a time. The tap area
 * needs SetButtons before Initialize, which reads the buttons.
 */
#include "shell/tutorials/TutorialWidgets.h"

#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Input.h"
#include "engine/ui/widgets/Localization.h"
#include "game/orchestration/trajectory/TrajectoryLine.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::StartScreen {

namespace {

Engine::Quaternion ScreenRotation(float degrees) { return Engine::Quaternion::Euler(0.0f, 0.0f, degrees); }

// Null for a missing key or one without an animator; PlayTween and Alternate both accept that, so
// a panel may lack some keys.
Engine::Animator* AnimatorOf(Engine::Transform* key) {
    return key ? key->GameObject()->GetComponent<Engine::Animator>() : nullptr;
}

// An empty key means no text and is not looked up.
std::string Localized(const std::string& key) {
    return key.empty() ? std::string() : Engine::Widgets::Localization::Get(key, false);
}

}  // namespace

// ---- aim ----

void TutorialAim::Initialize() {
    m_widget = Engine::Ref<Engine::Widgets::Widget>(GameObject()->GetComponent<Engine::Widgets::Widget>());
    SetVisible(false);
    m_colorTweens.clear();
    m_positionTweens.clear();
    for (int32_t index = 0; index < Transform()->ChildCount(); ++index) {
        Engine::Transform* child = Transform()->GetChild(index);
        // Colour tweens are taken only from direct children with this exact name, while position
        // tweens come from the whole object. Renaming the child leaves m_colorTweens empty, and
        // perfect-aim events are then ignored.
        if (child->GameObject()->Name() != "Aim") continue;
        for (auto* tween : child->GameObject()->GetComponentsInChildren<Engine::ColorTween>(true)) {
            m_colorTweens.emplace_back(tween);
        }
    }
    for (auto* tween : GameObject()->GetComponentsInChildren<Engine::PositionTween>(true)) {
        m_positionTweens.emplace_back(tween);
    }
    m_subscriptions.Clear();
    m_subscriptions.Add<Run::PerfectAimChangedEventArgs>(
        [this](const Run::PerfectAimChangedEventArgs& e) { HandlePerfectAimChanged(e); });
}

void TutorialAim::OnDestroy() { m_subscriptions.Clear(); }

bool TutorialAim::Visible() const { return GameObject()->ActiveSelf(); }
void TutorialAim::SetVisible(bool visible) { GameObject()->SetActive(visible); }

void TutorialAim::PlacePointerAtObject(Engine::GameObject* target, float rotation, bool) {
    SetVisible(true);
    // Follows the target from now on with zero offsets on the four sides.
    if (Engine::Widgets::Widget* widget = m_widget.Get()) widget->SetAnchor(target, 0, 0, 0, 0);
    Transform()->SetLocalRotation(ScreenRotation(rotation));
}

void TutorialAim::PositionPointer(Engine::Vector3 position, float rotation, bool) {
    SetVisible(true);
    // Anchors left from an earlier PlacePointerAtObject would tie the widget to its old target, so
    // they are dropped before the position is set.
    if (Engine::Widgets::Widget* widget = m_widget.Get()) widget->ResetAnchors();
    Transform()->SetPosition(position);
    Transform()->SetLocalRotation(ScreenRotation(rotation));
}

// Sets colours and flags only; starting and stopping the tweens is left to Update. Without colour
// tweens the event is dropped entirely, so m_isPerfectAim keeps its old value as well.
void TutorialAim::HandlePerfectAimChanged(const Run::PerfectAimChangedEventArgs& e) {
    if (m_colorTweens.empty()) return;
    if (!e.IsPerfectAim) {
        for (auto& tween : m_colorTweens) {
            if (tween.Get()) {
                tween->SetFrom(m_poorAimFrom);
                tween->SetTo(m_poorAimTo);
            }
        }
        if (!m_positionTweens.empty() && m_positionTweens.front().Get()) {
            // Starts the turn-back detection afresh. A falling delta left from before the perfect
            // aim could otherwise be taken for the end of a pulse in the next frame.
            m_previousTweenFactorDelta = 0.0f;
            m_previousTweenFactor = m_positionTweens.front()->TweenFactor();
        }
    } else {
        for (auto& tween : m_colorTweens) {
            if (tween.Get()) {
                tween->SetFrom(m_perfectAimFrom);
                tween->SetTo(m_perfectAimTo);
            }
        }
    }
    m_isPerfectAim = e.IsPerfectAim;
}

void TutorialAim::Update() {
    if (!Visible() || m_aimTransforms.empty()) return;
    if (m_isPerfectAim) {
        // Unscaled time keeps the marker turning while the game's time is slowed or stopped.
        const float angle = m_aimRotationSpeed * Engine::Time::UnscaledDeltaTime();
        for (auto& aim : m_aimTransforms) {
            if (aim.Get()) aim->Rotate({0.0f, 0.0f, angle});
        }
        // Enabled again in each frame of perfect aim, because the branch for poor aim below
        // switches these tweens off at the end of a pulse.
        for (auto& tween : m_positionTweens) {
            if (tween.Get()) tween->SetEnabled(true);
        }
        for (auto& tween : m_colorTweens) {
            if (tween.Get()) tween->SetEnabled(true);
        }
        return;
    }
    // The first position tween stands for the whole group: its factor decides when the position
    // and colour tweens stop together.
    if (m_positionTweens.empty() || !m_positionTweens.front().Get()) return;
    const float factor = m_positionTweens.front()->TweenFactor();
    const float delta = factor - m_previousTweenFactor;
    // The ping-pong tween has just turned back at its start: the pulse is over.
    if (delta > 0.0f && m_previousTweenFactorDelta < 0.0f) {
        for (auto& tween : m_positionTweens) {
            if (!tween.Get()) continue;
            tween->SetTweenFactor(0.0f);
            // Applies the start of the tween before it is disabled, so the marker comes to rest
            // there and not where the last frame left it.
            tween->Sample(0.0f, false);
            tween->SetEnabled(false);
        }
        for (auto& tween : m_colorTweens) {
            if (!tween.Get()) continue;
            tween->SetTweenFactor(0.0f);
            tween->Sample(0.0f, false);
            tween->SetEnabled(false);
        }
    }
    m_previousTweenFactorDelta = delta;
    // Read again and not taken from factor, since the reset above may have just set it to 0. In
    // the example the next frame then compares with 0 and not with 0.2.
    m_previousTweenFactor = m_positionTweens.front()->TweenFactor();
}

// ---- gamepad key tips ----

void TutorialZIV::Initialize() {
    m_widget = Engine::Ref<Engine::Widgets::Widget>(GameObject()->GetComponent<Engine::Widgets::Widget>());
    m_label = Engine::Ref<Engine::Widgets::Label>(GameObject()->GetComponentInChildren<Engine::Widgets::Label>(true));
    SetVisible(false);
}

bool TutorialZIV::Visible() const { return GameObject()->ActiveSelf(); }
void TutorialZIV::SetVisible(bool visible) { GameObject()->SetActive(visible); }

// An index past the end of the list leaves the sprite hidden, as ShowTweenAndSL hides the sprites
// first.
void TutorialZIV::ShowSprite(Key key, const std::vector<float>& positions, size_t index) {
    if (index >= positions.size()) return;
    if (Engine::Widgets::Sprite* sprite = m_sprites[key].Get()) SetSpriteLabelPos(sprite, positions[index]);
}

// Resets the panel, then shows the keys of the mask. Set bits take positions in the order of the
// checks below: mask 3 with 230 and 300 puts A at 230 and B at 300. The widget should be visible
// by now, or an alternation will not start.
void TutorialZIV::ShowTweenAndSL(int32_t mask, const std::vector<float>& positions) {
    for (auto& sprite : m_sprites) {
        if (sprite.Get()) sprite->GameObject()->SetActive(false);
    }
    for (auto& key : m_keys) PlayTween(key.Get(), false);
    // Ends a running alternation of whichever pair. The keys named here are only the ones put back
    // to white.
    StopAlternateColorABLoop(m_keys[Up].Get(), m_keys[Down].Get());

    // 200 is 128 + 64 + 8, so Right, Left and Y. The general path would give them the same
    // positions, but would play Left and Right at the same time; here they alternate.
    if (mask == 200) {
        StartAlternateColorABLoop(m_keys[Left].Get(), m_keys[Right].Get());
        ShowSprite(Y, positions, 0);
        PlayTween(m_keys[Y].Get(), true);
        ShowSprite(Left, positions, 1);
        ShowSprite(Right, positions, 2);
        return;
    }
    size_t i = 0;
    if (mask & 1) {
        ShowSprite(A, positions, 0);
        PlayTween(m_keys[A].Get(), true);
        i = 1;
    }
    if (mask & 2) {
        ShowSprite(B, positions, i);
        PlayTween(m_keys[B].Get(), true);
        ++i;
    }
    if (mask & 4) {
        ShowSprite(X, positions, i);
        PlayTween(m_keys[X].Get(), true);
        ++i;
    }
    if (mask & 8) {
        ShowSprite(Y, positions, i);
        PlayTween(m_keys[Y].Get(), true);
        // Stops at 3, one past the longest list passed in here. With mask 15, A, B and X use
        // positions 0 to 2 and Y gets index 3, so Y's animator plays but its sprite stays hidden.
        i = std::min<size_t>(i + 1, 3);
    }
    if (mask & 16) {
        ShowSprite(Up, positions, i);
        PlayTween(m_keys[Up].Get(), true);
        // From here on the loop switches Up between moving and static in turn with Down.
        StartAlternateColorABLoop(m_keys[Up].Get(), m_keys[Down].Get());
        i = std::min<size_t>(i + 1, 3);
    }
    if (mask & 64) {
        ShowSprite(Left, positions, i);
        i = std::min<size_t>(i + 1, 3);
        PlayTween(m_keys[Left].Get(), true);
    }
    if (mask & 128) {
        ShowSprite(Right, positions, i);
        PlayTween(m_keys[Right].Get(), true);
    }
    if (mask & 256) {
        ShowSprite(Start, positions, i);
        PlayTween(m_keys[Start].Get(), true);
    }
}

void TutorialZIV::SetSpriteLabelPos(Engine::Widgets::Sprite* sprite, float x) {
    if (!sprite) return;
    sprite->GameObject()->SetActive(true);
    // The cast drops the fraction, and the right edge follows from the sprite's width: x = 230.7
    // with a width of 40 gives edges at 230 and 270.
    const auto left = static_cast<int32_t>(x);
    sprite->LeftAnchor().absolute = left;
    sprite->RightAnchor().absolute = left + sprite->Width();
}

void TutorialZIV::PlayTween(Engine::Transform* key, bool moving) {
    if (Engine::Animator* animator = AnimatorOf(key)) animator->Play(moving ? kMovingState : kStaticState);
}

// Runs until it is stopped from outside. The animators are held as Refs and asked for again after
// each wait, since a key may be destroyed during a half-cycle. If one of the two is missing, its
// half is skipped and the other one simply repeats.
Engine::Routine TutorialZIV::Alternate(Engine::Ref<Engine::Animator> a, Engine::Ref<Engine::Animator> b) {
    // Without either animator nothing would wait: each half-cycle then still takes its time, so the
    // routine never spins within one frame.
    const bool anyAnimator = a.Get() || b.Get();
    for (;;) {
        for (Engine::Ref<Engine::Animator>* half : {&a, &b}) {
            if (Engine::Animator* animator = half->Get()) {
                animator->Play(kMovingState, 0, 0.0f);
                co_yield Engine::WaitForSeconds(kHalfCycleSeconds);
                if (Engine::Animator* still = half->Get()) still->Play(kStaticState);
            } else if (!anyAnimator) {
                co_yield Engine::WaitForSeconds(kHalfCycleSeconds);
            }
        }
        // Both animators gone since the start: rest a half-cycle rather than spin.
        if (!a.Get() && !b.Get() && anyAnimator) co_yield Engine::WaitForSeconds(kHalfCycleSeconds);
    }
}

// The old loop is stopped and its handle cleared before the check for a hidden widget, so a
// refused start leaves no handle to a routine that has ended.
void TutorialZIV::StartAlternateColorABLoop(Engine::Transform* a, Engine::Transform* b) {
    if (m_alternation) StopCoroutine(m_alternation);
    m_alternation = {};
    // A hidden widget runs no routine (its object's routines stop while it is inactive).
    if (!GameObject()->ActiveInHierarchy()) return;
    m_alternation = StartCoroutine(
        Alternate(Engine::Ref<Engine::Animator>(AnimatorOf(a)), Engine::Ref<Engine::Animator>(AnimatorOf(b))));
}

// Stops the one alternation there is, even if it was started for another pair. The two keys passed
// in are then made static and white, because the loop may have been cut off in the middle of a
// half-cycle.
void TutorialZIV::StopAlternateColorABLoop(Engine::Transform* a, Engine::Transform* b) {
    if (m_alternation) StopCoroutine(m_alternation);
    for (Engine::Transform* key : {a, b}) {
        PlayTween(key, false);
        if (key) {
            if (auto* widget = key->GameObject()->GetComponent<Engine::Widgets::Widget>()) {
                widget->SetColor(Engine::Color::White());
            }
        }
    }
    m_alternation = {};
}

void TutorialZIV::PlacePointerAtTransform(Engine::Transform* target, float rotation, PointerAnimationState state,
                                          const std::string& words) {
    if (!Visible()) SetVisible(true);
    if (Engine::Widgets::Label* label = m_label.Get()) {
        label->GameObject()->SetActive(words.empty());
        label->SetText(Localized(words));
    }
    // Mask 1 shows the A key alone, at the single position in the list.
    ShowTweenAndSL(1, {230.0f});
    if (Engine::Widgets::Widget* widget = m_widget.Get()) widget->SetAnchor(target);
    Transform()->SetLocalRotation(ScreenRotation(rotation));
    m_currentState = state;
}

void TutorialZIV::PlacePointerAtTransformState(Engine::Transform* target, float rotation, PointerAnimationState state,
                                               const std::string& words, int32_t animationMask, float spritePos,
                                               float sprite2Pos, float sprite3Pos) {
    // Has to come before ShowTweenAndSL: in a hidden widget an alternation would not be started,
    // and showing the widget afterwards would not start it either.
    if (!Visible()) SetVisible(true);
    if (Engine::Widgets::Label* label = m_label.Get()) label->SetText(Localized(words));
    ShowTweenAndSL(animationMask, {spritePos, sprite2Pos, sprite3Pos});
    if (Engine::Widgets::Widget* widget = m_widget.Get()) widget->SetAnchor(target);
    // The label has its text by now but stays hidden; SetLabelState can bring it up later.
    if (Engine::Widgets::Label* label = m_label.Get()) label->GameObject()->SetActive(false);
    Transform()->SetLocalRotation(ScreenRotation(rotation));
    m_currentState = state;
}

void TutorialZIV::SetWidgetAnchor(float x, float y) {
    if (Engine::Widgets::Widget* widget = m_widget.Get()) {
        widget->LeftAnchor().absolute = static_cast<int32_t>(x);
        widget->TopAnchor().absolute = static_cast<int32_t>(y);
    }
}

void TutorialZIV::SetTopLabelState(bool active, const std::string& labelText) {
    if (Engine::Widgets::Label* label = m_TopLabel.Get()) {
        label->GameObject()->SetActive(active);
        label->SetText(Localized(labelText));
    }
}

void TutorialZIV::SetLabelState(bool active) {
    if (Engine::Widgets::Label* label = m_label.Get()) label->GameObject()->SetActive(active);
}

// Makes room for the row of extra keys: the background grows from 288 to 400 in height and moves
// up by 80, and the label moves with the new layout. Passing false restores the smaller
// arrangement.
void TutorialZIV::SetExtraAreaState(bool active) {
    for (Key key : {Start, Select, Power}) {
        if (Engine::Transform* image = m_keys[key].Get()) image->GameObject()->SetActive(active);
    }
    Engine::Widgets::Label* label = m_label.Get();
    Engine::Widgets::Sprite* background = m_spriteBg.Get();
    if (label)
        label->Transform()->SetLocalPosition(active ? Engine::Vector3{130, -180, 0} : Engine::Vector3{-30, -199, 0});
    if (background) {
        background->Transform()->SetLocalPosition(active ? Engine::Vector3{0, 80, 0} : Engine::Vector3{0, 0, 0});
        background->SetDimensions(600, active ? 400 : 288);
        // Comes after the new size and position, so that the anchors are worked out from the final
        // values.
        background->UpdateAnchors();
    }
}

void TutorialZIV::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Q)) PlayTween(m_keys[Start].Get(), true);
    if (Engine::Input::GetKeyDown(Engine::KeyCode::W)) PlayTween(m_keys[Start].Get(), false);
}

// ---- tap area ----

void TutorialTapArea::SetButtons(UI::GUI::Button* close, UI::GUI::Button* pause) {
    m_closeButton = Engine::Ref<UI::GUI::Button>(close);
    m_pauseButton = Engine::Ref<UI::GUI::Button>(pause);
}

// The widget that is anchored later belongs to the close button. Without that button m_widget
// stays as it was, but the pause button still gets its callback.
void TutorialTapArea::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer, UI::ClickDelegate closeCallback,
                                 UI::ClickDelegate pauseCallback) {
    if (UI::GUI::Button* close = m_closeButton.Get()) {
        m_widget = Engine::Ref<Engine::Widgets::Widget>(close->GameObject()->GetComponent<Engine::Widgets::Widget>());
        // The layer is passed as a copy because the pause button needs it too; the callback is
        // used once and moved.
        close->SetClickDelegate(layer, std::move(closeCallback));
    }
    if (UI::GUI::Button* pause = m_pauseButton.Get()) pause->SetClickDelegate(layer, std::move(pauseCallback));
}

// The anchor acts on the close button's widget, whereas the rotation turns this whole object. The
// area is switched on last, when it is already in place.
void TutorialTapArea::PlaceTapAreaAtTransform(Engine::Transform* target, float rotation) {
    if (Engine::Widgets::Widget* widget = m_widget.Get()) widget->SetAnchor(target);
    Transform()->SetLocalRotation(ScreenRotation(rotation));
    SetTapAreaState(true);
}

void TutorialTapArea::SetTapAreaState(bool active) {
    if (UI::GUI::Button* close = m_closeButton.Get()) close->GameObject()->SetActive(active);
}

// Looks at the parents as well: a close button that is switched on under a hidden parent does not
// count as shown.
bool TutorialTapArea::IsShown() const {
    const UI::GUI::Button* close = m_closeButton.Get();
    return close != nullptr && close->GameObject()->ActiveInHierarchy();
}

}  // namespace Brask::Tezra::StartScreen
