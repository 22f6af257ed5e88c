/*
 * Runs the popup in which the player picks a bird to unlock, from laying out the cards to closing
 * again. Init resolves the services, builds the card buttons and starts Intro, which opens the
 * buttons for clicks once the slide-in is over. A click, a gamepad press or an automatic unlock
 * leads to UnlockBird, which hands the scene to BirdUnlockSequence and closes the popup
 * afterwards. The buttons in m_cardButtons, the flags m_isInitialized and m_unlocking, and the
 * positions recorded by Intro are shared by these steps, so their order matters.
 */
#include "flock/birds/BirdUnlockPopup.h"

#include <algorithm>
#include <exception>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Widget.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/flock/config/GuestBirdConfiguration.h"
#include "rewards/ports/flock/BirdServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/shell/ShellEvents.h"

namespace Brask::Tezra::Flock {

namespace {

using Cards::CardTypes;

// True if the two values share a bit. A combined value can therefore pass for both core and guest
// birds.
bool Has(CardTypes types, CardTypes bit) { return (static_cast<int32_t>(types) & static_cast<int32_t>(bit)) != 0; }

// A null card gives an empty id. That string is static so the returned reference stays valid after
// the call.
const std::string& IdOf(const std::shared_ptr<Cards::Card>& card) {
    static const std::string kNone;
    return card ? card->CardTemplateIdentifier() : kNone;
}

// Finishes a click's operation when the routine that carries it ends, however it ends (also when
// the routine is stopped before it ran).
class OperationFinisher {
public:
    explicit OperationFinisher(std::shared_ptr<UI::AsyncOperation> operation) : m_operation(std::move(operation)) {}
    // Moving empties the source, so only one finisher marks the operation as finished. The
    // destructor's null check relies on this.
    OperationFinisher(OperationFinisher&& other) noexcept : m_operation(std::move(other.m_operation)) {}
    OperationFinisher(const OperationFinisher&) = delete;
    OperationFinisher& operator=(const OperationFinisher&) = delete;
    OperationFinisher& operator=(OperationFinisher&&) = delete;
    ~OperationFinisher() {
        if (m_operation) m_operation->MarkAsFinished();
    }

private:
    std::shared_ptr<UI::AsyncOperation> m_operation;
};

// An unset or destroyed object is skipped, so callers need not check their scene references first.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

// Gives column, row and number of cards in that row. Up to kMaxCardsInOneRow cards share the
// middle row 0; beyond that the first kCardsInUpperRow go to row 1 and the rest to row -1, with
// columns counted from 0 again. The card at index kCardsInUpperRow is thus column 0 of the lower
// row.
std::tuple<int32_t, int32_t, int32_t> GUIBirdSelectLayout::GetCardPositioningData(int32_t index, int32_t totalCards) {
    if (totalCards <= kMaxCardsInOneRow) return {index, 0, totalCards};
    if (index < kCardsInUpperRow) return {index, 1, kCardsInUpperRow};
    return {index - kCardsInUpperRow, -1, totalCards - kCardsInUpperRow};
}

void GUIBirdSelectLayout::ReorderCards(const std::vector<Engine::Transform*>& cardsLayout, int32_t totalCards) const {
    for (size_t i = 0; i < cardsLayout.size(); ++i) {
        Engine::Transform* slot = cardsLayout[i];
        // A null slot is skipped but still uses up its index, so the later slots stay matched to
        // their cards.
        if (slot == nullptr) continue;
        const int32_t index = static_cast<int32_t>(i);
        slot->GameObject()->SetActive(index < totalCards);
        if (index >= totalCards) continue;
        const auto [column, row, count] = GetCardPositioningData(index, totalCards);
        Engine::Vector3 position = slot->LocalPosition();
        // Centres the row on x = 0 by shifting it left by half its width. With a gap of 10, three
        // cards sit at -10, 0 and 10, and two cards at -5 and 5. The slot's z is kept.
        position.x =
            m_horizontalGap * static_cast<float>(column) - m_horizontalGap * static_cast<float>(count - 1) * 0.5f;
        position.y = m_startY + m_verticalGap * static_cast<float>(row);
        slot->SetLocalPosition(position);
    }
}

// Makes one button per card and then places the slots. A card whose button cannot be made is
// logged and left out, so the result can be shorter than the card list.
std::vector<CardButton*> GUIBirdSelectLayout::CreateAndLayoutCards(
    const std::vector<std::shared_ptr<Cards::Card>>& cards, const std::vector<Engine::Transform*>& cardsLayout,
    const std::vector<Engine::Transform*>& cardParents, std::shared_ptr<UI::UIInteractionLayer> layer,
    int32_t renderQueue, const BirdFilterFunction& displayFilter, const std::vector<std::string>& flockOfTheDayIds,
    bool shouldShowInfoButtonOnLockedCards, const CardContext& context) {
    std::vector<CardButton*> buttons;
    int32_t queue = renderQueue;
    for (size_t i = 0; i < cards.size(); ++i) {
        const std::shared_ptr<Cards::Card>& card = cards[i];
        const auto [showInForeground, shouldBeCaged] = displayFilter(card);
        const bool showFlockOfTheDay =
            std::find(flockOfTheDayIds.begin(), flockOfTheDayIds.end(), IdOf(card)) != flockOfTheDayIds.end();
        // More cards than parents is allowed: the surplus ones are created with a null parent.
        Engine::Transform* parent = i < cardParents.size() ? cardParents[i] : nullptr;
        CardButton* button = context.CreateButton ? context.CreateButton(parent) : nullptr;
        if (button == nullptr) {
            Engine::Debug::LogError("The bird unlock popup could not make the card of " + IdOf(card));
            // The queue number is used up even without a button, so the following cards keep the
            // number of their own position.
            --queue;
            continue;
        }
        // Uses the game's context if there is one, else a plain one. Either lives only for this
        // pass of the loop, and the fields set below override what the game filled in.
        std::unique_ptr<CardVisualContext> madeContext = context.Game ? context.Game->CreateContext(card) : nullptr;
        CardVisualContext plainContext;
        CardVisualContext& visualContext = madeContext ? *madeContext : plainContext;
        visualContext.BonusScoreMultiplier = context.BonusScoreMultiplier ? context.BonusScoreMultiplier(card) : 0;
        visualContext.Card = card;
        // Each card's queue is one below the previous card's: starting at 100, the cards get 100,
        // 99, 98. Cards not shown in the foreground are shifted by kOwnedRenderQueueOffset on top
        // of that.
        visualContext.RenderQueue = showInForeground ? queue : queue + kOwnedRenderQueueOffset;
        visualContext.Locked = shouldBeCaged;
        visualContext.ShouldShowInfoButtonOnLockedCards = shouldShowInfoButtonOnLockedCards;
        visualContext.ShouldShowFlockOfTheDayBanner = showFlockOfTheDay;
        button->Init(std::to_string(i), visualContext, layer, !shouldBeCaged);
        if (auto* widget = button->GameObject()->GetComponent<Engine::Widgets::Widget>()) widget->ParentHasChanged();
        ICardButtonVisual* visual = button->CardVisual();
        // The cage takes its queue from the card's unshifted number, so it keeps a fixed distance
        // to that number whatever the card's own offset.
        if (shouldBeCaged && visual != nullptr) visual->CreateCage(queue + kCageRenderQueueOffset);
        buttons.push_back(button);
        --queue;
    }
    // Counts the cards, not the buttons, so a card that could not be made leaves a gap and the
    // others do not move up.
    ReorderCards(cardsLayout, static_cast<int32_t>(cards.size()));
    return buttons;
}

GUIBirdUnlockPopup::~GUIBirdUnlockPopup() = default;

// Fills only the services that are still unset, so those supplied beforehand win. Needs m_sequence
// to be set already, because the last step passes the services on to it.
void GUIBirdUnlockPopup::Resolve() {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (!m_services.UnlockConfiguration) {
        // Builds the provider at every call, so the configuration is read when needed and not
        // frozen here. The lambda holds gameData alive; without game data it returns default
        // settings.
        m_services.UnlockConfiguration = [gameData]() {
            return gameData ? Player::ConfigurationDataProvider<BirdUnlockConfiguration>(gameData).GetConfiguration()
                            : BirdUnlockConfiguration{};
        };
    }
    if (!m_services.GuestBirds) {
        m_services.GuestBirds = [gameData]() {
            return gameData ? Player::ConfigurationDataProvider<GuestBirdConfiguration>(gameData).GetConfiguration()
                            : GuestBirdConfiguration{};
        };
    }
    if (!m_services.Tweaks) {
        // Unlike the two configurations above, the tweaks are fetched once and kept. The default
        // object guarantees that m_services.Tweaks is not null after this, and later code
        // dereferences it unchecked.
        std::shared_ptr<const Configuration::TweakDataConfiguration> tweaks =
            gameData ? gameData->TweakData() : nullptr;
        m_services.Tweaks = tweaks ? tweaks : std::make_shared<const Configuration::TweakDataConfiguration>();
    }
    if (!m_services.Flags) m_services.Flags = ::ServiceLocator<Commons::Repositories::IRepository<bool>>::Service();
    if (!m_services.BirdNames) m_services.BirdNames = ::ServiceLocator<IBirdLocalization>::Service();
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.CreateButton)
        m_services.CreateButton = [](Engine::Transform* parent) { return UI::UI::Create<CardButton>(parent); };
    if (BirdUnlockSequence* sequence = m_sequence.Get()) {
        // After the handover the popup takes back the set the sequence reports, so both work from
        // the same services.
        sequence->SetServices(m_services.Sequence);
        m_services.Sequence = sequence->Services();
    }
}

BirdUnlockConfiguration GUIBirdUnlockPopup::UnlockConfiguration() {
    return m_services.UnlockConfiguration ? m_services.UnlockConfiguration() : BirdUnlockConfiguration{};
}

// Without a localisation service the key itself becomes the text.
std::string GUIBirdUnlockPopup::Localized(const std::string& key) const {
    return m_services.Sequence.Localization ? m_services.Sequence.Localization->Get(key) : key;
}

// If the name lookup throws, as it does for a bird missing from the table, the error is logged and
// the bird id takes the place of the key. A missing name thus costs a readable title but does not
// stop the popup from opening.
std::string GUIBirdUnlockPopup::BirdName(const std::string& birdId) const {
    std::string key = birdId;
    try {
        if (m_services.BirdNames) key = m_services.BirdNames->GetNameLocaKeyForBird(birdId);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(error.Message());
    }
    return Localized(key);
}

void GUIBirdUnlockPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    for (const auto& parent : m_cardParents) {
        Engine::Transform* transform = parent.Get();
        if (transform == nullptr) continue;
        // Clears out children already under the card parents before new buttons are made. Counting
        // down keeps the remaining indices valid even if a child leaves the list at once.
        for (int32_t i = transform->ChildCount() - 1; i >= 0; --i)
            Engine::Object::Destroy(transform->GetChild(i)->GameObject());
    }
    // The cast gives null both for a missing context and for one of another type; either way the
    // default values are used and still have to pass the check below.
    auto* values = dynamic_cast<InitContext*>(context.get());
    m_context = values != nullptr ? values->Values : BirdUnlockPopupInitContext{};
    // Thrown before the input handler and the PopUpStack entry are made, so a rejected card type
    // leaves neither of them behind.
    if (!Has(m_context.CardType, CardTypes::CoreBirds) && !Has(m_context.CardType, CardTypes::GuestBirds))
        throw Runtime::InvalidOperationException(kInvalidCardTypes);

    // Both components are looked up before Resolve, which passes services to the sequence, and
    // before ShowCardSequence, which needs the layout.
    m_layout = GameObject()->GetComponent<GUIBirdSelectLayout>();
    m_sequence = GameObject()->GetComponent<BirdUnlockSequence>();
    Resolve();
    const auto& game = m_services.Sequence.Game;
    m_orderedCards = game ? game->GetCardsInUnlockOrder(m_services.Tweaks->SagaBirdUnlockOrder, m_context.CardType,
                                                        m_context.IsPrioritized)
                          : std::vector<std::shared_ptr<Cards::Card>>{};
    SetLayout();
    SetKeyIcon();
    ShowCardSequence();

    if (m_services.Events) {
        // The handler captures this, so it must not outlive the popup; OnDestroy removes it.
        m_inputHandler = m_services.Events->RegisterHandler<StartScreen::OnOutInputEvent>(
            [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
    }
    // Remembered so that OnDestroy can find this popup's entry in PopUpStack again.
    m_inputObject = GameObject();
    StartScreen::OutInput::PopUpStack.emplace_back(GameObject());
    m_isGamepadSelecting = false;

    // Starts the gamepad selection on the first locked card that has a visual. If there is none it
    // stays -1, and OnInputEvent then ignores input. This must follow ShowCardSequence, which
    // fills m_cardButtons.
    m_selectionIndex = -1;
    for (size_t i = 0; i < m_cardButtons.size(); ++i) {
        CardButton* button = m_cardButtons[i].Get();
        if (button != nullptr && button->Locked() && button->CardVisual() != nullptr) {
            m_selectionIndex = static_cast<int32_t>(i);
            Select(button, true);
            break;
        }
    }
    if (Engine::PositionTween* intro = m_introPositionTween.Get()) {
        // The callback holds a Ref instead of this, so a tween that finishes after the popup is
        // gone does nothing. Gamepad input is ignored until m_introFinished is set.
        Engine::Ref<GUIBirdUnlockPopup> self(this);
        intro->AddOnFinished(
            [self]() {
                if (GUIBirdUnlockPopup* popup = self.Get()) popup->m_introFinished = true;
            },
            true);
    }
}

// Picks one layout by priority: an automatic unlock first, then core birds, then guest birds split
// by IsPrioritized. A card type with both bits therefore gets the core layout.
void GUIBirdUnlockPopup::SetLayout() {
    UI::Components::LayoutSwitcher* switcher = m_layoutSwitcher.Get();
    auto set = [switcher](const char* name) {
        if (switcher != nullptr) switcher->SetLayout(name);
    };
    if (!m_context.AutoUnlockBirdId.empty()) {
        set("AutoUnlockBird");
        if (auto* header = m_autoUnlockHeader.Get()) {
            const std::string format = Localized("Bird-Unlock-Release-Bird-Screen");
            header->SetText(Runtime::Format(format, BirdName(m_context.AutoUnlockBirdId)));
        }
    } else if (Has(m_context.CardType, CardTypes::CoreBirds)) {
        set("CoreBird");
    } else if (!m_context.IsPrioritized) {
        set("GuestBird");
    } else {
        set("PrioritizedGuestBird");
        if (auto* header = m_prioritizedHeader.Get())
            header->SetText(Runtime::Format(Localized("BirdKey-Unlock-Screen-Header"), BirdName("LyssaBird")));
    }
}

// Each icon is decided on its own, unlike the layout: a card type with both bits shows the core
// icon and one guest icon. The two guest icons exclude each other through IsPrioritized.
void GUIBirdUnlockPopup::SetKeyIcon() {
    const bool guests = Has(m_context.CardType, CardTypes::GuestBirds);
    SetActive(m_coreBirdKeyIcon, Has(m_context.CardType, CardTypes::CoreBirds));
    SetActive(m_guestBirdKeyIcon, guests && !m_context.IsPrioritized);
    SetActive(m_prioritizedGuestBirdKeyIcon, guests && m_context.IsPrioritized);
}

void GUIBirdUnlockPopup::ShowCardSequence() {
    // The flock-of-the-day ids: none in this game.
    const std::vector<std::string> flockOfTheDayIds;
    // A failure while building the cards is logged and goes no further, so Init continues with
    // whatever buttons were stored by then.
    try {
        std::vector<Engine::Transform*> layout;
        // Empty slots are passed on as null instead of being dropped, which keeps slot i paired
        // with card i.
        for (const auto& slot : m_cardSlots) layout.push_back(slot.Get() != nullptr ? slot->Transform() : nullptr);
        std::vector<Engine::Transform*> parents;
        for (const auto& parent : m_cardParents) parents.push_back(parent.Get());
        std::shared_ptr<Cards::IGameCardRepository> owned = m_services.Sequence.PlayerCards;
        // Owned birds give {false, false}; the others give {true, true}, in the foreground and
        // caged. Without a card repository every bird counts as not owned. The lambda keeps its
        // own hold on the repository.
        GUIBirdSelectLayout::BirdFilterFunction filter = [owned](const std::shared_ptr<Cards::Card>& card) {
            const bool has = owned && owned->GetCard(IdOf(card)) != nullptr;
            return has ? std::pair{false, false} : std::pair{true, true};
        };
        GUIBirdSelectLayout::CardContext context{m_services.Sequence.Game, m_services.Sequence.BonusScoreMultiplier,
                                                 m_services.CreateButton};
        GUIBirdSelectLayout* layoutComponent = m_layout.Get();
        if (layoutComponent == nullptr) {
            Engine::Debug::LogError("The bird unlock popup has no card layout");
            return;
        }
        const std::vector<CardButton*> buttons = layoutComponent->CreateAndLayoutCards(
            m_orderedCards, layout, parents, GetInteractionLayer(), m_cardRenderQueue, filter, flockOfTheDayIds,
            UnlockConfiguration().ShouldShowInfoButtonOnLockedBirds, context);
        // Stored as Refs, because a button can be destroyed with its scene object while the popup
        // still has it listed.
        m_cardButtons.assign(buttons.begin(), buttons.end());

        if (m_services.Sequence.Game) {
            std::vector<std::shared_ptr<ICardButton>> recommendable;
            for (CardButton* button : buttons) {
                // The buttons live with their scene objects; the list only lends them for the call.
                recommendable.emplace_back(std::shared_ptr<ICardButton>(), button);
            }
            m_services.Sequence.Game->AddRecommendations(recommendable,
                                                         m_services.Tweaks->SagaBirdUnlockRecommendations);
        }
        // Works on m_cardButtons, so it has to come after the assignment above.
        BindClickHandlers();
        m_renderQueues.clear();
        for (size_t i = 0; i < buttons.size(); ++i) {
            const std::shared_ptr<Cards::Card> card = buttons[i]->CardData();
            const int32_t slotQueue = m_cardRenderQueue - static_cast<int32_t>(i);
            // Records a queue per bird id for the unlock sequence by the same rule
            // CreateAndLayoutCards uses for the visual context. A change to that rule has to be
            // made in both places.
            m_renderQueues[IdOf(card)] =
                filter(card).first ? slotQueue : slotQueue + GUIBirdSelectLayout::kOwnedRenderQueueOffset;
        }
        StartCoroutine(Intro());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The bird unlock popup's cards failed: ") + error.what());
    }
}

// Drops the old subscriptions, then gives each button handlers according to ownership at this
// moment. Owned birds only bounce; the others react both to a click on the card and to the unlock
// button.
void GUIBirdUnlockPopup::BindClickHandlers() {
    m_clickConnections.clear();
    for (const auto& entry : m_cardButtons) {
        CardButton* button = entry.Get();
        if (button == nullptr) continue;
        button->ResetClickHandlers();
        const bool owned = m_services.Sequence.PlayerCards &&
                           m_services.Sequence.PlayerCards->GetCard(IdOf(button->CardData())) != nullptr;
        if (owned) {
            m_clickConnections.push_back(button->Click().Subscribe(
                [this](CardButton* sender, CardButton::ButtonPressedEventArgs&) { OnOwnedCardClick(sender); }));
            continue;
        }
        m_clickConnections.push_back(button->Click().Subscribe(
            [this](CardButton* sender, CardButton::ButtonPressedEventArgs& args) { OnLockedCardClick(sender, args); }));
        m_clickConnections.push_back(button->UnlockClick().Subscribe(
            [this](CardButton* sender, CardButton::ButtonPressedEventArgs& args) { OnUnlockClick(sender, args); }));
    }
}

// Slides the popup in with the flock hidden, then shows the flock, sends the card sounds and lets
// clicks through. An automatic unlock continues from here, so it cannot overlap the slide-in.
Engine::Routine GUIBirdUnlockPopup::Intro() {
    if (Engine::PositionTween* intro = m_introPositionTween.Get()) {
        // Recorded before the tween moves anything. UnlockBird later slides the popup to
        // m_offscreenPosition, which has the same x and lies kOffscreenDrop lower: from y = 0 it
        // ends at -kOffscreenDrop.
        m_introStartPosition = intro->Transform()->LocalPosition();
        m_offscreenPosition = m_introStartPosition - Engine::Vector3{0.0f, kOffscreenDrop, 0.0f};
    }
    SetActive(m_flock, false);
    if (Engine::PositionTween* intro = m_introPositionTween.Get()) {
        intro->ResetToBeginning();
        const Engine::Vector3 start{m_introStartPosition.x, m_introStartPosition.y, 0.0f};
        intro->Transform()->SetLocalPosition(start);
        intro->SetFrom(start);
        intro->PlayForward();
    }
    // Waits in real time, so a changed time scale does not stretch the intro.
    co_yield Engine::WaitForSecondsRealtime(kIntroRealSeconds);

    SetActive(m_flock, true);
    for (size_t i = 0; i < m_cardButtons.size(); ++i) {
        if (m_services.Events)
            m_services.Events->Send(StartScreen::StartScreenCardAudioEventArgs{static_cast<int32_t>(i)});
    }
    // From here on the click handlers act; clicks that arrive earlier are dropped, not queued.
    m_isInitialized = true;
    for (const auto& entry : m_cardButtons) {
        CardButton* button = entry.Get();
        if (button != nullptr && button->Locked() && m_services.Sequence.Game)
            m_services.Sequence.Game->PlayLockedBirdAnimation(*button);
    }
    if (!m_context.AutoUnlockBirdId.empty()) co_yield AutoUnlock(m_context.AutoUnlockBirdId);
}

// Takes the id by value because the routine goes on after its caller's argument may be gone.
Engine::Routine GUIBirdUnlockPopup::AutoUnlock(std::string birdId) {
    Engine::Ref<CardButton> target;
    for (const auto& entry : m_cardButtons) {
        CardButton* button = entry.Get();
        if (button != nullptr && IdOf(button->CardData()) == birdId) {
            target = button;
            break;
        }
    }
    // Checked before the handlers are removed, so with an unknown id the popup stays usable for a
    // choice by hand.
    if (target.Get() == nullptr) {
        Engine::Debug::LogError("Card button not found: " + birdId);
        co_return;
    }
    // Takes away every click before the delay, so the player cannot start another unlock while
    // this one is pending.
    m_clickConnections.clear();
    for (const auto& entry : m_cardButtons) {
        if (CardButton* button = entry.Get()) button->ResetClickHandlers();
    }
    co_yield Engine::WaitForSeconds(kAutoUnlockDelaySeconds);
    co_yield UnlockBird(target);
}

void GUIBirdUnlockPopup::OnOwnedCardClick(CardButton* button) {
    if (!m_isInitialized || button == nullptr) return;
    button->Bounce(false);
}

// Adds an operation to the click, which the routine finishes when it ends. The button is passed as
// a Ref because it may be destroyed while the routine waits.
void GUIBirdUnlockPopup::OnLockedCardClick(CardButton* button, CardButton::ButtonPressedEventArgs& args) {
    if (!m_isInitialized || button == nullptr) return;
    StartCoroutine(HandleCardClicked(Engine::Ref<CardButton>(button), args.AddNewAsyncOperation()));
}

void GUIBirdUnlockPopup::OnUnlockClick(CardButton* button, CardButton::ButtonPressedEventArgs& args) {
    if (!m_isInitialized || button == nullptr) return;
    StartCoroutine(UnlockFocusedBird(Engine::Ref<CardButton>(button), args.AddNewAsyncOperation()));
}

// What a click means depends on the configuration. Without info buttons it unlocks the bird at
// once. With them the first click focuses the card and another click on the same card only bounces
// it; unlocking then takes the separate unlock button.
Engine::Routine GUIBirdUnlockPopup::HandleCardClicked(Engine::Ref<CardButton> cardButton,
                                                      std::shared_ptr<UI::AsyncOperation> operation) {
    // Declared first so that every exit below finishes the click's operation, including the end of
    // a nested unlock.
    OperationFinisher finisher(std::move(operation));
    CardButton* button = cardButton.Get();
    if (button == nullptr) co_return;
    if (!UnlockConfiguration().ShouldShowInfoButtonOnLockedBirds) {
        co_yield UnlockBird(cardButton);
        co_return;
    }
    if (m_focused.Get() == button) {
        button->Bounce(true);
        co_return;
    }
    // The old card loses focus before the new one gains it, so at most one card is focused.
    if (CardButton* focused = m_focused.Get()) focused->UnFocus();
    m_focused = button;
    button->Focus();
}

Engine::Routine GUIBirdUnlockPopup::UnlockFocusedBird(Engine::Ref<CardButton> cardButton,
                                                      std::shared_ptr<UI::AsyncOperation> operation) {
    OperationFinisher finisher(std::move(operation));
    CardButton* button = cardButton.Get();
    // The unlock button counts only in info-button mode and only on the card that has the focus.
    if (button == nullptr || !UnlockConfiguration().ShouldShowInfoButtonOnLockedBirds || m_focused.Get() != button)
        co_return;
    button->HideButtons();
    co_yield UnlockBird(cardButton);
}

// Slides the popup out, runs the unlock sequence, starts the tutorial if the bird was granted, and
// closes the popup.
Engine::Routine GUIBirdUnlockPopup::UnlockBird(Engine::Ref<CardButton> cardButton) {
    CardButton* button = cardButton.Get();
    BirdUnlockSequence* sequence = m_sequence.Get();
    // m_unlocking is not cleared in this flow, so one popup runs one unlock and later calls end
    // here.
    if (button == nullptr || sequence == nullptr || m_unlocking) co_return;
    m_unlocking = true;
    // Whatever ends this flow, the input the sequence turned off comes back.
    struct InputBack {
        Engine::Ref<BirdUnlockSequence> sequence;
        // Runs when the routine returns and also when it is destroyed while waiting. On the path
        // without a grant ReleaseUserInput has been called already, so it has to tolerate a second
        // call.
        ~InputBack() {
            if (BirdUnlockSequence* held = sequence.Get()) held->ReleaseUserInput();
        }
    } inputBack{Engine::Ref<BirdUnlockSequence>(sequence)};
    // Copied now, because the id is needed after the waits, when the button may no longer exist.
    const std::string birdId = IdOf(button->CardData());

    if (Engine::PositionTween* intro = m_introPositionTween.Get()) {
        // Starts from the current position, so the exit has no jump. The target comes from Intro,
        // which has run by then: clicks wait for m_isInitialized, and AutoUnlock is started by
        // Intro itself.
        const Engine::Vector3 current = intro->Transform()->LocalPosition();
        intro->SetFrom(current);
        intro->SetTo(Engine::Vector3{m_offscreenPosition.x, m_offscreenPosition.y, 0.0f});
        intro->ResetToBeginning();
        intro->PlayForward();
    }
    co_yield Engine::WaitForSecondsRealtime(kExitSlideRealSeconds);

    // Passes a copy, so m_cardButtons stays filled for the input code while the sequence runs.
    std::vector<Engine::Ref<CardButton>> cards = m_cardButtons;
    co_yield sequence->ShowUnlockSequence(cardButton, std::move(cards), m_renderQueues, m_cardRenderQueue, m_cageParent,
                                          m_context.Source, UnlockConfiguration().ReactToTapInUnlockSequence);

    UI::GUIAdvisorCharacter* advisor = m_services.Sequence.Advisor ? m_services.Sequence.Advisor() : nullptr;
    if (advisor != nullptr) advisor->ForceHide();
    // Only a granted bird leads to the deck or the tutorial. Otherwise the input is released right
    // away instead of after the closing tween.
    if (sequence->Granted()) {
        if (m_context.IsPrioritized && m_services.Sequence.Game)
            m_services.Sequence.Game->OpenDeckAfterTutorial(birdId);
        // Evaluated before OnExit because its result is an argument there. The call can also clear
        // the advisor flag, so it should run once per unlock.
        const bool stayOnSagaMap = ShouldBackToSagaAfterTutorial(birdId);
        // The bird is the player's already: a tutorial run that cannot start costs the player the
        // tutorial, never the way out of the popup.
        try {
            sequence->OnExit(cardButton.Get(), stayOnSagaMap);
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError("The tutorial run of " + birdId + " could not start: " + error.Message());
        }
    } else {
        sequence->ReleaseUserInput();
    }
    // A null operation means there is nothing to wait for. Otherwise the routine, and with it the
    // click's operation, lasts until the popup has closed.
    std::shared_ptr<UI::UIOperation> closing = BackAfterTween();
    if (closing) co_yield closing;
}

// Decides in order: levels played from the start screen rule out the saga map, a bird outside the
// prioritised list follows ShowBirdUnlockOnSagaMap, and a prioritised bird gives false. In the
// last case it also sets kLyssaAdvisorFlag to false, so this is more than a query.
bool GUIBirdUnlockPopup::ShouldBackToSagaAfterTutorial(const std::string& birdId) {
    if (m_services.Tweaks->ShouldPlaySagaLevelsFromStartScreen) return false;
    const GuestBirdConfiguration guests = m_services.GuestBirds ? m_services.GuestBirds() : GuestBirdConfiguration{};
    const auto& prioritized = guests.PrioritizedGuestBirds;
    if (std::find(prioritized.begin(), prioritized.end(), birdId) == prioritized.end())
        return m_services.Tweaks->ShowBirdUnlockOnSagaMap;
    if (m_services.Flags) m_services.Flags->SetValue(kLyssaAdvisorFlag, false);
    return false;
}

void GUIBirdUnlockPopup::ShowInfoButtons() {
    if (UnlockConfiguration().UseSpecificBirdUnlocks || !m_services.Sequence.Game) return;
    for (const auto& entry : m_cardButtons) {
        if (CardButton* button = entry.Get()) m_services.Sequence.Game->ShowInfoButtonIfLocked(*button);
    }
}

// Scales the card's visual and sets its highlight together. A button without a visual gets
// neither.
void GUIBirdUnlockPopup::Select(CardButton* button, bool selected) {
    ICardButtonVisual* visual = button != nullptr ? button->CardVisual() : nullptr;
    if (visual == nullptr) return;
    if (Engine::GameObject* object = visual->VisualObject()) {
        const float scale = selected ? kSelectedScale : 1.0f;
        object->Transform()->SetLocalScale(Engine::Vector3{scale, scale, scale});
    }
    if (m_services.Sequence.Game) m_services.Sequence.Game->SetHighlighted(*button, selected);
}

// Goes over every button instead of just the new one, so the previously selected card returns to
// scale 1.
void GUIBirdUnlockPopup::RefreshSelection() {
    for (size_t i = 0; i < m_cardButtons.size(); ++i)
        Select(m_cardButtons[i].Get(), static_cast<int32_t>(i) == m_selectionIndex);
}

// Moves the selection among locked cards and clicks the selected one. Nothing happens before the
// intro has finished, while GetIsPop is false for this popup, or when the selection index is
// outside the list.
void GUIBirdUnlockPopup::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    const int32_t count = static_cast<int32_t>(m_cardButtons.size());
    if (!m_introFinished || !StartScreen::OutInput::GetIsPop(GameObject())) return;
    if (m_selectionIndex < 0 || m_selectionIndex >= count) return;
    auto lockedAt = [this](int32_t index) {
        CardButton* button = m_cardButtons[static_cast<size_t>(index)].Get();
        return button != nullptr && button->Locked();
    };
    switch (input.inputType) {
        case StartScreen::OutInputType::InputShortPressLeft:
            // Skips owned cards and does not wrap around. With locked cards at 0 and 3 and the
            // selection on 3, a press goes past 2 and 1 to 0; another press finds nothing and
            // leaves the selection there.
            for (int32_t i = m_selectionIndex - 1; i >= 0; --i) {
                if (!lockedAt(i)) continue;
                m_selectionIndex = i;
                RefreshSelection();
                break;
            }
            break;
        case StartScreen::OutInputType::InputShortPressRight:
            for (int32_t i = m_selectionIndex + 1; i < count; ++i) {
                if (!lockedAt(i)) continue;
                m_selectionIndex = i;
                RefreshSelection();
                break;
            }
            break;
        case StartScreen::OutInputType::InputShortPressA:
            // The flag is set before the click is sent, so pressing again does not click a second
            // time. lockedAt has also confirmed that the button still exists, which the
            // dereference below needs.
            if (!m_isGamepadSelecting && lockedAt(m_selectionIndex)) {
                m_isGamepadSelecting = true;
                m_cardButtons[static_cast<size_t>(m_selectionIndex)]->OnClickSelectCard();
            }
            break;
        default:
            break;
    }
}

void GUIBirdUnlockPopup::OnDestroy() {
    Engine::GameObject* object = m_inputObject.Get();
    // Removes this popup's entry and also those whose object is already gone, so dead entries do
    // not pile up in the shared stack.
    std::erase_if(StartScreen::OutInput::PopUpStack, [object](const Engine::Ref<Engine::GameObject>& entry) {
        return entry.Get() == nullptr || entry.Get() == object;
    });
    // The handler captured this, so it is removed before the base class finishes the teardown.
    if (m_inputHandler && m_services.Events)
        m_services.Events->RemoveHandler<StartScreen::OnOutInputEvent>(*m_inputHandler);
    m_inputHandler.reset();
    m_clickConnections.clear();
    m_isGamepadSelecting = false;
    GUIFullscreenPopup::OnDestroy();
}

// Opens the popup and completes when it has closed. A missing stack, a missing template or a
// Runtime::Exception while opening is logged and also completes normally, so the caller cannot
// tell from the result whether the popup was ever shown.
Runtime::Task<void> BirdUnlockPopupShower::ShowAndWaitUntilClosed(BirdUnlockPopupInitContext context) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("The bird unlock popup has no popup stack to open on");
        co_return;
    }
    GUIBirdUnlockPopup* popup = nullptr;
    try {
        popup = stack->Show<GUIBirdUnlockPopup>(std::make_shared<GUIBirdUnlockPopup::InitContext>(std::move(context)));
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The bird unlock popup could not be made: " + error.Message());
        co_return;
    }
    if (popup == nullptr) {
        Engine::Debug::LogError("The bird unlock popup has no template");
        co_return;
    }
    Runtime::Task<void> closed = popup->WaitUntilClosedAsync();
    try {
        co_await closed;
    } catch (const Runtime::OperationCanceledException&) {
        // Destroyed without closing first: closed all the same.
    }
}

// The names are separate strings, so renaming a class does not rename its registration. The result
// of TypeRef::Of is dropped on purpose; only the call itself matters.
void RegisterBirdUnlockSceneComponents() {
    Engine::ComponentRegistry::Register<GUIBirdSelectLayout>("GUIBirdSelectLayout");
    Engine::ComponentRegistry::Register<BirdUnlockSequence>("BirdUnlockSequence");
    Engine::ComponentRegistry::Register<GUIBirdUnlockPopup>("GUIBirdUnlockPopup");
    (void)UI::TypeRef::Of<GUIBirdUnlockPopup>();
}

}  // namespace Brask::Tezra::Flock
