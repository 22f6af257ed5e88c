/*
 * Chooses the text the advisory bird speaks about a locked bird and passes it to a presenter.
 * AdviceServices gathers the shared services first, and the factories then wire conditions, text
 * provider and advisors from that one bundle. A request for a bird id is split by kind: a released
 * guest bird on the prioritized list gets its text from the condition-driven provider, and any
 * other bird gets a key text with a level from configuration. Ownership is tested through one card
 * lookup throughout, so conditions, handlers and level search agree on what locked means. The
 * one-time flag is written by the deck popup advisor and read by the one-time condition, and both
 * must use the same key and store.
 */
#include "game/deck/advice/LockedBirdAdvice.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "rewards/ports/flock/BirdServices.h"
#include "flock/cards/FlockCardServices.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Cards::Advice {

namespace {

using GameServer::Common::Models::Costumes::BirdType;

// Asks the repository for the released ids of one kind and searches them linearly, on each call.
// Without a repository no bird counts as released, so the guest conditions fail and
// UnlockInformation uses the normal-bird wording.
bool IsReleased(BirdIdRepository* birdIds, BirdType type, const std::string& birdId) {
    if (birdIds == nullptr) return false;
    auto ids = ReleasedBirdIds(*birdIds, type);
    return std::find(ids.begin(), ids.end(), birdId) != ids.end();
}

// Ownership is the mere presence of a card under that id; no property of the card is looked at.
bool Owns(IGameCardRepository& ownedCards, const std::string& birdId) { return ownedCards.GetCard(birdId) != nullptr; }

// For services the advice can't work without: a missing one throws here, with its name in the
// message, instead of surfacing later as a null pointer. Services that may be absent are fetched
// from the locator directly.
template <class T>
std::shared_ptr<T> Required(const char* what) {
    auto service = ::ServiceLocator<T>::Service();
    if (!service) throw Runtime::InvalidOperationException(std::string("The locked-bird advice needs ") + what);
    return service;
}

}  // namespace

DirectorFlagRepository::DirectorFlagRepository(std::shared_ptr<Commons::Repositories::IRepository<bool>> flags,
                                               std::string key)
    : m_flags(std::move(flags)), m_key(std::move(key)) {}

// A missing store reads as not seen, so the one-time condition is then not blocked by the flag.
bool DirectorFlagRepository::HasSeen() { return m_flags && m_flags->GetValue(m_key); }

// Without a store the write is dropped silently, and HasSeen keeps answering false.
void DirectorFlagRepository::SetHasSeen(bool value) {
    if (m_flags) m_flags->SetValue(m_key, value);
}

PrioritizedGuestBirdEventLockedCondition::PrioritizedGuestBirdEventLockedCondition(
    std::shared_ptr<BirdIdRepository> birdIds, std::shared_ptr<Events::IFeatherMeterEvents> featherMeter,
    std::shared_ptr<IGameCardRepository> ownedCards)
    : m_birdIds(std::move(birdIds)), m_featherMeter(std::move(featherMeter)), m_ownedCards(std::move(ownedCards)) {}

// The feather meter may be null, since FromServiceLocator does not require it; the condition is
// then simply not met. The null test must stay ahead of the event query. The owned cards are read
// last, only for a released guest bird with a running event.
bool PrioritizedGuestBirdEventLockedCondition::IsMet(const std::string& birdId) {
    return IsReleased(m_birdIds.get(), BirdType::Guest, birdId) && m_featherMeter &&
           m_featherMeter->IsEventRunningFor(birdId) && !Owns(*m_ownedCards, birdId);
}

PrioritizedGuestBirdNonEventLockedCondition::PrioritizedGuestBirdNonEventLockedCondition(
    std::shared_ptr<GuestBirdConfigurationProvider> configuration, std::shared_ptr<BirdIdRepository> birdIds,
    std::shared_ptr<IGameCardRepository> ownedCards)
    : m_configuration(std::move(configuration)), m_birdIds(std::move(birdIds)), m_ownedCards(std::move(ownedCards)) {}

// The configuration is fetched on each call, so a changed switch takes effect at the next
// question. With the switch off, neither the released ids nor the owned cards are read.
bool PrioritizedGuestBirdNonEventLockedCondition::IsMet(const std::string& birdId) {
    return m_configuration->GetConfiguration().AllowUnlockPrioritizedGuestBirdsOnDC &&
           IsReleased(m_birdIds.get(), BirdType::Guest, birdId) && !Owns(*m_ownedCards, birdId);
}

PrioritizedGuestBirdOneTimeOnlyCondition::PrioritizedGuestBirdOneTimeOnlyCondition(
    std::shared_ptr<IAdvisorCondition> nonEventCondition, std::shared_ptr<IAdvisorCondition> eventCondition,
    std::shared_ptr<IHasSeenRepository> hasSeenAdvisor)
    : m_nonEventCondition(std::move(nonEventCondition)),
      m_eventCondition(std::move(eventCondition)),
      m_hasSeenAdvisor(std::move(hasSeenAdvisor)) {}

// Only reads the flag; DeckPopupAdvisor::Show sets it. Asking repeatedly therefore changes
// nothing, and the condition can hold again until the advice has actually been shown.
bool PrioritizedGuestBirdOneTimeOnlyCondition::IsMet(const std::string& birdId) {
    return (m_nonEventCondition->IsMet(birdId) || m_eventCondition->IsMet(birdId)) && !m_hasSeenAdvisor->HasSeen();
}

ReadonlyLockedCardHandlerAdapter::ReadonlyLockedCardHandlerAdapter(std::shared_ptr<IGameCardRepository> ownedCards)
    : m_ownedCards(std::move(ownedCards)) {
    // IsCardLocked dereferences the repository without a check, so null is rejected at
    // construction. LockedCardHandlerAdapter gets the same guard through its m_readonly member.
    if (!m_ownedCards) throw Runtime::ArgumentNullException("ownedCards");
}

bool ReadonlyLockedCardHandlerAdapter::IsCardLocked(const std::string& birdId) { return !Owns(*m_ownedCards, birdId); }

PrioritizedGuestBirdBYDAdvisorTextProvider::PrioritizedGuestBirdBYDAdvisorTextProvider(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Birds::IBirdLocalizationAdapter> birdNames, std::shared_ptr<IReadonlyLockedCardHandler> lockedCards,
    std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> lockedDeck,
    std::shared_ptr<IAdvisorCondition> eventCondition, std::shared_ptr<IAdvisorCondition> nonEventCondition)
    : m_localization(std::move(localization)),
      m_birdNames(std::move(birdNames)),
      m_lockedCards(std::move(lockedCards)),
      m_lockedDeck(std::move(lockedDeck)),
      m_eventCondition(std::move(eventCondition)),
      m_nonEventCondition(std::move(nonEventCondition)) {}

// The argument is itself a localization key: it is translated first, and the result is inserted
// into the text of the outer key. Passing an already translated name would look it up a second
// time.
std::string PrioritizedGuestBirdBYDAdvisorTextProvider::Localized(const std::string& key, const std::string& argument) {
    return m_localization->Format(key, {Runtime::FormatArg(m_localization->Get(argument))});
}

// The order of the tests decides the text. Event and non-event conditions can both hold for one
// bird, and the event text then wins. Both require an unowned bird, so an owned one falls through
// to the last line.
std::string PrioritizedGuestBirdBYDAdvisorTextProvider::Get(const std::string& birdId) {
    if (m_eventCondition->IsMet(birdId)) return m_localization->Get("PYF-AdvisoryBird-Complete-Unlock-Event");
    if (m_nonEventCondition->IsMet(birdId)) {
        auto locked = m_lockedDeck->Load().Cards;
        // The bird asked about is normally in the locked deck itself, so it must not count as
        // another one. Asked for A, a locked deck of {A, B} gives the possessive text; {A} alone
        // or an empty deck gives the text with the plain name.
        bool othersLocked = std::any_of(locked.begin(), locked.end(),
                                        [&](const BuildYourDeck::Card& card) { return card.Id != birdId; });
        if (othersLocked) return Localized("Bird-Key-PYF-Advisory2", m_birdNames->GetPossessiveLocaKeyForBird(birdId));
        return Localized("Bird-PYF-Advisory-PYF-DC-Done", m_birdNames->GetNameLocaKeyForBird(birdId));
    }
    if (m_lockedCards->IsCardLocked(birdId)) return m_localization->Get("Clan-Error-Message-Not-Available");
    return Localized("AdvisoryBird-PYF-Added-To-Flock", m_birdNames->GetNameLocaKeyForBird(birdId));
}

LockedBirdAdvisor::LockedBirdAdvisor(LockedBirdAdvisorServices services) : m_services(std::move(services)) {}

void LockedBirdAdvisor::ShowUnlockInformation(const std::string& birdId, AdvisorSide side) {
    m_services.AdvisoryBird->ShowLocalized(UnlockInformation(birdId), kAdviceSeconds, side, kAdvisorCharacter,
                                           std::nullopt);
}

// The prioritized list is consulted only for released guest birds. An id on that list that is not
// a released guest bird still gets the normal-bird key text, with the level computed for core
// birds.
std::string LockedBirdAdvisor::UnlockInformation(const std::string& birdId) {
    const bool guest = IsReleased(m_services.BirdIds.get(), BirdType::Guest, birdId);
    if (guest) {
        auto prioritized = m_services.GuestBirdConfiguration->GetConfiguration().PrioritizedGuestBirds;
        if (std::find(prioritized.begin(), prioritized.end(), birdId) != prioritized.end())
            return m_services.TextProvider->Get(birdId);
    }
    const char* key = guest ? "BirdKey-Next-GuestBird" : "BirdKey-Next-NormalBird";
    return m_services.Localization->Format(key, {Runtime::FormatArg(NextKeyLevel(guest))});
}

// Two exclusive ways to find the level. With specific unlocks, the lowest level whose bird is
// released, of the right kind and unowned wins, whatever level the player has reached. Otherwise
// the per-kind level list is compared with the player's last unlocked level. The specific branch
// returns empty when nothing fits and does not fall back to the lists.
std::string LockedBirdAdvisor::NextKeyLevel(bool guest) {
    auto unlock = m_services.BirdUnlockConfiguration->GetConfiguration();
    if (unlock.UseSpecificBirdUnlocks) {
        // Sorted by number, because as text "10" would come before "9". A multimap keeps entries
        // whose texts differ but parse alike, such as "7" and "07". The original text travels
        // along because that is what is returned.
        std::multimap<int32_t, std::pair<std::string, std::string>> byLevel;
        for (const auto& [levelText, birdId] : unlock.BirdUnlockLevels) {
            int32_t level = 0;
            auto parsed = std::from_chars(levelText.data(), levelText.data() + levelText.size(), level);
            // The whole text must be a number: "12a" parses as 12 but stops before the end, and
            // empty or overflowing text sets an error code. Such an entry is logged and skipped,
            // and the others still count.
            if (parsed.ec != std::errc() || parsed.ptr != levelText.data() + levelText.size()) {
                Engine::Debug::LogWarning("BirdUnlockLevels names no level number: " + levelText);
                continue;
            }
            byLevel.emplace(level, std::make_pair(levelText, birdId));
        }
        const BirdType kind = guest ? BirdType::Guest : BirdType::Core;
        for (const auto& [level, entry] : byLevel) {
            // With 5 for an owned core bird, 12 for an unowned guest bird and 20 for an unowned
            // core bird, all released, the search for core birds returns "20" and the one for
            // guest birds "12".
            if (IsReleased(m_services.BirdIds.get(), kind, entry.second) && !Owns(*m_services.OwnedCards, entry.second))
                return entry.first;
        }
        return "";
    }
    const std::vector<int32_t> levels =
        guest ? m_services.GuestBirdConfiguration->GetConfiguration().GuestBirdUnlockLevels
              : unlock.CoreBirdUnlockLevels;
    // Without a level source the player counts as being at 0, so the first non-negative level in
    // the list is returned.
    const int32_t last = m_services.LastUnlockedLevel ? m_services.LastUnlockedLevel() : 0;
    for (int32_t level : levels) {
        // The first match in list order is taken, so the nearest level comes out only if the
        // configured list ascends. The comparison includes equality: for 10, 25, 40, a last level
        // of 25 gives "25" and 26 gives "40". Past 40 the result is empty.
        if (level >= last) return std::to_string(level);
    }
    return "";
}

LockedCardHandlerAdapter::LockedCardHandlerAdapter(std::shared_ptr<IGameCardRepository> ownedCards,
                                                   std::shared_ptr<ILockedBirdAdvisor> advisor)
    : m_readonly(std::move(ownedCards)), m_advisor(std::move(advisor)) {}

bool LockedCardHandlerAdapter::IsCardLocked(const std::string& birdId) { return m_readonly.IsCardLocked(birdId); }

// The advice is started synchronously and the returned task is already complete, so awaiting it
// does not wait for the bird to finish speaking.
Runtime::Task<void> LockedCardHandlerAdapter::HandleLockedCard(const BuildYourDeck::Card& card) {
    m_advisor->ShowUnlockInformation(card.Id, AdvisorSide::Right);
    return Runtime::CompletedTask();
}

DeckPopupAdvisor::DeckPopupAdvisor(std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
                                   std::shared_ptr<IPrioritizedGuestBirdBYDAdvisorTextProvider> textProvider,
                                   std::shared_ptr<IHasSeenRepository> hasSeenAdvisor)
    : m_advisoryBird(std::move(advisoryBird)),
      m_textProvider(std::move(textProvider)),
      m_hasSeenAdvisor(std::move(hasSeenAdvisor)) {}

// Does not check the flag itself; whoever calls it must first ask the one-time condition. The flag
// is set after the show call, so if building or showing the text throws, the advice remains unseen
// and can be offered again.
void DeckPopupAdvisor::Show(const std::string& birdId) {
    m_advisoryBird->ShowLocalized(m_textProvider->Get(birdId), kAdviceSeconds, AdvisorSide::Right, kAdvisorCharacter,
                                  std::nullopt);
    m_hasSeenAdvisor->SetHasSeen(true);
}

AdviceServices AdviceServices::FromServiceLocator(
    std::shared_ptr<Commons::Repositories::IRepository<bool>> directorFlags) {
    AdviceServices services;
    services.AdvisoryBirds = Required<StartScreen::IAdvisoryBirdPresenterFactory>("the advisory bird");
    services.Localization = Required<Frameworks::Localization::ILocalizationAdapter>("the localization");
    services.BirdNames = std::make_shared<Birds::BirdLocalizationAdapter>(
        Required<Flock::IBirdLocalization>("the bird names"), services.Localization);
    auto gameData = Required<Player::IGameDataProvider>("the game data");
    // Both configuration providers share the one game data provider fetched above.
    services.GuestBirdConfiguration =
        std::make_shared<Player::ConfigurationDataProvider<Flock::GuestBirdConfiguration>>(gameData);
    services.BirdUnlockConfiguration =
        std::make_shared<Player::ConfigurationDataProvider<Flock::BirdUnlockConfiguration>>(gameData);
    services.BirdIds = Required<BirdIdRepository>("the bird ids");
    auto playerData = Required<Player::PlayerDataController>("the player data");
    services.OwnedCards = std::make_shared<GameCardRepository>(std::make_shared<PlayerCardRepository>(playerData));
    // The local player's deck repositories: the factory refuses to be made without their deck data.
    services.LockedDeck =
        BuildYourDeck::BuildYourDeckFactory::CreateDeckRepositoryFactory()->CreateLockedDeckRepository();
    // Optional: null is kept, and the event condition treats it as no running event.
    services.FeatherMeter = ::ServiceLocator<Events::IFeatherMeterEvents>::Service();
    // A store passed by the caller wins, and the locator is asked only when none was given. The
    // result may still be null, which DirectorFlagRepository tolerates.
    services.DirectorFlags = directorFlags ? std::move(directorFlags)
                                           : ::ServiceLocator<Commons::Repositories::IRepository<bool>>::Service();
    // Held weakly so that this function, which is copied into each advisor, does not itself keep
    // the player data alive. Once the controller is gone it reports level 0.
    std::weak_ptr<Player::PlayerDataController> player = playerData;
    services.LastUnlockedLevel = [player] {
        auto controller = player.lock();
        return controller ? controller->NumUnlockedLevels() : 0;
    };
    return services;
}

std::shared_ptr<IAdvisorCondition> PrioritizedGuestBirdEventAdvisorConditionFactory::Create(
    const AdviceServices& services) {
    return std::make_shared<PrioritizedGuestBirdEventLockedCondition>(services.BirdIds, services.FeatherMeter,
                                                                      services.OwnedCards);
}

std::shared_ptr<IAdvisorCondition> PrioritizedGuestBirdNonEventAdvisorConditionFactory::Create(
    const AdviceServices& services) {
    return std::make_shared<PrioritizedGuestBirdNonEventLockedCondition>(services.GuestBirdConfiguration,
                                                                         services.BirdIds, services.OwnedCards);
}

// Builds fresh conditions on each call, but the flag lives in the shared store under the same key
// DeckPopupAdvisorFactory uses. Changing the key in one place only would break the link between
// showing the advice and suppressing it.
std::shared_ptr<IAdvisorCondition> PrioritizedGuestBirdOneTimeOnlyAdvisorConditionFactory::Create(
    const AdviceServices& services) {
    return std::make_shared<PrioritizedGuestBirdOneTimeOnlyCondition>(
        PrioritizedGuestBirdNonEventAdvisorConditionFactory::Create(services),
        PrioritizedGuestBirdEventAdvisorConditionFactory::Create(services),
        std::make_shared<DirectorFlagRepository>(services.DirectorFlags, kHasSeenLyssaAdvisor));
}

namespace {

// A missing factory and a factory that yields no presenter end in the same exception, so the
// advisors built here can use their presenter without a null check.
std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> AdvisoryBirdOf(const AdviceServices& services) {
    auto presenter = services.AdvisoryBirds ? services.AdvisoryBirds->Create() : nullptr;
    if (!presenter) throw Runtime::InvalidOperationException("The locked-bird advice needs the advisory bird");
    return presenter;
}

}  // namespace

// Both conditions have the same pointer type, so swapping them would compile. The event condition
// must come first, or Get would choose the event text for the daily-challenge case and the other
// way round.
std::shared_ptr<IPrioritizedGuestBirdBYDAdvisorTextProvider> PrioritizedGuestBirdBYDAdvisorTextProviderFactory::Create(
    const AdviceServices& services) {
    return std::make_shared<PrioritizedGuestBirdBYDAdvisorTextProvider>(
        services.Localization, services.BirdNames,
        std::make_shared<ReadonlyLockedCardHandlerAdapter>(services.OwnedCards), services.LockedDeck,
        PrioritizedGuestBirdEventAdvisorConditionFactory::Create(services),
        PrioritizedGuestBirdNonEventAdvisorConditionFactory::Create(services));
}

// Copies shared pointers and the level function out of the bundle, so the advisor does not depend
// on the lifetime of the AdviceServices object.
std::shared_ptr<ILockedBirdAdvisor> LockedBirdAdvisorFactory::CreateAdvisor(const AdviceServices& services) {
    LockedBirdAdvisorServices advisor;
    advisor.AdvisoryBird = AdvisoryBirdOf(services);
    advisor.Localization = services.Localization;
    advisor.GuestBirdConfiguration = services.GuestBirdConfiguration;
    advisor.BirdUnlockConfiguration = services.BirdUnlockConfiguration;
    advisor.TextProvider = PrioritizedGuestBirdBYDAdvisorTextProviderFactory::Create(services);
    advisor.BirdIds = services.BirdIds;
    advisor.OwnedCards = services.OwnedCards;
    advisor.LastUnlockedLevel = services.LastUnlockedLevel;
    return std::make_shared<LockedBirdAdvisor>(std::move(advisor));
}

std::shared_ptr<DeckPopupAdvisor> DeckPopupAdvisorFactory::Create(const AdviceServices& services) {
    return std::make_shared<DeckPopupAdvisor>(
        AdvisoryBirdOf(services), PrioritizedGuestBirdBYDAdvisorTextProviderFactory::Create(services),
        std::make_shared<DirectorFlagRepository>(services.DirectorFlags, kHasSeenLyssaAdvisor));
}

// Gathers the services and builds an advisor for this single call, then drops the advisor when the
// statement ends. A missing required service throws from here before anything is shown.
void LockedBirdAdvisorHelper::ShowUnlockInformation(const std::string& birdId, AdvisorSide side) {
    LockedBirdAdvisorFactory::CreateAdvisor(AdviceServices::FromServiceLocator())->ShowUnlockInformation(birdId, side);
}

}  // namespace Brask::Tezra::Cards::Advice
