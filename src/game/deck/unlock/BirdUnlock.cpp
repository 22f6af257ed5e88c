/*
 * Splits guest birds by the PrioritizedGuestBirds configuration list, checks which of either group
 * are still locked and have a key, carries out the unlock, and orders and labels cards for
 * display. The factories gather collaborators from the service locator and hand them to
 * constructors, which insist on only a few; the rest are tested for null where used and fall back
 * to empty data. Whether a bird counts as held is asked of three sources, depending on the class:
 * the owned cards, the unlocked birds or the guest bird collection. BirdUnlockController is the
 * one class here that changes player data, taking a key before it grants the bird.
 */
#include "game/deck/unlock/BirdUnlock.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "flock/cards/FlockCardServices.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "runtime/Exception.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Cards {

namespace {
using GameServer::Common::Models::Costumes::BirdType;

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// True when the two share at least one bit, so a combined set such as core plus guest birds passes
// the test for either kind.
bool HasFlag(CardTypes set, CardTypes flag) { return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0; }

// A missing repository yields no ids, which callers see as no guest birds: AnyLocked then answers
// false and AllUnlocked answers true.
std::vector<std::string> GuestIds(const std::shared_ptr<BirdIdRepository>& ids) {
    return ids ? ReleasedBirdIds(*ids, BirdType::Guest) : std::vector<std::string>{};
}

template <class T>
std::shared_ptr<T> Located() {
    return ::ServiceLocator<T>::Service();
}

// Returns null without game data. The classes taking the result read that as an empty priority
// list or as specific unlocks being switched off.
template <class T>
std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<T>> LocatedConfiguration() {
    auto gameData = Located<Player::IGameDataProvider>();
    if (!gameData) return nullptr;
    return std::make_shared<Player::ConfigurationDataProvider<T>>(gameData);
}

// One controller fills both roles, so OwnedCards and MaxCardLevel are either both set or both null
// here.
UnlockPlayer LocatedPlayer() {
    auto player = Located<Player::PlayerController>();
    return UnlockPlayer{player, player};
}

std::shared_ptr<BirdUnlockDataProvider> LocatedBirdUnlockData() { return Located<BirdUnlockDataProvider>(); }
}  // namespace

// `ownedKinds` narrows just the owned cards handed to the provider, so callers still test IsGuest
// on the result. Without a player the call goes out with level 0 and no owned cards.
std::vector<std::shared_ptr<Card>> UnlockPlayer::AchievableCards(const CardProvider& provider,
                                                                 CardTypes ownedKinds) const {
    const int32_t maxLevel = MaxCardLevel ? MaxCardLevel->GetMaxCardLevel() : 0;
    return provider.CloneAchievableBirdCardsFromCollection(
        maxLevel, OwnedCards ? OwnedCards->GetCards(ownedKinds) : std::vector<std::shared_ptr<Card>>{});
}

PrioritizedGuestBirdCardController::PrioritizedGuestBirdCardController(
    std::shared_ptr<GuestBirdConfigurationProvider> configuration, std::shared_ptr<CardProvider> cardProvider,
    UnlockPlayer player)
    : m_configuration(std::move(configuration)), m_cardProvider(std::move(cardProvider)), m_player(std::move(player)) {
    // Tests the member because the parameter was emptied by the move. Split dereferences the
    // provider unchecked, whereas a null configuration is accepted there.
    if (!m_cardProvider) throw Runtime::ArgumentNullException("cardProvider");
}

// Keeps guest cards whose presence in the list equals `prioritized`, so the two getters never
// share a card. With guests A, B, C and B listed, true gives B and false gives A and C; without a
// configuration, all guests fall on the false side.
std::vector<std::shared_ptr<Card>> PrioritizedGuestBirdCardController::Split(bool prioritized) {
    const auto listed =
        m_configuration ? m_configuration->GetConfiguration().PrioritizedGuestBirds : std::vector<std::string>{};
    std::vector<std::shared_ptr<Card>> cards;
    for (auto& card : m_player.AchievableCards(*m_cardProvider, CardTypes::GuestBirds))
        if (card->CardTemplate().IsGuest && Contains(listed, card->CardTemplateIdentifier()) == prioritized)
            cards.push_back(std::move(card));
    return cards;
}

std::vector<std::shared_ptr<Card>> PrioritizedGuestBirdCardController::GetGuestBirdCards() { return Split(false); }
std::vector<std::shared_ptr<Card>> PrioritizedGuestBirdCardController::GetPrioritizedGuestBirdCards() {
    return Split(true);
}

PrioritizedGuestBirdUnlockController::PrioritizedGuestBirdUnlockController(
    std::shared_ptr<BirdUnlockDataProvider> birdUnlockData, std::shared_ptr<IGameCardRepository> playerCards,
    std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
    std::shared_ptr<GuestBirdConfigurationProvider> configuration, std::shared_ptr<BirdIdRepository> birdIds)
    : m_birdUnlockData(std::move(birdUnlockData)),
      m_playerCards(std::move(playerCards)),
      m_unlockedBirds(std::move(unlockedBirds)),
      m_configuration(std::move(configuration)),
      m_birdIds(std::move(birdIds)) {}

// Does not return null, so callers dereference freely. The fallback object belongs to no provider;
// it serves for reading, and a change made to it would not be stored.
std::shared_ptr<Player::BirdUnlockData> PrioritizedGuestBirdUnlockController::Data() const {
    auto data = m_birdUnlockData ? m_birdUnlockData->Value() : nullptr;
    return data ? data : std::make_shared<Player::BirdUnlockData>();
}

// Looks for a released guest bird on the requested side of the list that has no matching owned
// card. With A and B released, B listed and only A owned, true finds B locked while false finds
// nothing. Without a card repository, each released bird counts as locked.
bool PrioritizedGuestBirdUnlockController::AnyLocked(bool prioritized) {
    const auto listed =
        m_configuration ? m_configuration->GetConfiguration().PrioritizedGuestBirds : std::vector<std::string>{};
    const auto owned =
        m_playerCards ? m_playerCards->GetCards(CardTypes::GuestBirds) : std::vector<std::shared_ptr<Card>>{};
    for (const std::string& id : GuestIds(m_birdIds)) {
        // Compares two booleans, so the one test serves both groups: it skips listed birds when
        // asked for regular ones and unlisted birds when asked for prioritized ones.
        if (Contains(listed, id) != prioritized) continue;
        const bool held = std::any_of(owned.begin(), owned.end(),
                                      [&](const auto& card) { return card && card->CardTemplateIdentifier() == id; });
        if (!held) return true;
    }
    return false;
}

bool PrioritizedGuestBirdUnlockController::HasUnlockableGuestBird() {
    return AnyLocked(false) && HasRegularGuestBirdKey();
}
bool PrioritizedGuestBirdUnlockController::HasUnlockablePrioritizedGuestBird() {
    return AnyLocked(true) && HasPrioritizedGuestBirdKey();
}
// Exclusive with HasRegularGuestBirdKey: with 3 extra keys and one earmark this is true and the
// other false; with 3 keys and no earmarks it is the reverse; with 0 keys both are false.
bool PrioritizedGuestBirdUnlockController::HasPrioritizedGuestBirdKey() {
    auto data = Data();
    return data->ExtraBirdKeys >= 1 && !data->PrioritizedExtraBirds.empty();
}
bool PrioritizedGuestBirdUnlockController::HasRegularGuestBirdKey() {
    auto data = Data();
    return data->ExtraBirdKeys >= 1 && data->PrioritizedExtraBirds.empty();
}

// Asks the unlocked birds rather than the owned cards that AnyLocked reads. Results follow the
// order of the released ids, not that of the configuration list, and a listed id that is not
// released is left out.
std::vector<std::string> PrioritizedGuestBirdUnlockController::GetLockedPrioritizedBirds() {
    const auto listed =
        m_configuration ? m_configuration->GetConfiguration().PrioritizedGuestBirds : std::vector<std::string>{};
    std::vector<std::string> locked;
    for (const std::string& id : GuestIds(m_birdIds))
        if (Contains(listed, id) && !(m_unlockedBirds && m_unlockedBirds->UnlockedBird(id))) locked.push_back(id);
    return locked;
}

// Counts the earmark entries, repeats included, without consulting ExtraBirdKeys.
int32_t PrioritizedGuestBirdUnlockController::GetNumberOfPrioritizedGuestBirdKeys() {
    return static_cast<int32_t>(Data()->PrioritizedExtraBirds.size());
}

PrioritizedGuestBirdUnlockStatusProvider::PrioritizedGuestBirdUnlockStatusProvider(
    std::shared_ptr<Saga::IGuestBirdCollection> guestBirds,
    std::shared_ptr<GuestBirdConfigurationProvider> configuration, std::shared_ptr<BirdIdRepository> birdIds)
    : m_guestBirds(std::move(guestBirds)), m_configuration(std::move(configuration)), m_birdIds(std::move(birdIds)) {}

// One locked bird of the requested group settles the answer as false. An empty group gives true,
// for example the prioritized one when nothing is listed. Without a guest bird collection, each
// bird of the group counts as locked.
bool PrioritizedGuestBirdUnlockStatusProvider::AllUnlocked(bool prioritized) {
    const auto listed =
        m_configuration ? m_configuration->GetConfiguration().PrioritizedGuestBirds : std::vector<std::string>{};
    for (const std::string& id : GuestIds(m_birdIds))
        if (Contains(listed, id) == prioritized && !(m_guestBirds && m_guestBirds->IsUnlocked(id))) return false;
    return true;
}

bool PrioritizedGuestBirdUnlockStatusProvider::AreAllPrioritizedGuestBirdsUnlocked() { return AllUnlocked(true); }
bool PrioritizedGuestBirdUnlockStatusProvider::AreAllGuestBirdsUnlocked() { return AllUnlocked(false); }

std::shared_ptr<IPrioritizedGuestBirdCardController> PrioritizedGuestBirdCardControllerFactory::Create() {
    return std::make_shared<PrioritizedGuestBirdCardController>(LocatedConfiguration<Flock::GuestBirdConfiguration>(),
                                                                Located<CardProvider>(), LocatedPlayer());
}

std::shared_ptr<IPrioritizedGuestBirdUnlockController> PrioritizedGuestBirdUnlockControllerFactory::Create() {
    return std::make_shared<PrioritizedGuestBirdUnlockController>(
        LocatedBirdUnlockData(), Located<Player::PlayerController>(), Located<Player::IPlayerUnlockedBirds>(),
        LocatedConfiguration<Flock::GuestBirdConfiguration>(), Located<BirdIdRepository>());
}

std::shared_ptr<IPrioritizedGuestBirdUnlockStatusProvider> PrioritizedGuestBirdUnlockStatusProviderFactory::Create() {
    return std::make_shared<PrioritizedGuestBirdUnlockStatusProvider>(
        Located<Saga::IGuestBirdCollection>(), LocatedConfiguration<Flock::GuestBirdConfiguration>(),
        Located<BirdIdRepository>());
}

// These two are dereferenced unchecked in Unlock, so they must exist from the start; the other
// services are tested at the point of use.
BirdUnlockController::BirdUnlockController(Services services) : m_services(std::move(services)) {
    if (!m_services.Provider) throw Runtime::ArgumentNullException("cardProvider");
    if (!m_services.Birds) throw Runtime::ArgumentNullException("playerDataBirdsController");
}

void BirdUnlockController::LogError(const std::string& message) const {
    if (m_services.Logger) m_services.Logger->LogError(message);
}

// Works in three stages: find the bird's template, grant the bird with or without a key, then
// announce it. The early returns and exceptions all leave before the announcement.
void BirdUnlockController::Unlock(const std::string& birdId, BirdUnlockSource source) {
    std::shared_ptr<const CardTemplate> cardTemplate;
    for (const auto& card : m_services.Owner.AchievableCards(*m_services.Provider, CardTypes::AllBirds)) {
        if (card->CardTemplateIdentifier() == birdId) {
            // Copies the template because the card list is a temporary of the loop and is
            // destroyed when the loop ends.
            cardTemplate = std::make_shared<CardTemplate>(card->CardTemplate());
            break;
        }
    }
    if (!cardTemplate) {
        LogError("No card template for the bird " + birdId + "; nothing is unlocked.");
        return;
    }
    const bool guest = cardTemplate->IsGuest;
    // A missing configuration means the key-spending mode.
    const bool specific =
        m_services.Configuration && m_services.Configuration->GetConfiguration().UseSpecificBirdUnlocks;
    if (specific) {
        if (guest) {
            // Only this mode throws when the collection is missing; the key mode checks for it in
            // its branch condition and ends in the logged refusal, before a key is taken.
            if (!m_services.GuestBirds)
                throw Runtime::InvalidOperationException("The guest bird collection is not available.");
            m_services.GuestBirds->AddGuestBirdToCollection(birdId, source);
        } else {
            m_services.Birds->UnlockBird(birdId, source);
        }
    } else {
        auto data = m_services.BirdUnlockData ? m_services.BirdUnlockData->Value() : nullptr;
        const int32_t birdKeys = data ? data->BirdKeys : 0;
        // Both counts are 0 without data, so a positive count also proves that `data` is set,
        // which the earmark lookup below relies on.
        const int32_t extraBirdKeys = data ? data->ExtraBirdKeys : 0;
        // One kind of key never pays for the other: a guest bird with 3 bird keys and 0 extra keys
        // reaches the logged refusal.
        if (birdKeys > 0 && !guest) {
            m_services.Birds->GiveBirdKeys(-1, Player::InventoryChangeType::UnlockBird);
            try {
                m_services.Birds->UnlockBird(birdId, source);
            } catch (...) {
                // Returns the key under the same change type as the spend, then rethrows so the
                // caller still learns of the failure.
                m_services.Birds->GiveBirdKeys(1, Player::InventoryChangeType::UnlockBird);
                throw;
            }
        } else if (extraBirdKeys > 0 && guest && m_services.GuestBirds) {
            // One key per bird: the earmarked spend takes it, so the collection only adds the bird.
            const bool earmarked = Contains(data->PrioritizedExtraBirds, birdId);
            // Whether the bird is earmarked has to be settled before this spend, since the spend
            // may use up the earmark that the refund must know about.
            m_services.Birds->GiveExtraBirdKeys(-1, Player::InventoryChangeType::UnlockBird, birdId);
            try {
                m_services.GuestBirds->AddGuestBirdToCollection(birdId, source);
            } catch (...) {
                // The key comes back as it was spent: earmarked only when it was.
                m_services.Birds->GiveExtraBirdKeys(1, Player::InventoryChangeType::UnlockBird,
                                                    earmarked ? birdId : std::string());
                throw;
            }
        } else {
            LogError("Trying to unlock birds with no key available!");
            return;
        }
    }
    // Comes last so that listeners are told of the bird after it was granted and its key, if one
    // was needed, was taken.
    if (m_services.EventManager) m_services.EventManager->Send(BirdUnlockedEventArgs{birdId});
}

// Throws through the constructor when the card provider or the bird data controller cannot be
// located; other services may be absent.
std::shared_ptr<BirdUnlockController> BirdUnlockControllerFactory::Create() {
    BirdUnlockController::Services services;
    services.Provider = Located<CardProvider>();
    services.Owner = LocatedPlayer();
    services.Birds = Located<Player::PlayerDataController>();
    services.BirdUnlockData = LocatedBirdUnlockData();
    services.GuestBirds = Located<Saga::IGuestBirdCollection>();
    services.Configuration = LocatedConfiguration<Flock::BirdUnlockConfiguration>();
    services.Logger = Located<Commons::Logging::IDebugLogger>();
    services.EventManager = Located<GameStates::IEventManager>();
    return std::make_shared<BirdUnlockController>(std::move(services));
}

std::shared_ptr<BirdUnlockOrderProvider> BirdUnlockOrderProviderFactory::Create() {
    return std::make_shared<BirdUnlockOrderProvider>(Located<CardProvider>(), LocatedPlayer(),
                                                     Located<Commons::Logging::IDebugLogger>(),
                                                     PrioritizedGuestBirdCardControllerFactory::Create());
}

BirdUnlockOrderProvider::BirdUnlockOrderProvider(std::shared_ptr<CardProvider> cardProvider, UnlockPlayer player,
                                                 std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                                 std::shared_ptr<IPrioritizedGuestBirdCardController> guestCards)
    : m_cardProvider(std::move(cardProvider)),
      m_player(std::move(player)),
      m_logger(std::move(logger)),
      m_guestCards(std::move(guestCards)) {
    if (!m_cardProvider) throw Runtime::ArgumentNullException("cardProvider");
}

// Collects the requested kinds, then sorts them only if the order covers them all. `prioritized`
// picks which guest group is added and has no effect on core cards.
std::vector<std::shared_ptr<Card>> BirdUnlockOrderProvider::GetCardsInUnlockOrder(
    const std::vector<std::string>& unlockOrder, CardTypes cardTypes, bool prioritized) {
    std::vector<std::shared_ptr<Card>> cards;
    if (HasFlag(cardTypes, CardTypes::CoreBirds)) {
        for (auto& card : m_player.AchievableCards(*m_cardProvider, CardTypes::CoreBirds))
            if (!card->CardTemplate().IsGuest) cards.push_back(std::move(card));
    }
    if (HasFlag(cardTypes, CardTypes::GuestBirds) && m_guestCards) {
        for (auto& card :
             prioritized ? m_guestCards->GetPrioritizedGuestBirdCards() : m_guestCards->GetGuestBirdCards())
            cards.push_back(std::move(card));
    }
    // Also true for an empty card list, which is then returned without an error being logged.
    const bool allListed = std::all_of(cards.begin(), cards.end(), [&](const auto& card) {
        return Contains(unlockOrder, card->CardTemplateIdentifier());
    });
    // A single unlisted card abandons the sort altogether. Past this point each lookup in
    // `position` is sure to succeed.
    if (!allListed) {
        if (m_logger) m_logger->LogError("Unable to find card matching unlock order bird ID");
        return cards;
    }
    // An id repeated in the order counts at its first place. For the order C, A, B, the cards A,
    // B, C get positions 1, 2, 0 and come out as C, A, B.
    auto position = [&](const std::shared_ptr<Card>& card) {
        return std::find(unlockOrder.begin(), unlockOrder.end(), card->CardTemplateIdentifier()) - unlockOrder.begin();
    };
    // Stability keeps cards with the same id in the order they were collected.
    std::stable_sort(cards.begin(), cards.end(),
                     [&](const auto& a, const auto& b) { return position(a) < position(b); });
    return cards;
}

BirdUnlockRecommendationController::BirdUnlockRecommendationController(std::shared_ptr<IGameCardRepository> playerCards)
    : m_playerCards(std::move(playerCards)) {}

// Filters the buttons first, dropping null buttons, buttons without a card and owned birds, so the
// second loop can dereference CardData. Without a card repository, no bird counts as owned.
void BirdUnlockRecommendationController::AddRecommendations(
    const std::vector<std::shared_ptr<ICardButton>>& cardButtons,
    const std::vector<std::string>& birdUnlockRecommendations) {
    std::vector<std::shared_ptr<ICardButton>> locked;
    for (const auto& button : cardButtons) {
        auto card = button ? button->CardData() : nullptr;
        if (card && !(m_playerCards && m_playerCards->GetCard(card->CardTemplateIdentifier())))
            locked.push_back(button);
    }
    for (const std::string& id : birdUnlockRecommendations) {
        for (const auto& button : locked) {
            if (button->CardData()->CardTemplateIdentifier() == id) {
                button->ShowRecommendationLabel();
                // Stops at the first match, so of two buttons for one bird only the first is
                // labelled. An id recommended twice labels that same button again, and an id
                // without a locked button is skipped.
                break;
            }
        }
    }
}

}  // namespace Brask::Tezra::Cards

namespace Brask::Tezra::Cards::Wirework {

// Registers functions rather than instances: the service locator is consulted at each resolve, not
// during installation, so the located services need not exist yet when this runs.
void PrioritizedGuestBirdInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using ::Runtime::DI::IObjectResolver;
    using ::Runtime::DI::Lifetime;
    builder.Register<IPrioritizedGuestBirdUnlockStatusProvider>(
        [](IObjectResolver&) { return PrioritizedGuestBirdUnlockStatusProviderFactory::Create(); },
        Lifetime::Transient);
    builder.Register<IPrioritizedGuestBirdUnlockController>(
        [](IObjectResolver&) { return PrioritizedGuestBirdUnlockControllerFactory::Create(); }, Lifetime::Transient);
}

}  // namespace Brask::Tezra::Cards::Wirework
