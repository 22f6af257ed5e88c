/*
 * Decides which bird a rule-breaking extra card shows and turns reward data into a reward that
 * adds the card to the inventory. The factory reads the source from the data, asks whether the
 * card is available, and then builds either the card reward or a configured replacement through
 * the root factory. Both the availability check and the reward take the bird from the identity
 * provider, which works it out from server time and configuration on each call. The bird is fixed
 * when the reward is created, so a reward consumed on a later day still gives the bird it was made
 * with.
 */
#include "game/deck/extracards/RuleBreakingExtraCards.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/classes/RewardClassSupport.h"
#include "rewards/core/RewardDictionaries.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Cards::ExtraCards {

namespace {

using Rewards::Box;
using Rewards::RewardData;
using Rewards::RewardPtr;
using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

// The names follow the numbering of DayOfWeek, with Sunday at 0. They are lookup keys for the
// DailyBirds configuration and not display text, so they must not be localized.
const char* WeekdayName(Runtime::DayOfWeek day) {
    static constexpr const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
    return kNames[static_cast<int32_t>(day)];
}

}  // namespace

// ---- RuleBreakingCardIdentityProvider

RuleBreakingCardIdentityProvider::RuleBreakingCardIdentityProvider(
    std::shared_ptr<RuleBreakingConfigurationProvider> ruleBreaking,
    std::shared_ptr<DailyChallengeConfigurationProvider> dailyChallenge,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_ruleBreaking(std::move(ruleBreaking)),
      m_dailyChallenge(std::move(dailyChallenge)),
      m_serverTime(std::move(serverTime)) {}

// Uses the weekday of the plain server time, without the daily challenge's start offset that the
// guest bird applies. A weekday with no entry throws, and that also passes out of the factory's
// availability check.
std::string RuleBreakingCardIdentityProvider::GetDailyBirdIdentifier() {
    const std::string weekday = WeekdayName(m_serverTime->Now().DayOfWeek());
    // A local copy, so the iterator found in it stays valid until the name has been copied out.
    const Gameplay::RuleBreakingConfiguration configuration = m_ruleBreaking->GetConfiguration();
    auto found = configuration.DailyBirds.find(weekday);
    if (found == configuration.DailyBirds.end()) {
        throw Runtime::InvalidOperationException(Runtime::Format("No daily bird identifier found for {0}", weekday));
    }
    return found->second;
}

// Rotates through the guest birds in list order, one per day, and starts over at the end. The
// index depends on the list's length, so adding or removing a bird can change which one is shown
// today. An empty list gives an empty name, which the factory treats as unavailable.
std::string RuleBreakingCardIdentityProvider::GetDailyGuestBirdIdentifier() {
    const Gameplay::RuleBreakingConfiguration configuration = m_ruleBreaking->GetConfiguration();
    if (configuration.GuestBirds.empty()) {
        Engine::Debug::LogWarning("The rule-breaking configuration lists no guest birds.");
        return {};
    }
    // Taking off the start time moves the change of day to that hour. With a start of 6 hours,
    // 05:00 on the 10th becomes 23:00 on the 9th and keeps the previous bird, while 06:00 becomes
    // midnight on the 10th and brings the next.
    const Runtime::DateTime shifted =
        m_serverTime->Now().Add(m_dailyChallenge->GetConfiguration().ParsedDailyChallengeStartTime().Negate());
    // Both are midnights, so the division is exact on either side of the epoch.
    const int64_t days = (shifted.Date().Ticks() - RotationEpoch().Ticks()) / Runtime::TimeSpan::TicksPerDay;
    // Signed on purpose: with an unsigned count, a negative number of days would be converted to a
    // huge positive one before the remainder is taken.
    const auto count = static_cast<int64_t>(configuration.GuestBirds.size());
    // Adding the count keeps the index in range for days before the epoch. With three birds, day 7
    // gives 1, plus 3 is 4, so index 1; day -1 gives -1, plus 3 is 2, so index 2, the last bird.
    return configuration.GuestBirds[static_cast<size_t>(((days % count) + count) % count)];
}

// ---- RuleBreakingExtraCard

RuleBreakingExtraCard::RuleBreakingExtraCard(ExtraCardSource source, int32_t amount, std::string cardName,
                                             std::string spriteName,
                                             std::shared_ptr<Competitive::IWriteOnlyExtraCardInventory> inventory,
                                             std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_amount(amount),
      m_spriteName(std::move(spriteName)),
      m_cardName(std::move(cardName)),
      m_source(source),
      m_inventory(std::move(inventory)),
      m_eventManager(std::move(eventManager)) {}

RewardType RuleBreakingExtraCard::RewardType() const { return RewardType::RuleBreakingExtraCard; }

// The source is written as its enum name, the form Create parses. The bird is left out, so a
// reward rebuilt from this data through Create takes the bird of that moment.
RewardData RuleBreakingExtraCard::ToDictionary() const {
    RewardData data;
    data.insert_or_assign("RewardType", Box(std::string("RuleBreakingExtraCard")));
    data.insert_or_assign("Amount", Box(m_amount));
    data.insert_or_assign("Source", Box(Runtime::EnumToString(m_source)));
    return data;
}

void RuleBreakingExtraCard::Consume(Rewards::RewardSourceInfoPtr rewardSourceInfo,
                                    std::function<void(RewardPtr, bool)>) {
    // The inventory is changed before the event is sent, so a listener that looks there already
    // finds the new card. It is used without a null check, whereas the event manager may be
    // missing.
    m_inventory->AddExtraCardRuleBreaking(m_cardName, m_source);
    Player::InventoryChangeEventArgs args;
    // The amount travels in the hard currency field; CurrencyType below marks it as extra cards,
    // so a listener has to read both together.
    args.HardCurrencyDelta = m_amount;
    args.Type = rewardSourceInfo ? Rewards::Classes::ChangeTypeFromSource(rewardSourceInfo->Source(), false)
                                 : Player::InventoryChangeType::Undefined;
    args.CurrencyType = Player::InventoryChangeCurrencyType::ExtraCards;
    if (m_eventManager) m_eventManager->Send(args);
}

// ---- RuleBreakingExtraCardRewardFactory

RuleBreakingExtraCardRewardFactory::RuleBreakingExtraCardRewardFactory(
    std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds, std::shared_ptr<Player::IGameDataProvider> gameData,
    std::shared_ptr<Competitive::ITournamentInformationProvider> tournament,
    std::shared_ptr<Competitive::IRuleBreakingExtraCardInventory> extraCards,
    std::shared_ptr<RuleBreakingCardIdentityProvider> identities,
    std::shared_ptr<Competitive::IExtraCardSpriteHelper> sprites,
    std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_unlockedBirds(std::move(unlockedBirds)),
      m_gameData(std::move(gameData)),
      m_tournament(std::move(tournament)),
      m_extraCards(std::move(extraCards)),
      m_identities(std::move(identities)),
      m_sprites(std::move(sprites)),
      m_eventManager(std::move(eventManager)) {}

std::vector<RewardType> RuleBreakingExtraCardRewardFactory::RewardTypes() {
    return {RewardType::RuleBreakingExtraCard};
}

// Needs a "Source" entry in the data and throws without one, even where the replacement would have
// been given. The reward type is not checked here; it just selects the multiplier.
RewardPtr RuleBreakingExtraCardRewardFactory::Create(RewardType rewardType, int32_t amount, const RewardData& data,
                                                     RewardSource rewardSource,
                                                     Rewards::IRewardMultiplierProvider& rewardMultiplierProvider,
                                                     Rewards::IRewardFactory& rootRewardFactory) {
    ExtraCardSource source{};
    auto found = data.find("Source");
    auto text = found == data.end() ? nullptr : found->second.As<std::string>();
    // A number outside the members ("7") names no source either.
    if (!text || !Runtime::EnumTryParse(*text, source) || !Runtime::EnumIsDefined(source)) {
        throw Runtime::InvalidOperationException("Rule Breaking Extra card reward requires a source");
    }
    if (!IsAqbExtraCardRewardAvailable(source)) {
        std::shared_ptr<Configuration::TweakDataConfiguration> tweak = m_gameData ? m_gameData->TweakData() : nullptr;
        // One branch reads a member of a temporary, so the conditional yields a copy, and binding
        // it to a const reference keeps that copy alive for the call below. Without tweak data the
        // built-in default replacement is used.
        const auto& replacement = tweak ? tweak->AqbDailyExtraCardRewardReplacement
                                        : Configuration::TweakDataConfiguration().AqbDailyExtraCardRewardReplacement;
        // Goes through the root factory because the replacement can be of another reward type.
        // This factory's multiplier is not applied to it.
        return rootRewardFactory.CreateReward(Rewards::ToRewardData(replacement), rewardSource);
    }
    std::string bird = GetBirdIdentifier(source);
    // Must come before the reward is built, since the bird's name is moved into it there. Without
    // a sprite helper the sprite name stays empty.
    std::string sprite = m_sprites ? m_sprites->GetSpriteNameByIdentifier(bird) : std::string();
    // The multiplier is worked into the stored amount: 1 with a multiplier of 2 gives 2.
    return std::make_shared<RuleBreakingExtraCard>(source, amount * rewardMultiplierProvider.GetMultiplier(rewardType),
                                                   std::move(bird), std::move(sprite), m_extraCards, m_eventManager);
}

// The feature check comes first, so while the feature is locked no bird is looked up and a gap in
// the bird configuration cannot throw. An empty name counts as unavailable and never reaches the
// unlocked-birds query.
bool RuleBreakingExtraCardRewardFactory::IsAqbExtraCardRewardAvailable(ExtraCardSource source) {
    if (!m_extraCards->IsFeatureUnlocked(FeatureUnlock::FeatureUnlock::AquilorsBootcamp)) return false;
    const std::string bird = GetBirdIdentifier(source);
    if (bird.empty() || !m_unlockedBirds->UnlockedBird(bird)) return false;
    return m_tournament->IsCurrentSeasonOutsideGracePeriod();
}

// A new source needs a case here as well: Create only confirms that the value is a member of the
// enum, so one without a case throws once the feature is unlocked.
std::string RuleBreakingExtraCardRewardFactory::GetBirdIdentifier(ExtraCardSource source) {
    switch (source) {
        case ExtraCardSource::DailyChallenge:
            return m_identities->GetDailyBirdIdentifier();
        case ExtraCardSource::GruntharPanic:
            return m_identities->GetDailyGuestBirdIdentifier();
        default:
            throw Runtime::ArgumentOutOfRangeException(
                "source", Runtime::Format("Actual value was {0}.", Runtime::EnumToString(source)));
    }
}

}  // namespace Brask::Tezra::Cards::ExtraCards
