/*
 * Wires a real CostumeController to in-memory fakes whose public fields a test edits directly. A
 * test fills the fakes held by Costumes and then calls Library, which builds the controller if
 * there is none, sets the released list and loads the loader's sets; Build alone stops before that
 * load. The fakes are shared with the controller through shared_ptr, so a field changed after
 * Build is what the next call to that fake answers with. The helper functions make events,
 * released costumes, sets and tiers with just enough filled in to tell them apart.
 */
#pragma once
// A costume controller over fakes: master data with a costume section, the player's costume
// section, a clock, live events with Tower of Fortune pick counts, a loader with a set map, an
// event bus that records what it is sent, and a logger that keeps its warnings.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IPlayerPrefs.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "costumes/CostumeController.h"
#include "costumes/evolution/EvolutionController.h"
#include "costumes/tests/CostumeSectionFake.h"
#include "costumes/tiers/CostumeTierProvider.h"
#include "game/deck/tests/TextAssets.h"
#include "game/orchestration/events/EventManager.h"
#include "player/document/PlayerProgress.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "rewards/tests/FakeGameData.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Costumes::Testing {

namespace Models = GameServer::Common::Models;
using Models::Costumes::CostumeEvolutionTier;
using Models::Costumes::CostumeTierId;

// Keeps every value as text in one map that a test can seed before Build or read afterwards. Save
// does nothing, as a set value is visible at once.
class Prefs final : public Commons::Stagebind::IPlayerPrefs {
public:
    // Checks the key first because operator[] would insert an empty entry, and HasKey would then
    // answer true for a key that was merely read.
    std::string GetString(const std::string& key) override { return values.count(key) ? values[key] : ""; }
    bool HasKey(const std::string& key) override { return values.count(key) > 0; }
    void Save() override {}
    // Numbers share the map with strings: SetInt of 7 is read back by GetString as "7".
    void SetInt(const std::string& key, int32_t value) override { values[key] = std::to_string(value); }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    std::map<std::string, std::string> values;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Both getters hand out references to the fields, so what the caller writes is seen by the test
// and the other way round. The capacity starts as no value at all, which is a different state from
// an empty dictionary.
class PickCounts final : public Events::ITofCostumeEventData {
public:
    Runtime::OrderedDictionary<std::string, int32_t>& PickCountData() override { return picks; }
    std::optional<Runtime::OrderedDictionary<std::string, int32_t>>& CapacityData() override { return capacity; }
    Runtime::OrderedDictionary<std::string, int32_t> picks;
    std::optional<Runtime::OrderedDictionary<std::string, int32_t>> capacity;
};

// The running events a test puts in, each Tower of Fortune one with its own pick counts.
class LiveEvents final : public Events::IEventController {
public:
    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return refreshed; }
    // The counts are made on the first request and kept under the event's id text, so repeated
    // requests for one event share one object. A test can also put counts in beforehand under the
    // same text.
    std::shared_ptr<Events::ITofCostumeEventData> GetTofCostumeEventData(const Events::LiveEvent& event) override {
        auto& data = picks[event.Id().ToString()];
        if (!data) data = std::make_shared<PickCounts>();
        return data;
    }
    std::shared_ptr<Events::IEventController> CreateEventController(
        const Player::TEZRAUser&, std::shared_ptr<Player::IGameDataProvider>,
        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader>) override {
        // The new controller starts with no events of its own and shares nothing with this one. It
        // is remembered so that a test can fill it; a second call replaces the remembered one.
        createdForOthers = std::make_shared<LiveEvents>();
        return createdForOthers;
    }

    std::vector<Events::LiveEventPtr> events;
    std::map<std::string, std::shared_ptr<PickCounts>> picks;
    std::shared_ptr<LiveEvents> createdForOthers;
    Runtime::Event<> refreshed;

protected:
    // An event counts as running simply by being in the list: the clock is not consulted and the
    // flag is ignored. Matches keep the order of the list.
    std::vector<Events::LiveEventPtr> GetRunningEventsWhere(
        const std::function<bool(const Events::LiveEvent&)>& isOfType, bool) override {
        std::vector<Events::LiveEventPtr> matching;
        for (const auto& event : events)
            if (isOfType(*event)) matching.push_back(event);
        return matching;
    }
};

// Builds the event through its typed form, which takes the configuration, and hands it out as a
// plain Event. The fresh id keeps two events made this way from sharing one entry of pick counts.
template <class C>
Events::LiveEventPtr MakeEvent(Models::Events::EventType type, std::shared_ptr<C> configuration) {
    Models::Events::TypedEvent<C> typed;
    typed.SetId(Runtime::Guid::NewGuid());
    typed.Type = type;
    typed.SetConfiguration(std::move(configuration));
    // Copies the Event base of the local object to the heap, because the typed object itself ends
    // with this function.
    return std::make_shared<Models::Events::Event>(static_cast<const Models::Events::Event&>(typed));
}

// Answers at once from its maps, so a load needs no frames to pass. The sets must be put in before
// the library is loaded, and setting loads to false makes LoadCostumes report failure.
class Loader final : public ICostumeLoader {
public:
    Runtime::Task<bool> LoadCostumes() override { return Runtime::FromResult(loads); }
    std::vector<std::string> ListAvailableSets() override {
        std::vector<std::string> ids;
        for (const auto& [id, set] : sets) ids.push_back(id);
        return ids;
    }
    CostumeSetMap GetAvailableCostumeSets() override { return sets; }
    std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& setId, const std::string& birdId,
                                                  Models::Costumes::CostumeEvolutionTier tier) override {
        // The key joins the three parts, for example "Pirate/DarEzid/Basic". A texture that was
        // not put in comes back as null and leaves the map unchanged.
        auto found = textures.find(setId + "/" + birdId + "/" + Runtime::EnumToString(tier));
        return found == textures.end() ? nullptr : found->second;
    }
    std::shared_ptr<Brask::Frameworks::Assets::TextAsset> GetLocalization(const std::string& setId) override {
        auto found = localizations.find(setId);
        return found == localizations.end() ? nullptr : found->second;
    }
    HatSetLineUpConfiguration GetLineUpConfiguration(const std::string&) override { return {}; }
    std::vector<std::string> GetLatestCostumesLoaded() override { return {}; }
    // "<set>/<bird>/<tier name>" to texture.
    std::map<std::string, std::shared_ptr<Engine::Texture2D>> textures;
    std::map<std::string, std::shared_ptr<Brask::Frameworks::Assets::TextAsset>> localizations;
    bool loads = true;
    CostumeSetMap sets;
};

class Birds final : public Models::Costumes::IBirdIdRepository {
public:
    std::vector<Models::Costumes::BirdId> Get() override { return birds; }
    // Filters the same list that Get returns, so birds a test adds or removes show up in both and
    // keep their order.
    std::vector<Models::Costumes::BirdId> Get(Models::Costumes::BirdType type) override {
        std::vector<Models::Costumes::BirdId> typed;
        for (const auto& bird : birds)
            if (bird.BirdType == type) typed.push_back(bird);
        return typed;
    }
    // Three core birds and one guest, so that a rule over core birds gives a different result from
    // a rule over all birds.
    std::vector<Models::Costumes::BirdId> birds{{"DarEzid", Models::Costumes::BirdType::Core},
                                                {"ZoruDevu", Models::Costumes::BirdType::Core},
                                                {"RadirEvar", Models::Costumes::BirdType::Core},
                                                {"GuestBird", Models::Costumes::BirdType::Guest}};
};

class Scales final : public Flock::Birds::IBirdScaleConfigurationProvider {
public:
    Flock::Birds::BirdScaleConfiguration Get() override {
        // Counts the calls, which lets a test tell a configuration that is read again from one
        // that is held on to.
        ++reads;
        return configuration;
    }
    Flock::Birds::BirdScaleConfiguration configuration;
    int reads = 0;
};

class Progress final : public Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress> {
public:
    std::shared_ptr<Player::PlayerProgress> Value() const override { return progress; }
    // Starts as a default progress rather than null, so tests that do not care about progress need
    // no setup.
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

// The evolution tier says how far the costume is released. With the default of Final no tier is
// held back; pass a lower one to test a set whose last tiers are not out.
inline Models::Costumes::Costume Released(const std::string& id, CostumeTierId tier = CostumeTierId::Common,
                                          CostumeEvolutionTier evolution = CostumeEvolutionTier::Final) {
    Models::Costumes::Costume costume;
    costume.SetCostumeId(id);
    costume.TierId = tier;
    costume.EvolutionTier = evolution;
    return costume;
}

// A set with a part for each bird at each of the tiers.
inline SetEvolutions MakeSet(const std::string& id, const std::vector<std::string>& birds,
                             const std::vector<CostumeEvolutionTier>& tiers = {CostumeEvolutionTier::Basic}) {
    SetEvolutions set;
    for (CostumeEvolutionTier tier : tiers) {
        CostumeEvolutionVisuals visuals;
        visuals.Id = id;
        visuals.EvolutionTier = tier;
        for (const std::string& bird : birds) {
            CostumePartInfo part;
            part.BirdId = bird;
            // The part carries its tier's name as a bone to hide, so a test can see from a
            // returned part which tier it was taken from.
            part.BonesToHide = {Runtime::EnumToString(tier)};
            visuals.BirdParts[bird] = part;
        }
        // Evolutions are keyed by the tier's name, not its number. A tier listed twice overwrites
        // its first entry, and an empty list gives a set without evolutions.
        set.Evolutions[Runtime::EnumToString(tier)] = visuals;
    }
    return set;
}

inline Flock::CostumeTier Tier(CostumeTierId id, float multiplier, int32_t price = 100) {
    Flock::CostumeTier tier;
    tier.TierId = id;
    tier.Multiplier = multiplier;
    tier.Price = price;
    // The key follows from the id, so Rare gives "Tier-Rare".
    tier.LocalizationKey = "Tier-" + Runtime::EnumToString(id);
    return tier;
}

// Owns the fakes and the objects built over them. The fields have initializers that run before the
// constructor body, so the master data and the section already exist when it fills them.
struct Costumes {
    Costumes() {
        // Drops the tiers the fake master data brings along, so that exactly the three below are
        // configured unless a test adds more.
        gameData->costumes->Tiers.clear();
        gameData->costumes->Tiers["Common"] = Tier(CostumeTierId::Common, 1.0f);
        gameData->costumes->Tiers["Rare"] = Tier(CostumeTierId::Rare, 2.0f);
        gameData->costumes->Tiers["Magical"] = Tier(CostumeTierId::Magical, 3.0f);
        section->data = std::make_shared<PersistentCostumeData>();
    }

    // Builds the controller (and its released list, from the cache or the master data's fallback).
    std::shared_ptr<CostumeController> Build() {
        // The released list comes first because the evolution controller takes it, and the
        // evolution controller comes before the costume controller for the same reason. Calling
        // Build again replaces all four objects, while pointers a test took earlier still lead to
        // the old ones.
        released = std::make_shared<ReleasedCostumeController>(gameData, std::make_shared<CostumeCache>(prefs));
        tiers = std::make_shared<CostumeTierProvider>(gameData, nullptr);
        evolution = std::make_shared<EvolutionController>(section, released, birds);
        CostumeControllerServices services;
        services.MasterData = gameData;
        services.CostumeData = section;
        services.ServerTime = clock;
        services.AssetLoader = assets;
        services.ReleasedCostumes = released;
        services.Events = events;
        services.TierProvider = tiers;
        services.EventBus = bus;
        services.Logger = logger;
        services.BirdIds = birds;
        services.Progress = progress;
        services.CostumeLoader = loader;
        services.LineUpBirdScale = scales;
        services.MaterialLoader = materials;
        controller = std::make_shared<CostumeController>(std::move(services), evolution);
        return controller;
    }

    // Releases the sets and loads them into the library.
    void Library(const std::vector<Models::Costumes::Costume>& releasedSets) {
        // Keeps a controller that was already built, so a second call changes the released list
        // and loads again on the same objects.
        if (!controller) Build();
        // The manifest text, which lists the set Old as deprecated, and the released list are both
        // in place before the load starts.
        assets->texts["CostumeManifestV2"] = R"({"DeprecatedSets": ["Old"]})";
        released->SetCostumes(releasedSets);
        Runtime::Task<void> load = controller->LoadCostumeLibrary();
        // Blocks until the load has ended, so the caller can query the controller right after
        // Library returns.
        load.Wait();
    }

    // Adds an entry without looking for an existing one, so calling it twice for a part leaves two
    // entries. Use the returned reference before adding another part, since a growing list may
    // move its entries.
    OwnedCostumePart& Own(const std::string& set, const std::string& bird,
                          CostumeEvolutionTier tier = CostumeEvolutionTier::Basic, int32_t amount = 1) {
        section->data->OwnedParts.emplace_back(set, bird, amount, tier);
        return section->data->OwnedParts.back();
    }

    // Logs the name each time an event of type T is sent, which lets several event types share one
    // list and show their order. The list is captured by reference and must outlive the
    // registration; the name is copied.
    template <class T>
    void Record(std::vector<std::string>& into, const std::string& name) {
        keys.push_back(bus->RegisterHandler<T>([&into, name](const T&) { into.push_back(name); }));
    }

    std::shared_ptr<RewardTesting::FakeGameData> gameData = std::make_shared<RewardTesting::FakeGameData>();
    std::shared_ptr<CostumeSection> section = std::make_shared<CostumeSection>();
    std::shared_ptr<Prefs> prefs = std::make_shared<Prefs>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    std::shared_ptr<LiveEvents> events = std::make_shared<LiveEvents>();
    std::shared_ptr<Loader> loader = std::make_shared<Loader>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<Birds> birds = std::make_shared<Birds>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<Scales> scales = std::make_shared<Scales>();
    // None unless a test gives one.
    std::shared_ptr<ICostumeMaterialLoader> materials;
    std::shared_ptr<Run::Testing::TextAssets> assets = std::make_shared<Run::Testing::TextAssets>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    // Removing a handler needs the event type as well as the key, and the type is not kept here,
    // so a test that mixes types must know which key belongs to which.
    std::vector<GameStates::EventHandlerKey> keys;
    // These four are null until Build or Library has run.
    std::shared_ptr<ReleasedCostumeController> released;
    std::shared_ptr<CostumeTierProvider> tiers;
    std::shared_ptr<EvolutionController> evolution;
    std::shared_ptr<CostumeController> controller;
};

}  // namespace Brask::Tezra::Costumes::Testing
