#pragma once
// Advice about a bird the player does not own: the advisory bird speaks for 3 s and tells the saga
// level of the next bird key of its kind, or, for the prioritized guest bird, the event or
// daily-challenge route. Also the conditions that choose the prioritized texts, the one-time advice
// of the deck popup and the locked-card handlers the deck popup uses.
//
// Nothing here keeps state: every answer reads the configuration, the owned cards and the flags at
// the moment of the call. The only lasting effect is the flag "hasSeenLyssaAdvisor".
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/persistence/IRepository.h"
#include "game/deck/ports/events/FeatherMeter.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/ports/game/DeckCards.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/flock/config/GuestBirdConfiguration.h"
#include "runtime/tasks/Task.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Birds {
class IBirdLocalizationAdapter;
}

namespace Brask::Tezra::Cards::Advice {

using AdvisorSide = StartScreen::AdvisorSide;
using BirdIdRepository = GameServer::Common::Models::Costumes::IBirdIdRepository;
using GuestBirdConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<Flock::GuestBirdConfiguration>;
using BirdUnlockConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<Flock::BirdUnlockConfiguration>;

constexpr const char* kAdvisorCharacter = "DarEzid";
constexpr float kAdviceSeconds = 3.0f;
constexpr const char* kHasSeenLyssaAdvisor = "hasSeenLyssaAdvisor";

// One flag of the director's flag store.
class IHasSeenRepository {
public:
    virtual ~IHasSeenRepository() = default;
    virtual bool HasSeen() = 0;
    virtual void SetHasSeen(bool value) = 0;
};

class DirectorFlagRepository final : public IHasSeenRepository {
public:
    DirectorFlagRepository(std::shared_ptr<Commons::Repositories::IRepository<bool>> flags, std::string key);
    // False without a flag store.
    bool HasSeen() override;
    void SetHasSeen(bool value) override;

private:
    std::shared_ptr<Commons::Repositories::IRepository<bool>> m_flags;
    std::string m_key;
};

class IAdvisorCondition {
public:
    virtual ~IAdvisorCondition() = default;
    virtual bool IsMet(const std::string& birdId) = 0;
};

// A released guest bird the player does not own whose feather-meter event runs.
class PrioritizedGuestBirdEventLockedCondition final : public IAdvisorCondition {
public:
    PrioritizedGuestBirdEventLockedCondition(std::shared_ptr<BirdIdRepository> birdIds,
                                             std::shared_ptr<Events::IFeatherMeterEvents> featherMeter,
                                             std::shared_ptr<IGameCardRepository> ownedCards);
    bool IsMet(const std::string& birdId) override;

private:
    std::shared_ptr<BirdIdRepository> m_birdIds;
    std::shared_ptr<Events::IFeatherMeterEvents> m_featherMeter;
    std::shared_ptr<IGameCardRepository> m_ownedCards;
};

// A released guest bird the player does not own, while AllowUnlockPrioritizedGuestBirdsOnDC is on.
class PrioritizedGuestBirdNonEventLockedCondition final : public IAdvisorCondition {
public:
    PrioritizedGuestBirdNonEventLockedCondition(std::shared_ptr<GuestBirdConfigurationProvider> configuration,
                                                std::shared_ptr<BirdIdRepository> birdIds,
                                                std::shared_ptr<IGameCardRepository> ownedCards);
    bool IsMet(const std::string& birdId) override;

private:
    std::shared_ptr<GuestBirdConfigurationProvider> m_configuration;
    std::shared_ptr<BirdIdRepository> m_birdIds;
    std::shared_ptr<IGameCardRepository> m_ownedCards;
};

// Either condition, while "hasSeenLyssaAdvisor" is not set.
class PrioritizedGuestBirdOneTimeOnlyCondition final : public IAdvisorCondition {
public:
    PrioritizedGuestBirdOneTimeOnlyCondition(std::shared_ptr<IAdvisorCondition> nonEventCondition,
                                             std::shared_ptr<IAdvisorCondition> eventCondition,
                                             std::shared_ptr<IHasSeenRepository> hasSeenAdvisor);
    bool IsMet(const std::string& birdId) override;

private:
    std::shared_ptr<IAdvisorCondition> m_nonEventCondition;
    std::shared_ptr<IAdvisorCondition> m_eventCondition;
    std::shared_ptr<IHasSeenRepository> m_hasSeenAdvisor;
};

// Locked: the owned cards hold no card of that id.
class ReadonlyLockedCardHandlerAdapter final : public IReadonlyLockedCardHandler {
public:
    explicit ReadonlyLockedCardHandlerAdapter(std::shared_ptr<IGameCardRepository> ownedCards);
    bool IsCardLocked(const std::string& birdId) override;

private:
    std::shared_ptr<IGameCardRepository> m_ownedCards;
};

class IPrioritizedGuestBirdBYDAdvisorTextProvider {
public:
    virtual ~IPrioritizedGuestBirdBYDAdvisorTextProvider() = default;
    virtual std::string Get(const std::string& birdId) = 0;
};

// First match: the event text; the daily-challenge texts (the possessive one while other birds
// stay locked); "not available" for a bird the player does not own; else the added-to-flock text.
class PrioritizedGuestBirdBYDAdvisorTextProvider final : public IPrioritizedGuestBirdBYDAdvisorTextProvider {
public:
    PrioritizedGuestBirdBYDAdvisorTextProvider(
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
        std::shared_ptr<Birds::IBirdLocalizationAdapter> birdNames,
        std::shared_ptr<IReadonlyLockedCardHandler> lockedCards,
        std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> lockedDeck,
        std::shared_ptr<IAdvisorCondition> eventCondition, std::shared_ptr<IAdvisorCondition> nonEventCondition);
    std::string Get(const std::string& birdId) override;

private:
    std::string Localized(const std::string& key, const std::string& argument);

    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Birds::IBirdLocalizationAdapter> m_birdNames;
    std::shared_ptr<IReadonlyLockedCardHandler> m_lockedCards;
    std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> m_lockedDeck;
    std::shared_ptr<IAdvisorCondition> m_eventCondition;
    std::shared_ptr<IAdvisorCondition> m_nonEventCondition;
};

class ILockedBirdAdvisor {
public:
    virtual ~ILockedBirdAdvisor() = default;
    virtual void ShowUnlockInformation(const std::string& birdId, AdvisorSide side) = 0;
};

// What the advisor reads.
struct LockedBirdAdvisorServices {
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> AdvisoryBird;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<GuestBirdConfigurationProvider> GuestBirdConfiguration;
    std::shared_ptr<BirdUnlockConfigurationProvider> BirdUnlockConfiguration;
    std::shared_ptr<IPrioritizedGuestBirdBYDAdvisorTextProvider> TextProvider;
    std::shared_ptr<BirdIdRepository> BirdIds;
    std::shared_ptr<IGameCardRepository> OwnedCards;
    // The player's last unlocked saga level.
    std::function<int32_t()> LastUnlockedLevel;
};

class LockedBirdAdvisor final : public ILockedBirdAdvisor {
public:
    explicit LockedBirdAdvisor(LockedBirdAdvisorServices services);
    void ShowUnlockInformation(const std::string& birdId, AdvisorSide side) override;
    std::string UnlockInformation(const std::string& birdId);
    // The saga level of the next key of the kind as text; empty when there is none.
    std::string NextKeyLevel(bool guest);

private:
    LockedBirdAdvisorServices m_services;
};

// Tapping a locked card shows its advice on the right.
class LockedCardHandlerAdapter final : public ILockedCardHandler {
public:
    LockedCardHandlerAdapter(std::shared_ptr<IGameCardRepository> ownedCards,
                             std::shared_ptr<ILockedBirdAdvisor> advisor);
    bool IsCardLocked(const std::string& birdId) override;
    Runtime::Task<void> HandleLockedCard(const BuildYourDeck::Card& card) override;

private:
    ReadonlyLockedCardHandlerAdapter m_readonly;
    std::shared_ptr<ILockedBirdAdvisor> m_advisor;
};

// The deck popup's one-time advice (a stand-in of the flock's, which replaces it): the text of the
// provider for 3 s on the right, then the flag is set.
class DeckPopupAdvisor final {
public:
    DeckPopupAdvisor(std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
                     std::shared_ptr<IPrioritizedGuestBirdBYDAdvisorTextProvider> textProvider,
                     std::shared_ptr<IHasSeenRepository> hasSeenAdvisor);
    void Show(const std::string& birdId);

private:
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryBird;
    std::shared_ptr<IPrioritizedGuestBirdBYDAdvisorTextProvider> m_textProvider;
    std::shared_ptr<IHasSeenRepository> m_hasSeenAdvisor;
};

// Everything the advice is built from, as registered; the factories build new objects from it.
struct AdviceServices {
    // The app shell's advisory bird; each advisor gets a presenter of its own.
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> AdvisoryBirds;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<Birds::IBirdLocalizationAdapter> BirdNames;
    std::shared_ptr<GuestBirdConfigurationProvider> GuestBirdConfiguration;
    std::shared_ptr<BirdUnlockConfigurationProvider> BirdUnlockConfiguration;
    std::shared_ptr<BirdIdRepository> BirdIds;
    // The player's released owned cards.
    std::shared_ptr<IGameCardRepository> OwnedCards;
    std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> LockedDeck;
    std::shared_ptr<Events::IFeatherMeterEvents> FeatherMeter;
    std::shared_ptr<Commons::Repositories::IRepository<bool>> DirectorFlags;
    std::function<int32_t()> LastUnlockedLevel;
    // Made from the service locator's services and the given flag store (none: the locator's);
    // InvalidOperationException naming what is missing.
    static AdviceServices FromServiceLocator(
        std::shared_ptr<Commons::Repositories::IRepository<bool>> directorFlags = nullptr);
};

struct PrioritizedGuestBirdEventAdvisorConditionFactory {
    static std::shared_ptr<IAdvisorCondition> Create(const AdviceServices& services);
};
struct PrioritizedGuestBirdNonEventAdvisorConditionFactory {
    static std::shared_ptr<IAdvisorCondition> Create(const AdviceServices& services);
};
struct PrioritizedGuestBirdOneTimeOnlyAdvisorConditionFactory {
    static std::shared_ptr<IAdvisorCondition> Create(const AdviceServices& services);
};
struct PrioritizedGuestBirdBYDAdvisorTextProviderFactory {
    static std::shared_ptr<IPrioritizedGuestBirdBYDAdvisorTextProvider> Create(const AdviceServices& services);
};
struct LockedBirdAdvisorFactory {
    static std::shared_ptr<ILockedBirdAdvisor> CreateAdvisor(const AdviceServices& services);
};
struct DeckPopupAdvisorFactory {
    static std::shared_ptr<DeckPopupAdvisor> Create(const AdviceServices& services);
};
struct LockedBirdAdvisorHelper {
    // A new advisor from the registered services.
    static void ShowUnlockInformation(const std::string& birdId, AdvisorSide side);
};

}  // namespace Brask::Tezra::Cards::Advice
