/*
 * Asks the player to confirm leaving the game and carries out the answer. Init binds the confirm
 * button and subscribes to remote-control input, so that a click and a short press of A both end
 * in QuitGame, while a short press of B closes the popup after a delay. The subscription captures
 * this popup and lasts until OnDestroy removes it.
 */
#include "ui/popups/GUIExitApplicationPopup.h"

#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "ui/ports/game/GameServices.h"

namespace Brask::Tezra::UI {

void GUIExitApplicationPopup::Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(std::move(context), popupStack);
    if (GUI::Button* confirm = m_confirmExitGameButton.Get())
        confirm->SetClickDelegate(
            GetInteractionLayer(), [this] { return QuitGame(); }, GetUICoordinator());
    // The handler id doubles as the sign of being subscribed: a second Init keeps the first
    // handler, so one key press is not handled twice.
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service(); events && !m_inputHandler) {
        m_events = events;
        m_inputHandler = events->RegisterHandler<StartScreen::OnOutInputEvent>(
            [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
    }
    const Engine::SystemLanguage language = Engine::Application::GetSystemLanguage();
    // Every language other than English and traditional Chinese gets the simplified Chinese art,
    // French for instance.
    const char* art = language == Engine::SystemLanguage::English              ? "English"
                      : language == Engine::SystemLanguage::ChineseTraditional ? "ChineseTraditional"
                                                                               : "ChineseSimplified";
    if (Engine::Widgets::Sprite* confirmation = sprite.Get()) confirmation->SetSpriteName(art);
}

void GUIExitApplicationPopup::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    if (input.inputType == StartScreen::OutInputType::InputShortPressB) {
        StartCoroutine(CloseAfterDelay());
    } else if (input.inputType == StartScreen::OutInputType::InputShortPressA) {
        QuitGame();
    }
}

Engine::Routine GUIExitApplicationPopup::CloseAfterDelay() {
    co_yield Engine::WaitForSecondsRealtime(0.3f);
    BackAfterTween();
}

std::shared_ptr<UIOperation> GUIExitApplicationPopup::QuitGame() {
    // Saving comes before the quit sequence starts, so the save is not left to a shutdown already
    // under way. Without a storage controller the game quits unsaved.
    if (auto storage = ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::Service())
        storage->SaveToLocalStorage();
    GameStates::StartQuitSequence();
    return std::make_shared<FinishedOperation>();
}

void GUIExitApplicationPopup::PopSelf() {
    // Matches by object identity and removes every entry for this popup, wherever it sits in the
    // stack.
    std::erase_if(StartScreen::OutInput::PopUpStack,
                  [this](const Engine::Ref<Engine::GameObject>& entry) { return entry.Get() == GameObject(); });
}

void GUIExitApplicationPopup::OnDestroy() {
    if (m_inputHandler) {
        // The handler holds a raw pointer to this popup, so it must go before the popup does. If
        // the event manager has already been destroyed, the lock yields null and only the id is
        // dropped.
        if (auto events = m_events.lock()) events->RemoveHandler<StartScreen::OnOutInputEvent>(*m_inputHandler);
        m_inputHandler.reset();
    }
    StartScreen::OutInput::isExit = false;
    GUIFullscreenPopup::OnDestroy();
}

}  // namespace Brask::Tezra::UI
