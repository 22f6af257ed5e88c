/*
 * Runs the clan climb's banner from launch to destruction. The launcher finds a view in the loaded
 * scenes, builds a presenter around it and keeps that presenter alive. The view turns button
 * clicks into events; the presenter answers them by opening the event popup or the tower, and its
 * countdown destroys the view at the event's end. The view's destruction comes back as an event
 * that makes the presenter unbind and forget the view.
 */
#include "events/core/clan_climb/ClanClimbBanner.h"

#include <exception>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "events/core/clan_climb/ClanClimbEventPopup.h"
#include "events/core/clan_climb/ClanClimbProvider.h"
#include "events/ports/tower_of_fortune/TowerLiveEvents.h"
#include "runtime/tasks/Task.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::Events::ClanClimb::UI::Banner {

namespace {

constexpr const char* kClanClimbBannerLogTag = "[ClanClimbBanner] ";

// Fits a plain event to the button's asynchronous click delegate. The returned task is already
// complete, so the click does not wait for the popup or the tower to open.
Runtime::Task<void> ClanClimbBannerRaise(const Runtime::Event<>& event) {
    if (event.HasSubscribers()) event.Raise();
    return Runtime::CompletedTask();
}

}  // namespace

// --- view ---

void ClanClimbBannerView::SetButtonListeners(std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer) {
    // Either button may be missing from the scene; the other still works. The delegates capture
    // the raw view, so they must not run after it is gone.
    if (rezidEdUrereruButton)
        rezidEdUrereruButton->SetClickAsyncDelegate(
            layer, [this] { return ClanClimbBannerRaise(OnRezidEdUrereruButtonPressed); });
    if (leaderBoardButton)
        leaderBoardButton->SetClickAsyncDelegate(layer,
                                                 [this] { return ClanClimbBannerRaise(OnOpenPopupButtonPressed); });
}

void ClanClimbBannerView::Show() {
    if (GameObject() != nullptr) GameObject()->SetActive(true);
}

// Destroys the whole game object, not only this component.
void ClanClimbBannerView::Destroy() {
    if (GameObject() != nullptr) Engine::Object::Destroy(GameObject());
}

void ClanClimbBannerView::OnDestroy() {
    if (OnViewDisposed.HasSubscribers()) OnViewDisposed.Raise();
}

// --- presenter ---

ClanClimbBannerPresenter::ClanClimbBannerPresenter(
    IClanClimbBannerView& view, std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer,
    std::shared_ptr<::Brask::Tezra::UI::Components::ITimeLabelPresenter> timeLabelPresenter,
    std::shared_ptr<ClanClimbProvider> provider,
    std::shared_ptr<LeaderboardPopup::ClanClimbEventPopupFactory> eventPopupFactory)
    : m_view(&view),
      m_layer(std::move(layer)),
      m_timeLabelPresenter(std::move(timeLabelPresenter)),
      m_provider(std::move(provider)),
      m_eventPopupFactory(std::move(eventPopupFactory)) {}

// The subscriptions capture a raw pointer to this presenter, so they must be cut before it goes.
// The view itself is left in place.
ClanClimbBannerPresenter::~ClanClimbBannerPresenter() {
    UnregisterListeners();
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
}

// Binds the buttons first, so they work even without a time label. In that case no countdown
// starts, and the presenter does not destroy the banner when the event ends.
void ClanClimbBannerPresenter::Initialize() {
    if (m_view == nullptr) return;
    m_view->SetButtonListeners(m_layer);
    RegisterListeners();
    if (!m_timeLabelPresenter) return;
    // A strong pointer in the callback would let the presenter's own time label keep it alive.
    // weak_from_this needs a shared_ptr to own the presenter already; otherwise the lock fails and
    // the countdown's end does nothing.
    std::weak_ptr<ClanClimbBannerPresenter> weak = weak_from_this();
    m_timeLabelPresenter->StartUpdate(m_provider->GetEventEndDate(), [weak] {
        auto self = weak.lock();
        if (self && self->m_view != nullptr) self->m_view->Destroy();
    });
}

void ClanClimbBannerPresenter::Show() {
    if (m_view != nullptr) m_view->Show();
}

void ClanClimbBannerPresenter::RegisterListeners() {
    if (m_view == nullptr) return;
    // Raised on the main thread while the view lives; the view's destruction unbinds first.
    m_popupSubscription = m_view->OnOpenPopupButtonPressed.Subscribe([this] { OnPopupButtonPressed(); });
    m_towerSubscription = m_view->OnRezidEdUrereruButtonPressed.Subscribe([this] { OnGoToRezidEdUrereruPressed(); });
    // With the pointer cleared, a later Show, Initialize or countdown end does nothing, since each
    // tests it first.
    m_disposedSubscription = m_view->OnViewDisposed.Subscribe([this] {
        Dispose();
        m_view = nullptr;
    });
}

void ClanClimbBannerPresenter::UnregisterListeners() {
    m_popupSubscription.Disconnect();
    m_towerSubscription.Disconnect();
    m_disposedSubscription.Disconnect();
}

// A missing factory is logged as an error, while a factory that yields no popup ends the press
// silently.
void ClanClimbBannerPresenter::OnPopupButtonPressed() {
    if (!m_eventPopupFactory) {
        Engine::Debug::LogError(std::string(kClanClimbBannerLogTag) + "There is no event popup to open.");
        return;
    }
    std::shared_ptr<LeaderboardPopup::ClanClimbEventPopupPresenter> popup = m_eventPopupFactory->Create();
    if (!popup) return;
    // The callback shares ownership of the popup, which would otherwise lose its last owner here
    // when this method returns. Nobody awaits the task, so a failure is logged here.
    Utility::Async::AsyncHelper::ExecuteAsync(
        [popup] { return popup->InitializeAsync(); }, {},
        [](std::exception_ptr error) {
            Engine::Debug::LogError(std::string(kClanClimbBannerLogTag) + "The event popup failed.");
            Engine::Debug::LogException(error);
        });
}

void ClanClimbBannerPresenter::OnGoToRezidEdUrereruPressed() {
    // Looked up at each press and not kept, so a tower registered after the banner's launch is
    // still found.
    std::shared_ptr<RezidEdUrereru::ITowerOpenableFeature> tower =
        ::ServiceLocator<RezidEdUrereru::ITowerOpenableFeature>::Service();
    if (!tower) {
        Engine::Debug::LogError(std::string(kClanClimbBannerLogTag) + "The Tower of Fortune cannot be opened here.");
        return;
    }
    Utility::Async::AsyncHelper::ExecuteAsync([tower] { return tower->OpenAsync(); });
}

// --- launcher ---

ClanClimbBannerLauncher::ClanClimbBannerLauncher(
    std::shared_ptr<ClanClimbProvider> provider,
    std::shared_ptr<LeaderboardPopup::ClanClimbEventPopupFactory> eventPopupFactory)
    : m_provider(std::move(provider)), m_eventPopupFactory(std::move(eventPopupFactory)) {}

// False without a provider. Launch makes its own check that the event runs, so it does not rely on
// this one having been called.
bool ClanClimbBannerLauncher::ShouldLaunch() {
    return m_provider && (m_provider->IsRunningNotInGrace() || m_provider->IsInGrace());
}

void ClanClimbBannerLauncher::Launch(std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer) {
    const std::vector<ClanClimbBannerView*> views = Engine::Object::FindObjectsOfType<ClanClimbBannerView>(true);
    if (views.empty()) {
        Engine::Debug::LogWarning(std::string(kClanClimbBannerLogTag) + "No banner is in the loaded scenes.");
        return;
    }
    if (!m_provider || !m_provider->IsRunning()) {
        Engine::Debug::LogWarning(std::string(kClanClimbBannerLogTag) + "No clan climb runs; the banner stays hidden.");
        return;
    }
    // With several banners loaded, only the first is bound and shown.
    ClanClimbBannerView* view = views.front();
    std::shared_ptr<::Brask::Tezra::UI::Components::ITimeLabelPresenter> timeLabel;
    auto* timeLabelView =
        view->GameObject() != nullptr
            ? view->GameObject()->GetComponentInChildren<::Brask::Tezra::UI::Components::TimeLabelView>()
            : nullptr;
    // The label is optional: without one the presenter gets a null time label and starts no
    // countdown.
    if (timeLabelView != nullptr) {
        ::Brask::Tezra::UI::Components::TimeLabelPresenterFactory factory(
            ::ServiceLocator<Commons::ServerTime::IServerTime>::Service(),
            std::make_shared<Frameworks::Localization::LocalizationAdapter>());
        timeLabel = factory.Create(*timeLabelView);
    }
    // The assignment drops the previous presenter, whose destructor unbinds it unless someone else
    // still holds it. This happens before Initialize, so on a second launch over the same view one
    // press does not open two popups.
    m_presenter = std::make_shared<ClanClimbBannerPresenter>(*view, std::move(layer), std::move(timeLabel), m_provider,
                                                             m_eventPopupFactory);
    // Comes after make_shared, because the countdown needs the shared owner, and before Show, so
    // the buttons are bound by the time the banner is activated.
    m_presenter->Initialize();
    m_presenter->Show();
}

// The key is a string independent of the C++ class name, so renaming the class must not change it.
void RegisterClanClimbBannerSceneComponents() {
    Engine::ComponentRegistry::Register<ClanClimbBannerView>("Events.ClanClimbBannerView");
}

}  // namespace Brask::Tezra::Events::ClanClimb::UI::Banner
