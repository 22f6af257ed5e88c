#include "client/TowerScreenServices.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/RandomAdapter.h"
#include "client/TowerIntroAdapters.h"
#include "client/TowerScreenAdapters.h"
#include "commons/persistence/IRepository.h"
#include "costumes/loading/CostumeLoading.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "events/content/costume_event/CostumeEventPopups.h"
#include "flock/costumes/CostumeAssets.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "tower_of_fortune/data_driven/rewards/TowerRewardFactory.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanelView.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorRewardReplacer.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/model/cards/StandardCardDealer.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Client {

namespace Tower = RezidEdUrereru;

namespace {

constexpr const char* TUTORIAL_SEEN_KEY = "SeenToFTutorial";

}  // namespace

TowerScreenServicesBinder::TowerScreenServicesBinder(TowerScreenClientServices services)
    : m_services(std::move(services)) {}

void TowerScreenServicesBinder::Bind(Tower::UI::EntryViewServices& services,
                                     std::function<std::shared_ptr<Tower::RezidEdUrereruGameModel>()> runningGame,
                                     Engine::GameObject* screen) {
    // The popups show over the running game of the screen being set up.
    Wirework::BindTowerScreenPopups(services, std::move(runningGame));
    Wirework::BindTowerScreenViews(services, {m_services.EventHats, m_services.CostumeTiers, m_services.Events});

    // The Divav Evidi panel is the screen's own (hidden until its presenter shows it); the
    // screen owns the component, so the services hold it without owning it.
    if (screen && !services.TowerManiaPopupView) {
        if (auto* panel = screen->GetComponentInChildren<Events::TowerMania::TowerManiaPopupView>(true))
            services.TowerManiaPopupView = std::shared_ptr<Events::TowerMania::ITowerManiaPopupView>(
                std::shared_ptr<Events::TowerMania::ITowerManiaPopupView>(), panel);
    }
    if (!services.ShowDuplicateHatEventInfo) {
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
    if (!services.OpenCurrencyEvent && m_services.EventFetcher && m_services.ServerTime &&
        m_services.CurrencyConfiguration)
        services.OpenCurrencyEvent = MakeOpenCurrencyEventLookup(m_services.EventFetcher, m_services.ServerTime,
                                                                 m_services.CurrencyConfiguration);

    if (std::shared_ptr<Costumes::ICostumeLoader> loader = m_services.CostumeLoader) {
        services.IntroLineUpPositions = [loader](const std::string& hatSetId) {
            const Costumes::HatSetLineUpConfiguration lineUp = loader->GetLineUpConfiguration(hatSetId);
            std::vector<int32_t> places;
            for (const Costumes::BirdLineupConfiguration& bird : lineUp.Tower()) places.push_back(bird.LineUpPosition);
            return places;
        };
    }
    if (!services.TutorialController) services.TutorialController = m_services.TutorialController;
    if (std::shared_ptr<Commons::Repositories::IRepository<bool>> flags = m_services.TutorialFlags) {
        services.HasSeenToFTutorial = [flags] { return flags->GetValue(TUTORIAL_SEEN_KEY); };
        services.SetSeenToFTutorial = [flags](bool seen) { flags->SetValue(TUTORIAL_SEEN_KEY, seen); };
    }

    std::shared_ptr<Player::IGameDataProvider> gameData = m_services.GameData;
    if (!gameData) return;
    services.ReadConfiguration = [gameData] {
        return Player::ConfigurationDataProvider<Tower::RezidEdUrereruConfiguration>(gameData).GetConfiguration();
    };
    services.ReadPigDetectorConfiguration = [gameData] {
        return Player::ConfigurationDataProvider<Tower::PigDetectorConfiguration>(gameData).GetConfiguration();
    };
    services.ReadFloorConfiguration = [gameData] {
        std::shared_ptr<Tower::ToFFloorConfiguration> floors = gameData->ToFFloorConfiguration();
        return floors ? *floors : Tower::ToFFloorConfiguration{};
    };
    services.ReadTweakData = [gameData] {
        std::shared_ptr<Configuration::TweakDataConfiguration> tweaks = gameData->TweakData();
        return tweaks ? *tweaks : Configuration::TweakDataConfiguration{};
    };

    // The regular dealer; the screen wraps it for the tutorial run itself.
    const TowerScreenClientServices& client = m_services;
    if (!client.Cards || !client.RewardFactory || !client.ResourceMapper || !client.ScoreMultipliers) return;
    std::function<Tower::PigDetectorConfiguration()> readDetectors = services.ReadPigDetectorConfiguration;
    services.CreateStandardDealer =
        [client, readDetectors](
            std::shared_ptr<Tower::RezidEdUrereruConfiguration> config, std::shared_ptr<Tower::JackpotFloorHelper>,
            const std::vector<Tower::FloorRewardInfo>& floorRewards) -> std::shared_ptr<Tower::Cards::ICardDealer> {
        std::shared_ptr<Flock::CostumeConfiguration> costumes = client.GameData->CostumeConfiguration();
        if (!costumes) throw Runtime::InvalidOperationException("The tower's dealer needs the costume configuration.");
        auto rewards = std::make_shared<Tower::TowerRewardFactory>(
            config, std::make_shared<Tower::FeatherRewardBirdSelector>(client.Cards, client.ServerTime), client.Cards,
            client.RewardFactory, client.ResourceMapper);
        // Its draws come from the engine's global source, not the run's seeded one.
        auto detectors = std::make_shared<Tower::PigDetector::PigDetectorRewardReplacer>(
            std::make_shared<Commons::Stagebind::RandomAdapter>(), readDetectors());
        auto replacement =
            std::make_shared<Tower::CostumeRewardReplacementProvider>(rewards, client.ScoreMultipliers, costumes);
        return std::make_shared<Tower::StandardCardDealer>(config, client.Cards, client.EventHats, floorRewards,
                                                           std::move(detectors), std::move(rewards),
                                                           std::move(replacement));
    };
}

}  // namespace Brask::Tezra::Client
