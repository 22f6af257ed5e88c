/*
 * Builds the table of functions through which the pet popup reaches the rest of the game: saving,
 * shops, dialogs, sounds, the tutorial and queries about the pet. BindHatchlingPopup resolves the
 * pet controller and the wallet once, then lets one helper after another fill its part of the
 * table. Most other services are looked up again at each call, through a getter on the container
 * or through the service locator, so a service may be absent at one call and present at the next.
 * An absent service generally leads to a logged error, a neutral value or no action. Work that
 * takes time is returned as a routine for the caller to run, or started detached.
 */
#include "pet/HatchlingPopupBinding.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/compliance/FeatureAccess.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "flock/ports/social/InfoPopups.h"
#include "game/orchestration/directors/Director.h"
#include "pet/hatchling/FoodController.h"
#include "pet/hatchling/HatchlingAdapters.h"
#include "pet/hatchling/HatchlingConfirmationStrategies.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/hatchling/HatchlingServices.h"
#include "pet/shop/FoodShopLauncher.h"
#include "pet/SingleConnectingPopup.h"
#include "player/account/BackendPlayerController.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/RootPlayerServices.h"
#include "player/sections/pet/config/HatchlingClientConfiguration.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/FireAndForget.h"
#include "store/shop/GemShopFactory.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/core/Button.h"
#include "ui/core/DependencyOwner.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/tutorial/TutorialToolkit.h"
#include "ui/widgets/GUIHelper.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GUIGenericDialogs.h"
#include "ui/popups/GUIOfflinePopup.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Hatchling::Wirework {

namespace {

// A routine that ends at once, for the paths of GiveFeathers that must return a routine but have
// nothing to give.
Engine::Routine NoFeathers() { co_return; }

inline constexpr const char* YesNoTemplate = "UI/GUIGenericYesNoPopup";
inline constexpr const char* TutorialFlag = "hasSeenHatchlingTutorial";

// Returns a getter that resolves T anew at each call and gives null when it is not bound. It holds
// the container weakly, so functions stored in the popup's services do not keep the container
// alive; once the container is gone the getter gives null. A resolver that is not a LifetimeScope,
// or a scope not owned by a shared_ptr, yields a getter that gives null from the start.
template <class T>
std::function<std::shared_ptr<T>()> Each(Runtime::DI::IObjectResolver& resolver) {
    auto* scope = dynamic_cast<Runtime::DI::LifetimeScope*>(&resolver);
    std::weak_ptr<Runtime::DI::LifetimeScope> container =
        scope ? scope->weak_from_this() : std::weak_ptr<Runtime::DI::LifetimeScope>();
    return [container] {
        std::shared_ptr<T> service;
        if (auto alive = container.lock()) alive->TryResolve(service);
        return service;
    };
}

template <class T>
std::shared_ptr<T> Located() {
    return ::ServiceLocator<T>::Service();
}

// Null without a UI core; both dialogs below check for it before they show anything.
UI::IFullScreenPopupStack* FullScreenStack() {
    auto core = Located<UI::IUICore>();
    return core ? core->GetFullScreenPopupStack() : nullptr;
}

// Without a localization service the key itself is returned, so callers still get a text to show.
std::string Localize(const std::string& key) {
    auto localization = Located<Frameworks::Localization::ILocalizationAdapter>();
    return localization ? localization->Get(key) : key;
}

void ShowAdvisor(const std::string& key, float seconds) {
    auto core = Located<UI::IUICore>();
    UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
    if (advisor == nullptr) {
        Engine::Debug::LogError("[HatchlingPopup] No advisor to show \"" + key + "\".");
        return;
    }
    advisor->SetText(Localize(key), seconds, UI::GUIAdvisorCharacter::Side::Right,
                     UI::GUIAdvisorCharacter::DEFAULT_CHARACTER, Engine::Vector3{});
}

// Turns a task into a routine that yields until the task has completed. A fault is logged here and
// not rethrown, so the routine that waits on this one carries on as after a success.
Engine::Routine AwaitTask(Runtime::Task<void> task) {
    while (!task.IsCompleted()) co_yield nullptr;
    if (task.IsFaulted()) Engine::Debug::LogException(task.Exception());
}

// Runs a routine that no scene object of the caller hosts; it ends on its own.
void RunDetached(Engine::Routine routine) {
    // The routine is passed as a parameter and not captured: a coroutine keeps its parameters in
    // its own frame, while captures would die with this temporary lambda at the end of the
    // statement.
    Runtime::Forget([](Engine::Routine routine) -> Runtime::Task<void> {
        co_await ::RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(std::move(routine)));
    }(std::move(routine)));
}

// The pet tutorial's overlay: made, with all interaction locked, when the tutorial begins and
// disposed (the lock and message going with it) when it ends; a second begin replaces the first.
struct PetTutorial {
    // Empty while no tutorial runs. The reference can also turn null by itself when the scene
    // object is destroyed, so users call Get() and test the result.
    Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit;

    void Begin() {
        // Disposes a toolkit left from an earlier begin; otherwise its interaction lock would stay
        // with nothing left here to release it.
        End();
        auto* made =
            Engine::GameObject::Create("HatchlingTutorialToolkit")->AddComponent<UI::Tutorial::TutorialToolkit>();
        toolkit = Engine::Ref<UI::Tutorial::TutorialToolkit>(made);
        made->LockInteraction();
    }
    // May be called without a running tutorial or twice in a row: the reference is cleared at the
    // end, so a second call finds nothing to dispose.
    void End() {
        if (UI::Tutorial::TutorialToolkit* made = toolkit.Get()) {
            made->HideMessage();
            made->Dispose();
        }
        toolkit = {};
    }
};

constexpr float kTutorialMessageWait = 0.5f;

// The message, then half a second, then a tap anywhere; nothing without a running tutorial.
Engine::Routine SayInTutorial(std::shared_ptr<PetTutorial> tutorial, std::string text) {
    UI::Tutorial::TutorialToolkit* toolkit = tutorial->toolkit.Get();
    if (toolkit == nullptr) co_return;
    toolkit->ShowMessage(text, UI::Tutorial::Side::Right);
    co_yield Engine::WaitForSeconds(kTutorialMessageWait);
    // The tutorial may have ended or begun again during the wait, so the earlier pointer may be
    // stale and the toolkit is fetched once more.
    if ((toolkit = tutorial->toolkit.Get()) == nullptr) co_return;
    co_yield toolkit->WaitForScreenTap();
}

// The message, then, with interaction locked to the button, until its press has started.
Engine::Routine SayUntilPressedInTutorial(std::shared_ptr<PetTutorial> tutorial, std::string text,
                                          Engine::Ref<UI::GUI::Button> button) {
    UI::Tutorial::TutorialToolkit* toolkit = tutorial->toolkit.Get();
    if (toolkit == nullptr) co_return;
    toolkit->ShowMessage(text, UI::Tutorial::Side::Right);
    std::vector<UI::GUI::Button*> buttons;
    // A button destroyed in the meantime is left out, so no null pointer gets into the list.
    if (UI::GUI::Button* pressed = button.Get()) buttons.push_back(pressed);
    Runtime::Task<bool> input = toolkit->WaitForInput(std::move(buttons));
    while (!input.IsCompleted()) co_yield nullptr;
    if (input.IsFaulted()) Engine::Debug::LogException(input.Exception());
}

// Shows or hides an info bar for the popup: shown, the popup is one of its owners and the bar's
// get-more button acts on the popup's layer; hidden, the owner goes and the button gets back the
// layer it had before. No bar, nothing happens.
class PopupBarToggle {
public:
    // `find` runs at each toggle and its result is not kept, so a bar that is created or replaced
    // later is still found.
    explicit PopupBarToggle(std::function<Profile::IInfoBarView*()> find) : m_find(std::move(find)) {}

    void operator()(bool shown, const void* dependant, std::shared_ptr<UI::UIInteractionLayer> layer) {
        Profile::IInfoBarView* bar = m_find ? m_find() : nullptr;
        if (bar == nullptr) return;
        UI::GUI::Button* more = bar->GetMoreButton();
        // Points at the button's own shared_ptr to avoid a copy. There are two cases to test: no
        // button at all (null pointer) and a button without an implementation (empty shared_ptr).
        const std::shared_ptr<UI::GUI::ButtonImpl>* impl = more ? &more->EnabledButtonImpl() : nullptr;
        if (shown) {
            bar->AddDependency(UI::DependencyOwner(dependant), true);
            if (impl && *impl && layer) {
                // Only the first show records the bar's layer. With bar layer A and popup layer P,
                // a second show without a hide between them would otherwise record P, and the
                // later hide would restore P instead of A.
                if (!m_ownLayer) m_ownLayer = (*impl)->Layer();
                more->SetLayer(std::move(layer));
            }
            return;
        }
        // The owner is made from the `dependant` pointer, so hiding has to be called with the same
        // pointer that was used for showing.
        bar->RemoveDependency(UI::DependencyOwner(dependant), true);
        if (impl && *impl && m_ownLayer) more->SetLayer(m_ownLayer);
        // Forgotten even if the button was missing, so that the next show records whatever layer
        // the button has by then.
        m_ownLayer.reset();
    }

private:
    std::function<Profile::IInfoBarView*()> m_find;
    std::shared_ptr<UI::UIInteractionLayer> m_ownLayer;
};

// Null when the provider or its tweak data is missing; the callers then use the values of a
// default-constructed configuration.
std::shared_ptr<Configuration::TweakDataConfiguration> Tweak(
    const std::function<std::shared_ptr<Player::IGameDataProvider>()>& gameData) {
    auto provider = gameData();
    return provider ? provider->TweakData() : nullptr;
}

// The level-up question; `confirmed` holds the answer once the popup is gone.
Engine::Routine AskLevelUp(std::shared_ptr<bool> confirmed) {
    *confirmed = false;
    // The answer was set to false first, so each early exit below counts as a no.
    UI::IFullScreenPopupStack* stack = FullScreenStack();
    if (stack == nullptr) {
        Engine::Debug::LogError("[HatchlingPopup] No popup stack to ask for the level-up.");
        co_return;
    }
    auto context = std::make_shared<UI::GUIGenericYesNoPopup::InitContext>();
    context->HeaderText = Localize("Hatchling-Level-Question");
    context->DescriptionText = Localize("Hatchling-Level-Confirmation2");
    context->QuestionText = Localize("GDPR-Erasure-Request-Message2");
    context->ArtId = "Hatchling";
    // Kept apart from the answer because the wait must also end when the popup closes without a
    // yes: then `done` is true and `confirmed` stays false.
    auto done = std::make_shared<bool>(false);
    Engine::Ref<UI::GUIGenericYesNoPopup> dialog(stack->ShowTemplate<UI::GUIGenericYesNoPopup>(YesNoTemplate, context));
    if (auto* shown = dialog.Get()) {
        // The callbacks hold both flags by shared_ptr, so they can still write to them if they run
        // after this routine has been destroyed.
        shown->YesCallback = [confirmed, done] {
            *confirmed = true;
            *done = true;
        };
        shown->Exited.Add([done] { *done = true; });
    } else {
        Engine::Debug::LogError("[HatchlingPopup] The level-up question could not be shown.");
        co_return;
    }
    while (!*done && dialog.Get() != nullptr) co_yield nullptr;
}

// The offline popup with its back and retry buttons; `retry` holds the choice once it is gone.
Engine::Routine AskRetry(std::shared_ptr<bool> retry, std::function<Engine::Routine()> closeConnecting) {
    *retry = false;
    // A missing stack does not end the routine here, unlike in AskLevelUp: the dialog reference
    // stays empty and the connecting popup is still closed below.
    UI::IFullScreenPopupStack* stack = FullScreenStack();
    Engine::Ref<UI::GUIOfflinePopup> dialog;
    if (stack != nullptr) {
        auto context = std::make_shared<UI::GUIOfflinePopup::InitContext>();
        context->HideBackButton = false;
        dialog = stack->Show<UI::GUIOfflinePopup>(context);
    }
    auto done = std::make_shared<bool>(false);
    if (auto* shown = dialog.Get()) {
        shown->Retry = [retry, done]() -> std::shared_ptr<UI::UIOperation> {
            *retry = true;
            *done = true;
            // Retrying is left to whoever reads `retry`; the popup gets an operation that is
            // already finished, so it has nothing to wait for.
            return std::make_shared<UI::FinishedOperation>();
        };
        shown->Exited.Add([done] { *done = true; });
    } else {
        Engine::Debug::LogError("[HatchlingPopup] The offline popup could not be shown.");
    }
    // Closed only after the attempt to show the offline popup, and also when that attempt failed,
    // so that the connecting popup does not stay up. After a failure the loop below ends at once,
    // because the dialog reference is empty.
    if (closeConnecting) co_yield closeConnecting();
    while (dialog.Get() != nullptr && !*done) co_yield nullptr;
}

// The popup's flows: saving, the cloud, the connecting popup, errors, questions, the daily food and the feathers.
void HatchlingPopupBindingFlows(HatchlingPopupFlowServices& flows, Runtime::DI::IObjectResolver& resolver,
                                const std::shared_ptr<HatchlingController>& controller,
                                const std::shared_ptr<Player::Wallet>& wallet) {
    // These are getters, not services: nothing is resolved until one of them is called.
    auto food = Each<FoodController>(resolver);
    auto gameData = Each<Player::IGameDataProvider>(resolver);
    auto checker = Each<IHatchlingChecker>(resolver);
    auto connecting = Each<UI::IConnectingPopupStack>(resolver);
    flows.Controller = controller;
    flows.Wallet = wallet;
    // The second pair of parentheses calls the getter at once, so the event manager is fixed at
    // binding time. The states' part later takes it from this field.
    flows.EventManager = Each<GameStates::IEventManager>(resolver)();
    flows.SaveLocally = [] {
        if (auto data = Located<Player::IPlayerDataController>()) data->SaveToLocalStorage();
        else Engine::Debug::LogError("[HatchlingPopup] No player data to save.");
    };
    // This lambda is itself a coroutine and reads `sync` from its closure, not from its own frame,
    // so the stored function must outlive the point where the routine reads it.
    flows.CloudSync = [sync = Each<Player::IPlayerDataCloudSync>(resolver)]() -> Engine::Routine {
        auto cloud = sync();
        if (!cloud) {
            Engine::Debug::LogError("[HatchlingPopup] No cloud sync is bound.");
            co_return;
        }
        // A failed synchronization is logged by AwaitTask and not reported to the routine's
        // caller.
        co_yield AwaitTask(cloud->SynchronizeWithCloudAsync());
    };
    auto connectingPopup = MakeSingleConnectingPopup(connecting, "[HatchlingPopup]");
    flows.ShowConnectingPopup = connectingPopup.Show;
    flows.CloseConnectingPopup = connectingPopup.Close;
    flows.ShowAdvisorMessage = ShowAdvisor;
    flows.ShowError =
        [handler = Each<Online::IDetailedErrorResponseHandler>(resolver)](const Online::DetailedErrorResponse& error) {
            auto shown = handler();
            if (!shown) {
                Engine::Debug::LogError("[HatchlingPopup] No error handler can show: " + error.message);
                return;
            }
            // Started without waiting: the call returns while the error may still be showing.
            Runtime::Forget(shown->ShowErrorAsync(error, true));
        };
    flows.ConfirmLevelUp = AskLevelUp;
    // Copies the close function as it is now, so CloseConnectingPopup has to be assigned before
    // this line. An empty copy would make AskRetry skip the closing step.
    flows.AskRetry = [close = flows.CloseConnectingPopup](std::shared_ptr<bool> retry) {
        return AskRetry(std::move(retry), close);
    };
    flows.CheckDailyFood = [checker, food]() -> Engine::Routine {
        auto check = checker();
        if (!check) co_return;
        auto foodController = food();
        const auto daily = foodController ? foodController->DailyFood() : std::nullopt;
        // The date rule is overridden when there is no list yet or when the stored list has its
        // giveaway disabled. A list with the giveaway enabled leaves the rule in force.
        const bool overrideDate = !daily || daily->DisableFoodGiveaway;
        co_yield check->CheckDailyFood(false, overrideDate);
    };
    flows.HasSeenTutorial = [] {
        auto director = Located<GameStates::Director>();
        // A missing director reads as "not seen", the same as a flag that was never set.
        return director && director->GetValue(TutorialFlag);
    };
    flows.FeathersEnabled = [gameData] {
        auto tweak = Tweak(gameData);
        // Without tweak data the default member value decides, so the default is kept in one
        // place, the configuration type. The rewards below work the same way.
        return tweak ? tweak->HatchlingRainbowFeathersEnabled
                     : Configuration::TweakDataConfiguration{}.HatchlingRainbowFeathersEnabled;
    };
    flows.FeatherRewards = [gameData] {
        auto tweak = Tweak(gameData);
        return tweak ? tweak->HatchlingRainbowFeatherRewards
                     : Configuration::TweakDataConfiguration{}.HatchlingRainbowFeatherRewards;
    };
}

// The states' clock, texts, sounds, badges and the custom-name gate.
void HatchlingPopupBindingStates(HatchlingStateServices& states, Runtime::DI::IObjectResolver& resolver,
                                 std::shared_ptr<GameStates::IEventManager> bus) {
    auto serverTime = Each<Commons::ServerTime::IServerTime>(resolver);
    auto access = Each<Backend::Compliance::IFeatureAccessController>(resolver);
    states.Now = [serverTime] {
        auto time = serverTime();
        // Without a server clock the device's UTC time is used, so countdowns still get a time to
        // work from.
        return time ? time->Now() : Runtime::DateTime::UtcNow();
    };
    states.Localize = Localize;
    states.FormatCountdown = [](Runtime::TimeSpan left) {
        return ::Brask::Tezra::UI::GUIHelper::GetDesignedStringForOffer(left);
    };
    states.UpdateAge = [serverTime](Engine::Widgets::Label* label, const PetRecord& pet) {
        // Without a server clock the label keeps the text it has.
        if (auto time = serverTime()) Age::HatchlingAgePresenterFactory::Create(label, time)->UpdateAge(&pet);
    };
    states.ShowAdvisorMessage = ShowAdvisor;
    states.PostSound = [](const std::string& eventName) { Audio::AudioManagerPort::PostEvent(eventName); };
    // Holds the event manager by shared_ptr for as long as the function lives; if none was bound,
    // the message is dropped.
    states.SendSliderAudio = [bus](const Pet::HatchlingSliderAudioEventArgs& move) {
        if (bus) bus->Send(move);
    };
    states.CreateBadge = [](UI::NotificationBadgeType type,
                            UI::INotificationBadgeView* view) -> std::shared_ptr<UI::INotificationBadgePresenter> {
        auto badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service();
        // May return null, which means there is no badge for this view; no error is logged for it.
        return badges ? badges->CreatePresenter(type, view, std::any()) : nullptr;
    };
    states.HasCustomNameAccess = [access] {
        auto gate = access();
        // Access is refused when no access controller is bound, so a custom name needs an explicit
        // yes.
        return gate && gate->HasAccess(Backend::Compliance::HatchlingAccess::HatchlingCustomName);
    };
}

// The pet names the popup offers.
void HatchlingPopupBindingNames(HatchlingStateServices& states, Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<HatchlingNameGenerator> names;
    // Tries the container first and then builds a section from the game's master data. This
    // happens once, at binding: a section that becomes available later is not picked up.
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<HatchlingClientConfiguration>> nameSection =
        Each<Commons::Configuration::IConfigurationDataProvider<HatchlingClientConfiguration>>(resolver)();
    if (!nameSection) {
        if (auto master = Each<Player::IGameMasterDataProvider>(resolver)())
            nameSection = std::make_shared<Player::ConfigurationDataProvider<HatchlingClientConfiguration>>(master);
    }
    std::shared_ptr<Commons::Stagebind::IRandom> random = Each<Commons::Stagebind::IRandom>(resolver)();
    // The generator is given a source of random numbers in either case, so only a missing name
    // section can leave the popup without names.
    if (!random) random = std::make_shared<Commons::Stagebind::RandomAdapter>();
    if (nameSection) names = std::make_shared<HatchlingNameGenerator>(nameSection, random);
    else Engine::Debug::LogWarning("[HatchlingPopup] No pet names can be generated: no name section.");
    // An empty string means that no generator could be made. The lambda shares ownership of the
    // generator, which would otherwise die at the end of this function.
    states.GenerateName = [names] { return names ? names->Get() : std::string(); };
}

// The gems and food shown, the gem and food shops, the spending confirmation and the tutorial flag.
void HatchlingPopupBindingShops(HatchlingStateServices& states, Runtime::DI::IObjectResolver& resolver,
                                const std::shared_ptr<Player::Wallet>& wallet) {
    auto food = Each<FoodController>(resolver);
    auto foodShop = Each<FoodShopLauncher>(resolver);
    auto gemShop = Each<Shop::IGemShopFactory>(resolver);
    // The wallet was chosen at binding, but the amount is read at each call, so spent or gained
    // gems show up at once. No wallet reads as 0 gems.
    states.Gems = [wallet] { return wallet ? wallet->GetGems() : 0; };
    states.Food = [food] {
        auto controller = food();
        return controller ? controller->PlayerFood() : 0;
    };
    states.OpenGemShop = [gemShop](std::shared_ptr<UI::AsyncOperation> operation) {
        // CreateGemShop is called on the concrete factory, so a factory of another type is treated
        // like none. The cast also passes a null result through as null.
        auto factory = std::dynamic_pointer_cast<Shop::GemShopFactory>(gemShop());
        if (!factory) {
            Engine::Debug::LogError("[HatchlingPopup] No gem shop is bound.");
            // The operation is either handed on to the shop or finished here. Without this,
            // whoever waits for it would wait for a shop that never opens.
            operation->MarkAsFinished();
            return;
        }
        Runtime::Forget(factory->CreateGemShop(Shop::IAPScreenEntryPointType::HatchlingPopup, std::move(operation)));
    };
    states.OpenFoodShop = [foodShop](std::shared_ptr<UI::AsyncOperation> operation) {
        auto launcher = foodShop();
        if (!launcher) {
            Engine::Debug::LogError("[HatchlingPopup] No food shop is bound.");
            operation->MarkAsFinished();
            return;
        }
        // The launcher's routine has no scene object here to run it, so it is run detached; the
        // operation moves into it, and nothing here finishes it afterwards.
        RunDetached(launcher->Open(std::move(operation), {}));
    };
    // Does not call `purchase` itself: it passes it to the confirmation handler together with the
    // price and the click's operation. The kind only selects the strategy: Dazoz gets its own, and
    // any other kind counts as an upgrade.
    states.ConfirmSpending = [](std::shared_ptr<UI::AsyncOperation> operation, SpendingKind kind, int32_t price,
                                std::function<void()> purchase, bool allowShowing) {
        auto handlers = Located<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory>();
        auto handler = handlers ? handlers->Create() : nullptr;
        if (!handler) {
            // Without the confirmation the gems are not spent: the click ends.
            Engine::Debug::LogError("[HatchlingPopup] No spending confirmation is bound.");
            operation->MarkAsFinished();
            return;
        }
        std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase> strategy;
        if (kind == SpendingKind::Dazoz) strategy = std::make_shared<HatchlingDazozStrategy>();
        else strategy = std::make_shared<HatchlingUpgradeStrategy>();
        handler->ShowConfirmation(std::move(operation), std::move(strategy), price, std::move(purchase), allowShowing);
    };
    states.MarkTutorialSeen = [] {
        // Uses the same key that HasSeenTutorial reads, so the two must change together. Without a
        // director nothing is stored and the tutorial still reads as not seen.
        if (auto director = Located<GameStates::Director>()) director->SetValue(TutorialFlag, true);
        else Engine::Debug::LogError("[HatchlingPopup] No director keeps the tutorial flag.");
    };
}

// The gem and food bars, and the tutorial's lines.
void HatchlingPopupBindingBarsAndTutorial(HatchlingPopupServices& services) {
    // Both bars are the player info panel's.
    auto playerInfo = []() -> Profile::IGUIPlayerInfo* {
        std::shared_ptr<UI::IUICore> core = Located<UI::IUICore>();
        return core ? core->PlayerInfo() : nullptr;
    };
    // Each bar has its own toggle, because the toggle remembers that bar's original layer; one
    // shared toggle would mix the two layers up. It is held by shared_ptr so that copies of the
    // stored function work on the same remembered layer.
    auto gemBar = std::make_shared<PopupBarToggle>([playerInfo]() -> Profile::IInfoBarView* {
        Profile::IGUIPlayerInfo* info = playerInfo();
        return info ? info->GemsBar() : nullptr;
    });
    auto foodBar = std::make_shared<PopupBarToggle>([playerInfo]() -> Profile::IInfoBarView* {
        Profile::IGUIPlayerInfo* info = playerInfo();
        return info ? info->FoodBar() : nullptr;
    });
    services.ToggleGemBar = [gemBar](bool shown, const void* dependant, std::shared_ptr<UI::UIInteractionLayer> layer) {
        (*gemBar)(shown, dependant, std::move(layer));
    };
    services.ToggleFoodBar = [foodBar](bool shown, const void* dependant,
                                       std::shared_ptr<UI::UIInteractionLayer> layer) {
        (*foodBar)(shown, dependant, std::move(layer));
    };
    HatchlingStateServices& states = services.States;
    // One object shared by the four functions below, which is how a line finds the toolkit that
    // BeginTutorial made. A line started before the begin or after the end finds no toolkit and
    // finishes without showing anything.
    auto tutorial = std::make_shared<PetTutorial>();
    states.BeginTutorial = [tutorial] { tutorial->Begin(); };
    // The key is translated when the function is called, not when the routine runs, and the
    // routine owns the resulting text.
    states.Say = [tutorial](std::string key) { return SayInTutorial(tutorial, Localize(key)); };
    states.SayUntilPressed = [tutorial](std::string key, UI::GUI::Button* button) {
        // The raw pointer becomes a reference at once, so the routine can tell later if the button
        // was destroyed before it got to run.
        return SayUntilPressedInTutorial(tutorial, Localize(key), Engine::Ref<UI::GUI::Button>(button));
    };
    states.EndTutorial = [tutorial] { tutorial->End(); };
}

// The server player, the pet's status and death, its information, the fever, the meal's feathers and its age.
void HatchlingPopupBindingPetQueries(HatchlingPopupServices& services, Runtime::DI::IObjectResolver& resolver,
                                     const std::shared_ptr<HatchlingController>& controller) {
    auto serverTime = Each<Commons::ServerTime::IServerTime>(resolver);
    auto players = Each<Player::BackendPlayers::IBackendPlayerProvider>(resolver);
    services.HasServerPlayer = [players] {
        auto provider = players();
        return provider && provider->HasPlayer();
    };
    services.OfflineStatus = [controller] {
        // Without a controller the popup gets a default-constructed status rather than an error.
        return controller ? controller->GetPlayerHatchlingStatus()
                          : GameServer::Common::Http::Hatchlings::HatchlingStatusResponse{};
    };
    services.HasSeenDeath = [controller](int32_t id) {
        return controller && controller->HasPlayerSeenHatchlingDeath(id);
    };
    services.OpenInfoPopup = [] {
        auto popups = ::ServiceLocator<Social::IMoreInfoPopups>::Service();
        if (!popups) {
            Engine::Debug::LogError("[HatchlingPopup] No more-info popups to show the pet's information.");
            return;
        }
        Social::MoreInfoPopupRequest request;
        request.Type = Social::InfoPopupType::HatchlingLifecycleInfo;
        request.HeaderKey = "Hatchling-Feature";
        Runtime::Forget(popups->ShowAsync(std::move(request)));
    };
    services.ReportFeverIfRunning = [controller] {
        // A multiplier of 1 changes nothing and counts as no fever: 1 returns here, while 2 goes
        // on to the report.
        if (!controller || controller->HatchlingFeverMultiplier() <= 1) return;
        if (auto analytics = ::ServiceLocator<Events::ILiveEventAnalytics>::Service())
            analytics->ReportLiveEventStarted(GameServer::Common::Models::Events::EventType::HatchlingFever,
                                              std::nullopt);
    };
    // Not a coroutine itself: the services are checked and the reward is made when it is called,
    // and only the handing out waits until the returned routine is run. Each failure therefore
    // returns the empty routine, so callers can run the result without testing it.
    services.GiveFeathers = [](int32_t amount, int32_t renderQueue) -> Engine::Routine {
        using Rewards::RewardModels::RewardSource;
        auto factory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
        auto rewards = ::ServiceLocator<Rewards::IRewardSystem>::Service();
        if (!factory || !rewards) {
            Engine::Debug::LogError("[HatchlingPopup] No reward services to hand out the meal's feathers.");
            return NoFeathers();
        }
        Rewards::RewardPtr feathers = factory->CreateReward(Rewards::RewardModels::RewardType::RainbowFeathers, amount,
                                                            RewardSource::FeedHatchling);
        if (!feathers) {
            Engine::Debug::LogError("[HatchlingPopup] The meal's feathers could not be made.");
            return NoFeathers();
        }
        // The source is given both here and when the reward is made; keep the two the same, so
        // that the reward and its handing out name one origin.
        return rewards->GiveRewards({feathers}, RewardSource::FeedHatchling, Rewards::RewardCallbackData{}, renderQueue,
                                    nullptr, true);
    };
    services.AgeDays = [serverTime](const PetRecord& pet) -> std::optional<double> {
        Age::HatchlingAgeCalculator age(serverTime());
        // A pet without an age gives no value, which callers can tell apart from an age of 0 days.
        if (!age.HasAge(&pet)) return std::nullopt;
        return static_cast<double>(age.GetAgeInDays(pet));
    };
}

}  // namespace

HatchlingPopupServicesPtr BindHatchlingPopup(Runtime::DI::IObjectResolver& resolver) {
    auto services = std::make_shared<HatchlingPopupServices>();
    // Resolved once and then held by shared_ptr in several functions, so the controller lives at
    // least as long as the returned services. A null controller is allowed: the functions made in
    // this file that use it test for it.
    auto controller = Each<HatchlingController>(resolver)();
    std::shared_ptr<Player::Wallet> wallet;
    // Without a player controller the wallet stays null, which the gem count reads as 0.
    if (auto player = Each<Player::PlayerController>(resolver)()) wallet = player->GetWallet();
    HatchlingPopupBindingFlows(services->Flows, resolver, controller, wallet);
    // Has to come after the flows, because it takes the event manager that they resolved. Called
    // earlier it would get an empty pointer, and the slider messages would be dropped without a
    // log entry.
    HatchlingPopupBindingStates(services->States, resolver, services->Flows.EventManager);
    HatchlingPopupBindingNames(services->States, resolver);
    HatchlingPopupBindingShops(services->States, resolver, wallet);
    HatchlingPopupBindingBarsAndTutorial(*services);
    HatchlingPopupBindingPetQueries(*services, resolver, controller);
    return services;
}

}  // namespace Brask::Tezra::Hatchling::Wirework
