/*
 * Runs a news button that opens the news on a press and reacts to bus events about other news
 * buttons and the advisor. Awake subscribes, Init wires the click, picks the character picture and
 * shows the object, and OnDestroy unsubscribes. Service lookups are made at the time of use, and a
 * missing service is tolerated. The chosen picture is static, so buttons initialised later can
 * reuse it.
 */
#include "platform/news/GUIBraskNewsButton.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Texture.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::News {

std::shared_ptr<Engine::Texture2D> GUIBraskNewsButton::LastCharacterSet;

void GUIBraskNewsButton::Awake() {
    std::shared_ptr<GameStates::IEventManager> events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!events) return;
    m_otherButtonHandler = events->RegisterHandler<BraskNewsButtonActiveEventArgs>(
        [this](const BraskNewsButtonActiveEventArgs& args) { OnOtherButtonActive(args); });
    m_advisorHandler = events->RegisterHandler<UI::AdvisorOnScreenEventArgs>(
        [this](const UI::AdvisorOnScreenEventArgs& args) { OnAdvisorActive(args); });
    // Set only once both handlers are registered, so OnDestroy has nothing to remove when there
    // was no bus.
    m_subscribed = true;
}

void GUIBraskNewsButton::OnDestroy() {
    if (!m_subscribed) return;
    m_subscribed = false;
    std::shared_ptr<GameStates::IEventManager> events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!events) return;
    events->RemoveHandler<BraskNewsButtonActiveEventArgs>(m_otherButtonHandler);
    events->RemoveHandler<UI::AdvisorOnScreenEventArgs>(m_advisorHandler);
}

void GUIBraskNewsButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer, NewsEntryPoint entryPoint,
                              bool setNewCharacter) {
    // The click reads the entry point through this when it happens, so setting that field after
    // the delegate is fine.
    if (UI::GUI::Button* button = m_braskNewsButton.Get())
        button->SetClickDelegate(std::move(layer), [this] { return ShowBraskNews(); });
    m_entryPoint = entryPoint;
    if (Engine::Widgets::Texture* character = m_character.Get()) {
        // A new picture is drawn when asked for or when none was chosen yet. With no textures to
        // draw from, the previous picture stays, which may be null.
        if ((setNewCharacter || !LastCharacterSet) && !m_characterTextures.empty()) {
            const int32_t count = static_cast<int32_t>(m_characterTextures.size());
            LastCharacterSet = m_characterTextures[static_cast<size_t>(Engine::Random::Range(0, count))];
        }
        character->SetMainTexture(LastCharacterSet);
    }
    GameObject()->SetActive(true);
}

void GUIBraskNewsButton::SetActiveIfPossible(bool playerHaveBeenInARun) {
    GameObject()->SetActive(playerHaveBeenInARun);
}

// Only sends the event; this button's own visibility does not change, because its handler skips
// events that name itself.
void GUIBraskNewsButton::SetButtonActive(bool active) {
    if (std::shared_ptr<GameStates::IEventManager> events = ::ServiceLocator<GameStates::IEventManager>::Service())
        events->Send(BraskNewsButtonActiveEventArgs{this, active});
}

std::shared_ptr<UI::UIOperation> GUIBraskNewsButton::ShowBraskNews() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    std::shared_ptr<IBraskNewsPopupLauncher> launcher = ::ServiceLocator<IBraskNewsPopupLauncher>::Service();
    if (!launcher) {
        Engine::Debug::LogError("[GUIBraskNewsButton] There is no news launcher; the news stays closed.");
        // The operation must be finished here, since no launcher will do it and the press would
        // stay busy.
        operation->MarkAsFinished();
        return operation;
    }
    launcher->Launch(operation, m_entryPoint, Transform());
    return operation;
}

void GUIBraskNewsButton::OnOtherButtonActive(const BraskNewsButtonActiveEventArgs& args) {
    if (args.Button == this) return;
    // The inverse of the sender's state: another button turning active hides this one, and turning
    // inactive shows it again.
    GameObject()->SetActive(!args.Active);
}

void GUIBraskNewsButton::OnAdvisorActive(const UI::AdvisorOnScreenEventArgs& args) {
    // The object stays visible; only the inner button stops or resumes taking presses.
    if (UI::GUI::Button* button = m_braskNewsButton.Get()) button->SetEnabled(!args.AdvisorIsOnScreen);
}

}  // namespace Brask::Tezra::News
