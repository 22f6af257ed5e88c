/*
 * Assembles the score screen in one pass: it collects the services, builds the out-of-tickets
 * hint, creates the hidden view on the popup stack and hands everything to a new presenter. The
 * services looked up through the require helper are fetched before the view is created, so a
 * missing one throws while the popup stack is still untouched. The presenter receives a handle
 * instead of the view itself, since the engine may destroy the view while the presenter still
 * calls it.
 */
#include "events/content/jetpack_run/JetpackRunScoreScreenPopupFactory.h"

#include <string>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/tick/ITimerService.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "events/content/jetpack_run/JetpackRunAdvisoryProvider.h"
#include "events/content/jetpack_run/JetpackRunPopupHandles.h"
#include "events/content/jetpack_run/JetpackRunScoreScreenView.h"
#include "events/core/analytics/JetpackRunAnalyticsLogger.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "player/slingshot/SlingshotController.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/IUICore.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

// Looks the service up once and turns a null result into an exception, so the code after it can
// use the pointer unchecked. The name is only for the message: "timer service" gives "The
// jetpack-run score screen needs the timer service."
template <class T>
std::shared_ptr<T> ScoreScreenPopupFactoryRequire(const char* name) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service)
        throw Runtime::InvalidOperationException(std::string("The jetpack-run score screen needs the ") + name + ".");
    return service;
}

// The presenter's destructor still calls the four handler setters, possibly after the engine has
// destroyed the view. Resolving the reference in each method turns those late calls into no-ops
// instead of a use of a dangling pointer.
class ScoreScreenPopupFactoryViewHandle final : public IJetpackRunScoreScreenView {
public:
    explicit ScoreScreenPopupFactoryViewHandle(JetpackRunScoreScreenView* view) : m_view(view) {}

    void Show(bool isHighScore, int32_t first, int32_t second, int32_t third) override {
        if (auto* view = m_view.Get()) view->Show(isHighScore, first, second, third);
    }
    void ToggleHatchlingBoost(bool boosted) override {
        if (auto* view = m_view.Get()) view->ToggleHatchlingBoost(boosted);
    }
    void SetSlingShotMultiplier(const std::string& text) override {
        if (auto* view = m_view.Get()) view->SetSlingShotMultiplier(text);
    }
    void SetHatchlingMultiplier(const std::string& text) override {
        if (auto* view = m_view.Get()) view->SetHatchlingMultiplier(text);
    }
    void SetTitle(const std::string& header, const std::string& subHeader) override {
        if (auto* view = m_view.Get()) view->SetTitle(header, subHeader);
    }
    void SetHighScore(const std::string& text) override {
        if (auto* view = m_view.Get()) view->SetHighScore(text);
    }
    void EnableStartButton(bool enable) override {
        if (auto* view = m_view.Get()) view->EnableStartButton(enable);
    }
    void SetTicketAmount(const std::string& amount, bool hasTickets) override {
        if (auto* view = m_view.Get()) view->SetTicketAmount(amount, hasTickets);
    }
    void SetOnClose(std::function<void()> handler) override {
        if (auto* view = m_view.Get()) view->SetOnClose(std::move(handler));
    }
    void SetOnStart(std::function<void()> handler) override {
        if (auto* view = m_view.Get()) view->SetOnStart(std::move(handler));
    }
    void SetOnDisabledStart(std::function<void()> handler) override {
        if (auto* view = m_view.Get()) view->SetOnDisabledStart(std::move(handler));
    }
    void SetOnSequenceFinished(std::function<void()> handler) override {
        if (auto* view = m_view.Get()) view->SetOnSequenceFinished(std::move(handler));
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        // With the view gone there is no tween to wait for. The finished task lets the presenter's
        // EndAfterTween continue, so the run is still ended.
        if (auto* view = m_view.Get()) return view->BackAfterTweenAsync();
        return Runtime::CompletedTask();
    }

private:
    Engine::Ref<JetpackRunScoreScreenView> m_view;
};

}  // namespace

std::shared_ptr<IJetpackRunScoreScreenView> MakeJetpackRunScoreScreenViewHandle(JetpackRunScoreScreenView* view) {
    return std::make_shared<ScoreScreenPopupFactoryViewHandle>(view);
}

std::shared_ptr<JetpackRunScoreScreenPresenter> JetpackRunScoreScreenPopupFactory::Create(
    Pet::Jetpack::JetpackRunEventPtr event, JetpackRunScoreScreenViewContext context) {
    if (!event) throw Runtime::ArgumentNullException("event");
    auto uiCore = ScoreScreenPopupFactoryRequire<UI::IUICore>("UI core");
    auto localization = ScoreScreenPopupFactoryRequire<Frameworks::Localization::ILocalizationAdapter>("localisation");
    auto controller = ScoreScreenPopupFactoryRequire<EventController>("event controller");
    auto advisoryBirds = ScoreScreenPopupFactoryRequire<StartScreen::IAdvisoryBirdPresenterFactory>("advisor bird");

    // Sounds stays unset here, so the presenter posts its intro sound through the audio port.
    JetpackRunScoreScreenPresenter::Services services;
    services.Hatchling =
        ScoreScreenPopupFactoryRequire<Hatchlings::IHatchlingScoreMultiplierProvider>("pet score multiplier");
    services.Slingshot = ScoreScreenPopupFactoryRequire<Player::ISlingshotController>("slingshot controller");
    // The presenter treats timer and server time as optional, but they are required here, so a
    // screen made by this factory has what its end check needs.
    services.Timer = ScoreScreenPopupFactoryRequire<Commons::Tick::ITimerService>("timer service");
    services.ServerTime = ScoreScreenPopupFactoryRequire<Commons::ServerTime::IServerTime>("server time");
    auto popupAnalytics = ScoreScreenPopupFactoryRequire<::Brask::Tezra::Analytics::IPopupAnalytics>("popup analytics");
    // Looked up without the require helper because null is a valid result: the presenter tests the
    // bar before each use.
    services.TicketBar = ::ServiceLocator<IEventTicketBar>::Service();
    // The presenter reads tickets and high score from this component and writes the spent ticket,
    // the attempt and a new high score back to it.
    services.EventData = controller->GetEventDataComponent<JetpackRunEventData>(*event);
    // The screen closes at the start of the grace period, not at its end: an end date of 12:00
    // with a grace period of two hours gives 10:00.
    services.EventEnd = event->EndDate - event->GracePeriod;
    services.Analytics =
        ::Brask::Tezra::JetpackRun::Analytics::JetpackRunAnalyticsLoggerFactory::Create(*event, popupAnalytics);

    RewardReplacementEventPtr replacement;
    const auto replacements =
        controller->GetRunningEvents<GameServer::Common::Models::Events::RewardReplacementEventConfiguration>();
    // With no such event running, replacement stays null and the advisory provider is built all
    // the same. With several, the ones after the first are ignored.
    if (!replacements.empty()) replacement = replacements.front();
    auto advisory = std::make_shared<JetpackRunAdvisoryProvider>(replacement, localization, advisoryBirds);
    // The lambda owns a share of the provider, which keeps it alive for as long as the presenter
    // holds the callback.
    services.ShowOutOfTicketsAdvisory = [advisory] { advisory->ShowOutOfTicketsAdvisory(); };
    // Moved only now because the advisory provider above is built from the same pointer; moving it
    // earlier would hand that provider null.
    services.Localization = std::move(localization);

    UI::IFullScreenPopupStack* stack = uiCore->GetFullScreenPopupStack();
    if (stack == nullptr) throw Runtime::InvalidOperationException("No full-screen popup stack for the score screen.");
    JetpackRunScoreScreenView* view = stack->CreateAndInitButDontShow<JetpackRunScoreScreenView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The jetpack-run score screen could not be made.");
    // The popup is looked for on the view's own game object. Without one, Init is skipped and the
    // screen is still made.
    if (auto* popup = view->GameObject()->GetComponent<UI::GUIPopup>()) {
        view->Init(MakeJetpackRunPopupHandle(popup));
    }
    services.View = MakeJetpackRunScoreScreenViewHandle(view);
    // The caller has to keep the returned presenter while the screen is in use, because its
    // destructor takes the button handlers off the view.
    return std::make_shared<JetpackRunScoreScreenPresenter>(std::move(services), std::move(context));
}

}  // namespace Brask::Tezra::Events::JetpackRun
