#pragma once
// The deck-building popups' assembly: which conditions, advisors, info popups, analytics and card
// views a deck popup gets, the entry points that open it, the one-shot request to open it after the
// bird tutorial and the badge of the flock button while the feature is new.
//
// The popup shows, then (first time only) the deck info popup and the prioritized guest bird's
// one-time advice; when the popup starts closing, "deck_updated" is sent and only then is a changed
// selection saved (a failure of the analytics is logged and the save still follows).
//
// Main thread only. Factories build a new object graph per call; only the after-tutorial slot and
// the flags "hasSeenBuildYourDeckFeature", "hasSeenBuildYourDeckAnnouncement" and
// "hasSeenLyssaAdvisor" outlive a popup.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "flock/deck/DeckPopup.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/ports/social/InfoPopups.h"
#include "game/deck/screens/DeckScreenCards.h"
#include "player/sections/flock/config/BuildYourDeckConfiguration.h"
#include "runtime/tasks/Task.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::BuildYourDeck {

class DeckPopupAnalytics;

constexpr const char* kHasSeenBuildYourDeckFeature = "hasSeenBuildYourDeckFeature";
constexpr const char* kAdvisorBird = "LyssaBird";

class IDeckCondition {
public:
    virtual ~IDeckCondition() = default;
    virtual bool IsMet() = 0;
};

// The owned bird ids reach NumberOfBirdsRequired.
class PlayerHasEnoughBirdsCondition final : public IDeckCondition {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Flock::BuildYourDeckConfiguration>;
    PlayerHasEnoughBirdsCondition(std::shared_ptr<IReadOnlyDeckRepository> ownedIds,
                                  std::shared_ptr<ConfigurationProvider> configuration);
    bool IsMet() override;
    // The owned bird cards, as the repository loads them (not validated).
    int32_t GetNumberOfTotalBirds();

private:
    std::shared_ptr<IReadOnlyDeckRepository> m_ownedIds;
    std::shared_ptr<ConfigurationProvider> m_configuration;
};

// Enough birds, and the feature not seen yet.
class FtueCondition final : public IDeckCondition {
public:
    FtueCondition(std::shared_ptr<IDeckCondition> enoughBirds,
                  std::shared_ptr<Cards::Advice::IHasSeenRepository> hasSeenFeature);
    bool IsMet() override;

private:
    std::shared_ptr<IDeckCondition> m_enoughBirds;
    std::shared_ptr<Cards::Advice::IHasSeenRepository> m_hasSeenFeature;
};

// The badge of the start screen's bird card: shown while the first-time condition is met.
class BuildYourDeckBirdCardBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    explicit BuildYourDeckBirdCardBadgeResolver(std::shared_ptr<IDeckCondition> ftueCondition);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<IDeckCondition> m_ftueCondition;
};

// The deck info popup: a more-info popup of type BuildYourDeckInfo; every showing (first-time or
// from its button) marks the feature seen.
class BuildYourDeckInfoPopupLauncher final : public Social::IInfoPopupLauncher {
public:
    static constexpr const char* kHeaderKey = "BYD-FTUE-Slide-Header";
    static constexpr const char* kAnalyticsName = "deck_ftue";
    BuildYourDeckInfoPopupLauncher(std::shared_ptr<Social::IMoreInfoPopups> popups,
                                   std::shared_ptr<Cards::Advice::IHasSeenRepository> hasSeenFeature);
    Runtime::Task<void> Launch(bool firstTime) override;

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
    std::shared_ptr<Cards::Advice::IHasSeenRepository> m_hasSeenFeature;
};

// "deck_updated" as the launcher sends it.
class IDeckUpdatedAnalytics {
public:
    virtual ~IDeckUpdatedAnalytics() = default;
    virtual void SendDeckUpdatedEvent(const std::vector<Card>& previousDeck, const std::vector<Card>& newDeck,
                                      bool changed) = 0;
};

class DeckPopupAnalyticsAdapter final : public IDeckUpdatedAnalytics {
public:
    explicit DeckPopupAnalyticsAdapter(std::shared_ptr<DeckPopupAnalytics> analytics);
    void SendDeckUpdatedEvent(const std::vector<Card>& previousDeck, const std::vector<Card>& newDeck,
                              bool changed) override;

private:
    std::shared_ptr<DeckPopupAnalytics> m_analytics;
};

class IDeckPopupLauncher {
public:
    virtual ~IDeckPopupLauncher() = default;
    // Ends after the popup started closing and a changed deck was saved.
    virtual Runtime::Task<void> Launch() = 0;
};

class DeckPopupLauncher final : public IDeckPopupLauncher {
public:
    struct Parts {
        std::shared_ptr<Flock::IDeckPopupFactory> PopupFactory;
        std::shared_ptr<Social::IInfoPopupLauncher> InfoPopupLauncher;
        std::shared_ptr<Cards::Advice::DeckPopupAdvisor> Advisor;
        std::shared_ptr<IDeckCondition> FtueCondition;
        std::shared_ptr<Cards::Advice::IAdvisorCondition> AdvisorCondition;
        std::shared_ptr<Flock::ICardSelectionSwapperFactory> SwapperFactory;
        std::shared_ptr<IDeckRepository> SelectedDeck;
        std::shared_ptr<IDeckUpdatedAnalytics> Analytics;
        std::shared_ptr<Flock::ICardVisualModifier> CardVisualModifier;
        // Handed to the popup; the bird info ids are filled from the swapper when the popup opens.
        Flock::DeckPopupFactoryParts PopupParts;
    };
    explicit DeckPopupLauncher(Parts parts);
    Runtime::Task<void> Launch() override;

private:
    Parts m_parts;
};

class IBuildYourDeckPopupLauncherFactory {
public:
    virtual ~IBuildYourDeckPopupLauncherFactory() = default;
    virtual std::shared_ptr<IDeckPopupLauncher> Create() = 0;
    virtual std::shared_ptr<IDeckPopupLauncher> Create(std::shared_ptr<Flock::ICardVisualModifier> modifier) = 0;
    virtual std::shared_ptr<GameCard::ICardVisualFactory> CreateCardVisualFactory() = 0;
};

// Builds every launcher from the registered services at the moment of the call;
// InvalidOperationException naming a service that is not there.
class BuildYourDeckPopupLauncherFactory final : public IBuildYourDeckPopupLauncherFactory {
public:
    using Flags = Commons::Repositories::IRepository<bool>;
    // The flags are the director's (none: the service locator's; without either nothing is kept).
    explicit BuildYourDeckPopupLauncherFactory(std::shared_ptr<Flags> directorFlags = nullptr);
    std::shared_ptr<IDeckPopupLauncher> Create() override { return Create(nullptr); }
    std::shared_ptr<IDeckPopupLauncher> Create(std::shared_ptr<Flock::ICardVisualModifier> modifier) override;
    std::shared_ptr<GameCard::ICardVisualFactory> CreateCardVisualFactory() override;
    // Locked are the birds the player does not own; a press on one shows the locked-bird advice.
    std::shared_ptr<Cards::Advice::ILockedCardHandler> CreateLockedCardHandler();
    // The deck popup's own parts: the deck card views, the locked-card advice, the info popups, the
    // local deck power and the configuration.
    Flock::DeckPopupFactoryParts CreateDeckPopupFactoryParts(const Cards::Advice::AdviceServices& advice);

private:
    std::shared_ptr<Flags> m_directorFlags;
};

struct BuildYourDeckConditionFactory {
    using Flags = Commons::Repositories::IRepository<bool>;
    static std::shared_ptr<IDeckCondition> CreatePlayerHasEnoughBirdsCondition();
    static std::shared_ptr<IDeckCondition> CreateFtueCondition(std::shared_ptr<Flags> directorFlags = nullptr);
};

struct BuildYourDeckBirdCardBadgeResolverFactory {
    static constexpr UI::NotificationBadgeType kBadgeType = UI::NotificationBadgeType::StartScreenBirdCard;
    static std::shared_ptr<UI::INotificationBadgeResolver> Create(
        std::shared_ptr<Commons::Repositories::IRepository<bool>> directorFlags = nullptr);
};

struct BuildYourDeckInfoPopupLauncherFactory {
    // Over the service locator's more-info popups; InvalidOperationException without them.
    static std::shared_ptr<Social::IInfoPopupLauncher> Create(
        std::shared_ptr<Commons::Repositories::IRepository<bool>> directorFlags = nullptr);
};

struct BuildYourDeckPopupHelper {
    // Through the registered launcher factory (a new one while none is registered).
    static Runtime::Task<void> ShowPopup();
};

// The ids the bird info popup pages through: the selected cards in order, then the unselected
// cards the player owns, as the swapper lists them when asked.
class BuildYourDeckBirdInfoCardsProvider final {
public:
    BuildYourDeckBirdInfoCardsProvider(std::shared_ptr<Cards::IGameCardRepository> ownedCards,
                                       std::shared_ptr<Flock::ICardSelectionSwapper> swapper);
    std::vector<std::string> GetBirdInfoCards();

private:
    std::shared_ptr<Cards::IGameCardRepository> m_ownedCards;
    std::shared_ptr<Flock::ICardSelectionSwapper> m_swapper;
};

struct OpenBydAfterTutorialAction {
    std::string BirdId;
};

// One pending request, process-wide and not saved.
class OpenBydAfterTutorialActionController final {
public:
    static void Set(const std::string& birdId);
    // Takes the request and clears the slot.
    static std::optional<OpenBydAfterTutorialAction> Get();
    static void ResetForTests();
};

}  // namespace Brask::Tezra::BuildYourDeck
