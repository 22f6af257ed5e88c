/*
 * Assembles the bootcamp lobby from three parts, the flow, the tabs and the run entry, and ties
 * them to the scene's widgets. Services set from outside come first, the service locator fills the
 * gaps, and the Bind methods add closures that drive the views. Init has to keep its order,
 * because the tabs and the run entry are built on the flow and the hooks must be in place before
 * the flow starts. Presses go from a widget to one of the parts; a change comes back through
 * Changed to Render, which copies the parts' state to the widgets. OnDestroy takes the parts down
 * in reverse order.
 */
#include "competitive/bootcamp/GUIDailyScoreChallengeLobby.h"

#include <exception>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "analytics/consent/PlayerSupport.h"
#include "analytics/core/AnalyticsLifecycle.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/StrategyFactory.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "competitive/bootcamp/AQBAnalytics.h"
#include "competitive/bootcamp/AQBFreePlayController.h"
#include "competitive/bootcamp/AQBPlayFactories.h"
#include "competitive/bootcamp/AquilorBootCampStrategy.h"
#include "competitive/bootcamp/DailyScoreChallengeRows.h"
#include "competitive/bootcamp/ExtraCardInventory.h"
#include "competitive/ports/saga/FeaturePods.h"
#include "engine/PlayerPrefs.h"
#include "engine/content/ComponentRegistry.h"
#include "flock/ports/social/FrameLevels.h"
#include "game/orchestration/directors/Director.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/WalletExtensions.h"
#include "player/account/Wallets.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/Wallet.h"
#include "game/ports/progression/FreeUsage.h"
#include "store/billing/AdUsage.h"
#include "ui/components/TimeLabels.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/text/Format.h"
#include "server/client/http/HttpErrors.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/GUIHelper.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/tick/RoutineTimeTicker.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyState.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeFrameConvertPopup.h"
#include "engine/Debug.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

// Calls SetActive only when the state differs. Render goes through here for its widgets at every
// change, so an unchanged object is not switched again. A null object is skipped.
void Activate(Engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// Switches the whole game object that carries the widget, not just the component. An empty ref is
// skipped, so a template may leave a widget out.
template <class Widget>
void Activate(const Engine::Ref<Widget>& widget, bool active) {
    if (Widget* shown = widget.Get()) Activate(shown->GameObject(), active);
}

void Text(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* shown = label.Get()) shown->SetText(text);
}

// The localised text of the key with the argument in place of its "{0}".
std::string FormatText(const std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>& localization,
                       const std::string& key, const std::string& argument) {
    // A pattern that cannot be formatted is shown as it stands, so one bad translation does not
    // throw into the countdown or the list that asked for the text.
    const std::string pattern = localization->Get(key);
    try {
        return Runtime::Format(pattern, argument);
    } catch (const std::exception&) {
        return pattern;
    }
}

// Null as soon as one step is absent: the core, the player info or the bar. Callers test the
// result at each use instead of keeping the pointer.
Profile::IGemsBarView* GemsBarOf(const std::shared_ptr<UI::IUICore>& core) {
    Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
    return info ? info->GemsBar() : nullptr;
}

// The text completes a sentence that begins with "No": "server clock: the countdowns follow the
// device clock" is logged as "No server clock: the countdowns follow the device clock." So the
// part before the colon names what is absent and the rest says what the player loses.
void LogMissing(bool missing, const std::string& what) {
    if (missing) Engine::Debug::LogError("[GUIDailyScoreChallengeLobby] No " + what + ".");
}

using LobbyServices = GUIDailyScoreChallengeLobby::Services;

// The player's frame experience on the game server's record, 0 without one.
int32_t FrameXpOf(const std::shared_ptr<Player::BackendPlayers::BackendPlayerController>& backend) {
    return backend && backend->Player() ? backend->Player()->ScoreTournamentXp : 0;
}

// The server clock, player support, the device preferences, the director's flags and the frame levels.
void GUIDailyScoreChallengeLobbyLocateClockAndPreferences(LobbyServices& services) {
    // A function is set only when its provider is found. Otherwise it stays empty, which is what
    // the LogMissing checks in MakeFlow, MakeTabs and MakeRunEntry look for. The other locate
    // functions follow the same rule.
    DailyScoreChallengeLobbyFlow::Services& flow = services.Flow;
    if (auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service()) {
        flow.Now = [time] { return time->Now(); };
    }
    if (auto support = ::ServiceLocator<Analytics::IPlayerSupportHandler>::Service()) {
        flow.PlayerSupportEnabled = [support] { return support->IsEnabled(); };
    }
    // Device preferences.
    flow.ReadIntPreference = [](const std::string& key) -> std::optional<int32_t> {
        // HasKey separates a preference that was never written (nullopt) from a stored 0.
        if (!Engine::PlayerPrefs::HasKey(key)) return std::nullopt;
        return Engine::PlayerPrefs::GetInt(key);
    };
    flow.WriteIntPreference = [](const std::string& key, int32_t value) { Engine::PlayerPrefs::SetInt(key, value); };
    if (auto director = ::ServiceLocator<GameStates::Director>::Service()) {
        flow.ReadDirectorFlag = [director](const std::string& flag) { return director->GetValue(flag); };
        flow.WriteDirectorFlag = [director](const std::string& flag, bool value) { director->SetValue(flag, value); };
    }
    auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
    auto frames = ::ServiceLocator<Social::IFramesConfigSource>::Service();
    auto frameXp = [backend] { return FrameXpOf(backend); };
    // Both providers are needed. With one absent ReadFrameXp stays empty, and MakeFlow logs that
    // the frame meter stays full.
    if (backend && frames) {
        flow.ReadFrameXp = [frames, frameXp] {
            DailyScoreChallengeLobbyFlow::FrameXp xp;
            xp.Xp = frameXp();
            // The config is asked for at each reading, as it can still be null. In that case the
            // experience is returned and the two level bounds keep the defaults of FrameXp.
            if (const Social::IFramesConfig* config = frames->FramesConfig()) {
                xp.NextLevel = config->GetNextFrameLevelXpRequirement(static_cast<int32_t>(xp.Xp));
                xp.LastLevel = config->GetLastFrameLevelXpRequirement(static_cast<int32_t>(xp.Xp));
            }
            return xp;
        };
    }
}

// The texts and their formats, and the ad play label.
void GUIDailyScoreChallengeLobbyLocateTexts(LobbyServices& services) {
    DailyScoreChallengeLobbyFlow::Services& flow = services.Flow;
    DailyScoreChallengeLobbyTabs::Services& tabs = services.Tabs;
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    // Everything in this block hangs on the localisation adapter. Without it Localize stays empty
    // and Render shows the plain key, while the ad play label is not made at all.
    if (localization) {
        services.Localize = [localization](const std::string& key) { return localization->Get(key); };
        services.CreateAdPlayLabel =
            [](Engine::Widgets::Label* label) -> std::shared_ptr<AdUsage::IAdUsageLabelPresenter> {
            // The countdown view lives on the label's object, so it goes with the label.
            auto* view = label->GameObject()->AddComponent<UI::Components::TimeLabelView>();
            view->SetLabel(label);
            return AdUsage::AdUsageFactory().CreateLabelPresenter(*view);
        };
        // Works in two steps: the duration is turned into text first, and that text then fills the
        // "{0}" of the key's pattern.
        flow.FormatDuration = [localization](const std::string& key, Runtime::TimeSpan duration) {
            return FormatText(localization, key, UI::GUIHelper::GetDesignedStringForOffer(duration));
        };
        tabs.Format = [localization](const std::string& key, const std::string& argument) {
            return FormatText(localization, key, argument);
        };
    }
    if (auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service()) {
        tabs.FormatNumber = [locale](int32_t value) { return locale->ConvertNumberToString(value); };
    }
    if (auto errors = ::ServiceLocator<Online::IDetailedErrorResponseHandler>::Service()) {
        flow.ShowError = [errors](const Online::DetailedErrorResponse& error) {
            return errors->ShowErrorAsync(error, true);
        };
    }
}

// What the lobby shows through the UI core: popups, the Aquilor message, loading screens, the advisor.
void GUIDailyScoreChallengeLobbyLocateScreens(LobbyServices& services) {
    DailyScoreChallengeLobbyFlow::Services& flow = services.Flow;
    DailyScoreChallengeLobbyTabs::Services& tabs = services.Tabs;
    DailyScoreChallengeRunEntry::Services& run = services.RunEntry;
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    if (core) {
        flow.IsAnyPopupOpen = [core] {
            // The stack is fetched at each call rather than captured. Without one the answer is
            // that no popup is open.
            UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
            return stack && !stack->IsEmpty();
        };
        // The key is taken by value so that it lives in the coroutine's frame. The captured core
        // and localisation live in the stored function instead, and they are used only before the
        // wait at the end.
        flow.ShowAquilorMessage = [core, localization](std::string messageKey) -> Runtime::Task<void> {
            UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
            if (!stack) co_return;
            auto context = std::make_shared<GUIDailyScoreChallengeAquilorMessage::InitContext>();
            // Without localisation the popup shows the key itself.
            context->Messages.push_back(localization ? localization->Get(messageKey) : messageKey);
            GUIDailyScoreChallengeAquilorMessage* popup = nullptr;
            try {
                popup = stack->ShowTemplate<GUIDailyScoreChallengeAquilorMessage>(
                    GUIDailyScoreChallengeLobby::AquilorMessageTemplate, context);
            } catch (const std::exception& error) {
                Engine::Debug::LogError(std::string("[GUIDailyScoreChallengeLobby] The Aquilor message failed: ") +
                                        error.what());
            }
            // If the popup could not be shown the task ends here at once, so whoever awaits the
            // message goes on.
            if (popup) co_await popup->WaitUntilClosedAsync();
        };
        flow.ReturnToStartScreen = [core] {
            // The switch to the start screen is sent from the callback given to the loading
            // screen, not directly from here. The measurement starts before the event is sent, so
            // that the work done inside Send falls within it.
            core->ShowLoadingScreen(
                nullptr,
                [] {
                    if (auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service())
                        monitor->StartMeasure(GUIDailyScoreChallengeBackButton::MeasureName);
                    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service())
                        events->Send(::GameStateChangeEventArgs(::Code::System::GameState::StartScreen, nullptr));
                },
                false, true);
        };
        run.ShowLoadingScreen = [core](std::function<void()> shown) {
            core->ShowLoadingScreen(nullptr, std::move(shown), false, true);
        };
        tabs.AdvisorSay = [core, localization](const std::string& key, float seconds, const std::string& character) {
            // Does nothing when the core has no advisor. Without localisation the advisor says the
            // plain key.
            if (UI::GUIAdvisorCharacter* advisor = core->Advisor()) {
                advisor->SetText(localization ? localization->Get(key) : key, seconds,
                                 UI::GUIAdvisorCharacter::Side::Right, character);
            }
        };
    }
}

// The season's end for analytics, with the frame experience kept while its reward is claimed.
void GUIDailyScoreChallengeLobbyLocateSeasonAnalytics(LobbyServices& services) {
    DailyScoreChallengeLobbyFlow::Services& flow = services.Flow;
    auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
    auto frameXp = [backend] { return FrameXpOf(backend); };
    // The frame experience is kept while the season reward is claimed, for the season-ended event.
    if (auto analytics =
            std::dynamic_pointer_cast<AQBAnalytics>(::ServiceLocator<Competitive::IAqbFrameAnalytics>::Service())) {
        flow.OnSeasonClaimStarted = [analytics, frameXp] {
            // The cache is filled before SeasonEnded is called, so the experience from before the
            // claim is already there when the event is built.
            AQBAnalytics::SetFrameXPCache(frameXp());
            analytics->SeasonEnded();
        };
        // The cache is set through a static call and so does not go away with the lobby. This hook
        // is what empties it once the claim is over.
        flow.OnSeasonClaimEnded = [] { AQBAnalytics::SetFrameXPCache(std::nullopt); };
    }
}

// The lobby's messages and sounds, the entry cost and the clan list's tuning.
void GUIDailyScoreChallengeLobbyLocateAudioAndTuning(LobbyServices& services) {
    DailyScoreChallengeLobbyTabs::Services& tabs = services.Tabs;
    DailyScoreChallengeRunEntry::Services& run = services.RunEntry;
    auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (events) {
        tabs.SendTopPlayersAudio = [events](const ShowTopPlayersAudioEventArgs& args) { events->Send(args); };
        run.SendInventoryChange = [events](const Player::InventoryChangeEventArgs& change) { events->Send(change); };
        run.UpdateGemsVisually = [events](int32_t from, int32_t to) {
            events->Send(Core::Player::Wallets::UpdateGemsVisually{
                from, to, Core::Player::Wallets::UpdateVisuallyMode::Absolute});
        };
    }
    // Needs nothing from the service locator, so it is bound in every case and has no LogMissing
    // check.
    tabs.PostAudio = [](const std::string& name, Audio::AudioEventAction action, std::optional<float> parameter,
                        float delay) { Audio::AudioManagerPort::PostEventAction(name, action, parameter, delay); };
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        // The numbers are read now (the lobby opens once the game data is loaded); the switch at each use.
        if (gameData->IsInitialized()) {
            if (auto tweak = gameData->TweakData()) {
                run.EntryCost = tweak->DailyScoreChallengeEntryCost;
                tabs.ClanRefreshTime = tweak->DailyScoreChallengeClanLbRefreshTime;
            }
        }
        tabs.ClanLeaderboardEnabled = [gameData] {
            // Without tweak data the clan list counts as enabled; only a loaded tweak that says
            // otherwise turns it off.
            auto tweak = gameData->IsInitialized() ? gameData->TweakData() : nullptr;
            return !tweak || tweak->DailyScoreChallengeClanLbEnabled;
        };
    }
}

// The free play label, the wallet and gems, the bootcamp pods, saving, the spending confirmation and the gem shop.
void GUIDailyScoreChallengeLobbyLocatePurchases(LobbyServices& services) {
    DailyScoreChallengeRunEntry::Services& run = services.RunEntry;
    if (std::shared_ptr<FreeUsage::IFreeUsageFactory> freeUsage = AQBPlayServices::Located().FreeUsage) {
        // Stored as a function because the label widget is only at hand later, when
        // StartCooldownLabels runs.
        services.CreateFreePlayLabel = [freeUsage](Engine::Widgets::Label* label) {
            return freeUsage->CreateLabelPresenter(label);
        };
    }
    if (auto player = ::ServiceLocator<Player::PlayerController>::Service()) {
        services.Wallet = [player]() -> std::shared_ptr<Player::IWallet> { return player->GetWallet(); };
        // The wallet is fetched from the player at each call, here and in ConsumeGems, so a wallet
        // that was replaced in the meantime is followed. Without a wallet the balance reads as 0.
        run.Gems = [player] {
            auto wallet = player->GetWallet();
            return wallet ? wallet->Gems : 0;
        };
        run.ConsumeGems = [player](int32_t amount) {
            if (auto wallet = player->GetWallet()) Player::ConsumeGems(*wallet, amount);
        };
    }
    if (auto pods = ::ServiceLocator<Competitive::IBootcampFeaturePods>::Service()) {
        run.SetPlayedOnce = [pods] { pods->SetBootcampPlayedOnce(); };
    }
    if (auto storage = ::ServiceLocator<Player::IPlayerDataStorageController>::Service()) {
        run.SaveToLocalStorage = [storage] { storage->SaveToLocalStorage(); };
    }
    if (auto checker = ::ServiceLocator<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker>::Service()) {
        run.UsePsaConsent = [checker] { return checker->UsePsaConsent(); };
    }
    if (auto handlers = ::ServiceLocator<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory>::Service()) {
        run.ShowSpendingConfirmation = [handlers](std::shared_ptr<UI::AsyncOperation> operation, int32_t price,
                                                  std::function<void()> continuation) {
            // Each confirmation gets a handler of its own. The press's operation and the
            // continuation are handed over to it, so the run goes on from the handler and not from
            // this function.
            std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler> handler = handlers->Create();
            handler->ShowConfirmation(
                std::move(operation),
                Backend::Compliance::StrategyFactory::Create<ConfirmationStrategies::AquilorBootCampStrategy>(), price,
                std::move(continuation), true, 0);
        };
    }
    if (auto shop = ::ServiceLocator<Shop::IGemShopFactory>::Service()) {
        // The operation is left unnamed because it is not used here; the end of the shop visit is
        // reported through done alone.
        run.OpenGemShop = [shop](Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<UI::AsyncOperation>,
                                 std::function<void()> done) {
            // The lambda captures nothing and takes its values as parameters on purpose.
            // Parameters are kept in the coroutine's frame, while captures would sit in a
            // temporary closure that is gone by the time the shop closes.
            Runtime::Forget([](std::shared_ptr<Shop::IGemShopFactory> shop, Shop::IAPScreenEntryPointType entryPoint,
                               std::function<void()> done) -> Runtime::Task<void> {
                try {
                    co_await shop->CreateAndShowGemShopAsync(entryPoint);
                } catch (const std::exception& error) {
                    Engine::Debug::LogError(std::string("[GUIDailyScoreChallengeLobby] The gem shop failed: ") +
                                            error.what());
                }
                // Runs after a failure as well as after a normal close, so the caller's follow-up
                // is not lost when the shop cannot open.
                if (done) done();
            }(shop, entryPoint, std::move(done)));
        };
    }
}

}  // namespace

// The six steps write different fields and none reads what another wrote, so their order does not
// matter. The ticker and the free play controller are not located here; Init and ResolveServices
// make them.
GUIDailyScoreChallengeLobby::Services GUIDailyScoreChallengeLobby::Services::FromServiceLocator() {
    Services services;
    GUIDailyScoreChallengeLobbyLocateClockAndPreferences(services);
    GUIDailyScoreChallengeLobbyLocateTexts(services);
    GUIDailyScoreChallengeLobbyLocateScreens(services);
    GUIDailyScoreChallengeLobbyLocateSeasonAnalytics(services);
    GUIDailyScoreChallengeLobbyLocateAudioAndTuning(services);
    GUIDailyScoreChallengeLobbyLocatePurchases(services);
    return services;
}

// Completes m_services with located functions without touching those already set. A new service
// needs two entries, one in a locate function and one here; with only the first, the located
// function is dropped together with the local copy.
void GUIDailyScoreChallengeLobby::ResolveServices() {
    Services located = Services::FromServiceLocator();
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.Wallet, located.Wallet);
    fill(m_services.Localize, located.Localize);
    fill(m_services.CreateFreePlayLabel, located.CreateFreePlayLabel);
    fill(m_services.CreateAdPlayLabel, located.CreateAdPlayLabel);
    DailyScoreChallengeLobbyFlow::Services& flow = m_services.Flow;
    // Created here, and only when none was set, because the factory can throw. After a failure the
    // pointer stays null and the lobby still opens, with each run paid for in gems.
    if (!flow.FreePlay) {
        try {
            flow.FreePlay = AQBFreePlayControllerFactory::Create(AQBPlayServices::Located());
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[GUIDailyScoreChallengeLobby] No free play (every run is paid): ") +
                                    error.what());
        }
    }
    fill(flow.Now, located.Flow.Now);
    fill(flow.IsAnyPopupOpen, located.Flow.IsAnyPopupOpen);
    fill(flow.PlayerSupportEnabled, located.Flow.PlayerSupportEnabled);
    fill(flow.ReadIntPreference, located.Flow.ReadIntPreference);
    fill(flow.WriteIntPreference, located.Flow.WriteIntPreference);
    fill(flow.ReadDirectorFlag, located.Flow.ReadDirectorFlag);
    fill(flow.WriteDirectorFlag, located.Flow.WriteDirectorFlag);
    fill(flow.ReadFrameXp, located.Flow.ReadFrameXp);
    fill(flow.FormatDuration, located.Flow.FormatDuration);
    fill(flow.ShowError, located.Flow.ShowError);
    fill(flow.ShowAquilorMessage, located.Flow.ShowAquilorMessage);
    fill(flow.ReturnToStartScreen, located.Flow.ReturnToStartScreen);
    fill(flow.OnSeasonClaimStarted, located.Flow.OnSeasonClaimStarted);
    fill(flow.OnSeasonClaimEnded, located.Flow.OnSeasonClaimEnded);
    DailyScoreChallengeLobbyTabs::Services& tabs = m_services.Tabs;
    fill(tabs.Format, located.Tabs.Format);
    fill(tabs.FormatNumber, located.Tabs.FormatNumber);
    fill(tabs.AdvisorSay, located.Tabs.AdvisorSay);
    fill(tabs.SendTopPlayersAudio, located.Tabs.SendTopPlayersAudio);
    fill(tabs.PostAudio, located.Tabs.PostAudio);
    fill(tabs.ClanLeaderboardEnabled, located.Tabs.ClanLeaderboardEnabled);
    // Tweak values left at their defaults are the tweak data's.
    const DailyScoreChallengeLobbyTabs::Services defaultTabs;
    // A plain value has no empty state, so equality with the default stands for "not set". A value
    // set from outside that happens to equal the default is therefore replaced by the located one
    // as well.
    if (tabs.ClanRefreshTime == defaultTabs.ClanRefreshTime) tabs.ClanRefreshTime = located.Tabs.ClanRefreshTime;
    DailyScoreChallengeRunEntry::Services& run = m_services.RunEntry;
    // The same test as for the refresh time. The price label and the run entry both read this
    // field, so the price shown and the price charged come from one place.
    if (run.EntryCost == DailyScoreChallengeLobbyFlow::DefaultEntryCost) run.EntryCost = located.RunEntry.EntryCost;
    fill(run.Gems, located.RunEntry.Gems);
    fill(run.ConsumeGems, located.RunEntry.ConsumeGems);
    fill(run.SendInventoryChange, located.RunEntry.SendInventoryChange);
    fill(run.UpdateGemsVisually, located.RunEntry.UpdateGemsVisually);
    fill(run.SaveToLocalStorage, located.RunEntry.SaveToLocalStorage);
    fill(run.UsePsaConsent, located.RunEntry.UsePsaConsent);
    fill(run.ShowSpendingConfirmation, located.RunEntry.ShowSpendingConfirmation);
    fill(run.OpenGemShop, located.RunEntry.OpenGemShop);
    fill(run.ShowLoadingScreen, located.RunEntry.ShowLoadingScreen);
    fill(run.SetPlayedOnce, located.RunEntry.SetPlayedOnce);
}

// Entry point of the screen. Each step relies on the ones before it: services first, then view
// bindings, then the three parts, then the buttons, and the flow's own Init near the end.
void GUIDailyScoreChallengeLobby::Init(
    std::shared_ptr<DailyScoreChallengeBaseContext> baseContext, std::shared_ptr<IScoreTournamentController> controller,
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> eagleCoinsBarPresenter) {
    EnterGroup = DefaultEnterGroup;
    ExitGroup = DefaultExitGroup;
    GUIDailyScoreChallengeScreenBase::Init(std::move(baseContext), std::move(controller),
                                           std::move(eagleCoinsBarPresenter));
    // MakeFlow and MakeRunEntry use the ticker without a null test, so one has to exist from here
    // on. A ticker set from outside is kept.
    if (!m_services.Ticker) m_services.Ticker = std::make_shared<Commons::Tick::RoutineTimeTicker>();
    ResolveServices();

    std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    // A working copy: the Bind methods add the flow's view closures to it and MakeFlow consumes
    // it, while m_services.Flow keeps what was resolved. The tabs' and the run entry's hooks are
    // written straight into m_services instead, so they have to be bound before MakeTabs and
    // MakeRunEntry run.
    DailyScoreChallengeLobbyFlow::Services flow = m_services.Flow;
    BindBarsAndBadge(flow, core);
    BindFlowViews(flow, core);
    // The flow has to come first, because the tabs and the run entry are constructed with a
    // reference to it. The tabs come second, because MakeRunEntry also sets their Changed
    // callback.
    MakeFlow(std::move(flow));
    MakeTabs();
    MakeRunEntry();
    BindButtons(core);
    BindSwitches();
    // Starts the flow only when the tabs' hooks, the run entry and the redraw callback are in
    // place, since the flow can call any of them from here on.
    m_flow->Init();
    // Draws the opening state once, whether or not the flow's Init reported a change.
    Render();
}

// The flow's controller and player preload, the gem bar, the eagle coins and the play badge.
void GUIDailyScoreChallengeLobby::BindBarsAndBadge(DailyScoreChallengeLobbyFlow::Services& flow,
                                                   const std::shared_ptr<UI::IUICore>& core) {
    const Engine::Ref<GUIDailyScoreChallengeLobby> self(this);
    if (!flow.Controller) flow.Controller = m_controller;
    // m_baseContext is read without a null test, here and in the view bindings, so this has to run
    // after the base Init.
    if (!flow.SetCustomOverlay) flow.SetCustomOverlay = m_baseContext->SetCustomOverlay;
    if (!flow.PreloadPlayers) {
        flow.PreloadPlayers = [](std::vector<std::string> ids) -> Runtime::Task<void> {
            co_await DailyScoreChallengeHelper::GetPlayers(std::move(ids));
        };
    }
    // Finds the bar anew at each use, so the hooks below follow the UI core and turn into no-ops
    // while it has no gem bar.
    auto gemsBar = [core] { return GemsBarOf(core); };
    if (!flow.KeepGemBar) {
        flow.KeepGemBar = [self, gemsBar] {
            // The lobby's own game object is the key of the dependency. The tabs' hook and Exit
            // remove it under the same object, so all three have to keep using it.
            if (Profile::IGemsBarView* bar = gemsBar(); bar && self) bar->AddDependency(self->GameObject(), true);
        };
    }
    if (!m_services.Tabs.GemBarDependency) {
        m_services.Tabs.GemBarDependency = [self, gemsBar](bool add) {
            Profile::IGemsBarView* bar = gemsBar();
            if (!bar || !self) return;
            if (add) {
                bar->AddDependency(self->GameObject(), true);
            } else {
                bar->RemoveDependency(self->GameObject(), true);
            }
        };
    }
    if (!m_services.RunEntry.ShowGetMoreButton) {
        m_services.RunEntry.ShowGetMoreButton = [gemsBar](bool shown) {
            Profile::IGemsBarView* bar = gemsBar();
            if (UI::GUI::Button* button = bar ? bar->GetMoreButton() : nullptr) Activate(button->GameObject(), shown);
        };
    }
    // The closures hold the presenter itself and do not reach for it through the lobby. Updating
    // the coins therefore needs no lobby, while hiding them does, because Hide is given the
    // lobby's game object.
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> coins = EagleCoinsBarPresenter;
    auto hideCoins = [self, coins] {
        if (coins && self) coins->Hide(true, self->GameObject());
    };
    if (!flow.HideEagleCoins) flow.HideEagleCoins = hideCoins;
    if (!m_services.Tabs.HideEagleCoins) m_services.Tabs.HideEagleCoins = hideCoins;
    if (!flow.UpdateEagleCoins) {
        flow.UpdateEagleCoins = [coins](int32_t amount) {
            if (coins) coins->Update(amount);
        };
    }
    // A lobby without a badge widget is no error and logs nothing. The message below is for a
    // badge that is there but got no presenter.
    if (UI::NotificationBadgeView* badge = m_playBadge.Get()) {
        if (auto badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service()) {
            m_playBadgePresenter = badges->CreatePresenter(UI::NotificationBadgeType::AquilorFreePlay, badge, {});
        }
        LogMissing(!m_playBadgePresenter, "badge presenters: the play badge is not refreshed");
    }
    if (std::shared_ptr<UI::INotificationBadgePresenter> presenter = m_playBadgePresenter) {
        auto refresh = [presenter] { presenter->UpdateVisibility(); };
        // The flow and the run entry share one presenter, so a refresh from either side acts on
        // the same badge. The closure also keeps the presenter alive.
        if (!flow.RefreshPlayBadge) flow.RefreshPlayBadge = refresh;
        if (!m_services.RunEntry.RefreshPlayBadge) m_services.RunEntry.RefreshPlayBadge = refresh;
    }
}

// The one tween serves several groups, so the group has to be set before Play. With forward false
// the group plays in reverse. The flow and the tabs both come through here.
void GUIDailyScoreChallengeLobby::PlaySwitchTabGroup(int32_t group, bool forward) {
    if (Engine::PlayTween* tween = m_switchTabTween.Get()) {
        tween->SetTweenGroup(group);
        tween->Play(forward);
    }
}

// The views the flow drives: the tab switch, price label, countdown, foreground, cloud transition,
// operations, shop highlight, reward overlay and tutorial.
void GUIDailyScoreChallengeLobby::BindFlowViews(DailyScoreChallengeLobbyFlow::Services& flow,
                                                const std::shared_ptr<UI::IUICore>& core) {
    // A Ref rather than the bare pointer: the flow can call these hooks from waits that finish
    // after the lobby is gone, and each hook that needs the lobby tests the Ref first.
    const Engine::Ref<GUIDailyScoreChallengeLobby> self(this);
    if (!flow.PlayGroup)
        flow.PlayGroup = [self](int32_t group, bool forward) {
            if (self) self->PlaySwitchTabGroup(group, forward);
        };
    if (!flow.InitPriceLabel) {
        flow.InitPriceLabel = [self] {
            if (!self || !self->m_priceLabel) return;
            // Cost and wallet are read when the flow asks for the label, not when the hook is
            // bound, so the label gets the values resolved for the run entry.
            std::shared_ptr<Player::IWallet> wallet = self->m_services.Wallet ? self->m_services.Wallet() : nullptr;
            self->m_priceLabel->Init(self->m_services.RunEntry.EntryCost, std::move(wallet),
                                     Shops::UI::CurrencyType::Gems, true, true);
        };
    }
    if (!flow.InitCountdown) {
        flow.InitCountdown = [self](Runtime::DateTime endTime) {
            if (self && self->m_countdown) self->m_countdown->Init(endTime, false, false);
        };
    }
    if (!flow.UpdateCountdown) {
        // Not while the clan list or a season list is open.
        flow.UpdateCountdown = [self] {
            // The test of m_tabs is needed because the flow, which holds this hook, is made before
            // the tabs are.
            if (!self || !self->m_countdown || !self->m_tabs) return;
            if (self->m_tabs->Tab() == LeaderboardTab::Clans || self->m_tabs->Type() == LeaderboardType::Season) return;
            self->m_countdown->UpdateTime();
        };
    }
    if (!flow.ShowForeground) {
        flow.ShowForeground = [self] {
            if (self) Activate(self->m_foreground.Get(), true);
        };
    }
    if (!flow.SendCloudTransition) {
        // The event manager is looked up once, at binding. Without it the hook stays empty and
        // MakeFlow logs that the transition is silent.
        if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
            flow.SendCloudTransition = [events] { events->Send(OnCloudTransitionAudioEventArgs{true}); };
        }
    }
    if (!flow.TrackOperation) {
        // The core's coordinator is preferred and the locator is asked only when there is no core.
        // Tracking needs a coordinator and the lobby's layer; with either absent the hook stays
        // empty and the lobby goes on taking presses during a new training.
        std::shared_ptr<UI::UICoordinator> coordinator =
            core ? core->Coordinator() : ::ServiceLocator<UI::UICoordinator>::Service();
        std::shared_ptr<UI::UIInteractionLayer> layer = m_layer;
        if (coordinator && layer) {
            flow.TrackOperation = [coordinator, layer](std::shared_ptr<UI::AsyncOperation> operation) {
                coordinator->TrackOperation(*layer, std::move(operation));
            };
        }
    }
    if (!flow.HighlightShop) {
        Engine::Ref<GUIDailyScoreChallengeOverlayHandler> overlay = m_baseContext->OverlayHandler;
        // Tested twice: here so that the hook is left empty when there is no overlay at all, and
        // inside the closure because the overlay can be destroyed later.
        if (overlay) {
            flow.HighlightShop = [overlay] {
                if (overlay) overlay->Highlight(DailyScoreChallengeAnchor::Shop);
            };
        }
    }
    if (GUIDailyScoreChallengeRewardOverlay* overlay = m_rewardOverlay.Get()) {
        // The reward hooks depend on the overlay and not on the lobby, so they hold a Ref to the
        // overlay alone. If it is gone when a reward comes, the task ends without showing
        // anything.
        const Engine::Ref<GUIDailyScoreChallengeRewardOverlay> rewards(overlay);
        if (!flow.PresentTournamentReward) {
            flow.PresentTournamentReward = [rewards](TournamentHttp::ScoreTournamentRewardResponse reward,
                                                     std::optional<int32_t> local,
                                                     int32_t global) -> Runtime::Task<void> {
                if (!rewards) co_return;
                // The overlay presents rewards as an engine routine while the flow awaits tasks.
                // The routine is put behind a shared pointer and run on the overlay, and the task
                // ends when the routine does.
                auto routine = std::make_shared<Engine::Routine>(
                    rewards->ClaimTournamentRewards(std::move(reward), local, global));
                co_await RoutineHelper::RunRoutineAsTask(rewards.Get(), std::move(routine));
            };
        }
        if (!flow.PresentSeasonReward) {
            flow.PresentSeasonReward =
                [rewards](TournamentModels::ScoreTournamentSeasonReward reward) -> Runtime::Task<void> {
                if (!rewards) co_return;
                auto routine = std::make_shared<Engine::Routine>(rewards->ClaimSeasonRewards(std::move(reward)));
                co_await RoutineHelper::RunRoutineAsTask(rewards.Get(), std::move(routine));
            };
        }
    }
    if (!flow.ShowTutorial && core) {
        flow.ShowTutorial = [self, core]() -> Runtime::Task<void> {
            UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
            if (!self || !stack) co_return;
            // The tutorial gets refs to the lobby's own panels and tweens, so it works on the
            // widgets already on screen and not on copies in its template.
            auto context = std::make_shared<GUIDailyScoreChallengeTutorial::InitContext>();
            context->AquilorPoints = self->m_aquilorPointsPanel;
            context->PlayerInfo = self->m_playerAvatarPanel;
            context->EaglePointsPlayTween = self->m_eaglePointsPlayTween;
            context->AvatarPlayTween = self->m_avatarPlayTween;
            GUIDailyScoreChallengeTutorial* popup = nullptr;
            try {
                popup = stack->ShowTemplate<GUIDailyScoreChallengeTutorial>(TutorialTemplate, context);
            } catch (const std::exception& error) {
                Engine::Debug::LogError(std::string("[GUIDailyScoreChallengeLobby] The tutorial failed: ") +
                                        error.what());
            }
            // A tutorial that failed to open leaves popup null and the task ends, so the flow is
            // not held up by it.
            if (popup) co_await popup->WaitUntilClosedAsync();
        };
    }
}

// The panels, the ticker and the delays, then the flow itself, each missing service said once.
void GUIDailyScoreChallengeLobby::MakeFlow(DailyScoreChallengeLobbyFlow::Services flow) {
    // Given m_services.Tabs itself and not a copy, because MakeTabs copies it later and has to
    // find the player info hook there.
    BindPanels(flow, m_services.Tabs);
    if (!flow.LogWarning) flow.LogWarning = [](const std::string& message) { Engine::Debug::LogWarning(message); };
    std::shared_ptr<Commons::Tick::ITimeTicker> ticker = m_services.Ticker;
    // StartTicker and StopTicker are set without an empty test, so a version set from outside is
    // replaced. The flow thus drives the same ticker that MakeRunEntry subscribes to.
    flow.StartTicker = [ticker] {
        // A second start while the ticker runs is ignored, so the flow may ask again without
        // restarting the interval.
        if (!ticker->IsTicking()) ticker->StartTick(1.0f);
    };
    flow.StopTicker = [ticker] { ticker->StopTick(); };
    if (!flow.Wait) {
        flow.Wait = [](float seconds) { return Runtime::Delay(Runtime::TimeSpan::FromSeconds(seconds)); };
    }
    // The two delays come from the lobby's own fields and overwrite whatever the services carried.
    flow.LobbyUpdateDelay = m_lobbyUpdateDelay;
    flow.TopPlayersLeaveDelay = m_topPlayersLeaveDelay;
    // The checks stand after all the bindings, so that only what is really absent is reported, and
    // before the move below, which takes the functions out of this object.
    LogMissing(!flow.Now, "server clock: the countdowns follow the device clock");
    LogMissing(!flow.IsAnyPopupOpen, "popup stack: the return to the start screen does not wait for popups");
    LogMissing(!flow.ReadDirectorFlag || !flow.WriteDirectorFlag, "Director: the tutorial shows at every visit");
    LogMissing(!flow.ReadFrameXp, "frame levels: the frame meter stays full");
    LogMissing(!flow.FormatDuration, "localisation: the countdowns stay empty");
    LogMissing(!flow.ShowError, "error popup: a failed refresh is not shown");
    LogMissing(!flow.ShowTutorial, "popup stack: the tutorial is not shown");
    LogMissing(!flow.ShowAquilorMessage, "popup stack: the new-training message is not shown");
    LogMissing(!flow.PresentTournamentReward || !flow.PresentSeasonReward,
               "reward overlay: claimed rewards are not presented");
    LogMissing(!flow.OnSeasonClaimStarted, "bootcamp analytics: the season's end is not reported");
    LogMissing(!flow.ReturnToStartScreen, "UI core: the lobby cannot return to the start screen");
    LogMissing(!flow.SendCloudTransition, "event manager: the cloud transition is silent");
    LogMissing(!flow.TrackOperation, "UI coordinator: the lobby takes presses during a new training");
    m_flow = std::make_unique<DailyScoreChallengeLobbyFlow>(std::move(flow));
}

// The tabs over the flow, with the views they drive; then the flow's calls into the tabs.
void GUIDailyScoreChallengeLobby::MakeTabs() {
    const Engine::Ref<GUIDailyScoreChallengeLobby> self(this);
    // Copied only now, after BindBarsAndBadge and BindPanels have added the gem bar, eagle coin
    // and player info hooks.
    DailyScoreChallengeLobbyTabs::Services tabs = m_services.Tabs;
    // Falls back to the flow's own wait, so a replacement given to the flow alone also sets the
    // pace of the tabs.
    if (!tabs.Wait) tabs.Wait = m_flow->GetServices().Wait;
    BindTabViews(tabs);
    tabs.TopPlayersLeaveDelay = m_topPlayersLeaveDelay;
    tabs.SubHeaderDelay = m_subHeaderDelay;
    tabs.PlayersDelay = m_playersDelay;
    tabs.TrumpetsDelay = m_trumpetsDelay;
    tabs.ButtonDelay = m_buttonDelay;
    LogMissing(!tabs.AdvisorSay, "advisor: the disabled tabs say nothing");
    LogMissing(!tabs.Format || !tabs.FormatNumber, "localisation: the ceremony and clan texts stay empty");
    LogMissing(!tabs.SendTopPlayersAudio, "event manager: the ceremony is silent");
    LogMissing(!tabs.ClanLeaderboardEnabled, "tweak data: the clan list is always offered");
    m_tabs = std::make_unique<DailyScoreChallengeLobbyTabs>(*m_flow, std::move(tabs));

    // The flow and the tabs need each other. The tabs take the flow in their constructor, so the
    // flow's calls into the tabs can only be added afterwards, through EditServices. The hooks
    // hold the tabs as a bare pointer and are valid only as long as m_tabs is.
    DailyScoreChallengeLobbyFlow::Services& bound = m_flow->EditServices();
    DailyScoreChallengeLobbyTabs* tabsPart = m_tabs.get();
    if (!bound.OpenStartupTab)
        bound.OpenStartupTab = [tabsPart](bool first) { return tabsPart->OpenStartupTab(first); };
    if (!bound.OpenDailyGlobalTab) {
        bound.OpenDailyGlobalTab = [tabsPart](bool first) { return tabsPart->OpenDailyGlobalTab(first); };
    }
    if (!bound.ReloadLeaderboards) bound.ReloadLeaderboards = [tabsPart] { tabsPart->ReloadLeaderboards(); };
    if (!bound.EnableAllTabs) bound.EnableAllTabs = [tabsPart](bool enabled) { tabsPart->EnableAllTabs(enabled); };
    // ShowTopPlayers is a task, but the flow's hook is a plain call. Forget starts the ceremony
    // without making the flow wait for its end.
    if (!bound.ShowTopPlayers) bound.ShowTopPlayers = [tabsPart] { Runtime::Forget(tabsPart->ShowTopPlayers()); };
    if (!bound.ClearLocalSeasonLeaderboard) {
        bound.ClearLocalSeasonLeaderboard = [self] {
            if (self && self->m_seasonLocalLeaderboard) self->m_seasonLocalLeaderboard->ClearLeaderboard();
        };
    }
}

// The leaderboards, tab tweens, top players, ceremony, trumpets, effects and time labels the tabs drive.
void GUIDailyScoreChallengeLobby::BindTabViews(DailyScoreChallengeLobbyTabs::Services& tabs) {
    const Engine::Ref<GUIDailyScoreChallengeLobby> self(this);
    if (!tabs.Leaderboard) {
        // The tabs can get null back, either because the lobby is gone or because the template has
        // no list for that display.
        tabs.Leaderboard = [self](LeaderboardDisplay display) -> IDailyScoreChallengeLeaderboard* {
            return self ? self->Leaderboard(display) : nullptr;
        };
    }
    if (!tabs.IsPopulated) {
        tabs.IsPopulated = [self](LeaderboardDisplay display) {
            if (!self) return false;
            // A list that is absent counts as not populated. The final false covers a value
            // outside the enum.
            switch (display) {
                case LeaderboardDisplay::DailyLocal:
                    return self->m_dailyLocalLeaderboard && self->m_dailyLocalLeaderboard->IsPopulated;
                case LeaderboardDisplay::DailyGlobal:
                    return self->m_dailyGlobalLeaderboard && self->m_dailyGlobalLeaderboard->IsPopulated;
                case LeaderboardDisplay::SeasonLocal:
                    return self->m_seasonLocalLeaderboard && self->m_seasonLocalLeaderboard->IsPopulated;
                case LeaderboardDisplay::SeasonGlobal:
                    return self->m_seasonGlobalLeaderboard && self->m_seasonGlobalLeaderboard->IsPopulated;
                case LeaderboardDisplay::Clans:
                    return self->m_clanLeaderboard && self->m_clanLeaderboard->IsPopulated;
            }
            return false;
        };
    }
    if (!tabs.FillPlayerLeaderboard) {
        tabs.FillPlayerLeaderboard = [self](LeaderboardDisplay display, PlayerLeaderboardEntries entries) {
            if (!self) return;
            GUIDailyScoreChallengeOverlayHandler* handler = self->m_baseContext->OverlayHandler.Get();
            const bool daily = display == LeaderboardDisplay::DailyLocal || display == LeaderboardDisplay::DailyGlobal;
            // Leaderboard answers an interface, while the Create methods belong to the player
            // list. The cast gives null for an absent list and for one of another kind, and the
            // call then does nothing.
            auto* list = dynamic_cast<PlayerDailyScoreChallengeLeaderboard*>(self->Leaderboard(display));
            if (!list) return;
            if (daily) {
                list->CreateDailyLeaderboard(&entries, handler, self->m_layer);
            } else {
                list->CreateSeasonLeaderboard(entries, handler, self->m_layer);
            }
        };
    }
    if (!tabs.FillClanLeaderboard) {
        tabs.FillClanLeaderboard = [self](ClanLeaderboardEntries entries, std::string label) {
            if (!self) return;
            // The label is set before the list is tested, so it changes even when the lobby has no
            // clan list.
            Text(self->m_clanLbLabel, label);
            if (!self->m_clanLeaderboard) return;
            self->m_clanLeaderboard->CreateLeaderboard(entries, self->m_baseContext->OverlayHandler.Get(),
                                                       self->m_layer);
            if (Engine::Widgets::ScrollView* scroll = self->m_clanLbScrollView.Get())
                scroll->SetInteractionLayer(self->m_layer);
        };
    }
    if (!tabs.PlayGroup)
        tabs.PlayGroup = [self](int32_t group, bool forward) {
            if (self) self->PlaySwitchTabGroup(group, forward);
        };
    if (!tabs.SetScrollViewVisibility) {
        tabs.SetScrollViewVisibility = [self](LeaderboardDisplay display, bool show) {
            if (!self) return;
            // Indexed with the numeric value of LeaderboardDisplay, so the order of this table has
            // to follow that enum: value 2 picks m_dailyLocalTabTween. An added display needs an
            // entry at its own position. A value of 5 or more is ignored by the bounds test.
            const Engine::Ref<Engine::PlayTween>* tweens[] = {
                &self->m_dailyGlobalTabTween, &self->m_seasonGlobalTabTween, &self->m_dailyLocalTabTween,
                &self->m_seasonLocalTabTween, &self->m_clanTabTween};
            const auto index = static_cast<size_t>(display);
            if (index >= std::size(tweens)) return;
            if (Engine::PlayTween* tween = tweens[index]->Get()) tween->Play(show);
        };
    }
    if (!tabs.SetPlace) {
        tabs.SetPlace = [self](int32_t place,
                               const std::optional<DailyScoreChallengeLobbyTabs::TopPlayerPlace>& shown) {
            if (!self) return;
            const Engine::Ref<GUIDailyScoreTopPlayer>* widgets[] = {&self->m_playerOne, &self->m_playerTwo,
                                                                    &self->m_playerThree};
            // Places count from 1: place 3 uses widgets[2], while 0 and 4 are ignored. The test
            // has to precede the indexing.
            if (place < 1 || place > 3) return;
            GUIDailyScoreTopPlayer* widget = widgets[place - 1]->Get();
            if (!widget) return;
            // An empty optional hides the widget and leaves its old content. Otherwise the object
            // is switched on first and then filled.
            Activate(widget->GameObject(), shown.has_value());
            if (shown) widget->Init(shown->Entry, shown->Name, shown->HighScoreText, shown->ScoreText);
        };
    }
    if (!tabs.ShowCeremonyPart) {
        tabs.ShowCeremonyPart = [self](const std::string& part, bool shown) {
            if (!self) return;
            // The tabs name the parts of the ceremony by these strings, so a renamed field has to
            // keep its entry here in step with the name the tabs send. An unknown name switches
            // nothing.
            const std::pair<const char*, Engine::Ref<Engine::GameObject>*> parts[] = {
                {"m_overlayBackground", &self->m_overlayBackground},
                {"m_topPlayersHeader", &self->m_topPlayersHeader},
                {"m_topPlayersSubHeader", &self->m_topPlayersSubHeader},
                {"m_trumpets", &self->m_trumpets},
                {"m_topPlayersButton", &self->m_topPlayersButton}};
            for (const auto& [name, object] : parts) {
                if (part == name) Activate(object->Get(), shown);
            }
        };
    }
    if (!tabs.EnableTrumpetsAnimator) {
        tabs.EnableTrumpetsAnimator = [self](bool enabled) {
            if (Engine::Animator* animator = self ? self->m_trumpetsAnimator.Get() : nullptr)
                animator->SetEnabled(enabled);
        };
    }
    if (!tabs.RestartEffect) {
        tabs.RestartEffect = [self](bool seasonEffect) {
            // True picks the season effect and false the daily one.
            Engine::ParticleSystem* effect =
                !self ? nullptr : (seasonEffect ? self->m_tabSeasonEffect : self->m_tabDailyEffect).Get();
            if (!effect) return 0.0f;
            // Off and on again; an enabled system does not replay by itself, so it starts afresh.
            effect->GameObject()->SetActive(false);
            effect->GameObject()->SetActive(true);
            effect->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
            effect->Play(true);
            // The caller gets the effect's start delay, so it can time what follows; without an
            // effect it is 0.
            return effect->StartDelay();
        };
    }
    // The tweeners sit on the label objects and are looked up once. A label without one leaves the
    // ref empty, and the hook below passes over it.
    if (Engine::Widgets::Label* label = m_timeLeftLabel.Get())
        m_timeLeftTween = label->GameObject()->GetComponent<Engine::Tweener>();
    if (Engine::Widgets::Label* label = m_seasonTimeLeftLabel.Get())
        m_seasonTimeLeftTween = label->GameObject()->GetComponent<Engine::Tweener>();
    if (!tabs.PlayTimeLabelTweens) {
        // The two labels have separate directions, so one can come in while the other goes out.
        tabs.PlayTimeLabelTweens = [self](bool tournamentForward, bool seasonForward) {
            if (!self) return;
            if (Engine::Tweener* tween = self->m_timeLeftTween.Get()) tween->Play(tournamentForward);
            if (Engine::Tweener* tween = self->m_seasonTimeLeftTween.Get()) tween->Play(seasonForward);
        };
    }
}

// The run entry, the redraw on every change and the flow's tick.
void GUIDailyScoreChallengeLobby::MakeRunEntry() {
    std::shared_ptr<Commons::Tick::ITimeTicker> ticker = m_services.Ticker;
    // Before the run entry is made: it restarts the free play's label after a free run.
    StartCooldownLabels();
    // A reference and not a copy, so the checks see the hooks that earlier steps wrote into
    // m_services.
    const DailyScoreChallengeRunEntry::Services& run = m_services.RunEntry;
    LogMissing(!run.Gems || !run.ConsumeGems, "player wallet: paid runs cannot be paid");
    LogMissing(!run.ShowSpendingConfirmation, "spending confirmation: paid runs cannot start");
    LogMissing(!run.OpenGemShop, "gem shop: gems cannot be bought from the lobby");
    LogMissing(!run.UsePsaConsent, "payment-services act check: the gem shop opens without confirmation");
    LogMissing(!run.SendInventoryChange || !run.UpdateGemsVisually, "event manager: the gem payment is not reported");
    LogMissing(!run.SaveToLocalStorage, "player storage: the gem payment is not saved");
    LogMissing(!run.ShowLoadingScreen, "UI core: a started run shows no loading screen");
    LogMissing(!run.SetPlayedOnce, "feature pods: a started run is not noted for the saga map");
    // m_services.RunEntry has to be complete by now, with the button and badge hooks from
    // BindBarsAndBadge and the label restart from StartCooldownLabels.
    m_runEntry = std::make_unique<DailyScoreChallengeRunEntry>(*m_flow, m_services.RunEntry);

    const Engine::Ref<GUIDailyScoreChallengeLobby> self(this);
    m_flow->Changed = [self] {
        if (self) self->Render();
    };
    // Both parts share one callback, because Render draws from the state of both.
    m_tabs->Changed = m_flow->Changed;
    DailyScoreChallengeLobbyFlow* flowPart = m_flow.get();
    // The subscription is kept in m_tick and its closure holds the flow as a bare pointer.
    // OnDestroy therefore has to drop m_tick before it destroys the flow.
    m_tick.emplace(ticker->OnTick().Subscribe([flowPart] { flowPart->Tick(); }));
}

// The play, pay, claim and next buttons, and the gem bar's get-more button.
void GUIDailyScoreChallengeLobby::BindButtons(const std::shared_ptr<UI::IUICore>& core) {
    const Engine::Ref<GUIDailyScoreChallengeLobby> self(this);
    // The handler is passed as a member pointer, so one lambda serves all four buttons. A button
    // the template lacks is skipped, and a press that arrives after the lobby is gone gets an
    // operation that is already finished.
    auto bind = [this, self](const Engine::Ref<UI::AnimatedButton>& button,
                             std::shared_ptr<UI::AsyncOperation> (GUIDailyScoreChallengeLobby::*handler)()) {
        if (UI::AnimatedButton* shown = button.Get()) {
            UI::UIHelper::SetClickDelegate(m_layer, shown, [self, handler]() -> std::shared_ptr<UI::UIOperation> {
                if (!self) return std::make_shared<UI::FinishedOperation>();
                return (self.Get()->*handler)();
            });
        }
    };
    bind(m_playButton, &GUIDailyScoreChallengeLobby::OnPlayPressed);
    // Both play buttons call the same handler, which is not told which of them was pressed.
    // Whether the run is free or paid is therefore not decided here.
    bind(m_payPlayButton, &GUIDailyScoreChallengeLobby::OnPlayPressed);
    bind(m_claimRewardButton, &GUIDailyScoreChallengeLobby::OnClaimPressed);
    bind(m_nextButton, &GUIDailyScoreChallengeLobby::OnNextPressed);
    if (Profile::IGemsBarView* bar = GemsBarOf(core)) {
        // This button belongs to the gem bar and not to the lobby's template. It gets the lobby's
        // layer and handler and is switched on, as it may have been hidden before.
        if (UI::GUI::Button* more = bar->GetMoreButton()) {
            more->SetClickDelegate(m_layer, [self]() -> std::shared_ptr<UI::UIOperation> {
                if (!self) return std::make_shared<UI::FinishedOperation>();
                return self->OnGemShopPressed();
            });
            Activate(more->GameObject(), true);
        }
    }
}

// Adds the hooks for the extra cards, the global tab button, the player info rows and the card
// panel. It is called from MakeFlow before the flow exists, so it may only fill the two service
// sets and must not use m_flow or m_tabs.
void GUIDailyScoreChallengeLobby::BindPanels(DailyScoreChallengeLobbyFlow::Services& flow,
                                             DailyScoreChallengeLobbyTabs::Services& tabs) {
    const Engine::Ref<GUIDailyScoreChallengeLobby> self(this);
    if (!flow.ValidateExtraCards) {
        if (auto validator = ::ServiceLocator<IExtraCardInventoryValidator>::Service())
            flow.ValidateExtraCards = [validator] { validator->ValidateExtraCards(); };
    }
    if (!flow.ShowGlobalTabButton) {
        flow.ShowGlobalTabButton = [self] {
            UI::AnimatedButton* button = self && self->m_globalTab ? self->m_globalTab->TabButton() : nullptr;
            if (button) Activate(button->GameObject(), true);
        };
    }
    // Without the panel both player info hooks stay empty.
    if (GUIPlayerInfoHandler* info = m_playerInfoPanel.Get()) {
        // The rows are part of the lobby's template and go with the lobby.
        info->Init(m_layer);
        if (!flow.ShowBlankPlayerInfo) {
            flow.ShowBlankPlayerInfo = [self](bool first) {
                if (GUIPlayerInfoHandler* shown = self ? self->m_playerInfoPanel.Get() : nullptr)
                    shown->ShowBlankInfo(first);
            };
        }
        // The rows' avatars need no set-up of their own (InitAvatars does nothing in this edition).
        if (!tabs.ShowPlayerInfoByOpenTab) {
            tabs.ShowPlayerInfoByOpenTab = [self](LeaderboardTab tab, LeaderboardType type, bool first, bool over) {
                GUIPlayerInfoHandler* shown = self ? self->m_playerInfoPanel.Get() : nullptr;
                // The controller is passed on by reference, so it has to be tested here first.
                if (shown && self->m_controller)
                    shown->ShowPlayerInfoByOpenTab(*self->m_controller, tab, type, first, over);
            };
        }
    }
    // A panel that cannot be shown must not keep the lobby from opening.
    auto guarded = [](const char* step, const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[GUIDailyScoreChallengeLobby] The extra-card panel failed to ") +
                                    step + ": " + error.what());
        }
    };
    std::shared_ptr<ICardPanelPresenter> presenter = ::ServiceLocator<ICardPanelPresenter>::Service();
    LogMissing(!presenter, "card panel presenter: the extra-card panel stays empty");
    if (ExtraCardPanelView* panel = m_extraCardPanel.Get())
        guarded("start", [panel, presenter, this] { panel->Init(m_layer, presenter); });
    if (presenter) {
        if (!flow.ShowCardPanelIfAllowed)
            flow.ShowCardPanelIfAllowed = [presenter, guarded] {
                // The inner lambda refers to the hook's own captures, which is enough because
                // guarded calls it straight away and does not store it.
                guarded("show", [&] { presenter->ShowIfAllowed(); });
            };
        if (!flow.RefreshCardPanel)
            flow.RefreshCardPanel = [presenter, guarded] { guarded("refresh", [&] { presenter->RefreshContent(); }); };
    }
}

void GUIDailyScoreChallengeLobby::BindSwitches() {
    const Engine::Ref<GUIDailyScoreChallengeLobby> self(this);
    auto finished = []() -> std::shared_ptr<UI::UIOperation> { return std::make_shared<UI::FinishedOperation>(); };
    // Builds a delegate for one tab. The tabs part is looked up at the press and not captured, so
    // a press after OnDestroy finds null and gets a finished operation.
    auto tab = [self, finished](LeaderboardTab which) -> UI::ClickDelegate {
        return [self, which, finished]() -> std::shared_ptr<UI::UIOperation> {
            if (!self || !self->m_tabs) return finished();
            return self->m_tabs->OnTabPressed(which);
        };
    };
    auto type = [self, finished](LeaderboardType which) -> UI::ClickDelegate {
        return [self, which, finished]() -> std::shared_ptr<UI::UIOperation> {
            if (!self || !self->m_tabs) return finished();
            return self->m_tabs->OnTypePressed(which);
        };
    };
    if (m_localTab) m_localTab->SetClickDelegate(m_layer, tab(LeaderboardTab::Local));
    if (m_globalTab) m_globalTab->SetClickDelegate(m_layer, tab(LeaderboardTab::Global));
    // With the clan list off by the tweak data the tab stays pressable and the press says so.
    if (m_clanTab) m_clanTab->SetClickDelegate(m_layer, tab(LeaderboardTab::Clans));
    if (m_dailyButton) {
        // The daily button alone takes a second delegate, which leads to
        // OnDailyTabDisabledButtonPressed and so answers a press while the button is disabled. The
        // season button has no such answer.
        m_dailyButton->SetClickDelegate(m_layer, type(LeaderboardType::Daily),
                                        [self, finished]() -> std::shared_ptr<UI::UIOperation> {
                                            if (!self || !self->m_tabs) return finished();
                                            return self->m_tabs->OnDailyTabDisabledButtonPressed();
                                        });
    }
    if (m_seasonButton) m_seasonButton->SetClickDelegate(m_layer, type(LeaderboardType::Season));
}

// Starts the two cooldown labels and leaves the free play's restart hook for the run entry. It
// uses the flow as a bare pointer, so it can only run after MakeFlow.
void GUIDailyScoreChallengeLobby::StartCooldownLabels() {
    DailyScoreChallengeLobbyFlow* flow = m_flow.get();
    // Given to both label presenters as their callback, so the flow can choose the play buttons
    // again when a cooldown changes.
    auto relayout = [flow] { flow->SetupButtons(); };
    if (Engine::Widgets::Label* label = m_freePlayAvailable.Get()) {
        if (m_services.CreateFreePlayLabel) m_freePlayLabelPresenter = m_services.CreateFreePlayLabel(label);
        // Logged only when the label itself exists; a template without the label wants no
        // cooldown.
        LogMissing(!m_freePlayLabelPresenter, "free-usage factory: the free play's cooldown is not shown");
    }
    if (Engine::Widgets::Label* label = m_adPlayAvailable.Get()) {
        try {
            // The factory adds a component to the label and asks the ad usage for a presenter. An
            // exception from it costs only this label, and the lobby opens without it.
            if (m_services.CreateAdPlayLabel) m_adPlayLabelPresenter = m_services.CreateAdPlayLabel(label);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[GUIDailyScoreChallengeLobby] No ad-play label: ") + error.what());
        }
        LogMissing(!m_adPlayLabelPresenter, "ad usage: the ad play's cooldown is not shown");
    }
    if (std::shared_ptr<FreeUsage::IFreeUsageLabelPresenter> presenter = m_freePlayLabelPresenter) {
        // The same closure starts the label now and is kept for the run entry, which calls it to
        // begin the next cooldown. It shares ownership of the presenter.
        auto restart = [presenter, relayout] {
            presenter->UpdateFreeUsageStatus(FreeUsage::FreeUsageFeature::AQBMatch, relayout);
        };
        restart();
        if (!m_services.RunEntry.RestartFreePlayLabel) m_services.RunEntry.RestartFreePlayLabel = restart;
    }
    if (m_adPlayLabelPresenter)
        m_adPlayLabelPresenter->UpdateFreeUsageStatus(AdUsage::AdUsageFeature::AQBPlay, relayout);
}

// Maps a display to its widget. The result is null when the template has no such list or the value
// lies outside the enum, so callers have to test it.
IDailyScoreChallengeLeaderboard* GUIDailyScoreChallengeLobby::Leaderboard(LeaderboardDisplay display) const {
    switch (display) {
        case LeaderboardDisplay::DailyLocal:
            return m_dailyLocalLeaderboard.Get();
        case LeaderboardDisplay::DailyGlobal:
            return m_dailyGlobalLeaderboard.Get();
        case LeaderboardDisplay::SeasonLocal:
            return m_seasonLocalLeaderboard.Get();
        case LeaderboardDisplay::SeasonGlobal:
            return m_seasonGlobalLeaderboard.Get();
        case LeaderboardDisplay::Clans:
            return m_clanLeaderboard.Get();
    }
    return nullptr;
}

// Redraws everything from the current state of the flow and the tabs and keeps no state of its
// own, so it can be called at any time and any number of times once the flow exists. Without a
// flow it does nothing.
void GUIDailyScoreChallengeLobby::Render() {
    if (!m_flow) return;
    const DailyScoreChallengeLobbyFlow& flow = *m_flow;
    // The tabs can veto both play buttons, but not the claim button. While there are no tabs
    // nothing is vetoed.
    const bool buttons = !m_tabs || m_tabs->PlayButtonsEnabled();
    Activate(m_claimRewardButton, flow.ClaimButtonShown());
    Activate(m_playButton, flow.FreePlayButtonShown() && buttons);
    Activate(m_payPlayButton, flow.PayPlayButtonShown() && buttons);
    Text(m_timeLeftLabel, flow.TimeLeftText());
    Text(m_seasonTimeLeftLabel, flow.SeasonTimeLeftText());
    if (Engine::Widgets::Label* label = m_seasonTimeLeftLabel.Get()) {
        Engine::Transform* transform = label->GameObject()->Transform();
        // Only the height follows the flow. The position is read first so that x and z stay as the
        // template set them.
        Engine::Vector3 position = transform->LocalPosition();
        position.y = flow.SeasonLabelY();
        transform->SetLocalPosition(position);
    }
    if (Engine::Widgets::ProgressBar* meter = m_xpMeter.Get()) meter->SetValue(flow.FrameMeter());
    if (m_tabs) {
        Activate(m_eventCompleted.Get(), m_tabs->EventCompletedShown());
        // The daily and season panel and the clan decoration are driven by one condition with
        // opposite signs, so exactly one of them is asked to show.
        Activate(m_dailySeasonPanel.Get(), !m_tabs->ClanPanelShown());
        Activate(m_clanDecorationPanel.Get(), m_tabs->ClanPanelShown());
        const std::pair<GUIDailyScoreChallengeTab*, LeaderboardTab> tabs[] = {
            {m_localTab.Get(), LeaderboardTab::Local},
            {m_globalTab.Get(), LeaderboardTab::Global},
            {m_clanTab.Get(), LeaderboardTab::Clans}};
        for (const auto& [widget, tab] : tabs) {
            if (!widget) continue;
            // Compared with the one current tab, so at most one of the three is on.
            widget->Toggle(m_tabs->Tab() == tab);
            widget->SetEnabled(m_tabs->TabsEnabled());
        }
        if (GUIDailyScoreChallengeTabButton* daily = m_dailyButton.Get()) {
            daily->Toggle(m_tabs->DailyOn());
            daily->SetEnabled(m_tabs->TabsEnabled());
            const std::string& key = flow.DailyTabKey();
            // An empty key leaves the button's text as it is, and without localisation the key
            // itself is shown.
            if (!key.empty()) daily->SetText(m_services.Localize ? m_services.Localize(key) : key);
        }
        if (GUIDailyScoreChallengeTabButton* season = m_seasonButton.Get()) {
            season->Toggle(m_tabs->SeasonOn());
            season->SetEnabled(m_tabs->TabsEnabled());
        }
    }
    // This block only shows the main parts and never hides them. In the states None and TopPlayers
    // they are left as they are, so the lobby does not come up over the ceremony.
    if (flow.State() != DailyScoreLobbyState::None && flow.State() != DailyScoreLobbyState::TopPlayers) {
        for (const Engine::Ref<Engine::GameObject>* shown :
             {&m_lobby, &m_button, &m_scrollArea, &m_graphicalBits, &m_timeContainer, &m_rays})
            Activate(shown->Get(), true);
        if (GUIPlayerInfoHandler* info = m_playerInfoPanel.Get()) Activate(info->GameObject(), true);
    }
}

std::shared_ptr<UI::AsyncOperation> GUIDailyScoreChallengeLobby::OnClaimPressed() {
    if (!m_flow) return std::make_shared<UI::AsyncOperation>();
    return m_flow->OnClaimPressed();
}

std::shared_ptr<UI::AsyncOperation> GUIDailyScoreChallengeLobby::OnPlayPressed() {
    if (!m_runEntry) return std::make_shared<UI::AsyncOperation>();
    return m_runEntry->OnPlayPressed();
}

std::shared_ptr<UI::AsyncOperation> GUIDailyScoreChallengeLobby::OnGemShopPressed() {
    if (!m_runEntry) return std::make_shared<UI::AsyncOperation>();
    return m_runEntry->OnGemShopPressed();
}

// Goes to the tabs and not to the flow, as the tabs are also the part that runs ShowTopPlayers.
std::shared_ptr<UI::AsyncOperation> GUIDailyScoreChallengeLobby::OnNextPressed() {
    if (!m_tabs) return std::make_shared<UI::AsyncOperation>();
    return m_tabs->OnNextPressed();
}

void GUIDailyScoreChallengeLobby::Exit() {
    std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
    // Takes back the dependency set by the gem bar hooks, under the same game object. Otherwise
    // the bar would still count the lobby among its users after the player has left.
    if (Profile::IGemsBarView* bar = info ? info->GemsBar() : nullptr) bar->RemoveDependency(GameObject(), false);
    if (EagleCoinsBarPresenter) EagleCoinsBarPresenter->Hide(false, GameObject());
    // Comes last, so the bars are released before the base class does its own leaving work.
    GUIDailyScoreChallengeScreenBase::Exit();
}

void GUIDailyScoreChallengeLobby::Update() {
    // The flow is absent before Init and after OnDestroy, and an engine update can fall into
    // either gap.
    if (m_flow) m_flow->Update();
}

// The order matters. The tick subscription goes first, so no tick reaches a dying flow. The run
// entry and the tabs refer to the flow and are dropped before it. The flow gets its Destroy call
// while it is still whole, and only then is it freed.
void GUIDailyScoreChallengeLobby::OnDestroy() {
    m_tick.reset();
    m_runEntry.reset();
    m_tabs.reset();
    if (m_flow) m_flow->Destroy();
    m_flow.reset();
    // Stops the ticker even if the flow did not. The object itself may be shared with whoever
    // supplied it, so it is stopped and not released here.
    if (m_services.Ticker) m_services.Ticker->StopTick();
}

// Ties each component type to a name given as a string. The name is written out apart from the
// type, so renaming a class does not change what it is registered as. The names carry the short
// prefix "ScoreTournament" and not the full C++ namespace.
void RegisterBootcampLobbySceneComponents() {
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeScreenHandler>(
        "ScoreTournament.GUIDailyScoreChallengeScreenHandler");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeOverlayHandler>(
        "ScoreTournament.GUIDailyScoreChallengeOverlayHandler");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeBackButton>(
        "ScoreTournament.GUIDailyScoreChallengeBackButton");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeLobby>("ScoreTournament.GUIDailyScoreChallengeLobby");
    Engine::ComponentRegistry::Register<GUIDailyScoreTopPlayer>("ScoreTournament.GUIDailyScoreTopPlayer");
    Engine::ComponentRegistry::Register<PlayerDailyScoreChallengeLeaderboard>(
        "ScoreTournament.PlayerDailyScoreChallengeLeaderboard");
    Engine::ComponentRegistry::Register<ClanDailyScoreChallengeLeaderboard>(
        "ScoreTournament.ClanDailyScoreChallengeLeaderboard");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeLeaderboardElement>(
        "ScoreTournament.GUIDailyScoreChallengeLeaderboardElement");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeSeasonLeaderboardElement>(
        "ScoreTournament.GUIDailyScoreChallengeSeasonLeaderboardElement");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeClanLeaderboardElement>(
        "ScoreTournament.GUIDailyScoreChallengeClanLeaderboardElement");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeTab>("ScoreTournament.GUIDailyScoreChallengeTab");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeTabButton>(
        "ScoreTournament.GUIDailyScoreChallengeTabButton");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeRewardOverlay>(
        "ScoreTournament.GUIDailyScoreChallengeRewardOverlay");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeAquilorMessage>(
        "ScoreTournament.GUIDailyScoreChallengeAquilorMessage");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeTutorial>(
        "ScoreTournament.GUIDailyScoreChallengeTutorial");
    Engine::ComponentRegistry::Register<GUIDailyScoreChallengeFrameConvertPopup>(
        "ScoreTournament.GUIDailyScoreChallengeFrameConvertPopup");
}

}  // namespace Brask::Tezra::ScoreTournament
