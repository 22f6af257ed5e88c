// The whole client against a game server whose data is wrong: the gateway's key exchange and its
// sealed blueprints, a blueprint older than the one the client holds, and the resource upload of
// the cloud save. Each row states what the player sees and what the saved document and the server
// hold afterwards; the player is driven by the engine's scripted input only.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "client/tests/CompositionRootFixture.h"
#include "client/tests/FaultTable.h"
#include "client/tests/FetchedAppConfiguration.h"
#include "client/tests/OnlineWalk.h"
#include "engine/ui/widgets/EventSystem.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerData.h"
#include "player/document/Wallet.h"
#include "player/storage/StorageController.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/ports/tower_of_fortune/TowerConfig.h"
#include "testing/ExpectLoggedErrors.h"
#include "testing/server/Faults.h"
#include "testing/server/GatewayKeyExchange.h"

namespace {

using namespace Brask::Tezra;
using Brask::Tezra::Testing::Server::Fault;
using Brask::Tezra::Testing::Server::FaultInjector;
using Brask::Tezra::Testing::Server::GatewayKeyExchange;
using ::ClientTests::RowName;
using namespace std::chrono_literals;

constexpr const char* kTowerId = "test-tower";
constexpr const char* kKeyLine = "POST /game/1/encryption/key";

int32_t Gems() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->Gems : -1;
}

class ServerDataWalk : public ClientTests::OnlineWalkTest {
protected:
    explicit ServerDataWalk(const std::string& folder) : OnlineWalkTest(folder) {}

    // The gems of the player document as the device holds it, read back through the storage; -1
    // when it does not read.
    int32_t SavedGems() {
        if (!container) return -1;
        auto load = container->Resolve<Player::Storage::IPlayerStorageController>()->LoadLocalDataFromDiskAsync(
            std::make_shared<Player::PlayerDataConfiguration>());
        FramesUntil([&load] { return load.IsCompleted(); }, 600);
        if (!load.IsCompletedSuccessfully() || !load.Result() || !load.Result()->Wallet) return -1;
        return load.Result()->Wallet->Gems;
    }

    std::shared_ptr<Online::IBlueprintClients> Blueprints() {
        auto provider =
            container ? container->Resolve<Online::IApiGatewayClientProvider<Online::IBlueprintClients>>() : nullptr;
        return provider ? provider->GetClient() : nullptr;
    }

    // The sealed tower the client holds (null for none), read as the tower's dealer reads it.
    std::shared_ptr<RezidEdUrereru::TowerConfig> HeldTower() {
        auto clients = Blueprints();
        auto family = clients ? clients->EncryptedRezidEdUrereru() : nullptr;
        if (!family) return nullptr;
        auto reading = family->GetAsync(kTowerId);
        if (!FramesUntil([&reading] { return reading.IsCompleted(); }, 3000) || !reading.IsCompletedSuccessfully())
            return nullptr;
        return reading.Result();
    }
};

// The gateway's security at start-up, with the master configuration's blueprint preload on, so
// that start-up reads the sealed family (the Tower of Fortune's towers) through the key exchange.
// A key exchange or a sealed answer that does not open leaves the family as the device held it
// (nothing, on a first start), start-up lands within its request time-outs, the player document
// is whole; the next start against a sound server opens the family.
struct KeyRow {
    const char* name;
    std::function<void(GatewayKeyExchange&)> breakIt;
    // The one error the failed decryption logs.
    const char* logged;
};

void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

std::vector<KeyRow> KeyRows() {
    return {
        {"RSA block for another key", [](GatewayKeyExchange& keys) { keys.foreignKey = true; },
         "decryption failed: The data could not be decrypted."},
        {"key document that does not read", [](GatewayKeyExchange& keys) { keys.document = "{\"Key\":"; },
         "decryption failed: The AES key document does not read"},
        // A fixed key: with a random one, bytes sealed with another key now and then end in a
        // valid padding.
        {"AES document that does not open",
         [](GatewayKeyExchange& keys) {
             keys.Use(std::vector<uint8_t>(32, uint8_t{1}), std::vector<uint8_t>(16, uint8_t{2}));
             keys.sealWithOtherKey = true;
         },
         "decryption failed: Padding is invalid"},
        // Retried after the back-off, as every failed request.
        {"key exchange answering 500", [](GatewayKeyExchange& keys) { keys.status = 500; },
         "decryption failed: Exception of type 'Brask.Commons.System.Net.ServerException'"},
    };
}

class GatewaySecurityAtStartUp : public ServerDataWalk, public testing::WithParamInterface<KeyRow> {
protected:
    GatewaySecurityAtStartUp() : ServerDataWalk("tezra-fault-table-keys") {}
};

TEST_P(GatewaySecurityAtStartUp, StartUpLandsWithoutTheSealedFamilyAndTheNextStartOpensIt) {
    const KeyRow& row = GetParam();
    ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(
        ClientTests::ShippedAppConfigurationWith(R"({"TezraServerConfiguration":{"PreloadBlueprints":true}})")));
    row.breakIt(server.Keys());
    const auto start = std::chrono::steady_clock::now();
    bool landed = false;
    std::shared_ptr<RezidEdUrereru::TowerConfig> held;
    size_t errors = 0;
    {
        TestSupport::ExpectLoggedErrors failedDecryptions(row.logged);
        landed = StartOnStartScreen(30000) && std::chrono::steady_clock::now() <= start + 30s;
        Step("start screen, key exchange broken");
        held = HeldTower();
        errors = failedDecryptions.Count();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const size_t exchanges = ClientTests::CountLines(server.Lines(), kKeyLine);
    std::printf("tezra: fault table, start-up, %s: landed %s after %.1f s, %zu key exchanges, %zu errors logged\n",
                row.name, landed ? "yes" : "no", seconds, exchanges, errors);
    EXPECT_TRUE(landed) << row.name << ": the player sees the start screen within 30 s";
    EXPECT_TRUE(Engine::Widgets::EventSystem::InputEnabled()) << row.name;
    EXPECT_GE(exchanges, 1u) << row.name << ": start-up asked for the key";
    EXPECT_EQ(errors, 1u) << row.name << ": one error, the failed decryption";
    EXPECT_EQ(held, nullptr) << row.name << ": nothing of what did not open is held";
    const int32_t gems = Gems();
    EXPECT_GT(gems, 0);
    EXPECT_EQ(SavedGems(), gems) << row.name << ": the saved document is whole";

    CloseApplication();
    Step("application closed");
    const size_t errorsBefore = Errors().size();
    server.Keys().Reset();
    server.Http().ClearRequests();
    ASSERT_TRUE(StartOnStartScreen()) << row.name;
    Step("start screen, key exchange sound");
    held = HeldTower();
    ASSERT_NE(held, nullptr) << row.name << ": the next start opens the sealed family";
    ASSERT_EQ(held->Floors.size(), 1u);
    EXPECT_EQ(held->Floors[0].Cards.at(0).Rewards.at(0).Amount, 100);
    EXPECT_GE(ClientTests::CountLines(server.Lines(), kKeyLine), 1u);
    EXPECT_EQ(Gems(), gems) << row.name;
    EXPECT_EQ(SavedGems(), gems) << row.name;
    EXPECT_EQ(Errors().size(), errorsBefore) << row.name << ": the sound start logs no error";
}

INSTANTIATE_TEST_SUITE_P(Rows, GatewaySecurityAtStartUp, testing::ValuesIn(KeyRows()), RowName<KeyRow>);

}  // namespace

namespace {

// A blueprint older than the one the client holds: the season pass's season, cached at a first
// start, is answered at the next start as an update of an earlier version (its ModifiedAt a month
// before the held one's, its last tier not yet there). A refresh takes every record the server
// answers in place of the held one of its id, whatever its time: the client holds the older
// season and its screen shows the older season's tiers; nothing crashes, no error is logged. The
// refresh after it asks for changes after the older record's time, so a sound server's answer
// puts the newer season back.
constexpr const char* kSeasonFamily = "game/1/seasonpass/blueprint";
constexpr const char* kSeasonUpdatesLine = "GET /game/1/seasonpass/blueprint/updates/";

class OlderBlueprint : public ServerDataWalk {
protected:
    OlderBlueprint() : ServerDataWalk("tezra-fault-table-older-blueprint") {}

    static SeasonPass::MainScreen::MainScreenView* Screen() {
        return Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
    }

    // The season's record a month older, without its last tier, as an update answer.
    std::string OlderSeasonAnswer() {
        nlohmann::ordered_json season = nlohmann::ordered_json::parse(server.FamilyItems(kSeasonFamily)).at(0);
        season["ModifiedAt"] = "2026-05-01T00:00:00Z";
        season["Tiers"].erase(season["Tiers"].size() - 1);
        return nlohmann::ordered_json{{"UpdatedItems", {season}}, {"AllItemInfos", {{{"Id", season["Id"]}}}}}.dump();
    }

    // The tiers of the season the client holds (-1 when it holds none).
    int HeldTiers() {
        auto clients = Blueprints();
        auto family = clients ? clients->SeasonPass() : nullptr;
        if (!family) return -1;
        auto reading = family->GetAllAsync(Runtime::CancellationToken::None());
        if (!FramesUntil([&reading] { return reading.IsCompleted(); }, 3000) || !reading.IsCompletedSuccessfully() ||
            reading.Result().size() != 1)
            return -1;
        return static_cast<int>(reading.Result()[0]->Tiers.size());
    }

    // From the start screen to the season pass's rewards tab; the reward groups it shows, -1 when
    // it did not open.
    int ShownTierGroups() {
        if (!FramesUntil([] {
                auto* button = Engine::GameObject::Find("SeasonPassButton");
                return button != nullptr && button->ActiveInHierarchy();
            }))
            return -1;
        FramesUntil([] { return false; }, 2);
        if (!Press("SeasonPassButton") ||
            !FramesUntil([] { return Screen() != nullptr && InState(Code::System::GameState::SeasonPass); }))
            return -1;
        Step("season pass");
        SeasonPass::MainScreen::MainScreenView* view = Screen();
        if (!view->m_rewardsTabView->GameObject()->ActiveSelf()) {
            if (!Press(view->m_rewardsTabToggle->GameObject()) ||
                !FramesUntil([view] { return view->m_rewardsTabView->GameObject()->ActiveSelf(); }))
                return -1;
        }
        FramesUntil([view] { return view->m_rewardsTabView->GroupCount() > 0; });
        return static_cast<int>(view->m_rewardsTabView->GroupCount());
    }
};

TEST_F(OlderBlueprint, TheOlderSeasonTakesTheNewerOnesPlaceUntilTheServerAnswersTheNewerAgain) {
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, the season cached");
    ASSERT_EQ(HeldTiers(), 3);
    CloseApplication();

    FaultInjector::Inject(server.Http(), kSeasonUpdatesLine, Fault::OtherBody(OlderSeasonAnswer()));
    ASSERT_TRUE(StartOnStartScreen()) << "an older blueprint does not stop start-up";
    Step("start screen, the older season answered");
    EXPECT_EQ(HeldTiers(), 2) << "the answered record is held, older or not";
    EXPECT_EQ(ShownTierGroups(), 2) << "the season pass shows the season the client holds";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    CloseApplication();

    FaultInjector::Clear(server.Http(), kSeasonUpdatesLine);
    server.Http().ClearRequests();
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, the server sound");
    // (Another reader of the family, with no copy on the device, asks for all of it at each start.)
    EXPECT_EQ(ClientTests::CountLines(server.LinesUnder("/game/1/seasonpass/blueprint/updates/"),
                                      "updatesAfter=2026-05-01T00"),
              1u)
        << "the refresh asks for changes after the record the client holds";
    EXPECT_EQ(HeldTiers(), 3) << "the newer season is back";
    EXPECT_EQ(ShownTierGroups(), 3);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace
