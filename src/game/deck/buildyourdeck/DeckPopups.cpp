/*
 * Runs the deck-building popup from opening to saving, and assembles the services it needs. The
 * launcher factory gathers the parts from the service locator, and the launcher shows the popup,
 * offers the first-time info and the advisor, waits for closing, reports the edit and saves it if
 * something changed. A single director flag links the first-time condition, the card badge and the
 * info popup, so showing the info once turns the other two off. A separate one-entry slot
 * remembers a bird whose action is due after its tutorial.
 */
#include "game/deck/buildyourdeck/DeckPopups.h"

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "flock/deck/BirdInfoViews.h"
#include "game/deck/analytics/DeckAnalytics.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/deck/power/BirdPower.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::BuildYourDeck {

namespace {

using Flags = Commons::Repositories::IRepository<bool>;

// Looks up a service the popup can't do without. The argument completes the error text, as in "The
// deck popup needs the game data", so it must be a noun phrase.
template <class T>
std::shared_ptr<T> DeckPopupsRequired(const char* what) {
    auto service = ::ServiceLocator<T>::Service();
    if (!service) throw Runtime::InvalidOperationException(std::string("The deck popup needs ") + what);
    return service;
}

// Flags given by the caller win over the registered ones, which lets a whole popup be built over
// one chosen flag store.
std::shared_ptr<Flags> FlagsOrLocator(std::shared_ptr<Flags> flags) {
    return flags ? flags : ::ServiceLocator<Flags>::Service();
}

// Wraps one key of the flag store as a has-seen marker. Objects built with the same store and key
// share their state, even when each has its own wrapper.
std::shared_ptr<Cards::Advice::IHasSeenRepository> HasSeen(std::shared_ptr<Flags> flags, const char* key) {
    return std::make_shared<Cards::Advice::DirectorFlagRepository>(FlagsOrLocator(std::move(flags)), key);
}

// Shared by the popup's own parts and by CreateLockedCardHandler, so locked cards get the same
// handling inside and outside the popup.
std::shared_ptr<Cards::Advice::ILockedCardHandler> LockedCardHandlerOver(const Cards::Advice::AdviceServices& advice) {
    return std::make_shared<Cards::Advice::LockedCardHandlerAdapter>(
        advice.OwnedCards, Cards::Advice::LockedBirdAdvisorFactory::CreateAdvisor(advice));
}

// Missing game data throws here, while the popup is being put together, and not later when the
// configuration is first read.
template <class T>
std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<T>> Configuration() {
    return std::make_shared<Player::ConfigurationDataProvider<T>>(
        DeckPopupsRequired<Player::IGameDataProvider>("the game data"));
}

// The slot is a function-local static: created on first use, shared by all callers and kept until
// the program ends. It returns a reference so that the controller can fill and clear it in place.
std::optional<OpenBydAfterTutorialAction>& AfterTutorialSlot() {
    static std::optional<OpenBydAfterTutorialAction> slot;
    return slot;
}

}  // namespace

PlayerHasEnoughBirdsCondition::PlayerHasEnoughBirdsCondition(std::shared_ptr<IReadOnlyDeckRepository> ownedIds,
                                                             std::shared_ptr<ConfigurationProvider> configuration)
    : m_ownedIds(std::move(ownedIds)), m_configuration(std::move(configuration)) {}

// The bound is inclusive and both sides are read on each call. With 6 birds required, 5 owned
// birds fail and 6 pass.
bool PlayerHasEnoughBirdsCondition::IsMet() {
    return GetNumberOfTotalBirds() >= m_configuration->GetConfiguration().NumberOfBirdsRequired;
}

int32_t PlayerHasEnoughBirdsCondition::GetNumberOfTotalBirds() {
    return static_cast<int32_t>(m_ownedIds->Load().Cards.size());
}

FtueCondition::FtueCondition(std::shared_ptr<IDeckCondition> enoughBirds,
                             std::shared_ptr<Cards::Advice::IHasSeenRepository> hasSeenFeature)
    : m_enoughBirds(std::move(enoughBirds)), m_hasSeenFeature(std::move(hasSeenFeature)) {}

// Both parts must hold. The seen flag is read only once there are enough birds, and setting it
// makes the condition false however many birds are added later.
bool FtueCondition::IsMet() { return m_enoughBirds->IsMet() && !m_hasSeenFeature->HasSeen(); }

BuildYourDeckBirdCardBadgeResolver::BuildYourDeckBirdCardBadgeResolver(std::shared_ptr<IDeckCondition> ftueCondition)
    : m_ftueCondition(std::move(ftueCondition)) {}

// The answer is known at once, so the task is already complete; the asynchronous form only serves
// the badge interface.
Runtime::Task<bool> BuildYourDeckBirdCardBadgeResolver::GetNotificationState() {
    return Runtime::FromResult(m_ftueCondition->IsMet());
}

BuildYourDeckInfoPopupLauncher::BuildYourDeckInfoPopupLauncher(
    std::shared_ptr<Social::IMoreInfoPopups> popups, std::shared_ptr<Cards::Advice::IHasSeenRepository> hasSeenFeature)
    : m_popups(std::move(popups)), m_hasSeenFeature(std::move(hasSeenFeature)) {}

// Both collaborators are copied into the coroutine frame, so nothing after the first suspension
// reads this object, which may be gone by then.
Runtime::Task<void> BuildYourDeckInfoPopupLauncher::Launch(bool firstTime) {
    auto popups = m_popups;
    auto hasSeen = m_hasSeenFeature;
    Social::MoreInfoPopupRequest request{
        Social::InfoPopupType::BuildYourDeckInfo, kHeaderKey, kAnalyticsName, firstTime, {}};
    // The task is kept and awaited only after the flag is set. An exception thrown by the call
    // itself leaves the flag unset, while a failure during the later wait no longer affects it.
    Runtime::Task<void> shown = popups->ShowAsync(std::move(request));
    // Seen once it opened, from the first-time flow or from its button, however it is closed.
    hasSeen->SetHasSeen(true);
    co_await shown;
}

DeckPopupAnalyticsAdapter::DeckPopupAnalyticsAdapter(std::shared_ptr<DeckPopupAnalytics> analytics)
    : m_analytics(std::move(analytics)) {
    if (!m_analytics) throw Runtime::ArgumentNullException("analytics");
}

void DeckPopupAnalyticsAdapter::SendDeckUpdatedEvent(const std::vector<Card>& previousDeck,
                                                     const std::vector<Card>& newDeck, bool changed) {
    m_analytics->SendDeckUpdatedEvent(previousDeck, newDeck, changed);
}

DeckPopupLauncher::DeckPopupLauncher(Parts parts) : m_parts(std::move(parts)) {}

// The order of the steps matters: show, first-time info, advisor, wait for closing, report, save.
Runtime::Task<void> DeckPopupLauncher::Launch() {
    // The launcher may go while the popup is open: the parts are copied into the frame.
    Parts parts = m_parts;
    // One swapper serves the whole launch: it supplies the bird info ids, the popup edits it, and
    // the final selection is read from it after closing.
    auto swapper = parts.SwapperFactory->Create();
    // The ids are worked out before the popup is shown, so they reflect the selection at opening
    // and don't follow later swaps. Without owned cards the list is left as it was.
    if (parts.PopupParts.OwnedCards) {
        parts.PopupParts.BirdInfoCardIds =
            BuildYourDeckBirdInfoCardsProvider(parts.PopupParts.OwnedCards, swapper).GetBirdInfoCards();
    }
    parts.PopupParts.SelectedDeck = parts.SelectedDeck;
    auto popup = parts.PopupFactory->Show(parts.PopupParts, swapper, parts.CardVisualModifier);
    // The info popup and the advisor must not start before the deck popup is on screen.
    co_await popup->WaitUntilShownAsync();
    // Awaiting the info popup keeps the advisor back until it is done. Its launch also sets the
    // seen flag, so this condition is false at the next opening.
    if (parts.FtueCondition->IsMet()) co_await parts.InfoPopupLauncher->Launch(true);
    if (parts.AdvisorCondition->IsMet(kAdvisorBird)) parts.Advisor->Show(kAdvisorBird);
    co_await popup->WaitUntilClosingAsync();
    // Loaded before the save below; afterwards the repository would return the new deck and the
    // report would compare it with itself.
    std::vector<Card> previous = parts.SelectedDeck->Load().Cards;
    std::vector<Card> selected = swapper->GetSelectedCards();
    const bool changed = swapper->HasChanges();
    // The record is sent before the save, but the player's edit never depends on it.
    try {
        // Sent for unchanged decks too, with the changed flag telling the two cases apart.
        parts.Analytics->SendDeckUpdatedEvent(previous, selected, changed);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The deck_updated analytics failed; the deck is saved anyway: ") +
                                error.what());
    } catch (...) {
        Engine::Debug::LogError("The deck_updated analytics failed; the deck is saved anyway.");
    }
    // An unchanged deck is not written, so just opening and closing the popup leaves the stored
    // section alone.
    if (changed) parts.SelectedDeck->Save(Deck{selected});
}

BuildYourDeckPopupLauncherFactory::BuildYourDeckPopupLauncherFactory(std::shared_ptr<Flags> directorFlags)
    : m_directorFlags(std::move(directorFlags)) {}

// Throws when a required service is missing, before anything is shown. The selected deck inside
// PopupParts and the bird info ids are not filled here; Launch sets them for each opening.
std::shared_ptr<IDeckPopupLauncher> BuildYourDeckPopupLauncherFactory::Create(
    std::shared_ptr<Flock::ICardVisualModifier> modifier) {
    // One set of advice services feeds the advisor, its condition and the popup parts, so all
    // three work on the same owned cards and flags.
    auto advice = Cards::Advice::AdviceServices::FromServiceLocator(FlagsOrLocator(m_directorFlags));
    DeckPopupLauncher::Parts parts;
    parts.PopupFactory = DeckPopupsRequired<Flock::IDeckPopupFactory>("the flock's deck popup");
    parts.SwapperFactory =
        DeckPopupsRequired<Flock::ICardSelectionSwapperFactory>("the flock's card selection swapper");
    parts.InfoPopupLauncher = BuildYourDeckInfoPopupLauncherFactory::Create(m_directorFlags);
    parts.Advisor = Cards::Advice::DeckPopupAdvisorFactory::Create(advice);
    parts.FtueCondition = BuildYourDeckConditionFactory::CreateFtueCondition(m_directorFlags);
    parts.AdvisorCondition = Cards::Advice::PrioritizedGuestBirdOneTimeOnlyAdvisorConditionFactory::Create(advice);
    parts.SelectedDeck = BuildYourDeckFactory::CreateSelectedDeckRepository();
    parts.Analytics =
        std::make_shared<DeckPopupAnalyticsAdapter>(BuildYourDeckPopupAnalyticsFactory::CreatePopupAnalytics());
    parts.CardVisualModifier = std::move(modifier);
    parts.PopupParts = CreateDeckPopupFactoryParts(advice);
    // Must follow the assignment of PopupParts, which would overwrite it. The popup and the
    // first-time flow then use the same info launcher.
    parts.PopupParts.InfoPopupLauncher = parts.InfoPopupLauncher;
    return std::make_shared<DeckPopupLauncher>(std::move(parts));
}

Flock::DeckPopupFactoryParts BuildYourDeckPopupLauncherFactory::CreateDeckPopupFactoryParts(
    const Cards::Advice::AdviceServices& advice) {
    Flock::DeckPopupFactoryParts parts;
    parts.CardVisualFactory = CreateCardVisualFactory();
    parts.LockedCardHandler = LockedCardHandlerOver(advice);
    parts.InfoPopupLauncher = BuildYourDeckInfoPopupLauncherFactory::Create(m_directorFlags);
    parts.OwnedCards = advice.OwnedCards;
    parts.ReadonlyLockedCardHandler =
        std::make_shared<Cards::Advice::ReadonlyLockedCardHandlerAdapter>(advice.OwnedCards);
    // The bird info popup reuses the deck popup's card visuals and its read-only locked-card
    // handler, so a bird looks and behaves alike in both.
    Flock::BirdInfoPopupFactory::Parts birdInfo;
    birdInfo.CardVisualFactory = parts.CardVisualFactory;
    birdInfo.PowerProviders = BirdPowerProviderFactoryFactory::Create(true, true, nullptr, nullptr);
    birdInfo.LockedCards = parts.ReadonlyLockedCardHandler;
    parts.BirdInfoPopupFactory = std::make_shared<Flock::BirdInfoPopupFactory>(std::move(birdInfo));
    // Required here because the deck's total power is computed from it; the card visual factory
    // below accepts a null calculator factory.
    auto calculators = DeckPopupsRequired<Flock::IFlockPowerCalculatorFactory>("the flock power calculators");
    parts.DeckPowerCalculator =
        std::make_shared<DeckPowerCalculatorAdapter>(calculators->CreateTotalFlockPowerCalculator());
    parts.Configuration = Configuration<Flock::BuildYourDeckConfiguration>();
    return parts;
}

std::shared_ptr<Cards::Advice::ILockedCardHandler> BuildYourDeckPopupLauncherFactory::CreateLockedCardHandler() {
    return LockedCardHandlerOver(Cards::Advice::AdviceServices::FromServiceLocator(FlagsOrLocator(m_directorFlags)));
}

std::shared_ptr<GameCard::ICardVisualFactory> BuildYourDeckPopupLauncherFactory::CreateCardVisualFactory() {
    auto playerData = DeckPopupsRequired<Player::PlayerDataController>("the player data");
    auto owned = std::make_shared<Cards::GameCardRepository>(std::make_shared<Cards::PlayerCardRepository>(playerData));
    // Rule-breaking birds are optional: without a registered overrider the callback stays empty
    // and the context provider receives no override.
    auto overrider = ::ServiceLocator<Cards::RuleBreaking::RuleBreakingBirdCardOverrider>::Service();
    GameCard::CardVisualContextProvider::CardOverride ruleBreaking;
    if (overrider) {
        // Captures the shared pointer by value, so the overrider lives as long as the callback
        // that uses it.
        ruleBreaking = [overrider](const std::shared_ptr<Cards::Card>& card) {
            return overrider->OverrideWithTimer(card);
        };
    }
    auto contextProvider = std::make_shared<GameCard::CardVisualContextProvider>(
        owned, DeckPopupsRequired<Cards::ICardProvider>("the card provider"),
        std::make_shared<Cards::PlayerCardBonusMultipliers>(
            DeckPopupsRequired<Player::PlayerController>("the player controller")),
        Configuration<Flock::BirdUnlockConfiguration>(), std::move(ruleBreaking));
    return std::make_shared<GameCard::CardVisualFactory>(
        std::move(contextProvider), std::make_shared<GameCard::BirdCageFactory>(),
        DeckPopupsRequired<Flock::ICardContentAnimatorFactory>("the card content animators"),
        ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service());
}

// Counts the entries of the card-id deck repository, which is built over the local player's data,
// and not those of the selected deck.
std::shared_ptr<IDeckCondition> BuildYourDeckConditionFactory::CreatePlayerHasEnoughBirdsCondition() {
    return std::make_shared<PlayerHasEnoughBirdsCondition>(
        BuildYourDeckFactory::CreateDeckRepositoryFactory()->CreateCardIdsDeckRepository(),
        Configuration<Flock::BuildYourDeckConfiguration>());
}

std::shared_ptr<IDeckCondition> BuildYourDeckConditionFactory::CreateFtueCondition(
    std::shared_ptr<Flags> directorFlags) {
    return std::make_shared<FtueCondition>(CreatePlayerHasEnoughBirdsCondition(),
                                           HasSeen(std::move(directorFlags), kHasSeenBuildYourDeckFeature));
}

// Built on the same condition that opens the info popup by itself, so the badge goes out once the
// info has been seen.
std::shared_ptr<UI::INotificationBadgeResolver> BuildYourDeckBirdCardBadgeResolverFactory::Create(
    std::shared_ptr<Flags> directorFlags) {
    return std::make_shared<BuildYourDeckBirdCardBadgeResolver>(
        BuildYourDeckConditionFactory::CreateFtueCondition(std::move(directorFlags)));
}

std::shared_ptr<Social::IInfoPopupLauncher> BuildYourDeckInfoPopupLauncherFactory::Create(
    std::shared_ptr<Flags> directorFlags) {
    // Uses the same key as the first-time condition; with a different one, showing the info would
    // never make that condition false.
    return std::make_shared<BuildYourDeckInfoPopupLauncher>(
        DeckPopupsRequired<Social::IMoreInfoPopups>("the more-info popups"),
        HasSeen(std::move(directorFlags), kHasSeenBuildYourDeckFeature));
}

// A registered launcher factory takes precedence; otherwise a default one is made, which takes its
// flags from the service locator. The launcher is held in this frame until the popup is finished.
Runtime::Task<void> BuildYourDeckPopupHelper::ShowPopup() {
    auto factory = ::ServiceLocator<IBuildYourDeckPopupLauncherFactory>::Service();
    if (!factory) factory = std::make_shared<BuildYourDeckPopupLauncherFactory>();
    auto launcher = factory->Create();
    co_await launcher->Launch();
}

BuildYourDeckBirdInfoCardsProvider::BuildYourDeckBirdInfoCardsProvider(
    std::shared_ptr<Cards::IGameCardRepository> ownedCards, std::shared_ptr<Flock::ICardSelectionSwapper> swapper)
    : m_ownedCards(std::move(ownedCards)), m_swapper(std::move(swapper)) {}

// Selected cards come first and are not checked for ownership; unselected ones follow only if
// owned. With A and B selected, C owned and D not owned, the result is A, B, C.
std::vector<std::string> BuildYourDeckBirdInfoCardsProvider::GetBirdInfoCards() {
    std::vector<std::string> ids;
    for (const auto& card : m_swapper->GetSelectedCards()) ids.push_back(card.Id);
    for (const auto& card : m_swapper->GetUnselectedCards()) {
        if (m_ownedCards->GetCard(card.Id)) ids.push_back(card.Id);
    }
    return ids;
}

// Replaces an entry still pending, so only the last bird set is remembered.
void OpenBydAfterTutorialActionController::Set(const std::string& birdId) {
    AfterTutorialSlot() = OpenBydAfterTutorialAction{birdId};
}

// Hands the pending action out once: after Set for a bird, the first Get returns it and the next
// gives nullopt until Set is called again.
std::optional<OpenBydAfterTutorialAction> OpenBydAfterTutorialActionController::Get() {
    std::optional<OpenBydAfterTutorialAction> pending = std::move(AfterTutorialSlot());
    // Moving from an optional leaves it engaged with a moved-from value, so without this reset the
    // next Get would return an action with an unspecified bird id.
    AfterTutorialSlot().reset();
    return pending;
}

// The static slot outlives a single test, so an entry left by one would otherwise reach the next.
void OpenBydAfterTutorialActionController::ResetForTests() { AfterTutorialSlot().reset(); }

}  // namespace Brask::Tezra::BuildYourDeck
