/*
 * Holds the fill and mirroring settings of image widgets and derives their minimum size from the
 * border. Each setter marks the widget as changed only when the stored value really differs, so
 * repeated writes cost no update.
 */
#include "engine/ui/widgets/BasicSprite.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace Engine::Widgets {

namespace {

// Rounds to the nearest integer, then up to an even one: borders of 7 and 6 give 13, hence 14. The
// lower limit is applied last and is not made even, so a limit of 15 returns 15.
int32_t EvenAtLeast(float extent, int32_t least) {
    int32_t size = Mathf::RoundToInt(extent);
    if ((size & 1) != 0) ++size;
    return std::max(least, size);
}

}  // namespace

BasicSprite::BasicSprite() = default;

BasicSprite::~BasicSprite() = default;

void BasicSprite::SetType(SpriteType type) {
    if (type == m_type) return;
    m_type = type;
    MarkAsChanged();
}

void BasicSprite::SetFillDirection(Engine::Widgets::FillDirection direction) {
    if (direction == m_fillDirection) return;
    m_fillDirection = direction;
    MarkAsChanged();
}

void BasicSprite::SetFillAmount(float amount) {
    // Clamped before the comparison, so 1.5 on a full sprite counts as no change.
    amount = Mathf::Clamp01(amount);
    if (amount == m_fillAmount) return;
    m_fillAmount = amount;
    MarkAsChanged();
}

void BasicSprite::SetInvert(bool invert) {
    if (invert == m_invert) return;
    m_invert = invert;
    MarkAsChanged();
}

void BasicSprite::SetFlip(Engine::Widgets::Flip flip) {
    if (flip == m_flip) return;
    m_flip = flip;
    MarkAsChanged();
}

bool BasicSprite::HasBorder() const {
    Vector4 border = Border();
    return border.x != 0.0f || border.y != 0.0f || border.z != 0.0f || border.w != 0.0f;
}

int32_t BasicSprite::MinWidth() const {
    if (m_type != SpriteType::Sliced && m_type != SpriteType::Advanced) return Widget::MinWidth();
    Vector4 border = Border();
    // x and z are the left and right borders; the height uses y and w, bottom and top.
    return EvenAtLeast(border.x + border.z, Widget::MinWidth());
}

int32_t BasicSprite::MinHeight() const {
    if (m_type != SpriteType::Sliced && m_type != SpriteType::Advanced) return Widget::MinHeight();
    Vector4 border = Border();
    return EvenAtLeast(border.y + border.w, Widget::MinHeight());
}

}  // namespace Engine::Widgets
