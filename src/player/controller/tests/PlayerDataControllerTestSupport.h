/*
 * Wires a real PlayerDataController to the fakes, so a test can call it or send events over the
 * shared bus and then read the outcome from the document, the counters or the recorded events. The
 * fakes finish at once: the counted save reports success before it returns, and tasks come back
 * with their result already set. The card provider is reached through the global service locator
 * instead of the constructor, so the fixture sets that slot when built and empties it when
 * destroyed. A fixture nested inside another therefore leaves the slot empty for the outer one.
 */
#pragma once
// A player data controller over fakes: an in-memory storage controller that
// counts saves and forced uploads, a cloud synchroniser that counts its runs,
// a card provider of a few birds and spells, a run-energy rule by run type,
// the default master configuration and a bus that records what is sent.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PlayerDataChanged.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/GameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/storage/StorageNeighbours.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player::Testing {

// The level is derived from the tokens on each call, so adding tokens needs no separate
// recalculation: 25 tokens give 1 + 25 / 10 = level 3.
class FakeCard final : public Cards::Card {
public:
    FakeCard(std::string id, bool spell, int32_t tokens) : m_tokens(tokens) {
        m_template.IsSpell = spell;
        m_template.Identifier = std::move(id);
    }
    const Cards::CardTemplate& CardTemplate() const override { return m_template; }
    // One level per 10 tokens.
    int32_t Level() const override { return 1 + m_tokens / 10; }
    int32_t Tokens() const override { return m_tokens; }
    int32_t ScoreMultiplier() const override { return scoreMultiplier; }
    void AddTokensAndRecalculateLevel(int32_t amount) override { m_tokens += amount; }
    // The source, reward type and details are dropped, so this changes the card exactly as the
    // plain overload does.
    void AddTokensAndRecalculateLevelAnalytics(GameServer::Common::Models::Rewards::RewardSource, int32_t amount,
                                               GameServer::Common::Models::Rewards::RewardType,
                                               const std::optional<RepickDetails>&,
                                               const std::optional<std::map<std::string, std::string>>&) override {
        m_tokens += amount;
    }

    int32_t scoreMultiplier = 0;

private:
    Cards::CardTemplate m_template;
    int32_t m_tokens;
};

class FakeCardProvider final : public Cards::ICardProvider {
public:
    // Ids outside these two sets count as unknown. A test can insert more before it needs them.
    std::set<std::string> birds{"DarEzid", "BlueBird", "YellowBird", "GuestBird"};
    std::set<std::string> spells{"Chili", "Blizzard"};
    // The level argument is ignored: CreateCard("Chili", 8, 0) gives a level 1 card, because the
    // level follows from the tokens. An unknown id gives null, which the caller has to handle.
    std::shared_ptr<Cards::Card> CreateCard(const std::string& id, int32_t, int32_t tokens) override {
        if (birds.count(id)) return std::make_shared<FakeCard>(id, false, tokens);
        if (spells.count(id)) return std::make_shared<FakeCard>(id, true, tokens);
        return nullptr;
    }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
};

class InMemoryStorage final : public Storage::IPlayerStorageController {
public:
    // Counts the overload that takes a document. The overload that takes two strings does nothing
    // and leaves this unchanged.
    int saves = 0;
    int forceUploads = 0;
    // The document as JSON at the moment of the last save, so a test can tell a change made before
    // the save from one made after it.
    std::string lastSavedText;
    Runtime::Task<Storage::PlayerDataPtr> SynchronizeWithCloudAsync(Storage::PlayerDataPtr data) override {
        return Runtime::FromResult(data);
    }
    void SavePublicPlayerData(Storage::PlayerDataPtr) override {}
    void UnsafeForceUploadProgressToCloudWithoutMerging(Storage::PlayerDataPtr) override { ++forceUploads; }
    // Calls onDone before returning and always with success, so code that waits for the save
    // continues within the same call. Both data and onDone must be set.
    void SaveToLocalStorage(Storage::PlayerDataPtr data, std::function<void(Storage::SaveResult)> onDone) override {
        ++saves;
        lastSavedText = data->GetCombinedPlayerDataJson();
        onDone(Storage::SaveResult::Success);
    }
    void SaveToLocalStorage(const std::string&, const std::string&, Storage::StorageProvider::SaveSuccessDelegate,
                            Storage::StorageProvider::SaveErrorDelegate) override {}
    // Never calls the merge callback, so a caller waiting for it would get no answer.
    void LoadLocalDataFromDiskAndMergeWithCloud(Storage::PlayerDataConfigurationPtr, Storage::MergeDoneCallback,
                                                std::shared_ptr<Storage::IPlayerDataMergeResolver>,
                                                Storage::PlayerDataMergeContext) override {}
    // Finishes with a null document, as if nothing were stored on disk.
    Runtime::Task<Storage::PlayerDataPtr> LoadLocalDataFromDiskAsync(Storage::PlayerDataConfigurationPtr) override {
        return Runtime::FromResult(Storage::PlayerDataPtr());
    }
};

class CountingSynchronizer final : public Storage::IPlayerDataCloudSynchronizer {
public:
    int runs = 0;
    Storage::CloudSyncStatus SyncStatus() const override { return Storage::CloudSyncStatus::Ready; }
    Runtime::Task<Storage::PlayerDataSyncResult> SynchronizeAsync(Storage::PlayerDataPtr data) override {
        ++runs;
        // Hands back the same document it was given, so a run never replaces the player's data.
        return Runtime::FromResult(Storage::PlayerDataSyncResult{data, false});
    }
};

// Factory and provider in one object. Create returns the object itself through shared_from_this,
// so it must be owned by a shared_ptr.
class RunEnergyRule final : public Ports::Game::ICanLoseEnergyProviderFactory,
                            public Ports::Game::ICanLoseEnergyProvider,
                            public std::enable_shared_from_this<RunEnergyRule> {
public:
    // Run types that cost no energy. While it is empty, each run type costs energy.
    std::set<Run::RunType> free;
    std::shared_ptr<Ports::Game::ICanLoseEnergyProvider> Create() override { return shared_from_this(); }
    bool CanLoseEnergyOnRunStarted(Run::RunType runType) override { return free.count(runType) == 0; }
};

// Records every event of the listed types that goes over the bus.
class RecordingBus {
public:
    explicit RecordingBus(std::shared_ptr<GameStates::IEventManager> bus) : m_bus(std::move(bus)) {}
    // Call this before sending, since earlier events are not in the list. The reference stays
    // valid for the recorder's lifetime, and a second call for the same type starts a separate
    // list.
    template <class T>
    std::vector<T>& Record() {
        auto list = std::make_shared<std::vector<T>>();
        // The handler holds its own share of the list, so an event arriving after the recorder is
        // gone still has somewhere to go.
        m_bus->RegisterHandler<T>(std::function<void(const T&)>([list](const T& e) { list->push_back(e); }));
        m_keep.push_back(list);
        return *list;
    }

private:
    std::shared_ptr<GameStates::IEventManager> m_bus;
    // The void pointers let lists of different event types share one vector and still be destroyed
    // correctly.
    std::vector<std::shared_ptr<void>> m_keep;
};

struct ControllerFixture {
    ControllerFixture() {
        ::ServiceLocator<Cards::ICardProvider>::SetService(cards);
        gameData->Init(nullptr);
        // Player prefs are not part of the fixture, so a value from an earlier test would
        // otherwise still be there.
        Engine::PlayerPrefs::DeleteKey(PlayerDataController::STARS_GAINED_KEY);
        controller = std::make_shared<PlayerDataController>(document, gameData, storage, clock,
                                                            Storage::MakeFixedVersionInformation("9.9.9"), energyRule,
                                                            sync, bus, logger, neighbours);
        controller->LateInit(false);
        // Drops whatever LateInit saved, so a test counts from zero.
        storage->saves = 0;
    }
    ~ControllerFixture() { ::ServiceLocator<Cards::ICardProvider>::SetService(nullptr); }

    Configuration::TweakDataConfiguration& Tweak() { return *gameData->TweakData(); }
    // Asks the controller each time instead of keeping a reference, because a reset can replace
    // the document.
    PlayerProgress& Progress() { return *controller->GetProgress(); }
    Player::Wallet& Wallet() { return *controller->GetWallet(); }
    template <class T>
    void Send(const T& event) {
        bus->Send(event);
    }

    std::shared_ptr<FakeCardProvider> cards = std::make_shared<FakeCardProvider>();
    std::shared_ptr<GameDataProvider> gameData = std::make_shared<GameDataProvider>(nullptr);
    std::shared_ptr<InMemoryStorage> storage = std::make_shared<InMemoryStorage>();
    std::shared_ptr<Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Commons::ServerTime::MockServerTime>(1);
    std::shared_ptr<RunEnergyRule> energyRule = std::make_shared<RunEnergyRule>();
    std::shared_ptr<CountingSynchronizer> sync = std::make_shared<CountingSynchronizer>();
    std::shared_ptr<GameStates::IEventManager> bus = std::make_shared<Storage::Testing::TestEventManager>();
    std::shared_ptr<Commons::Logging::Testing::FakeDebugLogger> logger =
        std::make_shared<Commons::Logging::Testing::FakeDebugLogger>();
    Ports::PlayerDataNeighbours neighbours;
    std::shared_ptr<::PlayerData> document =
        std::make_shared<::PlayerData>(std::make_shared<PlayerDataConfiguration>(), false, false);
    // Must be declared after bus, since members are initialised in this order.
    RecordingBus recorder{bus};
    // Declared last, so the fixture lets go of it before the fakes it was built with.
    std::shared_ptr<PlayerDataController> controller;
};

}  // namespace Brask::Tezra::Player::Testing
