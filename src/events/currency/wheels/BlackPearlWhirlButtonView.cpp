/*
 * Passes the presenter's calls through the adapter to the scene component, which applies them to
 * its widgets. Both layers test their references first, so a call on an empty one does nothing.
 */
#include "events/currency/wheels/BlackPearlWhirlButtonView.h"

#include <utility>

namespace Brask::Tezra::Events::Currency::Wheels {

void BlackPearlWhirlButtonView::SetClickHandler(UI::ClickAsyncDelegate handler) {
    // The layer is read at this moment; a later SetLayer does not rebind the click.
    if (m_animatedButton) m_animatedButton->SetClickAsyncDelegate(m_layer, std::move(handler));
}

void BlackPearlWhirlButtonView::SetLabel(const std::string& text) {
    if (m_timeLeftLabel) m_timeLeftLabel->SetText(text);
}

void BlackPearlWhirlButtonView::SetButtonEnabled(bool enabled) {
    if (m_animatedButton) m_animatedButton->SetEnabled(enabled, false);
    if (m_animator) m_animator->SetBool(IsEnabledParameter, enabled);
}

void BlackPearlWhirlButtonViewAdapter::SetLayer(std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (m_view) m_view->SetLayer(std::move(layer));
}

void BlackPearlWhirlButtonViewAdapter::SetClickHandler(UI::ClickAsyncDelegate handler) {
    if (m_view) m_view->SetClickHandler(std::move(handler));
}

void BlackPearlWhirlButtonViewAdapter::SetLabel(const std::string& text) {
    if (m_view) m_view->SetLabel(text);
}

void BlackPearlWhirlButtonViewAdapter::SetButtonEnabled(bool enabled) {
    if (m_view) m_view->SetButtonEnabled(enabled);
}

UI::INotificationBadgeView* BlackPearlWhirlButtonViewAdapter::BadgeView() {
    return m_view ? m_view->m_notificationBadgeView.Get() : nullptr;
}

Runtime::CancellationToken BlackPearlWhirlButtonViewAdapter::DestroyCancellationToken() const {
    if (m_view) return m_view->DestroyCancellationToken();
    // Without a view the token comes back already cancelled, so the presenter's countdown loop
    // gets a stop signal instead of a token that would never be cancelled.
    Runtime::CancellationTokenSource gone;
    gone.Cancel();
    return gone.Token();
}

}  // namespace Brask::Tezra::Events::Currency::Wheels
