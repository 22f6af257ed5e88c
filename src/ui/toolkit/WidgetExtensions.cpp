/*
 * Implements label, grid, darkening, sprite and swipe helpers that do not depend on one another.
 * Handles to widgets are tested before use, so a destroyed target turns the work into a no-op.
 * UIGridAlignment acts when its grid reports a reposition, because it corrects positions the grid
 * has set. UIWidgetsDarkener computes colours from records that must be filled before
 * ApplyDarkening uses them. GUISwipeUpAction decides at release, from the state left by the press
 * and the drag steps.
 */
#include "ui/toolkit/WidgetExtensions.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/localization/ILocale.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"

namespace Brask::Tezra::UI::Toolkit {

using Engine::Vector3;

// Takes degrees, whereas MoveInDirection takes radians. The pivot is moved to the origin, the
// point turned and then moved back: (2, 0) about (1, 0) by 90 gives (1, 1).
Vector3 UICurvedLabel::RotatePointAroundPivot(Vector3 point, Vector3 pivot, float angle) {
    return Engine::Quaternion::Euler(0.0f, 0.0f, angle) * (point - pivot) + pivot;
}

Vector3 UICurvedLabel::MoveInDirection(Vector3 point, float radian, float length) {
    return point + Vector3(std::cos(radian), std::sin(radian), 0.0f) * length;
}

void UICurvedLabel::OnFillGeometry(std::vector<Vector3>& vertices) const {
    // Vertices come in fours, one group per glyph, with corners 0 and 2 diagonally opposite, so
    // their mean is the glyph's centre. The width runs from the first glyph's centre to the last
    // one's.
    const size_t size = vertices.size();
    if (size < 4) return;
    const float first = (vertices[0].x + vertices[2].x) * 0.5f;
    const float last = (vertices[size - 4].x + vertices[size - 2].x) * 0.5f;
    const float width = last - first;
    // One glyph column: nothing to bend along (and no width to divide by).
    if (width == 0.0f) return;
    const float half = width / 2.0f;
    // Turns x into a curve time, taking the text as centred on x = 0: with a width of 100, -50
    // gives 0, 0 gives 0.5 and 50 gives 1. Glyph edges beyond that are held at the ends.
    auto curvePosition = [half](float x) {
        float at = x / half;
        return at < -1.0f ? 0.0f : (std::min(at, 1.0f) + 1.0f) / 2.0f;
    };
    for (size_t i = 0; i + 3 < size; i += 4) {
        const Vector3 bottomLeft = vertices[i];
        const Vector3 topRight = vertices[i + 2];
        const float t0 = curvePosition(bottomLeft.x);
        const float t2 = curvePosition(topRight.x);
        // Times and curve values are both fractions of the width, so their ratio is the slope on
        // screen: a rise of 0.1 over a time of 0.1 is 45 degrees. With both edges held at the same
        // end, atan2(0, 0) gives 0.
        const float angle = std::atan2(mCurvature.Evaluate(t2) - mCurvature.Evaluate(t0), t2 - t0) * 57.29578f;
        const Vector3 center((bottomLeft.x + topRight.x) / 2.0f, (bottomLeft.y + topRight.y) / 2.0f, 0.0f);
        const float lift = width * mCurvature.Evaluate(curvePosition(center.x));
        // The length grows with the angle, so a level glyph is not shifted; 10 degrees with an
        // offset of 0.5 shifts by 5.
        const Vector3 shift = MoveInDirection(Vector3::Zero(), angle * 0.017453292f, angle * mCurveOffset);
        for (size_t k = i; k < i + 4; ++k) {
            Vector3 rotated = RotatePointAroundPivot(vertices[k], center, angle);
            vertices[k] = Vector3(rotated.x - shift.x, lift + rotated.y - shift.y, 0.0f);
        }
    }
}

Engine::Tweening::Tween UILabelTweensExtensions::DOColor(Engine::Widgets::Label* label, Engine::Color color,
                                                         float duration, Engine::AnimationCurve ease, float delay) {
    return DOColor(label, color, duration, delay).SetEase(std::move(ease));
}

Engine::Tweening::Tween UILabelTweensExtensions::DOColor(Engine::Widgets::Label* label, Engine::Color color,
                                                         float duration, float delay) {
    // The tween's functions may run after the label is destroyed, so they hold a handle and not
    // the raw pointer.
    Engine::Ref<Engine::Widgets::Label> target(label);
    Engine::Tweening::Tween tween =
        Engine::Tweening::Tweens::To([target] { return target ? target->Color() : Engine::Color(); },
                                     [target](Engine::Color value) {
                                         if (target) target.Get()->SetColor(value);
                                     },
                                     color, duration);
    tween.SetDelay(delay).SetLink(label);
    return tween;
}

Engine::Tweening::Tween UILabelTweensExtensions::DOText(Engine::Widgets::Label* label, int32_t oldAmount,
                                                        int32_t newAmount, float duration, float delay,
                                                        std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                                        std::optional<int32_t> maxAmount) {
    // Counting starts at oldAmount whatever the label shows. The setter shares ownership of the
    // locale and so keeps it alive; without a locale, plain decimal digits are written.
    Engine::Ref<Engine::Widgets::Label> target(label);
    Engine::Tweening::Tween tween = Engine::Tweening::Tweens::To(
        [oldAmount] { return oldAmount; },
        [target, locale, maxAmount](int32_t value) {
            if (!target) return;
            std::string text = locale ? locale->ConvertNumberToString(value) : std::to_string(value);
            if (maxAmount) {
                text += "/";
                text += locale ? locale->ConvertNumberToString(*maxAmount) : std::to_string(*maxAmount);
            }
            target.Get()->SetText(std::move(text));
        },
        newAmount, duration);
    tween.SetDelay(delay).SetLink(label);
    return tween;
}

void UIGridAlignment::SetGrid(Engine::Widgets::Grid* value) {
    grid = Engine::Ref<Engine::Widgets::Grid>(value);
    Awake();
}

void UIGridAlignment::Awake() {
    m_reposition = {};
    if (Engine::Widgets::Grid* g = grid.Get()) m_reposition = g->OnReposition().Subscribe([this] { AlignElements(); });
}

// The shift is added to the positions the grid has just set, so this has to run once after each
// layout; a second run would move the last line again.
void UIGridAlignment::AlignElements() {
    Engine::Widgets::Grid* g = grid.Get();
    if (g == nullptr || g->MaxPerLine() == 0) return;
    std::vector<Engine::Transform*> elements = g->GetChildList();
    SetScale(elements);
    const int32_t count = static_cast<int32_t>(elements.size());
    const int32_t perLine = g->MaxPerLine();
    if (perLine >= count) return;
    const int32_t rest = count % perLine;
    if (rest == 0) return;
    // Half the empty cells: 7 elements at 3 per line leave 1, which moves by one cell; 8 leave 2,
    // which both move by half a cell.
    const float missing = 0.5f * static_cast<float>(perLine - rest);
    for (int32_t i = count - rest; i < count; ++i) {
        Engine::Transform* element = elements[static_cast<size_t>(i)];
        Vector3 position = element->LocalPosition();
        if (g->GetArrangement() == Engine::Widgets::Arrangement::Horizontal) {
            position.x += g->CellWidth() * missing;
        } else if (g->GetArrangement() == Engine::Widgets::Arrangement::Vertical) {
            position.y -= g->CellHeight() * missing;
        }
        element->SetLocalPosition(position);
    }
}

void UIGridAlignment::SetScale(const std::vector<Engine::Transform*>& elements) const {
    const size_t count = elements.size();
    // Entry count - 1 serves count children, so three children use entry 2; a count past the table
    // leaves the scales as they are.
    if (count == 0 || count > scalePerChildCount.size()) return;
    const float scale = scalePerChildCount[count - 1];
    for (Engine::Transform* element : elements) element->SetLocalScale(Vector3(scale, scale, 1.0f));
}

void UIWidgetsDarkener::SetTargetWidgets(std::vector<Engine::Widgets::Widget*> widgets) {
    m_targetWidgets.clear();
    for (Engine::Widgets::Widget* widget : widgets) m_targetWidgets.emplace_back(widget);
}

void UIWidgetsDarkener::Initialize() {
    // The optional tells "not yet recorded" from "recorded but empty". The target list is read
    // once, so later changes to it do not reach the records.
    if (m_widgetsAndStartingColors) return;
    m_widgetsAndStartingColors.emplace();
    m_widgetsAndStartingColors->reserve(m_targetWidgets.size());
    for (const Engine::Ref<Engine::Widgets::Widget>& widget : m_targetWidgets) Add(widget.Get());
}

void UIWidgetsDarkener::Add(Engine::Widgets::Widget* widget) {
    if (widget == nullptr) return;
    m_widgetsAndStartingColors->emplace_back(Engine::Ref<Engine::Widgets::Widget>(widget), widget->Color());
}

void UIWidgetsDarkener::AddWidgets(const std::vector<Engine::Widgets::Widget*>& widgets) {
    Initialize();
    for (Engine::Widgets::Widget* widget : widgets) {
        if (widget == nullptr) continue;
        // Add records the colour before the multiplier is applied; in the other order the darkened
        // colour would become the starting one. Nulls are skipped above, so back() is the record
        // just added.
        Add(widget);
        if (m_currentAppliedColorMultiplier) {
            ApplyDarkeningToWidget(m_widgetsAndStartingColors->back(), *m_currentAppliedColorMultiplier);
        }
    }
}

void UIWidgetsDarkener::SetAllChildrenWidgets() {
    Initialize();
    m_widgetsAndStartingColors->clear();
    for (Engine::Widgets::Widget* widget : GameObject()->GetComponentsInChildren<Engine::Widgets::Widget>()) {
        Add(widget);
    }
}

void UIWidgetsDarkener::ApplyDarkening(float multiplier) {
    Initialize();
    // Works from the starting colours, so calls do not build up: 0.5 applied twice takes 0.8 to
    // 0.4, not 0.2.
    for (const Record& record : *m_widgetsAndStartingColors) ApplyDarkeningToWidget(record, multiplier);
    m_currentAppliedColorMultiplier = multiplier;
}

void UIWidgetsDarkener::ApplyDarkeningToWidget(const Record& record, float multiplier) const {
    Engine::Widgets::Widget* widget = record.first.Get();
    if (widget == nullptr) return;
    Engine::Color color = record.second;
    color.r *= multiplier;
    color.g *= multiplier;
    color.b *= multiplier;
    if (m_affectAlpha) color.a *= multiplier;
    widget->SetColor(color);
}

void UIWidgetRefresher::LateUpdate() {
    if (Engine::Widgets::Widget* widget = m_widget.Get()) widget->MarkAsChanged();
}

std::shared_ptr<Engine::Widgets::Atlas> SpriteAnimation::Atlas() {
    Engine::Widgets::Sprite* sprite = GetSprite();
    return sprite != nullptr ? sprite->GetAtlas() : nullptr;
}

void SpriteAnimation::SetAtlas(std::shared_ptr<Engine::Widgets::Atlas> atlas) {
    if (Engine::Widgets::Sprite* sprite = GetSprite()) sprite->SetAtlas(std::move(atlas));
}

void SpriteAnimation::RebuildSpriteList() {
    Engine::Widgets::Sprite* sprite = GetSprite();
    // Cleared before the checks, so no stale frames remain when the sprite or atlas is missing.
    MutableFrameNames().clear();
    if (sprite == nullptr || sprite->GetAtlas() == nullptr) return;
    const std::shared_ptr<Engine::Widgets::Atlas> atlas = sprite->GetAtlas();
    if (mCustomFrameTimes) {
        TezraCustomRebuildSpriteList(*atlas);
        return;
    }
    std::vector<std::string>& names = MutableFrameNames();
    names = atlas->SpriteNamesWithPrefix(NamePrefix());
    // Plain string order decides the frame order: walk10 sorts before walk2, so frame numbers need
    // leading zeros.
    std::sort(names.begin(), names.end());
}

void SpriteAnimation::TezraCustomRebuildSpriteList(const Engine::Widgets::Atlas& atlas) {
    // Appends in the order of the timings, so the caller has to clear the list first. A count of 3
    // repeats the name three times; 0 or less leaves it out.
    std::vector<std::string>& names = MutableFrameNames();
    for (const UISpriteAnimationFrameTiming& timing : mCustomFrameTimings) {
        if (!atlas.HasSprite(timing.name)) continue;
        for (int32_t i = 0; i < timing.count; ++i) names.push_back(timing.name);
    }
}

void GUISwipeUpAction::SetSwipeColliderEnabled(bool enabled) {
    if (Engine::Collider* collider = swipeUpCollider.Get()) collider->SetEnabled(enabled);
}

void GUISwipeUpAction::OnPress(bool pressed) {
    if (pressed) {
        m_startTouch = Engine::Widgets::EventSystem::LastInputPosition();
        m_isSwiping = true;
        return;
    }
    // The rise from press to release must exceed 6: 100 to 107 counts, 100 to 106 does not.
    if (m_isSwiping && Engine::Widgets::EventSystem::LastInputPosition().y - m_startTouch.y > SWIPE_THRESHOLD &&
        OnSwipeUp) {
        OnSwipeUp();
    }
    m_isSwiping = false;
}

void GUISwipeUpAction::OnDrag(Engine::Vector2 delta) {
    // One mostly horizontal step cancels the swipe until the next press; equal amounts keep it.
    if (std::abs(delta.x) > std::abs(delta.y)) m_isSwiping = false;
}

}  // namespace Brask::Tezra::UI::Toolkit
