/*
 * Arranges the draw pile and the hand for a tutorial step, then waits until a shootable is
 * attached. Enter resolves the settings through the context, moves the named cards and marks one
 * card of the hand as selectable; Update only polls a flag that an event handler sets. Bad
 * settings throw out of Enter, which the context logs and tries again next frame while the action
 * is in progress.
 */
#include "shell/tutorials/CardPileAction.h"

#include <sstream>
#include <utility>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/logging/KXDebugLogger.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/deck/hand/Hand.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/Exception.h"
#include "shell/tutorials/AutomationContext.h"

namespace Brask::Tezra::StartScreen {

namespace {

// Null when there is no run service, no current run or no dealer; callers have to check.
Cardgame::ICardDealer* CurrentCardDealer() {
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    Run::IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    return run ? run->CardDealer() : nullptr;
}

std::shared_ptr<Cards::IGameCardRepository> PlayerCards() {
    auto player = ::ServiceLocator<Player::IPlayerController>::Service();
    return player ? std::dynamic_pointer_cast<Cards::IGameCardRepository>(player->CardRepository()) : nullptr;
}

// Blanks inside the text stay: " a b " has its first kept character at 1 and its last at 3, so 3
// characters are taken, "a b". A text of blanks alone becomes empty.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

// ---- patcher ----

HandMissingCardPatcher::HandMissingCardPatcher(Cardgame::ICardDealer* cardDealer,
                                               std::shared_ptr<Cards::IGameCardRepository> cards,
                                               std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_cardDealer(cardDealer), m_gameCardRepository(std::move(cards)), m_debugLogger(std::move(logger)) {}

// A missing repository or dealer is reported the same way as a card the player lacks: one logged
// error and false.
bool HandMissingCardPatcher::Patch(const std::string& birdIdentifier) {
    std::shared_ptr<Cards::Card> card = m_gameCardRepository ? m_gameCardRepository->GetCard(birdIdentifier) : nullptr;
    if (card && m_cardDealer != nullptr) {
        m_cardDealer->AddCardToDrawPile(card);
        return true;
    }
    if (m_debugLogger) m_debugLogger->LogError("Player does not own " + birdIdentifier);
    return false;
}

// ---- step ----

const PropertyTable& CardPileAction::Properties() const {
    using A = CardPileAction;
    // Built once and shared by every instance, since the entries hold member pointers and not
    // objects. The names are the keys used in plan files.
    static const PropertyTable table = {
        Props::Text<A>("HandComponent", &A::HandComponent),
        Props::Text<A>("CardName", &A::CardName),
        Props::Text<A>("SelectableCard", &A::SelectableCard),
        Props::Text<A>("MoveCardToDrawPile", &A::MoveCardToDrawPile),
    };
    return table;
}

void CardPileAction::Enter(AutomationContext& context) {
    // Enter can run again after a throw; the flag keeps the handlers from being subscribed twice.
    if (!m_registered) {
        m_registered = true;
        m_subscriptions.Add<Run::ShootableFiredEventArgs>([this](const Run::ShootableFiredEventArgs&) {
            // Looked up when the event arrives, because the subscription is made before the hand
            // is resolved below.
            if (Run::Hand* hand = m_hand.Get()) hand->ClearSelectableCards();
        });
        m_subscriptions.Add<Run::ShootableAttachedEventArgs>(
            [this](const Run::ShootableAttachedEventArgs&) { m_firstShootableAttached = true; });
    }

    const AutomationValue* handValue = GetContextValue(context, HandComponent);
    const Engine::Ref<Engine::Component>* component = ValueAs<Engine::Ref<Engine::Component>>(handValue);
    auto* hand = component ? dynamic_cast<Run::Hand*>(component->Get()) : nullptr;
    // Returning without a throw counts as entered, so the hand is not looked for again; the action
    // then just waits for the attach event.
    if (hand == nullptr) return;
    m_hand = Engine::Ref<Run::Hand>(hand);

    if (!SelectableCard.empty()) {
        AutomationValue selectable = context.Evaluate(SelectableCard);
        // A value that is not a text leaves m_selectableCard as it was.
        if (const std::string* text = std::get_if<std::string>(&selectable)) m_selectableCard = *text;
    }
    if (CardName.empty()) throw Runtime::ArgumentNullException("CardName");
    AutomationValue names = context.Evaluate(CardName);
    const std::string* namesText = std::get_if<std::string>(&names);
    // Reached when CardName is a "$key" whose value is absent or of another kind; a plain name
    // evaluates to itself.
    if (namesText == nullptr) throw Runtime::InvalidOperationException("CardName does not name a text.");
    std::vector<std::string> cards;
    std::stringstream pieces(*namesText);
    for (std::string piece; std::getline(pieces, piece, ',');) cards.push_back(Trimmed(piece));
    // getline yields no piece after a final comma, so it is added here: "a, b," gives "a", "b" and
    // an empty name. An empty text gives no names at all, and the loop below does nothing.
    if (!namesText->empty() && namesText->back() == ',') cards.emplace_back();

    if (MoveCardToDrawPile.empty()) throw Runtime::ArgumentNullException("MoveCardToDrawPile");
    bool move = false;
    AutomationValue moveValue;
    // Only a "$key" can switch the move on. A plain text, even "true", makes TryEvaluate return
    // false and leaves move off.
    if (context.TryEvaluate(MoveCardToDrawPile, moveValue)) {
        const bool* flag = std::get_if<bool>(&moveValue);
        if (flag == nullptr) throw Runtime::InvalidOperationException("MoveCardToDrawPile does not name a flag.");
        move = *flag;
    }

    Cardgame::ICardDealer* dealer = CurrentCardDealer();
    bool moved = false;
    for (const std::string& card : cards) {
        if (dealer == nullptr) break;
        if (!dealer->HasCard(card) && !hand->HasCardInHand(card)) {
            HandMissingCardPatcher(dealer, PlayerCards(), std::make_shared<Commons::Logging::KXDebugLogger>())
                .Patch(m_selectableCard);
        }
        // Read after the patching above, so the lookup sees the pile as the patcher left it.
        const bool inDrawPile = dealer->GetDrawPileCardByName(card) != nullptr;
        if (move) {
            if (inDrawPile) {
                hand->MoveFirstCardToDrawPile();
                // The wanted card is moved last, so the card coming from the hand cannot end up
                // above it.
                dealer->MoveCardToTopOfDrawPile(card);
                moved = true;
            }
        } else if (inDrawPile) {
            // Later names go on top of earlier ones: for "a,b" with both in the pile, b ends on
            // top.
            dealer->MoveCardToTopOfDrawPile(card);
        } else {
            // Within Enter only this branch sets m_handIsValid, so with several names the last one
            // handled here decides the check after the loop.
            m_handIsValid = IsHandValid(m_selectableCard, card);
            if (m_handIsValid) hand->PutCardOnTop(card);
        }
    }

    if (move) {
        if (!m_selectableCard.empty() && m_handIsValid && moved) hand->SetSelectableCard(m_selectableCard);
    } else if (!m_selectableCard.empty() && m_handIsValid) {
        auto owned = PlayerCards();
        // Without a move, the player must also own the card before it becomes selectable.
        if (owned && owned->GetCard(m_selectableCard)) hand->SetSelectableCard(m_selectableCard);
    }
}

// Time plays no part: the action stays in progress until the attach handler has set the flag.
AutomationAction::Status CardPileAction::Update(float, AutomationContext&) {
    return m_firstShootableAttached ? Status::Finished : Status::InProgress;
}

// The selectable card must be in the hand along with at least one other: alone in the hand it
// fails, with two cards it passes.
bool CardPileAction::IsHandValid(const std::string& selectableCard, const std::string&) const {
    Run::Hand* hand = m_hand.Get();
    return hand != nullptr && hand->HasCardInHand(selectableCard) && hand->NumberOfCardsInHand() > 1;
}

void CardPileAction::Dispose(bool disposing) {
    // The handlers capture this, so they must be gone before the action is.
    m_subscriptions.Clear();
    AutomationAction::Dispose(disposing);
}

}  // namespace Brask::Tezra::StartScreen
