/*
 * Dresses event icons from settings looked up by icon name, and drives the start-screen button
 * that wears them. Configure supplies the scene references and has to come before Init, which
 * reads them while wiring the click, countdown, icon, overlay and badge. The controller's end date
 * drives the base class's countdown, while its completed date decides what the label says. The
 * badge presenter made in Init is refreshed on each Update, and its tracker is released on either
 * way of destruction.
 */
#include "events/content/event_button/GUIEventButton.h"

#include <any>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "commons/system/ServiceLocator.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UICoordinator.h"
#include "ui/widgets/GUIHelper.h"
#include "ui/toolkit/ScrollViewHelpers.h"

namespace Brask::Tezra::Events::Content {

namespace {

namespace EventButtonModels = GameServer::Common::Models::Events;

Engine::Vector3 EventButtonVector(const EventIconVector& v) { return {v.x, v.y, v.z}; }

// A free coroutine, so that a click in progress holds its action and not the button.
Runtime::Task<void> EventButtonClick(std::shared_ptr<StartScreen::IEventButtonAction> action) {
    // The context sits in the coroutine frame, so the pointer handed to the action stays valid
    // until the awaited click has finished.
    StartScreen::StartupActionContext context;
    co_await action->OnButtonClickedAsync(&context);
}

}  // namespace

// --- the icon ---

EventIconInitializer::EventIconInitializer(std::shared_ptr<StartScreenPorts::IIconNameProvider> iconNameProvider,
                                           std::shared_ptr<IEventIconSettingRepository> repository)
    : m_iconNameProvider(std::move(iconNameProvider)), m_repository(std::move(repository)) {}

void EventIconInitializer::InitializeIcon(Engine::Widgets::Sprite& icon, const EventButtonModels::Event& event) {
    if (!m_iconNameProvider || !m_repository) return;
    std::optional<EventIconSettings> settings = m_repository->Load(m_iconNameProvider->GetIconNameByEvent(event));
    if (!settings) return;
    // The sprite is named before the switch because the pixel-perfect calls work on the sprite the
    // icon holds at that moment.
    icon.SetSpriteName(settings->SpriteName);
    switch (settings->SpriteSettingType) {
        case EventIconSpriteSettingType::None:
            break;
        case EventIconSpriteSettingType::PixelPerfect:
            icon.MakePixelPerfect();
            break;
        case EventIconSpriteSettingType::PixelPerfectLocal:
            UI::Toolkit::PanewareCustomExtensions::MakePixelPerfectLocal(icon);
            break;
        default:
            // An unknown value stops here with the new sprite name already set but the transform
            // not yet written.
            throw Runtime::ArgumentOutOfRangeException("SpriteSettingType");
    }
    // Written after the sizing, so the position, rotation and scale from the settings win over
    // anything the sizing changed. The rotation is given as Euler angles.
    Engine::Transform* transform = icon.Transform();
    transform->SetLocalPosition(EventButtonVector(settings->LocalPosition));
    transform->SetLocalEulerAngles(EventButtonVector(settings->LocalRotation));
    transform->SetLocalScale(EventButtonVector(settings->LocalScale));
}

std::shared_ptr<EventIconInitializer> EventIconInitializerFactory::Create(
    std::shared_ptr<StartScreenPorts::IIconNameProvider> iconNameProvider,
    EventIconSettingCollection settingCollection) {
    return std::make_shared<EventIconInitializer>(
        std::move(iconNameProvider),
        std::make_shared<EventIconSettingRepository>(std::move(settingCollection),
                                                     ::ServiceLocator<Commons::Logging::IDebugLogger>::Service()));
}

// --- the button ---

void GUIEventButton::Configure(UI::GUI::Button* button, Engine::Widgets::Sprite* icon,
                               Engine::GameObject* normalBackground, Engine::GameObject* purpleBackground,
                               UI::INotificationBadgeView* badgeView, Engine::Widgets::Label* overlayLabel,
                               EventIconSettingCollection iconSettings) {
    // Most references are held as Ref and fetched again at use, so a part that is null is skipped
    // by Init instead of being required.
    m_button = button;
    m_iconSprite = icon;
    m_normalBackground = normalBackground;
    m_purpleBackground = purpleBackground;
    m_badgeView = badgeView;
    m_overlayLabel = overlayLabel;
    m_iconSettings = std::move(iconSettings);
}

void GUIEventButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                          std::shared_ptr<UI::EventButtonControllerBase> controller,
                          std::shared_ptr<StartScreen::IEventButtonAction> action,
                          std::shared_ptr<StartScreenPorts::IIconNameProvider> iconNameProvider) {
    m_layer = std::move(layer);
    // Without a controller nothing below is wired, and m_controller stays as it was; the countdown
    // methods therefore test it before use.
    if (!controller) {
        GameObject()->SetActive(false);
        return;
    }
    Services& s = m_services;
    // Only empty entries are looked up, so services passed to SetServices before Init take
    // precedence. A service that is still missing turns off just the part that needs it.
    if (!s.ServerTime) s.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!s.Badges) s.Badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service();
    if (!s.VisibilityTracker)
        s.VisibilityTracker = ::ServiceLocator<UI::INotificationBadgeVisibilityTracker>::Service();
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.Coordinator) s.Coordinator = ::ServiceLocator<UI::UICoordinator>::Service();

    m_controller = std::move(controller);
    m_action = std::move(action);
    // The settings are copied here, not moved, so the button keeps its own collection after Init.
    m_iconInitializer = EventIconInitializerFactory::Create(std::move(iconNameProvider), m_iconSettings);

    if (auto* button = m_button.Get()) {
        // The click delegate captures the action alone, not the button, so a click never reaches
        // through a destroyed button. With no action the click completes at once.
        std::shared_ptr<StartScreen::IEventButtonAction> clickAction = m_action;
        button->SetClickAsyncDelegate(
            m_layer,
            [clickAction]() -> Runtime::Task<void> {
                if (!clickAction) return Runtime::CompletedTask();
                return EventButtonClick(clickAction);
            },
            s.Coordinator);
    }

    // The second argument is the whole span of the button: a start on day 1 and an end on day 8
    // give 7 days. The end may lie after the completed date, which leaves time for the completed
    // text.
    const Runtime::DateTime end = m_controller->ButtonEndDate();
    Engine::Ref<GUIEventButton> self(this);
    GUITimedButton::Init(
        end, end - m_controller->ButtonStartDate(), false, std::nullopt,
        [self] {
            // The Ref yields null once the button is destroyed, so a late callback does nothing.
            if (auto* live = self.Get()) live->OnCountdownComplete();
        },
        true, true);

    const EventButtonModels::Event& event = m_controller->Event();
    if (auto* icon = m_iconSprite.Get()) m_iconInitializer->InitializeIcon(*icon, event);
    // Other event types keep the backgrounds as the scene set them.
    if (event.Type == EventButtonModels::EventType::CostumeChestEvent) {
        if (auto* normal = m_normalBackground.Get()) normal->SetActive(false);
        if (auto* purple = m_purpleBackground.Get()) purple->SetActive(true);
    }

    if (auto* overlay = m_overlayLabel.Get()) {
        const std::string text = m_controller->OptionalOverlayingText();
        if (!text.empty()) overlay->SetText(text);
        // An empty text hides the label, so any text authored in the scene doesn't show.
        overlay->GameObject()->SetActive(!text.empty());
    }

    if (s.Badges && m_badgeView != nullptr) {
        // The presenter gets its own copy of the event, taken now. std::any matches types exactly,
        // so a reader has to ask for a shared_ptr to const Event.
        std::any data = std::make_shared<const EventButtonModels::Event>(event);
        m_badgePresenter = s.Badges->CreatePresenter(UI::NotificationBadgeType::SpecialEvents, m_badgeView, data);
    }
    // Visibility is settled once before tracking begins; without a presenter there is nothing to
    // track.
    if (m_badgePresenter) {
        m_badgePresenter->UpdateVisibility();
        if (s.VisibilityTracker) {
            m_badgeTracker = std::make_shared<UI::NotificationBadgeVisibilityEventTracker>(
                std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::StartScreenBirdCard,
                                                       UI::NotificationBadgeType::SpecialEvents},
                m_badgePresenter, s.VisibilityTracker);
            m_badgeTracker->Track();
        }
    }
}

void GUIEventButton::UpdateCountdownLabel() {
    Engine::Widgets::Label* label = CountdownLabel();
    if (label == nullptr || !m_controller || !m_services.ServerTime) return;
    const Runtime::DateTime now = m_services.ServerTime->Now();
    const Runtime::DateTime completed = m_controller->ButtonCompletedDate();
    // With completion at 12:00, 11:45 shows 15 minutes left; at exactly 12:00 the comparison fails
    // and the completed text appears.
    if (now < completed) {
        label->SetText(UI::GUIHelper::GetDesignedStringForOffer(completed - now));
    } else {
        label->SetText(Engine::Widgets::Localization::Get(COMPLETED_TEXT_KEY));
    }
}

void GUIEventButton::OnCountdownComplete() {
    // Only a hatchling fever announces its end, so that listeners can take up the changed score
    // multiplier.
    if (m_controller && m_controller->Event().Type == EventButtonModels::EventType::HatchlingFever && m_services.Events)
        m_services.Events->Send(Hatchling::HatchlingScoreMultiplierUpdatedEvent{});
}

void GUIEventButton::Update() {
    GUITimedButton::Update();
    // Polled on each Update, so the badge follows changes that nobody reports through
    // UpdateNotificationBadgeStatus.
    if (m_badgePresenter) m_badgePresenter->UpdateVisibility();
}

void GUIEventButton::UpdateNotificationBadgeStatus() {
    if (m_badgePresenter) m_badgePresenter->UpdateVisibility();
}

void GUIEventButton::DestroyButton() {
    // Tracking ends here without waiting for OnDestroy, which calls the same method again.
    StopBadgeTracking();
    Engine::Object::Destroy(GameObject());
}

void GUIEventButton::StopBadgeTracking() {
    if (m_badgeTracker) m_badgeTracker->UnTrack();
    // Dropping the tracker makes a second call do nothing, so DestroyButton and OnDestroy can both
    // come through here.
    m_badgeTracker.reset();
}

void GUIEventButton::OnDestroy() {
    // Covers a button destroyed without DestroyButton, for example along with its parent object.
    StopBadgeTracking();
    GUITimedButton::OnDestroy();
}

}  // namespace Brask::Tezra::Events::Content
