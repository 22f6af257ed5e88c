/*
 * Gathers the lobby's services, makes its hidden scene view and joins both in a presenter. The
 * services that must exist are fetched before the popup stack is touched, so a missing one throws
 * while no view has been made. The presenter never holds the scene view itself: it gets a
 * forwarding handle that asks for the view again on every call. The level opener, the time labels
 * and the presenter share one server time, and the level opener and the presenter share one event.
 */
#include "events/content/jetpack_run/JetpackRunEventPopupFactory.h"

#include <string>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "events/content/jetpack_run/JetpackRunEventDescription.h"
#include "events/content/jetpack_run/JetpackRunLevelOpener.h"
#include "events/content/jetpack_run/JetpackRunPopupHandles.h"
#include "events/core/controller/EventController.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "pet/HatchlingProvider.h"
#include "player/slingshot/SlingshotController.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "runtime/Exception.h"
#include "server/client/rest/PetServices.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/IUICore.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

// Turns a null lookup into an exception, so callers may use the result unchecked. The name goes
// into the message: "server time" gives "The jetpack-run lobby needs the server time."
template <class T>
std::shared_ptr<T> EventPopupFactoryRequire(const char* name) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service)
        throw Runtime::InvalidOperationException(std::string("The jetpack-run lobby needs the ") + name + ".");
    return service;
}

// The scene view as the presenter holds it: calls reach it while it lives.
class EventPopupFactoryViewHandle final : public IJetpackRunEventView {
public:
    explicit EventPopupFactoryViewHandle(JetpackRunEventView* view) : m_view(view) {}

    void Init(std::shared_ptr<UI::IPopupView> popupView) override {
        if (auto* view = m_view.Get()) view->Init(std::move(popupView));
    }
    // A view that is gone yields a finished task, so a caller awaiting the show or the close goes
    // on instead of waiting for a popup that cannot answer.
    Runtime::Task<void> ShowAsync() override {
        if (auto* view = m_view.Get()) return view->ShowAsync();
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> CloseAsync() override {
        if (auto* view = m_view.Get()) return view->CloseAsync();
        return Runtime::CompletedTask();
    }
    void SelectGlobalLeaderboard(const JetpackRunLeaderboardRowList& rows) override {
        if (auto* view = m_view.Get()) view->SelectGlobalLeaderboard(rows);
    }
    void SelectLocalLeaderboard(const JetpackRunLeaderboardRowList& rows) override {
        if (auto* view = m_view.Get()) view->SelectLocalLeaderboard(rows);
    }
    void SetTicketAmount(const std::string& amount, bool hasTickets) override {
        if (auto* view = m_view.Get()) view->SetTicketAmount(amount, hasTickets);
    }
    void EnableStartButton(bool enable) override {
        if (auto* view = m_view.Get()) view->EnableStartButton(enable);
    }
    // Null when the view is gone or has no label; the presenter's constructor then makes no time
    // label. The pointer is not owned by the caller.
    UI::ITimeLabelView* TimeLeftLabel() override {
        auto* view = m_view.Get();
        return view != nullptr ? view->TimeLeftLabel() : nullptr;
    }
    void SetOnShowInfo(Action action) override {
        if (auto* view = m_view.Get()) view->SetOnShowInfo(std::move(action));
    }
    void SetOnClose(Action action) override {
        if (auto* view = m_view.Get()) view->SetOnClose(std::move(action));
    }
    void SetOnStart(Action action) override {
        if (auto* view = m_view.Get()) view->SetOnStart(std::move(action));
    }
    void SetOnDisabledStart(Action action) override {
        if (auto* view = m_view.Get()) view->SetOnDisabledStart(std::move(action));
    }
    void SetOnSelectLocalLeaderboard(Action action) override {
        if (auto* view = m_view.Get()) view->SetOnSelectLocalLeaderboard(std::move(action));
    }
    void SetOnSelectGlobalLeaderboard(Action action) override {
        if (auto* view = m_view.Get()) view->SetOnSelectGlobalLeaderboard(std::move(action));
    }

private:
    // Asked through Get() in each method and not cached as a plain pointer, because the scene can
    // destroy the view while the presenter still holds this handle.
    Engine::Ref<JetpackRunEventView> m_view;
};

}  // namespace

std::shared_ptr<JetpackRunEventPresenter> JetpackRunEventPopupFactory::Create(Pet::Jetpack::JetpackRunEventPtr event,
                                                                              JetpackRunEventViewContext context) {
    // Checked first because the event is handed to the level opener well before the presenter
    // makes its own check.
    if (!event) throw Runtime::ArgumentNullException("event");
    auto uiCore = EventPopupFactoryRequire<UI::IUICore>("UI core");
    auto controller = EventPopupFactoryRequire<EventController>("event controller");
    auto serverTime = EventPopupFactoryRequire<Commons::ServerTime::IServerTime>("server time");

    JetpackRunEventServices services;
    services.Localization = EventPopupFactoryRequire<Frameworks::Localization::ILocalizationAdapter>("localisation");
    services.AdvisoryBirdFactory = EventPopupFactoryRequire<StartScreen::IAdvisoryBirdPresenterFactory>("advisor bird");
    services.EventService = EventPopupFactoryRequire<Online::IJetpackRunEventService>("jetpack-run service");
    // These two are taken as found, null included. Without a hatchling provider the presenter
    // skips its pet check, and without a ticket bar it skips the showing and hiding.
    services.Hatchling = ::ServiceLocator<Hatchlings::IHatchlingProvider>::Service();
    services.TicketBar = ::ServiceLocator<IEventTicketBar>::Service();
    // The opener must be set before the presenter is made: the presenter's constructor takes its
    // event data from it and throws without it. It gets copies of the event and the server time,
    // which are moved on further down.
    services.LevelOpener = std::make_shared<JetpackRunLevelOpener>(
        event, EventPopupFactoryRequire<Hatchlings::IHatchlingScoreMultiplierProvider>("pet score multiplier"),
        EventPopupFactoryRequire<Player::ISlingshotController>("slingshot controller"), controller, services.Hatchling,
        serverTime);
    // With three nulls the description finds its services itself, so one that is missing shows up
    // when the info is opened and does not stop the lobby from being made.
    services.Description = std::make_shared<JetpackRunEventDescriptionFactory>(nullptr, nullptr, nullptr);
    services.TimeLabels =
        std::make_shared<UI::Components::TimeLabelPresenterFactory>(serverTime, services.Localization);
    // Moved last, after the level opener and the time labels have taken their copies; an earlier
    // move would hand them a null clock.
    services.ServerTime = std::move(serverTime);
    const auto replacements =
        controller->GetRunningEvents<GameServer::Common::Models::Events::RewardReplacementEventConfiguration>();
    // With several replacement events running, the first one is used. With none the field stays
    // null, and the presenter's out-of-tickets hint then shows nothing.
    if (!replacements.empty()) services.RewardReplacementEvent = replacements.front();

    UI::IFullScreenPopupStack* stack = uiCore->GetFullScreenPopupStack();
    if (stack == nullptr)
        throw Runtime::InvalidOperationException("No full-screen popup stack for the jetpack-run lobby.");
    JetpackRunEventView* view = stack->CreateAndInitButDontShow<JetpackRunEventView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The jetpack-run lobby could not be made.");
    // The popup component is optional here: without it the view is not given a popup handle, and
    // the presenter is made all the same.
    if (auto* popup = view->GameObject()->GetComponent<UI::GUIPopup>()) view->Init(MakeJetpackRunPopupHandle(popup));
    return JetpackRunEventPresenter::Create(std::make_shared<EventPopupFactoryViewHandle>(view), std::move(event),
                                            std::move(context), std::move(services));
}

}  // namespace Brask::Tezra::Events::JetpackRun
