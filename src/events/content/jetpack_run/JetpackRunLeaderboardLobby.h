#pragma once
// The leaderboard lobby of the jetpack-run event: the rows of its local and global boards (the
// fetched entries, then filler rows up to the visible count, always at least one) and the part of
// its view that switches between the two boards, initialising each board the first time it is
// selected. No flow opens this lobby yet.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "events/content/leaderboards/LeaderboardBase.h"
#include "server/model/events/jetpack/JetpackRunRecords.h"

namespace Engine {
class PlayTween;
}
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::Events::JetpackRun {

// Whether the lobby is shown inside a run, and what ending or retrying that run means.
struct JetpackRunEventViewContext {
    bool IsInRun = false;
    std::function<void()> EndRun;
    std::function<void()> RetryRun;
};

class JetpackRunLeaderboardRows {
public:
    static constexpr int32_t VISIBLE_LEADERBOARD_ELEMENT_COUNT = 6;

    // Entry i at position i + 1 with the pet's name, then max(1, 6 − count) filler rows.
    static std::vector<Content::Leaderboards::LeaderboardElementData> PopulateData(
        const std::vector<GameServer::Common::Models::Events::JetpackRun::JetpackRunLeaderboardEntry>& entries);
};

// The two boards of the lobby view with their tabs and tweens.
class JetpackRunEventView final : public KXBehaviour {
public:
    void SetLayer(std::shared_ptr<UI::UIInteractionLayer> layer) { m_layer = std::move(layer); }
    void SelectLocalLeaderboard(const std::vector<Content::Leaderboards::LeaderboardElementData>& rows);
    void SelectGlobalLeaderboard(const std::vector<Content::Leaderboards::LeaderboardElementData>& rows);
    // The ticket count in the active colour with tickets, else the inactive one.
    void SetTicketAmount(const std::string& amount, bool hasTickets);
    void EnableStartButton(bool enable);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("localLeaderboardButton", s.localLeaderboardButton);
        v("globalLeaderboardButton", s.globalLeaderboardButton);
        v("panelArtTween", s.panelArtTween);
        v("localTabTween", s.localTabTween);
        v("globalTabTween", s.globalTabTween);
        v("localLeaderboardTween", s.localLeaderboardTween);
        v("globalLeaderboardTween", s.globalLeaderboardTween);
        v("localLeaderboard", s.localLeaderboard);
        v("globalLeaderboard", s.globalLeaderboard);
        v("info", s.info);
        v("start", s.start);
        v("ticketAmountLabel", s.ticketAmountLabel);
        v("activeTicketColor", s.activeTicketColor);
        v("inactiveTicketColor", s.inactiveTicketColor);
        v("timeLeftLabel", s.timeLeftLabel);
    }

private:
    using Tweens = std::vector<Engine::Ref<Engine::PlayTween>>;
    static void Play(const Tweens& tweens, bool forward);
    void Select(Content::Leaderboards::LeaderboardBase* shown, Content::Leaderboards::LeaderboardBase* hidden,
                const std::vector<Content::Leaderboards::LeaderboardElementData>& rows);

    Engine::Ref<UI::GUI::Button> localLeaderboardButton;
    Engine::Ref<UI::GUI::Button> globalLeaderboardButton;
    Tweens panelArtTween;
    Tweens localTabTween;
    Tweens globalTabTween;
    Tweens localLeaderboardTween;
    Tweens globalLeaderboardTween;
    Engine::Ref<Content::Leaderboards::LeaderboardBase> localLeaderboard;
    Engine::Ref<Content::Leaderboards::LeaderboardBase> globalLeaderboard;
    Engine::Ref<UI::GUI::Button> info;
    Engine::Ref<UI::GUI::Button> start;
    Engine::Ref<Engine::Widgets::Label> ticketAmountLabel;
    Engine::Color activeTicketColor = Engine::Color::White();
    Engine::Color inactiveTicketColor = Engine::Color::White();
    Engine::Ref<Engine::Widgets::Label> timeLeftLabel;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
};

}  // namespace Brask::Tezra::Events::JetpackRun
