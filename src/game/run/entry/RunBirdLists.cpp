/*
 * Works out the cards a run starts with, through providers that can wrap one another. The default
 * provider reads the run's deck, filters it on gate levels and applies its overrider; the event
 * provider sets a costume's hat set, awaits the wrapped list and applies a second overrider; the
 * flock provider tries the player's pick and falls back to the provider it wraps. An overrider
 * asks its extractor for pairs of card identifier and asset name, then swaps matching cards for
 * clones. Cards are replaced in the list and not edited, so other holders of the same pointers see
 * no change.
 */
#include "game/run/entry/RunBirdLists.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/events/RuleBreakingEventQueries.h"
#include "game/run/Run.h"
#include "game/run/PackagedAssetName.h"
#include "game/run/RunInfo.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::Cards {

using CardList = std::vector<std::shared_ptr<Card>>;
namespace EventsModel = GameServer::Common::Models::Events;

namespace {

// Takes a string without quotes, because dump() would add them and break comparisons; other values
// use their JSON text, so an id stored as the number 17 equals the id "17".
std::string AsText(const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

ShootableRuleBreakingDataExtractor::ShootableRuleBreakingDataExtractor(
    std::shared_ptr<Events::IRunningRuleBreakingEvents> events)
    : m_events(std::move(events)) {}

bool ShootableRuleBreakingDataExtractor::IsPackagedAssetName(const std::string& path) {
    return Run::IsPackagedAssetName(path);
}

bool ShootableRuleBreakingDataExtractor::TryGetRelevantRuleBreakingData(const Run::StartRunInfo& startRunInfo,
                                                                        RuleBreakingOverrides& overrides) {
    // Cleared first, so a caller that reuses the container never sees pairs of an earlier run when
    // this returns false.
    overrides.clear();
    const auto* eventInfo = dynamic_cast<const GameStates::StartEventRunInfo*>(&startRunInfo);
    if (eventInfo == nullptr) return false;
    // Looked up on each call and not in the constructor, so the extractor can be built before the
    // service is registered.
    const auto events = m_events ? m_events : ::ServiceLocator<Events::IRunningRuleBreakingEvents>::Service();
    if (!events) return false;

    bool found = false;
    for (const auto& configuration : events->RunningRuleBreakingEvents()) {
        if (!configuration) continue;
        const auto& data = configuration->RuleBreakingData;
        const auto eventId = data.find("EventId");
        const std::string id = eventId == data.end() ? std::string() : AsText(eventId->second.Get());
        if (id != eventInfo->EventId) continue;
        const auto factory = data.find(SHOOTABLE_FACTORY_KEY);
        // A configuration with the right id but no usable factory object does not end the search:
        // a later one with the same id may still supply it.
        if (factory == data.end()) continue;
        const auto& value = factory->second.Get();
        if (!value.is_object()) {
            Engine::Debug::LogError("Expected a JObject inside ShootableFactory key");
            continue;
        }
        // Each entry maps a card identifier to an asset name. A rejected entry is skipped alone,
        // and the other entries of the object still count.
        for (const auto& [key, path] : value.items()) {
            std::string text = AsText(path);
            // The paths come from the event's configuration: only names of packaged assets are loaded.
            if (!IsPackagedAssetName(text)) {
                Engine::Debug::LogError("Ignoring the rule-breaking template \"" + text + "\" of card \"" + key +
                                        "\": not a packaged asset name");
                continue;
            }
            overrides.emplace_back(key, std::move(text));
        }
        // The first matching configuration with a factory object wins, and its entries are not
        // merged with later ones. It counts as found even if each entry was rejected, so true can
        // come with an empty list, which replaces nothing.
        found = true;
        break;
    }
    if (!found) return false;

    if (eventInfo->EventType == Run::EventRunType::PowerGrind) {
        const auto selectedBird = events->FindPowerGrindSelectedBird(eventInfo->EventId);
        if (!selectedBird) {
            // The power grind ended since the run was set up: its birds are not overridden.
            Engine::Debug::LogError("No running power grind event has the id \"" + eventInfo->EventId +
                                    "\"; the run gets no rule-breaking birds of events");
            overrides.clear();
            return false;
        }
        // With overrides for birds A and B and B selected, only B's pair stays. If the selected
        // bird has no pair, the list ends up empty and the result is still true.
        std::erase_if(overrides, [&](const auto& entry) { return entry.first != *selectedBird; });
    }
    return true;
}

RuleBreakingBirdListOverrider::RuleBreakingBirdListOverrider(std::shared_ptr<IRuleBreakingDataExtractor> extractor)
    : m_shootableRuleBreakingDataExtractor(std::move(extractor)) {
    // Checked here because OverrideCards calls the extractor without a test.
    if (!m_shootableRuleBreakingDataExtractor) throw Runtime::ArgumentNullException("extractor");
}

void RuleBreakingBirdListOverrider::OverrideCards(const Run::StartRunInfo& startRunInfo, CardList& cards) {
    RuleBreakingOverrides overrides;
    if (!m_shootableRuleBreakingDataExtractor->TryGetRelevantRuleBreakingData(startRunInfo, overrides)) return;
    // The loop walks a snapshot while cards changes, so it compares original cards and never a
    // clone made a moment ago.
    const CardList copy = cards;
    for (const auto& [identifier, templatePath] : overrides) {
        for (const auto& card : copy) {
            if (!card || card->CardTemplateIdentifier() != identifier) continue;
            // Searches by pointer, not by identifier. If two overrides name the same card, the
            // first replaces it and the second no longer finds the original, so the first one
            // wins. If one pointer stands in the list twice, the snapshot yields it twice and each
            // pass replaces the next remaining occurrence.
            const auto position = std::find(cards.begin(), cards.end(), card);
            if (position == cards.end()) continue;
            // The template is copied before it is changed, so the original card keeps its own path
            // and flag. Writing to the original template would affect everyone who shares it.
            auto clone = std::make_shared<CardTemplate>(card->CardTemplate());
            clone->ShootableTemplatePath = templatePath;
            clone->HasRuleBreaking = true;
            *position = card->CloneWithTemplate(std::move(clone));
        }
    }
}

}  // namespace Brask::Tezra::Cards

namespace Brask::Tezra::GameStates {

bool IsCostumeEvent(const StartEventRunInfo* startEventRunInfo) {
    if (startEventRunInfo == nullptr || startEventRunInfo->EventType != Run::EventRunType::Gameplay) return false;
    // A pointer cast of null gives null, so missing run logic or a missing gameplay event simply
    // means no costume event.
    const auto* logic = dynamic_cast<const GameplayEventRunLogic*>(startEventRunInfo->RunLogic.get());
    return logic != nullptr && dynamic_cast<const GameServer::Common::Models::Events::ICostumeEventConfiguration*>(
                                   logic->GameplayEvent.get()) != nullptr;
}

bool IsExtraBirdChallengeActive(const StartEventRunInfo& startEventRunInfo) {
    const auto& events = startEventRunInfo.ActiveModifierEvents;
    return std::find(events.begin(), events.end(), GameServer::Common::Models::Events::EventType::ExtraBirdChallenge) !=
           events.end();
}

DefaultBirdListProvider::DefaultBirdListProvider(std::shared_ptr<Cards::RuleBreakingBirdListOverrider> overrider,
                                                 GateLevelsEnabledSource gateLevelsEnabled)
    : m_ruleBreakingBirdListOverrider(std::move(overrider)), m_gateLevelsEnabled(std::move(gateLevelsEnabled)) {
    if (!m_gateLevelsEnabled) {
        // The lambda reads the tuning data each time it is called, so later changes to that data
        // count. Without a provider or data, the default of a freshly built configuration decides.
        m_gateLevelsEnabled = [] {
            const auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
            const auto tweak = provider ? provider->TweakData() : nullptr;
            return tweak ? tweak->GateLevelsEnabled : Configuration::TweakDataConfiguration().GateLevelsEnabled;
        };
    }
}

Runtime::Task<CardList> DefaultBirdListProvider::Get(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    // This is not a coroutine: a failed precondition throws from the call itself, not from the
    // returned task, which is already complete when it is handed out.
    if (!startRunInfo || !startRunInfo->LevelDefinition || !startRunInfo->RunDeckProvider)
        throw Runtime::InvalidOperationException("The run has no level definition or deck provider.");
    const auto& level = *startRunInfo->LevelDefinition;
    // The level is tested first, so the enabled source is asked only on gate levels.
    const bool gateLevel = level.IsGateLevel() && m_gateLevelsEnabled();
    // A deck provider that returns no deck gives an empty list, not an error.
    CardList cards = startRunInfo->RunDeckProvider->Get().value_or(CardList{});
    // Filtering comes before the overrides, so cards the gate removes are not cloned for nothing.
    if (gateLevel) cards = GameCard::Extensions::CardListExtensions::GetAllCardsAboveLevel(cards, level.m_minCardLevel);
    if (m_ruleBreakingBirdListOverrider) m_ruleBreakingBirdListOverrider->OverrideCards(*startRunInfo, cards);
    return Runtime::FromResult(std::move(cards));
}

EventRunBirdListProvider::EventRunBirdListProvider(std::shared_ptr<IRunBirdListProvider> defaultProvider,
                                                   std::shared_ptr<Cards::RuleBreakingBirdListOverrider> eventOverrider,
                                                   HatSetOverride overrideHatSet)
    : m_defaultProvider(std::move(defaultProvider)),
      m_ruleBreakingBirdListOverrider(std::move(eventOverrider)),
      m_overrideHatSet(std::move(overrideHatSet)) {
    if (!m_overrideHatSet) {
        m_overrideHatSet = [](const std::string& hatSetId) {
            const auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
            auto* run = runInfo ? dynamic_cast<Run::Run*>(runInfo->CurrentRun()) : nullptr;
            // The default needs a current run by the time Get is called for a costume event;
            // otherwise that Get fails before any list is built.
            if (run == nullptr) throw Runtime::InvalidOperationException("No run is being played.");
            run->OverrideHatSet(hatSetId);
        };
    }
}

Runtime::Task<CardList> EventRunBirdListProvider::Get(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    // This raw pointer stays valid across the co_await below, because the by-value startRunInfo
    // parameter lives in the coroutine frame.
    const auto* eventInfo = dynamic_cast<const StartEventRunInfo*>(startRunInfo.get());
    if (IsCostumeEvent(eventInfo)) {
        // IsCostumeEvent has just confirmed both types and that neither pointer is null, so the
        // unchecked cast and the reference cast below cannot fail. Keep them behind that check.
        const auto& logic = static_cast<const GameplayEventRunLogic&>(*eventInfo->RunLogic);
        const auto& costume =
            dynamic_cast<const GameServer::Common::Models::Events::ICostumeEventConfiguration&>(*logic.GameplayEvent);
        m_overrideHatSet(costume.HatSetId());
    }
    CardList cards = co_await m_defaultProvider->Get(startRunInfo);
    // Runs after the wrapped provider, so event overrides see a list that already holds the
    // replacements of the wrapped provider's own overrider.
    if (eventInfo != nullptr && m_ruleBreakingBirdListOverrider)
        m_ruleBreakingBirdListOverrider->OverrideCards(*startRunInfo, cards);
    co_return cards;
}

PickYourFlockBirdListProvider::PickYourFlockBirdListProvider(
    std::shared_ptr<IRunBirdListProvider> defaultProvider, std::shared_ptr<IPickYourFlockRunDataProvider> dataProvider,
    std::shared_ptr<IFlockPicker> flockPicker)
    : m_defaultProvider(std::move(defaultProvider)),
      m_pickYourFlockRunDataProvider(std::move(dataProvider)),
      m_flockPicker(std::move(flockPicker)) {}

Runtime::Task<CardList> PickYourFlockBirdListProvider::Get(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    const auto* eventInfo = dynamic_cast<const StartEventRunInfo*>(startRunInfo.get());
    // The tests run from left to right, so the null checks must stay ahead of the calls. With no
    // picker or data provider, an event run just takes the wrapped list.
    if (eventInfo != nullptr && m_flockPicker && m_pickYourFlockRunDataProvider &&
        m_pickYourFlockRunDataProvider->CanPickFlockBeforeRun(*eventInfo) && !IsExtraBirdChallengeActive(*eventInfo)) {
        const int32_t amount = m_pickYourFlockRunDataProvider->GetSelectableBirdsAmount(*eventInfo);
        auto picked = co_await m_flockPicker->PickAsync(amount, eventInfo->EventType);
        // Tests whether a choice was made, not whether it holds cards: an empty chosen list is
        // still returned as the choice. The wrapped provider is not asked on this path.
        if (picked) co_return std::move(*picked);
        Engine::Debug::LogError("The flock picker closed without a choice; the run takes its usual birds");
    }
    co_return co_await m_defaultProvider->Get(startRunInfo);
}

}  // namespace Brask::Tezra::GameStates
