/*
 * Runs one bird unlock as a coroutine: it rearranges the cards and cages, asks the game to unlock,
 * and goes on to the freed view only if the player's card repository then holds the bird.
 * Collaborators come from one lazily filled set of services, where most gaps are tolerated by a
 * null check or a fallback value. Two members carry state between calls: the flag behind Granted()
 * and the handle that keeps user input off. The handle outlives the coroutine, so
 * ShowUnlockSequence must be followed by OnExit or ReleaseUserInput, with OnDestroy as the last
 * resort.
 */
#include "flock/birds/BirdUnlockSequence.h"

#include <algorithm>
#include <optional>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flock/birds/GUIBirdCage.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "ui/core/IUICore.h"
#include "ui/core/InputActivation.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Flock {

namespace {

// The ids are matched exactly, including case. Any id not listed yields nullopt, which the caller
// takes as "this bird starts no offer".
std::optional<OfferCondition> OfferConditionFor(const std::string& birdId) {
    if (birdId == "DazizOvev") return OfferCondition::UnlockedWrenna;
    if (birdId == "PurpleBird") return OfferCondition::UnlockedQuilla;
    if (birdId == "RadirEvar") return OfferCondition::UnlockedDunmor;
    if (birdId == "BrumbleBird") return OfferCondition::UnlockedBrumble;
    return std::nullopt;
}

// Looks below the button's card parent, not below the button itself. Null means either that there
// is no card parent or that no cage hangs under it, so callers must check.
GUIBirdCage* CageUnder(CardButton& button) {
    Engine::Transform* parent = button.CardParent();
    return parent != nullptr ? parent->GameObject()->GetComponentInChildren<GUIBirdCage>(true) : nullptr;
}

const std::string& BirdUnlockSequenceIdOf(CardButton& button) {
    // The function returns a reference, so the empty id for a button without card data has to be
    // an object that outlives the call.
    static const std::string kNone;
    return button.CardData() ? button.CardData()->CardTemplateIdentifier() : kNone;
}

}  // namespace

BirdUnlockSequence::~BirdUnlockSequence() = default;

// Fills the gaps once, on the first call, and keeps whatever was set before. SetServices replaces
// the whole struct without clearing m_resolved, so it has to run before anything here asks for a
// service; entries left empty later are not looked up again.
BirdUnlockSequenceServices& BirdUnlockSequence::Services() {
    if (m_resolved) return m_services;
    m_resolved = true;
    auto core = ::ServiceLocator<UI::UICore>::Service();
    std::shared_ptr<Player::PlayerController> player = ::ServiceLocator<Player::PlayerController>::Service();
    if (!m_services.Game) m_services.Game = ::ServiceLocator<IBirdUnlockGame>::Service();
    if (!m_services.Offers) m_services.Offers = ::ServiceLocator<IUnlockOfferController>::Service();
    if (!m_services.Input) m_services.Input = core;
    if (!m_services.WaitForTap) {
        // The stored function holds the UI core weakly, so it does not itself prolong the core's
        // life. Once the core is gone the function returns an already completed false, and a
        // sequence waiting for a tap ends instead of hanging.
        std::weak_ptr<UI::UICore> weak = core;
        m_services.WaitForTap = [weak](float timeout, float minimum, Runtime::CancellationToken token) {
            auto ui = weak.lock();
            return ui ? ui->WaitForTapAsync(timeout, minimum, std::move(token)) : Runtime::FromResult(false);
        };
    }
    if (!m_services.Advisor) {
        // The advisor is looked up at each call rather than stored, so a caller gets the current
        // one or null.
        m_services.Advisor = []() -> UI::GUIAdvisorCharacter* {
            auto ui = ::ServiceLocator<UI::IUICore>::Service();
            return ui ? ui->Advisor() : nullptr;
        };
    }
    if (!m_services.PlayerCards) m_services.PlayerCards = player;
    if (!m_services.BonusScoreMultiplier) {
        std::weak_ptr<Player::PlayerController> weak = player;
        m_services.BonusScoreMultiplier = [weak](const std::shared_ptr<Cards::Card>& card) {
            auto controller = weak.lock();
            return controller ? controller->GetTotalBonusScoreMultiplier(card, nullptr, std::nullopt) : 0;
        };
    }
    if (!m_services.SavedCardCount) {
        m_services.SavedCardCount = []() {
            auto controller = ::ServiceLocator<Player::PlayerDataController>::Service();
            auto collection = controller ? controller->GetCardSpecCollection() : nullptr;
            return collection ? static_cast<int32_t>(collection->CardSpecifications().size()) : 0;
        };
    }
    if (!m_services.Localization)
        m_services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    return m_services;
}

// Puts the caged cards back on their recorded queues before the chosen one is raised. Owned cards,
// the chosen card and birds without a recorded queue are left as they are. A recorded 4755 gives
// the card 4755 and its cage 4756, so the cage stays just above its card.
void BirdUnlockSequence::RevertRenderQueues(CardButton* clickedCard, const std::vector<Engine::Ref<CardButton>>& cards,
                                            const RenderQueuesByBird& oldRenderQueues) {
    for (const auto& entry : cards) {
        CardButton* card = entry.Get();
        if (card == nullptr || card == clickedCard || !card->Locked()) continue;
        auto queue = oldRenderQueues.find(BirdUnlockSequenceIdOf(*card));
        if (queue == oldRenderQueues.end()) continue;
        if (ICardButtonVisual* visual = card->CardVisual()) visual->SetRenderQueue(queue->second);
        if (GUIBirdCage* cage = CageUnder(*card)) cage->SetRenderQueue(queue->second + 1);
    }
}

bool BirdUnlockSequence::OwnsBird(const std::string& birdId) {
    auto& cards = Services().PlayerCards;
    return cards && cards->GetCard(birdId) != nullptr;
}

// Prefers the player's own card, so that after a grant the level and bonus shown are those of the
// owned bird; the card on the button is only the fallback.
std::shared_ptr<Cards::Card> BirdUnlockSequence::OwnedOrShownCard(CardButton& card) {
    auto& cards = Services().PlayerCards;
    std::shared_ptr<Cards::Card> owned = cards ? cards->GetCard(BirdUnlockSequenceIdOf(card)) : nullptr;
    return owned ? owned : card.CardData();
}

// The arguments are taken by value because the coroutine frame must keep them alive across its
// waits, long after the caller's expressions have ended.
Engine::Routine BirdUnlockSequence::ShowUnlockSequence(Engine::Ref<CardButton> clickedCard,
                                                       std::vector<Engine::Ref<CardButton>> cards,
                                                       RenderQueuesByBird oldRenderQueues, int32_t cardRenderQueue,
                                                       Engine::Ref<Engine::GameObject> cardParent,
                                                       BirdUnlockSource source, bool reactToTap) {
    BirdUnlockSequenceServices& services = Services();
    m_granted = false;
    // Input already held from an earlier run is kept rather than taken twice. The early returns
    // below leave it off too, so the caller has to release it even when nothing was unlocked.
    if (!m_inputOff && services.Input) m_inputOff = services.Input->DisableUserInput();

    CardButton* clicked = clickedCard.Get();
    if (clicked == nullptr) co_return;
    const std::string birdId = BirdUnlockSequenceIdOf(*clicked);
    RevertRenderQueues(clicked, cards, oldRenderQueues);
    ICardButtonVisual* visual = clicked->CardVisual();
    // With a cardRenderQueue of 4760 the card goes to 4776 and the new cage to 4792, which keeps
    // the cage above the card it encloses.
    if (visual != nullptr) visual->SetRenderQueue(cardRenderQueue + kClickedCardRenderQueueBump);
    GUIBirdCage* oldCage = CageUnder(*clicked);
    // The old cage is only switched off, not destroyed, because a failed grant switches it on
    // again.
    if (oldCage != nullptr) oldCage->GameObject()->SetActive(false);
    Engine::GameObject* newCageParent = cardParent.Get();
    GUIBirdCage* newCage =
        services.Game
            ? services.Game->CreateCage(*clicked, newCageParent != nullptr ? newCageParent->Transform() : nullptr,
                                        cardRenderQueue + kNewCageRenderQueueBump, true)
            : nullptr;
    if (newCage != nullptr) {
        Engine::Vector3 rotation = newCage->Transform()->LocalEulerAngles();
        rotation.x = 0.0f;
        newCage->Transform()->SetLocalEulerAngles(rotation);
    }

    if (services.Game) services.Game->Unlock(birdId, source);
    // Success is judged by ownership after the call, not by anything Unlock reports. On failure
    // the steps above are undone: the new cage goes, the old one returns and the card gets its
    // recorded queue back.
    if (!OwnsBird(birdId)) {
        Engine::Debug::LogError("The unlock of " + birdId + " granted nothing; the bird stays caged");
        if (newCage != nullptr) newCage->Destroy();
        if (oldCage != nullptr) oldCage->GameObject()->SetActive(true);
        if (visual != nullptr) {
            auto queue = oldRenderQueues.find(birdId);
            if (queue != oldRenderQueues.end()) visual->SetRenderQueue(queue->second);
        }
        co_return;
    }
    m_granted = true;
    TriggerUnlockBirdOfferIfValid(birdId);
    UI::GUIAdvisorCharacter* advisor = services.Advisor ? services.Advisor() : nullptr;
    if (advisor != nullptr) advisor->ManualHide(true);
    if (newCage != nullptr) {
        newCage->Transform()->SetParent(clicked->Transform()->Parent(), true);
        // The animation runs on the cage's own coroutine and is not awaited; the sequence keeps
        // time by the delay below.
        newCage->StartCoroutine(newCage->PlayUnlockAnimation(false));
    }

    std::optional<Runtime::Task<bool>> tap;
    if (reactToTap && services.WaitForTap) {
        // The tap wait starts before the delay, so both limits must include it. With the default
        // fields the time-out is 1.6 + 4.0 = 5.6 seconds and the minimum 1.6 + 2.2 = 3.8.
        tap = services.WaitForTap(m_birdUnlockAnimationDelay + m_waitBeforeClosing,
                                  m_birdUnlockAnimationDelay + m_advisorAnimationTime, DestroyCancellationToken());
    }
    co_yield Engine::WaitForSeconds(m_birdUnlockAnimationDelay);

    // Fetched again after the wait, since the raw pointer from before it may no longer be current.
    advisor = services.Advisor ? services.Advisor() : nullptr;
    const std::shared_ptr<Cards::Card> card = OwnedOrShownCard(*clicked);
    if (advisor != nullptr) {
        const bool guest = card && card->CardTemplate().IsGuest;
        std::string text =
            services.Localization ? services.Localization->Get(kReleasedMessageKey) : kReleasedMessageKey;
        // A guest bird is announced by the fixed guest character, any other bird by the character
        // with its own id.
        advisor->SetText(std::move(text), kAdvisorSeconds, UI::GUIAdvisorCharacter::Side::Right,
                         guest ? kGuestAdvisorCharacter : birdId);
    }
    if (services.Game && clickedCard.Get() != nullptr) {
        const int32_t bonus = services.BonusScoreMultiplier ? services.BonusScoreMultiplier(card) : 0;
        services.Game->ShowUnlocked(*clicked, card ? card->Level() : 0, bonus);
    }
    m_birdShow.Raise();

    if (tap) {
        // Polls until the task completes. Its result is not read, so a tap and a time-out end the
        // sequence alike.
        Runtime::Task<bool> waiting = *tap;
        while (!waiting.IsCompleted()) co_yield nullptr;
    } else {
        co_yield Engine::WaitForSeconds(m_waitBeforeClosing);
    }
    advisor = services.Advisor ? services.Advisor() : nullptr;
    // Hides the advisor explicitly because a tap can end the wait before the text's 4 seconds are
    // over.
    if (advisor != nullptr) advisor->ManualHide(true);
}

void BirdUnlockSequence::TriggerUnlockBirdOfferIfValid(const std::string& cardName) {
    const std::optional<OfferCondition> condition = OfferConditionFor(cardName);
    if (!condition) return;
    auto& offers = Services().Offers;
    if (!offers) {
        Engine::Debug::LogError("No offer controller: the offer for unlocking " + cardName + " does not start");
        return;
    }
    const OfferCondition wanted = *condition;
    // The wanted condition is captured by value, so the predicate does not depend on this
    // function's locals. An offer without conditions never matches.
    offers->GetOffer([wanted](const OfferConditions& conditions) {
        return conditions && std::find(conditions->begin(), conditions->end(), wanted) != conditions->end();
    });
}

void BirdUnlockSequence::ReleaseUserInput() {
    // The handle is moved out before Dispose, so HoldsUserInput() is already false during the call
    // and a repeated release finds nothing to do.
    std::unique_ptr<UI::InputActivationContext> context = std::move(m_inputOff);
    if (context) context->Dispose();
}

void BirdUnlockSequence::OnExit(CardButton* clickedCard, bool stayOnSagaMap) {
    // Input comes back before the card is checked, so a null card still ends the input lock
    // although no tutorial starts.
    ReleaseUserInput();
    if (clickedCard == nullptr) return;
    BirdTutorialExit exit = BirdTutorialExit::SagaMap;
    if (!stayOnSagaMap) {
        const int32_t saved = Services().SavedCardCount ? Services().SavedCardCount() : 0;
        // Leaving the saga map, 2 or 3 saved cards select the returning variant; 1 or 4, or 0 when
        // no count is available, select the plain start screen.
        exit = saved == 2 || saved == 3 ? BirdTutorialExit::StartScreenReturningFromBirdTutorial
                                        : BirdTutorialExit::StartScreen;
    }
    if (!Services().Game) {
        Engine::Debug::LogError("No bird unlock services: the tutorial of " + BirdUnlockSequenceIdOf(*clickedCard) +
                                " does not start");
        return;
    }
    Services().Game->PlayBirdTutorial(BirdUnlockSequenceIdOf(*clickedCard), exit);
}

void BirdUnlockSequence::OnDestroy() {
    // Covers a component destroyed in mid-sequence, when OnExit never ran; after a normal exit
    // this does nothing.
    ReleaseUserInput();
    KXBehaviour::OnDestroy();
}

}  // namespace Brask::Tezra::Flock
