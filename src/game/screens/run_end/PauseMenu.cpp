/*
 * Runs the pause menu in two halves: a presenter that holds the rules and a full-screen popup that
 * owns the widgets and serves as the presenter's view. The popup's Init makes the handle, the
 * services and the presenter in that order, then lets the presenter announce the pause, fill in
 * the title and take the gamepad. A press goes to the presenter, which closes the popup through
 * the view, and the popup's TearDown then asks the presenter which way the player left and runs
 * the matching callback on the handle. The toggled-on flag ties the pause event to a single resume
 * event, sent by TearDown or, failing that, by the presenter's destructor.
 */
#include "game/screens/run_end/PauseMenu.h"
#include "game/screens/run_end/SelectBirds.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/ports/run/RunServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/ports/platform_screens/NewsPanel.h"
#include "game/screens/hud/HUDPauseButtonController.h"
#include "player/config/FeatureConfigurationRecords.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/backend/OfflineAccess.h"

namespace Brask::Tezra::RunScreens {

using StartScreen::OutInput;
using StartScreen::OutInputType;

PauseMenuServices PauseMenuServices::FromServiceLocator() {
    PauseMenuServices services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (auto machine = ::ServiceLocator<GameStates::IGameStateMachine>::Service()) {
        services.CurrentGameState = [machine] { return machine->CurrentState(); };
    }
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        services.Localize = [localization](const std::string& key) { return localization->Get(key); };
    }
    services.OfflineMode = ::ServiceLocator<Backend::UIPorts::IOfflineModeChecker>::Service();
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        // The ads configuration is read at each call, so a configuration that arrives after the
        // services were built still counts when the menu opens.
        services.VideoNewsAllowed = [gameData] {
            auto ads = gameData->AdsConfiguration();
            return ads && ads->AllowVideoAds() && ads->AllowVideoNews();
        };
    }
    services.News = ::ServiceLocator<Platform::News::INewsPanelFactory>::Service();
    // The advisor is looked up at the moment of use and can be null, so callers test both the
    // function and its result.
    services.Advisor = []() -> UI::GUIAdvisorCharacter* {
        auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
        return uiCore ? uiCore->Advisor() : nullptr;
    };
    return services;
}

PauseMenuPresenter::PauseMenuPresenter(IPauseMenuView& view, PauseMenuServices services)
    : m_view(view), m_services(std::move(services)) {}

PauseMenuPresenter::~PauseMenuPresenter() {
    // The registered handler captures this presenter, so it has to leave the bus before the
    // presenter is gone.
    if (m_inputRegistered && m_services.Events) {
        m_services.Events->RemoveHandler<StartScreen::OnOutInputEvent>(m_inputHandler);
    }
    RemoveInputEntry();
    // The panel sits beside the menu, not under it, and calls back into it: it goes with the menu.
    RemoveNews(false);
    // A menu destroyed without its teardown still lets the game resume.
    if (m_toggledOn && m_services.Events) m_services.Events->Send(GameStates::PauseMenuToggledEventArgs{false});
}

void PauseMenuPresenter::SendAnimating(bool animatingIn, float time) {
    if (m_services.Events) m_services.Events->Send(PauseMenuAnimatingEventArgs{animatingIn, time});
}

void PauseMenuPresenter::Init(int32_t totalLevelNumber) {
    if (m_services.Events) {
        // Set only when there is a bus to send on, and before sending, so the closing event is
        // already owed if a handler reacts by closing the menu.
        m_toggledOn = true;
        m_services.Events->Send(GameStates::PauseMenuToggledEventArgs{true});
    }
    SendAnimating(true, AnimationTime);

    const bool offline = m_services.OfflineMode && m_services.OfflineMode->IsOfflineMode();
    // News needs every one of these: no offline mode, a configuration that allows it, a factory,
    // and no panel yet. A missing offline checker counts as online, while a missing configuration
    // check counts as not allowed.
    if (!offline && m_services.VideoNewsAllowed && m_services.VideoNewsAllowed() && m_services.News && !m_newsContent) {
        m_newsContent = m_services.News->Create(m_view.NewsParent(), Platform::News::NewsEntryPoint::PauseMenu,
                                                m_view.Layer(), [this] { BackAfterTween(); });
    }

    if (UI::GUIAdvisorCharacter* advisor = m_services.Advisor ? m_services.Advisor() : nullptr) {
        if (advisor->IsOnScreenOrEntering()) {
            advisor->ManualHide(true);
            // Remembered only when this menu did the hiding, so closing does not bring up an
            // advisor that was off the screen beforehand.
            m_shouldResumeAdvisorAfterClose = true;
        }
    }

    using Code::System::GameState;
    // Without a state service the menu assumes an ordinary run, and the level number alone then
    // picks the title.
    const GameState state = m_services.CurrentGameState ? m_services.CurrentGameState() : GameState::Run;
    // These run types are tested before the number, so they keep their own title even when the
    // level number is -1.
    if (state == GameState::DailyRun || state == GameState::BrandedRun || state == GameState::EventRun ||
        state == GameState::CustomRun) {
        m_view.SetTitle(m_services.Text("Pause-Screen-Title2"));
    } else if (totalLevelNumber == -1) {
        m_view.SetTitle(m_services.Text("Pause-Screen-Arena-Title"));
    } else {
        // The number fills the placeholder of the localized text: 12 in "Level {0}" reads "Level
        // 12".
        m_view.SetTitle(Runtime::Format(m_services.Text("Pause-Screen-Title"), totalLevelNumber));
    }

    // A second Init must not register again, because the new id would overwrite the first and that
    // handler could no longer be removed.
    if (m_services.Events && !m_inputRegistered) {
        m_inputHandler = m_services.Events->RegisterHandler<StartScreen::OnOutInputEvent>(
            [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
        m_inputRegistered = true;
    }
    if (Engine::GameObject* object = m_view.InputObject()) {
        m_inputObject = object;
        OutInput::PopUpStack.emplace_back(object);
    }
    Select(0);
}

std::shared_ptr<UI::UIOperation> PauseMenuPresenter::OnBackToMenuPressed() {
    SendAnimating(false, 0.0f);
    // Set before the close, because the teardown that the close runs returns this flag, and the
    // screen chooses between BackToMenu and Cancelled by it.
    m_backToMenu = true;
    m_view.CloseAtOnce();
    RemoveNews(false);
    return std::make_shared<UI::FinishedOperation>();
}

// Serves the back action, the Start key and the news panel's callback alike, and restores the
// advisor if Init hid it. The back-to-menu flag stays false here, so the teardown that follows
// reports a cancel.
std::shared_ptr<UI::UIOperation> PauseMenuPresenter::BackAfterTween() {
    SendAnimating(false, AnimationTime);
    RemoveNews(true);
    if (m_shouldResumeAdvisorAfterClose) {
        if (UI::GUIAdvisorCharacter* advisor = m_services.Advisor ? m_services.Advisor() : nullptr)
            advisor->ManualHide(false);
        m_shouldResumeAdvisorAfterClose = false;
    }
    return m_view.CloseAfterTween();
}

bool PauseMenuPresenter::TearDown() {
    RemoveNews(false);
    if (m_toggledOn && m_services.Events) {
        // Cleared before sending, so the destructor that runs later does not send the resume a
        // second time.
        m_toggledOn = false;
        m_services.Events->Send(GameStates::PauseMenuToggledEventArgs{false});
    }
    return m_backToMenu;
}

void PauseMenuPresenter::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    // The handler hears each key event on the bus. This test leaves the keys to another popup
    // while that one is on top of the menu.
    if (!OutInput::GetIsPop(m_inputObject.Get())) return;
    switch (input.inputType) {
        case OutInputType::InputShortPressStart:
            m_currentSelectButton = 0;
            // The entry goes before the closing tween starts, so whatever lay beneath the menu is
            // on top of the input stack while the menu is still moving out.
            RemoveInputEntry();
            BackAfterTween();
            break;
        case OutInputType::InputShortPressA:
            if (m_currentSelectButton == 0) {
                m_view.ToggleMusic();
            } else if (m_currentSelectButton == 1) {
                m_view.ToggleSound();
            } else {
                OnBackToMenuPressed();
            }
            break;
        case OutInputType::InputShortPressUp:
            // The selection stays within 0 to 2 and does not wrap: up at 0 and down at 2 do
            // nothing, while down at 1 moves to 2.
            if (m_currentSelectButton >= 1) Select(m_currentSelectButton - 1);
            break;
        case OutInputType::InputShortPressDown:
            if (m_currentSelectButton <= 1) Select(m_currentSelectButton + 1);
            break;
        default:
            break;
    }
}

void PauseMenuPresenter::Select(int32_t index) {
    m_currentSelectButton = index;
    // Each button is rescaled, so the one selected before shrinks back: Select(1) gives the scales
    // 1.0, 1.3 and 1.0.
    for (int32_t i = 0; i < ButtonCount; ++i) m_view.SetButtonScale(i, i == index ? SelectedScale : 1.0f);
}

void PauseMenuPresenter::RemoveNews(bool animated) {
    // The member is emptied before the panel is told to go, so a call that comes back into the
    // presenter meanwhile finds no panel and does not remove it twice.
    auto news = std::move(m_newsContent);
    m_newsContent.reset();
    if (news) news->Remove(animated);
}

void PauseMenuPresenter::RemoveInputEntry() {
    Engine::GameObject* object = m_inputObject.Get();
    // The menu's own entry goes wherever it stands; entries of destroyed objects (the menu's own,
    // when its object is already gone) answer nothing and go too.
    std::erase_if(OutInput::PopUpStack, [object](const Engine::Ref<Engine::GameObject>& entry) {
        return entry.Get() == nullptr || entry.Get() == object;
    });
    // After this a repeated call, such as the destructor's, matches nothing but entries of
    // destroyed objects.
    m_inputObject = nullptr;
}

PauseMenuScreenHandle::PauseMenuScreenHandle(PauseMenuScreen* screen) : m_screen(screen) {}

void PauseMenuScreenHandle::Hide() {
    if (PauseMenuScreen* screen = m_screen.Get()) screen->Hide();
}

PauseMenuScreen* PauseMenuScreenHandle::Screen() const { return m_screen.Get(); }

void PauseMenuScreen::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    if (auto own = std::dynamic_pointer_cast<InitContext>(context)) m_context = own->Run;
    m_handle = std::make_shared<PauseMenuScreenHandle>(this);
    // The forwarding callbacks hold the handle weakly, so the popup's event lists do not prolong
    // its life.
    std::weak_ptr<PauseMenuScreenHandle> handle = m_handle;
    ExitStarted.Add([handle] {
        if (auto h = handle.lock()) h->ExitStarted.Invoke();
    });
    Exited.Add([handle] {
        if (auto h = handle.lock()) h->Exited.Invoke();
    });
    if (!m_servicesSet) m_services = PauseMenuServices::FromServiceLocator();
    // The presenter gets its own copy of the services, so SetServices has no effect on it from
    // here on.
    m_presenter = std::make_unique<PauseMenuPresenter>(*this, m_services);
    if (UI::GUI::Button* back = m_backToMenuButton.Get()) {
        back->SetClickDelegate(
            GetInteractionLayer(), [this] { return m_presenter->OnBackToMenuPressed(); }, GetUICoordinator());
    }
    // The haptics toggle is set up for touch with the others, though the gamepad selection does
    // not reach it.
    for (StartScreen::IOptionsToggle* toggle : {m_musicButton.Get(), m_sfxButton.Get(), m_hapticsButton.Get()}) {
        if (toggle != nullptr) toggle->Initialize(GetInteractionLayer());
    }
    // Missing run info is passed as 0, not -1, so it leads to the numbered title and not the arena
    // one.
    m_presenter->Init(m_context.RunInfo ? m_context.RunInfo->TotalLevelNumber : 0);
}

void PauseMenuScreen::TearDown() {
    GUIFullscreenPopup::TearDown();
    // A popup that never got through Init has no presenter, and so no choice to report.
    if (!m_presenter) return;
    const bool backToMenu = m_presenter->TearDown();
    // The local copy keeps the handle alive while its callback runs, even if that callback lets go
    // of the popup.
    auto handle = m_handle;
    if (!handle) return;
    if (backToMenu && !handle->BackToMenu.Empty()) {
        handle->BackToMenu.Invoke();
    } else if (!backToMenu && !handle->Cancelled.Empty()) {
        handle->Cancelled.Invoke();
    }
}

std::shared_ptr<UI::UIOperation> PauseMenuScreen::BackAfterTween() {
    // The presenter closes through CloseAfterTween, which names the base version outright, so this
    // override is not entered again.
    if (!m_presenter) return GUIFullscreenPopup::BackAfterTween();
    return m_presenter->BackAfterTween();
}

void PauseMenuScreen::SetTitle(const std::string& text) {
    if (Engine::Widgets::Label* label = m_levelName.Get()) label->SetText(text);
}

void PauseMenuScreen::SetButtonScale(int32_t index, float scale) {
    // The order has to match the presenter's indices. A toggle that is unset, or whose class is
    // not a component, casts to null and is skipped below.
    Engine::Component* buttons[] = {dynamic_cast<Engine::Component*>(m_musicButton.Get()),
                                    dynamic_cast<Engine::Component*>(m_sfxButton.Get()), m_backToMenuButton.Get()};
    if (index < 0 || index >= PauseMenuPresenter::ButtonCount || buttons[index] == nullptr) return;
    buttons[index]->Transform()->SetLocalScale(Engine::Vector3{scale, scale, scale});
}

void PauseMenuScreen::ToggleMusic() {
    if (StartScreen::IOptionsToggle* music = m_musicButton.Get()) music->Toggle();
}

void PauseMenuScreen::ToggleSound() {
    if (StartScreen::IOptionsToggle* sound = m_sfxButton.Get()) sound->Toggle();
}

Engine::Transform* PauseMenuScreen::NewsParent() {
    Engine::Transform* own = Transform();
    return own ? own->Parent() : nullptr;
}

std::shared_ptr<Run::IPauseMenuScreen> ShowPauseMenu(UI::IFullScreenPopupStack& stack,
                                                     Run::IPauseMenuScreen::InitContext context) {
    PauseMenuScreen* menu = nullptr;
    try {
        menu = stack.ShowTemplate<PauseMenuScreen>(PauseMenuScreen::TemplatePath,
                                                   std::make_shared<PauseMenuScreen::InitContext>(std::move(context)));
    } catch (const Runtime::Exception& error) {
        // Only runtime exceptions are caught here. The caller then gets null in place of a handle
        // and has to test for it.
        Engine::Debug::LogError("[PauseMenuScreen] The pause menu could not be shown: " + error.Message());
    }
    return menu ? menu->Handle() : nullptr;
}

void RegisterRunEndSceneComponents() {
    Engine::ComponentRegistry::Register<PauseMenuScreen>("PauseMenuScreen");
    Engine::ComponentRegistry::Register<SelectBirdsView>("SelectBirdsView");
    // Made by its type: the name must be known before the template map is read.
    (void)UI::TypeRef::Of<SelectBirdsView>();
}

void PauseMenuScreen::OnDestroy() {
    // Dropped ahead of the base cleanup. Its destructor removes the input handler, the stack entry
    // and the news panel, and sends the resume if no teardown did.
    m_presenter.reset();
    GUIFullscreenPopup::OnDestroy();
}

}  // namespace Brask::Tezra::RunScreens
