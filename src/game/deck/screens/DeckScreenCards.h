#pragma once
// Bird cards outside a run (flock, start screen, unlock and deck-building screens): the factory of a
// card with a button for a bird at a level and costume, the card views the deck-building popup
// drives behind ICardVisual, the cage put over a locked bird's body joint, and the card's badge.
//
// Render queues from a card's base value rq: the cage rq + 1, the rule-breaking timer rq + 100.
//
// Main thread only. Scene objects are held by Engine::Ref: a view or cage destroyed elsewhere reads
// empty and is left alone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "engine/scene/Ref.h"
#include "game/deck/ports/costumes/CostumeCustomizationLoader.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/ports/game/DeckCards.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/cards/CardButton.h"
#include "flock/deck/CardContentAnimator.h"
#include "game/deck/views/CardVisual.h"
#include "game/deck/ports/shell/BadgePresenters.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/tasks/Task.h"
#include "server/model/costumes/CostumeId.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Flock {
class ITotalFlockPowerCalculator;
class IFlockPowerCalculatorFactory;
}  // namespace Brask::Tezra::Flock
namespace Brask::Tezra::Player {
class IMaxCardLevelProvider;
}
namespace Brask::Tezra::Cards {
class ICardBonusMultipliers;
}

namespace Brask::Tezra::GameCard {

using CardVisualContext = Tezra::Run::CardVisual::Context;

struct CreateBirdCardContext {
    Engine::GameObject* Parent = nullptr;
    std::string BirdId;
    int32_t BirdLevel = 0;
    Costumes::CostumePartId CostumePartId;
    GameServer::Common::Models::Costumes::CostumeEvolutionTier OwnedEvolutionTier =
        GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic;
    int32_t BonusMultiplier = 0;
    std::shared_ptr<UI::UIInteractionLayer> Layer;
    int32_t RenderQueue = 0;
    bool IsBirdLocked = false;
    bool IsCardFlipped = false;
    bool IsBirdPowerBoosted = false;
    bool IsPressEnabled = true;
    bool IsRuleBreaking = false;
};

// Makes a UI piece under a parent transform; the default is UI::Create of the type's template.
template <class T>
using UICreator = std::function<T*(Engine::Transform* parent)>;

class IBirdCardFactory {
public:
    virtual ~IBirdCardFactory() = default;
    virtual Flock::CardButton* CreateBirdCard(const CreateBirdCardContext& context) = 0;
};

class BirdCardFactory final : public IBirdCardFactory {
public:
    BirdCardFactory(std::shared_ptr<Costumes::ICostumeCustomizationLoader> costumeCustomizationLoader,
                    std::shared_ptr<Player::IMaxCardLevelProvider> maxCardLevelProvider,
                    std::shared_ptr<Cards::ICardProvider> cardProvider,
                    UICreator<Flock::CardButton> createButton = nullptr);
    // ArgumentException naming the bird when the card provider has no card for it; null when the
    // button's template destroyed itself.
    Flock::CardButton* CreateBirdCard(const CreateBirdCardContext& context) override;

private:
    std::shared_ptr<Costumes::ICostumeCustomizationLoader> m_costumeCustomizationLoader;
    std::shared_ptr<Player::IMaxCardLevelProvider> m_maxCardLevelProvider;
    std::shared_ptr<Cards::ICardProvider> m_cardProvider;
    UICreator<Flock::CardButton> m_createButton;
};

// The flock's cage factory, answering the cage widget itself.
class IBirdCageFactory : public Flock::Birds::IBirdCageFactory {
public:
    Flock::GUIBirdCage* CreateCage(Engine::GameObject* parent, const std::string& birdId,
                                   Engine::Transform* visualTemplateLoader, int32_t renderQueue,
                                   bool resetLocalRotation, bool scalePadlockWithCage) override = 0;
};

// The cage is made under the parent, then moved onto the "bodyJoint" of the bird's model below the
// loader transform keeping its world placement; without that joint it stays under the parent (a
// warning says so).
class BirdCageFactory final : public IBirdCageFactory {
public:
    static constexpr const char* kBodyJoint = "bodyJoint";
    explicit BirdCageFactory(UICreator<Flock::GUIBirdCage> createCage = nullptr);
    Flock::GUIBirdCage* CreateCage(Engine::GameObject* parent, const std::string& birdId,
                                   Engine::Transform* visualTemplateLoader, int32_t renderQueue,
                                   bool resetLocalRotation, bool scalePadlockWithCage) override;

private:
    UICreator<Flock::GUIBirdCage> m_createCage;
};

struct CardVisualExtensions {
    // Under the view's parent object, padlock not scaled.
    static Flock::GUIBirdCage* CreateCage(Tezra::Run::CardVisual& view, int32_t renderQueue,
                                          UICreator<Flock::GUIBirdCage> createCage = nullptr);
    static Flock::GUIBirdCage* CreateCage(Tezra::Run::CardVisual& view, Engine::GameObject* parent, int32_t renderQueue,
                                          bool scalePadlockWithCage,
                                          UICreator<Flock::GUIBirdCage> createCage = nullptr);
};

class ICardVisualContextProvider {
public:
    virtual ~ICardVisualContextProvider() = default;
    virtual CardVisualContext Get(const BuildYourDeck::Card& card, int32_t renderQueue) = 0;
};

// A bird the player does not own shows a level-1 card, locked; an owned one the player's card.
// Either passes through the rule-breaking override (with its timer) before it is shown.
class CardVisualContextProvider final : public ICardVisualContextProvider {
public:
    using UnlockConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Flock::BirdUnlockConfiguration>;
    using CardOverride = std::function<std::shared_ptr<Cards::Card>(const std::shared_ptr<Cards::Card>&)>;
    CardVisualContextProvider(std::shared_ptr<Cards::IGameCardRepository> gameCardRepository,
                              std::shared_ptr<Cards::ICardProvider> cardProvider,
                              std::shared_ptr<Cards::ICardBonusMultipliers> multipliers,
                              std::shared_ptr<UnlockConfigurationProvider> unlockConfiguration,
                              CardOverride ruleBreakingOverride);
    // ArgumentException naming the id when a locked bird has no card template.
    CardVisualContext Get(const BuildYourDeck::Card& card, int32_t renderQueue) override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_gameCardRepository;
    std::shared_ptr<Cards::ICardProvider> m_cardProvider;
    std::shared_ptr<Cards::ICardBonusMultipliers> m_multipliers;
    std::shared_ptr<UnlockConfigurationProvider> m_unlockConfigurationDataProvider;
    CardOverride m_ruleBreakingBirdCardOverrider;
};

class CardVisualAdapter final : public ICardVisual {
public:
    CardVisualAdapter(Tezra::Run::CardVisual* cardVisual, std::shared_ptr<ICardVisualContextProvider> contextProvider,
                      std::shared_ptr<IBirdCageFactory> birdCageFactory,
                      std::shared_ptr<Flock::ICardContentAnimatorFactory> cardContentAnimatorFactory,
                      std::shared_ptr<Flock::ITotalFlockPowerCalculator> flockPowerCalculator);
    // Replaces the front and the cage; a locked bird scowls and gets a cage at rq + 1.
    void SetCard(const BuildYourDeck::Card& card, int32_t renderQueue, bool forceHidePower,
                 bool resetLocalRotation) override;
    void ApplyDarkenedColor(float darkeningValue) override;
    void SetRenderQueue(int32_t renderQueue) override;
    // Completes at once before the first SetCard.
    Runtime::Task<void> PlayJoyAnimation() override;

    Flock::GUIBirdCage* CurrentBirdCage() const { return m_currentBirdCage.Get(); }

private:
    void DestroyCage();

    Engine::Ref<Tezra::Run::CardVisual> m_cardVisual;
    std::shared_ptr<ICardVisualContextProvider> m_visualContextProvider;
    std::shared_ptr<IBirdCageFactory> m_birdCageFactory;
    std::shared_ptr<Flock::ICardContentAnimatorFactory> m_cardContentAnimatorFactory;
    std::shared_ptr<Flock::ICardContentAnimator> m_cardContentAnimator;
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> m_flockPowerCalculator;
    Engine::Ref<Flock::GUIBirdCage> m_currentBirdCage;
};

class CardVisualFactory final : public ICardVisualFactory {
public:
    CardVisualFactory(std::shared_ptr<ICardVisualContextProvider> contextProvider,
                      std::shared_ptr<IBirdCageFactory> birdCageFactory,
                      std::shared_ptr<Flock::ICardContentAnimatorFactory> cardContentAnimatorFactory,
                      std::shared_ptr<Flock::IFlockPowerCalculatorFactory> flockPowerCalculatorFactory);
    // Over the first card view in the object's hierarchy (inactive ones included);
    // InvalidOperationException when there is none.
    std::shared_ptr<ICardVisual> CreateCardVisual(Engine::GameObject* object) override;

private:
    std::shared_ptr<ICardVisualContextProvider> m_contextProvider;
    std::shared_ptr<IBirdCageFactory> m_birdCageFactory;
    std::shared_ptr<Flock::ICardContentAnimatorFactory> m_cardContentAnimatorFactory;
    std::shared_ptr<Flock::IFlockPowerCalculatorFactory> m_flockPowerCalculatorFactory;
};

class IBirdCardNotification {
public:
    virtual ~IBirdCardNotification() = default;
    virtual const std::string& BirdId() const = 0;
    virtual bool IsVisible() = 0;
    virtual void UpdateVisibility() = 0;
    virtual void Hide() = 0;
};

// The card view's badge for one bird. ArgumentException when the view has no badge.
class BirdCardNotification final : public IBirdCardNotification {
public:
    BirdCardNotification(Tezra::Run::CardVisual& cardVisual, UI::NotificationBadgeType type, std::string birdId,
                         StartScreen::INotificationBadgePresenterFactory& presenterFactory);
    const std::string& BirdId() const override { return m_birdId; }
    bool IsVisible() override;
    void UpdateVisibility() override;
    void Hide() override;

private:
    std::string m_birdId;
    std::shared_ptr<UI::INotificationBadgePresenter> m_presenter;
};

}  // namespace Brask::Tezra::GameCard
