#pragma once
// Widget: a rectangle of the widget toolkit with a size in whole units, a
// pivot, a depth that orders it among the widgets of its panel, and a colour
// whose alpha multiplies with the alphas above it. Labels, sprites and
// textures draw; a plain widget only takes space (for layout, anchoring and
// hit areas).
//
// Panel binding: a widget belongs to the nearest panel at or above its object
// (inactive ones included), found when it is enabled and again when it is
// told its parent changed (ParentHasChanged); a widget moved under another
// panel without being told keeps drawing in the old one, as the toolkit
// does.
//
// Anchors: each side can follow a target: another element's edge (its sides,
// at `relative` 0..1 from left to right or bottom to top) or, for a plain
// transform, its position; `absolute` adds whole units. Anchored widgets
// follow their targets once a frame, in their Update, and at once when
// anchored or when UpdateAnchors() is called; the result is rounded to whole
// units.
//
// Drawing: the panel sorts its drawing widgets by depth and batches
// neighbours with the same material and texture into draw calls; render
// queues are assigned over all panels (see Panel.h). Changes that alter what
// is drawn mark the widget changed until its panel's next draw pass.

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/widgets/Element.h"
#include "engine/ui/widgets/WidgetMath.h"

namespace Engine {
class Material;
class Shader;
class Texture2D;
}  // namespace Engine

namespace Engine::Widgets {

class Panel;

class Widget : public Element, public IColorTarget {
public:
    struct AnchorPoint {
        Ref<Engine::Transform> target;
        // 0..1 along the target's width (left and right sides) or height
        // (bottom and top sides).
        float relative = 0.0f;
        int32_t absolute = 0;

        void Set(float relativeValue, int32_t absoluteValue) {
            relative = relativeValue;
            absolute = absoluteValue;
        }
    };

    Widget();
    ~Widget() override;

    int32_t Width() const noexcept { return m_width; }
    // Raised to MinWidth() at least.
    void SetWidth(int32_t width);
    int32_t Height() const noexcept { return m_height; }
    void SetHeight(int32_t height);
    void SetDimensions(int32_t width, int32_t height);
    virtual int32_t MinWidth() const { return 2; }
    virtual int32_t MinHeight() const { return 2; }
    Vector2 LocalSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }

    Pivot GetPivot() const noexcept { return m_pivot; }
    // Changes the pivot and moves the object so that the rectangle stays where
    // it was (position rounded to whole units).
    void SetPivot(Pivot pivot);
    // Changes the pivot only: the rectangle moves around the object's position.
    void SetRawPivot(Pivot pivot);
    Vector2 PivotOffset() const noexcept { return WidgetMath::GetPivotOffset(m_pivot); }

    int32_t Depth() const noexcept { return m_depth; }
    void SetDepth(int32_t depth);

    Engine::Color Color() const override { return m_color; }
    void SetColor(Engine::Color color) override;
    float Alpha() const override { return m_color.a; }
    void SetAlpha(float alpha) override;

    // The part of the rectangle that is drawn: x0, y0, x1, y1 as fractions.
    Vector4 DrawRegion() const noexcept { return m_drawRegion; }
    void SetDrawRegion(Vector4 region);
    // The drawn rectangle in local units: x0, y0, x1, y1.
    Vector4 DrawingDimensions() const;

    std::array<Vector3, 4> LocalCorners() const override;
    std::array<Vector3, 4> WorldCorners() const override;
    // The rectangle's centre, in local units.
    Vector3 LocalCenter() const;

    // Whether its panels' clipping may hide it (unclipped panels then test it
    // too).
    bool HideIfOffScreen() const noexcept { return m_hideIfOffScreen; }
    void SetHideIfOffScreen(bool hide) noexcept { m_hideIfOffScreen = hide; }
    // Final alpha above 0.001 and inside the clipping of its panels.
    bool IsVisible() const;

    // The panel it draws in (bound on first use when needed); null when no
    // panel is above it.
    Panel* GetPanel() const;
    void ParentHasChanged() override;

    void MarkAsChanged();
    // Marked since its panel's last draw pass.
    bool IsChanged() const noexcept { return m_changed; }
    // How many draw passes rebuilt it.
    int32_t RebuildCount() const noexcept { return m_rebuildCount; }
    // The queue of its draw call; -1 while it draws nothing.
    int32_t RenderQueue() const;
    // The order of pointer hits: its panel's depth counts a thousand times
    // its own.
    int32_t RaycastDepth() const;

    // Rounds the position (halves to even) and the scale; drawing widgets
    // also take their natural size, rounded up to even numbers.
    virtual void MakePixelPerfect();

    // Anchors (see the header comment).
    AnchorPoint& LeftAnchor() noexcept { return m_leftAnchor; }
    AnchorPoint& RightAnchor() noexcept { return m_rightAnchor; }
    AnchorPoint& BottomAnchor() noexcept { return m_bottomAnchor; }
    AnchorPoint& TopAnchor() noexcept { return m_topAnchor; }
    bool IsAnchored() const;
    bool IsAnchoredHorizontally() const;
    bool IsAnchoredVertically() const;
    // Every side to the target's matching edge with no offset; null clears
    // every anchor.
    void SetAnchor(Engine::Transform* target);
    // Every side to the target's matching edge plus the offsets, in whole units.
    void SetAnchor(Engine::GameObject* target, int32_t left, int32_t bottom, int32_t right, int32_t top);
    // Clears every anchor; the rectangle stays where it is.
    void ResetAnchors();
    // Follows the anchors now.
    void UpdateAnchors();

    // Drawing. The material in force is the widget's own, else its kind's
    // (a sprite's atlas, a label's font), with the shader swapped when one was
    // set: the swap draws with a copy of that material, so the shared one is
    // untouched.
    std::shared_ptr<Material> GetMaterial() const;
    virtual void SetMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<Shader> GetShader() const;
    void SetShader(std::shared_ptr<Shader> shader);
    virtual std::shared_ptr<Texture2D> MainTexture() const { return nullptr; }
    // Whether it draws anything.
    virtual bool HasGeometry() const { return false; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_width", s.m_width);
        v("m_height", s.m_height);
        v("m_pivot", s.m_pivot);
        v("m_depth", s.m_depth);
        v("m_color", s.m_color);
        v("m_drawRegion", s.m_drawRegion);
        v("m_hideIfOffScreen", s.m_hideIfOffScreen);
        v("m_material", s.m_material);
        v("leftAnchor.target", s.m_leftAnchor.target);
        v("leftAnchor.relative", s.m_leftAnchor.relative);
        v("leftAnchor.absolute", s.m_leftAnchor.absolute);
        v("rightAnchor.target", s.m_rightAnchor.target);
        v("rightAnchor.relative", s.m_rightAnchor.relative);
        v("rightAnchor.absolute", s.m_rightAnchor.absolute);
        v("bottomAnchor.target", s.m_bottomAnchor.target);
        v("bottomAnchor.relative", s.m_bottomAnchor.relative);
        v("bottomAnchor.absolute", s.m_bottomAnchor.absolute);
        v("topAnchor.target", s.m_topAnchor.target);
        v("topAnchor.relative", s.m_topAnchor.relative);
        v("topAnchor.absolute", s.m_topAnchor.absolute);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The kind's material when the widget has none of its own.
    virtual std::shared_ptr<Material> KindMaterial() const { return nullptr; }
    // Called by the draw pass before it reads the widget, for kinds that
    // compute their content lazily.
    virtual void PrepareForDraw() {}
    // Marks render queues stale (order or batching may change).
    void InvalidateDrawOrder() const;

private:
    friend class Panel;

    void BindToPanel() const;
    void UnbindFromPanel();
    void ApplyAnchors();
    struct TargetSides;
    float AnchorSide(const AnchorPoint& anchor, const Engine::Transform* parent, bool horizontal, float fallback,
                     TargetSides& cache) const;

    int32_t m_width = 100;
    int32_t m_height = 100;
    Pivot m_pivot = Pivot::Center;
    int32_t m_depth = 0;
    Engine::Color m_color = Engine::Color::White();
    Vector4 m_drawRegion{0.0f, 0.0f, 1.0f, 1.0f};
    bool m_hideIfOffScreen = false;
    std::shared_ptr<Material> m_material;
    std::shared_ptr<Shader> m_shader;
    AnchorPoint m_leftAnchor;
    AnchorPoint m_rightAnchor{{}, 1.0f, 0};
    AnchorPoint m_bottomAnchor;
    AnchorPoint m_topAnchor{{}, 1.0f, 0};

    mutable Ref<Panel> m_panel;
    mutable bool m_bound = false;
    bool m_changed = true;
    int32_t m_rebuildCount = 0;
    int32_t m_renderQueue = -1;
    // The copy made for a shader swap and the material it was made from.
    mutable std::shared_ptr<Material> m_swapped;
    mutable std::shared_ptr<Material> m_swappedFrom;
};

}  // namespace Engine::Widgets
