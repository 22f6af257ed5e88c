#pragma once
// Panel: groups the widgets below it (down to the next panel), orders their
// drawing and can clip them to a rectangle.
//
// Drawing order: panels draw by depth (then in the order they were made);
// inside a panel widgets draw by depth (then in the order they joined it),
// and neighbours with the same material and texture share a draw call. Each
// draw call gets a render queue: an Automatic panel takes the next queues of
// a running count that starts at 3000 (and records the first as its starting
// queue); a StartAt panel numbers its draw calls from its starting queue; an
// Explicit panel puts every draw call at its starting queue. The running
// count never falls behind a StartAt or Explicit panel's last queue.
//
// Clipping: the clip region is a rectangle in the panel's local space
// (centre x, centre y, width, height) moved by the clip offset; soft
// clipping fades widgets over the softness at its edges. A panel that does
// not clip covers the view of the camera that draws its layer (or, without
// one, the screen's size scaled to the UI root, centred on the panel).
//
// Once a frame, in the first panel's LateUpdate, the draw pass runs over all
// panels: it reassigns render queues when something changed and rebuilds
// the widgets marked changed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Element.h"
#include "runtime/Enum.h"

namespace Engine {
class Material;
class Texture2D;
}  // namespace Engine

namespace Engine::Widgets {

class Widget;

enum class Clipping : int32_t {
    None = 0,
    TextureMask = 1,
    SoftClip = 3,
    ConstrainButDontClip = 4,
};
TEZRA_ENUM(Clipping, None, TextureMask, SoftClip, ConstrainButDontClip)

enum class RenderQueueMode : int32_t {
    Automatic = 0,
    StartAt = 1,
    Explicit = 2,
};
TEZRA_ENUM(RenderQueueMode, Automatic, StartAt, Explicit)

struct DrawCall {
    int32_t renderQueue = 0;
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture2D> texture;
    int32_t widgetCount = 0;
};

class Panel : public Element {
public:
    Panel();
    ~Panel() override;

    float Alpha() const override { return m_alpha; }
    void SetAlpha(float alpha) override;

    int32_t Depth() const noexcept { return m_depth; }
    void SetDepth(int32_t depth);
    RenderQueueMode GetRenderQueue() const noexcept { return m_renderQueue; }
    void SetRenderQueue(RenderQueueMode mode);
    int32_t StartingRenderQueue() const noexcept { return m_startingRenderQueue; }
    void SetStartingRenderQueue(int32_t queue);

    Clipping GetClipping() const noexcept { return m_clipping; }
    void SetClipping(Clipping clipping);
    bool HasClipping() const noexcept {
        return m_clipping == Clipping::SoftClip || m_clipping == Clipping::TextureMask;
    }
    // Centre x, centre y, width, height, in local units.
    Vector4 BaseClipRegion() const noexcept { return m_clipRange; }
    void SetBaseClipRegion(Vector4 region);
    Vector2 ClipOffset() const noexcept { return m_clipOffset; }
    void SetClipOffset(Vector2 offset);
    Vector2 ClipSoftness() const noexcept { return m_clipSoftness; }
    void SetClipSoftness(Vector2 softness);
    // The clip region moved by the offset; for a panel without clipping, its
    // view size centred on the origin.
    Vector4 FinalClipRegion() const;
    // Width and height of what the panel shows.
    Vector2 GetViewSize() const;
    float Width() const { return GetViewSize().x; }
    float Height() const { return GetViewSize().y; }

    std::array<Vector3, 4> LocalCorners() const override;
    std::array<Vector3, 4> WorldCorners() const override;

    // Whether the widget shows through this panel and the clipping panels
    // above it (always for a widget that clipping cannot hide; see
    // Widget::HideIfOffScreen).
    bool IsVisible(const Widget& widget) const;
    // Whether the world point lies inside the clipping of this panel and the
    // panels above it.
    bool IsVisible(Vector3 worldPosition) const;
    // Whether the quad (world corners) overlaps this panel's clip region;
    // always for a panel that does not clip.
    bool IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d) const;

    // The offset (local units) that moves the box min..max inside the clip
    // region, softness excluded.
    Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;

    // Called whenever the clip region or offset changes.
    const std::function<void(Panel&)>& OnClipMove() const noexcept { return m_onClipMove; }
    void SetOnClipMove(std::function<void(Panel&)> callback) { m_onClipMove = std::move(callback); }

    // The nearest panel above this one, or null.
    Panel* ParentPanel() const;
    // The nearest panel at or above the transform (inactive ones included), or null.
    static Panel* Find(const Engine::Transform* transform);

    // The widgets bound to it, in the order they joined.
    std::vector<Widget*> Widgets() const;
    // Its draw calls as the last assignment made them (assigned now when stale).
    std::vector<DrawCall> DrawCalls() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_alpha", s.m_alpha);
        v("m_depth", s.m_depth);
        v("m_renderQueue", s.m_renderQueue);
        v("m_startingRenderQueue", s.m_startingRenderQueue);
        v("m_clipping", s.m_clipping);
        v("m_clipRange", s.m_clipRange);
        v("m_clipOffset", s.m_clipOffset);
        v("m_clipSoftness", s.m_clipSoftness);
    }

    // For the toolkit: assigns render queues over every panel when they are
    // stale.
    static void EnsureRenderQueues();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    friend class Widget;

    void AddWidget(Widget* widget);
    void RemoveWidget(Widget* widget);
    void ForgetWidgets();
    void RaiseClipMove();
    // Builds the draw calls from the widgets and numbers them from `first`.
    void AssignDrawCalls(int32_t& runningQueue);
    static void DrawPass();

    float m_alpha = 1.0f;
    int32_t m_depth = 0;
    RenderQueueMode m_renderQueue = RenderQueueMode::Automatic;
    int32_t m_startingRenderQueue = 3000;
    Clipping m_clipping = Clipping::None;
    Vector4 m_clipRange{0.0f, 0.0f, 300.0f, 200.0f};
    Vector2 m_clipOffset;
    Vector2 m_clipSoftness{4.0f, 4.0f};
    std::function<void(Panel&)> m_onClipMove;

    std::vector<Ref<Widget>> m_widgets;
    std::vector<DrawCall> m_drawCalls;
};

}  // namespace Engine::Widgets
