// The whole client against a game server whose data is wrong: the gateway's key exchange and its
// sealed blueprints (at start-up and in the tower's play), a blueprint older than the one the
// client holds, the clock against the season's window, and the resource upload of the cloud save.
// Each row states what the player sees and what the saved document and the server hold
// afterwards; the player is driven by the engine's scripted input only.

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

#include "client/tests/FaultTable.h"
#include "client/tests/FetchedAppConfiguration.h"
#include "client/tests/OnlineWalk.h"
#include "client/tests/TowerOfFortuneWalk.h"
#include "client/tests/WalkDriver.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Localization.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/document/Wallet.h"
#include "player/storage/StorageController.h"
#include "profile_screens/save_conflict/GUIPlayerDataResolver.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/ports/tower_of_fortune/TowerConfig.h"
#include "shell/start_screen/GUIOptions.h"
#include "testing/ExpectLoggedErrors.h"
#include "testing/server/Faults.h"
#include "testing/server/GatewayKeyExchange.h"
#include "testing/server/TestGameServerTowerOfFortune.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GUIErrorPopup.h"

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

    // The player document as the device holds it, read back through the storage; null when it
    // does not read.
    std::shared_ptr<PlayerData> Saved() {
        if (!container) return nullptr;
        auto load = container->Resolve<Player::Storage::IPlayerStorageController>()->LoadLocalDataFromDiskAsync(
            std::make_shared<Player::PlayerDataConfiguration>());
        FramesUntil([&load] { return load.IsCompleted(); }, 600);
        return load.IsCompletedSuccessfully() ? load.Result() : nullptr;
    }

    // The gems of the saved player document; -1 when it does not read.
    int32_t SavedGems() {
        std::shared_ptr<PlayerData> saved = Saved();
        return saved && saved->Wallet ? saved->Wallet->Gems : -1;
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
        if (!ShowTab(view->m_rewardsTabView->GameObject(), view->m_rewardsTabToggle->GameObject())) return -1;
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

namespace {

// The cloud save, pressed on the options screen. The player document goes to the backend
// platform's storage, not to the game server: the local binding keeps its copy in memory for the
// run and never answers a conflict, so the save-conflict popup is not reached this way. Then the
// wallet's resources go to the game server ("POST /game/1/player-resources/range", each resource
// set to the quantity the wallet holds); an error of that upload is swallowed and the push counts
// as done. Under a fault on the upload the press ends, the wallet and the saved document keep the
// player's gems, and the server keeps its balance (or takes the wallet's, where the endpoint ran
// and only its answer was lost). A second press in the same run is taken once the first has given
// the options layer back, and so is a press after a restart: each pushes when the document is no
// longer synchronised with the cloud (what the run changed in it since decides) and its sound
// upload carries the wallet to the server, or says the progress is already saved and uploads
// nothing.
constexpr const char* kUploadLine = "POST /game/1/player-resources/range";

struct UploadRow {
    const char* name;
    Fault fault;
    bool gone = false;
    // Whether the server took the wallet's gems all the same (the endpoint ran).
    bool taken = false;
    // The upload's attempts that reach the server.
    size_t attempts = 3;
    bool shortTimeOuts = false;
    std::chrono::seconds within = 30s;
};

void PrintTo(const UploadRow& row, std::ostream* out) { *out << row.name; }

std::vector<UploadRow> UploadRows() {
    return {
        // Retried after the back-off, as every failed request.
        {"500", Fault::Answering(500), false, false, 3},
        {"reset mid-answer", Fault::ResetMidAnswer(), false, true, 3},
        {"no answer, 2 s time-out", Fault::NoAnswer(), false, false, 3, true},
        // Gone during the press (its attempts are refused) and back for the next.
        {"server gone and back", Fault{}, true, false, 0},
    };
}

// The options' cloud save as a player presses it, for the walks that upload the document.
class CloudSaveWalk : public ServerDataWalk {
protected:
    explicit CloudSaveWalk(const std::string& folder) : ServerDataWalk(folder) {}

    static StartScreen::GUIOptionsCloudSyncButton* CloudButton() {
        auto* button = Engine::Object::FindObjectOfType<StartScreen::GUIOptionsCloudSyncButton>();
        return button != nullptr && button->GameObject()->ActiveInHierarchy() ? button : nullptr;
    }

    bool OpenOptions() {
        if (!FramesUntil([] {
                auto* button = Engine::GameObject::Find("OptionsButton");
                return button != nullptr && button->ActiveInHierarchy();
            }))
            return false;
        FramesUntil([] { return false; }, 2);
        if (!Press("OptionsButton") || !FramesUntil([] { return CloudButton() != nullptr; })) return false;
        Step("options");
        return true;
    }

    // Whether the cloud save takes a press: the options layer is not held by an earlier press
    // (which keeps it until the news come back, seconds after its push ended).
    static bool TakesPresses() {
        StartScreen::GUIOptionsCloudSyncButton* button = CloudButton();
        auto core = ServiceLocator<UI::UICore>::Service();
        if (button == nullptr || button->m_button.Get() == nullptr || !core || !core->Coordinator()) return false;
        const std::shared_ptr<UI::GUI::ButtonImpl>& impl = button->m_button->EnabledButtonImpl();
        return impl && impl->Layer() && core->Coordinator()->IsInteractionAllowed(impl->Layer().get(), impl.get());
    }

    static std::string AdvisorText() {
        auto core = ServiceLocator<UI::UICore>::Service();
        UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
        return advisor != nullptr ? advisor->CurrentText() : std::string();
    }

    // A press on the cloud save once it takes one; true when the press was taken and the push it
    // starts has ended within `frames`. `pushed`, when given, tells what the advisor said: that the
    // press pushes the document ("Facebook-Connecting-Message") or that it finds it already saved.
    bool PressCloudSave(int frames, bool* pushed = nullptr) {
        if (!FramesUntil(TakesPresses, 1200)) {
            ADD_FAILURE() << "the cloud save takes no press";
            return false;
        }
        if (!Press(CloudButton()->m_button->GameObject())) return false;
        Step("options, cloud save");
        // The press's handler holds the layer until its news come back.
        if (!FramesUntil([] { return !TakesPresses(); }, 120)) {
            ADD_FAILURE() << "the cloud save did not take the press";
            return false;
        }
        if (pushed != nullptr) {
            const std::string pushing = Engine::Widgets::Localization::Get("Facebook-Connecting-Message");
            const std::string saved = Engine::Widgets::Localization::Get("Facebook-Progression-Already-Saved");
            if (!FramesUntil([&] { return AdvisorText() == pushing || AdvisorText() == saved; }, 600)) {
                ADD_FAILURE() << "the advisor says \"" << AdvisorText() << "\" after the press";
                return false;
            }
            *pushed = AdvisorText() == pushing;
        }
        return FramesUntil([] { return CloudButton() != nullptr && !CloudButton()->InProgress(); }, frames);
    }

    int64_t ServerGems() { return server.Resource(server.Players().front(), "HardCurrency"); }
};

class CloudSaveUpload : public CloudSaveWalk, public testing::WithParamInterface<UploadRow> {
protected:
    CloudSaveUpload() : CloudSaveWalk("tezra-fault-table-cloud-save") {}
};

TEST_P(CloudSaveUpload, NothingOfThePlayersIsLostAndThePushOfTheNextRunCarriesTheWallet) {
    const UploadRow& row = GetParam();
    ASSERT_TRUE(row.shortTimeOuts ? StartOnStartScreen<ClientTests::ShortTimeOutScope>() : StartOnStartScreen());
    ASSERT_TRUE(OpenOptions());
    const int32_t gems = Gems();
    const int64_t serverGems = ServerGems();
    ASSERT_NE(gems, serverGems) << "the wallet differs from the server's balance, so an upload shows";

    if (row.gone) server.Http().GoAway();
    else FaultInjector::Inject(server.Http(), kUploadLine, row.fault);
    const auto start = std::chrono::steady_clock::now();
    const bool ended = PressCloudSave(static_cast<int>(row.within.count()) * 1000) &&
                       std::chrono::steady_clock::now() <= start + row.within;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const size_t attempts = ClientTests::CountLines(server.Lines(), kUploadLine);
    std::printf(
        "tezra: fault table, cloud save, %s: ended %s after %.1f s, %zu uploads, wallet %d, saved %d, server %lld "
        "(was %lld)\n",
        row.name, ended ? "yes" : "no", seconds, attempts, Gems(), SavedGems(), static_cast<long long>(ServerGems()),
        static_cast<long long>(serverGems));
    EXPECT_TRUE(ended) << row.name << ": the press ends within " << row.within.count() << " s";
    EXPECT_TRUE(Engine::Widgets::EventSystem::InputEnabled()) << row.name;
    EXPECT_EQ(attempts, row.attempts) << row.name;
    EXPECT_EQ(Gems(), gems) << row.name << ": the wallet keeps the player's gems";
    EXPECT_EQ(SavedGems(), gems) << row.name << ": the saved document too";
    EXPECT_EQ(ServerGems(), row.taken ? gems : serverGems) << row.name;

    if (row.gone) server.Http().ComeBack();
    else FaultInjector::Clear(server.Http(), kUploadLine);
    // Taken once the first press has given the layer back. Whether the document is still
    // synchronised with the cloud then depends on what the run changed in it since: a press that
    // pushes uploads once more and carries the wallet, one that finds it saved uploads nothing.
    bool pushed = false;
    ASSERT_TRUE(PressCloudSave(30000, &pushed)) << row.name;
    size_t uploads = row.attempts + (pushed ? 1 : 0);
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), kUploadLine), uploads) << row.name;
    EXPECT_EQ(ServerGems(), pushed || row.taken ? gems : serverGems) << row.name;
    EXPECT_EQ(SavedGems(), gems) << row.name;

    CloseApplication();
    Step("application closed");
    ASSERT_TRUE(StartOnStartScreen()) << row.name;
    EXPECT_EQ(Gems(), gems) << row.name;
    ASSERT_TRUE(OpenOptions());
    const bool pushedBefore = pushed;
    ASSERT_TRUE(PressCloudSave(30000, &pushed)) << row.name;
    uploads += pushed ? 1 : 0;
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), kUploadLine), uploads) << row.name;
    EXPECT_EQ(ServerGems(), pushed || pushedBefore || row.taken ? gems : serverGems)
        << row.name << ": a sound upload carries the wallet";
    EXPECT_EQ(SavedGems(), gems) << row.name;
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << row.name << ": the failed upload is a warning, not an error";
}

INSTANTIATE_TEST_SUITE_P(Rows, CloudSaveUpload, testing::ValuesIn(UploadRows()), RowName<UploadRow>);

}  // namespace

namespace {

// The clock against the season's window. The game server's answers carry no time the client reads:
// the client's clock is the backend platform's network time (the local binding reads the device's
// universal time), counted on with the device's monotonic clock. A clock far ahead of or behind
// the server's data is the season's window far on one side of the clock, so the rows put the
// season there: ended ten years ago, starting in ten years, ended an hour ago within its grace
// period, and ending a few seconds into the visit of the start screen.
struct ClockRow {
    const char* name;
    // The season's start, end and grace period's end, in hours from now.
    double startHours, endHours, graceEndHours;
    // Whether the start screen's season pass button shows, once the start screen is up.
    bool buttonShown;
    // Whether the button shows and then goes during the visit: the countdown's end runs the
    // season's end flow (it crashed the client before the countdown kept its expiry alive).
    bool hidesDuringVisit = false;
};

void PrintTo(const ClockRow& row, std::ostream* out) { *out << row.name; }

std::vector<ClockRow> ClockRows() {
    constexpr double Year = 365.0 * 24;
    return {
        {"clock far ahead: the season ended ten years ago", -11 * Year, -10 * Year, -10 * Year + 7 * 24, false},
        {"clock far behind: the season starts in ten years", 10 * Year, 11 * Year, 11 * Year + 7 * 24, false},
        {"the season ended an hour ago, in its grace period", -24, -1, 7 * 24, false},
        {"the season running", -24, 24, 8 * 24, true},
        // The season's times are taken from the time of the blueprint's read.
        {"the season ends during the visit", -24, 8.0 / 3600, 7 * 24, false, true},
    };
}

class ClockAgainstTheSeason : public ServerDataWalk, public testing::WithParamInterface<ClockRow> {
protected:
    ClockAgainstTheSeason() : ServerDataWalk("tezra-fault-table-clock") {}

    static std::string At(Runtime::DateTime now, double hours) {
        // (Called on the server's threads too.)
        return now.AddHours(hours).ToString("yyyy-MM-ddTHH:mm:ss") + "Z";
    }
};

TEST_P(ClockAgainstTheSeason, TheSeasonPassOpensOnlyWhileTheClockIsInTheSeason) {
    const ClockRow& row = GetParam();
    Brask::Tezra::Testing::Server::LoopbackHttpServer* http = &server.Http();
    http->Intercept(kSeasonUpdatesLine, [http, row](const Brask::Tezra::Testing::Server::HttpRequest& request) {
        Brask::Tezra::Testing::Server::HttpAnswer answer = http->EndpointAnswer(request);
        const Runtime::DateTime now = Runtime::DateTime::UtcNow();
        nlohmann::ordered_json updates = nlohmann::ordered_json::parse(answer.Body);
        for (auto& season : updates.at("UpdatedItems")) {
            season["StartTime"] = At(now, row.startHours);
            season["EndTime"] = At(now, row.endHours);
            season["GracePeriodEndTime"] = At(now, row.graceEndHours);
        }
        answer.Body = updates.dump();
        return std::optional<Brask::Tezra::Testing::Server::HttpAnswer>(answer);
    });
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    const auto shown = [] {
        auto* button = Engine::GameObject::Find("SeasonPassButton");
        return button != nullptr && button->ActiveInHierarchy();
    };
    // The button shows once the start screen has set it up (within a second).
    const bool shownAtFirst = FramesUntil(shown, 1000);
    bool hidden = false;
    if (row.hidesDuringVisit) {
        // The countdown ticks once a second of real time; a frame leaves a millisecond.
        hidden = FramesUntil([&shown] { return !shown(); }, 15000);
        Step("start screen, the season over");
        FramesUntil([] { return false; }, 1000);
    }
    std::printf("tezra: fault table, clock, %s: season pass button %s, %s\n", row.name,
                shownAtFirst ? "shown" : "hidden", hidden ? "then hidden" : "and so it stays");
    EXPECT_EQ(shownAtFirst, row.buttonShown || row.hidesDuringVisit) << row.name;
    EXPECT_EQ(hidden, row.hidesDuringVisit) << row.name;
    if (shown()) {
        // The button takes a press once its entrance has played.
        FramesUntil([] { return false; }, 1000);
        ASSERT_TRUE(Press("SeasonPassButton"));
        EXPECT_TRUE(FramesUntil([] { return InState(Code::System::GameState::SeasonPass); }))
            << row.name << ": the running season's pass opens";
        // Its screen has opened once its starting tab, the rewards, lists the season's tiers.
        const auto screenShown = [] {
            auto* view = Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
            return view != nullptr && view->m_rewardsTabView.Get() != nullptr &&
                   view->m_rewardsTabView->GroupCount() > 0;
        };
        EXPECT_TRUE(FramesUntil(screenShown)) << row.name << ": the season pass shows the season";
        Step("season pass");
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, ClockAgainstTheSeason, testing::ValuesIn(ClockRows()), RowName<ClockRow>);

}  // namespace

namespace {

// The gateway's security in a call the player makes: the Tower of Fortune with the data-driven
// dealer (master configuration) deals each floor from the sealed tower the game server holds, read
// when the player plays. A key exchange or a sealed answer that does not open ends the play: the
// tower closes onto the start screen with nothing dealt, no entry spent and the saved document
// whole (the saved tower run stays, to be taken up). The family stays as it was read for the rest
// of the run (a refresh that fails leaves the held records in force), so the next entry in the
// same run cannot take the saved run up and its play fails alike; after a restart against a sound
// server the play deals the floor's cards.
class TowerPlayWalk : public ServerDataWalk {
protected:
    explicit TowerPlayWalk(const std::string& folder) : ServerDataWalk(folder) {}

    // The tower with the data-driven dealer over the test tower.
    static bool KeepDataDrivenTower() {
        nlohmann::ordered_json tower =
            nlohmann::ordered_json::parse(Testing::Server::TowerOfFortuneMasterConfiguration());
        tower["RezidEdUrereru"]["UseDataDrivenCardDealer"] = true;
        tower["RezidEdUrereru"]["DataDrivenDefaultTowerId"] = kTowerId;
        return ClientTests::KeepFetchedAppConfiguration(ClientTests::ShippedAppConfigurationWith(tower.dump()));
    }

    static EntryView* Tower() { return ClientTests::ShownTower(); }
    static Engine::GameObject* Shown(const std::string& path) { return ClientTests::ShownInTower(path); }
    static int DealtCards() {
        int cards = 0;
        for (const char* slot : {"Cards/Slot0", "Cards/Slot1", "Cards/Slot2", "Cards/Slot3"})
            cards += Shown(std::string(slot) + "/GUIMadnessCard/Button") != nullptr;
        return cards;
    }
    static std::shared_ptr<Player::PlayerProgress> Progress() {
        auto player = ServiceLocator<Player::PlayerController>::Service();
        return player ? player->GetProgress() : nullptr;
    }

    // From the start screen into the tower, and a press on its play button (a free entry).
    void Play() {
        ASSERT_TRUE(FramesUntil([] {
            auto* button = Engine::GameObject::Find("RezidEdUrereruButton");
            return button != nullptr && button->ActiveInHierarchy();
        }));
        FramesUntil([] { return false; }, 2);
        ASSERT_TRUE(Press("RezidEdUrereruButton"));
        ASSERT_TRUE(FramesUntil([] { return Shown("Intro/Buttons/Play/Button") != nullptr; }));
        Step("tower of fortune, intro");
        FramesUntil([] { return false; }, 30);
        ASSERT_TRUE(Press(Shown("Intro/Buttons/Play/Button")));
        Step("tower of fortune, play");
    }
    // The error popup of the failed play, closed by a tap on its button once it takes taps; false
    // when none opened.
    bool CloseTheErrorPopup() {
        const auto button = []() -> UI::GUI::Button* {
            auto* popup = Engine::Object::FindObjectOfType<UI::GUIErrorPopup>();
            if (popup == nullptr || !popup->IsOpen()) return nullptr;
            UI::GUI::Button* ok = popup->OkButton();
            if (ok == nullptr || !ok->GameObject()->ActiveInHierarchy()) ok = popup->CancelButton();
            return ok != nullptr && ClientTests::WalkDriver::Pressable(ok->GameObject()) ? ok : nullptr;
        };
        if (!FramesUntil([&button] { return button() != nullptr; }, 20000)) return false;
        Step("tower of fortune, error popup");
        if (!Press(button()->GameObject())) return false;
        return FramesUntil(
            [] {
                auto* popup = Engine::Object::FindObjectOfType<UI::GUIErrorPopup>();
                return popup == nullptr || !popup->IsOpen();
            },
            3000);
    }
    // Whether the play failed: the tower has closed onto the start screen.
    bool ClosedOntoTheStartScreen() {
        return FramesUntil([] { return Tower() == nullptr && InState(Code::System::GameState::StartScreen); }, 6000);
    }
};

class GatewaySecurityInTheTower : public TowerPlayWalk, public testing::WithParamInterface<KeyRow> {
protected:
    GatewaySecurityInTheTower() : TowerPlayWalk("tezra-fault-table-keys-tower") {}
};

TEST_P(GatewaySecurityInTheTower, APlayThatCannotOpenTheTowerSpendsNothingAndTheNextRunDeals) {
    const KeyRow& row = GetParam();
    ASSERT_TRUE(KeepDataDrivenTower());
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    // A returning player past the tower's unlock level (9).
    ASSERT_TRUE(Progress());
    Progress()->SetLastLevelUnlocked(12);
    const int32_t gems = Gems();
    row.breakIt(server.Keys());
    {
        TestSupport::ExpectLoggedErrors failedDecryption(row.logged);
        TestSupport::ExpectLoggedErrors failedFloor("The tower floor could not be set up");
        TestSupport::ExpectLoggedErrors notHeld(
            "The saved tower run could not be resumed: Tower config with id test-tower");
        ASSERT_NO_FATAL_FAILURE(Play());
        EXPECT_TRUE(CloseTheErrorPopup()) << row.name << ": the player sees the error popup and closes it";
        EXPECT_TRUE(ClosedOntoTheStartScreen()) << row.name << ": the play ends on the start screen";
        Step("start screen, the tower closed");
        EXPECT_EQ(failedDecryption.Count(), 1u) << row.name;
        EXPECT_EQ(Progress()->FreeRezidEdUrereruEntriesUsed, 0) << row.name << ": no entry is spent";
        EXPECT_EQ(Gems(), gems) << row.name;
        EXPECT_TRUE(FramesUntil([] { return Engine::Widgets::EventSystem::InputEnabled(); }, 10000))
            << row.name << ": the player has input again";

        server.Keys().Reset();
        ASSERT_NO_FATAL_FAILURE(Play());
        EXPECT_TRUE(CloseTheErrorPopup()) << row.name;
        EXPECT_TRUE(ClosedOntoTheStartScreen()) << row.name << ": the run keeps the family as it was read";
        EXPECT_EQ(Progress()->FreeRezidEdUrereruEntriesUsed, 0) << row.name;
        EXPECT_GE(notHeld.Count(), 1u) << row.name;
    }
    EXPECT_EQ(SavedGems(), gems) << row.name << ": the saved document is whole";
    std::printf("tezra: fault table, tower play, %s: closed onto the start screen, %zu key exchanges\n", row.name,
                ClientTests::CountLines(server.Lines(), kKeyLine));

    CloseApplication();
    Step("application closed");
    const size_t errorsBefore = Errors().size();
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, key exchange sound");
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_TRUE(FramesUntil([] { return DealtCards() == 4; }, 6000)) << row.name << ": the floor's cards are dealt";
    Step("tower of fortune, floor 1");
    EXPECT_EQ(Tower() != nullptr && Tower()->Model() ? Tower()->Model()->FloorNumber() : -1, 1) << row.name;
    EXPECT_EQ(Gems(), gems) << row.name;
    EXPECT_EQ(Errors().size(), errorsBefore) << row.name << ": the sound run logs no error";
}

INSTANTIATE_TEST_SUITE_P(Rows, GatewaySecurityInTheTower,
                         testing::ValuesIn(std::vector<KeyRow>{KeyRows()[0], KeyRows()[2]}), RowName<KeyRow>);

// An entry that is paid for before the floor is dealt: with gems (taken before the run starts) or
// with an entry ticket, the free entries of the day used up. The failed play keeps the payment,
// as nothing gives it back: the wallet and the saved document hold the spent gems or ticket, and
// the paid run stays saved; after a restart against a sound server the tower takes the saved run
// up at its opening and deals its floor, without a second payment.
struct PaidEntryRow {
    const char* name;
    // Entry tickets in the wallet (none: the entry costs gems).
    int32_t tickets;
};

void PrintTo(const PaidEntryRow& row, std::ostream* out) { *out << row.name; }

class PaidEntryInTheTower : public TowerPlayWalk, public testing::WithParamInterface<PaidEntryRow> {
protected:
    PaidEntryInTheTower() : TowerPlayWalk("tezra-fault-table-paid-tower") {}

    static int32_t Tickets() {
        auto player = ServiceLocator<Player::PlayerController>::Service();
        auto wallet = player ? player->GetWallet() : nullptr;
        return wallet ? wallet->TOFEntryTickets : -1;
    }
};

TEST_P(PaidEntryInTheTower, AFailedPlayKeepsThePaymentAndTheSavedRunIsTakenUpAfterARestart) {
    const PaidEntryRow& row = GetParam();
    constexpr int32_t kGemCost = 60;  // the entry's price in the game master data
    ASSERT_TRUE(KeepDataDrivenTower());
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(Progress());
    Progress()->SetLastLevelUnlocked(12);
    Progress()->FreeRezidEdUrereruEntriesUsed = 3;
    Progress()->RezidEdUrereruPlayedTimestamp = Runtime::DateTime::UtcNow();
    ServiceLocator<Player::PlayerController>::Service()->GetWallet()->TOFEntryTickets = row.tickets;
    const int32_t gems = Gems();
    ASSERT_GE(gems, kGemCost);
    const int32_t gemsAfter = row.tickets > 0 ? gems : gems - kGemCost;
    const int32_t ticketsAfter = row.tickets > 0 ? row.tickets - 1 : 0;
    server.Keys().foreignKey = true;
    {
        TestSupport::ExpectLoggedErrors failedDecryption("decryption failed");
        TestSupport::ExpectLoggedErrors failedFloor("The tower floor could not be set up");
        ASSERT_NO_FATAL_FAILURE(Play());
        EXPECT_TRUE(CloseTheErrorPopup()) << row.name << ": the player sees the error popup and closes it";
        EXPECT_TRUE(ClosedOntoTheStartScreen()) << row.name;
        Step("start screen, the tower closed");
        EXPECT_EQ(failedFloor.Count(), 1u) << row.name;
        EXPECT_EQ(Gems(), gemsAfter) << row.name << ": the payment is kept";
        EXPECT_EQ(Tickets(), ticketsAfter) << row.name;
        EXPECT_EQ(SavedGems(), gemsAfter) << row.name << ": the saved document holds the payment";
    }
    CloseApplication();
    Step("application closed");
    server.Keys().Reset();
    const size_t errorsBefore = Errors().size();
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, key exchange sound");
    ASSERT_TRUE(FramesUntil([] {
        auto* button = Engine::GameObject::Find("RezidEdUrereruButton");
        return button != nullptr && button->ActiveInHierarchy();
    }));
    FramesUntil([] { return false; }, 2);
    ASSERT_TRUE(Press("RezidEdUrereruButton"));
    EXPECT_TRUE(FramesUntil([] { return DealtCards() == 4; }, 6000))
        << row.name << ": the saved run is taken up without a press on play";
    Step("tower of fortune, the saved run");
    EXPECT_TRUE(Tower() != nullptr && Tower()->Model() && Tower()->Model()->State().DidBuyEntry) << row.name;
    EXPECT_EQ(Gems(), gemsAfter) << row.name << ": no second payment";
    EXPECT_EQ(Tickets(), ticketsAfter) << row.name;
    // The floor-1 deal the model started before it took the saved run up reads the tower too: the
    // row ends once the family reads again, so that no read of this run is left under way.
    EXPECT_NE(HeldTower(), nullptr) << row.name;
    EXPECT_EQ(Errors().size(), errorsBefore) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, PaidEntryInTheTower,
                         testing::Values(PaidEntryRow{"gems", 0}, PaidEntryRow{"entry ticket", 1}),
                         RowName<PaidEntryRow>);

}  // namespace

namespace {

// The save-conflict popup at login, with the master data's prompt turned on for every merge: the
// merge at login shows the popup even where it would choose by itself (the cloud copy empty), and
// the player's button decides. A returning player picks the device copy: start-up goes on to the
// start screen and the player's progress and gems are kept.
class SaveConflictAtLogin : public ServerDataWalk {
protected:
    SaveConflictAtLogin() : ServerDataWalk("tezra-fault-table-save-conflict") {}

    static std::shared_ptr<Player::PlayerProgress> Progress() {
        auto player = ServiceLocator<Player::PlayerController>::Service();
        return player ? player->GetProgress() : nullptr;
    }
};

TEST_F(SaveConflictAtLogin, ThePopupShowsAtLoginAndTheDeviceCopyKeepsTheProgress) {
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, a first start");
    ASSERT_TRUE(Progress());
    Progress()->SetLastLevelUnlocked(12);
    const int32_t gems = Gems();
    CloseApplication();
    Step("application closed");

    ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(ClientTests::ShippedAppConfigurationWith(
        R"({"PlayerDataHeuristicsConfiguration":{"AlwaysShowPrompt":true}})")));
    int popups = 0;
    duringStartUp = [this, &popups] {
        auto* popup = Engine::Object::FindObjectOfType<Profile::GUIPlayerDataResolver>();
        if (popup == nullptr || !popup->IsOpen() || popup->m_localButton.Get() == nullptr) return;
        Engine::GameObject* local = popup->m_localButton->GameObject();
        if (!ClientTests::WalkDriver::Pressable(local)) return;
        ++popups;
        Press(local);
    };
    const bool landed = StartOnStartScreen();
    duringStartUp = nullptr;
    ASSERT_TRUE(landed) << "start-up goes on once the player has picked a copy";
    Step("start screen, the device copy picked");
    EXPECT_GE(popups, 1) << "the save-conflict popup shows at login";
    EXPECT_EQ(Engine::Object::FindObjectOfType<Profile::GUIPlayerDataResolver>(), nullptr);
    ASSERT_TRUE(Progress());
    EXPECT_EQ(Progress()->LastLevelUnlocked(), 12) << "the device copy's progress is kept";
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(SavedGems(), gems);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace

namespace {

// The save conflict's cloud copy. The cloud save is the backend platform's player storage, which
// the local binding keeps in memory: it starts empty at each run and is lost when the run ends, so
// what the player's cloud save uploaded in an earlier run is gone at the next login, whose cloud
// read fails (as the platform fails offline) and gives a new player's document. With the master data's prompt on, the
// popup shows at login and the player picks that cloud copy: the run goes on with it (the level and gems of a first
// start), the device keeps it, and the chosen copy counts as synchronised, so the login pushes nothing. The player's
// cloud save then uploads it: a server that fails the upload keeps its balance and nothing of the chosen copy is lost;
// the next start (the prompt off) keeps the chosen copy without a popup, and a press there carries its wallet to the
// server.
struct CloudCopyRow {
    const char* name;
    std::optional<Fault> fault;
    bool gone = false;
};

void PrintTo(const CloudCopyRow& row, std::ostream* out) { *out << row.name; }

class SaveConflictCloudCopy : public CloudSaveWalk, public testing::WithParamInterface<CloudCopyRow> {
protected:
    SaveConflictCloudCopy() : CloudSaveWalk("tezra-fault-table-save-conflict-cloud") {}

    static std::shared_ptr<Player::PlayerProgress> Progress() {
        auto player = ServiceLocator<Player::PlayerController>::Service();
        return player ? player->GetProgress() : nullptr;
    }

    static Profile::GUIPlayerDataResolver* OpenPopup() {
        auto* popup = Engine::Object::FindObjectOfType<Profile::GUIPlayerDataResolver>();
        return popup != nullptr && popup->IsOpen() ? popup : nullptr;
    }

    int32_t SavedLevel() {
        std::shared_ptr<PlayerData> saved = Saved();
        return saved && saved->PlayerProgress ? saved->PlayerProgress->LastLevelUnlocked() : -1;
    }
};

std::vector<CloudCopyRow> CloudCopyRows() {
    return {
        {"sound server", std::nullopt},
        {"upload answering 500", Fault::Answering(500)},
        {"server gone during the upload", std::nullopt, true},
    };
}

TEST_P(SaveConflictCloudCopy, ThePlayerPicksTheCloudCopyAndTheRunTheDeviceAndTheNextStartKeepIt) {
    const CloudCopyRow& row = GetParam();
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, a first start");
    ASSERT_TRUE(Progress());
    // What a new player's document holds: the cloud copy at every later login.
    const int32_t newLevel = Progress()->LastLevelUnlocked();
    const int32_t newGems = Gems();
    Progress()->SetLastLevelUnlocked(12);
    ServiceLocator<Player::PlayerController>::Service()->GetWallet()->Gems = newGems + 180;
    ASSERT_NE(newLevel, 12);
    // The player's own upload: the cloud save of this run holds the device copy, and so does the
    // server's balance.
    ASSERT_TRUE(OpenOptions());
    bool uploaded = false;
    ASSERT_TRUE(PressCloudSave(30000, &uploaded));
    EXPECT_TRUE(uploaded);
    EXPECT_EQ(ServerGems(), newGems + 180);
    CloseApplication();
    Step("application closed, the device copy at level 12");
    server.Http().ClearRequests();

    ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(ClientTests::ShippedAppConfigurationWith(
        R"({"PlayerDataHeuristicsConfiguration":{"AlwaysShowPrompt":true,"ShowDebugInformation":true}})")));
    int presses = 0;
    // The two copies as the popup's debug windows show them.
    std::string deviceCopy;
    std::string cloudCopy;
    duringStartUp = [this, &presses, &deviceCopy, &cloudCopy] {
        Profile::GUIPlayerDataResolver* popup = OpenPopup();
        if (popup == nullptr || popup->m_cloudButton.Get() == nullptr) return;
        Engine::GameObject* cloud = popup->m_cloudButton->GameObject();
        if (!ClientTests::WalkDriver::Pressable(cloud)) return;
        if (popup->m_debugValuesLocal.Get() != nullptr) deviceCopy = popup->m_debugValuesLocal->Text();
        if (popup->m_debugValuesCloud.Get() != nullptr) cloudCopy = popup->m_debugValuesCloud->Text();
        ++presses;
        Press(cloud);
    };
    const bool landed = StartOnStartScreen();
    duringStartUp = nullptr;
    ASSERT_TRUE(landed) << row.name << ": start-up goes on once the player has picked the cloud copy";
    Step("start screen, the cloud copy picked");
    EXPECT_GE(presses, 1) << "the popup shows at login and its cloud button takes the tap";
    EXPECT_NE(deviceCopy.find("\nGems: " + std::to_string(newGems + 180)), std::string::npos) << deviceCopy;
    EXPECT_EQ(cloudCopy.rfind("Seq: 0\n", 0), 0u) << cloudCopy << ": the cloud copy is a new player's document";
    EXPECT_NE(cloudCopy.find("\nGems: " + std::to_string(newGems)), std::string::npos) << cloudCopy;
    EXPECT_EQ(Engine::Object::FindObjectOfType<Profile::GUIPlayerDataResolver>(), nullptr);
    ASSERT_TRUE(Progress());
    EXPECT_EQ(Progress()->LastLevelUnlocked(), newLevel) << "the run goes on with the cloud copy";
    EXPECT_EQ(Gems(), newGems);
    EXPECT_EQ(SavedLevel(), newLevel) << "the device keeps the cloud copy";
    EXPECT_EQ(SavedGems(), newGems);
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), kUploadLine), 0u) << "the login pushes nothing";
    const int64_t serverGems = ServerGems();
    ASSERT_NE(serverGems, newGems) << "the server's balance differs, so an upload shows";

    ASSERT_TRUE(OpenOptions());
    if (row.gone) server.Http().GoAway();
    else if (row.fault) FaultInjector::Inject(server.Http(), kUploadLine, *row.fault);
    bool pushed = false;
    const bool ended = PressCloudSave(30000, &pushed);
    std::printf(
        "tezra: fault table, save conflict, cloud copy, %s: upload ended %s, pushed %s, %zu uploads, level %d, "
        "wallet %d, saved %d, server %lld (was %lld)\n",
        row.name, ended ? "yes" : "no", pushed ? "yes" : "no", ClientTests::CountLines(server.Lines(), kUploadLine),
        Progress()->LastLevelUnlocked(), Gems(), SavedGems(), static_cast<long long>(ServerGems()),
        static_cast<long long>(serverGems));
    EXPECT_TRUE(ended) << row.name << ": the press ends within 30 s";
    EXPECT_TRUE(pushed) << row.name << ": the run changed the chosen copy since the login, so the press pushes it";
    EXPECT_EQ(Gems(), newGems) << row.name;
    EXPECT_EQ(SavedLevel(), newLevel) << row.name << ": nothing of the chosen copy is lost";
    EXPECT_EQ(SavedGems(), newGems) << row.name;
    const bool failing = row.gone || row.fault;
    EXPECT_EQ(ServerGems(), failing ? serverGems : newGems) << row.name;
    if (row.gone) server.Http().ComeBack();
    else if (row.fault) FaultInjector::Clear(server.Http(), kUploadLine);

    CloseApplication();
    Step("application closed");
    ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(ClientTests::ShippedAppConfiguration()));
    int popups = 0;
    duringStartUp = [&popups] { popups += OpenPopup() != nullptr ? 1 : 0; };
    const bool restarted = StartOnStartScreen();
    duringStartUp = nullptr;
    ASSERT_TRUE(restarted) << row.name;
    Step("start screen, the prompt off");
    EXPECT_EQ(popups, 0) << row.name << ": the cloud copy is empty again and the rules keep the device copy";
    ASSERT_TRUE(Progress());
    EXPECT_EQ(Progress()->LastLevelUnlocked(), newLevel) << row.name << ": the chosen copy is kept";
    EXPECT_EQ(Gems(), newGems) << row.name;
    EXPECT_EQ(SavedGems(), newGems) << row.name;
    ASSERT_TRUE(OpenOptions());
    ASSERT_TRUE(PressCloudSave(30000, &pushed)) << row.name;
    std::printf("tezra: fault table, save conflict, cloud copy, %s: the next run's press pushed %s, server %lld\n",
                row.name, pushed ? "yes" : "no", static_cast<long long>(ServerGems()));
    EXPECT_EQ(ServerGems(), newGems) << row.name << ": a sound upload carries the chosen copy's wallet";
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, SaveConflictCloudCopy, testing::ValuesIn(CloudCopyRows()), RowName<CloudCopyRow>);

}  // namespace
