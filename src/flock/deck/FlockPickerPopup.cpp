/*
 * Lets the player pick a set number of birds and hands the picks to the caller. Showing the popup
 * through the UI stack runs its Init, which resolves services, lets the flock component build one
 * button per bird and works out the target count. A click goes from button to flock to popup,
 * which updates the selection count, the ready button and the card's look. The ready button
 * gathers the selected cards, raises the done event and reports analytics. The caller holds only a
 * handle that forwards the done and exit events and can outlast the popup.
 */
#include "flock/deck/FlockPickerPopup.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "flock/ports/competitive/PickYourFlockLocalization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Widget.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UI.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Flock {

namespace {

constexpr const char* kAdvisorCharacter = "DarEzid";

// Fills only the entries that are still empty, so services set beforehand win. A lookup may still
// leave an entry null, which is why the popup and the flock check most of them before use.
void Resolve(FlockPickerServices& services) {
    if (!services.PlayerCards) services.PlayerCards = ::ServiceLocator<Player::PlayerController>::Service();
    if (!services.Cards) services.Cards = ::ServiceLocator<IFlockPickerCards>::Service();
    if (!services.Localization)
        services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!services.Advise) {
        // The advisor is looked up at each call rather than captured, so the callback holds no
        // pointer to it; without a core or an advisor the advice is dropped silently.
        services.Advise = [](std::string text, float seconds, std::string character) {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
            if (advisor != nullptr)
                advisor->SetText(std::move(text), seconds, UI::GUIAdvisorCharacter::Side::Right, std::move(character));
        };
    }
    if (!services.CreateButton)
        services.CreateButton = [](Engine::Transform* parent) { return UI::UI::Create<CardButton>(parent); };
}

// The event name is taken by value because the routine is suspended during the wait; a reference
// to the caller's temporary string would be dead by the time the sound is posted.
Engine::Routine PostDelayed(std::string soundEvent, float seconds) {
    co_yield Engine::WaitForSeconds(seconds);
    Audio::AudioManagerPort::PostEvent(soundEvent);
}

// The card is dereferenced unchecked, so it must not be null.
const std::string& FlockPickerPopupIdOf(const std::shared_ptr<Cards::Card>& card) {
    return card->CardTemplateIdentifier();
}

}  // namespace

// A null checkmark, or one without a tween, leaves the checkmark tween empty, and SetSelected then
// skips it.
void SelectableBirdCard::Init(std::string id, bool locked, CardButton* button, Engine::GameObject* checkmark) {
    m_birdIdentifier = std::move(id);
    m_isLocked = locked;
    m_cardButton = button;
    m_checkmarkTween = checkmark != nullptr ? checkmark->GetComponent<Engine::PlayTween>() : nullptr;
}

// Changes this card alone. The popup keeps its own count of selected cards, so whoever calls this
// for a click must adjust that count too.
void SelectableBirdCard::SetSelected(bool selected) {
    m_isSelected = selected;
    if (auto* tween = m_selectionTween.Get()) tween->Play(selected);
    if (auto* tween = m_checkmarkTween.Get()) tween->Play(selected);
}

// Builds the cards once; a later call returns early and does not pick up birds gained since. When
// a card service is missing the created flag stays false, so a later Init can try again.
void GUIFlockPickerFlock::Init(std::shared_ptr<UI::UIInteractionLayer> layer) {
    Resolve(m_services);
    if (m_cardsCreated) return;
    if (!m_services.Cards || !m_services.PlayerCards) {
        Engine::Debug::LogError("The flock picker has no cards to show");
        return;
    }
    const PickedCards owned = m_services.PlayerCards->GetCards(Cards::CardTypes::AllBirds);
    const PickedCards all = m_services.Cards->GetAllAchievableBirdCards();
    // At least one row is assumed, so the division below cannot be by zero.
    const size_t rows = std::max<size_t>(m_cardRows.size(), 1);
    // Rounds up so that the rows hold every card: 45 cards in 4 rows give (45 + 3) / 4 = 12 per
    // row. With no cards the result would be 0, so it is raised to 1, since it is used as a
    // divisor here and in CreateCard.
    m_maxCardsPerRow = std::max(1, static_cast<int32_t>((all.size() + rows - 1) / rows));
    for (auto& row : m_cardRows) {
        if (auto* grid = row.Get()) grid->SetCellWidth(m_rowWidth / static_cast<float>(m_maxCardsPerRow));
    }
    m_cardsCreated = true;
    int32_t index = 0;
    PickedCards locked;
    // Owned birds are made at once and locked ones held back, so the locked come last while both
    // groups keep the source order. With A owned, B locked and C owned, the indices are A 0, C 1,
    // B 2.
    for (const auto& card : all) {
        auto match = std::find_if(owned.begin(), owned.end(),
                                  [&](const auto& o) { return FlockPickerPopupIdOf(o) == FlockPickerPopupIdOf(card); });
        if (match != owned.end()) {
            CreateCard(layer, card, *match, index++, false);
        } else {
            locked.push_back(card);
        }
    }
    for (const auto& card : locked) CreateCard(layer, card, nullptr, index++, true);
}

// Copies the template, puts a button in it and wires its clicks, then finishes as an owned or a
// locked card. Init must have set the cards per row first. For a locked card `owned` is null.
void GUIFlockPickerFlock::CreateCard(const std::shared_ptr<UI::UIInteractionLayer>& layer,
                                     std::shared_ptr<Cards::Card> card, std::shared_ptr<Cards::Card> owned,
                                     int32_t index, bool isLocked) {
    // The row follows from the buttons made so far: at 12 per row, buttons 0 to 11 go to row 0 and
    // button 12 to row 1. Past the last row there is no parent, and the copy is made without one.
    const size_t rowIndex = static_cast<size_t>(static_cast<int32_t>(m_cardButtons.size()) / m_maxCardsPerRow);
    Engine::Widgets::Grid* row = rowIndex < m_cardRows.size() ? m_cardRows[rowIndex].Get() : nullptr;
    SelectableBirdCard* selectableTemplate = m_selectableCardTemplate.Get();
    if (selectableTemplate == nullptr) {
        Engine::Debug::LogError("The flock picker has no card container template");
        return;
    }
    Engine::GameObject* copy = Engine::Object::Instantiate(selectableTemplate->GameObject(),
                                                           row != nullptr ? row->GameObject()->Transform() : nullptr);
    copy->SetActive(true);
    auto* selectable = copy->GetComponent<SelectableBirdCard>();
    m_selectables.emplace_back(selectable);

    // Locked cards skip the override, which also keeps their null `owned` from being passed to it.
    if (!isLocked) {
        card = m_services.Cards->OverrideRuleBreaking(card);
        owned = m_services.Cards->OverrideRuleBreaking(owned);
    }
    // A missing context is replaced by a default one, so the fields below can be set either way.
    std::unique_ptr<CardVisualContext> context = m_services.Cards->CreateContext(card);
    if (!context) context = std::make_unique<CardVisualContext>();
    context->BonusScoreMultiplier = m_services.Cards->TotalBonusScoreMultiplier(card);
    context->Card = card;
    context->Locked = isLocked;
    // Each card gets its own queue value, rising with the index: from a start of 3000, card 5 gets
    // 3005.
    context->RenderQueue = index + m_renderQueueOnStart;

    Engine::GameObject* container = selectable->CardButtonContainer();
    CardButton* button =
        m_services.CreateButton(container != nullptr ? container->Transform() : selectable->Transform());
    if (button == nullptr) {
        Engine::Debug::LogError("The flock picker could not make the card of " + FlockPickerPopupIdOf(card));
        return;
    }
    button->Init(Runtime::Format("button{0}", index), *context, layer, false);
    // The handler captures this, so the connection is kept with the component it calls into.
    m_connections.push_back(button->Click().Subscribe(
        [this](CardButton* sender, CardButton::ButtonPressedEventArgs&) { OnCardClicked(sender); }));
    m_cardButtons.emplace_back(button);
    if (auto* widget = button->GameObject()->GetComponent<Engine::Widgets::Widget>()) widget->ParentHasChanged();

    ICardButtonVisual* visual = button->CardVisual();
    Engine::GameObject* checkmark = nullptr;
    if (Engine::GameObject* checkmarkTemplate = m_checkmarkTemplate.Get()) {
        checkmark =
            Engine::Object::Instantiate(checkmarkTemplate, visual != nullptr ? visual->PanelTransform() : nullptr);
        checkmark->SetActive(true);
    }
    // OnCardClicked later compares this id with the id of the button's card data, so the catalogue
    // card and the owned card must share one id, as the match in Init ensures before the
    // overrides.
    selectable->Init(FlockPickerPopupIdOf(card), isLocked, button, checkmark);
    selectable->SetSelected(false);

    if (!isLocked) {
        // The handler captures shared pointers by value instead of this, so the card and the
        // service stay alive as long as the subscription does.
        std::shared_ptr<Cards::Card> described = owned;
        std::shared_ptr<IFlockPickerCards> cards = m_services.Cards;
        m_connections.push_back(
            button->InfoClick().Subscribe([cards, described](CardButton*, CardButton::ButtonPressedEventArgs&) {
                cards->ShowRuleBreakingDescription(described);
            }));
        // The button was initialised with the catalogue card; it is now updated with the player's
        // own card. The bonus multiplier is carried over from the first context, not computed
        // again.
        CardVisualContext ownedContext;
        ownedContext.Card = owned;
        ownedContext.BonusScoreMultiplier = context->BonusScoreMultiplier;
        ownedContext.Locked = false;
        ownedContext.ShowEmptyBackground = false;
        ownedContext.RenderQueue = index + m_renderQueueOnStart;
        button->UpdateCardData(ownedContext);
        return;
    }
    button->Lock();
    GUIBirdCage* cage = visual != nullptr ? visual->CreateCage(m_renderQueueOnStart + kCageRenderQueueBump) : nullptr;
    if (cage != nullptr) m_cages.emplace_back(cage);
}

// Finds the container by bird id and raises it to the popup. Locked cards are raised too, as the
// popup decides what a click means. A button without card data, or an id with no container, raises
// nothing.
void GUIFlockPickerFlock::OnCardClicked(CardButton* button) {
    if (button == nullptr || !button->CardData()) return;
    const std::string& id = FlockPickerPopupIdOf(button->CardData());
    for (auto& entry : m_selectables) {
        SelectableBirdCard* selectable = entry.Get();
        if (selectable != nullptr && selectable->BirdIdentifier() == id) {
            m_onCardSelected.Raise(selectable);
            return;
        }
    }
}

// Renumbers the cards from a new base by position, so their relative order stays: with a base of
// 4000 the third card gets 4002.
void GUIFlockPickerFlock::UpdateRenderQueueForCards(int32_t updatedRenderQueue, bool cardGlow) {
    for (size_t i = 0; i < m_cardButtons.size(); ++i) {
        CardButton* button = m_cardButtons[i].Get();
        if (ICardButtonVisual* visual = button != nullptr ? button->CardVisual() : nullptr)
            visual->SetRenderQueue(updatedRenderQueue + static_cast<int32_t>(i));
        SelectableBirdCard* selectable = i < m_selectables.size() ? m_selectables[i].Get() : nullptr;
        if (CardGlowEffect* glow = selectable != nullptr ? selectable->GetCardGlowEffect() : nullptr)
            glow->UpdateCardGlowEffectState(cardGlow);
    }
    // Only locked cards have cages, so j counts cages, not cards.
    for (size_t j = 0; j < m_cages.size(); ++j) {
        if (GUIBirdCage* cage = m_cages[j].Get())
            cage->SetRenderQueue(updatedRenderQueue + static_cast<int32_t>(j) + kCageRenderQueueBump);
    }
}

// The lower bound is tested before the cap: an amount of 0 gives 1, 5 with 3 owned gives 3, and 5
// with none owned gives 0.
int32_t GUIFlockPickerPopup::ClampFlockPickerAmountOnMaxValue(int32_t amount, int32_t maxValue) {
    return amount < 1 ? 1 : std::min(amount, maxValue);
}

// Without a localization service the key itself becomes the text.
std::string GUIFlockPickerPopup::Localized(const std::string& key) const {
    return m_services.Localization ? m_services.Localization->Get(key) : key;
}

void GUIFlockPickerPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    Resolve(m_services);
    // A null context or one of another type gives null here, and default values are used instead
    // of failing.
    auto* picker = dynamic_cast<InitContext*>(context.get());
    const IGUIFlockPickerPopup::InitContext values =
        picker != nullptr ? picker->Values : IGUIFlockPickerPopup::InitContext{};
    m_analyticsHandler = values.AnalyticsHandler;
    if (auto* ready = m_readyButton.Get())
        ready->SetClickDelegate(
            GetInteractionLayer(), [this]() { return CompleteSelection(); }, GetUICoordinator());

    // The popup's resolved services are passed on before Init, so the flock keeps them and looks
    // up only what is still missing.
    if (auto* flock = m_flock.Get()) {
        flock->SetServices(m_services);
        flock->Init(GetInteractionLayer());
        m_cardSelected = flock->OnCardSelected().Subscribe([this](SelectableBirdCard* card) { OnCardSelected(card); });
    }
    if (auto* text = m_readyButtonText.Get()) text->SetText(Localized("Button-Play"));

    // The same query the flock uses to tell owned from locked cards; it caps the target so that
    // the player is not asked for more birds than they own.
    const int32_t owned =
        m_services.PlayerCards
            ? static_cast<int32_t>(m_services.PlayerCards->GetCards(Cards::CardTypes::AllBirds).size())
            : 0;
    m_targetCount = ClampFlockPickerAmountOnMaxValue(values.AmountOfBirdsToPick, owned);
    // Must be reset before the refresh, which compares it with the target.
    m_selectedCardCount = 0;
    RefreshReadyButton();
    if (auto* subtitle = m_subtitle.Get())
        subtitle->SetText(Runtime::Format(Localized("Pick-Your-Flock-Description"), m_targetCount));
    if (auto* title = m_title.Get())
        title->SetText(
            Localized(Competitive::PickYourFlockLocalizationProvider::GetPopupHeaderKey(values.EventRunType)));
}

void GUIFlockPickerPopup::Show(std::function<void()> onDone) {
    GUIFullscreenPopup::Show(std::move(onDone));
    if (auto core = ::ServiceLocator<UI::UICore>::Service()) core->EnableUserInput(true);
    Audio::AudioManagerPort::PostEvent("Interface/Smoke");
}

// Card events are cut off before the base class tears down, so none reaches the popup during it.
void GUIFlockPickerPopup::TearDown() {
    m_cardSelected.Disconnect();
    GUIFullscreenPopup::TearDown();
}

// Requires an exact match. OnCardSelected refuses a pick beyond the target, so the count reaches
// it but does not pass it.
void GUIFlockPickerPopup::RefreshReadyButton() {
    if (auto* ready = m_readyButton.Get()) ready->SetEnabled(m_selectedCardCount == m_targetCount);
    if (auto* subtitle = m_readyButtonSubtitle.Get())
        subtitle->SetText(Runtime::Format(Localized("Pick-Your-Flock-Select"), m_selectedCardCount, m_targetCount));
}

// Locked cards show unlock information, selected cards are deselected, and a new pick at the
// target only brings advice. With a target of 3 and 3 picked, another bird leaves the count at 3,
// while clicking a picked one lowers it to 2 and disables the ready button.
void GUIFlockPickerPopup::OnCardSelected(SelectableBirdCard* card) {
    if (card == nullptr) return;
    if (card->IsLocked()) {
        if (m_services.Cards) m_services.Cards->ShowUnlockInformation(card->BirdIdentifier());
        return;
    }
    int32_t count = m_selectedCardCount;
    if (card->IsSelected()) {
        --count;
    } else if (count >= m_targetCount) {
        if (m_services.Advise)
            m_services.Advise(Runtime::Format(Localized("Pick-Your-Flock-Advisor"), m_targetCount), kAdvisorSeconds,
                              kAdvisorCharacter);
        return;
    } else {
        ++count;
    }
    m_selectedCardCount = count;
    RefreshReadyButton();
    // Must come before the visual update below, which reads the new state from the card.
    card->SetSelected(!card->IsSelected());
    if (CardButton* button = card->GetCardButton()) {
        if (ICardButtonVisual* visual = button->CardVisual()) visual->SetSelected(card->IsSelected());
    }
}

// Collects the picks in flock order, not click order. Too few picks are logged, yet the event is
// still raised with what there is. The returned operation is already finished, and nothing here
// closes the popup.
std::shared_ptr<UI::UIOperation> GUIFlockPickerPopup::CompleteSelection() {
    PickedCards picked;
    if (auto* flock = m_flock.Get()) {
        for (const auto& entry : flock->SelectableBirdCards()) {
            SelectableBirdCard* selectable = entry.Get();
            CardButton* button = selectable != nullptr ? selectable->GetCardButton() : nullptr;
            if (selectable != nullptr && selectable->IsSelected() && button != nullptr)
                picked.push_back(button->CardData());
        }
    }
    if (static_cast<int32_t>(picked.size()) < m_targetCount)
        Engine::Debug::LogError("Player was able to select less birds than intended");
    m_doneSelectingBirds.Raise(picked);
    StartCoroutine(PostDelayed("Misc/WhooshLow", kWhooshDelaySeconds));
    if (m_analyticsHandler) {
        // A static empty list gives the analytics call something valid to refer to when the flock
        // is gone.
        static const std::vector<Engine::Ref<SelectableBirdCard>> kNoCards;
        GUIFlockPickerFlock* flock = m_flock.Get();
        m_analyticsHandler->SendFlockPickedAnalytics(picked,
                                                     flock != nullptr ? flock->SelectableBirdCards() : kNoCards);
    }
    return std::make_shared<UI::FinishedOperation>();
}

// The popup-shown analytics are sent here, on the way out, and not in Show.
std::shared_ptr<UI::UIOperation> GUIFlockPickerPopup::BackAfterTween() {
    if (m_analyticsHandler) m_analyticsHandler->SendPopupShownAnalytics();
    return GUIFullscreenPopup::BackAfterTween();
}

void GUIFlockPickerPopup::UpdateCardRenderQueueForTutorial(int32_t renderQueue) {
    if (auto* flock = m_flock.Get()) flock->UpdateRenderQueueForCards(renderQueue, true);
}

void GUIFlockPickerPopup::ResetCardRenderQueueAfterTutorial() {
    if (auto* flock = m_flock.Get()) flock->ResetRenderQueueForCards();
}

// Calls the base version directly, bypassing the override above, so no popup-shown analytics are
// sent.
void GUIFlockPickerPopup::ClosePopupForTutorial() { GUIFullscreenPopup::BackAfterTween(); }

// Returns null when there is no UI core or stack, when creation throws a Runtime::Exception
// (logged), or when the stack yields no popup, so callers must check the result. Other exceptions
// pass through.
std::shared_ptr<IGUIFlockPickerPopup> FlockPickerPopups::ShowFlockPickerPopup(
    IGUIFlockPickerPopup::InitContext context) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) return nullptr;
    GUIFlockPickerPopup* popup = nullptr;
    try {
        popup =
            stack->Show<GUIFlockPickerPopup>(std::make_shared<GUIFlockPickerPopup::InitContext>(std::move(context)));
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The flock picker popup could not be made: " + error.Message());
        return nullptr;
    }
    if (popup == nullptr) return nullptr;
    return std::make_shared<FlockPickerPopupHandle>(popup);
}

FlockPickerPopupHandle::FlockPickerPopupHandle(GUIFlockPickerPopup* popup) : m_popup(popup) {
    if (popup == nullptr) return;
    // The popup may outlive the handle, so its exit callback holds weak pointers; once the
    // handle's state is gone, the callback does nothing.
    std::weak_ptr<bool> exited = m_exited;
    std::weak_ptr<Runtime::Event<>> exitedEvent = m_exitedEvent;
    popup->Exited.Add([exited, exitedEvent]() {
        if (auto flag = exited.lock()) {
            // The flag lets the exit event through once, however often the popup raises Exited. It
            // is set before the event is raised, so listeners already see HasExited as true.
            if (*flag) return;
            *flag = true;
        }
        if (auto event = exitedEvent.lock()) event->Raise();
    });
    m_forward = popup->DoneSelectingBirds().Subscribe([this](PickedCards cards) { m_done.Raise(cards); });
}

// A popup that is gone counts as exited even if it never raised its event, as does a handle made
// with null.
bool FlockPickerPopupHandle::HasExited() const { return *m_exited || m_popup.Get() == nullptr; }

// Completes at once when the popup is already gone. The task is held in a local so that it lives
// in the coroutine frame during the wait.
Runtime::Task<void> FlockPickerPopupHandle::BackAfterTweenAsync() {
    GUIFlockPickerPopup* popup = m_popup.Get();
    if (popup == nullptr) co_return;
    Runtime::Task<void> closing = popup->BackAfterTweenAsync();
    co_await closing;
}

// Registers the component types by name, which must happen before anything looks them up by these
// names. The last call is made for its effect alone; its result is discarded.
void RegisterFlockPickerSceneComponents() {
    Engine::ComponentRegistry::Register<SelectableBirdCard>("SelectableBirdCard");
    Engine::ComponentRegistry::Register<GUIFlockPickerFlock>("GUIFlockPickerFlock");
    Engine::ComponentRegistry::Register<GUIFlockPickerPopup>("GUIFlockPickerPopup");
    (void)UI::TypeRef::Of<GUIFlockPickerPopup>();
}

}  // namespace Brask::Tezra::Flock
