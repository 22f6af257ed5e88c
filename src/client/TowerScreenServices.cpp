/*
 * Wires the running client's services into the record through which the tower screen reads data,
 * shows popups and creates its dealers. Bind mainly stores lambdas, so configuration and player
 * data are read when the screen asks for them. The steps depend on each other: the purchases fill
 * the player that the popups copy, and the configuration reader has to exist before the
 * data-driven switch copies it. Missing services narrow the result in stages: without game data
 * the readers and dealers are not bound, and without the further dealer services only the standard
 * dealer is.
 */
#include "client/TowerScreenServices.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/ports/pet/PetSessionData.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "bootstrap/commons/system/RandomAdapter.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "client/TowerIntroAdapters.h"
#include "client/TowerScreenAdapters.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/loading/CostumeLoading.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "events/content/costume_event/CostumeEventPopups.h"
#include "flock/costumes/CostumeAssets.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/tower_of_fortune/PersistentToFData.h"
#include "tower_of_fortune/glue/persistence/PersistenceMappers.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/flock/BirdServices.h"
#include "rewards/ports/events/EventServices.h"
#include "tower_of_fortune/data_driven/configuration/TowerConfigProvider.h"
#include "tower_of_fortune/data_driven/configuration/TowerDataDrivenConfigurationChecker.h"
#include "tower_of_fortune/data_driven/dealer/CapacityResources.h"
#include "tower_of_fortune/data_driven/dealer/DataDrivenCardDealer.h"
#include "tower_of_fortune/data_driven/picker/DataDrivenCardPicker.h"
#include "tower_of_fortune/data_driven/rewards/TowerRewardFactory.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanelView.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorRewardReplacer.h"
#include "tower_of_fortune/model/RezidEdUrereruConfigurationProvider.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/model/cards/StandardCardDealer.h"
#include "store/shop/GemShopFactory.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Client {

namespace Tower = RezidEdUrereru;

namespace {

// Names the tutorial flag in the repository. The reader and the writer in Bind share it; under
// another key, players who have seen the tutorial would count as new.
constexpr const char* TUTORIAL_SEEN_KEY = "SeenToFTutorial";

// The entry bought with entry tickets takes them from the player's wallet.
class EntryTicketWithdrawal final : public Tower::UI::IEntryTicketWithdrawal {
public:
    // Needs a non-null player, since the withdrawal calls it without a test.
    // BindTowerEntryPurchases keeps this rule by creating the object only once it has found the
    // controller.
    explicit EntryTicketWithdrawal(std::shared_ptr<Player::PlayerDataController> player)
        : m_player(std::move(player)) {}
    Player::PurchaseStatus RequestTOFEntryTicketWithdrawal(int32_t amount, Player::InventoryChangeType type,
                                                           const std::string& details) override {
        return m_player->RequestTOFEntryTicketWithdrawal(amount, type, details);
    }

private:
    std::shared_ptr<Player::PlayerDataController> m_player;
};

// The entries bought with gems or entry tickets, and the gem shop a press opens when the gems
// fall short: the player's controllers and the gem shop of the running client.
void BindTowerEntryPurchases(Tower::UI::EntryViewServices& services) {
    // The locator is asked once, here. If no controller is registered yet, the member stays null,
    // and the leave question asks the locator again when it is shown.
    if (!services.Player) services.Player = ::ServiceLocator<Player::PlayerController>::Service();
    if (!services.EntryTickets) {
        if (auto player = ::ServiceLocator<Player::PlayerDataController>::Service())
            services.EntryTickets = std::make_shared<EntryTicketWithdrawal>(std::move(player));
    }
    if (!services.OpenGemShop) {
        // The shop factory is looked up at the press and not at binding, so it may be registered
        // after the screen has been set up.
        services.OpenGemShop = [](int32_t entryPoint) -> Runtime::Task<void> {
            std::shared_ptr<Shop::IGemShopFactory> shop = ::ServiceLocator<Shop::IGemShopFactory>::Service();
            if (!shop) {
                // A missing shop comes back as a failed task and not as a throw from the call
                // itself, so the caller meets this error in the place where it awaits the shop.
                return Runtime::FromException<void>(
                    std::make_exception_ptr(Runtime::InvalidOperationException("The tower has no gem shop to open.")));
            }
            return shop->CreateAndShowGemShopAsync(static_cast<Shop::IAPScreenEntryPointType>(entryPoint));
        };
    }
}

// A dealer cannot be built without this section, so its absence throws. That happens while a
// dealer is being made and reaches whoever asked for the dealer, not the caller of Bind. GameData
// is used here without a test because Bind returns before storing the dealer factories when it is
// null.
std::shared_ptr<Flock::CostumeConfiguration> CostumeSection(const TowerScreenClientServices& client) {
    std::shared_ptr<Flock::CostumeConfiguration> costumes = client.GameData->CostumeConfiguration();
    if (!costumes) throw Runtime::InvalidOperationException("The tower's dealer needs the costume configuration.");
    return costumes;
}

// Builds the reward factory for either dealer. The configuration is taken by value and moved on,
// so a caller that still needs its own pointer passes a copy. The bird selector works on the same
// Cards as the factory.
std::shared_ptr<RezidEdUrereru::TowerRewardFactory> MakeTowerRewards(
    const TowerScreenClientServices& client, std::shared_ptr<RezidEdUrereru::RezidEdUrereruConfiguration> config) {
    return std::make_shared<RezidEdUrereru::TowerRewardFactory>(
        std::move(config), std::make_shared<RezidEdUrereru::FeatherRewardBirdSelector>(client.Cards, client.ServerTime),
        client.Cards, client.RewardFactory, client.ResourceMapper);
}

}  // namespace

TowerScreenServicesBinder::TowerScreenServicesBinder(TowerScreenClientServices services)
    : m_services(std::move(services)) {}

// Members tested for emptiness keep what the caller has put there. The intro line-up, the tutorial
// flags, the configuration readers and the two dealer factories are overwritten whenever their
// services are present, and CompleteModelServices is wrapped, so the function found there still
// runs.
void TowerScreenServicesBinder::Bind(Tower::UI::EntryViewServices& services,
                                     std::function<std::shared_ptr<Tower::RezidEdUrereruGameModel>()> runningGame,
                                     Engine::GameObject* screen) {
    // Has to come first: BindTowerScreenPopups copies services.Player for the leave question and
    // would otherwise copy a null where this call fills it.
    BindTowerEntryPurchases(services);
    // The popups show over the running game of the screen being set up.
    Wirework::BindTowerScreenPopups(services, std::move(runningGame));
    // The braces fill TowerScreenViewServices by position, so the order here must follow its
    // fields: hats, tiers, events.
    Wirework::BindTowerScreenViews(services, {m_services.EventHats, m_services.CostumeTiers, m_services.Events});

    // The Divav Evidi panel is the screen's own (hidden until its presenter shows it); the
    // screen owns the component, so the services hold it without owning it.
    if (screen && !services.TowerManiaPopupView) {
        // An aliasing shared_ptr built from an empty one has no reference count: it points at the
        // panel but never deletes it. Nor does it keep the panel alive, so it must not be used
        // once the screen object has been destroyed.
        if (auto* panel = screen->GetComponentInChildren<Events::TowerMania::TowerManiaPopupView>(true))
            services.TowerManiaPopupView = std::shared_ptr<Events::TowerMania::ITowerManiaPopupView>(
                std::shared_ptr<Events::TowerMania::ITowerManiaPopupView>(), panel);
    }
    if (!services.ShowDuplicateHatEventInfo) {
        // Uses the core the record held at binding. There is no fallback to the service locator
        // here, unlike the popups from BindTowerScreenPopups; a null core ends in the logged
        // error.
        services.ShowDuplicateHatEventInfo = [core = services.UICore](Events::LiveEventPtr hatEvent) {
            namespace Models = GameServer::Common::Models::Events;
            using Popup = Events::CostumeEvent::GUIDuplicateCostumeEventInfoPopup;
            Tezra::UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
            if (stack == nullptr || !hatEvent) {
                Engine::Debug::LogError("The duplicate hat information has no popup stack or no event to show.");
                return;
            }
            auto context = std::make_shared<Popup::InitContext>();
            try {
                // The popup gets a typed copy of the event, which it can hold independently of the
                // live one. A conversion that fails with a Runtime::Exception is logged and ends
                // the showing before anything reaches the stack.
                context->Event = std::make_shared<const Models::TypedEvent<Models::ITOFCostumeEventConfiguration>>(
                    hatEvent->ToEvent<Models::ITOFCostumeEventConfiguration>());
            } catch (const Runtime::Exception& error) {
                Engine::Debug::LogError(std::string("The duplicate hat information cannot show this event: ") +
                                        error.what());
                return;
            }
            if (stack->Show<Popup>(context) == nullptr)
                Engine::Debug::LogError("The duplicate hat information popup could not be shown.");
        };
    }
    // With any of the three services missing the member stays empty, although the lookup itself
    // would cope by answering null.
    if (!services.OpenCurrencyEvent && m_services.EventFetcher && m_services.ServerTime &&
        m_services.CurrencyConfiguration)
        services.OpenCurrencyEvent = MakeOpenCurrencyEventLookup(m_services.EventFetcher, m_services.ServerTime,
                                                                 m_services.CurrencyConfiguration);

    if (std::shared_ptr<Costumes::ICostumeLoader> loader = m_services.CostumeLoader) {
        services.IntroLineUpPositions = [loader](const std::string& hatSetId) {
            const Costumes::HatSetLineUpConfiguration lineUp = loader->GetLineUpConfiguration(hatSetId);
            std::vector<int32_t> places;
            // The places keep the order of the configuration and are not sorted: birds with
            // positions 3, 1 and 2 give {3, 1, 2}.
            for (const Costumes::BirdLineupConfiguration& bird : lineUp.Tower()) places.push_back(bird.LineUpPosition);
            return places;
        };
    }
    BindHatEventIntro(services);
    // The player document's tower section (visits, newcomer eligibility) and the progress flag
    // that decides the eligibility.
    if (std::shared_ptr<Player::IPlayerDataProvider> playerData = m_services.PlayerData) {
        if (!services.ToFData)
            services.ToFData = [playerData]() -> TowerOfFortune::PersistentToFData* {
                // The section is looked up anew at each call. The caller gets a plain pointer that
                // it does not own and must not delete.
                return Player::PersistentDataProviderUsingPlayerData<TowerOfFortune::PersistentToFData>(playerData)
                    .Value()
                    .get();
            };
        if (!services.HasPlayedToFBefore)
            services.HasPlayedToFBefore = [playerData] {
                std::shared_ptr<Player::PlayerProgress> progress =
                    Player::PersistentDataProviderUsingPlayerData<Player::PlayerProgress>(playerData).Value();
                // A player document without a progress section counts as not having played.
                return progress && progress->HasPlayedToFBefore;
            };
    }
    if (!services.TutorialController) services.TutorialController = m_services.TutorialController;
    if (std::shared_ptr<Commons::Repositories::IRepository<bool>> flags = m_services.TutorialFlags) {
        services.HasSeenToFTutorial = [flags] { return flags->GetValue(TUTORIAL_SEEN_KEY); };
        services.SetSeenToFTutorial = [flags](bool seen) { flags->SetValue(TUTORIAL_SEEN_KEY, seen); };
    }

    std::shared_ptr<Player::IGameDataProvider> gameData = m_services.GameData;
    // Everything below depends on the game data. Leaving here keeps the readers, the data-driven
    // switch with its model completion, and both dealer factories as they came in.
    if (!gameData) return;
    // Goes back to the game data at each call and caches nothing here, so a caller that wants one
    // consistent configuration for a whole run has to keep the value it got.
    services.ReadConfiguration = [gameData] {
        return Player::ConfigurationDataProvider<Tower::RezidEdUrereruConfiguration>(gameData).GetConfiguration();
    };
    services.ReadPigDetectorConfiguration = [gameData] {
        return Player::ConfigurationDataProvider<Tower::PigDetectorConfiguration>(gameData).GetConfiguration();
    };
    services.ReadFloorConfiguration = [gameData] {
        std::shared_ptr<Tower::ToFFloorConfiguration> floors = gameData->ToFFloorConfiguration();
        // The section is copied out, and a missing one becomes a default-built value, so the
        // screen needs no null test. The tweak data below is treated the same way.
        return floors ? *floors : Tower::ToFFloorConfiguration{};
    };
    services.ReadTweakData = [gameData] {
        std::shared_ptr<Configuration::TweakDataConfiguration> tweaks = gameData->TweakData();
        return tweaks ? *tweaks : Configuration::TweakDataConfiguration{};
    };

    // Although this is a reference, a lambda that lists `client` captures a copy of the whole
    // record. The stored factories therefore stay valid after the binder has gone.
    const TowerScreenClientServices& client = m_services;
    // Has to follow the assignment of ReadConfiguration, which it copies. It also stands before
    // the two exits below, so the switch is bound even when a dealer cannot be.
    BindDataDrivenSwitch(services);

    // The dealers; the screen wraps the one it uses for the tutorial run itself.
    if (!client.Cards || !client.RewardFactory || !client.ResourceMapper || !client.ScoreMultipliers) return;
    // Copied out of the record so that the dealer factory holds the function itself and no
    // reference to the record.
    std::function<Tower::PigDetectorConfiguration()> readDetectors = services.ReadPigDetectorConfiguration;
    // Each call builds a new dealer with its own reward factory. The costume section is fetched
    // first, so a missing one throws before anything else is made, and the pig-detector
    // configuration is read once per dealer. The floor helper handed in is not used.
    services.CreateStandardDealer =
        [client, readDetectors](
            std::shared_ptr<Tower::RezidEdUrereruConfiguration> config, std::shared_ptr<Tower::JackpotFloorHelper>,
            const std::vector<Tower::FloorRewardInfo>& floorRewards) -> std::shared_ptr<Tower::Cards::ICardDealer> {
        std::shared_ptr<Flock::CostumeConfiguration> costumes = CostumeSection(client);
        auto rewards = MakeTowerRewards(client, config);
        // Its draws come from the engine's global source, not the run's seeded one.
        auto detectors = std::make_shared<Tower::PigDetector::PigDetectorRewardReplacer>(
            std::make_shared<Commons::Stagebind::RandomAdapter>(), readDetectors());
        // Takes a copy of `rewards` before the dealer below takes the pointer by move. The
        // replacement provider and the dealer thus work with one factory; swapping these two
        // statements would give the provider a null.
        auto replacement =
            std::make_shared<Tower::CostumeRewardReplacementProvider>(rewards, client.ScoreMultipliers, costumes);
        return std::make_shared<Tower::StandardCardDealer>(config, client.Cards, client.EventHats, floorRewards,
                                                           std::move(detectors), std::move(rewards),
                                                           std::move(replacement));
    };
    // The data-driven dealer needs four more services. Without them the standard factory stored
    // above stays in place and CreateDataDrivenDealer is not touched.
    if (!client.TowerConfigs || !client.CostumeEvents || !client.EventController || !client.Food) return;
    // Uses neither the floor helper nor the floor rewards it is given. `config` serves the reward
    // factory only; the dealer itself gets a provider over the game data.
    services.CreateDataDrivenDealer =
        [client](std::shared_ptr<Tower::RezidEdUrereruConfiguration> config, std::shared_ptr<Tower::JackpotFloorHelper>,
                 const std::vector<Tower::FloorRewardInfo>&) -> std::shared_ptr<Tower::Cards::ICardDealer> {
        namespace DataDriven = Tower::Cards::DataDrivenCardDealer;
        std::shared_ptr<Flock::CostumeConfiguration> costumes = CostumeSection(client);
        auto rewards = MakeTowerRewards(client, config);
        auto replacement =
            std::make_shared<Tower::CostumeRewardReplacementProvider>(rewards, client.ScoreMultipliers, costumes);
        // The capacity checker is new for each dealer but stands on the same two event services as
        // the cache that BindDataDrivenSwitch makes, so dealing and counting refer to the same
        // costume events.
        return std::make_shared<DataDriven::DataDrivenCardDealer>(
            client.TowerConfigs,
            std::make_shared<Tower::Configuration::RezidEdUrereruConfigurationProvider>(client.GameData), client.Cards,
            std::move(rewards), std::move(replacement),
            std::make_shared<DataDriven::CapacityResourceChecker>(client.CostumeEvents, client.EventController),
            client.Food);
    };
}

// Fills only the members that are still empty. The hat power and the owned hats are plain
// assignments and may stay null, while the two lambdas are stored only if the services they call
// exist, as they use them without a test.
void TowerScreenServicesBinder::BindHatEventIntro(Tower::UI::EntryViewServices& services) const {
    const TowerScreenClientServices& client = m_services;
    if (!services.RunningCostumeEvent && client.CostumeEvents)
        services.RunningCostumeEvent = [costumes = client.CostumeEvents]() -> Events::LiveEventPtr {
            return costumes->GetRunningTOFCostumeEvent();
        };
    if (!services.HatPower) services.HatPower = client.ScoreMultipliers;
    if (!services.OwnedHats) services.OwnedHats = client.OwnedHats;
    if (!services.LocalizedBirdName && client.BirdNames && client.Localization)
        services.LocalizedBirdName = [names = client.BirdNames,
                                      texts = client.Localization](const std::string& birdId) {
            // An ArgumentException from either the name table or the text lookup falls back to the
            // id; any other exception passes through to the caller.
            try {
                return texts->Get(names->GetNameLocaKeyForBird(birdId));
            } catch (const Runtime::ArgumentException& error) {
                // A bird the name table lacks is shown by its id.
                Engine::Debug::LogWarning(std::string("The tower intro has no name for a bird: ") + error.what());
                return birdId;
            }
        };
}

void TowerScreenServicesBinder::BindDataDrivenSwitch(Tower::UI::EntryViewServices& services) const {
    namespace DataDriven = Tower::Cards::DataDrivenCardDealer;
    using Checker = Tower::Configuration::TowerDataDrivenConfigurationChecker;
    const TowerScreenClientServices& client = m_services;
    // The screen and its game model ask the same question of the same configuration: the model
    // counts floors from 0 and lets the picker choose once the data-driven dealer deals.
    std::function<Tower::RezidEdUrereruConfiguration()> readConfiguration = services.ReadConfiguration;
    // The stored lambda calls readConfiguration without a test, and calling an empty std::function
    // throws std::bad_function_call. Bind therefore sets ReadConfiguration before it calls this
    // method.
    if (!services.IsDataDrivenDealerEnabled)
        services.IsDataDrivenDealerEnabled = [readConfiguration, keyStore = client.KeyStore] {
            // Each question builds a checker over a freshly read configuration. The game model, by
            // contrast, gets one checker over the configuration it was given, so the two agree as
            // long as both configurations do.
            return Checker(std::make_shared<const Tower::RezidEdUrereruConfiguration>(readConfiguration()), keyStore)
                .IsDataDrivenDealerEnabled();
        };
    // The function already in the record is copied before the member is replaced. If the new
    // lambda called it through the record, it would call itself without end.
    std::function<void(Tower::UI::RezidEdUrereruGameModelServices&)> complete = services.CompleteModelServices;
    services.CompleteModelServices = [complete, client](Tower::UI::RezidEdUrereruGameModelServices& model) {
        // The earlier completion runs first and each fill below tests its member, so what the
        // earlier one has set is kept.
        if (complete) complete(model);
        // The checker is built over the model's own configuration, so it is left out when the
        // model has none.
        if (!model.DataDrivenConfigurationChecker && model.Config)
            model.DataDrivenConfigurationChecker = std::make_shared<Checker>(model.Config, client.KeyStore);
        // The picker's source is the language library's generator, seeded by default.
        if (!model.CardPicker)
            model.CardPicker = std::make_shared<DataDriven::DataDrivenCardPicker>(
                std::make_shared<Commons::System::RandomAdapter>(std::make_shared<Commons::System::SystemRandom>()));
        // Plain assignments such as this one leave the member null when the client lacks the
        // service. The fills that wrap a client service in a new object test that service first,
        // so no wrapper is made around a null.
        if (!model.FoodController) model.FoodController = client.Food;
        // The player's side: the progress section (the free entry is counted there), the cloud
        // synchronisation, the costumes of the probability fiddling, the loot pile's merging and
        // the saved run's mapping.
        if (!model.PlayerProgressProvider && client.PlayerData)
            model.PlayerProgressProvider =
                std::make_shared<Player::PersistentDataProviderUsingPlayerData<Player::PlayerProgress>>(
                    client.PlayerData);
        if (!model.PlayerDataCloudSync) model.PlayerDataCloudSync = client.CloudSync;
        if (!model.CostumeController) model.CostumeController = client.EventHats;
        if (!model.RewardFactory) model.RewardFactory = client.RewardFactory;
        // The mapper is built over the client's reward factory, even when the model came with a
        // factory of its own.
        if (!model.GameStateMapper && client.RewardFactory)
            model.GameStateMapper =
                std::make_shared<Tower::Persistence::SaveState::RezidEdUrereruGameStateMapper>(client.RewardFactory);
    };
    // The capped cards picked on this screen, counted into the running costume event at collection.
    if (!services.CapacityResourceCache && client.CostumeEvents && client.EventController)
        services.CapacityResourceCache =
            std::make_shared<DataDriven::CapacityResourceCache>(client.CostumeEvents, client.EventController);
}

}  // namespace Brask::Tezra::Client
