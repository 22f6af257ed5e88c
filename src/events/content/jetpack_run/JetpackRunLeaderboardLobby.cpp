#include "events/content/jetpack_run/JetpackRunLeaderboardLobby.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Events::JetpackRun {

std::vector<Content::Leaderboards::LeaderboardElementData> JetpackRunLeaderboardRows::PopulateData(
    const std::vector<GameServer::Common::Models::Events::JetpackRun::JetpackRunLeaderboardEntry>& entries) {
    std::vector<Content::Leaderboards::LeaderboardElementData> rows;
    const int32_t count = static_cast<int32_t>(entries.size());
    const int32_t fillers = std::max(1, VISIBLE_LEADERBOARD_ELEMENT_COUNT - count);
    rows.reserve(entries.size() + static_cast<size_t>(fillers));
    for (int32_t i = 0; i < count; ++i) {
        const auto& entry = entries[static_cast<size_t>(i)];
        Content::Leaderboards::LeaderboardElementData row;
        row.PlayerId = entry.PlayerId();
        row.Position = i + 1;
        row.HatchlingLevel = entry.HatchlingLevel;
        row.Score = entry.Score;
        row.Name = entry.HatchlingName;
        rows.push_back(std::move(row));
    }
    for (int32_t i = 0; i < fillers; ++i) rows.emplace_back();
    return rows;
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
        if (!shown->IsInitialized()) shown->Init(m_layer, rows);
    }
}

void JetpackRunEventView::SelectLocalLeaderboard(
    const std::vector<Content::Leaderboards::LeaderboardElementData>& rows) {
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

}  // namespace Brask::Tezra::Events::JetpackRun
