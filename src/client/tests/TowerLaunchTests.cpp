// The tower screen opened the way the application opens it: the container's launcher shows the
// screen from its shipped template, the client's binder fills the screen's services (its dealer
// included), the presenter is attached, and the caller's operation finishes once the screen has
// closed.

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/RandomAdapter.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "client/TowerScreenServices.h"
#include "client/tests/CompositionRootFixture.h"
#include "commons/crypto/IAesKeyStore.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/PlayerProgress.h"
#include "rewards/core/IRewardFactory.h"
#include "runtime/di/LifetimeScope.h"
#include "tower_of_fortune/data_driven/configuration/TowerDataDrivenConfigurationChecker.h"
#include "tower_of_fortune/data_driven/dealer/CapacityResources.h"
#include "tower_of_fortune/data_driven/dealer/DataDrivenCardDealer.h"
#include "tower_of_fortune/data_driven/picker/DataDrivenCardPicker.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/costume_event/CostumeEventPopups.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "server/client/status/IConnectionChecker.h"
#include "server/model/events/EventConfigurations.h"
#include "player/controller/PlayerController.h"
#include "tower_of_fortune/glue/entry/EntryPresenter.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLauncher.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanelView.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/model/cards/ICardDealer.h"
#include "tower_of_fortune/model/cards/StandardCardDealer.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/screen/EntryViewServices.h"
#include "ui/core/UIOperation.h"

namespace {

namespace Tower = Brask::Tezra::RezidEdUrereru;
using ClientTests::CompositionRootTests;

// The application's binder; keeps what it bound.
class RecordingBinder final : public Tower::UI::IEntryViewServicesBinder {
public:
    explicit RecordingBinder(std::shared_ptr<Tower::UI::IEntryViewServicesBinder> inner) : m_inner(std::move(inner)) {}
    void Bind(Tower::UI::EntryViewServices& services,
              std::function<std::shared_ptr<Tower::RezidEdUrereruGameModel>()> runningGame,
              Engine::GameObject* screen) override {
        m_inner->Bind(services, runningGame, screen);
        bound = services;
        game = std::move(runningGame);
    }
    Tower::UI::EntryViewServices bound;
    std::function<std::shared_ptr<Tower::RezidEdUrereruGameModel>()> game;

private:
    std::shared_ptr<Tower::UI::IEntryViewServicesBinder> m_inner;
};

TEST_F(CompositionRootTests, TheTowerLauncherOpensTheScreenWithItsServicesAndFinishesOnExit) {
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto launcher = container->Resolve<Tower::IRezidEdUrereruLauncher>();
    std::shared_ptr<Tower::UI::IEntryViewServicesBinder> clientBinder =
        ServiceLocator<Tower::UI::IEntryViewServicesBinder>::Service();
    ASSERT_TRUE(launcher && clientBinder);
    auto binder = std::make_shared<RecordingBinder>(clientBinder);
    ServiceLocator<Tower::UI::IEntryViewServicesBinder>::SetService(binder);

    auto operation = std::make_shared<Brask::Tezra::UI::AsyncOperation>();
    Runtime::Task<void> launching = launcher->LaunchAsync(operation, nullptr);
    Frames(5);
    ASSERT_TRUE(launching.IsCompleted());
    if (launching.IsFaulted()) std::rethrow_exception(launching.Exception());

    // Shown from its template, with every scene reference of the layout found.
    Engine::Ref<EntryView> screen(Engine::Object::FindObjectOfType<EntryView>());
    ASSERT_NE(screen.Get(), nullptr);
    EXPECT_NE(screen->Transform()->Find("Game/Collect"), nullptr);
    EXPECT_NE(screen->Transform()->Find("Game/Elevator/Dial/Floor0"), nullptr);
    EXPECT_NE(screen->Model(), nullptr);
    EXPECT_FALSE(operation->HasFinished());
    // The hat event's rows, their marks hidden until a hat event fills them.
    for (const char* row : {"Row0", "Row4"}) {
        Engine::Transform* rowObject =
            screen->Transform()->Find(std::string("Intro/Popup/Content/HatEvent/Rows/") + row);
        ASSERT_NE(rowObject, nullptr) << row;
        for (const char* part : {"Info", "Separator", "Bird", "Power/Text", "Guaranteed", "Owned"})
            ASSERT_NE(rowObject->Find(part), nullptr) << part;
        for (const char* label : {"Info", "Separator", "Bird", "Power/Text"})
            EXPECT_NE(rowObject->Find(label)->GameObject()->GetComponent<Engine::Widgets::Label>(), nullptr) << label;
        EXPECT_FALSE(rowObject->Find("Guaranteed")->GameObject()->ActiveSelf());
        EXPECT_FALSE(rowObject->Find("Owned")->GameObject()->ActiveSelf());
    }

    // The client's services: the configuration readers and the popups, over the screen's own game.
    EXPECT_TRUE(binder->bound.ReadConfiguration && binder->bound.ReadFloorConfiguration &&
                binder->bound.ReadPigDetectorConfiguration && binder->bound.ReadTweakData);
    EXPECT_TRUE(binder->bound.ShowBadCardPopup && binder->bound.ShowLeavePopup &&
                binder->bound.ShowPigDetectorExitView);
    EXPECT_EQ(binder->bound.UICore, container->Resolve<Brask::Tezra::UI::IUICore>());
    // The entries bought with gems or entry tickets, and the gem shop a press opens when the gems
    // fall short: without them a bought entry only logs an error.
    std::shared_ptr<Brask::Tezra::Player::IPlayerTransactions> player =
        ServiceLocator<Brask::Tezra::Player::PlayerController>::Service();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(binder->bound.Player, player);
    EXPECT_NE(binder->bound.EntryTickets, nullptr);
    EXPECT_TRUE(binder->bound.OpenGemShop);
    // The question before collecting and leaving: without it the loot can never be collected.
    ASSERT_TRUE(binder->bound.CreateExitConfirmation);
    {
        auto question = binder->bound.CreateExitConfirmation();
        EXPECT_NE(question, nullptr);
    }
    // The entry's connection check: without it no entry is ever allowed.
    EXPECT_NE(binder->bound.ConnectionChecker, nullptr);
    EXPECT_EQ(binder->bound.ConnectionChecker, ServiceLocator<Brask::Tezra::Online::IConnectionChecker>::Service());
    EXPECT_TRUE(binder->bound.CreateCardView && binder->bound.CreateLootTable && binder->bound.CreateTutorialToolkit &&
                binder->bound.IntroLineUpPositions);
    EXPECT_TRUE(binder->bound.HasSeenToFTutorial && binder->bound.SetSeenToFTutorial);
    EXPECT_EQ(binder->bound.TutorialController, container->Resolve<Tower::RezidEdUrereruTutorialController>());
    // The intro's Divav Evidi panel is the screen's own hidden one, and the open currency event is
    // looked up (none is running here).
    auto* panel =
        dynamic_cast<Brask::Tezra::Events::TowerMania::TowerManiaPopupView*>(binder->bound.TowerManiaPopupView.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(
        panel,
        screen->GameObject()->GetComponentInChildren<Brask::Tezra::Events::TowerMania::TowerManiaPopupView>(true));
    ASSERT_TRUE(binder->bound.OpenCurrencyEvent);
    EXPECT_EQ(binder->bound.OpenCurrencyEvent(), nullptr);

    // The application's own dealer deals a regular floor of the shipped configuration.
    ASSERT_TRUE(binder->bound.CreateStandardDealer && binder->bound.ReadConfiguration);
    auto config = std::make_shared<Tower::RezidEdUrereruConfiguration>(binder->bound.ReadConfiguration());
    std::shared_ptr<Tower::Cards::ICardDealer> dealer = binder->bound.CreateStandardDealer(config, nullptr, {});
    ASSERT_NE(std::dynamic_pointer_cast<Tower::StandardCardDealer>(dealer), nullptr);
    Runtime::Task<Tower::Cards::CardHand> dealing =
        dealer->BuildAsync(1, 0, std::nullopt,
                           std::make_shared<Brask::Tezra::Commons::System::RandomAdapter>(
                               std::make_shared<Brask::Tezra::Commons::System::SystemRandom>(7)));
    ASSERT_TRUE(dealing.IsCompleted());
    if (dealing.IsFaulted()) std::rethrow_exception(dealing.Exception());
    EXPECT_GT(dealing.Result().Count(), 0);
    ASSERT_TRUE(binder->game);
    EXPECT_EQ(binder->game(), screen->Model());

    // The duplicate-hat information of a hat event opens its paged popup from its template, the
    // pages moved into the scrolled content; back closes it again.
    ASSERT_TRUE(binder->bound.ShowDuplicateHatEventInfo);
    {
        namespace Ev = Brask::Tezra::GameServer::Common::Models::Events;
        using InfoPopup = Brask::Tezra::Events::CostumeEvent::GUIDuplicateCostumeEventInfoPopup;
        Ev::TypedEvent<Ev::TOFCostumeEventConfiguration> typed;
        typed.Type = Ev::EventType::TOFCostumeEvent;
        auto hats = std::make_shared<Ev::TOFCostumeEventConfiguration>();
        hats->SetHatSetId("Pirate");
        typed.SetConfiguration(hats);
        binder->bound.ShowDuplicateHatEventInfo(std::make_shared<Ev::Event>(static_cast<const Ev::Event&>(typed)));
        Frames(2);
        Engine::Ref<InfoPopup> info(Engine::Object::FindObjectOfType<InfoPopup>());
        ASSERT_NE(info.Get(), nullptr);
        Engine::Transform* pages = info->Transform()->Find("Content/Grid");
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->ChildCount(), 3);
        EXPECT_EQ(info->Transform()->Find("Current")->ChildCount(), 0);
        // The end page made its event card and its lasting card from its card template.
        Engine::Transform* multiplied = pages->Find("EndPage/Multiplied");
        Engine::Transform* lasting = pages->Find("EndPage/Default");
        ASSERT_TRUE(multiplied && lasting);
        EXPECT_EQ(multiplied->ChildCount(), 1);
        EXPECT_EQ(lasting->ChildCount(), 1);
        info->Back();
        Frames(30);
        EXPECT_EQ(info.Get(), nullptr);
    }

    // The presenter answers the screen's collecting and forfeiting.
    EXPECT_FALSE(screen->RewardsCollectingAsync().Empty());
    EXPECT_FALSE(screen->ForfeitingAsync().Empty());

    // Closing the screen finishes the caller's operation; its game is then out of reach.
    screen->Back();
    Frames(30);
    EXPECT_EQ(screen.Get(), nullptr);
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(binder->game(), nullptr);
    ServiceLocator<Tower::UI::IEntryViewServicesBinder>::SetService(clientBinder);
}

}  // namespace

namespace {

class KeyStore final : public Brask::Frameworks::Security::Cryptography::IAesKeyStore {
public:
    bool available = true;
    std::vector<uint8_t> Decrypt(const std::string&, const std::vector<uint8_t>& input) override { return input; }
    std::vector<uint8_t> Encrypt(const std::string&, const std::vector<uint8_t>& input) override { return input; }
    bool RevokeKey(const std::string&) override { return false; }
    bool IsKeyStoreAvailable() override { return available; }
};

// The application's binder, on the real root container, gives the screen both dealers and the
// switch between them; the game model gets the same switch and the data-driven picker.
TEST_F(CompositionRootTests, TheTowerBinderOffersTheDataDrivenDealerAndItsSwitch) {
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    namespace DataDriven = Tower::Cards::DataDrivenCardDealer;
    std::shared_ptr<Tower::UI::IEntryViewServicesBinder> binder =
        container->Resolve<Tower::UI::IEntryViewServicesBinder>();
    ASSERT_TRUE(binder);

    Tower::UI::EntryViewServices services;
    binder->Bind(
        services, [] { return std::shared_ptr<Tower::RezidEdUrereruGameModel>(); }, nullptr);
    ASSERT_TRUE(services.ReadConfiguration && services.IsDataDrivenDealerEnabled && services.CreateStandardDealer &&
                services.CreateDataDrivenDealer && services.CompleteModelServices);
    // The hat event's intro: the running tower hat event (none here), the hat powers and owned
    // hats of the costume controller, and the birds' names from the name table.
    ASSERT_TRUE(services.RunningCostumeEvent && services.LocalizedBirdName);
    EXPECT_EQ(services.RunningCostumeEvent(), nullptr);
    EXPECT_EQ(services.HatPower, container->Resolve<Brask::Tezra::Costumes::ICostumeControllerScoreMultiplier>());
    EXPECT_EQ(services.OwnedHats, container->Resolve<Brask::Tezra::Costumes::IReadOnlyCostumeInventoryController>());
    const std::string name = services.LocalizedBirdName("DarEzid");
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, "DarEzid");
    EXPECT_EQ(services.LocalizedBirdName("NoSuchBird"), "NoSuchBird");

    // Every collaborator of the data-driven dealer resolves in the application's container.
    auto config = std::make_shared<Tower::RezidEdUrereruConfiguration>(services.ReadConfiguration());
    EXPECT_NE(std::dynamic_pointer_cast<DataDriven::DataDrivenCardDealer>(
                  services.CreateDataDrivenDealer(config, nullptr, {})),
              nullptr);
    EXPECT_NE(services.CapacityResourceCache, nullptr);
    // The shipped configuration keeps the standard dealer.
    EXPECT_FALSE(config->UseDataDrivenCardDealer);
    EXPECT_FALSE(services.IsDataDrivenDealerEnabled());

    Tower::UI::RezidEdUrereruGameModelServices model;
    model.Config = config;
    services.CompleteModelServices(model);
    ASSERT_NE(model.DataDrivenConfigurationChecker, nullptr);
    EXPECT_FALSE(model.DataDrivenConfigurationChecker->IsDataDrivenDealerEnabled());
    EXPECT_NE(model.CardPicker, nullptr);
    // The player's side of the model: without the progress section the free entry would never be
    // counted, and without the mapper no saved run could be resumed.
    ASSERT_NE(model.PlayerProgressProvider, nullptr);
    EXPECT_NE(model.PlayerProgressProvider->Value(), nullptr);
    EXPECT_NE(model.PlayerDataCloudSync, nullptr);
    EXPECT_NE(model.CostumeController, nullptr);
    EXPECT_EQ(model.RewardFactory, container->Resolve<Brask::Tezra::Rewards::IRewardFactory>());
    EXPECT_NE(model.GameStateMapper, nullptr);
    // The screen's side: the document's tower section and the progress flag.
    ASSERT_TRUE(services.ToFData && services.HasPlayedToFBefore);
    EXPECT_NE(services.ToFData(), nullptr);
    EXPECT_EQ(services.HasPlayedToFBefore(), model.PlayerProgressProvider->Value()->HasPlayedToFBefore);

    // The switch follows the configuration's flag and the key store, for the screen and its model.
    struct Case {
        bool flag;
        bool available;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::to_string(c.flag) + std::to_string(c.available));
        auto keys = std::make_shared<KeyStore>();
        keys->available = c.available;
        Brask::Tezra::Client::TowerScreenClientServices client;
        client.GameData = container->Resolve<Brask::Tezra::Player::IGameDataProvider>();
        client.KeyStore = keys;
        Brask::Tezra::Client::TowerScreenServicesBinder own(client);
        Tower::UI::EntryViewServices bound;
        own.Bind(
            bound, [] { return std::shared_ptr<Tower::RezidEdUrereruGameModel>(); }, nullptr);
        Tower::UI::RezidEdUrereruGameModelServices flagged;
        flagged.Config = std::make_shared<Tower::RezidEdUrereruConfiguration>(bound.ReadConfiguration());
        flagged.Config->UseDataDrivenCardDealer = c.flag;
        bound.CompleteModelServices(flagged);
        ASSERT_NE(flagged.DataDrivenConfigurationChecker, nullptr);
        EXPECT_EQ(flagged.DataDrivenConfigurationChecker->IsDataDrivenDealerEnabled(), c.flag && c.available);
        // The screen's switch reads the shipped configuration (flag off) whatever the key store says.
        EXPECT_FALSE(bound.IsDataDrivenDealerEnabled());
        // Without its collaborators there is no data-driven dealer to choose.
        EXPECT_FALSE(bound.CreateDataDrivenDealer);
    }
}

}  // namespace
