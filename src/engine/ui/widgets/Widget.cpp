/*
 * Keeps a widget's rectangle, look and panel membership, and records what the next draw pass must
 * redo. Setters that really change a value set m_changed; those that can alter order or batching
 * also flag the toolkit's shared render queues, which RenderQueue() settles before it reads its
 * number. Enabling binds to the nearest panel before anchors are applied, disabling and destroying
 * unbind, and GetPanel() binds on demand. Each frame Update() sends an anchored widget through
 * ApplyAnchors(), which asks AnchorSide() for four edges and turns them into a position and size.
 */
#include "engine/ui/widgets/Widget.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/detail/UiLoopState.h"
#include "engine/ui/widgets/Panel.h"

namespace Engine::Widgets {

namespace {

bool SameColor(Engine::Color a, Engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

Widget::Widget() = default;

Widget::~Widget() = default;

void Widget::SetWidth(int32_t width) { SetDimensions(width, m_height); }

void Widget::SetHeight(int32_t height) { SetDimensions(m_width, height); }

// Clamps before comparing, so a request below the minimum on a widget already at it changes
// nothing: with MinWidth() 2, asking for 0 at width 2 returns early.
void Widget::SetDimensions(int32_t width, int32_t height) {
    width = std::max(width, MinWidth());
    height = std::max(height, MinHeight());
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    MarkAsChanged();
}

// Measures the bottom-left world corner under both pivots and moves the object by the difference.
// Unscaled and 100 wide, going from Center to Left takes that corner from -50 to 0, so the object
// moves by -50.
void Widget::SetPivot(Pivot pivot) {
    if (pivot == m_pivot) return;
    Vector3 before = WorldCorners()[0];
    m_pivot = pivot;
    Vector3 after = WorldCorners()[0];
    Engine::Transform* transform = Transform();
    // Read before the world move, which can alter local z under a rotated parent; the rounded
    // write below restores it.
    float z = transform->LocalPosition().z;
    Vector3 position = transform->Position();
    position.x += before.x - after.x;
    position.y += before.y - after.y;
    transform->SetPosition(position);
    Vector3 local = transform->LocalPosition();
    transform->SetLocalPosition({Mathf::Round(local.x), Mathf::Round(local.y), z});
    MarkAsChanged();
}

void Widget::SetRawPivot(Pivot pivot) {
    if (pivot == m_pivot) return;
    m_pivot = pivot;
    MarkAsChanged();
}

void Widget::SetDepth(int32_t depth) {
    if (depth == m_depth) return;
    m_depth = depth;
    InvalidateDrawOrder();
    MarkAsChanged();
}

void Widget::SetColor(Engine::Color color) {
    if (SameColor(color, m_color)) return;
    m_color = color;
    MarkAsChanged();
}

void Widget::SetAlpha(float alpha) {
    if (alpha == m_color.a) return;
    m_color.a = alpha;
    MarkAsChanged();
}

void Widget::SetDrawRegion(Vector4 region) {
    if (region.Equals(m_drawRegion)) return;
    m_drawRegion = region;
    MarkAsChanged();
}

Vector4 Widget::DrawingDimensions() const {
    Vector2 offset = PivotOffset();
    float x0 = -offset.x * static_cast<float>(m_width);
    float y0 = -offset.y * static_cast<float>(m_height);
    float x1 = x0 + static_cast<float>(m_width);
    float y1 = y0 + static_cast<float>(m_height);
    // The region's z and w are the right and top fractions, not sizes. For a centred widget 100
    // wide, x 0.25 and z 0.75 give -25 to 25.
    return {Mathf::LerpUnclamped(x0, x1, m_drawRegion.x), Mathf::LerpUnclamped(y0, y1, m_drawRegion.y),
            Mathf::LerpUnclamped(x0, x1, m_drawRegion.z), Mathf::LerpUnclamped(y0, y1, m_drawRegion.w)};
}

// The order is bottom-left, top-left, top-right, bottom-right. SetPivot() relies on index 0 being
// bottom-left, and LocalCenter() on 0 and 2 being opposite.
std::array<Vector3, 4> Widget::LocalCorners() const {
    Vector2 offset = PivotOffset();
    float x0 = -offset.x * static_cast<float>(m_width);
    float y0 = -offset.y * static_cast<float>(m_height);
    float x1 = x0 + static_cast<float>(m_width);
    float y1 = y0 + static_cast<float>(m_height);
    return {Vector3(x0, y0, 0.0f), Vector3(x0, y1, 0.0f), Vector3(x1, y1, 0.0f), Vector3(x1, y0, 0.0f)};
}

std::array<Vector3, 4> Widget::WorldCorners() const {
    std::array<Vector3, 4> corners = LocalCorners();
    Matrix4x4 toWorld = Transform()->LocalToWorldMatrix();
    for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

Vector3 Widget::LocalCenter() const {
    std::array<Vector3, 4> corners = LocalCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

bool Widget::IsVisible() const {
    // Tested first, which spares a transparent widget the panel lookup and the binding it may
    // cause.
    if (FinalAlpha() <= 0.001f) return false;
    Panel* panel = GetPanel();
    return panel == nullptr || panel->IsVisible(*this);
}

Panel* Widget::GetPanel() const {
    // With no panel above, the handle stays null even once m_bound is set, so each call searches
    // again.
    if (!m_bound || m_panel.Get() == nullptr) BindToPanel();
    return m_panel.Get();
}

void Widget::BindToPanel() const {
    Panel* panel = Panel::Find(Transform());
    // The panel's list takes a mutable widget, while binding has to work from const getters such
    // as GetPanel().
    Widget* self = const_cast<Widget*>(this);
    Panel* old = m_panel.Get();
    // Leaves the old panel before joining the new one, so the widget is not listed in both.
    if (old != nullptr && old != panel) old->RemoveWidget(self);
    m_panel = Ref<Panel>(panel);
    m_bound = true;
    // A disabled widget remembers its panel without being listed there; OnEnable() binds again and
    // adds it.
    if (panel != nullptr && IsActiveAndEnabled()) panel->AddWidget(self);
}

void Widget::UnbindFromPanel() {
    if (Panel* panel = m_panel.Get()) panel->RemoveWidget(this);
    m_panel.Reset();
    m_bound = false;
}

void Widget::ParentHasChanged() {
    // Moving between parents under the same panel keeps the binding and just marks the widget
    // changed.
    if (Panel::Find(Transform()) != m_panel.Get() || !m_bound) {
        UnbindFromPanel();
        BindToPanel();
        InvalidateDrawOrder();
    }
    MarkAsChanged();
}

void Widget::OnEnable() {
    BindToPanel();
    InvalidateDrawOrder();
    MarkAsChanged();
    if (IsAnchored()) ApplyAnchors();
}

void Widget::OnDisable() {
    UnbindFromPanel();
    m_renderQueue = -1;
    InvalidateDrawOrder();
}

// After OnDisable() the handle is already empty, so unbinding again does nothing.
void Widget::OnDestroy() { UnbindFromPanel(); }

void Widget::Update() {
    if (IsAnchored()) ApplyAnchors();
}

void Widget::MarkAsChanged() { m_changed = true; }

void Widget::InvalidateDrawOrder() const {
    // Without a loop state there is no flag to set, and none is made here.
    if (Detail::UiLoopState* state = Detail::UiLoopState::Existing()) state->toolkit.renderQueuesDirty = true;
}

int32_t Widget::RenderQueue() const {
    Panel::EnsureRenderQueues();
    return m_renderQueue;
}

int32_t Widget::RaycastDepth() const {
    Panel* panel = GetPanel();
    // Depth 5 in a panel of depth 2 gives 2005. A widget depth of 1000 equals depth 0 in the next
    // panel up, so the ranges stay apart just while widget depths are between 0 and 999.
    return panel != nullptr ? m_depth + panel->Depth() * 1000 : m_depth;
}

void Widget::MakePixelPerfect() {
    Engine::Transform* transform = Transform();
    Vector3 position = transform->LocalPosition();
    transform->SetLocalPosition({Mathf::Round(position.x), Mathf::Round(position.y), Mathf::Round(position.z)});
    Vector3 scale = transform->LocalScale();
    // Scale z is set to 1 rather than rounded.
    transform->SetLocalScale({Mathf::Round(scale.x), Mathf::Round(scale.y), 1.0f});
    MarkAsChanged();
}

bool Widget::IsAnchored() const {
    return m_leftAnchor.target || m_rightAnchor.target || m_bottomAnchor.target || m_topAnchor.target;
}

bool Widget::IsAnchoredHorizontally() const { return m_leftAnchor.target || m_rightAnchor.target; }

bool Widget::IsAnchoredVertically() const { return m_bottomAnchor.target || m_topAnchor.target; }

void Widget::SetAnchor(Engine::Transform* target) {
    if (target == nullptr) {
        ResetAnchors();
        return;
    }
    // Relative 0 is the target's left or bottom edge and 1 its right or top, so the widget covers
    // the target exactly.
    m_leftAnchor = {Ref<Engine::Transform>(target), 0.0f, 0};
    m_rightAnchor = {Ref<Engine::Transform>(target), 1.0f, 0};
    m_bottomAnchor = {Ref<Engine::Transform>(target), 0.0f, 0};
    m_topAnchor = {Ref<Engine::Transform>(target), 1.0f, 0};
    UpdateAnchors();
}

void Widget::SetAnchor(Engine::GameObject* target, int32_t left, int32_t bottom, int32_t right, int32_t top) {
    if (target == nullptr) {
        ResetAnchors();
        return;
    }
    Ref<Engine::Transform> handle(target->Transform());
    m_leftAnchor = {handle, 0.0f, left};
    m_rightAnchor = {handle, 1.0f, right};
    m_bottomAnchor = {handle, 0.0f, bottom};
    m_topAnchor = {handle, 1.0f, top};
    UpdateAnchors();
}

// Clears the targets alone: relative and absolute keep their values and apply again if a target is
// set later.
void Widget::ResetAnchors() {
    m_leftAnchor.target.Reset();
    m_rightAnchor.target.Reset();
    m_bottomAnchor.target.Reset();
    m_topAnchor.target.Reset();
}

void Widget::UpdateAnchors() {
    if (IsAnchored()) ApplyAnchors();
}

// The sides of the last anchor target looked at: the four anchors usually
// share one, and its sides cost two matrix walks.
struct Widget::TargetSides {
    // Null matches no lookup, since AnchorSide() returns before the cache when its target is null.
    const Engine::Transform* target = nullptr;
    // Tells which result is valid for this target: sides when true, point when false.
    bool hasSides = false;
    std::array<Vector3, 4> sides{};
    Vector3 point;
};

// Gives one edge's coordinate in the parent's space. A side with no target, or one aimed at the
// widget itself, gets the fallback, its present place, so it does not move.
float Widget::AnchorSide(const AnchorPoint& anchor, const Engine::Transform* parent, bool horizontal, float fallback,
                         TargetSides& cache) const {
    Engine::Transform* target = anchor.target.Get();
    if (target == nullptr || target == Transform()) return fallback;
    if (cache.target != target) {
        cache.target = target;
        cache.hasSides = false;
        if (Element* element = target->GetComponent<Element>()) {
            cache.sides = element->GetSides(parent);
            cache.hasSides = true;
        } else if (Camera* camera = target->GetComponent<Camera>()) {
            // Takes the camera's view halfway between its clip planes: near 0 and far 100 give a
            // distance of 50.
            float distance = Mathf::Lerp(camera->NearClipPlane(), camera->FarClipPlane(), 0.5f);
            std::vector<Vector3> corners = camera->WorldCorners(distance);
            // Midpoints of neighbouring corners, ordered left, top, right, bottom as the
            // interpolation below reads them.
            cache.sides = {(corners[0] + corners[1]) * 0.5f, (corners[1] + corners[2]) * 0.5f,
                           (corners[2] + corners[3]) * 0.5f, (corners[0] + corners[3]) * 0.5f};
            if (parent != nullptr) {
                for (Vector3& side : cache.sides) side = parent->InverseTransformPoint(side);
            }
            cache.hasSides = true;
        } else {
            cache.point = parent != nullptr ? parent->InverseTransformPoint(target->Position()) : target->Position();
        }
    }
    if (cache.hasSides) {
        const std::array<Vector3, 4>& sides = cache.sides;
        // Sides at 10 and 110 with relative 0.5 and absolute 5 give 65. The unclamped form lets a
        // relative outside 0..1 reach past the target.
        return horizontal ? Mathf::LerpUnclamped(sides[0].x, sides[2].x, anchor.relative) + anchor.absolute
                          : Mathf::LerpUnclamped(sides[3].y, sides[1].y, anchor.relative) + anchor.absolute;
    }
    // A bare transform has no extent, so relative plays no part.
    return (horizontal ? cache.point.x : cache.point.y) + static_cast<float>(anchor.absolute);
}

void Widget::ApplyAnchors() {
    Engine::Transform* transform = Transform();
    const Engine::Transform* parent = transform->Parent();
    Vector3 position = transform->LocalPosition();
    Vector2 offset = PivotOffset();
    float width = static_cast<float>(m_width);
    float height = static_cast<float>(m_height);
    float left = position.x - offset.x * width;
    float bottom = position.y - offset.y * height;
    // Lives for one call, because targets may move before the next.
    TargetSides cache;
    float l = AnchorSide(m_leftAnchor, parent, true, left, cache);
    float r = AnchorSide(m_rightAnchor, parent, true, left + width, cache);
    float b = AnchorSide(m_bottomAnchor, parent, false, bottom, cache);
    float t = AnchorSide(m_topAnchor, parent, false, bottom + height, cache);

    // The pivot lands at its own fraction between the edges. With a centred pivot, edges 10 and
    // 111 give 60.5, which rounds to the even 60, and the width becomes 101.
    Vector3 placed(Mathf::Round(Mathf::LerpUnclamped(l, r, offset.x)),
                   Mathf::Round(Mathf::LerpUnclamped(b, t, offset.y)), position.z);
    // Halves go up here, so 100.5 becomes 101. Crossed edges give a negative size, which is raised
    // to the minimum.
    int32_t newWidth = std::max(Mathf::FloorToInt(r - l + 0.5f), MinWidth());
    int32_t newHeight = std::max(Mathf::FloorToInt(t - b + 0.5f), MinHeight());
    // The small tolerance keeps a resting widget from being moved and marked changed every frame.
    if ((position - placed).SqrMagnitude() > 0.001f) {
        transform->SetLocalPosition(placed);
        MarkAsChanged();
    }
    if (newWidth != m_width || newHeight != m_height) {
        // Written directly, as both sizes are already clamped and compared.
        m_width = newWidth;
        m_height = newHeight;
        MarkAsChanged();
    }
}

// With no shader set, or no material to copy, the base is returned as it is. Otherwise the widget
// draws with its own private copy, so two widgets with the same base and shader still hold
// different materials.
std::shared_ptr<Material> Widget::GetMaterial() const {
    std::shared_ptr<Material> base = m_material ? m_material : KindMaterial();
    if (!m_shader || !base) return base;
    // The copy is reused while its source and shader both match; a new SetMaterial() or a change
    // in KindMaterial() is noticed here, so neither has to clear it.
    if (m_swapped && m_swappedFrom == base && m_swapped->GetShader() == m_shader) return m_swapped;
    auto swapped = std::make_shared<Material>(*base);
    swapped->SetShader(m_shader);
    // A shader change puts the queue back to the shader's; the swap keeps
    // the one the material set.
    if (base->RawRenderQueue() != -1) swapped->SetRenderQueue(base->RawRenderQueue());
    m_swapped = swapped;
    // Holding the source keeps its address from being reused, so the pointer test above cannot
    // match a different material.
    m_swappedFrom = base;
    return m_swapped;
}

void Widget::SetMaterial(std::shared_ptr<Material> material) {
    if (material == m_material) return;
    m_material = std::move(material);
    InvalidateDrawOrder();
    MarkAsChanged();
}

std::shared_ptr<Shader> Widget::GetShader() const {
    if (m_shader) return m_shader;
    std::shared_ptr<Material> base = m_material ? m_material : KindMaterial();
    return base ? base->GetShader() : nullptr;
}

// A null shader returns the widget to its base material. Dropping the copy also frees the source
// it held.
void Widget::SetShader(std::shared_ptr<Shader> shader) {
    if (shader == m_shader) return;
    m_shader = std::move(shader);
    m_swapped.reset();
    m_swappedFrom.reset();
    InvalidateDrawOrder();
    MarkAsChanged();
}

}  // namespace Engine::Widgets
