/*
 * Shows how a flock power change reaches each bird: a row of deck cards switches to its new power
 * numbers while change labels rise from it. The animator drives the row in a fixed order:
 * PrepareFlock copies the row template, BringUpTheFlock fills and shows it,
 * FlockpowerChangeSequence plays the labels and the closing tween, and DeactivateFlock hides it.
 * The row works out each bird's change once in Init and the sequence only reads the results, so
 * Init has to run first. Across waits the routines hold the row and labels through Engine::Ref and
 * fetch them again, since either can be gone by then.
 */
#include "flock/power/FlockPowerChange.h"

#include <exception>
#include <unordered_set>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PunchTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Widget.h"
#include "flock/cards/CardButton.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/ports/events/BirdFever.h"
#include "flock/ports/game/CardButtonVisual.h"
#include "flock/ports/game/FlockPowerChangeCards.h"
#include "flock/power/FlockPowerCalculators.h"
#include "flock/power/PowerChangeAnimators.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/shell/ShellEvents.h"

namespace Brask::Tezra::BuildYourDeck {

namespace {

// Returns a reference, so the empty id of a null card is a static that outlives the call.
const std::string& IdOf(const std::shared_ptr<Cards::Card>& card) {
    static const std::string kNone;
    return card ? card->CardTemplateIdentifier() : kNone;
}

void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

// The factor is 1 when no fever applies, so callers can multiply without a test: under a
// multiplier of 3 a change of 2 becomes 6 for a listed bird and stays 2 for the others.
int32_t FeverFactor(Events::IBirdFeverMultipliers* fever, const std::string& birdId) {
    if (fever == nullptr || !fever->IsEventActive() || !fever->IsValidFeverEventIdentifier(birdId)) return 1;
    return fever->GetBirdMultiplier();
}

// --- the row ---

GUIFlockpowerChangeFlock::~GUIFlockpowerChangeFlock() = default;

// Fills only the services that are still empty, so given ones win over the service locator. What
// the locator lacks stays null.
void GUIFlockpowerChangeFlock::Resolve() {
    if (!m_services.Cards) m_services.Cards = ::ServiceLocator<Flock::IFlockPowerChangeCards>::Service();
    if (!m_services.Fever) m_services.Fever = ::ServiceLocator<Events::IBirdFeverMultipliers>::Service();
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.Deck || !m_services.Calculator) {
        if (auto factory = ::ServiceLocator<FlockPowerCalculatorFactory>::Service()) {
            // The deck comes first because the calculator is built over it; the two then agree
            // even when the deck was given and only the calculator is missing.
            if (!m_services.Deck) m_services.Deck = factory->CreateLocalSelectedDeckRepository();
            if (!m_services.Calculator)
                m_services.Calculator = factory->CreateTotalFlockPowerCalculatorForDeck(m_services.Deck);
        }
    }
    if (!m_services.CreateButton) {
        m_services.CreateButton = [](Engine::Transform* parent) { return UI::UI::Create<Flock::CardButton>(parent); };
    }
}

// The change must already be in effect when this runs: the calculator gives the power after it,
// and SetCardLevelLabels subtracts the change to show the power before it.
void GUIFlockpowerChangeFlock::Init(int32_t change, bool fromPetBird) {
    Resolve();
    GameObject()->SetActive(true);
    m_layer = std::make_shared<UI::UIInteractionLayer>("empty");
    // The list is rebuilt, so a second Init does not double it. Its order counts: the animator
    // plays label i for slot i and clones the first label for the birds outside the deck.
    m_changeLabels.clear();
    if (Engine::Transform* parent = m_changeLabelParent.Get()) {
        for (Engine::Widgets::Label* label :
             parent->GameObject()->GetComponentsInChildren<Engine::Widgets::Label>(true))
            m_changeLabels.emplace_back(label);
    }
    CreateCards(change, fromPetBird);
    // Runs after CreateCards, which sets the two values it reads: the number of cards on screen
    // and whether remaining cards are shown.
    CenterFlock();
}

// Splits the birds in two groups. Deck birds with a card get a slot and a card button; the other
// achievable birds with a card get only an entry with their change and are shown together as a
// count.
void GUIFlockpowerChangeFlock::CreateCards(int32_t change, bool fromPetBird) {
    m_birdCards.clear();
    m_remainingCardChanges.clear();
    m_isFlippedCardShowing = false;
    Flock::IFlockPowerChangeCards* cards = m_services.Cards.get();
    // Logs and goes on: without cards or a deck the id list stays empty, and the code below still
    // hides the unused slots.
    if (cards == nullptr || !m_services.Deck || !m_services.Calculator) {
        Engine::Debug::LogError("The flock power change finds no deck, calculator or cards; it shows no birds.");
    }

    std::vector<std::string> deckIds;
    if (cards != nullptr && m_services.Deck) {
        for (const std::string& id : m_services.Deck->Load().Ids()) {
            // Deck ids without a card are dropped before slots are given out, so they leave no gap
            // in the row.
            if (cards->HasCard(id)) deckIds.push_back(id);
        }
    }
    const int32_t slots = SlotCount();
    int32_t shown = 0;
    for (const std::string& id : deckIds) {
        if (shown >= slots) {
            Engine::Debug::LogError("The flock power change row has no slot for " + id + ".");
            break;
        }
        // The slot is taken before the card is made, so a failed card leaves its slot empty and
        // later birds keep their index. m_birdCards can therefore have gaps and is looked up by
        // slot.
        const int32_t index = shown++;
        std::shared_ptr<Cards::Card> card = cards->CreateDisplayCard(id);
        if (!card) {
            Engine::Debug::LogError("The flock power change could not make the card of " + id + ".");
            continue;
        }
        int32_t power = 0;
        // Earlier slots get the higher multiple of the step: with 8 slots, slot 0 gets the base
        // plus 7 steps and slot 7 the base alone.
        const int32_t renderQueue = kRenderQueueBase + kRenderQueueStep * (slots - 1 - index);
        Engine::Ref<Flock::CardButton> button = CreateCardVisual(index, card, false, renderQueue, power);
        if (!button) continue;
        m_birdCards.emplace(index, FlockpowerChangeBirdCard(button, power, false));
    }
    // Hides the slots left over, such as slots 6 and 7 when 6 of 8 are taken.
    for (int32_t i = shown; i < slots; ++i) {
        Engine::Transform* slot = m_birdCardTransforms[static_cast<size_t>(i)].Get();
        if (slot == nullptr) continue;
        Engine::Transform* parent = slot->Parent();
        // A slot placed straight under the row is hidden itself, so the row stays.
        SetActive(parent != nullptr && parent != Transform() ? parent->GameObject() : slot->GameObject(), false);
    }
    // Needs the finished m_birdCards, since it writes each bird's change into its entry.
    SetCardLevelLabels(change);
    m_cardsOnScreen = shown;

    if (cards != nullptr) {
        // Every deck bird is excluded, also one dropped for lack of a card or a slot, so none is
        // counted as remaining. Adding each id as it is used keeps a repeated id from counting
        // twice.
        std::unordered_set<std::string> excluded(deckIds.begin(), deckIds.end());
        if (m_services.Deck) {
            for (const std::string& id : m_services.Deck->Load().Ids()) excluded.insert(id);
        }
        for (const std::string& id : cards->AchievableBirdIds()) {
            if (excluded.contains(id) || !cards->HasCard(id)) continue;
            excluded.insert(id);
            m_remainingCardChanges.emplace_back(id, change * FeverFactor(m_services.Fever.get(), id));
        }
    }
    if (m_remainingCardChanges.empty()) {
        SetActive(m_remainingCardsParent.Get(), false);
    } else {
        if (Engine::Widgets::Label* label = m_remainingCardsLabel.Get())
            label->SetText(std::to_string(m_remainingCardChanges.size()));
        m_isFlippedCardShowing = true;
    }
    if (Engine::Widgets::Label* label = m_ChangeDescriptionLabel.Get()) {
        label->SetText(cards != nullptr ? cards->ChangeDescription(change, fromPetBird) : std::string());
    }
}

// Makes the button in slot `index` and hands the bird's power back through `power`. An empty Ref
// means that no button was made, and `power` then keeps the caller's value. m_services.Cards must
// not be null here; CreateCards calls this only with a card that service has made.
Engine::Ref<Flock::CardButton> GUIFlockpowerChangeFlock::CreateCardVisual(int32_t index,
                                                                          const std::shared_ptr<Cards::Card>& card,
                                                                          bool locked, int32_t renderQueue,
                                                                          int32_t& power) {
    Engine::Transform* slot = m_birdCardTransforms[static_cast<size_t>(index)].Get();
    Flock::CardButton* button = m_services.CreateButton ? m_services.CreateButton(slot) : nullptr;
    if (button == nullptr) {
        Engine::Debug::LogError("The flock power change could not make the card button of " + IdOf(card) + ".");
        return {};
    }
    std::unique_ptr<Flock::CardVisualContext> made = m_services.Cards->CreateContext(card);
    Flock::CardVisualContext plain;
    // A null context falls back to a plain one. Card, lock and queue are set on either, so they
    // replace whatever the service put there.
    Flock::CardVisualContext& context = made ? *made : plain;
    context.Card = card;
    context.Locked = locked;
    context.RenderQueue = renderQueue;
    button->Init(std::to_string(index), context, m_layer, true);
    if (auto* widget = button->GameObject()->GetComponent<Engine::Widgets::Widget>()) widget->ParentHasChanged();
    power = m_services.Calculator ? m_services.Calculator->Calculate(IdOf(card)) : 0;
    if (locked) {
        if (Flock::ICardButtonVisual* visual = button->CardVisual()) {
            visual->SetTokenAmountVisible(false);
            // The cage's queue is counted from the card's own, so the distance between the two is
            // the same in every slot.
            visual->CreateCage(renderQueue + kCageRenderQueueOffset);
        }
        button->Lock();
    }
    return Engine::Ref<Flock::CardButton>(button);
}

// Stores each bird's change and shows the power from before it; PunchCardLevelNumber later puts in
// the current one. With a power of 12, a change of 1 and a fever multiplier of 3, the stored
// change is 3 and the label starts at 9.
void GUIFlockpowerChangeFlock::SetCardLevelLabels(int32_t change) {
    for (auto& [index, card] : m_birdCards) {
        Flock::CardButton* button = card.Visual();
        if (button == nullptr) continue;
        const std::string id = IdOf(button->CardData());
        const int32_t birdChange = change * FeverFactor(m_services.Fever.get(), id);
        card.SetPowerChange(birdChange);
        if (Engine::Widgets::Label* label = LevelNumberLabel(card))
            label->SetText(std::to_string(card.Power() - birdChange));
        if (m_services.Cards) m_services.Cards->UpdatePowerIcon(*button, id);
    }
}

// Shifts the row along x by one slot width per unused slot, less one when no remaining cards are
// shown: with 6 of 8 slots taken that is 2 widths with them and 1 without. The shift is added to
// the present position, so it expects a row not yet centred, which PrepareFlock provides by making
// a new copy.
void GUIFlockpowerChangeFlock::CenterFlock() {
    Engine::Vector3 position = Transform()->LocalPosition();
    position.x += static_cast<float>(SlotCount() - m_cardsOnScreen) * kSlotWidth;
    if (!m_isFlippedCardShowing) position.x -= kSlotWidth;
    Transform()->SetLocalPosition(position);
}

Engine::Transform* GUIFlockpowerChangeFlock::RemainingCardsLabelParent() const {
    Engine::Widgets::Label* label = m_remainingCardsLabel.Get();
    return label != nullptr ? label->Transform() : nullptr;
}

Engine::Widgets::Label* GUIFlockpowerChangeFlock::LevelNumberLabel(const FlockpowerChangeBirdCard& card) const {
    Flock::CardButton* button = card.Visual();
    return button != nullptr && m_services.Cards ? m_services.Cards->LevelNumberLabel(*button) : nullptr;
}

// --- the animator ---

GUIFlockpowerChangeAnimator::~GUIFlockpowerChangeAnimator() = default;

void GUIFlockpowerChangeAnimator::PrepareFlock() {
    if (GUIFlockpowerChangeFlock* previous = m_flock.Get()) Engine::Object::Destroy(previous->GameObject());
    // Cleared before the copy is made, so a failed copy leaves no row and the later steps return
    // at once.
    m_flock = nullptr;
    Engine::GameObject* prefab = m_flockPrefab.Get();
    Engine::GameObject* copy = prefab != nullptr ? Engine::Object::Instantiate(prefab, Transform()) : nullptr;
    auto* flock = copy != nullptr ? copy->GetComponent<GUIFlockpowerChangeFlock>() : nullptr;
    if (flock == nullptr) {
        Engine::Debug::LogError("The flock power change animator has no flock row template.");
        if (copy != nullptr) Engine::Object::Destroy(copy);
        return;
    }
    // Has to come before Init, whose Resolve looks up only what is still missing.
    flock->SetServices(m_services);
    m_flock = flock;
    // The row stays hidden until Init activates it.
    copy->SetActive(false);
}

void GUIFlockpowerChangeAnimator::BringUpTheFlock(int32_t change, bool fromPetBird) {
    GUIFlockpowerChangeFlock* flock = m_flock.Get();
    if (flock == nullptr) return;
    flock->Init(change, fromPetBird);
    if (Engine::PlayTween* tween = flock->FlockTween()) tween->Play(true);
    // Counts the slots, not the cards, so empty slots send their event too.
    PlayCardSounds(static_cast<int32_t>(flock->BirdCardTransforms().size()));
}

// Takes the given event bus or else the service locator's, without storing it; with neither,
// nothing is sent.
void GUIFlockpowerChangeAnimator::PlayCardSounds(int32_t birdCardsAmount) {
    std::shared_ptr<GameStates::IEventManager> events =
        m_services.Events ? m_services.Events : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!events) return;
    for (int32_t i = 0; i < birdCardsAmount; ++i) events->Send(StartScreen::StartScreenCardAudioEventArgs{i});
}

void GUIFlockpowerChangeAnimator::SendAudio(const std::string& eventName) {
    std::shared_ptr<GameStates::IEventManager> events =
        m_services.Events ? m_services.Events : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (events) events->Send(FlockPowerChangeAudioEventArgs{eventName});
}

// The punch is relative to the current scale: at a scale of 2, a factor of 0.1 gives a strength of
// 0.2. A null transform is ignored, so callers can pass what a Ref returns without a test.
void GUIFlockpowerChangeAnimator::PunchScale(Engine::Transform* transform, float factor, float duration) {
    if (transform == nullptr) return;
    Engine::Tweening::PunchScale(transform, transform->LocalScale() * factor, duration, 0, kPunchElasticity);
}

Engine::Routine GUIFlockpowerChangeAnimator::FlockpowerChangeSequence() {
    // This copy of the reference follows one row: after the wait it tells whether that row still
    // exists, even if PrepareFlock has put another into m_flock.
    Engine::Ref<GUIFlockpowerChangeFlock> flockRef = m_flock;
    GUIFlockpowerChangeFlock* flock = flockRef.Get();
    if (flock == nullptr) co_return;
    const int32_t slots = static_cast<int32_t>(flock->BirdCardTransforms().size());
    for (int32_t i = 0; i < slots; ++i) {
        auto found = flock->BirdCards().find(i);
        // Slots without a card and locked cards get neither a punch nor a label.
        if (found == flock->BirdCards().end() || found->second.IsLocked()) continue;
        PunchScale(flock->BirdCardTransforms()[static_cast<size_t>(i)].Get(), m_punchScale, m_punchDuration);
        // Also switches the number from the old power to the new one, so the text changes at the
        // moment of the punch.
        PunchCardLevelNumber(i, m_punchScale * m_labelPunchMultiplier, m_punchDuration);
        Engine::Widgets::Label* levelNumber = flock->LevelNumberLabel(found->second);
        const Engine::Vector3 position =
            levelNumber != nullptr ? levelNumber->Transform()->Position() : flock->Transform()->Position();
        if (static_cast<size_t>(i) < flock->ChangeLabels().size()) {
            // Started and not awaited, so the labels of all slots run side by side.
            StartCoroutine(ChangeLabelSequenceFlock(flock->ChangeLabels()[static_cast<size_t>(i)], position, i, false));
        } else {
            Engine::Debug::LogError("The flock power change row has no change label for slot " + std::to_string(i) +
                                    ".");
        }
        // Reads the flag that ChangeLabelSequence writes; for a decrease the sound comes from that
        // routine instead.
        if (m_increase) SendAudio(kIncreaseAudio);
    }

    if (flock->IsShowingRemainingCards()) {
        Engine::Transform* counter = flock->RemainingCardsLabelParent();
        PunchScale(counter, m_punchScale, m_punchDuration);
        Engine::Widgets::Label* first = flock->ChangeLabels().empty() ? nullptr : flock->ChangeLabels().front().Get();
        if (counter != nullptr && first != nullptr) {
            int32_t k = 0;
            for (const auto& [bird, change] : flock->RemainingCardChanges()) {
                Engine::GameObject* copyObject =
                    Engine::Object::Instantiate(first->GameObject(), first->Transform()->Parent());
                auto* copy = copyObject != nullptr ? copyObject->GetComponent<Engine::Widgets::Label>() : nullptr;
                if (copy == nullptr) break;
                // The first two labels share step 0 and each later one goes a step further: k of
                // 0, 1, 2, 3, 4 gives 0, 0, 1, 2, 3.
                const int32_t s = k < 2 ? 0 : k - 1;
                Engine::Vector3 position = counter->Position();
                position = ShiftLabelPositionVertically(position, k, s);
                position = ShiftLabelPositionHorizontally(position, k, s);
                // Serves as both scale and alpha: 1 for the first two labels, 0.8 for the third
                // and 0.6 for the fourth. Only the first label may show cracks.
                const float fade = 1.0f - 0.2f * static_cast<float>(s);
                StartCoroutine(ChangeLabelSequence(Engine::Ref<Engine::Widgets::Label>(copy), position, change, false,
                                                   fade, fade, k == 0));
                ++k;
            }
        }
        if (m_increase) SendAudio(kIncreaseAudio);
    }

    co_yield Engine::WaitForSeconds(m_afterPunchWait);
    // The row may have been destroyed during the wait, so the pointer from before it must not be
    // used again.
    flock = flockRef.Get();
    if (flock == nullptr) co_return;
    if (Engine::PlayTween* tween = flock->FlockTween()) tween->Play(false);
    PlayCardSounds(slots);
    co_yield Engine::WaitForSeconds(m_flockInDuration);
}

void GUIFlockpowerChangeAnimator::PunchCardLevelNumber(int32_t index, float punch, float duration) {
    GUIFlockpowerChangeFlock* flock = m_flock.Get();
    if (flock == nullptr) return;
    auto found = flock->BirdCards().find(index);
    if (found == flock->BirdCards().end()) return;
    Engine::Widgets::Label* label = flock->LevelNumberLabel(found->second);
    if (label == nullptr) return;
    label->SetText(std::to_string(found->second.Power()));
    PunchScale(label->Transform(), punch, duration);
}

// Looks up the bird's change by slot when the routine starts and plays the label at full scale and
// alpha. A missing row or card gives a change of 0.
Engine::Routine GUIFlockpowerChangeAnimator::ChangeLabelSequenceFlock(Engine::Ref<Engine::Widgets::Label> label,
                                                                      Engine::Vector3 position, int32_t flockIndex,
                                                                      bool biggerCracks) {
    int32_t change = 0;
    if (GUIFlockpowerChangeFlock* flock = m_flock.Get()) {
        auto found = flock->BirdCards().find(flockIndex);
        if (found != flock->BirdCards().end()) change = found->second.PowerChange();
    }
    co_yield ChangeLabelSequence(label, position, change, biggerCracks, 1.0f, 1.0f, true);
}

// to_string already writes the minus sign, so only gains need a sign added: 3 gives "+3", 0 gives
// "0" and -2 gives "-2".
std::string GUIFlockpowerChangeAnimator::ChangeText(int32_t change) {
    return change >= 1 ? "+" + std::to_string(change) : std::to_string(change);
}

// Plays one label from start to end: it grows and climbs, waits, shrinks and is hidden. The
// parameters are taken by value because the coroutine goes on after the caller's loop has moved
// on.
Engine::Routine GUIFlockpowerChangeAnimator::ChangeLabelSequence(Engine::Ref<Engine::Widgets::Label> label,
                                                                 Engine::Vector3 position, int32_t change,
                                                                 bool biggerCracks, float scaleTarget, float labelAlpha,
                                                                 bool showCrack) {
    // One flag shared by all labels. A change of 0 is no increase and takes the decrease colour
    // and sound.
    m_increase = change > 0;
    Engine::Widgets::Label* target = label.Get();
    if (target == nullptr) co_return;
    Engine::Transform* transform = target->Transform();
    transform->SetPosition(position);
    // Scaled to zero and given its text before it is activated, so a reused label does not flash
    // its old state.
    transform->SetLocalScale(Engine::Vector3::Zero());
    target->SetText(ChangeText(change));
    target->GameObject()->SetActive(true);

    Engine::Tweening::Tweens::Scale(transform, Engine::Vector3::One() * scaleTarget, kLabelScaleInSeconds)
        .SetEase(Engine::Tweening::Ease::OutBack);
    // Read after SetPosition, which changes the local position too; the climb is a fixed local
    // distance from the new start.
    const float endY = transform->LocalPosition().y + m_changeLabelTravelUpDistance;
    // The lambdas hold a raw transform pointer, so the tween is linked to the label's object and
    // must not outlive it. Only y is changed; x and z are written back as read.
    Engine::Tweening::Tweens::To([transform] { return transform->LocalPosition().y; },
                                 [transform](float y) {
                                     Engine::Vector3 local = transform->LocalPosition();
                                     local.y = y;
                                     transform->SetLocalPosition(local);
                                 },
                                 endY, m_changeLabelDuration)
        .SetLink(target->GameObject());

    if (m_increase) {
        target->SetColor(Engine::Color::White());
    } else {
        target->SetColor(m_decreaseTextColor);
        Engine::GameObject* cracks = biggerCracks ? m_cracksParticleBig.Get() : m_cracksParticle.Get();
        if (showCrack && cracks != nullptr)
            Engine::Object::Instantiate(cracks, position, Engine::Quaternion::Identity(), transform->Parent());
        SendAudio(kDecreaseAudio);
    }
    // Set after the colour, so that the colour's own alpha does not replace the faded one.
    target->SetAlpha(labelAlpha);

    co_yield Engine::WaitForSeconds(m_changeLabelDuration);
    target = label.Get();
    if (target == nullptr) co_return;
    Engine::Tweening::Tweens::Scale(target->Transform(), 0.0f, kLabelScaleOutSeconds)
        .SetEase(Engine::Tweening::Ease::InBack);
    // Lets the shrink finish before the label is hidden; hiding it at once would cut the tween
    // from view.
    co_yield Engine::WaitForSeconds(kLabelScaleOutSeconds);
    if (Engine::Widgets::Label* done = label.Get()) done->GameObject()->SetActive(false);
}

// Shifts along Right. Even indices lie one unit further than odd ones, and from step 1 on 1 / (s +
// 2) is taken off. Leaving out the constant offset, indices 0, 1, 2, 3 with steps 0, 0, 1, 2 give
// 1, 0, 2/3 and -1/4, each then scaled by the position ratio.
Engine::Vector3 GUIFlockpowerChangeAnimator::ShiftLabelPositionVertically(Engine::Vector3 position, int32_t index,
                                                                          int32_t ySteps) {
    const float s = static_cast<float>(ySteps);
    const float sign = ySteps > 0 ? 1.0f : (ySteps < 0 ? -1.0f : 0.0f);
    const float across = static_cast<float>((index + 1) % 2) + REMAINING_CARDS_LABEL_OFFSET - sign / (s + 2.0f);
    return position + Engine::Vector3::Right() * (REMAINING_CARDS_POSITION_RATIO * across);
}

// Shifts along Up by s / (s + 1) of the position ratio: 0, 1/2, 2/3, 3/4 for steps 0 to 3, so each
// further step adds less and the shift stays below one ratio. Steps must be 0 or more, as -1 would
// divide by zero.
Engine::Vector3 GUIFlockpowerChangeAnimator::ShiftLabelPositionHorizontally(Engine::Vector3 position, int32_t,
                                                                            int32_t ySteps) {
    const float s = static_cast<float>(ySteps);
    return position + Engine::Vector3::Up() * (REMAINING_CARDS_POSITION_RATIO * s / (s + 1.0f));
}

// Hides the row but keeps it; PrepareFlock destroys it when the next one is made.
void GUIFlockpowerChangeAnimator::DeactivateFlock() {
    if (GUIFlockpowerChangeFlock* flock = m_flock.Get()) flock->GameObject()->SetActive(false);
}

}  // namespace Brask::Tezra::BuildYourDeck

namespace Brask::Tezra::BuildYourDeck {

// The key of each component is a plain string, so renaming a class does not change the name it is
// registered under.
void RegisterFlockPowerChangeSceneComponents() {
    Engine::ComponentRegistry::Register<GUIFlockpowerChangeFlock>("GUIFlockpowerChangeFlock");
    Engine::ComponentRegistry::Register<GUIFlockpowerChangeAnimator>("GUIFlockpowerChangeAnimator");
    Engine::ComponentRegistry::Register<GUIHatchlingPowerChangeAnimator>("GUIHatchlingPowerChangeAnimator");
    Engine::ComponentRegistry::Register<GUISlingshotLevelupAnimator>("GUISlingshotLevelupAnimator");
}

}  // namespace Brask::Tezra::BuildYourDeck
