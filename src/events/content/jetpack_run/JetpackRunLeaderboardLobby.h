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
#include "runtime/tasks/Task.h"
#include "server/model/events/jetpack/JetpackRunRecords.h"

namespace Engine {
class PlayTween;
}
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI {
class IPopupView;
class ITimeLabelView;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Components {
class TimeLabelView;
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

using JetpackRunLeaderboardRowList = std::vector<Content::Leaderboards::LeaderboardElementData>;

class IJetpackRunEventView {
public:
    using Action = std::function<void()>;
    virtual ~IJetpackRunEventView() = default;
    virtual void Init(std::shared_ptr<UI::IPopupView> popupView) = 0;
    // Binds the back button, start, its disabled tap and the tabs, then shows the popup.
    virtual Runtime::Task<void> ShowAsync() = 0;
    // The popup's closing tween, then the close action.
    virtual Runtime::Task<void> CloseAsync() = 0;
    virtual void SelectGlobalLeaderboard(const JetpackRunLeaderboardRowList& rows) = 0;
    virtual void SelectLocalLeaderboard(const JetpackRunLeaderboardRowList& rows) = 0;
    virtual void SetTicketAmount(const std::string& amount, bool hasTickets) = 0;
    virtual void EnableStartButton(bool enable) = 0;
    // Null when the view has none; it lives as long as the view.
    virtual UI::ITimeLabelView* TimeLeftLabel() = 0;
    virtual void SetOnShowInfo(Action action) = 0;
    virtual void SetOnClose(Action action) = 0;
    virtual void SetOnStart(Action action) = 0;
    virtual void SetOnDisabledStart(Action action) = 0;
    virtual void SetOnSelectLocalLeaderboard(Action action) = 0;
    virtual void SetOnSelectGlobalLeaderboard(Action action) = 0;
};

// The lobby's scene view: the two boards with their tabs and tweens, the ticket count, start,
// info and the time left.
class JetpackRunEventView final : public KXBehaviour, public IJetpackRunEventView {
public:
    void SetLayer(std::shared_ptr<UI::UIInteractionLayer> layer) { m_layer = std::move(layer); }
    // The popup beside the view; its layer is the boards' layer.
    void Init(std::shared_ptr<UI::IPopupView> popupView) override;
    Runtime::Task<void> ShowAsync() override;
    Runtime::Task<void> CloseAsync() override;
    void SelectLocalLeaderboard(const std::vector<Content::Leaderboards::LeaderboardElementData>& rows) override;
    void SelectGlobalLeaderboard(const std::vector<Content::Leaderboards::LeaderboardElementData>& rows) override;
    // The ticket count in the active colour with tickets, else the inactive one.
    void SetTicketAmount(const std::string& amount, bool hasTickets) override;
    void EnableStartButton(bool enable) override;
    UI::ITimeLabelView* TimeLeftLabel() override;
    void SetOnShowInfo(Action action) override { OnShowInfo = std::move(action); }
    void SetOnClose(Action action) override { OnClose = std::move(action); }
    void SetOnStart(Action action) override { OnStart = std::move(action); }
    void SetOnDisabledStart(Action action) override { OnDisabledStart = std::move(action); }
    void SetOnSelectLocalLeaderboard(Action action) override { OnSelectLocalLeaderboard = std::move(action); }
    void SetOnSelectGlobalLeaderboard(Action action) override { OnSelectGlobalLeaderboard = std::move(action); }

    Action OnShowInfo;
    Action OnClose;
    Action OnStart;
    Action OnDisabledStart;
    Action OnSelectLocalLeaderboard;
    Action OnSelectGlobalLeaderboard;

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
    std::shared_ptr<UI::IPopupView> m_popupView;
    Engine::Ref<UI::Components::TimeLabelView> m_timeLeftView;
};

// The lobby's scene view and its boards, for its template.
void RegisterJetpackRunEventSceneComponents();

}  // namespace Brask::Tezra::Events::JetpackRun
