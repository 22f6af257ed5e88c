/*
 * Swaps a visual effect package for the one that a running event, or the bootcamp's saved extra
 * cards, names in its place. ReplaceTemplate gathers the sources from the service locator, then
 * TryLoadTemplates obtains a table from package name to asset path, looks up the package and loads
 * the path it finds. The table comes from one source at a time: the saved cards' configuration in
 * an eligible score event, otherwise the live event's data. Whenever a step fails, the result is
 * false and the caller keeps its package. An override table or loader handed to the constructor
 * takes the place of the matching service lookup.
 */
#include "game/deck/VisualEffectRuleBreaking.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/birds/effects/VisualEffectTemplates.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/events/RuleBreakingEventQueries.h"
#include "game/run/PackagedAssetName.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Run {

namespace {

using Json = nlohmann::ordered_json;

// Null counts as plain too, along with text, booleans and numbers; objects and arrays do not. An
// entry with a null value therefore reaches the table with an empty path.
bool IsPlain(const Json& value) { return value.is_primitive(); }

// A plain value as text: text as it stands, numbers in the invariant form.
std::string PlainText(const Json& value) {
    // Text must not go through dump, which would wrap it in quotes: the path a/b would come out
    // with quote marks and match nothing.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return value.dump();
}

// The first path wins. Within one event table a clash arises when a plain entry and the selected
// bird's object name the same effect: Fire to a, then Fire to b inside the bird, keeps a and logs
// the second.
void Add(std::map<std::string, std::string>& overrides, const std::string& name, std::string path) {
    if (!overrides.try_emplace(name, std::move(path)).second) {
        Engine::Debug::LogError("The rule-breaking effect " + name + " is named twice; its first path is kept.");
    }
}

// Finds the first running configuration that has the run's event id and an object under
// VisualEffectSpawner, or null if there is none. The returned pointer refers into a configuration
// owned through `running`, so the caller must keep `running` alive and unchanged while it reads
// the table.
const Json* GetRuleBreakingData(
    const GameStates::StartEventRunInfo& eventRunInfo, Events::IRunningRuleBreakingEvents& events,
    std::vector<std::shared_ptr<const GameServer::Common::Models::Events::RuleBreakingEventConfiguration>>& running) {
    running = events.RunningRuleBreakingEvents();
    for (const auto& configuration : running) {
        if (!configuration || configuration->RuleBreakingData.empty()) continue;
        const auto& data = configuration->RuleBreakingData;
        const auto eventId = data.find("EventId");
        // The id may be stored as a number, so it is compared as text: 42 matches the run id "42".
        // A missing id reads as empty text.
        const std::string id = eventId == data.end() ? std::string() : PlainText(eventId->second.Get());
        if (id != eventRunInfo.EventId) continue;
        const auto spawner = data.find("VisualEffectSpawner");
        // A matching configuration without a usable spawner does not end the search; a later one
        // with the same id can still supply it.
        if (spawner == data.end()) continue;
        if (spawner->second.Get().is_object()) return &spawner->second.Get();
        Engine::Debug::LogError("Expected a JObject inside VisualEffectSpawner key");
    }
    return nullptr;
}

// Takes the entries of one bird's object, where `key` is the bird and the object maps effect names
// to paths. Other birds are skipped before the shape of their value is checked, so a malformed
// entry is logged only for the selected bird.
void ProcessPowerGrindRuleBreaking(const std::string& key, const Json& value,
                                   const std::optional<std::string>& selectedBird,
                                   std::map<std::string, std::string>& overrides) {
    if (!selectedBird || key != *selectedBird) return;
    if (!value.is_object()) {
        Engine::Debug::LogError(
            Runtime::Format("Invalid value for key {0}. Expected it to be object but is {1}", key, value.dump()));
        return;
    }
    // Nesting goes one level deep. A nested object or array is logged and skipped, and the bird's
    // remaining entries still count.
    for (const auto& [name, inner] : value.items()) {
        if (IsPlain(inner)) {
            Add(overrides, name, PlainText(inner));
        } else {
            Engine::Debug::LogError("Unsupported key " + name);
        }
    }
}

// The bird selected for the run's climb; none, logged, when the climb no longer runs.
std::optional<std::string> GetPowerGrindSelectedBird(const GameStates::StartEventRunInfo& eventRunInfo,
                                                     Events::IRunningRuleBreakingEvents& events) {
    std::optional<std::string> selectedBird = events.FindPowerGrindSelectedBird(eventRunInfo.EventId);
    if (!selectedBird) {
        Engine::Debug::LogError("No running power grind event has the id \"" + eventRunInfo.EventId +
                                "\"; the run gets no per-bird rule-breaking effects");
    }
    return selectedBird;
}

// The overrides of a live event's "VisualEffectSpawner" object, in its order.
std::map<std::string, std::string> GetTemplateOverrides(const GameStates::StartEventRunInfo& eventRunInfo,
                                                        const Json& table, Events::IRunningRuleBreakingEvents& events) {
    std::map<std::string, std::string> overrides;
    const bool powerGrind = eventRunInfo.EventType == EventRunType::PowerGrind;
    // Looked up at the first per-bird entry: a table of plain entries needs no climb.
    bool selectedBirdLookedUp = false;
    // Empty both before the lookup and after a failed one, which is why the flag is separate: with
    // three per-bird entries and no running climb, the error is logged once instead of three
    // times.
    std::optional<std::string> selectedBird;
    for (const auto& [key, value] : table.items()) {
        if (IsPlain(value)) {
            Add(overrides, key, PlainText(value));
        } else if (powerGrind) {
            if (!selectedBirdLookedUp) {
                selectedBirdLookedUp = true;
                selectedBird = GetPowerGrindSelectedBird(eventRunInfo, events);
            }
            ProcessPowerGrindRuleBreaking(key, value, selectedBird, overrides);
        } else {
            // Outside a power grind there is no selected bird to choose an object by, so the entry
            // is dropped while the rest of the table is kept.
            Engine::Debug::LogError(Runtime::Format("Unsupported key and value pair: {0}, {1}", key, value.dump()));
        }
    }
    return overrides;
}

// The package template of a packaged asset read through the asset loader, built once and shared,
// under the name of its root.
VisualEffectPackagePtr LoadPackage(::Brask::Frameworks::Assets::IAssetLoader& assets, const std::string& assetPath) {
    auto text = assets.Load<::Brask::Frameworks::Assets::TextAsset>(assetPath);
    if (!text) {
        Engine::Debug::LogError("The rule-breaking effect package \"" + assetPath + "\" was not found.");
        return nullptr;
    }
    const Gameplay::VFX::VisualEffectPackage* loaded =
        Gameplay::VFX::VisualEffectPackageTemplateFromText(text->Text(), assetPath, "rule-breaking effect package");
    if (loaded == nullptr) return nullptr;
    // Each call makes a new package and takes the effects over from the loaded template, which
    // stays unchanged. The new name is that of the template's root object, so it can differ from
    // the name that was looked up.
    auto package = std::make_shared<VisualEffectPackage>();
    package->m_effects = loaded->m_effects;
    package->m_name = loaded->GameObject()->Name();
    return package;
}

// The effects the bootcamp's rule-breaking birds name, added to `overrides` unless already named.
void AddVisualEffects(std::map<std::string, std::string>& overrides,
                      const std::unordered_map<std::string, std::string>& visualEffects) {
    // Repeats pass silently here, unlike in Add, because several cards may well name the same
    // effect.
    for (const auto& [name, path] : visualEffects) overrides.try_emplace(name, path);
}

// Every saved card's bird, rule-breaking or not, in saved order: the first card naming a template wins.
std::map<std::string, std::string> GetVisualEffectsFromConfiguration(
    const std::vector<Competitive::ExtraCardData>& cards,
    const std::unordered_map<std::string, Gameplay::RuleBreaking::RuleBreakingBirdConfiguration>& birds) {
    std::map<std::string, std::string> overrides;
    // A card whose bird has no configuration adds nothing. If the first card's bird maps Hit to x
    // and the second maps Hit to y and Trail to z, the result is Hit to x and Trail to z.
    for (const Competitive::ExtraCardData& card : cards) {
        const auto bird = birds.find(card.BirdIdentifier);
        if (bird != birds.end()) AddVisualEffects(overrides, bird->second.VisualEffects);
    }
    return overrides;
}

}  // namespace

// Either function may be empty; ReplaceTemplate then falls back to the service locator for that
// part.
VisualEffectRuleBreaking::VisualEffectRuleBreaking(OverrideTableSource overrides, TemplateLoader loader)
    : m_overrides(std::move(overrides)), m_loader(std::move(loader)) {}

// The two sources are never merged. Once the configuration applies, its table is returned even
// when it is empty, and the live events are not asked. A null source just rules out its own
// branch.
std::map<std::string, std::string> VisualEffectRuleBreaking::GetOverrides(
    const GameStates::StartEventRunInfo& eventRunInfo, const OverrideSources& sources) {
    if (sources.ExtraCards != nullptr && sources.Configuration != nullptr &&
        IsRuleBreakingConfigurationEnabled(eventRunInfo, *sources.ExtraCards, *sources.Configuration)) {
        return GetTemplateOverridesFromConfiguration(eventRunInfo, *sources.ExtraCards, *sources.Configuration);
    }
    if (sources.Events != nullptr) return GetOverrides(eventRunInfo, *sources.Events);
    return {};
}

// One rule-breaking card is enough to turn the configuration on, although the table is then built
// from all saved cards. The event type is tested first, so other runs do not query the inventory.
bool VisualEffectRuleBreaking::IsRuleBreakingConfigurationEnabled(
    const GameStates::StartEventRunInfo& eventRunInfo, Competitive::IReadOnlyExtraCardInventory& extraCards,
    const Gameplay::RuleBreaking::RuleBreakingConfigurationProvider& configuration) {
    if (eventRunInfo.EventType != EventRunType::ScoreEvent) return false;
    const std::vector<Competitive::ExtraCardData> cards = extraCards.GetExtraCardData();
    const bool anyRuleBreaking = std::any_of(
        cards.begin(), cards.end(), [](const Competitive::ExtraCardData& card) { return card.HasRuleBreaking; });
    return anyRuleBreaking && configuration.IsRuleBreakingEnabled(BootcampFeature);
}

std::map<std::string, std::string> VisualEffectRuleBreaking::GetTemplateOverridesFromConfiguration(
    const GameStates::StartEventRunInfo& eventRunInfo, Competitive::IReadOnlyExtraCardInventory& extraCards,
    const Gameplay::RuleBreaking::RuleBreakingConfigurationProvider& configuration) {
    std::map<std::string, std::string> overrides;
    if (eventRunInfo.EventType != EventRunType::ScoreEvent) return overrides;
    // Kept in a local because `feature` and the birds passed on below point into it. The returned
    // map holds its own copies of the strings.
    const Gameplay::RuleBreaking::RuleBreakingConfiguration read = configuration.Get();
    const auto feature = read.RuleBreakingFeatures.find(BootcampFeature);
    if (feature == read.RuleBreakingFeatures.end()) return overrides;
    return GetVisualEffectsFromConfiguration(extraCards.GetExtraCardData(), feature->second.RuleBreakingBirds);
}

std::map<std::string, std::string> VisualEffectRuleBreaking::GetOverrides(
    const GameStates::StartEventRunInfo& eventRunInfo, Events::IRunningRuleBreakingEvents& events) {
    // Declared here so that the configurations outlive `table`, which points into one of them.
    std::vector<std::shared_ptr<const GameServer::Common::Models::Events::RuleBreakingEventConfiguration>> running;
    const Json* table = GetRuleBreakingData(eventRunInfo, events, running);
    if (table == nullptr) return {};
    return GetTemplateOverrides(eventRunInfo, *table, events);
}

bool VisualEffectRuleBreaking::IsPackagedAssetName(std::string_view path) {
    // The full qualification is needed: the bare name would find this member again and recurse
    // without end.
    return ::Brask::Tezra::Run::IsPackagedAssetName(path);
}

bool VisualEffectRuleBreaking::ReplaceTemplate(const GameStates::StartEventRunInfo* eventRunInfo,
                                               VisualEffectPackagePtr& package) const {
    // Without event run info there is nothing to override, so this is an ordinary outcome and is
    // not logged.
    if (eventRunInfo == nullptr) return false;
    if (!package) {
        Engine::Debug::LogError("Cannot replace a null visual effect package template.");
        return false;
    }
    // The table's sources and then the asset loader are looked up first, so a missing one is logged
    // on every event run whether or not the table names the package.
    std::shared_ptr<Events::IRunningRuleBreakingEvents> events;
    std::shared_ptr<Competitive::IReadOnlyExtraCardInventory> extraCards;
    std::shared_ptr<Gameplay::RuleBreaking::RuleBreakingConfigurationProvider> configuration;
    // With a table supplied by the constructor, the three sources stay null, and TryLoadTemplates
    // does not read them.
    if (!m_overrides) {
        // The running events are needed first, whichever rule then gives the table.
        events = ::ServiceLocator<Events::IRunningRuleBreakingEvents>::Service();
        if (!events) {
            Engine::Debug::LogError("Failed to get IEventController");
            return false;
        }
        // These two may be absent without an error; GetOverrides then uses the live events.
        extraCards = ::ServiceLocator<Competitive::IReadOnlyExtraCardInventory>::Service();
        configuration = ::ServiceLocator<Gameplay::RuleBreaking::RuleBreakingConfigurationProvider>::Service();
    }
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assets;
    if (!m_loader) {
        assets = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
        if (!assets) {
            Engine::Debug::LogError("Failed to get IAssetLoader");
            return false;
        }
    }
    // The sources are passed as raw pointers; the shared pointers above keep the services alive
    // until the call returns.
    return TryLoadTemplates(*eventRunInfo, OverrideSources{events.get(), extraCards.get(), configuration.get()},
                            assets.get(), package);
}

bool VisualEffectRuleBreaking::TryLoadTemplates(const GameStates::StartEventRunInfo& eventRunInfo,
                                                const OverrideSources& sources,
                                                ::Brask::Frameworks::Assets::IAssetLoader* assets,
                                                VisualEffectPackagePtr& package) const {
    const std::map<std::string, std::string> overrides =
        m_overrides ? m_overrides(eventRunInfo) : GetOverrides(eventRunInfo, sources);
    // The table is searched by the package's own name, so a package the table does not mention
    // returns false without a log entry.
    const auto found = overrides.find(package->m_name);
    if (found == overrides.end()) return false;
    if (!IsPackagedAssetName(found->second)) {
        Engine::Debug::LogError("A rule-breaking effect path is not a packaged asset name: " + found->second);
        return false;
    }
    // `assets` is null only when a loader was supplied, since ReplaceTemplate returns early
    // otherwise; that makes the dereference valid.
    VisualEffectPackagePtr loaded = m_loader ? m_loader(found->second) : LoadPackage(*assets, found->second);
    // The caller's package is overwritten only after a successful load, so a failed one leaves the
    // original effect in use.
    if (!loaded) return false;
    package = std::move(loaded);
    return true;
}

}  // namespace Brask::Tezra::Run
