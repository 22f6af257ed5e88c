/*
 * Drives the tutorial overlay: a message, pointer, aim, tips, tap area, darkening and clipped
 * highlight that stay up until the screen is closed. Init wires subscriptions and buttons once and
 * sets how soon closing is allowed; close taps and the close input run CloseButton_Click, which
 * leads to CloseNow, the Close callback and destruction, and OnDestroy then reports through
 * Exited. Delayed actions and the wait for the closing tween share one coroutine slot, m_routine.
 * Outside callers hold a TutorialScreenHandle, which forwards to the screen while it exists and
 * comes from TutorialScreenProvider, published through ServiceLocator.
 */
#include "shell/tutorials/TutorialScreen.h"

#include <algorithm>
#include <utility>

#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Localization.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "runtime/Exception.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/time/TimeSpan.h"
#include "shell/tutorials/InGameActionTutorial.h"
#include "shell/tutorials/SimpleInfoPopupLauncher.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::StartScreen::Tutorials {

namespace {

// Accepts null so callers can pass a part that was never set. It switches the whole object, not
// just the component.
void SetActive(Engine::Component* component, bool active) {
    if (component != nullptr) component->GameObject()->SetActive(active);
}

// Reads the object's own flag and not the state of its parents, so a part under a hidden parent
// still counts as shown in the snapshot ToggleActiveElements takes. Null counts as not active.
bool ActiveSelf(Engine::Component* component) { return component != nullptr && component->GameObject()->ActiveSelf(); }

void Play(Engine::PlayTween* tween, bool forward) {
    if (tween != nullptr) tween->Play(forward);
}

// A collider's world box; an inactive box or circle collider has no shape in the simulation, so its
// box comes from its own geometry.
Engine::Bounds BoxOf(const Engine::Collider2D& collider) {
    if (collider.IsActiveAndEnabled()) return collider.Bounds();
    const Engine::Transform* transform = collider.Transform();
    const Engine::Vector3 scale = transform->LossyScale();
    // The offset is local to the collider's object, so it goes through the transform to give a
    // world centre. The size does not, which is why the scale is applied to it separately below.
    const Engine::Vector3 centre =
        transform->TransformPoint(Engine::Vector3(collider.Offset().x, collider.Offset().y, 0.0f));
    Engine::Vector2 size;
    if (const auto* box = dynamic_cast<const Engine::BoxCollider2D*>(&collider)) {
        size = box->Size();
    } else if (const auto* circle = dynamic_cast<const Engine::CircleCollider2D*>(&collider)) {
        size = Engine::Vector2(circle->Radius() * 2.0f, circle->Radius() * 2.0f);
    }
    // The absolute value keeps the size positive when the object is mirrored: a box of size (2, 1)
    // under scale (-3, 2) gives (6, 2), and a circle of radius 1.5 under scale (2, 2) gives (6,
    // 6).
    return Engine::Bounds(centre, Engine::Vector3(std::abs(size.x * scale.x), std::abs(size.y * scale.y), 0.0f));
}

}  // namespace

// ---- message ----

void GUITutorialScreenMessage::SetParts(Engine::Widgets::Label* text, Engine::Widgets::Label* second) {
    m_text = Engine::Ref<Engine::Widgets::Label>(text);
    m_labelSec = Engine::Ref<Engine::Widgets::Label>(second);
}

// Starts from the hidden state, so text left in the labels by a template is cleared before the
// first SetText.
void GUITutorialScreenMessage::Awake() { Hide(); }

// Shows a text and optionally hides it again after displayTime seconds; 0 means it stays until
// something else hides it. An empty text is a request to hide, not a blank message.
void GUITutorialScreenMessage::SetText(const std::string& text, float displayTime) {
    if (text.empty()) {
        Hide();
        return;
    }
    if (Engine::Widgets::Label* label = m_text.Get()) {
        label->SetText(text);
        label->GameObject()->SetActive(true);
    }
    // The display tween runs only on the change from hidden to shown. Replacing the text of a
    // visible message leaves the tween alone, so it does not animate in again.
    if (!m_currentlyActive) {
        Play(m_displayTween.Get(), true);
        m_currentlyActive = true;
    }
    // The old timer has to go before a new one starts, or it would cut the new text short: a 4
    // second message replaced after 3 seconds by a 5 second one would otherwise vanish after 1
    // second.
    if (m_pendingHide) StopCoroutine(m_pendingHide);
    m_pendingHide = {};
    // The timer is a coroutine on this object, so it is started only while the object is active in
    // the hierarchy.
    if (displayTime != 0.0f && GameObject()->ActiveInHierarchy())
        m_pendingHide = StartCoroutine(HideAfter(displayTime));
    // Each new text drops the second label, so a caller that wants both must call ShowSecLabel
    // after SetText.
    ShowSecLabel(false, std::string());
}

Engine::Routine GUITutorialScreenMessage::HideAfter(float seconds) {
    co_yield Engine::WaitForSeconds(seconds);
    // The routine is about to end, so its handle is forgotten first; a later SetText then has no
    // finished routine to stop.
    m_pendingHide = {};
    Hide();
}

// Empties and switches off the sprite and labels but leaves this object itself active; SetVisible
// is what switches the object. Resetting m_currentlyActive lets the next SetText play the display
// tween again.
void GUITutorialScreenMessage::Hide() {
    m_currentlyActive = false;
    SetActive(m_sprite.Get(), false);
    for (Engine::Widgets::Label* label : {m_text.Get(), m_labelSec.Get()}) {
        if (label == nullptr) continue;
        label->SetText(std::string());
        label->GameObject()->SetActive(false);
    }
    Play(m_displayTween.Get(), false);
}

bool GUITutorialScreenMessage::Visible() const { return GameObject()->ActiveSelf(); }

// Hiding also switches off the second label, and showing does not bring it back: after
// SetVisible(true) it stays off until ShowSecLabel turns it on.
void GUITutorialScreenMessage::SetVisible(bool visible) {
    GameObject()->SetActive(visible);
    if (!visible) SetActive(m_labelSec.Get(), false);
}

void GUITutorialScreenMessage::SetColor(Engine::Color color) {
    if (Engine::Widgets::Label* label = m_text.Get()) label->SetColor(color);
}

void GUITutorialScreenMessage::ShowSecLabel(bool show, const std::string& text) {
    if (Engine::Widgets::Label* label = m_labelSec.Get()) {
        label->SetText(text);
        label->GameObject()->SetActive(show);
    }
}

void GUITutorialScreenMessage::SetSprite(const std::string& spriteName) {
    if (Engine::Widgets::Sprite* sprite = m_sprite.Get()) {
        sprite->SetSpriteName(spriteName);
        sprite->GameObject()->SetActive(true);
    }
}

// ---- darkening ----

void GUITutorialScreenDarkening::Awake() { GameObject()->SetActive(false); }

// With a tween the direction carries the state, forward to darken and backward to clear. Without
// one the object is switched directly, so the darkening still works.
void GUITutorialScreenDarkening::DarkenScreen(bool shown) {
    if (Engine::PlayTween* tween = m_darkenScreenTween.Get()) {
        tween->Play(shown);
    } else {
        GameObject()->SetActive(shown);
    }
}

// ---- clip ----

void HighlightTextureClip::SetParts(Engine::Widgets::Panel* panel, std::shared_ptr<Engine::Texture2D> circleMask,
                                    std::shared_ptr<Engine::Texture2D> roundedRectangleMask) {
    m_clipPanel = Engine::Ref<Engine::Widgets::Panel>(panel);
    m_circleMask = std::move(circleMask);
    m_roundedRectangleMask = std::move(roundedRectangleMask);
}

// Builds a white mask whose alpha is 0 inside the circle and 1 outside it, so the highlighted area
// is the transparent part. DefaultRoundedRectangleMask uses the same convention.
std::shared_ptr<Engine::Texture2D> HighlightTextureClip::DefaultCircleMask() {
    constexpr int32_t kSide = 48;
    auto mask = std::make_shared<Engine::Texture2D>(kSide, kSide, "HighlightCircleMask");
    // The centre lies between the two middle pixels, at 23.5 for a side of 48, which keeps the
    // circle symmetric. It also serves as the radius: pixel (1, 23) gives 506.5, within 552.25, so
    // it is inside, while (0, 0) gives 1104.5 and is outside.
    const float centre = (kSide - 1) * 0.5f;
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) - centre;
            const float dy = static_cast<float>(y) - centre;
            const bool inside = dx * dx + dy * dy <= centre * centre;
            mask->SetPixel(x, y, Engine::Color(1.0f, 1.0f, 1.0f, inside ? 0.0f : 1.0f));
        }
    }
    return mask;
}

std::shared_ptr<Engine::Texture2D> HighlightTextureClip::DefaultRoundedRectangleMask() {
    // A rounded rectangle: each corner block of a third holds a quarter circle of its size.
    constexpr int32_t kSide = 48;
    constexpr int32_t kCorner = kSide / 3;
    auto mask = std::make_shared<Engine::Texture2D>(kSide, kSide, "HighlightRoundedRectangleMask");
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            // Distance into the corner zone, and 0 in the middle third. With a side of 48 and a
            // corner of 16, x = 0 gives 16, x = 15 gives 1, x = 16 to 31 gives 0, x = 32 gives 1
            // and x = 47 gives 16, so both sides mirror each other.
            const int32_t cx = x < kCorner ? kCorner - x : (x >= kSide - kCorner ? x - (kSide - kCorner - 1) : 0);
            const int32_t cy = y < kCorner ? kCorner - y : (y >= kSide - kCorner ? y - (kSide - kCorner - 1) : 0);
            // Pixels are cut only where both distances count. (4, 4) gives 12 and 12, 288 against
            // 256, and is outside; (5, 5) gives 11 and 11, 242, and is inside; (0, 16) gives
            // exactly 256 and still belongs to the rectangle.
            const bool inside = cx * cx + cy * cy <= kCorner * kCorner;
            mask->SetPixel(x, y, Engine::Color(1.0f, 1.0f, 1.0f, inside ? 0.0f : 1.0f));
        }
    }
    return mask;
}

// Follows the target object with a circle whose radius is in world units. The clip region itself
// is not set here but in LateUpdate, which reads the target's position anew each time.
void HighlightTextureClip::StartCircleClip(Engine::GameObject* target, float radius) {
    m_clipType = Type::Circle;
    m_targetObject = Engine::Ref<Engine::GameObject>(target);
    m_radius = radius;
    // A mask given through SetParts wins; the default is built once on first need and kept for
    // later clips.
    if (!m_circleMask) m_circleMask = DefaultCircleMask();
    m_clipMask = m_circleMask;
    if (Engine::Widgets::Panel* panel = m_clipPanel.Get()) panel->SetClipping(Engine::Widgets::Clipping::TextureMask);
}

// Highlights a fixed world rectangle, with position as its middle. A size that is zero, negative
// or not a number is ignored and the clip already in place stays as it was.
void HighlightTextureClip::StartRectangleClip(Engine::Vector2 position, Engine::Vector2 size) {
    // A rectangle without area would divide by zero when the mask keeps its aspect.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
    if (!m_roundedRectangleMask) m_roundedRectangleMask = DefaultRoundedRectangleMask();
    // The mask is built before any field changes, because CreateRectangleMask can throw; the
    // previous clip then remains whole instead of having a new type with an old mask.
    std::shared_ptr<Engine::Texture2D> mask = CreateRectangleMask(*m_roundedRectangleMask, size);
    m_clipType = Type::Rectangle;
    m_position = position;
    m_size = size;
    m_clipMask = std::move(mask);
    if (Engine::Widgets::Panel* panel = m_clipPanel.Get()) panel->SetClipping(Engine::Widgets::Clipping::TextureMask);
}

// Makes a mask with the rectangle's proportions out of a small source mask. The four corners are
// copied pixel for pixel and the space between them is filled in, so the rounding is not stretched
// on long rectangles. Throws if the size has no area or the source is larger than the result.
std::shared_ptr<Engine::Texture2D> HighlightTextureClip::CreateRectangleMask(const Engine::Texture2D& source,
                                                                             Engine::Vector2 size) {
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        throw Runtime::ArgumentException("CreateRectangleMask: the rectangle has no area", "size");
    }
    // The long side in double, capped before it becomes an integer, so no aspect overflows.
    auto longSide = [](double ratio) {
        // The ratio is long side over short side, so it is at least 1. A 20 by 10 rectangle has
        // ratio 2 and gets a long side of twice kMaskShortSide, unless kMaskMaxSide is smaller;
        // beyond that cap the mask no longer keeps the exact aspect.
        const double pixels = ratio * kMaskShortSide;
        return static_cast<int32_t>(std::min(pixels, static_cast<double>(kMaskMaxSide)));
    };
    int32_t width = kMaskShortSide;
    int32_t height = kMaskShortSide;
    // Only the longer side grows; the other stays at kMaskShortSide. A square takes the else
    // branch with ratio 1 and keeps both sides equal.
    if (size.x > size.y) {
        width = longSide(static_cast<double>(size.x) / size.y);
    } else {
        height = longSide(static_cast<double>(size.y) / size.x);
    }
    const int32_t a = source.Width();
    const int32_t b = source.Height();
    // Also guards the copies below: with a source no larger than the target, each corner block
    // lies inside the pixel array.
    if (width < a || height < b) {
        throw Runtime::InvalidOperationException("CreateRectangleMask: Source texture is larger than target");
    }
    const Engine::Color clear(1.0f, 1.0f, 1.0f, 0.0f);
    const Engine::Color frame(1.0f, 1.0f, 1.0f, 1.0f);
    std::vector<Engine::Color> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), clear);
    // Pixels are stored row by row, so (x, y) is at y * width + x. The multiplication is done in
    // size_t to avoid overflow in 32 bits.
    auto at = [&](int32_t x, int32_t y) -> Engine::Color& {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    // An opaque border one pixel wide surrounds the clear interior. It is drawn before the corners
    // are copied, so the corner blocks overwrite their part of it.
    for (int32_t x = 0; x < width; ++x) at(x, 0) = at(x, height - 1) = frame;
    for (int32_t y = 0; y < height; ++y) at(0, y) = at(width - 1, y) = frame;
    // A corner is a third of the source, matching the layout of DefaultRoundedRectangleMask: a 48
    // pixel source gives blocks of 16. Any remainder of the division belongs to the middle, which
    // is not copied.
    const int32_t blockWidth = a / 3;
    const int32_t blockHeight = b / 3;
    auto copy = [&](int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
        for (int32_t y = 0; y < blockHeight; ++y) {
            for (int32_t x = 0; x < blockWidth; ++x) at(toX + x, toY + y) = source.GetPixel(fromX + x, fromY + y);
        }
    };
    copy(0, 0, 0, 0);
    // The far corners are addressed from the far edge in both images. With a source 48 wide and a
    // target 200 wide, columns 32 to 47 land on 184 to 199.
    copy(a - blockWidth, 0, width - blockWidth, 0);
    copy(0, b - blockHeight, 0, height - blockHeight);
    copy(a - blockWidth, b - blockHeight, width - blockWidth, height - blockHeight);
    auto mask = std::make_shared<Engine::Texture2D>(width, height, "HighlightRectangleMask");
    mask->SetPixels(std::move(pixels));
    return mask;
}

// Recomputes the clip region on each call, since the target, the cameras or the panel may have
// moved since the last one. With no clip started it does nothing.
void HighlightTextureClip::LateUpdate() {
    switch (m_clipType) {
        case Type::Circle:
            UpdateCircle();
            break;
        case Type::Rectangle:
            UpdateRectangle();
            break;
        case Type::None:
            break;
    }
}

// Converts a point of the game world to the panel's local space. The two worlds are seen by
// different cameras, so the viewport, the position on the screen, is the step they have in common.
// Returns false and leaves local untouched when a camera or the panel is absent.
bool HighlightTextureClip::MapToPanel(Engine::Vector3 world, Engine::Vector3& local) const {
    Engine::Camera* mainCamera = Engine::Camera::Main();
    Engine::Camera* uiCamera = Engine::Camera::FindForLayer(GameObject()->Layer());
    Engine::Widgets::Panel* panel = m_clipPanel.Get();
    if (mainCamera == nullptr || uiCamera == nullptr || panel == nullptr) return false;
    const Engine::Vector3 viewport = mainCamera->WorldToViewportPoint(world);
    local = panel->Transform()->InverseTransformPoint(uiCamera->ViewportToWorldPoint(viewport));
    return true;
}

void HighlightTextureClip::UpdateCircle() {
    Engine::GameObject* target = m_targetObject.Get();
    // With the target gone the region keeps its last value; it is not reset.
    if (target == nullptr) return;
    const Engine::Vector3 position = target->Transform()->Position();
    Engine::Vector3 centre;
    Engine::Vector3 right;
    if (!MapToPanel(position, centre) || !MapToPanel(position + Engine::Vector3(1.0f, 0.0f, 0.0f), right)) return;
    // The second point lies one world unit to the right, so the difference is the number of panel
    // units per world unit. With a radius of 1.5 and 40 panel units to the world unit, the
    // diameter is 1.5 * 2 * 40 = 120.
    const float d = m_radius * 2.0f * std::abs(right.x - centre.x);
    // MapToPanel returned true, which implies that the panel exists, so it is used without another
    // check. The region is given as centre and size.
    m_clipPanel.Get()->SetBaseClipRegion(Engine::Vector4(centre.x, centre.y, d, d));
}

void HighlightTextureClip::UpdateRectangle() {
    Engine::Vector3 first;
    Engine::Vector3 second;
    if (!MapToPanel(Engine::Vector3(m_position.x, m_position.y, 0.0f), first) ||
        !MapToPanel(Engine::Vector3(m_position.x + m_size.x, m_position.y + m_size.y, 0.0f), second)) {
        return;
    }
    // The first point is the middle of the region and the second is a full size away from it, used
    // only to measure. At 40 panel units per world unit and a shared origin, position (2, 1) and
    // size (4, 2) map to (80, 40) and (240, 120), giving centre (80, 40) and size (160, 80).
    m_clipPanel.Get()->SetBaseClipRegion(Engine::Vector4(first.x, first.y, second.x - first.x, second.y - first.y));
}

// ---- highlight feature ----

void GUITutorialScreenHighlightFeature::Awake() { GameObject()->SetActive(false); }

// Shows the highlight with the message for the given type, or hides it, in which case the type is
// ignored. Without a tween the object is switched off at once.
void GUITutorialScreenHighlightFeature::Show(bool shown, TutorialHighlightType type) {
    if (!shown) {
        if (Engine::PlayTween* tween = m_showTween.Get()) {
            tween->Play(false);
        } else {
            GameObject()->SetActive(false);
        }
        return;
    }
    // Awake left the object inactive, so it is activated before the tween plays and the message is
    // chosen.
    GameObject()->SetActive(true);
    Play(m_showTween.Get(), true);
    ShowByFeature(type);
}

// Turns on the one message that matches and turns off the others, so an earlier highlight leaves
// nothing behind. A type that is not in the table, such as ColliderBox or ZIV, turns them all off.
void GUITutorialScreenHighlightFeature::ShowByFeature(TutorialHighlightType type) {
    const std::pair<TutorialHighlightType, Engine::Widgets::Widget*> messages[] = {
        {TutorialHighlightType::MultipleRooms, m_roomIndicatorMessage.Get()},
        {TutorialHighlightType::DestructoMeter, m_destructoMeterMessage.Get()},
        {TutorialHighlightType::BossHealthBar, m_bossBarMessage.Get()},
        {TutorialHighlightType::ScoreObject, m_scoreObjectMessage.Get()},
        {TutorialHighlightType::ScoreLevelMeter, m_scoreLevelMeterMessage.Get()},
        {TutorialHighlightType::FastForwardButton, m_fastForwardButtonMessage.Get()},
        {TutorialHighlightType::BirdPower, m_birdPowerMessage.Get()},
    };
    for (const auto& [messageType, widget] : messages) SetActive(widget, messageType == type);
}

void GUITutorialScreenHighlightFeature::PlaceScoreObjectHighlightAtObject(Engine::GameObject* object,
                                                                          float clipRadius) {
    // Four zero offsets tie the message to the object's own edges, with no margin.
    if (Engine::Widgets::Widget* widget = m_scoreObjectMessage.Get()) widget->SetAnchor(object, 0, 0, 0, 0);
    // A radius of 0 or less moves only the message and leaves the current clip unchanged.
    if (clipRadius > 0.0f) {
        if (HighlightTextureClip* clip = m_highlightTextureClip.Get()) clip->StartCircleClip(object, clipRadius);
    }
}

// Computes the world box around the object's 2D colliders and those of its children, inactive ones
// included. Returns false without touching box when the object is null or has no such collider.
bool GUITutorialScreenHighlightFeature::ColliderHighlightBox(Engine::GameObject* object, Engine::Bounds& box) {
    if (object == nullptr) return false;
    std::vector<Engine::Collider2D*> colliders = object->GetComponentsInChildren<Engine::Collider2D>(true);
    if (colliders.empty()) return false;
    // Starts as a point at the centre of the first collider, so the result covers only the
    // colliders and does not stretch to the world origin.
    box = Engine::Bounds(BoxOf(*colliders.front()).Center(), Engine::Vector3::Zero());
    for (Engine::Collider2D* collider : colliders) {
        const Engine::Bounds bounds = BoxOf(*collider);
        box.Encapsulate(bounds.Min());
        box.Encapsulate(bounds.Max());
    }
    // The padding is added to the full size, so half of it falls on each side: a 10 by 6 box
    // becomes 18 by 14, with 4 more on every edge.
    box.SetSize(box.Size() + Engine::Vector3(8.0f, 8.0f, 8.0f));
    return true;
}

void GUITutorialScreenHighlightFeature::PlaceColliderHighlight(Engine::GameObject* object) {
    Engine::Bounds box;
    if (!ColliderHighlightBox(object, box)) return;
    if (HighlightTextureClip* clip = m_highlightTextureClip.Get()) {
        clip->StartRectangleClip(Engine::Vector2(box.Center().x, box.Center().y),
                                 Engine::Vector2(box.Size().x, box.Size().y));
    }
}

// The counterpart of PlaceColliderHighlight for Engine::Collider instead of Collider2D, with
// padding set by the caller. Despite the radius parameter the clip is a rectangle.
void GUITutorialScreenHighlightFeature::PlaceSphereColliderHighlight(Engine::GameObject* object, float clipRadius) {
    if (object == nullptr) return;
    std::vector<Engine::Collider*> colliders = object->GetComponentsInChildren<Engine::Collider>(true);
    if (colliders.empty()) return;
    Engine::Bounds box(colliders.front()->Bounds().Center(), Engine::Vector3::Zero());
    for (Engine::Collider* collider : colliders) {
        const Engine::Bounds bounds = collider->Bounds();
        box.Encapsulate(bounds.Min());
        box.Encapsulate(bounds.Max());
    }
    // The padding scales with clipRadius: 0.5 adds 4 to the size, so 2 on each side, and 0 leaves
    // the colliders' exact box.
    const float grow = clipRadius * 8.0f;
    box.SetSize(box.Size() + Engine::Vector3(grow, grow, grow));
    if (HighlightTextureClip* clip = m_highlightTextureClip.Get()) {
        clip->StartRectangleClip(Engine::Vector2(box.Center().x, box.Center().y),
                                 Engine::Vector2(box.Size().x, box.Size().y));
    }
}

// Uses the given box as it is, without padding. Extents are half sizes, so they are doubled to get
// the full size that StartRectangleClip expects.
void GUITutorialScreenHighlightFeature::PlaceBoundsHighlight(const Engine::Bounds& box) {
    if (HighlightTextureClip* clip = m_highlightTextureClip.Get()) {
        clip->StartRectangleClip(Engine::Vector2(box.Center().x, box.Center().y),
                                 Engine::Vector2(box.Extents().x * 2.0f, box.Extents().y * 2.0f));
    }
}

// ---- screen ----

void GUITutorialScreen::SetParts(const Parts& parts) {
    m_closeButton = Engine::Ref<UI::GUI::Button>(parts.closeButton);
    m_pauseButton = Engine::Ref<UI::GUI::Button>(parts.pauseButton);
    m_bottomCenterMarker = Engine::Ref<Engine::GameObject>(parts.bottomCenterMarker);
    m_pointer = Engine::Ref<TutorialPointer>(parts.pointer);
    m_aim = Engine::Ref<TutorialAim>(parts.aim);
    m_zivTips = Engine::Ref<TutorialZIV>(parts.zivTips);
    m_tapArea = Engine::Ref<TutorialTapArea>(parts.tapArea);
    m_featureHighlight = Engine::Ref<GUITutorialScreenHighlightFeature>(parts.featureHighlight);
    m_screenDarkening = Engine::Ref<GUITutorialScreenDarkening>(parts.screenDarkening);
    m_screenMessage = Engine::Ref<GUITutorialScreenMessage>(parts.screenMessage);
}

// May be called again on the same screen: the settings at the top are renewed each time, while the
// layer, subscriptions and button bindings below are made only once.
void GUITutorialScreen::Init(bool blockInteraction, bool waitForTweenBeforeClose, float minimumTimeShown,
                             bool /*useTapArea*/) {
    m_blockInteraction = blockInteraction;
    // A caller that asks to wait for the tween or to keep the screen up for a while gets that.
    m_waitForTweenBeforeClose = waitForTweenBeforeClose;
    // The earliest time at which CloseButton_Click may close. With minimumTimeShown at 2.5 the
    // first 2.5 seconds are protected; a negative value counts as 0.
    m_timeUntilInputBlocked = Runtime::DateTime::UtcNow().AddSeconds(std::max(0.0f, minimumTimeShown));
    // Both input types return to their defaults on each Init, so a caller that wants another close
    // input must set it after Init.
    PauseInputType = OutInputType::None;
    CloseInputType = OutInputType::InputShortPressA;

    // Without this guard a second Init would subscribe again, and each event would be handled
    // twice.
    if (m_initialised) return;
    m_initialised = true;
    m_layer = std::make_shared<UI::UIInteractionLayer>(kLayerName);
    m_coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
    if (m_blockInteraction && m_coordinator) m_coordinator->PushLayer(m_layer);
    // A screen that does not block leaves its layer off the stack, where the coordinator would
    // refuse every tap on its buttons: they answer on the global layer instead.
    m_buttonLayer = !m_blockInteraction && m_coordinator ? m_coordinator->GlobalLayer : m_layer;
    const std::shared_ptr<UI::UIInteractionLayer>& buttonLayer = m_buttonLayer;

    // The callbacks below can outlive the screen, so they hold a Ref and look the screen up on
    // each call instead of capturing this.
    Engine::Ref<GUITutorialScreen> self(this);
    // The event's Enabled value arrives as the hide argument: opening the pause menu hides the
    // tutorial elements and closing it restores them.
    auto toggle = [self](bool enabled) {
        if (GUITutorialScreen* screen = self.Get()) screen->ToggleActiveElements(enabled);
    };
    m_subscriptions.Add<GameStates::PauseMenuToggledEventArgs>(
        [toggle](const GameStates::PauseMenuToggledEventArgs& e) { toggle(e.Enabled); });
    m_subscriptions.Add<GameStates::BorrowCardToggledEventArgs>(
        [toggle](const GameStates::BorrowCardToggledEventArgs& e) { toggle(e.Enabled); });
    m_subscriptions.Add<GameStates::AndroidBackButtonPressedEventArgs>(
        [self](const GameStates::AndroidBackButtonPressedEventArgs&) {
            if (GUITutorialScreen* screen = self.Get()) screen->OnBackButton();
        });
    m_subscriptions.Add<OnOutInputEvent>([self](const OnOutInputEvent& e) {
        if (GUITutorialScreen* screen = self.Get()) screen->OnInputEvent(e);
    });

    if (UI::GUI::Button* close = m_closeButton.Get()) {
        close->SetClickDelegate(buttonLayer, [self] {
            GUITutorialScreen* screen = self.Get();
            return screen ? screen->CloseButton_Click() : std::make_shared<UI::FinishedOperation>();
        });
    }
    if (UI::GUI::Button* pause = m_pauseButton.Get()) {
        pause->SetClickDelegate(buttonLayer, [self] {
            GUITutorialScreen* screen = self.Get();
            return screen ? screen->PauseButton_Click() : std::make_shared<UI::FinishedOperation>();
        });
    }
    if (TutorialPointer* pointer = m_pointer.Get()) pointer->Initialize();
    if (TutorialAim* aim = m_aim.Get()) aim->Initialize();
    if (TutorialZIV* tips = m_zivTips.Get()) tips->Initialize();
}

// Takes the layer off the coordinator and drops the subscriptions before reporting, so that by the
// time Exited runs this screen no longer blocks input or receives events.
void GUITutorialScreen::OnDestroy() {
    if (m_blockInteraction && m_coordinator && m_layer) m_coordinator->PopLayerOnly(m_layer.get());
    m_subscriptions.Clear();
    // The callback is moved out first and called last. It therefore runs at most once, and it
    // finds Close, Pause and Exited already empty if it reaches back to this screen.
    auto exited = std::exchange(Exited, nullptr);
    Close = nullptr;
    Pause = nullptr;
    if (exited) exited();
}

// Also turns the close button on, so a caller that wants to forbid closing must call
// AllowCloseTutorialAfterUserTap(false) after this.
void GUITutorialScreen::ShowMessage(const std::string& text, float displayTime) {
    SetActive(m_closeButton.Get(), true);
    if (GUITutorialScreenMessage* message = m_screenMessage.Get()) {
        message->SetText(text, displayTime);
        message->SetVisible(true);
    }
}

// Affects more than the visible button: the close input and the back button both ask
// ShownCloseButton, so they too stop working unless a tap area is shown.
void GUITutorialScreen::AllowCloseTutorialAfterUserTap(bool allowed) { SetActive(m_closeButton.Get(), allowed); }

void GUITutorialScreen::HighlightElement(TutorialHighlightType type) {
    HighlightElement(type, nullptr, 0.0f, nullptr, 0);
}

void GUITutorialScreen::HighlightElement(TutorialHighlightType type, Engine::GameObject* scoreObject, float clipRadius,
                                         Engine::GameObject* targetObject, int32_t /*number*/) {
    // Cancels a pointer placement or pause that is still waiting, so it cannot appear on top of
    // the new highlight.
    StopRoutine();
    GUITutorialScreenHighlightFeature* highlight = m_featureHighlight.Get();
    if (highlight != nullptr) {
        if (scoreObject != nullptr) highlight->PlaceScoreObjectHighlightAtObject(scoreObject, clipRadius);
        // Runs after the score object's placement, so when both ask for a clip the rectangle
        // around the collider replaces the circle.
        if (type == TutorialHighlightType::ColliderBox && targetObject != nullptr) {
            highlight->PlaceColliderHighlight(targetObject);
        }
        highlight->Show(true, type);
    }
    SetScreenDarkeningEnabled(true);
    // This type has no entry in the highlight's own message table, so its text goes through the
    // general message, with a display time of 0 so that it does not time out.
    if (type == TutorialHighlightType::ZIV) {
        if (TutorialZIV* tips = m_zivTips.Get()) tips->SetVisible(true);
        if (GUITutorialScreenMessage* message = m_screenMessage.Get()) {
            message->SetText(Engine::Widgets::Localization::Get("Tutorial-Highlight-ZIV-202", false), 0.0f);
            message->SetVisible(true);
        }
    }
}

void GUITutorialScreen::SetScreenDarkeningEnabled(bool enabled) {
    if (GUITutorialScreenDarkening* darkening = m_screenDarkening.Get()) darkening->DarkenScreen(enabled);
}

// ZIV_A is drawn by the tips and every other state by the pointer; scale and anim matter only for
// the pointer. The tips have no fallback: if they are absent, ZIV_A places nothing.
void GUITutorialScreen::PlacePointerAtTransform(Engine::Transform* target, float rotation, PointerAnimationState state,
                                                float scale, bool anim, bool showA) {
    if (state == PointerAnimationState::ZIV_A) {
        if (TutorialZIV* tips = m_zivTips.Get()) tips->PlacePointerAtTransform(target, rotation, state, std::string());
    } else if (TutorialPointer* pointer = m_pointer.Get()) {
        pointer->PlacePointerAtTransform(target, rotation, state, scale, anim);
    }
    // Set on every call, so a placement that does not ask for it also hides what an earlier one
    // showed.
    if (Engine::GameObject* a = ASprite.Get()) a->SetActive(showA);
}

void GUITutorialScreen::PlacePointerAtCenterBottom(float rotation, PointerAnimationState state) {
    Engine::GameObject* marker = m_bottomCenterMarker.Get();
    Engine::Transform* target = marker ? marker->Transform() : nullptr;
    if (state == PointerAnimationState::ZIV_A) {
        if (TutorialZIV* tips = m_zivTips.Get()) tips->PlacePointerAtTransform(target, rotation, state, std::string());
    } else if (TutorialPointer* pointer = m_pointer.Get()) {
        pointer->PlacePointerAtTransform(target, rotation, state, 1.0f, true);
    }
}

// Does the same placement once delay seconds have passed, through the shared routine slot, so it
// replaces any action still waiting. Nothing is scheduled while the screen is inactive in the
// hierarchy.
void GUITutorialScreen::PlacePointerAtTransformAfterDelay(Engine::Transform* target, float rotation,
                                                          PointerAnimationState state, float delay,
                                                          const std::string& words, int32_t animationMask,
                                                          float spritePos, float sprite2Pos, float sprite3Pos) {
    // The target may be destroyed during the wait, so it is held as a Ref and resolved only when
    // the placement happens.
    Engine::Ref<Engine::Transform> held(target);
    Engine::Ref<GUITutorialScreen> self(this);
    StartRoutine(
        AfterDelay(delay, [self, held, rotation, state, words, animationMask, spritePos, sprite2Pos, sprite3Pos] {
            GUITutorialScreen* screen = self.Get();
            if (screen == nullptr) return;
            if (state == PointerAnimationState::ZIV_A) {
                if (TutorialZIV* tips = screen->m_zivTips.Get()) {
                    tips->PlacePointerAtTransformState(held.Get(), rotation, state, words, animationMask, spritePos,
                                                       sprite2Pos, sprite3Pos);
                }
            } else if (TutorialPointer* pointer = screen->m_pointer.Get()) {
                pointer->PlacePointerAtTransform(held.Get(), rotation, state, 1.0f, true);
            }
        }));
}

void GUITutorialScreen::PlacePointerAtCenterBottomAfterDelay(float rotation, PointerAnimationState state, float delay,
                                                             bool isShowA) {
    Engine::GameObject* marker = m_bottomCenterMarker.Get();
    PlacePointerAtTransformAfterDelay(marker ? marker->Transform() : nullptr, rotation, state, delay);
    // Takes effect at once, while the pointer itself appears only after the delay.
    if (Engine::GameObject* a = ASprite.Get()) a->SetActive(isShowA);
}

void GUITutorialScreen::PlaceZivAtTransformState(Engine::Transform* target, float rotation, PointerAnimationState state,
                                                 const std::string& words, float spritePos, float sprite2Pos,
                                                 float sprite3Pos, int32_t animationMask) {
    if (TutorialZIV* tips = m_zivTips.Get()) {
        tips->PlacePointerAtTransformState(target, rotation, state, words, animationMask, spritePos, sprite2Pos,
                                           sprite3Pos);
    }
}

void GUITutorialScreen::SetWidgetAnchor(float x, float y) {
    if (TutorialZIV* tips = m_zivTips.Get()) tips->SetWidgetAnchor(x, y);
}
void GUITutorialScreen::SetTopLabelState(bool active, const std::string& text) {
    if (TutorialZIV* tips = m_zivTips.Get()) tips->SetTopLabelState(active, text);
}
void GUITutorialScreen::SetLabelState(bool active) {
    if (TutorialZIV* tips = m_zivTips.Get()) tips->SetLabelState(active);
}
void GUITutorialScreen::SetExtraAreaState(bool active) {
    if (TutorialZIV* tips = m_zivTips.Get()) tips->SetExtraAreaState(active);
}

// Places the tap area on the target, or on the bottom centre marker when the target is null, and
// connects its close and pause actions the first time it can.
void GUITutorialScreen::PlaceTapAreaAtTransform(Engine::Transform* target, float rotation) {
    TutorialTapArea* tapArea = m_tapArea.Get();
    if (tapArea == nullptr) return;
    // The binding needs m_buttonLayer, which Init sets. A call before Init places the area
    // unbound, and the first call after Init binds it; the flag keeps later calls from binding
    // again.
    if (m_initialised && !m_tapAreaBound) {
        // Without these bindings a shown tap area would take the taps and close nothing.
        m_tapAreaBound = true;
        Engine::Ref<GUITutorialScreen> self(this);
        tapArea->Initialize(
            m_buttonLayer,
            [self] {
                GUITutorialScreen* screen = self.Get();
                return screen ? screen->CloseButton_Click() : std::make_shared<UI::FinishedOperation>();
            },
            [self] {
                GUITutorialScreen* screen = self.Get();
                return screen ? screen->PauseButton_Click() : std::make_shared<UI::FinishedOperation>();
            });
    }
    if (target == nullptr) {
        Engine::GameObject* marker = m_bottomCenterMarker.Get();
        target = marker ? marker->Transform() : nullptr;
    }
    tapArea->PlaceTapAreaAtTransform(target, rotation);
}

void GUITutorialScreen::PositionPointer(Engine::Vector3 position, float rotation, PointerAnimationState state) {
    if (TutorialPointer* pointer = m_pointer.Get()) pointer->PositionPointer(position, rotation, state);
}
void GUITutorialScreen::ShowPointer() {
    if (TutorialPointer* pointer = m_pointer.Get()) pointer->SetVisible(true);
}
void GUITutorialScreen::HidePointer() {
    if (TutorialPointer* pointer = m_pointer.Get()) pointer->SetVisible(false);
}
void GUITutorialScreen::PlaceAimAtObject(Engine::GameObject* object, float rotation, bool playPointingAnimation) {
    if (TutorialAim* aim = m_aim.Get()) aim->PlacePointerAtObject(object, rotation, playPointingAnimation);
}
void GUITutorialScreen::PositionAim(Engine::Vector3 position, float rotation, bool playPointingAnimation) {
    if (TutorialAim* aim = m_aim.Get()) aim->PositionPointer(position, rotation, playPointingAnimation);
}
void GUITutorialScreen::ShowAim() {
    if (TutorialAim* aim = m_aim.Get()) aim->SetVisible(true);
}
void GUITutorialScreen::HideAim() {
    if (TutorialAim* aim = m_aim.Get()) aim->SetVisible(false);
}

// Pause is read when the delay ends, not now, so a handler set or replaced during the wait is the
// one that runs.
void GUITutorialScreen::PauseAfterDelayAfterDelay(float delay) {
    Engine::Ref<GUITutorialScreen> self(this);
    StartRoutine(AfterDelay(delay, [self] {
        GUITutorialScreen* screen = self.Get();
        if (screen != nullptr && screen->Pause) screen->Pause();
    }));
}

// The common end of the close button, the tap area and the close input. The pending tutorial step,
// the message and the tips are cleared on every call, even when the minimum time has not passed
// and the screen itself stays.
std::shared_ptr<UI::UIOperation> GUITutorialScreen::CloseButton_Click() {
    sTutorialStepTo.clear();
    nTutorialStepCondition = Step2NextCondition::None;
    if (GUITutorialScreenMessage* message = m_screenMessage.Get()) message->Hide();
    if (TutorialZIV* tips = m_zivTips.Get()) tips->SetVisible(false);
    // The difference is positive until the protected time is over. With 2.5 seconds of protection,
    // a tap at 1 second sees 1.5 left and does not close, and one at 3 seconds sees -0.5 and does.
    if ((m_timeUntilInputBlocked - Runtime::DateTime::UtcNow()).TotalSeconds() <= 0.0) {
        if (m_openTween.Get() != nullptr && m_waitForTweenBeforeClose) return CloseAfterTween();
        CloseNow();
    }
    return std::make_shared<UI::FinishedOperation>();
}

// Without a Pause handler the button acts as a second close button, so a tap on it is not lost.
std::shared_ptr<UI::UIOperation> GUITutorialScreen::PauseButton_Click() {
    if (!Pause) return CloseButton_Click();
    Pause();
    return std::make_shared<UI::FinishedOperation>();
}

// Plays the open tween backward and closes once it has had time to finish. The returned operation
// stays unfinished for as long as the wait lasts.
std::shared_ptr<UI::UIOperation> GUITutorialScreen::CloseAfterTween() {
    float seconds = 0.0f;
    if (Engine::PlayTween* tween = m_openTween.Get()) {
        tween->Play(false);
        // The wait covers the slowest tweener under the target: one with delay 0.1 and duration
        // 0.3 and another with delay 0 and duration 0.25 give 0.4 seconds, not the sum of the two.
        // Without a tween it stays 0.
        for (auto* tweener : tween->TweenTarget()->GetComponentsInChildren<Engine::Tweener>(true)) {
            seconds = std::max(seconds, tweener->Delay() + tweener->Duration());
        }
    }
    auto operation = std::make_shared<UI::AsyncOperation>();
    StopRoutine();
    // A coroutine does not run on an inactive object, so the screen closes immediately rather than
    // waiting for a tween that would not end.
    if (!GameObject()->ActiveInHierarchy()) {
        CloseNow();
        operation->MarkAsFinished();
        return operation;
    }
    m_routine = StartCoroutine(CloseWhenTweenEnds(seconds, operation));
    return operation;
}

// The operation is taken by value, so the coroutine shares ownership of it and can finish it even
// if the caller has let go. Real time is used, so the wait ends even when game time is stopped.
Engine::Routine GUITutorialScreen::CloseWhenTweenEnds(float seconds, std::shared_ptr<UI::AsyncOperation> operation) {
    const double start = Engine::Time::RealtimeSinceStartupAsDouble();
    while (Engine::Time::RealtimeSinceStartupAsDouble() - start < seconds) co_yield nullptr;
    // CloseNow calls StopRoutine, which would otherwise stop this very coroutine while it is
    // running.
    m_routine = {};
    operation->MarkAsFinished();
    CloseNow();
}

// Stops whatever is waiting, tells the owner through Close and then destroys the screen. Once
// destruction has been requested it returns early, so a second tap in the same frame does not call
// Close again.
void GUITutorialScreen::CloseNow() {
    StopRoutine();
    if (m_destroyRequested) return;
    // Calls a copy, so the handler may replace or clear Close without destroying the function that
    // is being run.
    if (auto close = Close) close();
    DestroyScreen();
}

// The flag is set at once because the object lives on until the end of the frame; CloseNow,
// IsDestroyed and FindInScene rely on it to treat the screen as gone. Close is not called from
// here.
void GUITutorialScreen::DestroyScreen() {
    m_destroyRequested = true;
    Engine::Object::Destroy(GameObject());
}

void GUITutorialScreen::OnInputEvent(const OnOutInputEvent& input) {
    // Removes a null entry from the top of the stack, at most one per event.
    if (!OutInput::PopUpStack.empty() && OutInput::PopUpStack.back() == nullptr) OutInput::PopUpStack.pop_back();
    // Pausing is checked before closing and does not return, so one input that matches both types
    // triggers both.
    if (Pause && input.inputType == PauseInputType) Pause();
    // The two spell select flags block only closing; a matching pause input has already been
    // handled above.
    if (input.inputType != CloseInputType || m_isSpellSelectTutorial || m_isSpellSelectShow) return;
    // The input closes only when the player could also have tapped a button to do so. It calls the
    // handler directly, whereas OnBackButton clicks the button found.
    if (ShownCloseButton() != nullptr) CloseButton_Click();
}

void GUITutorialScreen::OnBackButton() {
    if (UI::GUI::Button* close = ShownCloseButton()) close->PerformClick();
}

// Finds the button through which the screen can be closed right now, or null when closing is not
// offered. The screen's own button comes first and must be visible together with all its parents.
UI::GUI::Button* GUITutorialScreen::ShownCloseButton() const {
    UI::GUI::Button* close = m_closeButton.Get();
    if (close != nullptr && close->GameObject()->ActiveInHierarchy()) return close;
    // Else a shown tap area's close button closes the screen.
    const TutorialTapArea* tapArea = m_tapArea.Get();
    return tapArea != nullptr && tapArea->IsShown() ? tapArea->CloseButton() : nullptr;
}

// With hide set, records which elements are on and then hides those; without it, brings back the
// recorded ones. Elements that were already off stay off, so closing the pause menu does not
// reveal parts the tutorial had not shown.
void GUITutorialScreen::ToggleActiveElements(bool hide) {
    if (!hide) {
        SetActiveElementsVisible(true);
        return;
    }
    // The snapshot has to be taken before anything is hidden, or every element would be recorded
    // as off and nothing would come back.
    m_activeElements.clear();
    for (Engine::Component* element : std::initializer_list<Engine::Component*>{
             m_pointer.Get(), m_aim.Get(), m_screenMessage.Get(), m_featureHighlight.Get(), m_screenDarkening.Get(),
             m_zivTips.Get()}) {
        if (element != nullptr) m_activeElements[element->GameObject()] = ActiveSelf(element);
    }
    SetActiveElementsVisible(false);
}

// Touches only elements recorded as active. Before the first snapshot the map is empty, so a
// restore without a preceding hide changes nothing.
void GUITutorialScreen::SetActiveElementsVisible(bool visible) {
    auto wasActive = [this](Engine::Component* element) {
        if (element == nullptr) return false;
        auto found = m_activeElements.find(element->GameObject());
        return found != m_activeElements.end() && found->second;
    };
    if (TutorialPointer* pointer = m_pointer.Get(); wasActive(pointer)) {
        pointer->SetVisible(visible);
        // A pointer that was hidden has to start its animation again when it returns.
        if (visible) pointer->PlayPointerAnimationState();
    }
    if (TutorialZIV* tips = m_zivTips.Get(); wasActive(tips)) tips->SetVisible(visible);
    if (TutorialAim* aim = m_aim.Get(); wasActive(aim)) aim->SetVisible(visible);
    if (GUITutorialScreenMessage* message = m_screenMessage.Get(); wasActive(message)) message->SetVisible(visible);
    if (auto* highlight = m_featureHighlight.Get(); wasActive(highlight)) SetActive(highlight, visible);
    if (auto* darkening = m_screenDarkening.Get(); wasActive(darkening)) SetActive(darkening, visible);
}

// Safe to call with nothing waiting; the handle is emptied so that the slot reads as free.
void GUITutorialScreen::StopRoutine() {
    if (m_routine) StopCoroutine(m_routine);
    m_routine = {};
}

// The slot holds a single routine, so starting one cancels the one before: a delayed pause
// requested while a delayed pointer placement waits means that the pointer is not placed.
void GUITutorialScreen::StartRoutine(Engine::Routine routine) {
    StopRoutine();
    if (!GameObject()->ActiveInHierarchy()) return;
    m_routine = StartCoroutine(std::move(routine));
}

// Both arguments are taken by value, so they live in the coroutine and survive the caller's
// return.
Engine::Routine GUITutorialScreen::AfterDelay(float delay, std::function<void()> action) {
    // Counted down by the frame's real time from the frame it starts in.
    float rest = delay;
    // The time is taken off before the first check, so a delay of 0 acts without yielding. A delay
    // of 0.1 with frames of 0.04 leaves 0.06, 0.02 and -0.02, so the action runs in the third
    // frame.
    for (;;) {
        rest -= Engine::Time::UnscaledDeltaTime();
        if (rest <= 0.0f) break;
        co_yield nullptr;
    }
    // The slot is freed before the action runs, because the action may start or stop a routine and
    // must not stop the one it is running in.
    m_routine = {};
    action();
}

// ---- port handle ----

void TutorialScreenHandle::Init(bool blockInteraction, bool waitForTweenBeforeClose, float minimumTimeShown,
                                bool useTapArea) {
    // The handle can outlive its screen, so here and in the methods below the screen is looked up
    // on each call, and a call made after it is gone does nothing.
    if (auto* s = Screen()) s->Init(blockInteraction, waitForTweenBeforeClose, minimumTimeShown, useTapArea);
}
void TutorialScreenHandle::SetCloseInputType(OutInputType type) {
    // Init resets this value, so it has to be set after Init to last.
    if (auto* s = Screen()) s->CloseInputType = type;
}
void TutorialScreenHandle::SetExtraAreaState(bool shown) {
    if (auto* s = Screen()) s->SetExtraAreaState(shown);
}
void TutorialScreenHandle::PlaceZivAtTransformState(Engine::Transform* target, float rotation,
                                                    PointerAnimationState state, const std::string& textKey,
                                                    Engine::Vector3 spritePositions, int32_t animationMask) {
    auto* s = Screen();
    if (s == nullptr) return;
    // No target: the tips stay where the template placed them, on the screen itself.
    if (target == nullptr) target = s->Transform();
    s->PlaceZivAtTransformState(target, rotation, state, textKey, spritePositions.x, spritePositions.y,
                                spritePositions.z, animationMask);
}
void TutorialScreenHandle::SetWidgetAnchor(float x, float y) {
    if (auto* s = Screen()) s->SetWidgetAnchor(x, y);
}
void TutorialScreenHandle::SetTopLabelState(bool shown, const std::string& text) {
    if (auto* s = Screen()) s->SetTopLabelState(shown, text);
}
void TutorialScreenHandle::SetLabelState(bool shown) {
    if (auto* s = Screen()) s->SetLabelState(shown);
}
void TutorialScreenHandle::SetClose(std::function<void()> onClose) {
    if (auto* s = Screen()) s->Close = std::move(onClose);
}
void TutorialScreenHandle::SetPause(std::function<void()> onPause) {
    if (auto* s = Screen()) s->Pause = std::move(onPause);
}
void TutorialScreenHandle::CloseButton_Click() {
    if (auto* s = Screen()) s->CloseButton_Click();
}
void TutorialScreenHandle::HighlightElement(TutorialHighlightType type, Engine::GameObject* scoreObject,
                                            float highlightClipRadius, Engine::GameObject* targetObject) {
    if (auto* s = Screen()) s->HighlightElement(type, scoreObject, highlightClipRadius, targetObject, 0);
}
void TutorialScreenHandle::AllowCloseTutorialAfterUserTap(bool allow) {
    if (auto* s = Screen()) s->AllowCloseTutorialAfterUserTap(allow);
}
void TutorialScreenHandle::SetExited(std::function<void()> onExited) {
    if (auto* s = Screen()) s->Exited = std::move(onExited);
}
// Starts closing without the minimum time check that CloseButton_Click makes, and the operation is
// dropped, so the caller cannot wait for it through the handle.
void TutorialScreenHandle::CloseAfterTween() {
    if (auto* s = Screen()) s->CloseAfterTween();
}
// Removes the screen without calling Close; code that must learn of this end too should listen
// through SetExited.
void TutorialScreenHandle::Destroy() {
    if (auto* s = Screen()) s->DestroyScreen();
}
bool TutorialScreenHandle::IsDestroyed() const {
    // Destroy takes effect at the end of the frame; a screen asked to go already reads as gone.
    const auto* s = Screen();
    return s == nullptr || s->DestroyRequested();
}
void TutorialScreenHandle::SetSpellSelect(bool spellSelect) {
    if (auto* s = Screen()) s->SetIsSpellSelectTutorial(spellSelect);
}
void TutorialScreenHandle::PlacePointerAt(Engine::Transform* target, float rotation, PointerAnimationState state,
                                          float scale) {
    if (auto* s = Screen()) s->PlacePointerAtTransform(target, rotation, state, scale, true, false);
}

void TutorialScreenHandle::ToggleActiveElements(bool hide) {
    if (auto* s = Screen()) s->ToggleActiveElements(hide);
}

// ---- provider ----

std::shared_ptr<StartScreen::GUITutorialScreen> TutorialScreenProvider::FindInScene() {
    auto* screen = Engine::Object::FindObjectOfType<Tutorials::GUITutorialScreen>();
    // A screen already asked to go can still be found until the frame ends. It is reported as
    // absent so that a caller does not set up a tutorial on it.
    if (screen == nullptr || screen->DestroyRequested()) return nullptr;
    return std::make_shared<TutorialScreenHandle>(screen);
}

// Returns null when no root provider is registered or it has no root. The new screen is not
// initialised here, so the caller must still call Init before its buttons respond.
std::shared_ptr<StartScreen::GUITutorialScreen> TutorialScreenProvider::CreateUnderUIRoot() {
    auto roots = ::ServiceLocator<UI::IUIRootProvider>::Service();
    Engine::Transform* root = roots ? roots->UIRoot() : nullptr;
    if (root == nullptr) return nullptr;
    return std::make_shared<TutorialScreenHandle>(UI::UI::Create<Tutorials::GUITutorialScreen>(root));
}

namespace {

// Publishes the tutorial services when the container starts. The members hold only what this
// object created itself, so a null member means that another service was already in place.
class StoreTutorialScreenProvider final : public Runtime::DI::IStartable {
public:
    // Withdraws the provider and the builder only if they are still the registered ones, so a
    // service installed by someone else in the meantime is left alone.
    ~StoreTutorialScreenProvider() override {
        if (m_provider && ::ServiceLocator<ITutorialScreenProvider>::Service() == m_provider)
            ::ServiceLocator<ITutorialScreenProvider>::SetService(nullptr);
        using Builder = Brask::Tezra::Tutorials::IInGameActionTutorialPresenterBuilder;
        if (m_builder && ::ServiceLocator<Builder>::Service() == m_builder)
            ::ServiceLocator<Builder>::SetService(nullptr);
    }
    void Start() override {
        // An existing service takes precedence, here and for the two below, so a provider
        // registered earlier is not overwritten.
        if (!::ServiceLocator<ITutorialScreenProvider>::Service()) {
            m_provider = std::make_shared<TutorialScreenProvider>();
            ::ServiceLocator<ITutorialScreenProvider>::SetService(m_provider);
        }
        using Builder = Brask::Tezra::Tutorials::IInGameActionTutorialPresenterBuilder;
        if (!::ServiceLocator<Builder>::Service()) {
            m_builder = std::make_shared<Brask::Tezra::Tutorials::InGameActionTutorialPresenterBuilder>();
            ::ServiceLocator<Builder>::SetService(m_builder);
        }
        if (!::ServiceLocator<Social::ISimpleInfoPopupLauncher>::Service()) {
            m_infoPopups = std::make_shared<MoreInfoPopup::UI::SimpleInfoPopupLauncher>();
            ::ServiceLocator<Social::ISimpleInfoPopupLauncher>::SetService(m_infoPopups);
        }
    }

private:
    std::shared_ptr<ITutorialScreenProvider> m_provider;
    std::shared_ptr<Brask::Tezra::Tutorials::IInGameActionTutorialPresenterBuilder> m_builder;
    std::shared_ptr<Social::ISimpleInfoPopupLauncher> m_infoPopups;
};

}  // namespace

void TutorialScreenInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Nothing is published at this point: the services reach ServiceLocator only when Start of the
    // entry point runs, so code that looks them up earlier will not find these.
    builder.RegisterEntryPoint<StoreTutorialScreenProvider>();
}

}  // namespace Brask::Tezra::StartScreen::Tutorials
