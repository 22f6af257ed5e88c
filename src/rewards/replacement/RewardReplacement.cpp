/*
 * Turns event configurations into rewritten reward descriptions. When the event controller
 * completes a refresh, the controller asks the provider for candidates, loads the usable ones into
 * the replacer through SetConfiguration and remembers the last loaded as m_activeEvent. Reward
 * queries check that event against the clock, then pass the description to the replacer, which
 * looks up its rules by source. The replacer holds one configuration at a time, and
 * SetConfiguration must run before it can rewrite anything.
 */
#include "rewards/replacement/RewardReplacement.h"

#include <cmath>

#include "bootstrap/commons/logging/KXDebug.h"
#include "player/storage/PlayerDataMerge.h"
#include "rewards/core/RewardMultiplierControllers.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/Numeric.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"

namespace Core::Rewards {

namespace Events = Tezra::GameServer::Common::Models::Events;
using Tezra::Rewards::Box;
using Tezra::Rewards::Unbox;
using Tezra::Rewards::RewardDataKeys::Amount;
using Tezra::Rewards::RewardDataKeys::Identifier;
using RewardType = Tezra::GameServer::Common::Models::Rewards::RewardType;

namespace {

const Tezra::Rewards::Object& Entry(const RewardData& data, const char* key) {
    const auto found = data.find(key);
    if (found == data.end())
        throw Runtime::KeyNotFoundException(std::string("The given key '") + key +
                                            "' was not present in the dictionary.");
    return found->second;
}

// Compares the type as a parsed enum value, then the identifier. An empty rule identifier accepts
// every reward of the type. The identifier entry is read last, so a description lacking one raises
// KeyNotFoundException only against a rule of its own type that names an identifier.
bool Matches(const RewardReplacementInfo& rule, const RewardData& config) {
    const auto type =
        Runtime::EnumParse<RewardType>(Unbox<std::string>(Entry(config, Tezra::Rewards::RewardDataKeys::RewardType)));
    if (type != rule.RewardType) return false;
    if (rule.Identifier.empty()) return true;
    return Unbox<std::string>(Entry(config, Identifier)) == rule.Identifier;
}

}  // namespace

ReplacementEventProvider::ReplacementEventProvider(
    std::shared_ptr<Tezra::Events::IEventController> eventController,
    std::shared_ptr<
        Tezra::Commons::Configuration::IConfigurationDataProvider<Tezra::Events::EventCurrencyConfiguration>>
        eventCurrencyConfigurationProvider)
    : m_eventController(std::move(eventController)),
      m_eventCurrencyConfigurationProvider(std::move(eventCurrencyConfigurationProvider)) {}

std::vector<LiveEventPtr> ReplacementEventProvider::Get() {
    if (m_eventCurrencyConfigurationProvider->GetConfiguration().AllowCurrencyEvent) {
        auto currencyEvents = m_eventController->GetRunningEventsNotInGracePeriod<Events::CurrencyEventConfiguration>();
        if (!currencyEvents.empty()) return currencyEvents;
    }
    auto towerManiaEvents = m_eventController->GetRunningEventsNotInGracePeriod<Events::TowerManiaEventConfiguration>();
    if (!towerManiaEvents.empty()) return towerManiaEvents;
    return m_eventController->GetRunningEventsNotInGracePeriod<Events::RewardReplacementEventConfiguration>();
}

RewardData RewardReplacer::GetReplacementRewardConfiguration(const RewardData& config, RewardSource source) {
    if (!m_replacementReward) throw Runtime::InvalidOperationException("The config should be initialized before used!");
    const auto rules = m_replacements.find(source);
    if (rules == m_replacements.end()) return config;
    for (const RewardReplacementInfo& rule : rules->second) {
        // Rules are tried in configured order and the first match decides, so a rule with an empty
        // identifier hides later ones of the same type.
        if (!Matches(rule, config)) continue;
        const RewardData& replacement = *m_replacementReward;
        // Built from nothing: only the type, identifier and amount reach the caller, and other
        // entries of either description are dropped.
        RewardData result;
        result.insert_or_assign(Tezra::Rewards::RewardDataKeys::RewardType,
                                Entry(replacement, Tezra::Rewards::RewardDataKeys::RewardType));
        if (const auto found = replacement.find(Identifier); found != replacement.end())
            result.insert_or_assign(Identifier, found->second);
        int32_t amount = 0;
        if (const auto found = replacement.find(Amount); found != replacement.end())
            amount = Unbox<int32_t>(found->second);
        // When the replacement amount is absent, zero or negative, the original reward's amount is
        // scaled instead.
        if (amount <= 0) amount = Unbox<int32_t>(Entry(config, Amount));
        // Fractions are cut towards zero: amount 5 with Multiplier 1.5 gives 7.5 and becomes 7.
        const float product = std::trunc(static_cast<float>(amount) * rule.Multiplier);
        const int32_t scaled = Runtime::SaturatingCast<int32_t>(product);
        // Compared as doubles because a float cannot hold 2147483647: it would round to
        // 2147483648, and a product of exactly that size would look unclamped.
        if (static_cast<double>(scaled) != static_cast<double>(product))
            Tezra::Commons::Logging::KXDebug::LogError(
                "[RewardReplacer] The replacement amount is out of range and was kept at the limit");
        result.insert_or_assign(Amount, Box(scaled));
        return result;
    }
    return config;
}

void RewardReplacer::SetConfiguration(const IRewardReplacementConfiguration& configuration) {
    std::unordered_map<RewardSource, std::vector<RewardReplacementInfo>> replacements;
    if (const auto& entries = configuration.ReplacementConfigurations()) {
        // A source listed twice keeps only its last entry's rules; an entry without rules stores
        // an empty list, which leaves that source's rewards unchanged.
        for (const auto& entry : *entries)
            replacements[entry.RewardSource] = entry.RewardsToReplace.value_or(std::vector<RewardReplacementInfo>{});
    }
    m_replacements = std::move(replacements);
    // Cleared before the conversion, so that a missing reward or a throwing Convert cannot leave
    // the previous reward paired with the new rules.
    m_replacementReward.reset();
    const auto& reward = configuration.ReplacementReward();
    if (!reward) return;
    const auto converter = m_converter ? m_converter : Tezra::Rewards::RewardConfigurationConverterFactory::Create();
    m_replacementReward = converter->Convert(reward->Type, reward->Quantity, reward->RewardData, {});
}

RewardReplacementController::RewardReplacementController(
    std::shared_ptr<Tezra::Events::IEventController> eventController,
    std::shared_ptr<Tezra::GameStates::IEventManager> eventManager,
    std::shared_ptr<Tezra::Commons::ServerTime::IServerTime> time, std::shared_ptr<IRewardReplacer> rewardReplacer,
    std::shared_ptr<IReplacementEventProvider> replacementEventProvider)
    : m_eventController(std::move(eventController)),
      m_eventManager(std::move(eventManager)),
      m_time(std::move(time)),
      m_rewardReplacer(std::move(rewardReplacer)),
      m_replacementEventProvider(std::move(replacementEventProvider)) {
    m_refreshConnection =
        m_eventController->OnRefreshEventsCompleted().Subscribe([this] { OnRefreshEventsCompleted(); });
    if (m_eventManager) {
        m_mergeHandlerKey = m_eventManager->RegisterHandler<Tezra::Player::Storage::PlayerDataMergeOccurredEventArgs>(
            [this](const Tezra::Player::Storage::PlayerDataMergeOccurredEventArgs&) {
                if (!m_mergeHandlerKey) return;
                // The handler removes itself at the first merge. The key is copied and cleared
                // beforehand, so the destructor does not remove the same handler again.
                const auto key = *m_mergeHandlerKey;
                m_mergeHandlerKey.reset();
                m_eventManager->RemoveHandler<Tezra::Player::Storage::PlayerDataMergeOccurredEventArgs>(key);
            });
    }
}

RewardReplacementController::~RewardReplacementController() {
    if (m_mergeHandlerKey)
        m_eventManager->RemoveHandler<Tezra::Player::Storage::PlayerDataMergeOccurredEventArgs>(*m_mergeHandlerKey);
}

// True up to and including the start of the grace period: with an end at 12:00 and two hours of
// grace, 10:00 still counts and 10:01 does not. A null event gives false.
bool RewardReplacementController::IsReplacing(const LiveEventPtr& event) const {
    return event && event->EndDate - event->GracePeriod >= m_time->Now();
}

void RewardReplacementController::OnRefreshEventsCompleted() {
    m_activeEvent = nullptr;
    for (const LiveEventPtr& event : m_replacementEventProvider->Get()) {
        if (!IsReplacing(event)) continue;
        try {
            std::shared_ptr<IRewardReplacementConfiguration> configuration;
            if (!event->TryGetConfiguration(*event, configuration)) continue;
            // Runs before m_activeEvent is set, so an event whose configuration throws is not
            // recorded as active. The loop goes on after a success, letting a later usable event
            // take over.
            m_rewardReplacer->SetConfiguration(*configuration);
            m_activeEvent = event;
        } catch (const Runtime::Exception& error) {
            Tezra::Commons::Logging::KXDebug::LogError("[RewardReplacementController] Skipped the replacement event " +
                                                       event->Id().ToString() + ": " + error.Message());
        }
    }
}

RewardData RewardReplacementController::TryGetReplacementConfiguration(const RewardData& data, RewardSource source) {
    // The clock is asked again for each reward, so replacement stops once the grace period has
    // begun, without waiting for a refresh.
    if (!IsReplacing(m_activeEvent)) return data;
    try {
        return m_rewardReplacer->GetReplacementRewardConfiguration(data, source);
    } catch (const std::exception&) {
        return data;
    }
}

}  // namespace Core::Rewards
