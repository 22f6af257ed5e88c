/*
 * Builds and drives the cards of the deck screens. BirdCardFactory makes a whole card button for a
 * bird, while CardVisualAdapter fills an existing card visual from the context its provider works
 * out, and adds a cage when the bird is locked. Cages are created under a parent and then moved to
 * the body joint of the bird's model, if there is one. The creators passed to the factories can be
 * left empty, in which case the UI templates are used.
 */
#include "game/deck/screens/DeckScreenCards.h"

#include "game/deck/screens/CardButtonVisuals.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "engine/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Widget.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "player/controller/PlayerController.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/Button.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::GameCard {

namespace {

// Keeps a creator that was passed in and otherwise falls back to the UI template of the type, so
// the factories can call theirs without testing it.
template <class T>
UICreator<T> OrUICreate(UICreator<T> creator) {
    if (creator) return creator;
    return [](Engine::Transform* parent) { return Tezra::UI::UI::Create<T>(parent); };
}

// Both ids are needed; a part with only one of them counts as no costume.
bool IsValid(const Costumes::CostumePartId& part) { return !part.SetId.empty() && !part.BirdId.empty(); }

Engine::GameObject* ParentObject(Tezra::Run::CardVisual& view) {
    Engine::Transform* parent = view.Transform()->Parent();
    return parent != nullptr ? parent->GameObject() : nullptr;
}

Engine::Transform* LoaderTransform(Tezra::Run::CardVisual& view) {
    auto* loader = view.VisualTemplateLoader.Get();
    return loader != nullptr ? loader->Transform() : nullptr;
}

}  // namespace

BirdCardFactory::BirdCardFactory(std::shared_ptr<Costumes::ICostumeCustomizationLoader> costumeCustomizationLoader,
                                 std::shared_ptr<Player::IMaxCardLevelProvider> maxCardLevelProvider,
                                 std::shared_ptr<Cards::ICardProvider> cardProvider,
                                 UICreator<Flock::CardButton> createButton)
    : m_costumeCustomizationLoader(std::move(costumeCustomizationLoader)),
      m_maxCardLevelProvider(std::move(maxCardLevelProvider)),
      m_cardProvider(std::move(cardProvider)),
      m_createButton(OrUICreate(std::move(createButton))) {}

// Returns the finished button, or null when the button could not be created. An unknown bird is
// treated differently and throws.
Flock::CardButton* BirdCardFactory::CreateBirdCard(const CreateBirdCardContext& context) {
    auto card = m_cardProvider->CreateCard(context.BirdId, m_maxCardLevelProvider->GetMaxCardLevel(), 0);
    if (!card) throw Runtime::ArgumentException("There is no card for bird " + context.BirdId, "context");
    // Set on the card that the clone below is taken from; afterwards the variable holds the clone.
    card->ForceSetLevel(context.BirdLevel);
    // The rule-breaking flag is set on a copy of the template and the card is cloned around it.
    // Setting it on the card's own template could change other cards that share it.
    auto cardTemplate = std::make_shared<Cards::CardTemplate>(card->CardTemplate());
    cardTemplate->HasRuleBreaking = context.IsRuleBreaking;
    card = card->CloneWithTemplate(std::move(cardTemplate));

    std::vector<Gameplay::Birds::BirdCustomization> costume;
    // With an incomplete costume part or no loader the list stays empty, and the card is built
    // without costume data.
    if (IsValid(context.CostumePartId) && m_costumeCustomizationLoader) {
        costume = m_costumeCustomizationLoader->LoadCustomizations(context.CostumePartId, context.OwnedEvolutionTier)
                      .customizations;
    }

    Engine::Transform* parent = context.Parent != nullptr ? context.Parent->Transform() : nullptr;
    Flock::CardButton* button = m_createButton(parent);
    if (button == nullptr) return nullptr;
    CardVisualContext visual;
    visual.Card = card;
    visual.BonusScoreMultiplier = context.BonusMultiplier;
    visual.CostumeData = std::move(costume);
    visual.Locked = context.IsBirdLocked;
    visual.RenderQueue = context.RenderQueue;
    // A parent named "Slot" gives the id "buttonSlot", no parent gives "button". Parents with
    // equal names therefore lead to equal ids.
    std::string id = "button" + (context.Parent != nullptr ? context.Parent->Name() : std::string());
    button->Init(id, visual, context.Layer, false);
    button->AnimateButtonScale({0.9f, 0.9f, 0.9f});
    if (!context.IsPressEnabled) {
        // Removes the click delegates present at this point; one that the caller adds to the
        // returned button later is not affected.
        if (auto* pressable = button->Button()) pressable->ClearClickDelegates();
    }
    if (context.IsCardFlipped) button->FlipCardLevel();
    // Null when the button holds another kind of visual; the boost sprite is then skipped and the
    // button is still returned.
    if (auto* view = GameCard::CardVisualOf(*button)) {
        view->GetCardVisualBackgroundController().UpdateFlockpowerSprite(context.IsBirdPowerBoosted);
    }
    if (auto* pressable = button->Button()) {
        if (auto* widget = pressable->GetComponent<Engine::Widgets::Widget>()) widget->ParentHasChanged();
    }
    return button;
}

BirdCageFactory::BirdCageFactory(UICreator<Flock::GUIBirdCage> createCage)
    : m_createCage(OrUICreate(std::move(createCage))) {}

// Creates the cage under the parent, then hangs it on the model's body joint when the loader can
// supply one. The result is null only if the cage could not be created; a missing joint costs a
// warning, not the cage.
Flock::GUIBirdCage* BirdCageFactory::CreateCage(Engine::GameObject* parent, const std::string& birdId,
                                                Engine::Transform* visualTemplateLoader, int32_t renderQueue,
                                                bool resetLocalRotation, bool scalePadlockWithCage) {
    Flock::GUIBirdCage* cage = m_createCage(parent != nullptr ? parent->Transform() : nullptr);
    if (cage == nullptr) return nullptr;
    cage->Init(renderQueue, birdId, false);
    // A null transform, a transform without a loader below it and a loader without the joint all
    // end in the same fallback.
    auto* loader = visualTemplateLoader != nullptr
                       ? visualTemplateLoader->GetComponentInChildren<Tezra::Run::VisualTemplateLoader>(true)
                       : nullptr;
    Engine::Transform* joint = loader != nullptr ? loader->GetJointNode(kBodyJoint) : nullptr;
    if (joint != nullptr) {
        cage->Transform()->SetParent(joint, true);
    } else {
        Engine::Debug::LogWarning("The cage of " + birdId + " found no " + kBodyJoint + " and stays on the card");
    }
    // Applied after the move, when the cage has its final parent.
    cage->SetCageTransformData(scalePadlockWithCage);
    // Comes last so that no step here turns the cage again. The rotation is relative to the joint,
    // or to the card's parent in the fallback.
    if (resetLocalRotation) cage->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    return cage;
}

// Uses the object above the card visual as the parent, which is null for a visual at the root.
Flock::GUIBirdCage* CardVisualExtensions::CreateCage(Tezra::Run::CardVisual& view, int32_t renderQueue,
                                                     UICreator<Flock::GUIBirdCage> createCage) {
    return CreateCage(view, ParentObject(view), renderQueue, false, std::move(createCage));
}

Flock::GUIBirdCage* CardVisualExtensions::CreateCage(Tezra::Run::CardVisual& view, Engine::GameObject* parent,
                                                     int32_t renderQueue, bool scalePadlockWithCage,
                                                     UICreator<Flock::GUIBirdCage> createCage) {
    // The factory is needed for this one call only. An empty creator is replaced in its
    // constructor.
    BirdCageFactory factory(std::move(createCage));
    return factory.CreateCage(parent, view.CardIdentifier(), LoaderTransform(view), renderQueue, false,
                              scalePadlockWithCage);
}

CardVisualContextProvider::CardVisualContextProvider(std::shared_ptr<Cards::IGameCardRepository> gameCardRepository,
                                                     std::shared_ptr<Cards::ICardProvider> cardProvider,
                                                     std::shared_ptr<Cards::ICardBonusMultipliers> multipliers,
                                                     std::shared_ptr<UnlockConfigurationProvider> unlockConfiguration,
                                                     CardOverride ruleBreakingOverride)
    : m_gameCardRepository(std::move(gameCardRepository)),
      m_cardProvider(std::move(cardProvider)),
      m_multipliers(std::move(multipliers)),
      m_unlockConfigurationDataProvider(std::move(unlockConfiguration)),
      m_ruleBreakingBirdCardOverrider(std::move(ruleBreakingOverride)) {}

// Works out how a card is shown from whether the player owns it. For a bird missing in the
// repository, a substitute comes from the card provider and Locked is true; an owned bird uses its
// own card and Locked is false.
CardVisualContext CardVisualContextProvider::Get(const BuildYourDeck::Card& card, int32_t renderQueue) {
    auto owned = m_gameCardRepository->GetCard(card.Id);
    bool locked = owned == nullptr;
    auto gameCard = locked ? m_cardProvider->CreateCard(card.Id, 1, 0) : owned;
    if (!gameCard) throw Runtime::ArgumentException("There is no card for bird " + card.Id, "card");
    // Runs before the multiplier is read, so the multiplier belongs to the replaced card. Locked
    // was settled earlier and is not changed by the override.
    if (m_ruleBreakingBirdCardOverrider) gameCard = m_ruleBreakingBirdCardOverrider(gameCard);
    CardVisualContext context;
    context.Card = gameCard;
    context.BonusScoreMultiplier = m_multipliers->TotalBonusScoreMultiplier(gameCard);
    context.RenderQueue = renderQueue;
    context.ShowEmptyBackground = false;
    context.IgnoreMultiplier = false;
    context.Locked = locked;
    context.ShouldShowInfoButtonOnLockedCards =
        m_unlockConfigurationDataProvider->GetConfiguration().ShouldShowInfoButtonOnLockedBirds;
    return context;
}

CardVisualAdapter::CardVisualAdapter(Tezra::Run::CardVisual* cardVisual,
                                     std::shared_ptr<ICardVisualContextProvider> contextProvider,
                                     std::shared_ptr<IBirdCageFactory> birdCageFactory,
                                     std::shared_ptr<Flock::ICardContentAnimatorFactory> cardContentAnimatorFactory,
                                     std::shared_ptr<Flock::ITotalFlockPowerCalculator> flockPowerCalculator)
    : m_cardVisual(cardVisual),
      m_visualContextProvider(std::move(contextProvider)),
      m_birdCageFactory(std::move(birdCageFactory)),
      m_cardContentAnimatorFactory(std::move(cardContentAnimatorFactory)),
      m_flockPowerCalculator(std::move(flockPowerCalculator)) {
    // Only construction insists on a visual. It may be destroyed later, which is why the methods
    // test the reference again.
    if (cardVisual == nullptr) throw Runtime::ArgumentNullException("cardVisual");
}

// Shows a new card on the same visual, in place of the previous front, content animator and cage.
void CardVisualAdapter::SetCard(const BuildYourDeck::Card& card, int32_t renderQueue, bool forceHidePower,
                                bool resetLocalRotation) {
    auto* view = m_cardVisual.Get();
    if (view == nullptr) return;
    CardVisualContext context = m_visualContextProvider->Get(card, renderQueue);
    // For a locked bird the level shows only if the info button setting is off; for an owned one
    // the setting does not matter. forceHidePower overrules both. Example: locked with the setting
    // on gives false, locked with it off gives true.
    bool levelVisible = !forceHidePower && (!context.Locked || !context.ShouldShowInfoButtonOnLockedCards);
    view->DestroyCardFront();
    view->Init(context, levelVisible);
    view->SetCardFront(nullptr);
    // The timer is drawn at an offset of 100 and the cage at 1: a queue of 3000 gives 3100 and
    // 3001. SetRenderQueue repeats both offsets, so a change here has to be made there as well.
    view->SetRuleBreakingTimerRenderQueue(renderQueue + 100);
    // Made again for each card, since the earlier front, and the animator taken from it, was
    // destroyed above.
    m_cardContentAnimator = m_cardContentAnimatorFactory->Create(view->CardfrontAnimator());
    if (!context.ShouldShowInfoButtonOnLockedCards && m_flockPowerCalculator) {
        view->GetCardVisualBackgroundController().UpdateFlockpowerSprite(
            m_flockPowerCalculator->IsBirdPowerBoosted(card.Id));
    }
    // Stands before the return for owned birds, so a visual that goes from a locked card to an
    // owned one loses its cage.
    DestroyCage();
    if (!context.Locked) return;
    // Nothing waits for this animation: SetCard goes on to build the cage at once.
    if (m_cardContentAnimator) Runtime::Forget(m_cardContentAnimator->PlayRozevAnimation());
    m_currentBirdCage =
        m_birdCageFactory->CreateCage(ParentObject(*view), view->CardIdentifier(), LoaderTransform(*view),
                                      renderQueue + 1, resetLocalRotation, false);
}

// May be called with no cage. Clearing the reference keeps later tint and queue calls away from a
// cage that is being destroyed.
void CardVisualAdapter::DestroyCage() {
    if (auto* cage = m_currentBirdCage.Get()) cage->Destroy();
    m_currentBirdCage = nullptr;
}

// The value is used for red, green and blue with full alpha, so 0.5 gives {0.5, 0.5, 0.5, 1}. It
// is not stored: a cage made by a later SetCard does not get it from here.
void CardVisualAdapter::ApplyDarkenedColor(float darkeningValue) {
    if (auto* view = m_cardVisual.Get()) view->SetColorTint({darkeningValue, darkeningValue, darkeningValue, 1.0f});
    if (auto* cage = m_currentBirdCage.Get()) cage->SetDarkenedCageColor(darkeningValue);
}

void CardVisualAdapter::SetRenderQueue(int32_t renderQueue) {
    auto* view = m_cardVisual.Get();
    if (view != nullptr) view->SetRenderQueue(renderQueue);
    if (auto* cage = m_currentBirdCage.Get()) cage->SetRenderQueue(renderQueue + 1);
    // Follows the visual's own queue change, so the timer's offset value is the last one written.
    if (view != nullptr) view->SetRuleBreakingTimerRenderQueue(renderQueue + 100);
}

Runtime::Task<void> CardVisualAdapter::PlayJoyAnimation() {
    // Before the first SetCard there is no animator; a finished task lets the caller await the
    // result without a special case.
    if (!m_cardContentAnimator) return Runtime::CompletedTask();
    return m_cardContentAnimator->PlayJoyAnimation();
}

CardVisualFactory::CardVisualFactory(std::shared_ptr<ICardVisualContextProvider> contextProvider,
                                     std::shared_ptr<IBirdCageFactory> birdCageFactory,
                                     std::shared_ptr<Flock::ICardContentAnimatorFactory> cardContentAnimatorFactory,
                                     std::shared_ptr<Flock::IFlockPowerCalculatorFactory> flockPowerCalculatorFactory)
    : m_contextProvider(std::move(contextProvider)),
      m_birdCageFactory(std::move(birdCageFactory)),
      m_cardContentAnimatorFactory(std::move(cardContentAnimatorFactory)),
      m_flockPowerCalculatorFactory(std::move(flockPowerCalculatorFactory)) {}

std::shared_ptr<ICardVisual> CardVisualFactory::CreateCardVisual(Engine::GameObject* object) {
    // The visual may sit on the object or below it. A null object takes the same path to the
    // exception, where it is called "nothing".
    auto* view = object != nullptr ? object->GetComponentInChildren<Tezra::Run::CardVisual>(true) : nullptr;
    if (view == nullptr) {
        throw Runtime::InvalidOperationException("There is no CardVisual below " +
                                                 (object != nullptr ? object->Name() : std::string("nothing")));
    }
    // Each adapter gets a calculator of its own. Without the calculator factory it gets null, and
    // SetCard then leaves the boost sprite as it is.
    return std::make_shared<CardVisualAdapter>(
        view, m_contextProvider, m_birdCageFactory, m_cardContentAnimatorFactory,
        m_flockPowerCalculatorFactory ? m_flockPowerCalculatorFactory->CreateTotalFlockPowerCalculator() : nullptr);
}

// The presenter factory is used during construction only and no reference to it is kept, so it
// need not outlive the notification.
BirdCardNotification::BirdCardNotification(Tezra::Run::CardVisual& cardVisual, UI::NotificationBadgeType type,
                                           std::string birdId,
                                           StartScreen::INotificationBadgePresenterFactory& presenterFactory)
    : m_birdId(std::move(birdId)) {
    auto* badge = cardVisual.NotificationBadge();
    if (badge == nullptr) throw Runtime::ArgumentException("The card view has no notification badge", "cardVisual");
    // Uses the member, as the parameter was moved from. The id travels as a std::string inside
    // std::any, and a presenter has to cast it back to exactly that type.
    m_presenter = presenterFactory.CreatePresenter(type, badge, std::any(m_birdId));
}

// A factory that returned no presenter makes the badge count as hidden, and the two methods below
// do nothing.
bool BirdCardNotification::IsVisible() { return m_presenter && m_presenter->GetVisibility(); }

void BirdCardNotification::UpdateVisibility() {
    if (m_presenter) m_presenter->UpdateVisibility(true);
}

void BirdCardNotification::Hide() {
    if (m_presenter) m_presenter->HideNotification();
}

}  // namespace Brask::Tezra::GameCard
