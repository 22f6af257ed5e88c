#pragma once
// Small services around birds that screens and runs share: where a bird's display template is
// found, bird names, the launcher of a guest bird's tutorial, the released bird ids and the
// get-bird-back configuration of a run. None keeps state beyond its collaborators.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "rewards/ports/flock/BirdServices.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "player/config/TuningRecords.h"
#include "player/sections/game/run/EventRunType.h"
#include "player/sections/game/run/RunType.h"
#include "runtime/tasks/Task.h"
#include "server/model/costumes/BirdId.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
class TextAsset;
}  // namespace Brask::Frameworks::Assets
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Commons::Tick {
class ITimeAwaiter;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Run {
class IRun;
}
namespace Brask::Tezra::UI {
class UICoordinator;
}

namespace Brask::Tezra::Birds {

class IBirdVisualTemplateProvider {
public:
    virtual ~IBirdVisualTemplateProvider() = default;
    // The bird's display model template; null when the asset does not exist.
    virtual std::shared_ptr<Brask::Frameworks::Assets::TextAsset> Get(const std::string& birdId) = 0;
};

// Loads id + "_DefaultVisuals".
class BirdVisualTemplateProvider : public IBirdVisualTemplateProvider {
public:
    explicit BirdVisualTemplateProvider(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> loader);
    std::shared_ptr<Brask::Frameworks::Assets::TextAsset> Get(const std::string& birdId) override;

protected:
    std::shared_ptr<Brask::Frameworks::Assets::TextAsset> Load(const std::string& path);

private:
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_loader;
};

// Birds of BirdsWithCustomTemplates load "Custom/" + id + "_DefaultVisuals".
class BirdCustomVisualTemplateProvider final : public BirdVisualTemplateProvider {
public:
    static constexpr const char* CUSTOM_TEMPLATE_PATH_PREFIX = "Custom/";
    static const std::vector<std::string>& BirdsWithCustomTemplates();
    using BirdVisualTemplateProvider::BirdVisualTemplateProvider;
    std::shared_ptr<Brask::Frameworks::Assets::TextAsset> Get(const std::string& birdId) override;
};

class IBirdLocalizationAdapter {
public:
    virtual ~IBirdLocalizationAdapter() = default;
    virtual std::string GetPossessiveLocaKeyForBird(const std::string& birdId) = 0;
    virtual std::string GetNameLocaKeyForBird(const std::string& birdId) = 0;
    virtual std::string GetBirdName(const std::string& birdId) = 0;
};

class BirdLocalizationAdapter final : public IBirdLocalizationAdapter {
public:
    BirdLocalizationAdapter(std::shared_ptr<Flock::IBirdLocalization> keys,
                            std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    std::string GetPossessiveLocaKeyForBird(const std::string& birdId) override;
    std::string GetNameLocaKeyForBird(const std::string& birdId) override;
    std::string GetBirdName(const std::string& birdId) override;

private:
    std::shared_ptr<Flock::IBirdLocalization> m_keys;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

class IBirdIdentifierConfigurationAdapter {
public:
    virtual ~IBirdIdentifierConfigurationAdapter() = default;
    // Core ids, then guest ids.
    virtual std::vector<std::string> GetAllBirds() = 0;
    virtual std::vector<std::string> GetCoreBirds() = 0;
    virtual std::vector<std::string> GetGuestBirds() = 0;
};

class BirdIdentifierConfigurationAdapter final : public IBirdIdentifierConfigurationAdapter {
public:
    using Interfaces = std::tuple<IBirdIdentifierConfigurationAdapter>;
    using Dependencies = std::tuple<std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository>>;
    explicit BirdIdentifierConfigurationAdapter(
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds);
    std::vector<std::string> GetAllBirds() override;
    std::vector<std::string> GetCoreBirds() override;
    std::vector<std::string> GetGuestBirds() override;

private:
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

class IBirdTutorialLauncher {
public:
    virtual ~IBirdTutorialLauncher() = default;
    virtual Runtime::Task<void> LaunchBirdTutorial(std::string birdId, ::Code::System::GameState after,
                                                   StartScreen::AdvisorSide side, float waitSeconds) = 0;
};

// Shows the advisor for the guest bird's tutorial, then selects the bird and starts its tutorial
// level. All interaction is locked while the advisor speaks and given back on every path; a
// failure ends the task with that failure.
class GuestBirdTutorialLauncher final : public IBirdTutorialLauncher {
public:
    static constexpr const char* ADVISOR_TUTORIAL_MESSAGE_KEY = "Extra-Bird-FTUE14";
    GuestBirdTutorialLauncher(std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
                              std::shared_ptr<Saga::IGuestBirdController> guestBirdController,
                              std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter,
                              std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds,
                              std::shared_ptr<UI::UICoordinator> coordinator);
    // ArgumentException id + " isn't a guest bird" for another id, before any lock.
    Runtime::Task<void> LaunchBirdTutorial(std::string birdId, ::Code::System::GameState after,
                                           StartScreen::AdvisorSide side, float waitSeconds) override;

private:
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryBird;
    std::shared_ptr<Saga::IGuestBirdController> m_guestBirdController;
    std::shared_ptr<Commons::Tick::ITimeAwaiter> m_timeAwaiter;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
};

class IBirdTutorialLauncherFactory {
public:
    virtual ~IBirdTutorialLauncherFactory() = default;
    virtual std::shared_ptr<IBirdTutorialLauncher> CreateLauncher(const std::string& birdId) = 0;
};

class BirdTutorialLauncherFactory final : public IBirdTutorialLauncherFactory {
public:
    BirdTutorialLauncherFactory(std::shared_ptr<UI::UICoordinator> coordinator,
                                std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
                                std::shared_ptr<Saga::IGuestBirdController> guestBirdController,
                                std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter,
                                std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds);
    // NotImplementedException "Tutorial launcher for " + id + " isn't supported yet" for an id that
    // is no guest bird.
    std::shared_ptr<IBirdTutorialLauncher> CreateLauncher(const std::string& birdId) override;

private:
    std::shared_ptr<UI::UICoordinator> m_coordinator;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryBird;
    std::shared_ptr<Saga::IGuestBirdController> m_guestBirdController;
    std::shared_ptr<Commons::Tick::ITimeAwaiter> m_timeAwaiter;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

// The feather meter's launch of a guest bird's tutorial, from the service locator's UI core, guest
// bird controller, bird ids and advisory bird presenter factory.
class BirdTutorialLauncherHelper final {
public:
    static Runtime::Task<void> Show(std::string birdId, ::Code::System::GameState after, StartScreen::AdvisorSide side,
                                    float waitSeconds);
};

// The reward handout's launcher of a bird's tutorial (the feather meter's) over the helper above;
// the state to return to is given by its name.
class HandoutBirdTutorialLauncher final : public Flock::IBirdTutorialLauncher {
public:
    // ArgumentException for a name that is no game state, before anything is shown.
    Runtime::Task<void> Show(std::string birdId, std::string returnState, bool advisorOnLeft,
                             float advisorTime) override;
};

// The get-bird-back configuration of a run: an event run's override by its event type, else the
// default of event runs; any other run's override by its run type, else the default.
class BirdBackConfigHelper final {
public:
    // An event run's event type is that of its event start information (none without one).
    BirdBackConfigHelper(const Run::IRun& run, const Configuration::TweakDataConfiguration& tuning);
    BirdBackConfigHelper(Run::RunType runType, std::optional<Run::EventRunType> eventRunType,
                         const Configuration::TweakDataConfiguration& tuning);
    const Configuration::GetBirdBackConfig& Config() const { return m_config; }

private:
    Configuration::GetBirdBackConfig m_config;
};

}  // namespace Brask::Tezra::Birds
