/*
 * Passes animated values on to the widgets or the panel of a game object. The alpha group
 * multiplies alphas it has cached, so Start caches before it applies; the colour group overwrites
 * colours and keeps no record of them. The clip and size animations write to the panel's clip
 * settings and do nothing without a panel.
 */
#include "ui/toolkit/WidgetGroups.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"

namespace Brask::Tezra::UI::Toolkit {

void AnimatedAlphaRecursive::Start() {
    CacheWidgetAlphas();
    Apply();
}

void AnimatedAlphaRecursive::CacheWidgetAlphas() {
    m_widgets.clear();
    for (Engine::Widgets::Widget* widget : GameObject()->GetComponentsInChildren<Engine::Widgets::Widget>(true)) {
        m_widgets.push_back({Engine::Ref<Engine::Widgets::Widget>(widget), widget->Alpha()});
    }
}

void AnimatedAlphaRecursive::Apply() {
    // An unchanged alpha costs no widget writes.
    if (alpha == m_lastKnownAlpha) return;
    m_lastKnownAlpha = alpha;
    for (const WidgetAlphaPairing& pairing : m_widgets) {
        if (Engine::Widgets::Widget* widget = pairing.Widget.Get()) {
            // Scales the cached alpha, not the current one, so the widgets keep their proportions
            // through a fade: 0.8 at an alpha of 0.5 gives 0.4.
            widget->SetAlpha(pairing.Alpha * alpha);
            ++m_writes;
        }
    }
}

void AnimatedColorRecursive::Refresh() {
    for (Engine::Widgets::Widget* widget : GameObject()->GetComponentsInChildren<Engine::Widgets::Widget>()) {
        widget->SetColor(color);
    }
}

void AnimatedPanelClip::OnEnable() {
    mPanel = Engine::Ref<Engine::Widgets::Panel>(GameObject()->GetComponent<Engine::Widgets::Panel>());
    Apply();
}

void AnimatedPanelClip::Apply() {
    Engine::Widgets::Panel* panel = mPanel.Get();
    if (panel == nullptr) return;
    Engine::Vector2 view = panel->GetViewSize();
    // A clip value of 1 gives no offset; 0.25 on a view 400 wide gives -300.
    panel->SetClipOffset({(1.0f - ClipX) * -view.x, (1.0f - ClipY) * -view.y});
}

Engine::Widgets::Panel* TweenPanelSize::cachedPanel() {
    if (!mPanel) mPanel = Engine::Ref<Engine::Widgets::Panel>(GameObject()->GetComponent<Engine::Widgets::Panel>());
    return mPanel.Get();
}

Engine::Vector2 TweenPanelSize::value() {
    Engine::Widgets::Panel* panel = cachedPanel();
    if (panel == nullptr) return {};
    Engine::Vector4 region = panel->BaseClipRegion();
    return {region.z, region.w};
}

void TweenPanelSize::SetValue(Engine::Vector2 size) {
    Engine::Widgets::Panel* panel = cachedPanel();
    if (panel == nullptr) return;
    Engine::Vector4 region = panel->BaseClipRegion();
    // The first two components are written back as read, so a resize leaves the region's position
    // alone.
    panel->SetBaseClipRegion({region.x, region.y, size.x, size.y});
}

// A linear blend: from 100 to 200, a factor of 0.25 gives 125.
void TweenPanelSize::OnUpdate(float factor, bool) { SetValue(from * (1.0f - factor) + to * factor); }

TweenPanelSize* TweenPanelSize::Begin(Engine::Widgets::Panel* panel, float duration, Engine::Vector2 size) {
    TweenPanelSize* tween = Engine::Tweener::Begin<TweenPanelSize>(panel->GameObject(), duration);
    // The tween starts from the size the panel has at this moment, so there is no jump.
    tween->from = tween->value();
    tween->to = size;
    tween->FinishBeginIfInstant();
    return tween;
}

}  // namespace Brask::Tezra::UI::Toolkit
