/*
 * Runs the gameplay completion screen from opening to exit. Init has the handler choose a
 * celebration by the event's configuration type and show it at once, fills in the message, then
 * starts the opening tween, the sounds and the WaitAndExit coroutine. That coroutine holds the
 * screen for its wait time, plays the tween backwards, tells the owner and hides the object.
 * Dependencies and the exit callback should be set before Init, which fills in missing services
 * itself.
 */
#include "events/content/gameplay/GUIGameplayCompletionScreen.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "flock/ports/saga/GuestBirdSelection.h"
#include "runtime/text/Format.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/GUIHelper.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::Events::Gameplay {

namespace CompletionScreenModels = ::Brask::Tezra::GameServer::Common::Models::Events;

GuiGameplaySingleBirdEventVisualCompletion::GuiGameplaySingleBirdEventVisualCompletion(
    UI::VisualBirdFlock* flock, std::shared_ptr<const CompletionScreenModels::Event> evt,
    Engine::Transform* birdTransform)
    : GuiGameplayEventVisualCompletionBase(flock, std::move(evt)), m_birdTransform(birdTransform) {}

void GuiGameplaySingleBirdEventVisualCompletion::ShowBird(const std::string& birdId) {
    // Stored before the null check, so ShownBird reports the chosen bird even when there is no
    // flock to draw it.
    m_shownBird = birdId;
    if (m_visualBirdFlock == nullptr) return;
    // Set before InitWithBird so that the place is known when the bird is set up. Without a
    // transform the flock's own placement stays.
    if (m_birdTransform != nullptr) m_visualBirdFlock->SetBirdLoaderTransform(birdId, m_birdTransform);
    m_visualBirdFlock->InitWithBird(GuiGameplayEventVisualCompletionHandler::CompletionRenderQueue, "", birdId, 2.0f,
                                    false);
}

void GuiGameplaySingleBirdEventVisualCompletion::ShowFlock() {
    if (!m_evt) return;
    auto configuration = m_evt->ToEvent<CompletionScreenModels::GameplaySingleBirdEventConfiguration>().Configuration();
    // An event whose configuration is missing still reaches ShowBird, with an empty identifier.
    ShowBird(configuration ? configuration->BirdIdentifier : std::string());
}

GuiGameplayGuestBirdsEventVisualCompletion::GuiGameplayGuestBirdsEventVisualCompletion(
    UI::VisualBirdFlock* flock, std::shared_ptr<const CompletionScreenModels::Event> evt,
    std::shared_ptr<Saga::IGuestBirdSelection> guestBirdController, Engine::Transform* birdTransform)
    : GuiGameplaySingleBirdEventVisualCompletion(flock, std::move(evt), birdTransform),
      m_guestBirdController(std::move(guestBirdController)) {}

void GuiGameplayGuestBirdsEventVisualCompletion::ShowFlock() {
    if (!m_guestBirdController) {
        Engine::Debug::LogError("The completion screen has no guest-bird controller; it shows no guest bird.");
        return;
    }
    // The bird comes from the player's current selection at this moment, not from the event.
    ShowBird(m_guestBirdController->GetSelectedGuestBird());
}

void GuiGameplayTenthAnniversaryEventVisualCompletion::ShowFlock() {
    if (m_visualBirdFlock == nullptr) return;
    m_visualBirdFlock->Init(GuiGameplayEventVisualCompletionHandler::CompletionRenderQueue, false, "", false, false,
                            false, true);
}

void GuiGameplayEventVisualCompletionHandler::SetVisualFlock(
    UI::VisualBirdFlock* flock, std::shared_ptr<const CompletionScreenModels::Event> evt,
    std::shared_ptr<Saga::IGuestBirdSelection> guestBirdController, Engine::Transform* birdTransform) {
    // Dropped first, so that a null event or a kind without a match leaves EventVisualCompletion
    // null instead of the previous event's choice.
    m_eventVisualCompletion.reset();
    if (!evt) return;
    // The first match wins, so a configuration that satisfied two of these tests would be shown by
    // the earlier branch.
    if (evt->Is<CompletionScreenModels::GameplaySingleBirdEventConfiguration>()) {
        m_eventVisualCompletion =
            std::make_unique<GuiGameplaySingleBirdEventVisualCompletion>(flock, evt, birdTransform);
    } else if (evt->Is<CompletionScreenModels::TenthAnniversaryEventConfiguration>()) {
        m_eventVisualCompletion = std::make_unique<GuiGameplayTenthAnniversaryEventVisualCompletion>(flock, evt);
    } else if (evt->Is<CompletionScreenModels::GameplayGuestBirdsEventConfiguration>()) {
        m_eventVisualCompletion = std::make_unique<GuiGameplayGuestBirdsEventVisualCompletion>(
            flock, evt, std::move(guestBirdController), birdTransform);
    }
    if (m_eventVisualCompletion) m_eventVisualCompletion->ShowFlock();
}

void GUIGameplayCompletionScreen::Init(std::shared_ptr<UI::UIInteractionLayer>,
                                       std::shared_ptr<const CompletionScreenModels::Event> event) {
    // Services given through the setters win, so they must be set before Init; only empty ones are
    // filled here.
    if (!m_guestBirds) m_guestBirds = ::ServiceLocator<Saga::IGuestBirdSelection>::Service();
    if (!m_localization) m_localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    // The event is moved away here and must not be used further down.
    m_visualCompletion.SetVisualFlock(m_visualBirdFlock.Get(), std::move(event), m_guestBirds,
                                      m_singleBirdTransform.Get());
    // The second text is formatted into the first, so the translated message needs a placeholder
    // for it.
    if (Engine::Widgets::Label* message = m_messageLabel.Get())
        message->SetText(
            Runtime::Format(m_localization->Get("Mini-Map-Completed"), m_localization->Get("Mini-Map-Tab2")));

    StartCoroutine(WaitAndExit());
    if (Engine::PlayTween* tween = m_playTween.Get()) tween->Play(true);
    Audio::AudioManagerPort::PostEvent(WhooshSound);
    StartCoroutine(PostDelayed(ConfettiSound, ConfettiDelay));
}

// The sound is taken by value because the coroutine outlives the call: Init passes a literal, and
// a reference to the temporary string made from it would dangle after the yield.
Engine::Routine GUIGameplayCompletionScreen::PostDelayed(std::string sound, float delay) {
    co_yield Engine::WaitForSecondsRealtime(delay);
    Audio::AudioManagerPort::PostEvent(sound);
}

Engine::Routine GUIGameplayCompletionScreen::WaitAndExit() {
    float waited = 0.0f;
    // Counts unscaled time, so a changed time scale does not stretch the wait. It ends on the
    // first frame that reaches the limit: with 3 s and frames of 0.5 s, after six.
    while (waited < m_waitTime) {
        co_yield nullptr;
        waited += Engine::Time::UnscaledDeltaTime();
    }
    Engine::PlayTween* tween = m_playTween.Get();
    if (tween != nullptr) tween->Play(false);
    Audio::AudioManagerPort::PostEvent(WhooshSound);
    // Takes the longest tween of the same group below this screen, so that hiding does not cut off
    // a slower child. Without a tween the wait is 0.
    const float longest =
        tween != nullptr ? UI::GUIHelper::FindLongestTweenDurationInChildren(GameObject(), tween->TweenGroup()) : 0.0f;
    co_yield Engine::WaitForSecondsRealtime(longest);
    if (m_exited) {
        // The owner may destroy the screen from its callback; take the callback first.
        std::function<void()> exited = m_exited;
        exited();
    }
    // Hiding comes after the callback, so this coroutine has not yet switched the screen off when
    // the owner is told.
    if (Engine::GameObject* object = GameObject()) object->SetActive(false);
}

}  // namespace Brask::Tezra::Events::Gameplay
