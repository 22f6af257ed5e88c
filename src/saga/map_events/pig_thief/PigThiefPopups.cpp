/*
 * Runs the pig thief's start, end and information popups and builds its content for the
 * out-of-birds popup and the give-up confirmation. A popup presenter's ShowAsync makes a new
 * completion source, binds the closing button and waits for the view to open; WaitUntilClosedAsync
 * then waits on that source. The first of a click, the view's destruction, a failed opening or the
 * presenter's own destruction completes it. ShowAsync therefore has to start before
 * WaitUntilClosedAsync, which takes whatever source is current. The views pass calls on to their
 * engine components and skip those that are not set.
 */
#include "saga/map_events/pig_thief/PigThiefPopups.h"

#include <string>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "saga/map_events/pig_thief/PigThiefAnalytics.h"
#include "saga/map_events/pig_thief/PigThiefController.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::Saga {
namespace {

// Shared by the views that show rewards; a view without a grid shows none and otherwise works as
// usual.
void FillGrid(Rewards::UI::RewardGrid* grid, const Rewards::RewardList& rewards,
              Rewards::UI::IRewardContainerFactory& factory, Frameworks::Localization::ILocale& locale) {
    if (grid != nullptr) grid->SetRewards(rewards, factory, 0, locale);
}

// Returns null when there is no label or no server clock to count against, so callers check the
// result before stopping it. The presenter works on the label by reference, and the caller keeps
// it to stop the countdown when the popup closes.
std::shared_ptr<UI::Components::TimeLabelPresenter> StartCountdown(UI::ITimeLabelView* label,
                                                                   const PigThiefPopupServices& services,
                                                                   Runtime::DateTime endTime) {
    if (label == nullptr || !services.ServerTime) return nullptr;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization = services.Localization;
    // Text formatting has a fallback, unlike the clock: a missing adapter does not cost the popup
    // its countdown.
    if (!localization) localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    auto presenter = std::make_shared<UI::Components::TimeLabelPresenter>(localization, services.ServerTime, *label);
    presenter->StartUpdate(endTime);
    return presenter;
}

// Works for any view with a matching SetRewards. The factory and the locale are both passed on by
// reference, so if either is missing the grid is left unfilled.
void FillRewards(auto* view, const PigThiefPopupServices& services) {
    if (services.RewardContainerFactory && services.Locale) {
        view->SetRewards(services.Rewards, *services.RewardContainerFactory, *services.Locale);
    }
}

// Completes `closed` with false once the view is destroyed.
Runtime::CancellationTokenRegistration EndOnDestroy(
    Engine::Behaviour& view, const std::shared_ptr<Runtime::TaskCompletionSource<bool>>& closed) {
    // Held weakly so that the view's token does not keep the source of a finished showing alive.
    // Once that source is gone, the view's destruction has nothing left to end.
    std::weak_ptr<Runtime::TaskCompletionSource<bool>> weak = closed;
    return view.DestroyCancellationToken().Register([weak] {
        if (auto source = weak.lock()) source->TrySetResult(false);
    });
}

// Turns both kinds of failure, no template and a Runtime::Exception, into a logged error and null,
// so the out-of-birds popup can go on without this content. The name goes into the message:
// "out-of-birds content" gives "The pig thief's out-of-birds content has no template".
template <class View>
View* CreateContentView(const char* what) {
    try {
        if (View* view = UI::UI::Create<View>()) return view;
        Engine::Debug::LogError(std::string("The pig thief's ") + what + " has no template");
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string("The pig thief's ") + what + " could not be made: " + error.Message());
    }
    return nullptr;
}

}  // namespace

// --- views ---

Runtime::Task<bool> PigThiefPopupViewBase::ShowAsync() {
    // False is what the presenters read as "did not open", so they end the wait at once instead of
    // waiting for a click that cannot come.
    if (m_popupView == nullptr) return Runtime::FromResult(false);
    return m_popupView->ShowAsync();
}

Runtime::Task<void> PigThiefPopupViewBase::BackAfterTweenAsync() {
    // Already complete, so a click handler goes straight on to ending the wait.
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void PigThiefPopupViewBase::BindButton(UI::GUI::Button* button, std::function<Runtime::Task<void>()> onClick) {
    if (button == nullptr) return;
    // The interaction layer and the coordinator are read now, not at the click. A button bound
    // before the view has its popup view keeps null for both, so binding belongs after
    // initialization.
    button->SetClickAsyncDelegate(m_popupView != nullptr ? m_popupView->GetInteractionLayer() : nullptr,
                                  std::move(onClick),
                                  m_popupView != nullptr ? m_popupView->GetUICoordinator() : nullptr);
}

void PigThiefEventStartView::SetRewards(const Rewards::RewardList& rewards,
                                        Rewards::UI::IRewardContainerFactory& factory,
                                        Frameworks::Localization::ILocale& locale) {
    FillGrid(m_rewardGrid.Get(), rewards, factory, locale);
}

void PigThiefEventEndView::SetLayout(const std::string& layout) {
    if (UI::Components::LayoutSwitcher* switcher = m_layoutSwitcher.Get()) switcher->SetLayout(layout);
}

void PigThiefInfoPopupView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    // The page count is the number of children under the grid at this moment: three child pages
    // give 3, and no grid gives 0. Pages added afterwards are not counted.
    Engine::Transform* pages = m_pageGrid.Get();
    if (UI::Toolkit::GUIPageIndicator* indicator = m_indicator.Get()) {
        indicator->Init(popupView.GetInteractionLayer(), pages != nullptr ? pages->ChildCount() : 0, 0,
                        popupView.GetUICoordinator());
    }
}

void PigThiefInfoPopupView::SetRewards(const Rewards::RewardList& rewards,
                                       Rewards::UI::IRewardContainerFactory& factory,
                                       Frameworks::Localization::ILocale& locale) {
    FillGrid(m_rewardGrid.Get(), rewards, factory, locale);
}

void PigThiefInfoPopupView::SetBackClickAsyncDelegate(std::function<Runtime::Task<void>()> onBack) {
    // Goes to the popup view itself and not to a button of this view; without a popup view the
    // delegate is dropped.
    if (m_popupView != nullptr) m_popupView->SetBackClickAsyncDelegate(std::move(onBack));
}

// Rewrites the text whenever the page is enabled, so it follows the controller's current escape
// distance. Without a registered controller it shows the distance of a default configuration.
void PigThiefEscapeInfoPage::OnEnable() {
    Engine::Widgets::Label* label = m_label.Get();
    if (label == nullptr) return;
    auto controller = ::ServiceLocator<PigThiefController>::Service();
    const int32_t distance =
        controller ? controller->ThiefEscapeDistance() : PigThiefConfiguration().ThiefEscapeDistance;
    Frameworks::Localization::LocalizationAdapter localization;
    label->SetText(localization.Format(InfoTextKey, {Runtime::FormatArg(distance)}));
}

void PigThiefOutOfBirdsConfirmationView::SetLoseEventLayout(bool willLoseEvent) {
    if (UI::Components::LayoutSwitcher* switcher = m_layoutSwitcher.Get()) {
        // Only the lose-event layout goes with rewards; GetContent of the confirmation provider
        // fills the grid under the same condition.
        switcher->SetLayout(willLoseEvent ? LoseEventLayout : DefaultLayout);
    }
}

void PigThiefOutOfBirdsConfirmationView::SetRewards(const Rewards::RewardList& rewards,
                                                    Rewards::UI::IRewardContainerFactory& factory,
                                                    Frameworks::Localization::ILocale& locale) {
    FillGrid(m_rewardGrid.Get(), rewards, factory, locale);
}

// --- start popup ---

PigThiefEventStartPresenter::PigThiefEventStartPresenter(PigThiefEventStartView& view, PigThiefPopupServices services)
    : m_view(&view),
      m_services(std::move(services)),
      m_taskCompletionSource(std::make_shared<Runtime::TaskCompletionSource<bool>>()) {}

PigThiefEventStartPresenter::~PigThiefEventStartPresenter() {
    // The countdown may still be running here if the popup went away without a click on OK.
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    // A popup that goes with its presenter ends the waits on it.
    m_taskCompletionSource->TrySetResult(false);
}

Runtime::Task<void> PigThiefEventStartPresenter::ShowAsync(Runtime::DateTime eventEndTime) {
    std::shared_ptr<PigThiefEventStartPresenter> self = shared_from_this();
    PigThiefEventStartView* view = m_view.Get();
    if (view == nullptr) {
        // This is the source made in the constructor or by an earlier showing. Completing it lets
        // a following WaitUntilClosedAsync return at once.
        m_taskCompletionSource->TrySetResult(false);
        co_return;
    }
    m_timeLabelPresenter = StartCountdown(view->TimeLabelView(), m_services, eventEndTime);
    // A source can be completed only once, so each showing needs its own. It has to exist before
    // the next line, which ties the view's destruction to it.
    m_taskCompletionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    m_viewDestroyed = EndOnDestroy(*view, m_taskCompletionSource);
    std::weak_ptr<PigThiefEventStartPresenter> weak = self;
    // The view keeps this callback, so a strong capture would tie the presenter's lifetime to the
    // view's. After the presenter is gone, a click does nothing.
    view->SetOkButtonCallback([weak]() -> Runtime::Task<void> {
        if (auto presenter = weak.lock()) return presenter->OnOkClicked();
        return Runtime::CompletedTask();
    });
    FillRewards(view, m_services);
    // Taken before the wait, so a failed opening ends the wait of this showing even if the member
    // has been replaced meanwhile.
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_taskCompletionSource;
    const bool shown = co_await view->ShowAsync();
    if (m_services.Analytics) m_services.Analytics->LogEventStartPopupShown();
    // Taken off the stack before it finished opening: nobody can close it any more.
    if (!shown) closed->TrySetResult(false);
}

Runtime::Task<void> PigThiefEventStartPresenter::WaitUntilClosedAsync() {
    // The wait holds the source and not the presenter, so it does not keep the presenter alive,
    // and the destructor can still end it. The result's value is ignored: true from a click and
    // false from a lost view both simply mean closed.
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_taskCompletionSource;
    co_await closed->Task();
}

// Closes the view first and completes the source last, so whoever waits goes on only after the
// closing animation, the stopped countdown and the logged event. If the view is already gone, the
// animation is skipped and the rest still runs.
Runtime::Task<void> PigThiefEventStartPresenter::OnOkClicked() {
    // Keeps the presenter alive through the closing animation, since the button's callback drops
    // its own pointer on returning the task.
    std::shared_ptr<PigThiefEventStartPresenter> self = shared_from_this();
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_taskCompletionSource;
    if (PigThiefEventStartView* view = m_view.Get()) co_await view->BackAfterTweenAsync();
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    if (m_services.Analytics) m_services.Analytics->LogEventStartPopupClosed();
    // Does nothing if the source is already complete, for example because the view was destroyed
    // while it closed.
    closed->TrySetResult(true);
}

// --- end popup ---

PigThiefEventEndPresenter::PigThiefEventEndPresenter(PigThiefEventEndView& view)
    : m_view(&view), m_taskCompletionSource(std::make_shared<Runtime::TaskCompletionSource<bool>>()) {}

// Ends a wait that is still open when the popup's owner lets go of the presenter.
PigThiefEventEndPresenter::~PigThiefEventEndPresenter() { m_taskCompletionSource->TrySetResult(false); }

// Maps the three ways an event can end to the names of the view's layouts, so ThiefEscape gives
// "Escaped". The remaining actions, None, Start, WinLevel and LoseLevel, throw.
// ShowEndEventPopupAsync relies on that and calls this as a check before it creates a view.
std::string PigThiefEventEndPresenter::LayoutFor(PigThiefEventAction action) {
    switch (action) {
        case PigThiefEventAction::ThiefEscape:
            return "Escaped";
        case PigThiefEventAction::TimeoutEvent:
            return "Timeout";
        case PigThiefEventAction::CompleteEvent:
            return "Completed";
        default:
            throw Runtime::InvalidOperationException(UnsupportedMessage + ToString(action));
    }
}

Runtime::Task<void> PigThiefEventEndPresenter::ShowAsync(PigThiefEventAction action) {
    std::shared_ptr<PigThiefEventEndPresenter> self = shared_from_this();
    // Worked out before any state changes, so an unsupported action throws with the current source
    // and button untouched.
    const std::string layout = LayoutFor(action);
    PigThiefEventEndView* view = m_view.Get();
    if (view == nullptr) {
        m_taskCompletionSource->TrySetResult(false);
        co_return;
    }
    m_taskCompletionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    m_viewDestroyed = EndOnDestroy(*view, m_taskCompletionSource);
    std::weak_ptr<PigThiefEventEndPresenter> weak = self;
    view->SetOkButtonCallback([weak]() -> Runtime::Task<void> {
        if (auto presenter = weak.lock()) return presenter->OnOkClicked();
        return Runtime::CompletedTask();
    });
    // Set before the view opens, so the popup does not appear with another ending's layout.
    view->SetLayout(layout);
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_taskCompletionSource;
    // An opening that fails leaves no button to click, so the wait is ended here.
    if (!co_await view->ShowAsync()) closed->TrySetResult(false);
}

Runtime::Task<void> PigThiefEventEndPresenter::WaitUntilClosedAsync() {
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_taskCompletionSource;
    co_await closed->Task();
}

// Same order as in the start popup: the closing animation first, then the source, so a waiting
// caller does not go on while the popup is still closing.
Runtime::Task<void> PigThiefEventEndPresenter::OnOkClicked() {
    std::shared_ptr<PigThiefEventEndPresenter> self = shared_from_this();
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_taskCompletionSource;
    if (PigThiefEventEndView* view = m_view.Get()) co_await view->BackAfterTweenAsync();
    closed->TrySetResult(true);
}

// --- information popup ---

PigThiefInfoPopupPresenter::PigThiefInfoPopupPresenter(PigThiefInfoPopupView& view, PigThiefPopupServices services)
    : m_view(&view),
      m_services(std::move(services)),
      m_taskCompletionSource(std::make_shared<Runtime::TaskCompletionSource<bool>>()) {}

PigThiefInfoPopupPresenter::~PigThiefInfoPopupPresenter() {
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    m_taskCompletionSource->TrySetResult(false);
}

// Runs like the start popup's ShowAsync, with a new source for each showing, but closes through
// the popup view's back action in place of an OK button.
Runtime::Task<void> PigThiefInfoPopupPresenter::ShowAsync(Runtime::DateTime eventEndTime) {
    std::shared_ptr<PigThiefInfoPopupPresenter> self = shared_from_this();
    PigThiefInfoPopupView* view = m_view.Get();
    if (view == nullptr) {
        m_taskCompletionSource->TrySetResult(false);
        co_return;
    }
    m_timeLabelPresenter = StartCountdown(view->TimeLabelView(), m_services, eventEndTime);
    m_taskCompletionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    m_viewDestroyed = EndOnDestroy(*view, m_taskCompletionSource);
    std::weak_ptr<PigThiefInfoPopupPresenter> weak = self;
    // Without this delegate, going back would not reach OnBackClicked, and the wait would depend
    // on the view being destroyed.
    view->SetBackClickAsyncDelegate([weak]() -> Runtime::Task<void> {
        if (auto presenter = weak.lock()) return presenter->OnBackClicked();
        return Runtime::CompletedTask();
    });
    FillRewards(view, m_services);
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_taskCompletionSource;
    const bool shown = co_await view->ShowAsync();
    if (m_services.Analytics) m_services.Analytics->LogInfoPopupShown();
    if (!shown) closed->TrySetResult(false);
}

Runtime::Task<void> PigThiefInfoPopupPresenter::WaitUntilClosedAsync() {
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_taskCompletionSource;
    co_await closed->Task();
}

Runtime::Task<void> PigThiefInfoPopupPresenter::OnBackClicked() {
    std::shared_ptr<PigThiefInfoPopupPresenter> self = shared_from_this();
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_taskCompletionSource;
    if (PigThiefInfoPopupView* view = m_view.Get()) co_await view->BackAfterTweenAsync();
    // Stopped after the animation, so the time left keeps counting while the popup closes.
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    closed->TrySetResult(true);
}

// Gathers what the information popup needs when its factory was given no services. Without a
// controller the reward list stays empty. The container factory and the localization are always
// filled, but the clock, the locale and the analytics may be null: the popup then has no
// countdown, no rewards or no logging, respectively.
PigThiefPopupServices PigThiefPopupServicesFromServiceLocator() {
    PigThiefPopupServices services;
    if (auto controller = ::ServiceLocator<PigThiefController>::Service())
        services.Rewards = controller->GetActiveRewards();
    services.RewardContainerFactory = ::ServiceLocator<Rewards::UI::IRewardContainerFactory>::Service();
    if (!services.RewardContainerFactory) {
        services.RewardContainerFactory = std::make_shared<Rewards::UI::RewardContainerFactory>();
    }
    services.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    services.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    services.Analytics = ::ServiceLocator<PigThiefAnalytics>::Service();
    return services;
}

PigThiefInfoPopupFactory::PigThiefInfoPopupFactory(std::shared_ptr<UI::IPopupStack> popupStack,
                                                   std::optional<PigThiefPopupServices> services)
    : m_popupStack(std::move(popupStack)), m_services(std::move(services)) {}

// Returns null when there is no stack, when making the view throws a Runtime::Exception or when
// the stack gives no view, so the caller has to check. A stack given to the constructor wins over
// the registered one.
std::shared_ptr<PigThiefInfoPopupPresenter> PigThiefInfoPopupFactory::Create() {
    std::shared_ptr<UI::IPopupStack> stack = m_popupStack ? m_popupStack : ::ServiceLocator<UI::IPopupStack>::Service();
    if (!stack) {
        Engine::Debug::LogError("The pig thief's information popup has no popup stack to open on");
        return nullptr;
    }
    PigThiefInfoPopupView* view = nullptr;
    try {
        view = stack->CreateAndInit<PigThiefInfoPopupView>();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The pig thief's information popup could not be made: " + error.Message());
    }
    if (view == nullptr) return nullptr;
    // Services not given to the constructor are looked up on each call, so a popup shows the
    // rewards active when it is made.
    return std::make_shared<PigThiefInfoPopupPresenter>(
        *view, m_services ? *m_services : PigThiefPopupServicesFromServiceLocator());
}

// --- out-of-birds content ---

Engine::GameObject* PigThiefOutOfBirdsContentProvider::GetContent() {
    auto* view = CreateContentView<PigThiefOutOfBirdsView>("out-of-birds content");
    // The failure is already logged by CreateContentView, so null is simply passed on.
    return view != nullptr ? view->GameObject() : nullptr;
}

PigThiefOutOfBirdsConfirmationContentProvider::PigThiefOutOfBirdsConfirmationContentProvider(
    PigThiefConfirmationServices services)
    : m_services(std::move(services)) {}

Engine::GameObject* PigThiefOutOfBirdsConfirmationContentProvider::GetContent() {
    auto* view = CreateContentView<PigThiefOutOfBirdsConfirmationView>("out-of-birds confirmation content");
    if (view == nullptr) return nullptr;
    // A copy, so what the lookups below find is not stored: the next call asks the service locator
    // again for whatever was not supplied.
    PigThiefConfirmationServices services = m_services;
    if (!services.Controller) services.Controller = ::ServiceLocator<PigThiefController>::Service();
    if (!services.RewardContainerFactory) {
        services.RewardContainerFactory = ::ServiceLocator<Rewards::UI::IRewardContainerFactory>::Service();
    }
    if (!services.RewardContainerFactory) {
        services.RewardContainerFactory = std::make_shared<Rewards::UI::RewardContainerFactory>();
    }
    if (!services.Locale) services.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    // Without a controller this is false, and the confirmation keeps its default layout.
    const bool willLoseEvent = services.Controller && services.Controller->IsLastLevelBeforeEscape();
    view->SetLoseEventLayout(willLoseEvent);
    // A true value implies that the controller exists, which is why it is used below without
    // another check. The container factory is set by now too; only the locale can still be
    // missing, and then the lose-event layout appears without rewards.
    if (willLoseEvent && services.Locale) {
        view->SetRewards(services.Controller->GetActiveRewards(), *services.RewardContainerFactory, *services.Locale);
    }
    return view->GameObject();
}

std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>
PigThiefOutOfBirdsContentFactory::CreateContentProvider() {
    return std::make_shared<PigThiefOutOfBirdsContentProvider>();
}

std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>
PigThiefOutOfBirdsContentFactory::CreateConfirmationContentProvider() {
    // Made without services, so GetContent looks them all up. Whether the event would be lost is
    // thus decided when the content is requested, not when the provider is made.
    return std::make_shared<PigThiefOutOfBirdsConfirmationContentProvider>();
}

}  // namespace Brask::Tezra::Saga
