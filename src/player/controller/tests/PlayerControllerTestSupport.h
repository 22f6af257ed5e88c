/*
 * Wires a real PlayerController and PlayerDataController to doubles whose answers a test sets
 * through public fields and whose records it reads back. FacadeFixture builds the chain in order:
 * files, storage provider, storage controller without connectivity, the wrapper that can throw,
 * then the two controllers, which share one clock, bus and logger. Setup needs its callbacks to
 * run before it returns, and the consent and resolver doubles ensure this by answering inside the
 * call. The card provider sits in a global service locator, so two fixtures must not overlap in
 * time.
 */
#pragma once
// A player controller over a device store in a temporary folder and a cloud that is never
// reachable, with a session, consent and version information the test steers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/Consent.h"
#include "backend/compliance/Eraser.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "player/ports/rewards/ConfiguredRewardFactory.h"
#include "player/ports/saga/FeatureGates.h"
#include "backend/config/VersionInformation.h"
#include "backend/session/FakeSessionManager.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerStorageController.h"
#include "player/controller/tests/PlayerDataControllerTestSupport.h"
#include "player/storage/FileSystem.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/StorageProvider.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player::Testing {

// The getters read the public fields at each call, so a test can change the avatar, name or age
// after the controller is built. Login is the one call held open: it is answered when the test
// runs pendingSuccess.
class SteeredSession final : public Backend::Vantor::FakeSessionManager {
public:
    // With -1 the controller falls back to the saved avatar, while 0 is taken as a real avatar id.
    int32_t avatar = -1;
    std::optional<std::string> name;
    std::optional<std::string> facebookId;
    // Old enough for no age protection; a test sets 0 to 12 to turn it on.
    int32_t age = 20;
    int logins = 0;
    // Login keeps its callbacks here until the test answers.
    Backend::Vantor::LoginSuccessDelegate pendingSuccess;

    bool IsLoggedInToVantor() override { return true; }
    int32_t AvatarId() override { return avatar; }
    std::optional<std::string> FacebookId() override { return facebookId; }
    std::optional<std::string> Name() override { return name; }
    int32_t Age() override { return age; }
    std::string PlayerId() override { return "player-1"; }
    // The error delegate, the credentials and the flag are dropped, so this double can hold a
    // login open or let it succeed but cannot report a failed one.
    void Login(Backend::Vantor::LoginSuccessDelegate onSuccess, Backend::Vantor::LoginErrorDelegate,
               std::optional<::Vantor::NetworkCredentials>, bool) override {
        ++logins;
        // Only the latest callback is kept: a second Login that got this far would replace the
        // first one, and `logins` would show it.
        pendingSuccess = std::move(onSuccess);
    }
};

// Initialize runs exactly one of its two callbacks before it returns, chosen by `succeed`, so a
// set-up that waits for the consent can finish within the same call.
class SteeredConsent final : public Backend::Compliance::IConsentController {
public:
    bool succeed = true;
    std::vector<std::pair<bool, bool>> initializeCalls;  // isExistingUser, isLoggedIn

    bool IsInitialized() const override { return false; }
    void Initialize(bool isExistingUser, bool isLoggedIn, std::function<void()> onSuccess,
                    std::function<void()> onError) override {
        // Recorded before the callback runs, so a failing initialisation is listed too.
        initializeCalls.emplace_back(isExistingUser, isLoggedIn);
        if (succeed) {
            onSuccess();
        } else {
            onError();
        }
    }
    // Neither callback is called, so code that waits for an accepted consent would never go on
    // with this double.
    void AcceptConsent(const std::string&, std::function<void()>, std::function<void()>) override {}
    std::optional<::Vantor::Consent> TryGetConsent(const std::string&) override { return std::nullopt; }
    bool IsUserConsentRequired(const std::string&) override { return false; }
    Runtime::Task<bool> UpdateAnswerAsync(std::string, ::Vantor::ConsentsAnswer) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<::Vantor::ConsentsAnswer> GetConsentAnswerAsync(std::string) override {
        return Runtime::FromResult(::Vantor::ConsentsAnswer::None);
    }
    Runtime::Task<bool> RefreshConsentsAsync() override { return Runtime::FromResult(true); }
    // Follows `succeed` like the callback form, but leaves no entry in initializeCalls.
    Runtime::Task<bool> InitializeAsync(bool, bool) override { return Runtime::FromResult(succeed); }
};

// The getters return references to the public members, so an edit made by a test shows at the next
// read. Whoever keeps such a reference needs this object to stay alive.
class FixedVersions final : public Commons::Vantor::IVersionInformation {
public:
    const Commons::Vantor::ServerVersionInformation& ServerVersionInformation() const override { return server; }
    const Commons::Vantor::ServerCardLevelInformation& ServerCardLevelInformation() const override { return cards; }
    Commons::Vantor::ServerVersionInformation server;
    Commons::Vantor::ServerCardLevelInformation cards;
};

// Costume sets the test owns and qualifies; records what it is told, in order.
class RecordingCostumes final : public Costumes::ICostumeSetController {
public:
    // Both id queries return `sets`. `owned` and `qualifying` are separate lists searched by id,
    // so a set can be owned without qualifying, or the reverse.
    std::vector<std::string> sets;
    std::vector<std::string> owned;
    std::vector<std::string> qualifying;
    // Only GetAllSetIds and OnPlayerDataReset add an entry, so the record stays short and shows
    // their order however many sets are then looked up one by one.
    std::vector<std::string> calls;

    std::vector<std::string> GetAllSetIds() override {
        calls.push_back("sets");
        return sets;
    }
    std::vector<std::string> GetAllAvailableBasicSetIds() override { return sets; }
    bool HatSetIsIncludedForSlingshotUpgrades(const std::string& setId) override { return Has(qualifying, setId); }
    void OnPlayerDataReset() override { calls.push_back("reset"); }
    bool IsEntireBasicSetOwned(const std::string& setId) override { return Has(owned, setId); }
    int32_t GetCompletedSetsCount() override { return static_cast<int32_t>(owned.size()); }

private:
    static bool Has(const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }
};

// Counts the refreshes of the erasure state.
class CountingEraserService final : public Commons::Vantor::IEraserService {
public:
    int refreshes = 0;
    ::Vantor::ErasureState ErasureState() const override { return ::Vantor::ErasureState::StateNotScheduled; }
    // Success is answered inside the call, and an empty success callback is skipped. The error
    // callback is never used.
    void RefreshErasureState(Commons::Vantor::Callback onSuccess, Commons::Vantor::Callback) override {
        ++refreshes;
        if (onSuccess) onSuccess();
    }
    void RequestErasure(Commons::Vantor::Callback, Commons::Vantor::Callback) override {}
    void CancelErasure(Commons::Vantor::Callback, Commons::Vantor::Callback) override {}
    void OpenPrivacyWeb() override {}
};

// One gate for every feature, open or not.
class OneGate final : public Saga::IFeatureGateLocator, public Saga::IFeatureGate {
public:
    bool open = false;
    std::vector<FeatureUnlock::FeatureUnlock> asked;
    std::shared_ptr<Saga::IFeatureGate> GetGate(FeatureUnlock::FeatureUnlock feature) override {
        asked.push_back(feature);
        // A shared pointer built on an empty owner points at this object without owning it, so
        // dropping it never deletes the gate. It is valid only while the OneGate lives; the
        // fixture keeps that alive through `gates`.
        return std::shared_ptr<Saga::IFeatureGate>(std::shared_ptr<void>(), this);
    }
    // The answer is the same for every feature, so `asked` is what tells which feature the caller
    // wanted.
    Saga::FeatureAccessResult RequestAccess() override { return {open, 0, {}}; }
};

// Card powers and total flock powers by bird id; records whether each ask was for the local player.
class TablePowers final : public Cards::IBirdPowers, public Flock::ITotalFlockPowers {
public:
    // A bird's bonus is its total power less its card power, so the two tables are filled in
    // pairs: 103 and 100 give 3. An id without a row makes `at` throw std::out_of_range instead of
    // counting as 0.
    std::map<std::string, int32_t> cardPower;
    std::map<std::string, int32_t> totalPower;
    std::vector<bool> localAsks;
    int32_t GetPower(int32_t mode, bool isLocalPlayer, const std::shared_ptr<Player::TEZRAUser>&,
                     const std::optional<Cards::IBirdPowers::Hatchling>&, const std::string& cardId) override {
        // Another mode marks the running test as failed, but the call still goes on and answers
        // from the table.
        EXPECT_EQ(mode, 0);
        localAsks.push_back(isLocalPlayer);
        return cardPower.at(cardId);
    }
    int32_t CalculateTotalFlockPower(const std::shared_ptr<Player::TEZRAUser>&,
                                     const std::optional<Cards::IBirdPowers::Hatchling>&, bool,
                                     const std::string& birdId) override {
        return totalPower.at(birdId);
    }
};

class ListedBirds final : public GameServer::Common::Models::Costumes::IBirdIdRepository {
public:
    std::vector<std::string> core;
    std::vector<GameServer::Common::Models::Costumes::BirdId> Get() override {
        return Get(GameServer::Common::Models::Costumes::BirdType::Core);
    }
    std::vector<GameServer::Common::Models::Costumes::BirdId> Get(
        GameServer::Common::Models::Costumes::BirdType type) override {
        std::vector<GameServer::Common::Models::Costumes::BirdId> ids;
        // Types other than core give an empty list. For core birds just the id is filled in and
        // the other fields keep their defaults.
        if (type != GameServer::Common::Models::Costumes::BirdType::Core) return ids;
        for (const auto& id : core) {
            GameServer::Common::Models::Costumes::BirdId bird;
            bird.Id = id;
            ids.push_back(bird);
        }
        return ids;
    }
};

// Records the documents whose player status went out.
class RecordingStatusAnalytics final : public Events::ILiveEventPlayerStatusAnalytics {
public:
    // These are plain addresses with no ownership. A test that compares them with a replaced
    // document must itself hold that document.
    std::vector<const ::PlayerData*> sent;
    void SendPlayerStatus(const ::PlayerData& playerData) override { sent.push_back(&playerData); }
};

// Picks the device copy, else the cloud copy; a set test hook may throw instead.
// Records what it is asked to build and builds nothing.
class RecordingRewardFactory final : public Rewards::IConfiguredRewardFactory {
public:
    std::shared_ptr<Rewards::IReward> CreateReward(const RewardDictionary& description,
                                                   GameServer::Common::Models::Rewards::RewardSource source) override {
        // The description is copied, so the record outlives the caller's dictionary. As the answer
        // is null for any input, a test has to read `built` to learn whether a reward was asked
        // for.
        built.emplace_back(description, source);
        return nullptr;
    }
    std::vector<std::pair<RewardDictionary, GameServer::Common::Models::Rewards::RewardSource>> built;
};

// Selects the device copy without comparing it to the cloud copy, and takes the cloud copy only
// when there is no device copy. With neither, the selected document is null.
class TakeLocalResolver final : public Storage::IPlayerDataMergeResolver {
public:
    std::function<void()> beforeAnswer;
    void Resolve(std::shared_ptr<::PlayerData> local, std::shared_ptr<::PlayerData> cloud,
                 Storage::MergeDoneCallback onDone, const Storage::PlayerDataMergeContext&) override {
        // Runs before the outcome is made, so a hook that throws leaves onDone uncalled and the
        // exception passes to the caller of Resolve.
        if (beforeAnswer) beforeAnswer();
        Storage::PlayerDataMergeOutcome outcome;
        outcome.LocalPlayerData = local;
        outcome.RemotePlayerData = cloud;
        outcome.SelectedPlayerData = local ? local : cloud;
        onDone(std::move(outcome));
    }
};

// A storage facade whose merge step throws, standing for a load that fails.
class ThrowingLoadStorage final : public Storage::IPlayerStorageController {
public:
    explicit ThrowingLoadStorage(std::shared_ptr<Storage::IPlayerStorageController> inner)
        : m_inner(std::move(inner)) {}
    // Starts as true; the fixture turns it off right after construction, so a test must ask for
    // the failure.
    bool throwOnLoad = true;
    Runtime::Task<Storage::PlayerDataPtr> SynchronizeWithCloudAsync(Storage::PlayerDataPtr data) override {
        return m_inner->SynchronizeWithCloudAsync(std::move(data));
    }
    void SavePublicPlayerData(Storage::PlayerDataPtr data) override { m_inner->SavePublicPlayerData(std::move(data)); }
    void UnsafeForceUploadProgressToCloudWithoutMerging(Storage::PlayerDataPtr data) override {
        m_inner->UnsafeForceUploadProgressToCloudWithoutMerging(std::move(data));
    }
    void SaveToLocalStorage(Storage::PlayerDataPtr data, std::function<void(Storage::SaveResult)> onDone) override {
        m_inner->SaveToLocalStorage(std::move(data), std::move(onDone));
    }
    void SaveToLocalStorage(const std::string& key, const std::string& data,
                            Storage::StorageProvider::SaveSuccessDelegate ok,
                            Storage::StorageProvider::SaveErrorDelegate error) override {
        // Counted before the forward, so it counts attempts whatever the inner storage answers.
        // The other overload, which takes a whole document, is not counted.
        ++keySaves;
        m_inner->SaveToLocalStorage(key, data, std::move(ok), std::move(error));
    }
    void LoadLocalDataFromDiskAndMergeWithCloud(Storage::PlayerDataConfigurationPtr config,
                                                Storage::MergeDoneCallback onDone,
                                                std::shared_ptr<Storage::IPlayerDataMergeResolver> resolver,
                                                Storage::PlayerDataMergeContext context) override {
        // Thrown straight out of the call, before the arguments are handed on, so neither the
        // resolver nor onDone is reached. LoadLocalDataFromDiskAsync does not look at the flag.
        if (throwOnLoad) throw Runtime::IOException("the save folder cannot be read");
        m_inner->LoadLocalDataFromDiskAndMergeWithCloud(std::move(config), std::move(onDone), std::move(resolver),
                                                        std::move(context));
    }
    Runtime::Task<Storage::PlayerDataPtr> LoadLocalDataFromDiskAsync(
        Storage::PlayerDataConfigurationPtr config) override {
        return m_inner->LoadLocalDataFromDiskAsync(std::move(config));
    }
    int keySaves = 0;

private:
    std::shared_ptr<Storage::IPlayerStorageController> m_inner;
};

// Members with an initialiser are made first, in the order they are declared. The constructor body
// then fills `local`, `storage`, `dataController` and `controller`, each from the ones before it.
struct FacadeFixture {
    // `files`, when given, are the device's files (rooted at `folderPath`).
    explicit FacadeFixture(const std::string& folderPath, std::shared_ptr<::DefaultFileSystemImpl> files = nullptr)
        : impl(files ? std::move(files) : std::make_shared<::DefaultFileSystemImpl>(folderPath)) {
        ::ServiceLocator<Cards::ICardProvider>::SetService(cards);
        gameData->Init(nullptr);
        local = std::make_shared<Storage::LocalClientStorageProvider>(
            std::make_shared<::FileSystem<::DefaultFileSystemImpl>>(impl), preferences, logger, impl);
        // The cloud side has no connectivity, so a document can come only from the device or be
        // newly made.
        auto device = std::make_shared<PlayerStorageController>(
            local, std::make_shared<Storage::StorageWithNoConnectivity>(),
            Storage::MakeFixedVersionInformation("1.0.0"), Storage::MakeLocatedPatchSources(), clock,
            std::make_shared<Storage::StorageControllerErrorHandler>(logger, nullptr, nullptr, nullptr), logger);
        // Both controllers get this wrapper and not `device`, so a load that throws and the count
        // of key saves cover either of them.
        storage = std::make_shared<ThrowingLoadStorage>(device);
        storage->throwOnLoad = false;
        // The data controller starts with a fresh document that was not read from the device.
        // Tests that skip Setup work on this one; Setup replaces it.
        dataController = std::make_shared<PlayerDataController>(
            std::make_shared<::PlayerData>(std::make_shared<PlayerDataConfiguration>(), false, false), gameData,
            storage, clock, Storage::MakeFixedVersionInformation("1.0.0"), energyRule, sync, bus, logger);
        PlayerController::Services services;
        services.SessionManager = session;
        services.GameData = gameData;
        services.LocalStorage = local;
        services.ServerTime = clock;
        services.VersionInformation = versions;
        services.ConsentController = consent;
        services.MergeResolver = resolver;
        services.EventManager = bus;
        services.Logger = logger;
        services.CostumeController = costumes;
        services.Eraser = std::make_shared<Commons::Vantor::EraserController>(eraserService, logger);
        services.FeatureGates = gates;
        // One double serves both power interfaces, so the card power and the total power of a bird
        // come from the same object.
        services.BirdPowers = powers;
        services.FlockPowers = powers;
        services.BirdIds = birdIds;
        services.LiveEventStatus = statusAnalytics;
        services.RewardFactory = rewardFactory;
        controller = std::make_shared<PlayerController>(services, dataController, storage);
    }
    // The locator is global and would otherwise keep this fixture's cards registered for whatever
    // runs next.
    ~FacadeFixture() { ::ServiceLocator<Cards::ICardProvider>::SetService(nullptr); }

    // Runs the login step's set-up and answers which callback ran.
    std::string Setup() {
        std::string outcome;
        // The lambdas hold the local string by reference, so they must not run after this function
        // returns. Appending shows faults in the count of answers: both callbacks give
        // "successerror", and none gives an empty string.
        controller->SetupPlayerAndSyncWithCloud([&] { outcome += "success"; }, [&] { outcome += "error"; },
                                                PlayerLoginIdentities{});
        return outcome;
    }

    std::shared_ptr<FakeCardProvider> cards = std::make_shared<FakeCardProvider>();
    std::shared_ptr<GameDataProvider> gameData = std::make_shared<GameDataProvider>(nullptr);
    std::shared_ptr<Commons::Logging::Testing::FakeDebugLogger> logger =
        std::make_shared<Commons::Logging::Testing::FakeDebugLogger>();
    std::shared_ptr<Storage::Testing::MemoryObjectStore> preferences =
        std::make_shared<Storage::Testing::MemoryObjectStore>();
    std::shared_ptr<::DefaultFileSystemImpl> impl;
    std::shared_ptr<Storage::LocalClientStorageProvider> local;
    std::shared_ptr<ThrowingLoadStorage> storage;
    std::shared_ptr<Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<RunEnergyRule> energyRule = std::make_shared<RunEnergyRule>();
    std::shared_ptr<CountingSynchronizer> sync = std::make_shared<CountingSynchronizer>();
    std::shared_ptr<GameStates::IEventManager> bus = std::make_shared<Storage::Testing::TestEventManager>();
    // Built from `bus`, so it must stay declared after it.
    RecordingBus recorder{bus};
    std::shared_ptr<SteeredSession> session = std::make_shared<SteeredSession>();
    std::shared_ptr<SteeredConsent> consent = std::make_shared<SteeredConsent>();
    std::shared_ptr<FixedVersions> versions = std::make_shared<FixedVersions>();
    std::shared_ptr<TakeLocalResolver> resolver = std::make_shared<TakeLocalResolver>();
    std::shared_ptr<RecordingCostumes> costumes = std::make_shared<RecordingCostumes>();
    std::shared_ptr<CountingEraserService> eraserService = std::make_shared<CountingEraserService>();
    std::shared_ptr<OneGate> gates = std::make_shared<OneGate>();
    std::shared_ptr<TablePowers> powers = std::make_shared<TablePowers>();
    std::shared_ptr<ListedBirds> birdIds = std::make_shared<ListedBirds>();
    std::shared_ptr<RecordingStatusAnalytics> statusAnalytics = std::make_shared<RecordingStatusAnalytics>();
    std::shared_ptr<RecordingRewardFactory> rewardFactory = std::make_shared<RecordingRewardFactory>();
    std::shared_ptr<PlayerDataController> dataController;
    std::shared_ptr<PlayerController> controller;
};

}  // namespace Brask::Tezra::Player::Testing
