/*
 * Wires two start-screen buttons to their services, clicks and events. Each Init first fills in
 * missing services, then gives its button a click handler that finds the owner through an
 * Engine::Ref, so a click after the owner is gone does nothing. An open event registered in Awake
 * is turned into a click on the daily challenge button, which leads to OpenAsync and the launcher.
 * The maintenance button feeds the announced time to the countdown of its base class, and the time
 * left decides whether a press shows a popup.
 */
#include "shell/start_screen/StartScreenFeatureButtons.h"

#include "shell/start_screen/StartScreenWidgetHelpers.h"

#include <string>
#include <utility>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "platform/screens/GameMaintenanceInfo.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/ports/saga/FeatureGates.h"
#include "runtime/Exception.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "server/client/config/ApiGatewayConfiguration.h"
#include "shell/badges/NotificationBadgePresenterFactory.h"
#include "shell/start_screen/GUIButtonLock.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIErrorPopup.h"

namespace Brask::Tezra::StartScreen {

using namespace WidgetHelpers;

namespace {

void SetActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const Engine::Ref<Engine::GameObject>& object : objects)
        if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// Works on a copy, so the receiver keeps its gaps until the caller assigns the result back, as
// both Init methods do.
FeatureButtonServices FeatureButtonServices::Resolved() const {
    FeatureButtonServices s = *this;
    Fill(s.FeatureAccess);
    Fill(s.FeatureGates);
    Fill(s.FeatureUnlockTutorials);
    Fill(s.GameData);
    Fill(s.ServerTime);
    Fill(s.Localization);
    // Localization is the one service with a fallback, which lets ButtonPressed dereference it
    // after Init without a check.
    if (!s.Localization) s.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    return s;
}

// --- GUIDailyScoreChallengeButton ---

void GUIDailyScoreChallengeButton::Awake() {
    KXBehaviour::Awake();
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    // The handler captures a bare this, so OnDestroy has to remove it by the key kept here.
    if (m_events)
        m_openKey = m_events->RegisterHandler<RequestDailyScoreChallengeOpenEventArgs>(
            [this](const RequestDailyScoreChallengeOpenEventArgs& args) { GoToDailyScoreEvent(args); });
}

void GUIDailyScoreChallengeButton::OnDestroy() {
    if (m_events && m_openKey) m_events->RemoveHandler<RequestDailyScoreChallengeOpenEventArgs>(*m_openKey);
    m_openKey.reset();
    // Tracking is ended explicitly before the pointer is dropped, and the base class is torn down
    // last, the reverse of Awake.
    if (m_badgeVisibilityEventTracker) m_badgeVisibilityEventTracker->UnTrack();
    m_badgeVisibilityEventTracker.reset();
    KXBehaviour::OnDestroy();
}

// A missing access controller counts as no access, unlike a missing feature gate, which counts as
// open.
bool GUIDailyScoreChallengeButton::HasAccess() const {
    return m_services.FeatureAccess && m_services.FeatureAccess->HasAccess(Backend::Compliance::AQBFeatureAccess::AQB);
}

void GUIDailyScoreChallengeButton::Init(
    std::shared_ptr<UI::UIInteractionLayer> layer,
    std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> dailyScoreChallengeLauncher) {
    // Must come before HasAccess, which reads the access controller filled in here.
    m_services = m_services.Resolved();
    if (!HasAccess()) return;
    // Checked after the access test, so a null launcher is accepted as long as the player has no
    // access.
    if (!dailyScoreChallengeLauncher) throw Runtime::ArgumentNullException("dailyScoreChallengeLauncher");
    m_dailyScoreChallengeLauncher = std::move(dailyScoreChallengeLauncher);

    // A feature without a gate of its own is open.
    std::shared_ptr<Saga::IFeatureGate> gate =
        m_services.FeatureGates ? m_services.FeatureGates->GetGate(FeatureUnlock::FeatureUnlock::AquilorsBootcamp)
                                : nullptr;
    // The gate is asked once, so the unlocked flag and the goal given to the lock come from the
    // same answer.
    const Saga::FeatureAccessResult access = gate ? gate->RequestAccess() : Saga::FeatureAccessResult{true, 0, {}};
    const bool tutorialQueued =
        m_services.FeatureUnlockTutorials &&
        m_services.FeatureUnlockTutorials->IsTutorialQueuedForFeature(FeatureUnlock::FeatureUnlock::AquilorsBootcamp);
    // While the unlock tutorial waits the button stays locked; the tutorial plays the unlock.
    if (GUIButtonLock* lock = m_buttonLock.Get())
        lock->Init(access.IsUnlocked && !tutorialQueued, access.UnlockGoal, LOCKED_STATE, UNLOCKED_STATE);

    if (UI::GUI::Button* clickable = m_dailyScoreChallengeButton.Get()) {
        Engine::Ref<GUIDailyScoreChallengeButton> self(this);
        clickable->SetClickAsyncDelegate(layer, [self]() -> Runtime::Task<void> {
            GUIDailyScoreChallengeButton* button = self.Get();
            return button != nullptr ? button->OpenAsync() : Runtime::CompletedTask();
        });
    }

    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        m_services.GameData ? m_services.GameData->TweakData() : nullptr;
    // Without tuning data this is false, so the elements without text are shown. The two lists
    // always get opposite values.
    const bool showLabels = tweak && tweak->ShowLabelsOnStartScreenButtons;
    SetActive(m_labelElements, showLabels);
    SetActive(m_nonTextElements, !showLabels);

    // The presenter has to exist before TrackBadgeVisibility, which returns at once without one.
    // With no badge in the scene, later badge updates find no presenter and do nothing.
    if (UI::NotificationBadgeView* badge = m_notificationBadge.Get()) {
        m_notificationBadgePresenter =
            UI::NotificationBadge::NotificationBadgePresenterFactory(UI::NotificationBadgeType::EnterAquilor, badge)
                .CreatePresenter({});
        TrackBadgeVisibility();
    }
}

// Access is asked again at the click, since the answer may differ from the one at Init. The
// launcher is empty when Init stopped early.
Runtime::Task<void> GUIDailyScoreChallengeButton::OpenAsync() {
    if (!HasAccess() || !m_dailyScoreChallengeLauncher) return Runtime::CompletedTask();
    return m_dailyScoreChallengeLauncher->GoToDailyScoreChallengeAsync(Transform());
}

void GUIDailyScoreChallengeButton::UpdateNotificationStatus() {
    if (HasAccess()) UpdateNotificationBadge();
}

// Does not test access itself; UpdateNotificationStatus is the entry that does. Without access
// Init creates no presenter, so this then has nothing to update.
void GUIDailyScoreChallengeButton::UpdateNotificationBadge() {
    if (m_notificationBadgePresenter) m_notificationBadgePresenter->UpdateVisibility(true);
}

// Goes through the button instead of calling OpenAsync, so an event and a real click take the same
// path.
void GUIDailyScoreChallengeButton::GoToDailyScoreEvent(const RequestDailyScoreChallengeOpenEventArgs&) {
    if (UI::GUI::Button* clickable = m_dailyScoreChallengeButton.Get()) clickable->PerformClick();
}

void GUIDailyScoreChallengeButton::SetInTutorialMode(bool inTutorial) {
    // The scale is set outright, not multiplied: two calls with true leave 0.1, not 0.01, and
    // false sets 1.
    const float scale = inTutorial ? 0.1f : 1.0f;
    Transform()->SetLocalScale({scale, scale, scale});
    if (Engine::Collider* collider = m_collider.Get()) collider->SetEnabled(!inTutorial);
}

void GUIDailyScoreChallengeButton::ManualAnimationLock() {
    if (GUIButtonLock* lock = m_buttonLock.Get()) lock->ManualAnimationLock();
}

void GUIDailyScoreChallengeButton::Unlock() {
    if (GUIButtonLock* lock = m_buttonLock.Get()) lock->Unlock();
}

void GUIDailyScoreChallengeButton::TrackBadgeVisibility() {
    if (!m_notificationBadgePresenter) return;
    // Init already calls this, and it is public, so an earlier tracker is ended first; otherwise a
    // second call would leave two tracking the same presenter.
    if (m_badgeVisibilityEventTracker) m_badgeVisibilityEventTracker->UnTrack();
    m_badgeVisibilityEventTracker =
        UI::NotificationBadge::StartScreenNotificationBadgeHelper::TrackVisibility(m_notificationBadgePresenter);
}

bool GUIDailyScoreChallengeButton::IsButtonEnabled() const {
    UI::GUI::Button* clickable = m_dailyScoreChallengeButton.Get();
    return clickable != nullptr && clickable->IsEnabled();
}

// --- GUIUpcomingMaintenanceButton ---

void GUIUpcomingMaintenanceButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer) {
    m_services = m_services.Resolved();
    std::shared_ptr<Player::GameMasterData> master =
        m_services.GameData ? m_services.GameData->GameMasterData() : nullptr;
    // Stays null without game data or master data; both users of the configuration check for that.
    m_apiGatewayConfiguration = master ? master->ApiGatewayConfiguration : nullptr;
    if (UI::GUI::Button* clickable = button.Get()) {
        Engine::Ref<GUIUpcomingMaintenanceButton> self(this);
        clickable->SetClickDelegate(layer, [self]() -> std::shared_ptr<UI::UIOperation> {
            GUIUpcomingMaintenanceButton* maintenance = self.Get();
            return maintenance != nullptr ? maintenance->ButtonPressed() : std::make_shared<UI::FinishedOperation>();
        });
    }
    // Runs last because it reads the configuration and the server clock set above.
    InitUpcomingMaintenanceButton();
}

void GUIUpcomingMaintenanceButton::InitUpcomingMaintenanceButton() {
    // The null checks stand first because the call dereferences both pointers. On this return no
    // countdown is started.
    if (!m_apiGatewayConfiguration || !m_services.ServerTime ||
        !Platform::GameMaintenanceInfo::HasUpcomingMaintenance(*m_apiGatewayConfiguration, *m_services.ServerTime))
        return;
    const Runtime::DateTime maintenance = m_apiGatewayConfiguration->ExpectedMaintenanceTime;
    Engine::Ref<GUIUpcomingMaintenanceButton> self(this);
    // The duration is measured on the server clock: a maintenance at 14:00, seen at 13:15 server
    // time, gives a countdown of 45 minutes.
    GUITimedButton::Init(maintenance, maintenance - m_services.ServerTime->Now(), false, std::nullopt, [self] {
        if (GUIUpcomingMaintenanceButton* maintenanceButton = self.Get())
            maintenanceButton->CountdownCompleteCallback();
    });
}

// Hides just the label; the click handler stays in place, and ButtonPressed then shows no popup
// once no time is left.
void GUIUpcomingMaintenanceButton::CountdownCompleteCallback() { SetLabelActive(false); }

std::shared_ptr<UI::UIOperation> GUIUpcomingMaintenanceButton::ButtonPressed() {
    if (TimeLeft().TotalSeconds() > 0.0 && m_apiGatewayConfiguration) {
        const std::string message = Platform::GameMaintenanceInfo::GetUpcomingMaintenanceMessage(
            *m_apiGatewayConfiguration, *m_services.Localization);
        UI::GUIErrorPopup::Show(UI::GUIErrorPopup::ButtonConfiguration::Back, std::string(POPUP_TITLE_KEY), message);
    }
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace Brask::Tezra::StartScreen
