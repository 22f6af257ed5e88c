#pragma once
// The clan climb's main popup: the countdown (to the grace start, then to the end), the clan's
// milestone bar with a slot per milestone, the clan leaderboard, the button that claims the
// player's placement rewards in the grace period, the info button and the close button. Opened
// from the progress widget's button and from the banner.
//
// One presenter per opening, alive until its view goes; then the view's callbacks are cleared
// and late countdown ends or claim completions leave the view alone. Claims run without being
// awaited; a failed one is logged and leaves the slot and the button as they were, so it can be
// tried again. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "events/core/clan_climb/ClanClimbMilestones.h"
#include "runtime/tasks/Task.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
class PlayTween;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::UI {
class IPopupView;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::GUI {
class Button;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
}
namespace Brask::Tezra::Events::ClanClimb {
class ClanClimbClaimHandler;
class ClanClimbProvider;
}  // namespace Brask::Tezra::Events::ClanClimb
namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard {
class ClanClimbLeaderboardFactory;
class ClanClimbLeaderboardPresenter;
}  // namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard

namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup {

// Opens the info popup; ends when it is closed (the info launcher's launch).
using ClanClimbInfoOpener = std::function<Runtime::Task<void>()>;

// What the presenter asks of the popup's view; the callbacks are the presenter's.
class IClanClimbEventPopupView {
public:
    virtual ~IClanClimbEventPopupView() = default;
    virtual Runtime::Task<void> ShowAsync() = 0;
    // Binds the slots on the popup's layer to OnClaimMilestoneClicked, then fills them.
    virtual void SetMilestones(const std::vector<MilestoneInfo>& milestones) = 0;
    virtual void SetFloorsClimbed(int32_t floorsClimbed) = 0;
    virtual void SetMilestoneState(int32_t index, MilestoneState state) = 0;
    virtual void SetClaimPlacementRewardsButton(bool isActive) = 0;

    std::function<void()> OnClaimPlacementRewardsClicked;
    std::function<void()> OnInfoClicked;
    std::function<void()> OnViewDestroyed;
    std::function<void(int32_t)> OnClaimMilestoneClicked;
};

class ClanClimbEventPopupView final : public KXBehaviour,
                                      public IClanClimbEventPopupView,
                                      public Brask::Tezra::UI::IPopupViewInitializable {
public:
    // The popup stack calls it when it creates the view: binds the three buttons.
    void Initialize(Brask::Tezra::UI::IPopupView& popupView) override;
    Runtime::Task<void> ShowAsync() override;
    void SetMilestones(const std::vector<MilestoneInfo>& milestones) override;
    void SetFloorsClimbed(int32_t floorsClimbed) override;
    void SetMilestoneState(int32_t index, MilestoneState state) override;
    void SetClaimPlacementRewardsButton(bool isActive) override;
    Runtime::Task<void> OnCloseClickedAsync();
    std::shared_ptr<Brask::Tezra::UI::UIOperation> OnInfoClick();
    std::shared_ptr<Brask::Tezra::UI::UIOperation> OnClaimPlacementRewardsClick();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("claimPlacementRewardsButton", s.claimPlacementRewardsButton);
        v("closeButton", s.closeButton);
        v("infoButton", s.infoButton);
        v("milestoneWidget", s.milestoneWidget);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Brask::Tezra::UI::GUI::Button> claimPlacementRewardsButton;
    Engine::Ref<Brask::Tezra::UI::GUI::Button> closeButton;
    Engine::Ref<Brask::Tezra::UI::GUI::Button> infoButton;
    Engine::Ref<ClanClimbMilestoneWidget> milestoneWidget;
    Brask::Tezra::UI::IPopupView* m_popupView = nullptr;
};

// Make it with std::make_shared: running claims and the countdown hold it.
class ClanClimbEventPopupPresenter final : public std::enable_shared_from_this<ClanClimbEventPopupPresenter> {
public:
    static constexpr const char* EVENT_ENDS_IN_KEY = "Event-Ends-In";
    static constexpr const char* GRACE_PERIOD_ENDS_IN_KEY = "Clan-Event-Closing-Down2";
    static constexpr const char* EVENT_ENDED_KEY = "Seasonal-Hat-Event-Ended";

    // The view is the popup's and must be destroyed through OnViewDestroyed (or outlive this).
    ClanClimbEventPopupPresenter(std::shared_ptr<ClanClimbProvider> provider, IClanClimbEventPopupView* view,
                                 std::shared_ptr<Brask::Tezra::UI::Components::ITimeLabelPresenter> timeLabel,
                                 std::shared_ptr<Leaderboard::ClanClimbLeaderboardPresenter> leaderboard,
                                 std::shared_ptr<ClanClimbClaimHandler> claimHandler, ClanClimbInfoOpener launchInfo);

    // Binds and shows the popup; ends once it is shown. Without a stored progress it fetches first
    // (a failed fetch is logged and the popup shows the empty state).
    Runtime::Task<void> InitializeAsync();
    Runtime::Task<void> HandleTimerAsync();
    void InitializeMilestones();
    void InitializePlacementRewards();
    void SetPlacementRewardsButton();
    std::vector<MilestoneInfo> GetMilestoneStates() const;
    // Claims only while the provider allows it (grace period, not claimed, a rewarded place).
    Runtime::Task<void> ClaimPlacementRewardsAsync();
    Runtime::Task<void> ClaimMilestoneAsync(int32_t milestoneIndex);
    void InfoClicked();
    void Dispose();

private:
    std::shared_ptr<ClanClimbProvider> m_provider;
    IClanClimbEventPopupView* m_view;
    std::shared_ptr<Brask::Tezra::UI::Components::ITimeLabelPresenter> m_timeLabel;
    std::shared_ptr<Leaderboard::ClanClimbLeaderboardPresenter> m_leaderboard;
    std::shared_ptr<ClanClimbClaimHandler> m_claimHandler;
    ClanClimbInfoOpener m_launchInfo;
};

class ClanClimbEventPopupFactory {
public:
    ClanClimbEventPopupFactory(std::shared_ptr<Brask::Tezra::UI::IPopupStack> popupStack,
                               std::shared_ptr<ClanClimbProvider> provider,
                               std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                               std::shared_ptr<Leaderboard::ClanClimbLeaderboardFactory> leaderboardFactory,
                               std::shared_ptr<ClanClimbClaimHandler> claimHandler, ClanClimbInfoOpener launchInfo);
    // A presenter for a newly created popup, not shown yet. InvalidOperationException without a
    // popup stack or when the stack makes no popup.
    std::shared_ptr<ClanClimbEventPopupPresenter> Create();

private:
    std::shared_ptr<Brask::Tezra::UI::IPopupStack> m_popupStack;
    std::shared_ptr<ClanClimbProvider> m_provider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Leaderboard::ClanClimbLeaderboardFactory> m_leaderboardFactory;
    std::shared_ptr<ClanClimbClaimHandler> m_claimHandler;
    ClanClimbInfoOpener m_launchInfo;
};

void RegisterClanClimbEventPopupSceneComponents();

}  // namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup
