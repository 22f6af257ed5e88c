/*
 * Builds and runs the menu that lies over the saga map: the start-level, back-to-start and piggy
 * bank buttons and the chapter screen. CreateGUIMainMenu wires the objects under an inactive root
 * and then activates it; GUIMainMenu::Init must follow, since it brings the interaction layer and
 * binds the clicks, and SetToWorldMap passes that same layer on. Afterwards events drive the
 * state: avatar moves, energy ticks, quest completions and map-event changes reach the start-level
 * button, while animation requests reach the back button and the anchors. Handlers registered on
 * the event bus are removed when their owners are torn down.
 */
#include "shell/map_menu/GUIMainMenu.h"

#include "shell/start_screen/StartScreenWidgetHelpers.h"

#include <exception>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/ui/Screen.h"
#include "engine/animation/Animator.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "engine/ui/Collider.h"
#include "game/deck/ports/shell/BadgePresenters.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"
#include "player/controller/IGameDataProvider.h"
#include "saga/map/GUIChapterScreen.h"
#include "saga/map/WorldMapController.h"
#include "saga/map/WorldMapEvents.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveControllerServices.h"
#include "saga/screens/EnergyBadge.h"
#include "saga/screens/WorldMapButtons.h"
#include "shell/app/GamepadInput.h"
#include "shell/map_menu/StartLevelAction.h"
#include "store/billing/PiggyBankScreens.h"
#include "store/billing/PiggyBankViews.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/PopupEvents.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/saga/SagaMapEvents.h"
#include "ui/ports/shell/ShellEvents.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace Brask::Tezra::StartScreen {

using namespace WidgetHelpers;

namespace {

// The hub's treasure trove is the event that answers the treasure trove's controller port.
bool IsTreasureTrove(const Saga::ISagaMapEvent& sagaEvent) {
    return dynamic_cast<const Saga::IPigsTreasureTroveController*>(&sagaEvent) != nullptr;
}

}  // namespace

// Works on a copy and fills just the services that are still null, so what the caller supplied
// wins over the locator. A service can be null even afterwards, which is why the code below tests
// each one before use.
StartLevelButtonServices StartLevelButtonServices::Resolved() const {
    StartLevelButtonServices s = *this;
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.Energy) s.Energy = ::ServiceLocator<Saga::IEnergyProvider>::Service();
    if (!s.Quests) s.Quests = ::ServiceLocator<Saga::Quests::SagaQuestsController>::Service();
    if (!s.MapEvents) s.MapEvents = ::ServiceLocator<Saga::SagaMapEventController>::Service();
    if (!s.StatusListener) s.StatusListener = ::ServiceLocator<Saga::ISagaEventStatusListener>::Service();
    if (!s.Badges) s.Badges = ::ServiceLocator<INotificationBadgePresenterFactory>::Service();
    if (!s.TweakData) {
        // Tweak data is taken from a provider that is already initialized and is otherwise left
        // null, in which case PlayFromSagaMap answers true.
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        if (gameData && gameData->IsInitialized()) s.TweakData = gameData->TweakData();
    }
    return s;
}

// --- GUIStartLevelButton ---

bool GUIStartLevelButton::PlayFromSagaMap() const {
    // The tuning's built-in default plays from the map.
    return !m_services.TweakData || m_services.TweakData->PlayFromSagaMap;
}

void GUIStartLevelButton::Start() { SetUp(); }

// Reached from both Start and Init, in whichever order they come. The flag turns the second call
// into a no-op, so the services are resolved once and no handler is registered twice.
void GUIStartLevelButton::SetUp() {
    if (m_setUp) return;
    m_setUp = true;
    m_services = m_services.Resolved();
    // With play from the map tuned off, the button's whole object goes inactive. The registrations
    // below are made all the same, so OnDestroy has the same work in both cases.
    GameObject()->SetActive(PlayFromSagaMap());
    if (m_services.Events) {
        m_avatarMoveKey = m_services.Events->RegisterHandler<Saga::AvatarMoveEventArgs>(
            std::function<void(const Saga::AvatarMoveEventArgs&)>(
                [this](const Saga::AvatarMoveEventArgs& args) { OnAvatarMove(args); }));
    }
    if (m_services.Quests) m_services.Quests->AddQuestCompletionHandler(this);
    if (m_services.StatusListener) {
        m_statusToken = m_services.StatusListener->RegisterToSagaEventStatusChange(
            [this](Saga::ISagaMapEvent& sagaEvent, bool isActive) { OnSagaMapEventStatusUpdate(sagaEvent, isActive); });
    }
    // Hooked up if saga energy is on at set-up. Each tick checks the energy for the badge's level
    // again, so the button can unlock when energy has come back, without waiting for the avatar to
    // move.
    if (m_services.Energy && m_services.Energy->IsSagaEnergyEnabled()) {
        if (auto* badge = m_energyBadge.Get()) {
            badge->OnTick = [this](int32_t levelNumber) { UpdateButtonStateBasedOnSagaEnergy(levelNumber); };
        }
    }
    if (auto* lockBadge = m_lockBadge.Get()) lockBadge->SetActive(false);
    UpdateEventEffect();
    if (auto* tween = m_tween.Get()) {
        // Once: the first finished show tells the app shell the button is in.
        m_tweenFinishedId = tween->AddOnFinished(
            [this] {
                MenuRoot::isStartButtonAnimFinish = true;
                // The one-shot listener is spent by now; 0 is the value that tells OnDestroy there
                // is none left to remove.
                m_tweenFinishedId = 0;
            },
            true);
    }
}

void GUIStartLevelButton::Init(std::shared_ptr<UI::UIInteractionLayer> uiLayer, IStartLevelAction* startLevelAction,
                               std::function<void()> onActionComplete) {
    // Start may not have run yet, and the badge factory used next may have to come from the
    // locator, so set-up is forced first.
    SetUp();
    if (m_services.Badges && m_notificationBadge.Get() != nullptr) {
        m_notificationBadgePresenter =
            m_services.Badges->CreatePresenter(UI::NotificationBadgeType::PlaySagaMap, m_notificationBadge.Get(), {});
    }
    UI::GUI::Button* button = m_button.Get();
    if (button == nullptr) return;
    // The delegate holds the action as a raw pointer, so the action must live for as long as the
    // button can be pressed. Without an action a press yields an operation that has already
    // finished.
    UI::ClickDelegate press = [startLevelAction, onActionComplete]() -> std::shared_ptr<UI::UIOperation> {
        if (startLevelAction == nullptr) return std::make_shared<UI::FinishedOperation>();
        return startLevelAction->OnStartLevelPressed(onActionComplete);
    };
    button->SetClickDelegate(uiLayer, press);
    // The disabled button gets the same delegate, so a press while energy or a quest blocks the
    // level still reaches the action, which can then respond to it.
    button->SetDisabledClickDelegate(uiLayer, press);
}

void GUIStartLevelButton::Show() {
    // SetUp has made the object inactive in this case, so there is nothing to tween in.
    if (!PlayFromSagaMap()) return;
    if (auto* tween = m_tween.Get()) tween->Play(true);
    UpdateNotificationBadgeVisibility();
    UpdateStreakEffectVisibility();
}

void GUIStartLevelButton::Hide() {
    if (!PlayFromSagaMap()) return;
    // Runs the tween of Show backwards, so one tween serves both directions.
    if (auto* tween = m_tween.Get()) tween->Play(false);
}

void GUIStartLevelButton::UpdateNotificationBadgeVisibility() {
    // The presenter exists once Init has found both a badge factory and a badge view; until then
    // this does nothing.
    if (m_notificationBadgePresenter) m_notificationBadgePresenter->UpdateVisibility(true);
}

void GUIStartLevelButton::HideNotificationBadge() {
    if (m_notificationBadgePresenter) m_notificationBadgePresenter->HideNotification();
}

void GUIStartLevelButton::UpdateStreakEffectVisibility() {
    if (auto* effect = m_fullStreakEffect.Get()) effect->SetActive(false);
}

void GUIStartLevelButton::OnAvatarMove(const Saga::AvatarMoveEventArgs& args) {
    // The struct is filled by position, so the three numbers must stay in the order of its fields:
    // a swap of two could compile unnoticed and check the wrong level.
    UpdateWithLevelPointInfo(
        Saga::LevelPointInfo{args.NewTotalLevelNumber, args.NewLevelNumber, args.NewChapterNumber});
}

// Energy is judged by the total level number, quests by the chapter and the number within it. Each
// check refreshes the button, so the first refresh may still use the quest of the previous level;
// the quest check that follows settles the state within the same call.
void GUIStartLevelButton::UpdateWithLevelPointInfo(const Saga::LevelPointInfo& info) {
    if (auto* badge = m_energyBadge.Get()) badge->SetLevelNumber(info.TotalLevelNumber);
    UpdateStreakEffectVisibility();
    UpdateButtonStateBasedOnSagaEnergy(info.TotalLevelNumber);
    UpdateButtonStateBasedOnSagaQuests(info.ChapterNumber, info.LevelNumberInChapter);
}

void GUIStartLevelButton::UpdateButtonStateBasedOnSagaEnergy(int32_t levelNumber) {
    // Without an energy service, or with saga energy switched off, energy does not lock the
    // button.
    m_isLockedByEnergy = m_services.Energy && m_services.Energy->IsSagaEnergyEnabled() &&
                         !m_services.Energy->HasEnoughEnergyToEnterLevel(levelNumber);
    UpdateButtonState();
}

void GUIStartLevelButton::UpdateButtonStateBasedOnSagaQuests(int32_t chapterNumber, int32_t levelNumber) {
    std::shared_ptr<Saga::Quests::ISagaQuest> quest =
        m_services.Quests ? m_services.Quests->TryGetQuest(chapterNumber, levelNumber) : nullptr;
    // A missing or completed quest is stored as null, so moving to a level without a quest also
    // clears the one left from the level before.
    m_sagaQuestCurrent = quest && !quest->IsCompleted() ? std::move(quest) : nullptr;
    UpdateButtonState();
}

// The stored quest is asked again at each update, since it may have been completed after it was
// stored.
bool GUIStartLevelButton::QuestBlocks() const { return m_sagaQuestCurrent && !m_sagaQuestCurrent->IsCompleted(); }

// Joins the two locks. Either one disables the button, but the lock badge stands for the quest
// alone: with too little energy and no open quest the button is disabled and the badge stays
// hidden; with an open quest the badge shows, whatever the energy.
void GUIStartLevelButton::UpdateButtonState() {
    const bool questBlocks = QuestBlocks();
    if (auto* button = m_button.Get()) button->SetEnabled(!m_isLockedByEnergy && !questBlocks, true);
    if (auto* lockBadge = m_lockBadge.Get()) lockBadge->SetActive(questBlocks);
}

void GUIStartLevelButton::HandleSagaQuestCompletion(const std::shared_ptr<Saga::Quests::ISagaQuest>& quest) {
    if (!m_sagaQuestCurrent || !quest) return;
    // The quests controller makes a new quest object at each lookup, so the completed quest is
    // recognised by its chapter and id, not by identity; it no longer blocks.
    const bool same = quest == m_sagaQuestCurrent || (quest->ChapterId() == m_sagaQuestCurrent->ChapterId() &&
                                                      quest->QuestId() == m_sagaQuestCurrent->QuestId());
    if (!same) return;
    // Dropped before the refresh, because this stored object may still report itself as open. With
    // it gone, energy alone decides whether the button is enabled.
    m_sagaQuestCurrent.reset();
    UpdateButtonState();
}

// Sets the starting state from the events already active at set-up; later changes arrive through
// OnSagaMapEventStatusUpdate. Without a map-event controller the effect is off.
void GUIStartLevelButton::UpdateEventEffect() {
    auto* effect = m_eventActiveEffect.Get();
    if (effect == nullptr) return;
    bool active = false;
    if (m_services.MapEvents) {
        for (const std::shared_ptr<Saga::ISagaMapEvent>& sagaEvent : m_services.MapEvents->GetActiveEvents()) {
            if (IsTreasureTrove(*sagaEvent)) {
                active = true;
                break;
            }
        }
    }
    effect->SetActive(active);
}

void GUIStartLevelButton::OnSagaMapEventStatusUpdate(Saga::ISagaMapEvent& sagaEvent, bool isActive) {
    if (!IsTreasureTrove(sagaEvent)) return;
    // Uses the state carried by the notification instead of scanning the active events again, so
    // the result does not depend on whether that list has been updated yet.
    if (auto* effect = m_eventActiveEffect.Get()) effect->SetActive(isActive);
}

// Undoes SetUp. The callbacks registered there point back at this button, and one left behind in a
// service that lives longer would call into a destroyed object. The ids and keys are tested first
// because SetUp may not have run, or a service may have been absent.
void GUIStartLevelButton::OnDestroy() {
    if (m_tweenFinishedId != 0) {
        if (auto* tween = m_tween.Get()) tween->RemoveOnFinished(m_tweenFinishedId);
        m_tweenFinishedId = 0;
    }
    if (m_avatarMoveKey && m_services.Events)
        m_services.Events->RemoveHandler<Saga::AvatarMoveEventArgs>(*m_avatarMoveKey);
    m_avatarMoveKey.reset();
    if (m_statusToken && m_services.StatusListener) {
        m_services.StatusListener->UnRegisterToSagaEventStatusChange(*m_statusToken);
    }
    m_statusToken.reset();
    if (auto* badge = m_energyBadge.Get()) badge->OnTick = nullptr;
    // The quest handler has no key of its own, so m_setUp stands in for it: a controller may have
    // been supplied through SetServices without SetUp ever adding this button to it.
    if (m_setUp && m_services.Quests) m_services.Quests->RemoveQuestCompletionHandler(this);
}

// --- GUIMainMenuButtonController ---

void GUIMainMenuButtonController::Init(std::shared_ptr<UI::UIInteractionLayer>,
                                       std::shared_ptr<Offers::OfferPopupHandler>,
                                       std::shared_ptr<GameStates::IEventManager> events) {
    // Hidden from the start; OnAnimateSagaBackButton brings it in when the map asks.
    if (auto* back = m_backToStartButton.Get()) back->GameObject()->SetActive(false);
    // Must come before m_events is replaced: the key from an earlier Init belongs to the old bus
    // and has to be removed there.
    TearDown();
    m_events = std::move(events);
    if (m_events) {
        m_animateKey = m_events->RegisterHandler<Saga::AnimateSagaBackButtonEventArgs>(
            std::function<void(const Saga::AnimateSagaBackButtonEventArgs&)>(
                [this](const Saga::AnimateSagaBackButtonEventArgs&) { OnAnimateSagaBackButton(); }));
    }
}

// The flag alone is meant to bring the hidden button in, but this engine's animation clips carry
// events only, no curves, so no state of the animator can pose the button visible (and an animator
// on an inactive object does not run at all). The request therefore shows the button's object
// itself before it sets the flag: a departure kept on purpose, or the button would never appear.
void GUIMainMenuButtonController::OnAnimateSagaBackButton() {
    auto* back = m_backToStartButton.Get();
    if (back != nullptr) back->GameObject()->SetActive(true);
    if (Engine::Animator* animator = back != nullptr ? back->Animator() : nullptr) {
        animator->SetBool(Saga::GUIStartScreenButton::AnimateParameter, true);
    }
}

// Called from Init as well as from the menu's OnDestroy. Resetting the key makes a repeated call
// do nothing.
void GUIMainMenuButtonController::TearDown() {
    if (m_animateKey && m_events) m_events->RemoveHandler<Saga::AnimateSagaBackButtonEventArgs>(*m_animateKey);
    m_animateKey.reset();
}

// --- GUIMainMenu ---

std::shared_ptr<GameStates::IEventManager> GUIMainMenu::Events() {
    // A found bus is kept for the menu's lifetime, while a null answer is not remembered, so the
    // next call asks the locator again.
    if (!m_events) m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    return m_events;
}

void GUIMainMenu::Init(std::shared_ptr<UI::UIInteractionLayer> layer, IStartLevelAction* startLevelAction,
                       std::shared_ptr<Offers::OfferPopupHandler> offerPopupHandler) {
    // Kept because PlacePiggyBankButton, at the end of this method, and SetToWorldMap, called
    // later, both pass the layer on.
    m_interactionLayer = layer;
    m_buttonController.Init(layer, std::move(offerPopupHandler), Events());
    // The button controller leaves the back-to-start button unbound, and nothing else on the map
    // hands the button a layer: the overlay, which owns it, binds its click here on its own layer
    // (the click asks for the start screen on this bus). Without this the button, once shown,
    // would do nothing.
    if (auto* back = m_buttonController.BackToStartButton()) {
        Saga::WorldMapButtonServices backServices;
        backServices.Events = Events();
        back->SetServices(std::move(backServices));
        back->Init(layer);
    }
    // The empty completion callback is handed to the action as it is. Calling an empty
    // std::function throws, so the action has to test it first.
    if (auto* button = m_buttonController.StartLevelButton()) button->Init(layer, startLevelAction, {});
    PlacePiggyBankButton();
}

// The bank fills from saga stars, so its button lives on the map's menu. It is made only while the
// feature is available; a bank that cannot be made is logged and the map goes on without it.
void GUIMainMenu::PlacePiggyBankButton() {
    // The member doubles as the mark that the bank is in place, so a further Init adds no second
    // button.
    if (m_piggyBankButton) return;
    // Declared outside the try block so that the catch can still dispose it when the button fails
    // after the presenter was made.
    std::shared_ptr<PiggyBank::UI::PiggyBankButtonPresenter> presenter;
    try {
        presenter = PiggyBank::PiggyBankFactory::TryCreatePiggyBankButtonPresenter();
        // Null means that the feature is not available, which is no error and is therefore not
        // logged.
        if (!presenter) return;
        auto* button = Engine::Templates::InstantiateComponent<PiggyBank::UI::PiggyBankButton>(PiggyBankButtonTemplate,
                                                                                               Transform());
        // Thrown for the catch below, so this failure is cleaned up and logged like the others.
        if (button == nullptr) throw Runtime::InvalidOperationException("its button could not be built");
        button->Initialize(std::move(presenter), m_interactionLayer);
        // Set last: after a failure the member is still empty, and a later Init tries again.
        m_piggyBankButton = button;
    } catch (const std::exception& error) {
        if (presenter) presenter->Dispose();
        Engine::Debug::LogError(std::string("[GUIMainMenu] The piggy bank is left out: ") + error.what());
    }
}

// Belongs after Init, because the chapter screen receives the layer stored there; called earlier,
// it would be given an empty one.
void GUIMainMenu::SetToWorldMap(Saga::WorldMapController& worldMapController) {
    if (auto* chapterScreen = m_chapterScreen.Get()) {
        chapterScreen->Initialize(m_interactionLayer, worldMapController.GetWorldMap());
    }
}

void GUIMainMenu::Start() {
    // Hands the sleep timing back to the device's own setting. It comes before the bus test, so it
    // applies even when there are no events.
    Engine::Screen::SetSleepTimeout(Engine::Screen::SystemSetting);
    auto events = Events();
    if (!events) return;
    m_backKey = events->RegisterHandler<UI::AndroidBackPressedOnEmptyPopupStackEventArgs>(
        std::function<void(const UI::AndroidBackPressedOnEmptyPopupStackEventArgs&)>(
            [this](const UI::AndroidBackPressedOnEmptyPopupStackEventArgs&) { AndroidBackButton_Click(); }));
    m_inputKey = events->RegisterHandler<OnOutInputEvent>(
        std::function<void(const OnOutInputEvent&)>([this](const OnOutInputEvent& input) { OnInputEvent(input); }));
}

// A back press that no popup took is sent on as a short power press. It travels on the same bus,
// so this menu's own OnInputEvent receives it too and ignores it.
void GUIMainMenu::AndroidBackButton_Click() {
    if (auto events = Events()) events->Send(OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressPower));
}

void GUIMainMenu::OnInputEvent(const OnOutInputEvent&) {}

void GUIMainMenu::OnDestroy() {
    // Reads the member rather than Events(), so that destruction does not start a locator lookup.
    // If the member is null, Start has registered nothing.
    if (m_events && m_backKey) m_events->RemoveHandler<UI::AndroidBackPressedOnEmptyPopupStackEventArgs>(*m_backKey);
    m_backKey.reset();
    m_buttonController.TearDown();
    if (m_events && m_inputKey) m_events->RemoveHandler<OnOutInputEvent>(*m_inputKey);
    m_inputKey.reset();
}

// --- GUIMainMenuAnimator ---

void GUIMainMenuAnimator::Awake() {
    // Asks for the hidden state without animation, ahead of the bus test, so the menu does not
    // depend on a bus to start with its buttons out.
    SetAllButtonsHidden(true, false);
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_events) return;
    m_buttonsKey = m_events->RegisterHandler<Saga::GUIAnimateOutMainMenuButtonsEventArgs>(
        std::function<void(const Saga::GUIAnimateOutMainMenuButtonsEventArgs&)>(
            [this](const Saga::GUIAnimateOutMainMenuButtonsEventArgs& e) {
                SetAllButtonsHidden(e.Hidden, e.Animate);
            }));
    m_vignetteKey = m_events->RegisterHandler<GUIAnimateMainMenuVignetteEventArgs>(
        std::function<void(const GUIAnimateMainMenuVignetteEventArgs&)>(
            [this](const GUIAnimateMainMenuVignetteEventArgs& e) { SetVignetteHidden(e.SetHidden, e.Animate); }));
}

// A request for the current state returns before the anchors are touched. A second "hide", for
// example, neither restarts the movement nor cuts it short, even if its animate flag differs from
// the first.
void GUIMainMenuAnimator::SetAllButtonsHidden(bool setHidden, bool animate) {
    if (setHidden == m_buttonsHidden) return;
    m_buttonsHidden = setHidden;
    for (const auto& anchor : m_buttonAnchors) {
        if (auto* a = anchor.Get()) a->SetToValue(setHidden, animate);
    }
}

// Follows the same rule as the buttons but with a flag of its own, so the vignette and the buttons
// can be hidden independently.
void GUIMainMenuAnimator::SetVignetteHidden(bool setHidden, bool animate) {
    if (setHidden == m_vignetteHidden) return;
    m_vignetteHidden = setHidden;
    for (const auto& anchor : m_vignetteAnchors) {
        if (auto* a = anchor.Get()) a->SetToValue(setHidden, animate);
    }
}

void GUIMainMenuAnimator::OnDestroy() {
    // Without a bus Awake has registered nothing, so there is nothing to remove.
    if (!m_events) return;
    if (m_buttonsKey) m_events->RemoveHandler<Saga::GUIAnimateOutMainMenuButtonsEventArgs>(*m_buttonsKey);
    if (m_vignetteKey) m_events->RemoveHandler<GUIAnimateMainMenuVignetteEventArgs>(*m_vignetteKey);
    m_buttonsKey.reset();
    m_vignetteKey.reset();
}

// --- the overlay ---

namespace {

// The back-to-start button's animator: hidden until "Animate" brings it in.
constexpr const char* kBackToStartButtonController = R"({
  "parameters": [{"name": "Animate", "type": "Bool", "default": false}],
  "clips": [{"name": "Hidden", "length": 0.1, "loop": false}, {"name": "In", "length": 0.4, "loop": false}],
  "layers": [{"name": "Base Layer", "defaultState": "Hidden",
              "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "In", "clip": "In"}],
              "transitions": [{"from": "Hidden", "to": "In",
                               "conditions": [{"parameter": "Animate", "mode": "If"}]}]}]
})";

// Parsed on the first call and shared by the menus built afterwards. Its one transition leads from
// Hidden to In, so clearing the flag later would not take the button back out.
std::shared_ptr<const Engine::RuntimeAnimatorController> BackToStartButtonController() {
    static const auto controller =
        Engine::RuntimeAnimatorController::Parse(kBackToStartButtonController, "BackToStartButton");
    return controller;
}

}  // namespace

GUIMainMenu* CreateGUIMainMenu(Engine::Transform* parent, StartLevelButtonServices services) {
    Engine::GameObject* root = Child(parent, "MainMenu");
    // Inactive until the wiring is done, so that no component starts up with half its fields set:
    // the start-level button's SetUp, for one, reads the tween, the badges and the services
    // assigned further down.
    root->SetActive(false);
    auto* menu = root->AddComponent<GUIMainMenu>();
    root->AddComponent<GUIMainMenuAnimator>();

    // The back-to-start button: a plain 120 x 80 button with its badge and its animator, hidden
    // until the map asks it in (see OnAnimateSagaBackButton); the overlay's Init binds its click.
    Engine::GameObject* back = Child(root->Transform(), "BackToStartButton");
    back->Transform()->SetLocalPosition({-300.0f, 250.0f, 0.0f});
    back->AddComponent<Engine::Widgets::Widget>()->SetDimensions(120, 80);
    // The collider repeats the widget's 120 x 80 so that the area taking clicks matches the
    // button; change the two together. The start-level button below pairs its 160 x 80 in the same
    // way.
    back->AddComponent<Engine::BoxCollider>()->SetSize({120.0f, 80.0f, 0.0f});
    auto* backButton = back->AddComponent<UI::GUI::Button>();
    // On a child of its own: the badge plays its jump on the first animator above it.
    auto* backAnimator = Child(back->Transform(), "Look")->AddComponent<Engine::Animator>();
    backAnimator->SetController(BackToStartButtonController());
    auto* startScreenButton = back->AddComponent<Saga::GUIStartScreenButton>();
    startScreenButton->m_startScreenButton = backButton;
    startScreenButton->m_notificationBadge =
        Child(back->Transform(), "NotificationBadge")->AddComponent<UI::NotificationBadgeView>();
    startScreenButton->m_animator = backAnimator;
    menu->m_buttonController.m_backToStartButton = startScreenButton;

    // A plain 160 x 80 button of the widget toolkit; Init binds its clicks.
    Engine::GameObject* buttonObject = Child(root->Transform(), "StartLevelButton");
    buttonObject->Transform()->SetLocalPosition({0.0f, -300.0f, 0.0f});
    buttonObject->AddComponent<Engine::Widgets::Widget>()->SetDimensions(160, 80);
    buttonObject->AddComponent<Engine::BoxCollider>()->SetSize({160.0f, 80.0f, 0.0f});
    auto* button = buttonObject->AddComponent<UI::GUI::Button>();
    auto* tween = buttonObject->AddComponent<Engine::PlayTween>();
    Engine::GameObject* badgeObject = Child(buttonObject->Transform(), "NotificationBadge");
    auto* badgeView = badgeObject->AddComponent<UI::NotificationBadgeView>();
    Engine::GameObject* energyObject = Child(buttonObject->Transform(), "EnergyBadge");
    auto* energyLabel = Child(energyObject->Transform(), "EnergyAmount")->AddComponent<Engine::Widgets::Label>();
    auto* energyBadge = energyObject->AddComponent<Saga::EnergyBadge>();
    energyBadge->Bind(energyObject, energyLabel);
    auto* startLevel = buttonObject->AddComponent<GUIStartLevelButton>();
    startLevel->m_button = button;
    startLevel->m_tween = tween;
    startLevel->m_notificationBadge = badgeView;
    // The streak effect, the lock badge and the event effect are bare child objects here;
    // GUIStartLevelButton does no more with them than switch them on and off.
    startLevel->m_fullStreakEffect = Child(buttonObject->Transform(), "FullStreakEffect");
    startLevel->m_energyBadge = energyBadge;
    startLevel->m_lockBadge = Child(buttonObject->Transform(), "LockBadge");
    startLevel->m_eventActiveEffect = Child(buttonObject->Transform(), "EventActiveEffect");
    // Handed over before activation, since SetUp resolves the services once and registers its
    // handlers with what it finds then.
    startLevel->SetServices(std::move(services));
    menu->m_buttonController.m_startLevelButton = startLevel;

    Engine::GameObject* chapterObject = Child(root->Transform(), "ChapterScreen");
    menu->m_chapterScreen = chapterObject->AddComponent<Saga::GUIChapterScreen>();
    // Comes after the last field is assigned. The caller still has to run Init on the returned
    // menu, as the buttons have no click bound until then.
    root->SetActive(true);
    return menu;
}

}  // namespace Brask::Tezra::StartScreen
