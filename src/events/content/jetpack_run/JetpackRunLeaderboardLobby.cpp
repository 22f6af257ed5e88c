/*
 * Builds the row data of a leaderboard and drives the lobby view that shows it. Init takes the
 * popup and its interaction layer, ShowAsync binds the buttons to the stored actions and opens the
 * popup, and CloseAsync plays it out before it reports the close. A tab tap only calls its action;
 * the board changes when the owner answers with one of the two select methods. Both of these go
 * through Select, which needs the layer by then, so Init or SetLayer has to come first.
 */
#include "events/content/jetpack_run/JetpackRunLeaderboardLobby.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UI.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::JetpackRun {

std::vector<Content::Leaderboards::LeaderboardElementData> JetpackRunLeaderboardRows::PopulateData(
    const std::vector<GameServer::Common::Models::Events::JetpackRun::JetpackRunLeaderboardEntry>& entries) {
    std::vector<Content::Leaderboards::LeaderboardElementData> rows;
    const int32_t count = static_cast<int32_t>(entries.size());
    // No entries give 6 fillers, 4 entries give 2, and both make 6 rows. With 6 entries the
    // difference is 0, but one filler is still added, which makes 7.
    const int32_t fillers = std::max(1, VISIBLE_LEADERBOARD_ELEMENT_COUNT - count);
    rows.reserve(entries.size() + static_cast<size_t>(fillers));
    for (int32_t i = 0; i < count; ++i) {
        const auto& entry = entries[static_cast<size_t>(i)];
        Content::Leaderboards::LeaderboardElementData row;
        row.PlayerId = entry.PlayerId();
        // The position follows the order of the entries and not their scores, so the caller has to
        // pass them already ranked.
        row.Position = i + 1;
        row.HatchlingLevel = entry.HatchlingLevel;
        row.Score = entry.Score;
        row.Name = entry.HatchlingName;
        rows.push_back(std::move(row));
    }
    for (int32_t i = 0; i < fillers; ++i) rows.emplace_back();
    return rows;
}

// Without a popup the layer set through SetLayer is kept, but ShowAsync then returns before it
// binds anything.
void JetpackRunEventView::Init(std::shared_ptr<UI::IPopupView> popupView) {
    m_popupView = std::move(popupView);
    if (m_popupView) m_layer = m_popupView->GetInteractionLayer();
}

Runtime::Task<void> JetpackRunEventView::ShowAsync() {
    std::shared_ptr<UI::IPopupView> popup = m_popupView;
    if (!popup) co_return;
    std::shared_ptr<UI::UIInteractionLayer> layer = popup->GetInteractionLayer();
    Engine::Ref<JetpackRunEventView> self(this);
    // Each handler returns a finished operation: the taps do not block the layer.
    const auto bind = [&layer, self](const Engine::Ref<UI::GUI::Button>& button, Action JetpackRunEventView::*action) {
        if (!button) return;
        button->SetClickDelegate(layer, [self, action]() -> std::shared_ptr<UI::UIOperation> {
            // The action is read through the member pointer at the time of the tap, so one set or
            // replaced after ShowAsync still takes effect. An empty action makes the tap do
            // nothing.
            if (self && (self.Get()->*action)) (self.Get()->*action)();
            return std::make_shared<UI::FinishedOperation>();
        });
    };
    popup->SetBackClickAsyncDelegate([self]() -> Runtime::Task<void> {
        if (self) co_await self->CloseAsync();
    });
    bind(start, &JetpackRunEventView::OnStart);
    if (start) {
        // A disabled start button reports its taps through a delegate of its own, which bind does
        // not set.
        start->SetDisabledClickDelegate(layer, [self]() -> std::shared_ptr<UI::UIOperation> {
            if (self && self->OnDisabledStart) self->OnDisabledStart();
            return std::make_shared<UI::FinishedOperation>();
        });
    }
    bind(info, &JetpackRunEventView::OnShowInfo);
    bind(localLeaderboardButton, &JetpackRunEventView::OnSelectLocalLeaderboard);
    bind(globalLeaderboardButton, &JetpackRunEventView::OnSelectGlobalLeaderboard);
    // Shown last, so that the handlers are in place before the popup can be tapped.
    co_await popup->ShowAsync();
}

// The view can go away while the tween is awaited, so self is tested again before OnClose is read.
// Without a popup there is no wait and OnClose runs at once.
Runtime::Task<void> JetpackRunEventView::CloseAsync() {
    Engine::Ref<JetpackRunEventView> self(this);
    std::shared_ptr<UI::IPopupView> popup = m_popupView;
    if (popup) co_await popup->BackAfterTweenAsync();
    if (self && self->OnClose) self->OnClose();
}

// The time view is added to the label's object on the first call and reused afterwards, so asking
// repeatedly does not stack components.
UI::ITimeLabelView* JetpackRunEventView::TimeLeftLabel() {
    if (!m_timeLeftView && timeLeftLabel) {
        m_timeLeftView = timeLeftLabel->GameObject()->AddComponent<UI::Components::TimeLabelView>();
        if (m_timeLeftView) m_timeLeftView->SetLabel(timeLeftLabel.Get());
    }
    return m_timeLeftView.Get();
}

void JetpackRunEventView::Play(const Tweens& tweens, bool forward) {
    for (const auto& tween : tweens) {
        if (tween) tween->Play(forward);
    }
}

void JetpackRunEventView::Select(Content::Leaderboards::LeaderboardBase* shown,
                                 Content::Leaderboards::LeaderboardBase* hidden,
                                 const std::vector<Content::Leaderboards::LeaderboardElementData>& rows) {
    if (hidden) hidden->GameObject()->SetActive(false);
    if (shown) {
        shown->GameObject()->SetActive(true);
        // The rows are used only while the board is not yet initialised. Selecting it again just
        // makes it visible, and the rows passed then are ignored.
        if (!shown->IsInitialized()) shown->Init(m_layer, rows);
    }
}

void JetpackRunEventView::SelectLocalLeaderboard(
    const std::vector<Content::Leaderboards::LeaderboardElementData>& rows) {
    // The board is made active before its tweens are started.
    Select(localLeaderboard.Get(), globalLeaderboard.Get(), rows);
    Play(localLeaderboardTween, true);
    Play(localTabTween, true);
    Play(globalTabTween, false);
    Play(panelArtTween, true);
}

void JetpackRunEventView::SelectGlobalLeaderboard(
    const std::vector<Content::Leaderboards::LeaderboardElementData>& rows) {
    Select(globalLeaderboard.Get(), localLeaderboard.Get(), rows);
    Play(globalLeaderboardTween, true);
    // The tab being left plays backwards while the chosen one plays forwards, the mirror of the
    // local case.
    Play(localTabTween, false);
    Play(globalTabTween, true);
    Play(panelArtTween, true);
}

void JetpackRunEventView::SetTicketAmount(const std::string& amount, bool hasTickets) {
    if (!ticketAmountLabel) return;
    ticketAmountLabel->SetText(amount);
    ticketAmountLabel->SetColor(hasTickets ? activeTicketColor : inactiveTicketColor);
}

void JetpackRunEventView::EnableStartButton(bool enable) {
    if (start) start->SetEnabled(enable);
}

// Registers both the view and the board type it refers to, each under the name given here.
void RegisterJetpackRunEventSceneComponents() {
    Engine::ComponentRegistry::Register<Content::Leaderboards::LeaderboardBase>("Events.LeaderboardBase");
    Engine::ComponentRegistry::Register<JetpackRunEventView>("Events.JetpackRunEventView");
    (void)UI::TypeRef::Of<JetpackRunEventView>();
}

}  // namespace Brask::Tezra::Events::JetpackRun
