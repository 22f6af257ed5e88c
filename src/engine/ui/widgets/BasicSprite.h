#pragma once
// BasicSprite: what sprite and texture widgets share: how the image fills
// the rectangle (stretched, sliced by its border, tiled, or partly filled)
// and how it is mirrored.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Enum.h"

namespace Engine::Widgets {

enum class SpriteType : int32_t {
    Simple = 0,
    Sliced = 1,
    Tiled = 2,
    Filled = 3,
    Advanced = 4,
};
TEZRA_ENUM(SpriteType, Simple, Sliced, Tiled, Filled, Advanced)

enum class FillDirection : int32_t {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4,
};
TEZRA_ENUM(FillDirection, Horizontal, Vertical, Radial90, Radial180, Radial360)

enum class Flip : int32_t {
    Nothing = 0,
    Horizontally = 1,
    Vertically = 2,
    Both = 3,
};
TEZRA_ENUM(Flip, Nothing, Horizontally, Vertically, Both)

class BasicSprite : public Widget {
public:
    ~BasicSprite() override;

    SpriteType Type() const noexcept { return m_type; }
    void SetType(SpriteType type);
    Engine::Widgets::FillDirection GetFillDirection() const noexcept { return m_fillDirection; }
    void SetFillDirection(Engine::Widgets::FillDirection direction);
    // 0..1 (clamped): how much of a filled sprite shows.
    float FillAmount() const noexcept { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool Invert() const noexcept { return m_invert; }
    void SetInvert(bool invert);
    Engine::Widgets::Flip GetFlip() const noexcept { return m_flip; }
    void SetFlip(Engine::Widgets::Flip flip);

    // Left, bottom, right and top border in local units; zero without one.
    virtual Vector4 Border() const { return Vector4::Zero(); }
    bool HasBorder() const;
    // A sliced sprite is at least as large as its borders (even numbers).
    int32_t MinWidth() const override;
    int32_t MinHeight() const override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Widget::SceneFields(v, s);
        v("m_type", s.m_type);
        v("m_fillDirection", s.m_fillDirection);
        v("m_fillAmount", s.m_fillAmount);
        v("m_invert", s.m_invert);
        v("m_flip", s.m_flip);
    }

protected:
    BasicSprite();

private:
    SpriteType m_type = SpriteType::Simple;
    Engine::Widgets::FillDirection m_fillDirection = Engine::Widgets::FillDirection::Radial360;
    float m_fillAmount = 1.0f;
    bool m_invert = false;
    Engine::Widgets::Flip m_flip = Engine::Widgets::Flip::Nothing;
};

}  // namespace Engine::Widgets
