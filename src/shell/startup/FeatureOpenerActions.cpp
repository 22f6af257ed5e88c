// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "events/core/daily_challenge/BonusEventManager.h"
#include "shell/startup/FeatureOpenerActions.h"

#include "shell/startup/StartupActionTasks.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "bootstrap/deeplinks/DeepLinkService.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "events/core/controller/EventController.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/screens/gacha/GUIGachasPopupButton.h"
#include "runtime/Enum.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/SharedUITypes.h"
#include "ui/core/UIOperation.h"
#include "backend/compliance/Mailbox.h"

namespace Brask::Tezra::StartScreen {

namespace {

using StartupTasks::Holds;

}  // namespace

// Looks up each service once and builds the struct from what it finds. The lambdas hold their
// provider by shared pointer, so it lives as long as a copy of them does, but they ask it again on
// each call, so a tweak or event that changes later is still noticed. A lookup that finds nothing
// leaves its member empty instead of installing a function that answers false, which lets a
// condition tell "not there" from "no".
FeatureOpenerServices FeatureOpenerServices::FromServiceLocator() {
    FeatureOpenerServices services;
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        services.Tweaks = [gameData] { return gameData->TweakData(); };
        services.IsDailyChallengeStartupPopupEnabled = [gameData] {
            std::shared_ptr<Events::DailyChallengeConfiguration> configuration =
                gameData->DailyChallengeConfiguration();
            // A null configuration counts as a popup that is switched off.
            return configuration && configuration->IsStartupPopupEnabled;
        };
    }
    if (auto dailyChallenge = ::ServiceLocator<Events::BonusEventManager>::Service()) {
        services.LastDailyChallengeSuccessful = [dailyChallenge] {
            return dailyChallenge->LastDailyChallengeSuccessful();
        };
        services.OwnsDailyChallengeBird = [dailyChallenge] {
            // The player controller is looked up on each call, unlike the captured challenge
            // manager, so the answer follows the player registered at that moment. Without one the
            // running challenge's bird is not even asked for.
            std::shared_ptr<Player::PlayerController> player = ::ServiceLocator<Player::PlayerController>::Service();
            return player && player->HasCard(dailyChallenge->GetBirdOfRunningDailyChallenge());
        };
    }
    services.BirdIds = ::ServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>::Service();
    services.UnlockedBirds = ::ServiceLocator<Player::IPlayerUnlockedBirds>::Service();
    services.ShowBuildYourDeck = [] { return BuildYourDeck::BuildYourDeckPopupHelper::ShowPopup(); };
    services.TowerOfFortune = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::Service();
    services.TowerOfFortuneLauncher = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruLauncher>::Service();
    if (auto gachas = ::ServiceLocator<Gacha::UI::IGachaShopController>::Service())
        services.HasUnclaimedFreeGacha = [gachas] { return gachas->HasUnclaimedFreeGacha(); };
    services.ShowGachaTutorial = [](UI::ITutorialButton* button, std::function<void()> closed) {
        Gacha::UI::GUIGachaTutorial::Show(button, std::move(closed));
    };
    if (auto controller = ::ServiceLocator<Events::EventController>::Service()) {
        services.IsCostumeChestEventRunning = [controller] {
            // One running costume-chest event is enough for true; an empty list gives false.
            return !controller->GetRunningEvents<GameServer::Common::Models::Events::CostumeChestEventConfiguration>()
                        .empty();
        };
    }
    return services;
}

const FeatureOpenerServices& FeatureOpenerAction::Services() {
    // Built on first use and then kept, so a service registered after this action's first call
    // stays unseen by it. Services handed in through SetServices are used as they are, with no
    // gaps filled from the locator. The returned reference holds until SetServices replaces the
    // pointer.
    if (!m_services)
        m_services = std::make_shared<const FeatureOpenerServices>(FeatureOpenerServices::FromServiceLocator());
    return *m_services;
}

// ---- the deck builder after a bird tutorial ----

bool ActionAfterTutorialOpenByd::ConditionPassed() {
    // Read exactly once and kept in a local, because the request is gone after this call. Both
    // checks below work on the same bird id, and Execute gets none: it opens the deck builder
    // without naming a bird.
    std::optional<BuildYourDeck::OpenBydAfterTutorialAction> pending =
        BuildYourDeck::OpenBydAfterTutorialActionController::Get();
    if (!pending) return false;
    const FeatureOpenerServices& services = Services();
    if (!services.BirdIds || !services.UnlockedBirds) return false;
    const auto birds = services.BirdIds->Get();
    const bool known =
        std::any_of(birds.begin(), birds.end(), [&](const auto& bird) { return bird.Id == pending->BirdId; });
    // The unlock question is put only for an id the repository lists; an unknown id ends here as
    // false.
    return known && services.UnlockedBirds->UnlockedBird(pending->BirdId);
}

Engine::Routine ActionAfterTutorialOpenByd::Execute(std::shared_ptr<StartupActionContext>) {
    if (!Services().ShowBuildYourDeck) co_return;
    // The task is polled, with control handed back to the engine between looks. A faulted or
    // cancelled popup is only logged, so the start-up flow goes on after it.
    Runtime::Task<void> shown = Services().ShowBuildYourDeck();
    while (!shown.IsCompleted()) co_yield nullptr;
    if (!shown.IsCompletedSuccessfully())
        Engine::Debug::LogError("[ActionAfterTutorialOpenByd] The deck-building popup did not open.");
}

// ---- the Tower of Fortune's free entry ----

bool ActionAutoPopRezidEdUrereru::ConditionPassed() {
    const FeatureOpenerServices& services = Services();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweaks = services.Tweaks ? services.Tweaks() : nullptr;
    if (!tweaks || !tweaks->AutoPopRezidEdUrereru || !services.TowerOfFortune) return false;
    std::string reason;
    // The call needs a string to write to, but its text is not used here. The free entry is asked
    // for only once the feature is playable.
    return services.TowerOfFortune->IsFeaturePlayable(reason) && services.TowerOfFortune->HasFreeEntryAvailable();
}

Engine::Routine ActionAutoPopRezidEdUrereru::Execute(std::shared_ptr<StartupActionContext> context) {
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruLauncher> launcher = Services().TowerOfFortuneLauncher;
    if (!launcher) {
        Engine::Debug::LogError("[ActionAutoPopRezidEdUrereru] The Tower of Fortune cannot be launched.");
        co_return;
    }
    auto operation = std::make_shared<UI::AsyncOperation>();
    // Stays null unless the parameters, the button provider, the button and its scene object are
    // all there; the launch goes ahead either way.
    Engine::Transform* origin = nullptr;
    if (StartupParams && StartupParams->StartScreenButtonProvider) {
        if (UI::ITutorialButton* button = StartupParams->StartScreenButtonProvider->RezidEdUrereruButton()) {
            if (Engine::GameObject* object = button->SceneObject()) origin = object->Transform();
        }
    }
    // Empty means the launch threw before it returned a task. Otherwise the task is kept here so
    // that the loop below can watch it for a later failure.
    std::optional<Runtime::Task<void>> launch;
    try {
        launch = launcher->LaunchAsync(operation, origin);
    } catch (...) {
        Engine::Debug::LogError("[ActionAutoPopRezidEdUrereru] The Tower of Fortune launch failed.");
        // Finishing the operation here skips the wait below, so a launch that throws still reaches
        // the exit flag at the end.
        operation->MarkAsFinished();
    }
    while (!operation->HasFinished()) {
        // A task that faults after starting might leave the operation open, and the loop would
        // then spin forever. A task that completes successfully does not end the wait: only the
        // operation does, since the screen can still be open when launching is done.
        if (launch && launch->IsCompleted() && !launch->IsCompletedSuccessfully()) {
            Engine::Debug::LogError("[ActionAutoPopRezidEdUrereru] The Tower of Fortune launch failed.");
            operation->MarkAsFinished();
            break;
        }
        co_yield nullptr;
    }
    // Also set after a failed launch. Only the early return without a launcher leaves the flag
    // untouched and lets the later actions run.
    if (context) context->ShouldExitFlow = true;
}

// ---- the daily challenge ----

bool ActionDailyChallenge::ConditionPassed() {
    const FeatureOpenerServices& services = Services();
    if (!StartupParams || !StartupParams->StartScreenButtonProvider) return false;
    if (!Holds(services.IsDailyChallengeStartupPopupEnabled)) return false;
    std::shared_ptr<Configuration::TweakDataConfiguration> tweaks = services.Tweaks ? services.Tweaks() : nullptr;
    if (!tweaks || !tweaks->AutoPopupDailyChallenge) return false;
    // The function is tested for being empty first because the wanted answer is "no": an absent
    // service must not pass for an unsuccessful challenge. With the service there, true blocks the
    // popup and false lets the check go on to the bird's card.
    if (!services.LastDailyChallengeSuccessful || services.LastDailyChallengeSuccessful()) return false;
    return Holds(services.OwnsDailyChallengeBird);
}

Engine::Routine ActionDailyChallenge::Execute(std::shared_ptr<StartupActionContext>) {
    Engine::GameObject* button = StartupParams && StartupParams->StartScreenButtonProvider
                                     ? StartupParams->StartScreenButtonProvider->DailyChallengeEventButton()
                                     : nullptr;
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (Services().LaunchDailyChallenge) {
        // The launch shares ownership of the operation, and the loop below waits on that same
        // object. A button that is not there gives a null origin.
        Services().LaunchDailyChallenge(operation, button != nullptr ? button->Transform() : nullptr);
    } else {
        Engine::Debug::LogError("[ActionDailyChallenge] The daily challenge cannot be opened in this edition.");
        // Without this the loop below would never end, as nothing else holds the operation on this
        // branch.
        operation->MarkAsFinished();
    }
    while (!operation->HasFinished()) co_yield nullptr;
}

// ---- the free gacha's tutorial ----

bool ActionDailyGachaTutorial::ConditionPassed() {
    const FeatureOpenerServices& services = Services();
    if (!StartupParams || !StartupParams->StartScreenButtonProvider) return false;
    // Needs a definite "no" as well: the tutorial is held back while a costume-chest event runs,
    // and also when nobody can say whether one does.
    if (!services.IsCostumeChestEventRunning || services.IsCostumeChestEventRunning()) return false;
    return Holds(services.HasUnclaimedFreeGacha);
}

Engine::Routine ActionDailyGachaTutorial::Execute(std::shared_ptr<StartupActionContext>) {
    if (!Services().ShowGachaTutorial) {
        Engine::Debug::LogError("[ActionDailyGachaTutorial] The gacha tutorial is not there.");
        co_return;
    }
    UI::ITutorialButton* button = StartupParams && StartupParams->StartScreenButtonProvider
                                      ? StartupParams->StartScreenButtonProvider->GachasButton()
                                      : nullptr;
    // The flag lives on the heap and is owned by both the callback and this routine. If the
    // routine is dropped while the window is open, a late callback still writes to valid memory,
    // which a captured local would not give.
    auto closed = std::make_shared<bool>(false);
    Services().ShowGachaTutorial(button, [closed] { *closed = true; });
    while (!*closed) co_yield nullptr;
}

// ---- the deep-linked event popup ----

ActionDeeplinkEventPopup::ActionDeeplinkEventPopup(std::shared_ptr<Bootstrap::DeepLinkService> deepLinks)
    : ActionHandleEventPopup(EventType::GameplayTOFEvolutionEvent), m_deepLinks(std::move(deepLinks)) {}

bool ActionDeeplinkEventPopup::ConditionPassed() {
    // Looked up again on each ask until a service is found, then kept.
    if (!m_deepLinks) m_deepLinks = ::ServiceLocator<Bootstrap::DeepLinkService>::Service();
    if (!m_deepLinks) return false;
    std::optional<std::string> value = m_deepLinks->GetKeyValue(DeeplinkKey);
    // Only a link whose value equals the text of the event type given to the base class passes. A
    // link naming another type returns here before it is marked, so it stays unused for whoever
    // else reads it.
    if (!value || value->empty() || *value != Runtime::EnumToString(m_type) || m_deepLinks->IsUsed()) return false;
    // The condition itself spends the link, before Execute runs. Asking a second time gives false,
    // even if the popup never opened, so ask once and act on the answer.
    m_deepLinks->SetIsUsed(true);
    return true;
}

Engine::Routine ActionDeeplinkEventPopup::Execute(std::shared_ptr<StartupActionContext>) { return ShowEvent(nullptr); }

}  // namespace Brask::Tezra::StartScreen
