#pragma once
// The black-pearl whirl's button: the free or paid spins left, or the countdown to the day's turn
// (disabled) when none is left; a badge while a free spin is left; a click opens the whirl screen
// unless the player is offline or has no connection. The host screen calls Initialize and Dispose.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Online {
class IConnectionChecker;
}
namespace Brask::Tezra::StartScreen {
class INotificationBadgePresenterFactory;
}
namespace Brask::Tezra::UI {
class INotificationBadgePresenter;
class INotificationBadgeView;
class OfflineAccessBlock;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Components {
class TimeLabelTextProvider;
}

namespace Brask::Tezra::Events::Currency::Wheels {

class BlackPearlWhirlController;
class BlackPearlWhirlPresenter;

class IBlackPearlWhirlButtonView {
public:
    virtual ~IBlackPearlWhirlButtonView() = default;
    virtual void SetLayer(std::shared_ptr<UI::UIInteractionLayer> layer) = 0;
    // Binds the animated button's click within the view's layer.
    virtual void SetClickHandler(UI::ClickAsyncDelegate handler) = 0;
    // The time-left label, which shows the spins left as well.
    virtual void SetLabel(const std::string& text) = 0;
    // The animated button's enabled state (not instant) and the animator's "IsEnabled".
    virtual void SetButtonEnabled(bool enabled) = 0;
    virtual UI::INotificationBadgeView* BadgeView() = 0;
    virtual Runtime::CancellationToken DestroyCancellationToken() const = 0;
};

class BlackPearlWhirlButtonPresenter final : public std::enable_shared_from_this<BlackPearlWhirlButtonPresenter> {
public:
    static constexpr int32_t TimerIntervalMilliseconds = 1000;
    // Makes the screen a click opens; without one, a new BlackPearlWhirlFactory makes it.
    using ScreenFactory = std::function<std::shared_ptr<BlackPearlWhirlPresenter>()>;

    // Raises ArgumentNullException for a missing view, controller or localization.
    BlackPearlWhirlButtonPresenter(std::shared_ptr<IBlackPearlWhirlButtonView> view,
                                   std::shared_ptr<BlackPearlWhirlController> controller,
                                   std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                   std::shared_ptr<Online::IConnectionChecker> connectionChecker,
                                   std::shared_ptr<UI::OfflineAccessBlock> offlineAccessBlock,
                                   ScreenFactory screenFactory = nullptr,
                                   std::shared_ptr<StartScreen::INotificationBadgePresenterFactory> badges = nullptr);
    ~BlackPearlWhirlButtonPresenter();

    // Binds the click, follows the spin counts, sets the state and the badge and starts the
    // countdown loop on the view's destroy token. The badge factory is the service locator's
    // unless one was given.
    void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer);
    void Dispose();

    Runtime::Task<void> OnClick();
    void SetState();

private:
    static Runtime::Task<void> TimerLoop(std::weak_ptr<BlackPearlWhirlButtonPresenter> self,
                                         Runtime::CancellationToken token);
    void UpdateBadge();

    std::shared_ptr<IBlackPearlWhirlButtonView> m_view;
    std::shared_ptr<BlackPearlWhirlController> m_controller;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Online::IConnectionChecker> m_connectionChecker;
    std::shared_ptr<UI::OfflineAccessBlock> m_offlineAccessBlock;
    ScreenFactory m_screenFactory;
    std::shared_ptr<StartScreen::INotificationBadgePresenterFactory> m_badges;
    std::shared_ptr<UI::Components::TimeLabelTextProvider> m_timeLabelTextProvider;
    std::shared_ptr<UI::INotificationBadgePresenter> m_badgePresenter;
    Runtime::Connection m_spinCountChanged;
};

}  // namespace Brask::Tezra::Events::Currency::Wheels
