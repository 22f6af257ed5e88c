/*
 * Checks the direct sale of costume evolutions, first the rules for price and availability, then
 * the whole confirmation popup. The data tests change owned parts and configuration in place and
 * ask the provider again. The popup tests open a confirmation, step the engine loop, press a
 * button and then compare the returned task, the pearls, the owned tier, the unclaimed rewards and
 * the inventory events. Those must agree at each point where a purchase can stop: too few pearls,
 * a reward that can't be made or registered, a failing save, a failing handout, or a popup
 * destroyed early. The popup fixture changes global services and resource paths, which its
 * destructor puts back.
 */
#include <gtest/gtest.h>

#include "tezra/BuildPaths.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/evolution/purchase/EvolutionDirectPurchaseDataProvider.h"
#include "costumes/evolution/purchase/EvolutionDirectPurchaseFactory.h"
#include "costumes/evolution/purchase/EvolutionDirectPurchasePresenter.h"
#include "costumes/evolution/purchase/EvolutionDirectPurchaseView.h"
#include "costumes/ports/events/EventShopEvolutionConfirmation.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "ui/testing/FakeUICore.h"
#include "engine/Resources.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/Wallet.h"
#include "rewards/factories/CostumeAndFeatherRewardFactories.h"
#include "rewards/ports/costumes/CostumeEvolutionLocalizationHelper.h"
#include "rewards/tests/HandoutTestSupport.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/scene/Object.h"
#include "rewards/core/RewardData.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Costumes::Evolution {
namespace {

using namespace ::Brask::Tezra::Costumes::Testing;
using Availability = EvolutionDirectPurchaseAvailability;
using EvolutionDirectPurchaseTestsRewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

// Pirate and Plain are released to Final (Pirate of the tier that sells evolutions), Short only to
// Upgraded; the core birds are DarEzid, ZoruDevu and RadirEvar.
struct EvolutionDirectPurchaseTestsCostumes {
    // Everything is put in before Library runs, since that call builds the controller and loads
    // the sets. Plain differs from Pirate in its price tier alone, and Short in its last evolution
    // alone, so each isolates one reason for refusing a sale.
    EvolutionDirectPurchaseTestsCostumes() {
        f.gameData->costumes->Tiers["Vaunty"] = Tier(CostumeTierId::Vaunty, 11.0f);
        const std::vector<CostumeEvolutionTier> all{CostumeEvolutionTier::Basic, CostumeEvolutionTier::Upgraded,
                                                    CostumeEvolutionTier::Final};
        const std::vector<std::string> birds{"DarEzid", "ZoruDevu", "RadirEvar"};
        f.loader->sets["Pirate"] = MakeSet("Pirate", birds, all);
        f.loader->sets["Short"] =
            MakeSet("Short", birds, {CostumeEvolutionTier::Basic, CostumeEvolutionTier::Upgraded});
        f.loader->sets["Plain"] = MakeSet("Plain", birds, all);
        f.Library({Released("Pirate", CostumeTierId::Vaunty, CostumeEvolutionTier::Final),
                   Released("Short", CostumeTierId::Vaunty, CostumeEvolutionTier::Upgraded),
                   Released("Plain", CostumeTierId::Common, CostumeEvolutionTier::Final)});
    }
    // Each call makes a new provider over the same controller, master data and section, so changes
    // a test makes to those are seen by providers it already holds.
    std::shared_ptr<EvolutionDirectPurchaseDataProvider> Provider() {
        return std::make_shared<EvolutionDirectPurchaseDataProvider>(f.controller, f.gameData, f.evolution, f.birds);
    }
    Costumes f;
};

// Walks one part from Basic to Final and then collects the refusals. The prices are those the fake
// master data configures for Vaunty, as the fixture sets none itself.
TEST(EvolutionDirectPurchaseDataTest, TheNextTierCostsTheConfiguredPearlsAndOtherPartsHaveNoPrice) {
    EvolutionDirectPurchaseTestsCostumes c;
    auto provider = c.Provider();
    c.f.Own("Pirate", "DarEzid");
    c.f.Own("Plain", "DarEzid");
    c.f.Own("Short", "DarEzid");
    // A reference to the live list, in the order of the Own calls: index 0 is Pirate, 1 is Plain
    // and 2 is Short.
    auto& owned = c.f.section->data->OwnedParts;
    EXPECT_EQ(provider->GetPrice({"Pirate", "DarEzid"}), 25000);
    EXPECT_EQ(provider->GetRequiredEvolutionLevelForNextEvolution({"Pirate", "DarEzid"}),
              CostumeEvolutionTier::Upgraded);
    // Raising the tier in place, with no reload, must move the answer from 25000 to 50000, so the
    // provider may not hold on to an earlier owned tier.
    owned[0].EvolutionTier = CostumeEvolutionTier::Upgraded;
    EXPECT_EQ(provider->GetPrice({"Pirate", "DarEzid"}), 50000);
    EXPECT_EQ(provider->GetRequiredEvolutionLevelForNextEvolution({"Pirate", "DarEzid"}), CostumeEvolutionTier::Final);
    // Asking for the next tier of an unowned part works, whereas asking for its price is refused
    // further down. Callers can't take an answer here as proof that the part is owned.
    EXPECT_EQ(provider->GetRequiredEvolutionLevelForNextEvolution({"Pirate", "ZoruDevu"}),
              CostumeEvolutionTier::Upgraded)
        << "an unowned part counts as Basic";
    // This question is about the set and its price tier, not about a bird or what is owned: Plain
    // is refused although its DarEzid part is owned at Basic.
    EXPECT_TRUE(provider->IsDirectPurchaseAvailable("Pirate"));
    EXPECT_FALSE(provider->IsDirectPurchaseAvailable("Plain"));

    // Sets up two refusals at once. Pirate's DarEzid now has no tier above it, and the price of -5
    // is met by Short, whose part is still at Basic and so asks for the Upgraded price.
    owned[0].EvolutionTier = CostumeEvolutionTier::Final;
    c.f.gameData->costumes->CostumeTiersWithDirectPurchasableEvolution["Vaunty"].UpgradedEvolutionPrice = -5;
    // The two Pirate entries expect the ownership message although the tier's Upgraded price is
    // now negative, while Plain is owned at Basic and fails for its tier alone.
    const std::vector<std::pair<CostumePartId, std::string>> refused{
        {{"Pirate", "DarEzid"},
         "Can't retrieve upgrade price for DarEzid Pirate, costume isn't owned or is already "
         "fully upgraded"},
        {{"Pirate", "ZoruDevu"},
         "Can't retrieve upgrade price for ZoruDevu Pirate, costume isn't owned or is "
         "already fully upgraded"},
        {{"Plain", "DarEzid"},
         "Tier Common isn't configured as upgradable from the hat shop, price can't be retrieved"},
        {{"Short", "DarEzid"}, "The direct evolution price of tier Vaunty is -5, below 0; the evolution can't be sold"},
    };
    for (const auto& [part, message] : refused) {
        SCOPED_TRACE(part.ToString());
        TestSupport::ExpectLoggedErrors expected("below 0");
        try {
            provider->GetPrice(part);
            // Reached when no exception came, which would otherwise let the case pass unnoticed.
            // An exception of another type is not caught here and fails the test by itself.
            ADD_FAILURE() << "a price was given";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
    // Final is the end of the chain, so the question must throw rather than return a tier that
    // does not exist.
    try {
        provider->GetRequiredEvolutionLevelForNextEvolution({"Pirate", "DarEzid"});
        ADD_FAILURE() << "a tier above Final was given";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(),
                  "Max evolution tier Final is already owned for DarEzid Pirate, can't return "
                  "required level for next evolution");
    }
}

// Compares the asked part's tier with that of the other core birds. Unavailable means the sale
// can't happen for this part as things stand, and Locked means the other birds have to catch up
// first.
TEST(EvolutionDirectPurchaseDataTest, AnEvolutionIsOpenOnlyOnceEveryCoreBirdHasReachedThePartsTier) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, CostumeEvolutionTier>> pirates;  // the core birds' parts owned
        // The part whose purchase is asked about; it need not be among the owned ones, as the
        // first case shows.
        CostumePartId asked;
        Availability expected;
    };
    const auto B = CostumeEvolutionTier::Basic, U = CostumeEvolutionTier::Upgraded, F = CostumeEvolutionTier::Final;
    // A bird further ahead does not block: with DarEzid and ZoruDevu at Upgraded and RadirEvar at
    // Final the sale is open. With ZoruDevu still at Basic it is locked. In the first case
    // RadirEvar is lacking too, yet the unowned part itself decides and the answer is Unavailable
    // rather than Locked.
    const std::vector<Case> cases{
        {"not owned", {{"ZoruDevu", B}}, {"Pirate", "DarEzid"}, Availability::Unavailable},
        {"fully upgraded",
         {{"DarEzid", F}, {"ZoruDevu", F}, {"RadirEvar", F}},
         {"Pirate", "DarEzid"},
         Availability::Unavailable},
        {"another bird lacks its part", {{"DarEzid", B}, {"ZoruDevu", B}}, {"Pirate", "DarEzid"}, Availability::Locked},
        {"the whole set at Basic",
         {{"DarEzid", B}, {"ZoruDevu", B}, {"RadirEvar", B}},
         {"Pirate", "DarEzid"},
         Availability::Allowed},
        {"another bird behind",
         {{"DarEzid", U}, {"ZoruDevu", B}, {"RadirEvar", U}},
         {"Pirate", "DarEzid"},
         Availability::Locked},
        {"the whole set at Upgraded",
         {{"DarEzid", U}, {"ZoruDevu", U}, {"RadirEvar", F}},
         {"Pirate", "DarEzid"},
         Availability::Allowed},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new fixture for each case, because Own adds entries and the parts of one case would
        // otherwise count in the next.
        EvolutionDirectPurchaseTestsCostumes c;
        for (const auto& [bird, tier] : each.pirates) c.f.Own("Pirate", bird, tier);
        EXPECT_EQ(c.Provider()->GetPurchaseAvailability(each.asked), each.expected);
    }
    // Here all three core birds are level, so a lagging bird can't be the cause. What remains is
    // the release limit for Short, whose next tier would be Final, and the price tier for Plain.
    EvolutionDirectPurchaseTestsCostumes c;
    for (const char* bird : {"DarEzid", "ZoruDevu", "RadirEvar"}) {
        c.f.Own("Short", bird, U);
        c.f.Own("Plain", bird, B);
    }
    EXPECT_EQ(c.Provider()->GetPurchaseAvailability({"Short", "DarEzid"}), Availability::Unavailable)
        << "released only to Upgraded";
    EXPECT_EQ(c.Provider()->GetPurchaseAvailability({"Plain", "DarEzid"}), Availability::Unavailable)
        << "a tier that sells no evolution";
}

// Hands out one wallet object throughout, so the balance a test sets is the one the purchase
// changes.
class EvolutionDirectPurchaseTestsWallet final
    : public Commons::Persistence::IPersistentDataProvider<::Brask::Tezra::Player::Wallet> {
public:
    std::shared_ptr<::Brask::Tezra::Player::Wallet> Value() const override { return wallet; }
    std::shared_ptr<::Brask::Tezra::Player::Wallet> wallet = std::make_shared<::Brask::Tezra::Player::Wallet>();
};

class EvolutionDirectPurchaseTestsStorage final : public ::Brask::Tezra::Player::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override {
        // Counts before it may throw, so a failed attempt to save is included in the number.
        ++saves;
        if (failSaves) throw Runtime::InvalidOperationException("the disk is full");
    }
    int saves = 0;
    bool failSaves = false;
};

class EvolutionDirectPurchaseTestsLocale final : public Frameworks::Localization::ILocale {
public:
    // The brackets make it visible that a number went through the locale: 25000 becomes "<25000>",
    // and a label filled any other way would not match.
    std::string ConvertNumberToString(int32_t number) override { return "<" + std::to_string(number) + ">"; }
    std::string CurrentLocale() override { return "en"; }
    Frameworks::Localization::SupportedLanguage GetLanguage() override { return {}; }
    // There is no culture to return a reference to, so an unexpected use throws instead of going
    // on with a made-up one.
    const Runtime::CultureInfo& GetCultureInfo() override { throw std::logic_error("not used"); }
};

// Acts as both the advisor and its factory, so the lines spoken through whatever the factory
// creates end up in one list the test can read.
struct EvolutionDirectPurchaseTestsAdvisor final : StartScreen::IAdvisoryBirdPresenter,
                                                   StartScreen::IAdvisoryBirdPresenterFactory {
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3>) override {
        // The seconds are written by to_string with six decimals, so three seconds read
        // "3.000000s"; expected lines have to be built the same way.
        lines.push_back(key + " " + std::to_string(seconds) + "s " +
                        (side == StartScreen::AdvisorSide::Right ? "right " : "left ") + character);
    }
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    void Hide() override {}
    // Stays pending until the test completes the source, which lets a test look at the popup while
    // the advisor is still on screen.
    Runtime::Task<void> WaitUntilBirdHides() override { return hidden.Task(); }
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override { return self.lock(); }

    std::vector<std::string> lines;
    Runtime::TaskCompletionSource<void> hidden;
    // Weak, because a shared pointer to itself would keep the advisor alive for good. The fixture
    // must set it before Create is called, or Create returns null.
    std::weak_ptr<EvolutionDirectPurchaseTestsAdvisor> self;
};

// Has no bars to show and notes just the render queue, which is how tests see whether the popup
// raised the info bar and later put it back.
struct EvolutionDirectPurchaseTestsBar final : Profile::IGUIPlayerInfo {
    void Init(Profile::GUIPlayerInfoState, std::shared_ptr<UI::UIInteractionLayer>) override {}
    Profile::IEnergyBarView* EnergyBar() const override { return nullptr; }
    Profile::ISagaEnergyBarView* SagaEnergyBarView() const override { return nullptr; }
    Profile::IGemsBarView* GemsBar() const override { return nullptr; }
    Profile::ITicketsBarView* TicketsBar() const override { return nullptr; }
    Profile::IStarLevelBarView* StarLevelBar() const override { return nullptr; }
    Profile::GUIPlayerInfoState CurrentState() const override { return Profile::GUIPlayerInfoState::Launch; }
    Engine::GameObject* InfoObject() const override { return nullptr; }
    void SetRenderQueue(int32_t queue) override { renderQueue = queue; }
    void ResetToDefaultRenderQueue() override { renderQueue.reset(); }
    // No value means the default queue: the state before a popup opens and again after a reset.
    std::optional<int32_t> renderQueue;
};

// The info bar is the test's bar, which records its render queue.
struct EvolutionDirectPurchaseTestsCore final : ::Brask::Tezra::UI::Testing::FakeUICore {
    // The bar is a member with an initializer, so it exists by now. The base gets a plain pointer,
    // which stays valid as long as this core because the core owns the bar.
    EvolutionDirectPurchaseTestsCore() { playerInfo = bar.get(); }
    std::shared_ptr<EvolutionDirectPurchaseTestsBar> bar = std::make_shared<EvolutionDirectPurchaseTestsBar>();
};

// Records each mannequin as "<tier>: <target|dark> <text|hidden>".
struct EvolutionDirectPurchaseTestsMannequins final
    : ::Brask::Tezra::Events::IEventShopEvolutionConfirmationView,
      ::Brask::Tezra::Events::IEventShopEvolutionConfirmationViewFactory {
    // The tier equal to the target is noted as the one being bought and the others as dark.
    // Activating a tier again replaces its whole entry, including a hidden mark.
    void ActivateMannequinComponent(const CostumePartId& part, CostumeEvolutionTier tier, const std::string& text,
                                    CostumeEvolutionTier target) override {
        shown[tier] = part.ToString() + (tier == target ? " target " : " dark ") + text;
    }
    // Appends to the entry, so the mannequin has to be activated first: "dark 11" becomes "dark 11
    // hidden". In the other order the activation would wipe the mark.
    void HideEvolutionFlockpower(CostumeEvolutionTier tier) override { shown[tier] += " hidden"; }
    std::shared_ptr<::Brask::Tezra::Events::IEventShopEvolutionConfirmationView> Create(Engine::Transform* parent,
                                                                                        int32_t renderQueue) override {
        // Remembers where and at which render queue the view was asked for, then returns this same
        // object, so the view's calls are recorded here too.
        made.push_back(renderQueue);
        parents.push_back(parent);
        return self.lock();
    }
    std::map<CostumeEvolutionTier, std::string> shown;
    std::vector<int32_t> made;
    std::vector<Engine::Transform*> parents;
    std::weak_ptr<EvolutionDirectPurchaseTestsMannequins> self;
};

// A screen provider that fails while `fail` is set.
class EvolutionDirectPurchaseTestsScreens final : public Rewards::Screens::IRewardHandoutScreenProvider {
public:
    explicit EvolutionDirectPurchaseTestsScreens(std::shared_ptr<HandoutTesting::FakeScreen> screen)
        : m_screen(std::move(screen)) {}
    Rewards::Screens::IRewardHandoutScreen& GetOrSpawnRewardVisualizationScreen() override {
        // Looks at the flag on each call, so a test can let one handout fail and a later one
        // succeed with the same reward system.
        if (fail) throw Runtime::InvalidOperationException("no handout screen");
        return *m_screen;
    }
    bool fail = false;

private:
    std::shared_ptr<HandoutTesting::FakeScreen> m_screen;
};

// An evolution reward that can't be written down, so the reward system refuses to register it.
class EvolutionDirectPurchaseTestsUnwritableReward final : public Rewards::BaseReward {
public:
    // Looks like an ordinary evolution reward of amount 1, so making it succeeds and the failure
    // comes later, when it is to be written.
    EvolutionDirectPurchaseTestsUnwritableReward()
        : BaseReward(Rewards::RewardModels::RewardType::CostumeEvolution, 1, "unwritable", "", "Costume") {}
    Rewards::RewardData ToDictionary() const override {
        throw Runtime::InvalidOperationException("the reward can't be written");
    }
};

// Answers for the evolution reward type and ignores the data it is given, so a reward factory
// built with it alone yields the unwritable reward.
class EvolutionDirectPurchaseTestsUnwritableFactory final : public Rewards::UI::IInnerRewardFactory {
public:
    std::vector<Rewards::RewardModels::RewardType> RewardTypes() override {
        return {Rewards::RewardModels::RewardType::CostumeEvolution};
    }
    Rewards::RewardPtr Create(Rewards::RewardModels::RewardType, int32_t, const Rewards::RewardData&,
                              EvolutionDirectPurchaseTestsRewardSource, Rewards::IRewardMultiplierProvider&,
                              Rewards::IRewardFactory&) override {
        return std::make_shared<EvolutionDirectPurchaseTestsUnwritableReward>();
    }
};

// The confirmation popup from the shipped template on a real popup stack, with a real reward
// system and reward factory over the costume controller.
class EvolutionDirectPurchaseTest : public EngineTests::EngineTest {
protected:
    // The resource root and the scene components have to be in place before a test makes a
    // presenter, since that loads the popup from its template. All members exist by now, so the
    // shared services can be pointed at them.
    EvolutionDirectPurchaseTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        UI::UI::Initialize();
        UI::RegisterUISceneComponents();
        RegisterEvolutionDirectPurchaseSceneComponents();
        ::ServiceLocator<GameStates::IEventManager>::SetService(c.f.bus);
        ::ServiceLocator<Rewards::IRewardSystem>::SetService(rewardSystem);
        // The two fakes that return themselves from Create get their weak pointers here, before a
        // presenter can ask for them.
        advisor->self = advisor;
        mannequins->self = mannequins;
        core->coordinator = coordinator;
        // The core takes a plain pointer; the fixture's own stack member keeps the popup stack
        // alive.
        core->popupStack = stack.get();
        c.f.keys.push_back(c.f.bus->RegisterHandler<Player::InventoryChangeEventArgs>(
            [this](const Player::InventoryChangeEventArgs& change) { changes.push_back(change); }));
        // Owning the whole Pirate set at Basic makes the step to Upgraded open for each core bird,
        // so a test that buys one needs no more than pearls.
        for (const char* bird : {"DarEzid", "ZoruDevu", "RadirEvar"}) c.f.Own("Pirate", bird);
    }
    // The handler captures this fixture, and the services and the resource root are global. Both
    // have to be undone while the members still exist, or the next test would meet pointers into a
    // finished one.
    ~EvolutionDirectPurchaseTest() override {
        for (auto key : c.f.keys) c.f.bus->RemoveHandler<Player::InventoryChangeEventArgs>(key);
        ::ServiceLocator<Rewards::IRewardSystem>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
    }

    // Makes the popup as well, still hidden, so View finds it before any confirmation is shown. A
    // factory passed in replaces the fixture's, which is how a test brings in rewards that fail.
    std::shared_ptr<IEvolutionDirectPurchasePresenter> NewPresenter(
        std::shared_ptr<Rewards::IRewardFactory> factory = nullptr) {
        EvolutionDirectPurchaseFactoryServices services;
        services.UICore = core;
        services.Locale = std::make_shared<EvolutionDirectPurchaseTestsLocale>();
        services.AdvisoryBirds = advisor;
        services.EventManager = c.f.bus;
        services.RewardFactory = factory ? factory : rewardFactory;
        services.RewardSystem = rewardSystem;
        services.Evolutions = c.f.evolution;
        services.Costumes = c.f.controller;
        services.MasterData = c.f.gameData;
        services.BirdIds = c.f.birds;
        services.Wallet = wallet;
        services.Storage = storage;
        services.Mannequins = mannequins;
        // The factory is a temporary that ends with this statement; the presenter it made lives on
        // by itself.
        return EvolutionDirectPurchaseFactory(std::move(services)).CreatePurchasePresenter();
    }
    EvolutionDirectPurchaseView* View() const {
        // The argument includes inactive objects, which is needed to find the popup while it is
        // hidden. Null therefore means that it has left the scene, not that it is closed.
        return uiRoot->GetComponentInChildren<EvolutionDirectPurchaseView>(true);
    }
    // Steps the loop far enough for the popup's tweens and waiting tasks to finish. A test that
    // checks a moment in between passes a smaller number.
    void Settle(int frames = 15) {
        for (int frame = 0; frame < frames; ++frame) loop.Step(kFrame);
    }
    void Press(UI::GUI::Button* button) {
        // A fatal assertion leaves this helper but not the test that called it, so the checks
        // after a failed press still run.
        ASSERT_NE(button, nullptr);
        button->PerformClick();
        Settle();
    }
    // Returns a reference, so the same call sets the balance before a purchase and reads it
    // afterwards. Pearls are the wallet's secondary currency.
    int32_t& Pearls() { return wallet->wallet->SecondaryCurrency; }
    // Starts from Basic and ignores whether the part was found, so an answer of Basic alone does
    // not prove that it is owned.
    CostumeEvolutionTier Owned(const CostumePartId& part) {
        CostumeEvolutionTier tier = CostumeEvolutionTier::Basic;
        c.f.evolution->TryGetOwnedEvolution(part, tier);
        return tier;
    }

    // Declared first because the reward factory and the reward system below take their services
    // from it, and members are initialized in the order of declaration.
    EvolutionDirectPurchaseTestsCostumes c;
    std::shared_ptr<EvolutionDirectPurchaseTestsWallet> wallet = std::make_shared<EvolutionDirectPurchaseTestsWallet>();
    std::shared_ptr<EvolutionDirectPurchaseTestsStorage> storage =
        std::make_shared<EvolutionDirectPurchaseTestsStorage>();
    std::shared_ptr<EvolutionDirectPurchaseTestsAdvisor> advisor =
        std::make_shared<EvolutionDirectPurchaseTestsAdvisor>();
    std::shared_ptr<EvolutionDirectPurchaseTestsMannequins> mannequins =
        std::make_shared<EvolutionDirectPurchaseTestsMannequins>();
    std::shared_ptr<HandoutTesting::Journal> journal = std::make_shared<HandoutTesting::Journal>();
    std::shared_ptr<HandoutTesting::FakeScreen> screen = std::make_shared<HandoutTesting::FakeScreen>(journal);
    std::shared_ptr<EvolutionDirectPurchaseTestsScreens> screens =
        std::make_shared<EvolutionDirectPurchaseTestsScreens>(screen);
    std::shared_ptr<HandoutTesting::SectionProvider> unclaimed = std::make_shared<HandoutTesting::SectionProvider>();
    // Uses the real evolution reward factory over the same evolution controller and section, so a
    // reward that is handed out really raises the owned tier the tests read.
    std::shared_ptr<Rewards::RewardFactory> rewardFactory = std::make_shared<Rewards::RewardFactory>(
        std::make_shared<RewardTesting::RecordingReplacementController>(),
        std::vector<std::shared_ptr<Rewards::UI::IInnerRewardFactory>>{
            std::make_shared<Rewards::Factories::CostumeEvolutionRewardFactory>(
                Rewards::Factories::CostumeEvolutionRewardFactory::Services{c.f.gameData, c.f.controller, c.f.evolution,
                                                                            c.f.birds, c.f.bus},
                nullptr)});
    // Needs the unclaimed section, the reward factory and the screens, which is why all three are
    // declared above it. The tests read the unclaimed section to see whether a reward is still
    // waiting.
    std::shared_ptr<Rewards::RewardSystem> rewardSystem = std::make_shared<Rewards::RewardSystem>(
        unclaimed, std::make_shared<HandoutTesting::NoFeatherBonus>(), c.f.bus, rewardFactory, screens);
    std::vector<Player::InventoryChangeEventArgs> changes;

    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The stack asks for its root each time through a Ref, which yields null once the object is
    // gone, so the stack can outlive the scene without a dangling pointer.
    std::shared_ptr<UI::FullScreenPopupStack> stack = std::make_shared<UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    std::shared_ptr<EvolutionDirectPurchaseTestsCore> core = std::make_shared<EvolutionDirectPurchaseTestsCore>();
};

// Follows a purchase from the hidden popup to the upgraded part. The balance equals the price, so
// a check for more pearls than the price instead of at least the price would fail here.
TEST_F(EvolutionDirectPurchaseTest, BuyingWithExactlyThePriceSpendsEveryPearlAndHandsOutTheNextTier) {
    const CostumePartId part{"Pirate", "DarEzid"};
    Pearls() = 25000;
    auto presenter = NewPresenter();
    EvolutionDirectPurchaseView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsOpen()) << "made hidden";
    EXPECT_EQ(mannequins->parents, (std::vector<Engine::Transform*>{view->MannequinParent()}));

    // The task stays open while the popup is shown; the press further down decides its result.
    Runtime::Task<bool> bought =
        presenter->ShowConfirmation(part, 25000, EvolutionDirectPurchaseTestsRewardSource::HatShop);
    Settle();
    EXPECT_TRUE(view->IsOpen());
    EXPECT_EQ(view->TitleLabel()->Text(), CostumeEvolutionLocalizationHelper().GetEvolutionName(part));
    EXPECT_EQ(view->PriceLabel()->Text(), "<25000>");
    EXPECT_EQ(view->PriceLabel()->Color(), view->AffordablePriceColor());
    // The info bar is raised 100 above the popup so that the player can see the pearls over it;
    // after the purchase the value must be gone again.
    EXPECT_EQ(core->bar->renderQueue, view->GetRenderQueue() + 100);
    const std::string dressed = part.ToString();
    // The part is owned at Basic, so Upgraded is the target. It alone keeps its number on show,
    // while the tiers on both sides are dark with theirs hidden.
    EXPECT_EQ(mannequins->shown, (std::map<CostumeEvolutionTier, std::string>{
                                     {CostumeEvolutionTier::Basic, dressed + " dark 11 hidden"},
                                     {CostumeEvolutionTier::Upgraded, dressed + " target 11"},
                                     {CostumeEvolutionTier::Final, dressed + " dark 11 hidden"}}));
    // The refusal is thrown straight from the call and not through a task. The first confirmation
    // must survive it, as the purchase below still goes through.
    try {
        presenter->ShowConfirmation(part, 25000, EvolutionDirectPurchaseTestsRewardSource::HatShop);
        ADD_FAILURE() << "a second confirmation opened";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Last show operation is still in progress");
    }

    // One press runs the whole chain: spend the pearls, register the reward, hand it out, close
    // the popup and end the task with true.
    Press(view->BuyButton());
    ASSERT_TRUE(bought.IsCompletedSuccessfully());
    EXPECT_TRUE(bought.Result());
    EXPECT_EQ(Pearls(), 0);
    EXPECT_EQ(Owned(part), CostumeEvolutionTier::Upgraded);
    // An empty list together with the raised tier shows that the reward was claimed and not just
    // stored for later.
    EXPECT_TRUE(unclaimed->data->UnclaimedRewards.empty()) << "handed out";
    EXPECT_EQ(screen->renderQueues, (std::vector<int32_t>{3000 + 50}));
    // Exactly one inventory event may report the purchase, or the same pearls would be counted
    // twice. Its details read set, new tier, bird.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].HardCurrencyDelta, -25000);
    EXPECT_EQ(changes[0].Type, Player::InventoryChangeType::UpgradeHatTier);
    EXPECT_EQ(changes[0].CurrencyType, Player::InventoryChangeCurrencyType::Pearls);
    EXPECT_EQ(changes[0].Details, "Pirate_Upgraded_DarEzid");
    EXPECT_EQ(changes[0].OriginalSource, "");
    EXPECT_EQ(View(), nullptr) << "the popup left with its tween";
    EXPECT_FALSE(core->bar->renderQueue.has_value());
    EXPECT_EQ(storage->saves, 1);

    // A press that arrives after the confirmation has ended must still finish its operation, since
    // an open one would keep the interface waiting. The error comes back through the task instead
    // of being thrown at the caller.
    auto operation = std::make_shared<UI::AsyncOperation>();
    auto late = std::static_pointer_cast<EvolutionDirectPurchasePresenter>(presenter)->OnBuyPressed(operation);
    EXPECT_TRUE(late.IsFaulted());
    EXPECT_TRUE(operation->HasFinished());
    try {
        // The task wraps its error in an AggregateException, so the message to compare is that of
        // the first inner exception.
        std::rethrow_exception(late.Exception());
    } catch (const Runtime::AggregateException& error) {
        EXPECT_EQ(Runtime::MessageOf(error.InnerExceptions().at(0)),
                  "Can't call OnBuyPressed if no Show operation is in progress");
    }
}

// One pearl short of the price, the smallest shortage there is. The purchase is turned down but
// the confirmation goes on, and closing the popup is what ends it.
TEST_F(EvolutionDirectPurchaseTest, TooFewPearlsLetTheAdvisorSayItAndKeepThePopupUntilItIsClosed) {
    const CostumePartId part{"Pirate", "DarEzid"};
    Pearls() = 24999;
    auto presenter = NewPresenter();
    EvolutionDirectPurchaseView* view = View();
    Runtime::Task<bool> bought =
        presenter->ShowConfirmation(part, 25000, EvolutionDirectPurchaseTestsRewardSource::HatShop);
    Settle();
    // The price already has the other color before a press, so the player can see the shortage
    // without trying.
    EXPECT_EQ(view->PriceLabel()->Color(), view->NotAffordablePriceColor());

    Press(view->BuyButton());
    EXPECT_EQ(advisor->lines, (std::vector<std::string>{"Daily-Score-Challenge-Shop-Cant-Afford " +
                                                        std::to_string(3.0f) + "s right DarEzid"}));
    // The press is still being handled while the advisor speaks, and the popup's layer takes no
    // input until then. This keeps a second press from starting another purchase.
    EXPECT_FALSE(coordinator->IsInteractionAllowed(view->GetInteractionLayer().get()))
        << "the buy waits until the advisor has gone";
    // Letting the advisor go ends the press but not the confirmation: the popup stays open, the
    // task is unfinished and the pearls are untouched.
    advisor->hidden.SetResult();
    Settle();
    EXPECT_TRUE(view->IsOpen());
    EXPECT_FALSE(bought.IsCompleted());
    EXPECT_EQ(Pearls(), 24999);
    EXPECT_TRUE(unclaimed->data->UnclaimedRewards.empty());
    EXPECT_TRUE(changes.empty());

    // Going back is an ordinary end, so the task completes with false and not with an error.
    Press(view->BackButton());
    ASSERT_TRUE(bought.IsCompletedSuccessfully());
    EXPECT_FALSE(bought.Result());
    EXPECT_EQ(View(), nullptr);
    EXPECT_FALSE(core->bar->renderQueue.has_value());
    EXPECT_EQ(Owned(part), CostumeEvolutionTier::Basic);
}

// The bird is unknown, so the reward can't be made. The confirmation still opens, because it takes
// the price as given by its caller and the failure comes with the press.
TEST_F(EvolutionDirectPurchaseTest, ARewardThatCannotBeMadeSpendsNothingAndEndsTheConfirmationWithFalse) {
    const CostumePartId part{"Pirate", "Stranger"};
    // More than the price, so a shortage of pearls can't be what stops the purchase.
    Pearls() = 30000;
    auto presenter = NewPresenter();
    EvolutionDirectPurchaseView* view = View();
    Runtime::Task<bool> bought =
        presenter->ShowConfirmation(part, 25000, EvolutionDirectPurchaseTestsRewardSource::HatShop);
    Settle();
    {
        // The block limits the expected error to the press, so an error logged while the popup
        // opens is not covered by it.
        TestSupport::ExpectLoggedErrors expected("invalid bird id = Stranger");
        Press(view->BuyButton());
    }
    ASSERT_TRUE(bought.IsCompletedSuccessfully());
    EXPECT_FALSE(bought.Result());
    // The balance is unchanged and no inventory event was sent, so the reward has to be made
    // before the pearls are reported as spent.
    EXPECT_EQ(Pearls(), 30000);
    EXPECT_EQ(View(), nullptr) << "hidden";
    EXPECT_TRUE(unclaimed->data->UnclaimedRewards.empty());
    EXPECT_TRUE(changes.empty());
}

// Once the reward is registered the purchase stands, even if showing it fails. The pearls stay
// spent and the stored reward is what the player gets for them later.
TEST_F(EvolutionDirectPurchaseTest, AHandoutThatFailsAfterThePurchaseKeepsTheRewardUnclaimedForLater) {
    const CostumePartId part{"Pirate", "DarEzid"};
    Pearls() = 25000;
    // Set before the purchase; the flag is read when the handout asks for its screen, which comes
    // after the reward has been registered.
    screens->fail = true;
    auto presenter = NewPresenter();
    Runtime::Task<bool> bought =
        presenter->ShowConfirmation(part, 25000, EvolutionDirectPurchaseTestsRewardSource::HatShop);
    Settle();
    {
        TestSupport::ExpectLoggedErrors expected("no handout screen");
        Press(View()->BuyButton());
    }
    ASSERT_TRUE(bought.IsCompletedSuccessfully());
    // The result tells whether the part was upgraded, not whether it was paid for, so a caller
    // can't conclude from false that no pearls were spent.
    EXPECT_FALSE(bought.Result()) << "not upgraded yet";
    EXPECT_EQ(Pearls(), 0);
    ASSERT_EQ(unclaimed->data->UnclaimedRewards.size(), 1u);
    // Reads the stored entry back from its JSON form, which shows that enough was saved to make
    // the reward again with its type and its source.
    const Rewards::RewardData kept = Rewards::RewardDataJson::FromJson(unclaimed->data->UnclaimedRewards[0]);
    EXPECT_EQ(Rewards::ValueText(kept.at("RewardType")), "CostumeEvolution");
    EXPECT_EQ(Rewards::ValueText(kept.at("RewardSource")), "HatShop");
    ASSERT_EQ(changes.size(), 1u) << "the pearls were spent";
    EXPECT_EQ(changes[0].Details, "Pirate_Upgraded_DarEzid");
    EXPECT_EQ(View(), nullptr);

    // The next claim hands it out.
    screens->fail = false;
    // Claims through the same reward system, now with a working screen. The routine runs as a task
    // that the loop steps in Settle, after which the tier is raised and nothing is left to claim.
    auto claim = std::make_shared<Engine::Routine>(rewardSystem->ClaimUnclaimedRewards());
    Runtime::Task<bool> claimed = ::RoutineHelper::RunRoutineAsTask(claim);
    Settle();
    EXPECT_TRUE(claimed.IsCompleted());
    EXPECT_EQ(Owned(part), CostumeEvolutionTier::Upgraded);
    EXPECT_TRUE(unclaimed->data->UnclaimedRewards.empty());
}

// The reward can be made but not written, so it never reaches the unclaimed list. With nothing
// stored to claim later, the full balance has to be there at the end.
TEST_F(EvolutionDirectPurchaseTest, ARewardTheRewardSystemRefusesGivesThePearlsBack) {
    Pearls() = 25000;
    // This factory knows the unwritable reward alone, while the reward system keeps the fixture's
    // own factory.
    auto presenter = NewPresenter(std::make_shared<Rewards::RewardFactory>(
        std::make_shared<RewardTesting::RecordingReplacementController>(),
        std::vector<std::shared_ptr<Rewards::UI::IInnerRewardFactory>>{
            std::make_shared<EvolutionDirectPurchaseTestsUnwritableFactory>()}));
    Runtime::Task<bool> bought =
        presenter->ShowConfirmation({"Pirate", "DarEzid"}, 25000, EvolutionDirectPurchaseTestsRewardSource::HatShop);
    Settle();
    {
        TestSupport::ExpectLoggedErrors expected("the reward can't be written");
        Press(View()->BuyButton());
    }
    ASSERT_TRUE(bought.IsCompletedSuccessfully());
    EXPECT_FALSE(bought.Result());
    EXPECT_EQ(Pearls(), 25000);
    EXPECT_TRUE(unclaimed->data->UnclaimedRewards.empty());
    // A purchase that was taken back must leave no inventory event, as the event would report
    // pearls that were not spent in the end.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(View(), nullptr);
}

// Saving is the step that fails here, so the wallet in memory has to be put back to 25000 although
// the error comes from the storage.
TEST_F(EvolutionDirectPurchaseTest, AWalletThatFailsWhileSpendingGivesThePearlsBackAndEndsWithFalse) {
    Pearls() = 25000;
    auto presenter = NewPresenter();
    Runtime::Task<bool> bought =
        presenter->ShowConfirmation({"Pirate", "DarEzid"}, 25000, EvolutionDirectPurchaseTestsRewardSource::HatShop);
    Settle();
    // Set after the popup has opened, so that the failure belongs to the purchase and not to the
    // opening.
    storage->failSaves = true;
    {
        TestSupport::ExpectLoggedErrors expected("the disk is full");
        Press(View()->BuyButton());
    }
    ASSERT_TRUE(bought.IsCompletedSuccessfully());
    EXPECT_FALSE(bought.Result());
    EXPECT_EQ(Pearls(), 25000);
    EXPECT_TRUE(unclaimed->data->UnclaimedRewards.empty());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(View(), nullptr);
    // The failing path must also put the info bar back, or it would stay raised after the popup
    // has gone.
    EXPECT_FALSE(core->bar->renderQueue.has_value());
}

// The popup can vanish without any button, for example with its scene. The waiting caller must
// still get an answer, or its task would stay open for good.
TEST_F(EvolutionDirectPurchaseTest, APopupDestroyedWithoutAPressEndsTheConfirmationWithFalse) {
    auto presenter = NewPresenter();
    Runtime::Task<bool> bought =
        presenter->ShowConfirmation({"Pirate", "DarEzid"}, 25000, EvolutionDirectPurchaseTestsRewardSource::HatShop);
    Settle();
    // Destroys the object directly, past the presenter and the popup's own closing.
    Engine::Object::Destroy(View()->GameObject());
    // A single frame is enough, since no closing tween has to run; the object's removal alone ends
    // the confirmation and resets the info bar.
    Settle(1);
    ASSERT_TRUE(bought.IsCompletedSuccessfully());
    EXPECT_FALSE(bought.Result());
    EXPECT_FALSE(core->bar->renderQueue.has_value());
}

}  // namespace
}  // namespace Brask::Tezra::Costumes::Evolution
