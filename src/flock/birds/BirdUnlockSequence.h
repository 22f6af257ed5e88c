#pragma once
// The presentation and the grant of one bird unlock, run by the bird unlock popup when the player
// has chosen a caged bird: the chosen card comes to the front, a new cage opens over it, the bird
// is granted, the store offer of the bird starts, and the advisor announces the freed bird; then
// the sequence waits a fixed time or for a tap. When the popup has slid away, OnExit starts the
// bird's tutorial run.
//
// Timing from the cage opening: the freed bird shows after m_birdUnlockAnimationDelay seconds of
// game time; the sequence ends m_waitBeforeClosing seconds of game time later, or, reacting to
// taps, at the first tap on unscaled time but no sooner than m_birdUnlockAnimationDelay +
// m_advisorAnimationTime and no later than m_birdUnlockAnimationDelay + m_waitBeforeClosing.
//
// User input is off from the start of the sequence until OnExit or ReleaseUserInput; the caller
// releases it on every path of its flow, and destroying the component releases it too. A grant
// that leaves the player without the bird (no key of its kind) is logged: the card keeps its cage
// and the sequence ends at once with Granted() false, without the freed view.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "flock/cards/CardButton.h"
#include "flock/ports/game/BirdUnlockGame.h"
#include "flock/ports/store/UnlockOffers.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "ui/core/InputActivation.h"

namespace Brask::Tezra::Cards {
class Card;
class IGameCardRepository;
}  // namespace Brask::Tezra::Cards
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class GUIAdvisorCharacter;
class IUIInteractionProvider;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Flock {

using BirdUnlockSource = Player::Ports::Game::BirdUnlockSource;
using RenderQueuesByBird = std::unordered_map<std::string, int32_t>;

// What the sequence (and the popup over it) reads; each left empty is the service locator's when
// the sequence first needs it.
struct BirdUnlockSequenceServices {
    std::shared_ptr<IBirdUnlockGame> Game;
    std::shared_ptr<IUnlockOfferController> Offers;
    std::shared_ptr<UI::IUIInteractionProvider> Input;
    // The UI core's tap wait: (time-out, minimum wait, cancellation) → whether a tap happened.
    std::function<Runtime::Task<bool>(float, float, Runtime::CancellationToken)> WaitForTap;
    std::function<UI::GUIAdvisorCharacter*()> Advisor;
    std::shared_ptr<Cards::IGameCardRepository> PlayerCards;
    std::function<int32_t(const std::shared_ptr<Cards::Card>&)> BonusScoreMultiplier;
    // The number of card specifications in the player's saved card collection.
    std::function<int32_t()> SavedCardCount;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
};

class BirdUnlockSequence : public KXBehaviour {
public:
    static constexpr int32_t kClickedCardRenderQueueBump = 16;
    static constexpr int32_t kNewCageRenderQueueBump = 32;
    static constexpr float kAdvisorSeconds = 4.0f;
    static constexpr const char* kReleasedMessageKey = "Bird-Released-Message";
    static constexpr const char* kGuestAdvisorCharacter = "DarEzid";

    ~BirdUnlockSequence() override;

    void SetServices(BirdUnlockSequenceServices services) { m_services = std::move(services); }
    BirdUnlockSequenceServices& Services();

    Engine::Routine ShowUnlockSequence(Engine::Ref<CardButton> clickedCard, std::vector<Engine::Ref<CardButton>> cards,
                                       RenderQueuesByBird oldRenderQueues, int32_t cardRenderQueue,
                                       Engine::Ref<Engine::GameObject> cardParent, BirdUnlockSource source,
                                       bool reactToTap);
    // Whether the last sequence left the player owning the bird.
    bool Granted() const noexcept { return m_granted; }
    // Turns input on and starts the bird's tutorial run.
    void OnExit(CardButton* clickedCard, bool stayOnSagaMap);
    void TriggerUnlockBirdOfferIfValid(const std::string& cardName);
    void RevertRenderQueues(CardButton* clickedCard, const std::vector<Engine::Ref<CardButton>>& cards,
                            const RenderQueuesByBird& oldRenderQueues);
    // Gives back the input the sequence turned off; does nothing when it holds none.
    void ReleaseUserInput();
    bool HoldsUserInput() const noexcept { return m_inputOff != nullptr; }

    // Raised when the freed bird is shown.
    Runtime::EventSource<>& BirdShow() { return m_birdShow; }

    // Set in the editor.
    float m_waitBeforeClosing = 4.0f;
    float m_birdUnlockAnimationDelay = 1.6f;
    float m_advisorAnimationTime = 2.2f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_waitBeforeClosing", s.m_waitBeforeClosing);
        v("m_birdUnlockAnimationDelay", s.m_birdUnlockAnimationDelay);
        v("m_advisorAnimationTime", s.m_advisorAnimationTime);
    }

protected:
    void OnDestroy() override;

private:
    bool OwnsBird(const std::string& birdId);
    std::shared_ptr<Cards::Card> OwnedOrShownCard(CardButton& card);

    BirdUnlockSequenceServices m_services;
    bool m_resolved = false;
    bool m_granted = false;
    std::unique_ptr<UI::InputActivationContext> m_inputOff;
    Runtime::Event<> m_birdShow;
};

}  // namespace Brask::Tezra::Flock
