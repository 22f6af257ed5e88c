/*
 * Sorts a panel's widgets into draw calls, numbers these with render queues across all enabled
 * panels, and tests points and widgets against the clip regions. Changes that affect the order set
 * one shared dirty flag; the queues are worked out again at the next DrawCalls() or draw pass. The
 * first panel to reach LateUpdate in a frame runs the pass for all of them: content is prepared,
 * queues are assigned, then change marks are counted and cleared. Clip tests work in a panel's
 * local space and climb through its parent panels.
 */
#include "engine/ui/widgets/Panel.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/detail/UiLoopState.h"
#include "engine/ui/widgets/Root.h"
#include "engine/ui/widgets/Widget.h"
#include "engine/ui/widgets/WidgetMath.h"

namespace Engine::Widgets {

namespace {

// The flag is shared because the number of draw calls in one panel shifts the queues of the panels
// after it.
void MarkDirty() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Existing()) state->toolkit.renderQueuesDirty = true;
}

// The tolerance keeps rounding noise in the clip values from raising the clip callback.
bool Differs(float a, float b) { return std::fabs(a - b) > 0.001f; }

// Whether the clip region actually limits what shows.
bool Clips(Clipping clipping) { return clipping != Clipping::None && clipping != Clipping::ConstrainButDontClip; }

}  // namespace

Panel::Panel() = default;

Panel::~Panel() = default;

void Panel::SetAlpha(float alpha) {
    alpha = Mathf::Clamp01(alpha);
    // Compared after clamping, so setting 1.5 on a panel already at 1 marks nothing.
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    for (Widget* widget : Widgets()) widget->MarkAsChanged();
}

void Panel::SetDepth(int32_t depth) {
    if (depth == m_depth) return;
    m_depth = depth;
    MarkDirty();
}

void Panel::SetRenderQueue(RenderQueueMode mode) {
    if (mode == m_renderQueue) return;
    m_renderQueue = mode;
    MarkDirty();
}

// Matters for StartAt and Explicit. In Automatic mode AssignDrawCalls overwrites the value with
// the number it hands out.
void Panel::SetStartingRenderQueue(int32_t queue) {
    if (queue == m_startingRenderQueue) return;
    m_startingRenderQueue = queue;
    MarkDirty();
}

void Panel::SetClipping(Clipping clipping) {
    if (clipping == m_clipping) return;
    m_clipping = clipping;
    for (Widget* widget : Widgets()) widget->MarkAsChanged();
}

void Panel::SetBaseClipRegion(Vector4 region) {
    // A change within the tolerance is not stored, so the next call still compares with the old
    // region and slow movement adds up: from 0, values of 0.0004 and 0.0008 are ignored and 0.0012
    // is taken.
    if (!Differs(region.x, m_clipRange.x) && !Differs(region.y, m_clipRange.y) && !Differs(region.z, m_clipRange.z) &&
        !Differs(region.w, m_clipRange.w)) {
        return;
    }
    m_clipRange = region;
    // Raised after the region is stored, so the callback already reads the new one.
    RaiseClipMove();
}

void Panel::SetClipOffset(Vector2 offset) {
    if (!Differs(offset.x, m_clipOffset.x) && !Differs(offset.y, m_clipOffset.y)) return;
    m_clipOffset = offset;
    RaiseClipMove();
}

void Panel::SetClipSoftness(Vector2 softness) { m_clipSoftness = softness; }

void Panel::RaiseClipMove() {
    if (!m_onClipMove) return;
    // A copy, so that the callback may replace itself.
    std::function<void(Panel&)> callback = m_onClipMove;
    callback(*this);
}

// A panel with a clip region gives that region's size, even in the mode that doesn't clip.
// Otherwise it is the screen size scaled by the root: 1920 by 1080 with an adjustment of 0.5 gives
// 960 by 540.
Vector2 Panel::GetViewSize() const {
    if (m_clipping != Clipping::None) return {m_clipRange.z, m_clipRange.w};
    Vector2 size(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (Root* root = Root::Find(Transform())) size *= root->PixelSizeAdjustment();
    return size;
}

// x and y are the centre, z and w the full width and height. The clip offset moves the centre
// alone, and an unclipped panel ignores it and is centred on its own origin.
Vector4 Panel::FinalClipRegion() const {
    Vector2 size = GetViewSize();
    if (m_clipping != Clipping::None) {
        return {m_clipRange.x + m_clipOffset.x, m_clipRange.y + m_clipOffset.y, size.x, size.y};
    }
    return {0.0f, 0.0f, size.x, size.y};
}

std::array<Vector3, 4> Panel::LocalCorners() const {
    // The same condition as in WorldCorners, so the corners taken back to local space here are the
    // camera's, not the region's.
    if (m_clipping == Clipping::None && Camera::FindForLayer(GameObject()->Layer()) != nullptr) {
        std::array<Vector3, 4> corners = WorldCorners();
        for (Vector3& corner : corners) corner = Transform()->InverseTransformPoint(corner);
        return corners;
    }
    Vector4 region = FinalClipRegion();
    // Corners run bottom-left, top-left, top-right, bottom-right. The region (10, 0, 200, 100)
    // gives x from -90 to 110 and y from -50 to 50.
    float x0 = region.x - region.z * 0.5f;
    float y0 = region.y - region.w * 0.5f;
    float x1 = x0 + region.z;
    float y1 = y0 + region.w;
    return {Vector3(x0, y0, 0.0f), Vector3(x0, y1, 0.0f), Vector3(x1, y1, 0.0f), Vector3(x1, y0, 0.0f)};
}

std::array<Vector3, 4> Panel::WorldCorners() const {
    Engine::Transform* transform = Transform();
    if (m_clipping == Clipping::None) {
        if (Camera* camera = Camera::FindForLayer(GameObject()->Layer())) {
            Engine::Transform* eye = camera->Transform();
            // The panel's depth along the camera's view direction, so the view corners are taken
            // at the plane the panel lies in.
            float distance = Vector3::Dot(transform->Position() - eye->Position(), eye->Forward());
            std::vector<Vector3> corners = camera->WorldCorners(distance);
            return {corners[0], corners[1], corners[2], corners[3]};
        }
    }
    Vector4 region = FinalClipRegion();
    float x0 = region.x - region.z * 0.5f;
    float y0 = region.y - region.w * 0.5f;
    float x1 = x0 + region.z;
    float y1 = y0 + region.w;
    Matrix4x4 toWorld = transform->LocalToWorldMatrix();
    return {toWorld.MultiplyPoint3x4({x0, y0, 0.0f}), toWorld.MultiplyPoint3x4({x0, y1, 0.0f}),
            toWorld.MultiplyPoint3x4({x1, y1, 0.0f}), toWorld.MultiplyPoint3x4({x1, y0, 0.0f})};
}

// Compares the quad's bounding box in local space with the region, so a rotated quad can pass when
// just its box overlaps. Touching edges count as visible: with a left edge at -100, a box ending
// at -100 passes and one ending at -101 fails.
bool Panel::IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d) const {
    if (!Clips(m_clipping)) return true;
    Matrix4x4 toLocal = Transform()->WorldToLocalMatrix();
    Vector3 points[4] = {toLocal.MultiplyPoint3x4(a), toLocal.MultiplyPoint3x4(b), toLocal.MultiplyPoint3x4(c),
                         toLocal.MultiplyPoint3x4(d)};
    float minX = points[0].x;
    float maxX = points[0].x;
    float minY = points[0].y;
    float maxY = points[0].y;
    for (const Vector3& point : points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    Vector4 region = FinalClipRegion();
    float left = region.x - region.z * 0.5f;
    float bottom = region.y - region.w * 0.5f;
    float right = left + region.z;
    float top = bottom + region.w;
    return !(maxX < left || maxY < bottom || minX > right || minY > top);
}

// The widget has to pass this panel and the panels above it; the first one that fails decides.
bool Panel::IsVisible(const Widget& widget) const {
    std::array<Vector3, 4> corners{};
    bool haveCorners = false;
    for (const Panel* panel = this; panel != nullptr; panel = panel->ParentPanel()) {
        bool clips = Clips(panel->m_clipping);
        if (!clips && !widget.HideIfOffScreen()) continue;
        // The world corners are worked out once, and not at all when no panel on the way needs a
        // test.
        if (!haveCorners) {
            corners = widget.WorldCorners();
            haveCorners = true;
        }
        if (clips) {
            if (!panel->IsVisible(corners[0], corners[1], corners[2], corners[3])) return false;
        } else {
            // A widget that hides off screen leaves an unclipped panel's view.
            std::array<Vector3, 4> view = panel->LocalCorners();
            Matrix4x4 toLocal = panel->Transform()->WorldToLocalMatrix();
            Vector3 low = toLocal.MultiplyPoint3x4(corners[0]);
            Vector3 high = low;
            for (const Vector3& corner : corners) {
                Vector3 point = toLocal.MultiplyPoint3x4(corner);
                low = Vector3::Min(low, point);
                high = Vector3::Max(high, point);
            }
            // Corners 0 and 2 serve as the low and high ends of the view.
            if (high.x < view[0].x || high.y < view[0].y || low.x > view[2].x || low.y > view[2].y) return false;
        }
    }
    return true;
}

// Unclipped panels never reject a point, whereas the widget test may do so for widgets that hide
// off screen. Points on the border are inside.
bool Panel::IsVisible(Vector3 worldPosition) const {
    for (const Panel* panel = this; panel != nullptr; panel = panel->ParentPanel()) {
        if (!Clips(panel->m_clipping)) continue;
        Vector3 local = panel->Transform()->InverseTransformPoint(worldPosition);
        Vector4 region = panel->FinalClipRegion();
        float halfWidth = region.z * 0.5f;
        float halfHeight = region.w * 0.5f;
        if (local.x < region.x - halfWidth || local.x > region.x + halfWidth) return false;
        if (local.y < region.y - halfHeight || local.y > region.y + halfHeight) return false;
    }
    return true;
}

Vector3 Panel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    Vector4 region = FinalClipRegion();
    float halfWidth = region.z * 0.5f;
    float halfHeight = region.w * 0.5f;
    Vector2 minArea(region.x - halfWidth, region.y - halfHeight);
    Vector2 maxArea(region.x + halfWidth, region.y + halfHeight);
    // Softness narrows the area on both sides, so content comes to rest inside the faded border: a
    // width of 200 around 0 with a softness of 10 leaves -90 to 90.
    if (m_clipping == Clipping::SoftClip) {
        minArea += m_clipSoftness;
        maxArea -= m_clipSoftness;
    }
    Vector2 offset = WidgetMath::ConstrainRect(min, max, minArea, maxArea);
    return {offset.x, offset.y, 0.0f};
}

Panel* Panel::ParentPanel() const {
    // The search starts at the parent so that it can't return this panel, which would make the
    // loops over ParentPanel() endless.
    Engine::Transform* parent = Transform()->Parent();
    return parent != nullptr ? Find(parent) : nullptr;
}

Panel* Panel::Find(const Engine::Transform* transform) {
    return transform != nullptr ? transform->GetComponentInParent<Panel>(true) : nullptr;
}

// A snapshot of the widgets still alive, so callers can go on looping while the panel's own list
// changes.
std::vector<Widget*> Panel::Widgets() const {
    std::vector<Widget*> widgets;
    widgets.reserve(m_widgets.size());
    for (const Ref<Widget>& entry : m_widgets) {
        if (Widget* widget = entry.Get()) widgets.push_back(widget);
    }
    return widgets;
}

std::vector<DrawCall> Panel::DrawCalls() const {
    // Brings the queues of all panels up to date first, so the returned copy reflects changes made
    // since the last pass.
    EnsureRenderQueues();
    return m_drawCalls;
}

void Panel::AddWidget(Widget* widget) {
    for (const Ref<Widget>& entry : m_widgets) {
        if (entry.Get() == widget) return;
    }
    m_widgets.emplace_back(widget);
    MarkDirty();
}

// Also clears out entries whose widget is gone.
void Panel::RemoveWidget(Widget* widget) {
    std::erase_if(m_widgets,
                  [widget](const Ref<Widget>& entry) { return entry.Get() == nullptr || entry.Get() == widget; });
    MarkDirty();
}

// Cuts the links from both sides, so the widgets no longer count as bound to this panel. A render
// queue of -1 means the widget is in no draw call.
void Panel::ForgetWidgets() {
    for (Widget* widget : Widgets()) {
        widget->m_panel.Reset();
        widget->m_bound = false;
        widget->m_renderQueue = -1;
    }
    m_widgets.clear();
    m_drawCalls.clear();
}

void Panel::OnEnable() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Current()) Detail::AddUnique(state->toolkit.panels, this);
    MarkDirty();
    // Widgets below that drew in a panel further up now belong here.
    for (Widget* widget : GetComponentsInChildren<Widget>()) {
        // Leaves alone the widgets already bound here and those whose nearest panel is another one
        // nested below.
        if (widget->IsActiveAndEnabled() && widget->m_panel.Get() != this && Find(widget->Transform()) == this) {
            widget->ParentHasChanged();
        }
    }
}

void Panel::OnDisable() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Existing()) Detail::Remove(state->toolkit.panels, this);
    // Reset here because EnsureRenderQueues walks the listed panels and no longer reaches this
    // one. The widgets stay in the list, ready for the panel to be enabled again.
    for (Widget* widget : Widgets()) widget->m_renderQueue = -1;
    m_drawCalls.clear();
    MarkDirty();
}

void Panel::OnDestroy() { ForgetWidgets(); }

void Panel::LateUpdate() {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    // Another panel has already run the pass in this frame.
    if (state == nullptr || state->toolkit.drawnFrame == Time::FrameCount()) return;
    DrawPass();
}

void Panel::DrawPass() {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    if (state == nullptr) return;
    // Stamped before the work starts, so the remaining panels' LateUpdate calls in this frame
    // return early.
    state->toolkit.drawnFrame = Time::FrameCount();
    // Content first: a label that re-measures may change what it draws. The panels and each
    // panel's widgets are taken as they stand before their calls, into lists kept from frame to
    // frame (a pass allocates nothing once they have grown).
    static thread_local std::vector<Panel*> t_panels;
    static thread_local std::vector<Widget*> t_widgets;
    std::vector<Panel*>& panels = t_panels;
    panels.clear();
    for (const Ref<Panel>& entry : state->toolkit.panels) {
        if (Panel* panel = entry.Get()) panels.push_back(panel);
    }
    for (Panel* panel : panels) {
        t_widgets.clear();
        for (const Ref<Widget>& entry : panel->m_widgets) {
            if (Widget* widget = entry.Get()) t_widgets.push_back(widget);
        }
        // PrepareForDraw must not lead back into DrawPass, which would clear the lists being
        // walked here.
        for (Widget* widget : t_widgets) widget->PrepareForDraw();
    }
    // Comes after the content is prepared because HasGeometry() decides which widgets get a draw
    // call.
    EnsureRenderQueues();
    for (Panel* panel : panels) {
        for (const Ref<Widget>& entry : panel->m_widgets) {
            Widget* widget = entry.Get();
            // Several changes since the last pass count as one rebuild, including those marked
            // while the content was prepared.
            if (widget != nullptr && widget->m_changed) {
                ++widget->m_rebuildCount;
                widget->m_changed = false;
            }
        }
    }
}

void Panel::EnsureRenderQueues() {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    if (state == nullptr || !state->toolkit.renderQueuesDirty) return;
    // Cleared before the work, so a mark set while the queues are assigned leads to another round
    // at the next call.
    state->toolkit.renderQueuesDirty = false;
    std::vector<Panel*> panels;
    for (const Ref<Panel>& entry : state->toolkit.panels) {
        Panel* panel = entry.Get();
        if (panel != nullptr && panel->IsActiveAndEnabled()) panels.push_back(panel);
    }
    std::stable_sort(panels.begin(), panels.end(), [](const Panel* a, const Panel* b) {
        if (a->m_depth != b->m_depth) return a->m_depth < b->m_depth;
        // The instance id settles equal depths, so their order doesn't depend on which panel was
        // enabled first.
        return a->GetInstanceID() < b->GetInstanceID();
    });
    // Passed on by reference from panel to panel: two Automatic panels with 2 and 3 draw calls get
    // 3000 to 3001 and 3002 to 3004, and the counter ends at 3005.
    int32_t runningQueue = 3000;
    for (Panel* panel : panels) panel->AssignDrawCalls(runningQueue);
}

// Collects the widgets that draw, sorts them by depth, cuts the sequence into draw calls and
// numbers these by the panel's mode. The counter is moved on for the panels that follow.
void Panel::AssignDrawCalls(int32_t& runningQueue) {
    std::erase_if(m_widgets, [](const Ref<Widget>& entry) { return entry.Get() == nullptr; });
    std::vector<Widget*> drawing;
    for (Widget* widget : Widgets()) {
        // Reset first, so a widget that is inactive or has no geometry ends up with -1.
        widget->m_renderQueue = -1;
        if (widget->IsActiveAndEnabled() && widget->HasGeometry()) drawing.push_back(widget);
    }
    // The sort is stable: widgets of equal depth keep the order in which they were added.
    std::stable_sort(drawing.begin(), drawing.end(),
                     [](const Widget* a, const Widget* b) { return a->Depth() < b->Depth(); });

    m_drawCalls.clear();
    std::vector<size_t> callOf(drawing.size());
    for (size_t i = 0; i < drawing.size(); ++i) {
        std::shared_ptr<Material> material = drawing[i]->GetMaterial();
        std::shared_ptr<Texture2D> texture = drawing[i]->MainTexture();
        // Compares with the last call alone. Materials A, A, B, A give three calls with 2, 1 and 1
        // widgets; joining the last A to the first would draw it before B and break the depth
        // order.
        if (m_drawCalls.empty() || m_drawCalls.back().material != material || m_drawCalls.back().texture != texture) {
            m_drawCalls.push_back({0, material, texture, 0});
        }
        ++m_drawCalls.back().widgetCount;
        // Remembered by index because the queue numbers are known only after the switch below.
        callOf[i] = m_drawCalls.size() - 1;
    }

    int32_t count = static_cast<int32_t>(m_drawCalls.size());
    switch (m_renderQueue) {
        case RenderQueueMode::Automatic:
            // Written back, so the panel reports the queue it really starts at.
            m_startingRenderQueue = runningQueue;
            for (int32_t i = 0; i < count; ++i) m_drawCalls[static_cast<size_t>(i)].renderQueue = runningQueue + i;
            runningQueue += count;
            break;
        case RenderQueueMode::StartAt:
            for (int32_t i = 0; i < count; ++i) {
                m_drawCalls[static_cast<size_t>(i)].renderQueue = m_startingRenderQueue + i;
            }
            // The counter never goes back. At 3002, a panel starting at 3100 with 2 calls moves it
            // to 3102, while one starting at 2900 leaves it at 3002.
            if (count > 0) runningQueue = std::max(runningQueue, m_startingRenderQueue + count);
            break;
        // All calls share one queue, so the counter needs to be just one past it. A panel without
        // draw calls doesn't move it.
        case RenderQueueMode::Explicit:
            for (DrawCall& call : m_drawCalls) call.renderQueue = m_startingRenderQueue;
            if (count > 0) runningQueue = std::max(runningQueue, m_startingRenderQueue + 1);
            break;
    }
    for (size_t i = 0; i < drawing.size(); ++i) drawing[i]->m_renderQueue = m_drawCalls[callOf[i]].renderQueue;
}

}  // namespace Engine::Widgets
