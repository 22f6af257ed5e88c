/*
 * Keeps the button's label, enabled state and badge in step with the controller's spin counts, and
 * opens the whirl screen on a click. Redraws come from three places: the controller's spin-count
 * event, a one-second loop that matters only while no spin is left, and the end of a visit to the
 * screen. Initialize has to run before any of this works, and on an object already owned by a
 * shared_ptr, because the callbacks hold weak references taken from it.
 */
#include "events/currency/wheels/BlackPearlWhirlButtonPresenter.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "events/currency/wheels/BlackPearlWhirlAnalytics.h"
#include "events/currency/wheels/BlackPearlWhirlController.h"
#include "events/currency/wheels/BlackPearlWhirlFactory.h"
#include "events/currency/wheels/BlackPearlWhirlPresenter.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "server/client/status/IConnectionChecker.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/NotificationBadges.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Events::Currency::Wheels {

BlackPearlWhirlButtonPresenter::BlackPearlWhirlButtonPresenter(
    std::shared_ptr<IBlackPearlWhirlButtonView> view, std::shared_ptr<BlackPearlWhirlController> controller,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Online::IConnectionChecker> connectionChecker,
    std::shared_ptr<UI::OfflineAccessBlock> offlineAccessBlock, ScreenFactory screenFactory,
    std::shared_ptr<StartScreen::INotificationBadgePresenterFactory> badges)
    : m_view(std::move(view)),
      m_controller(std::move(controller)),
      m_localization(std::move(localization)),
      m_connectionChecker(std::move(connectionChecker)),
      m_offlineAccessBlock(std::move(offlineAccessBlock)),
      m_screenFactory(std::move(screenFactory)),
      m_badges(std::move(badges)) {
    // Only these three are required. A null connection checker or offline block just skips its
    // check in OnClick.
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
    if (!m_screenFactory) m_screenFactory = [] { return BlackPearlWhirlFactory().Create(); };
    m_timeLabelTextProvider = std::make_shared<UI::Components::TimeLabelTextProvider>(m_localization);
}

BlackPearlWhirlButtonPresenter::~BlackPearlWhirlButtonPresenter() = default;

void BlackPearlWhirlButtonPresenter::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer) {
    // The layer goes in before the click handler because the scene view passes its stored layer
    // along when it binds the click.
    m_view->SetLayer(std::move(layer));
    // The view and the controller are owned by this presenter and keep these callbacks, so a
    // strong capture would form a cycle and the presenter would never be destroyed.
    std::weak_ptr<BlackPearlWhirlButtonPresenter> weak = weak_from_this();
    m_view->SetClickHandler([weak]() -> Runtime::Task<void> {
        auto self = weak.lock();
        if (self) co_await self->OnClick();
    });
    m_spinCountChanged = m_controller->OnSpinCountChanged().Subscribe([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->SetState();
        self->UpdateBadge();
    });
    SetState();
    if (!m_badges) m_badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service();
    if (m_badges && m_view->BadgeView())
        m_badgePresenter =
            m_badges->CreatePresenter(UI::NotificationBadgeType::BlackPearlWhirl, m_view->BadgeView(), {});
    UpdateBadge();
    Runtime::Forget(TimerLoop(weak, m_view->DestroyCancellationToken()));
}

// Stops only the spin-count updates. The countdown loop ends through the view's destroy token, or
// at its next tick after the presenter is gone.
void BlackPearlWhirlButtonPresenter::Dispose() { m_spinCountChanged.Disconnect(); }

void BlackPearlWhirlButtonPresenter::UpdateBadge() {
    // The presenter can still be null during Initialize: its SetState call may trigger the daily
    // reset, whose event reaches this method before the badge presenter is created. It also stays
    // null without a badge factory or a badge view.
    if (m_badgePresenter) m_badgePresenter->UpdateVisibility();
}

void BlackPearlWhirlButtonPresenter::SetState() {
    // Free spins take precedence over paid ones. With 0 of 1 free and 2 of 5 paid spins left, the
    // paid text is formatted with 2 and 5. This call also applies a due daily reset, so the
    // countdown below is reached only with up-to-date counts.
    const int32_t freeLeft = m_controller->FreeSpinsLeft();
    if (freeLeft > 0) {
        m_view->SetLabel(m_localization->Format(
            BlackPearlWhirlPresenter::FREE_SPINS_LEFT_KEY,
            {Runtime::FormatArg(freeLeft), Runtime::FormatArg(m_controller->DailyFreeSpinCount())}));
        m_view->SetButtonEnabled(true);
        return;
    }
    const int32_t paidLeft = m_controller->PaidSpinsLeft();
    if (paidLeft > 0) {
        m_view->SetLabel(m_localization->Format(
            BlackPearlWhirlPresenter::PAID_SPINS_LEFT_KEY,
            {Runtime::FormatArg(paidLeft), Runtime::FormatArg(m_controller->DailyPaidSpinCount())}));
        m_view->SetButtonEnabled(true);
        return;
    }
    m_view->SetLabel(m_timeLabelTextProvider->Get(m_controller->GetTimeUntilNextFreeSpin()));
    m_view->SetButtonEnabled(false);
}

Runtime::Task<void> BlackPearlWhirlButtonPresenter::TimerLoop(std::weak_ptr<BlackPearlWhirlButtonPresenter> weak,
                                                              Runtime::CancellationToken token) {
    while (true) {
        co_await Runtime::Delay(TimerIntervalMilliseconds, token);
        // Locked after the delay and released at the end of each pass, so the loop does not keep
        // the presenter alive while it waits.
        auto self = weak.lock();
        if (!self) co_return;
        // With spins left the label shows no time, so a redraw each second is needed only for the
        // countdown. Once the reset time has passed, SetState picks up the new spins and enables
        // the button again.
        if (self->m_controller->TotalSpinsLeft() < 1) self->SetState();
    }
}

Runtime::Task<void> BlackPearlWhirlButtonPresenter::OnClick() {
    // Keeps the presenter alive across the awaits below, even if its owner lets go of it while the
    // screen is open.
    auto self = shared_from_this();
    if (m_offlineAccessBlock) {
        const bool blocked = co_await m_offlineAccessBlock->TryBlock();
        if (blocked) co_return;
    }
    if (m_connectionChecker) {
        const bool connected = co_await m_connectionChecker->CheckConnectionAsync(false, true, true);
        if (!connected) co_return;
    }
    std::shared_ptr<BlackPearlWhirlPresenter> screen = m_screenFactory();
    if (!screen) throw Runtime::InvalidOperationException("The black-pearl whirl screen cannot be created");
    co_await screen->ShowAsync(BlackPearlWhirlEntryPoint::HatShop);
    // Runs once ShowAsync has completed, so the label matches the spins used during the visit.
    SetState();
}

}  // namespace Brask::Tezra::Events::Currency::Wheels
