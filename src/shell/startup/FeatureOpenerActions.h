#pragma once
// Start-up actions that open a feature screen straight from the start screen: the deck builder after
// a bird tutorial, the Tower of Fortune while a free entry waits, the daily challenge, the free
// daily gacha's tutorial, and the event popup the deep link asks for.
//
// Every body ends: the daily challenge's launch finishes its operation when its screen closes (at
// once when it cannot open), and a Tower of Fortune launch that fails finishes its operation too.
// Without start-up parameters (the map's run) the daily challenge and gacha tutorial do not apply
// and the Tower of Fortune opens without an origin.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "runtime/tasks/Task.h"
#include "shell/startup/EventPopupActions.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Bootstrap {
class DeepLinkService;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}
namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}
namespace Brask::Tezra::UI {
class ITutorialButton;
}

namespace Brask::Tezra::StartScreen {

// A member left empty is a service that is not there: a condition that needs it is false, a body
// that needs it ends at once with an error line.
struct FeatureOpenerServices {
    using Operation = std::shared_ptr<UI::AsyncOperation>;

    std::function<std::shared_ptr<Configuration::TweakDataConfiguration>()> Tweaks;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> BirdIds;
    std::shared_ptr<Player::IPlayerUnlockedBirds> UnlockedBirds;
    std::function<Runtime::Task<void>()> ShowBuildYourDeck;
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> TowerOfFortune;
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruLauncher> TowerOfFortuneLauncher;
    // The daily challenge: its start-up popup switch, whether the last one succeeded, whether the
    // player owns the card of the day's bird, and its launch from the button (finishes the
    // operation when its screen closes).
    std::function<bool()> IsDailyChallengeStartupPopupEnabled;
    std::function<bool()> LastDailyChallengeSuccessful;
    std::function<bool()> OwnsDailyChallengeBird;
    std::function<void(Operation, Engine::Transform*)> LaunchDailyChallenge;
    // The free gacha: whether a costume-chest event runs, whether a free gacha waits, and its
    // tutorial over the gacha button (calls `closed` when the gacha window closed).
    std::function<bool()> IsCostumeChestEventRunning;
    std::function<bool()> HasUnclaimedFreeGacha;
    std::function<void(UI::ITutorialButton*, std::function<void()> closed)> ShowGachaTutorial;

    static FeatureOpenerServices FromServiceLocator();
};

class FeatureOpenerAction : public StartupAction {
public:
    void SetServices(std::shared_ptr<const FeatureOpenerServices> services) { m_services = std::move(services); }

protected:
    const FeatureOpenerServices& Services();

private:
    std::shared_ptr<const FeatureOpenerServices> m_services;
};

// The pending after-tutorial request is taken (and so dropped) by the condition, whether or not it
// then runs.
class ActionAfterTutorialOpenByd final : public FeatureOpenerAction {
public:
    static constexpr const char* Id = "ActionAfterTutorialOpenByd";
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;
};

// Ends the start-up flow once the Tower of Fortune has closed.
class ActionAutoPopRezidEdUrereru final : public FeatureOpenerAction {
public:
    static constexpr const char* Id = "ActionAutoPopRezidEdUrereru";
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;
};

class ActionDailyChallenge final : public FeatureOpenerAction {
public:
    static constexpr const char* Id = "ActionDailyChallenge";
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;
};

class ActionDailyGachaTutorial final : public FeatureOpenerAction {
public:
    static constexpr const char* Id = "ActionDailyGachaTutorial";
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;
};

// Opens the popup of the running event the deep link's "eventType" names, once per deep link.
class ActionDeeplinkEventPopup final : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "ActionDeeplinkEventPopup";
    static constexpr const char* DeeplinkKey = "eventType";

    using Dependencies = std::tuple<std::shared_ptr<Bootstrap::DeepLinkService>>;

    // None: the service locator's deep-link service, read when the condition is asked.
    explicit ActionDeeplinkEventPopup(std::shared_ptr<Bootstrap::DeepLinkService> deepLinks = nullptr);

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<Bootstrap::DeepLinkService> m_deepLinks;
};

}  // namespace Brask::Tezra::StartScreen
