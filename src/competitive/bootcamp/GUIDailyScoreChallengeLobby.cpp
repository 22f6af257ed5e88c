#include "competitive/bootcamp/GUIDailyScoreChallengeLobby.h"

#include <utility>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/tick/RoutineTimeTicker.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyState.h"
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

void Activate(Engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

template <class Widget>
void Activate(const Engine::Ref<Widget>& widget, bool active) {
    if (Widget* shown = widget.Get()) Activate(shown->GameObject(), active);
}

void Text(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* shown = label.Get()) shown->SetText(text);
}

}  // namespace

void GUIDailyScoreChallengeLobby::Init(
    std::shared_ptr<DailyScoreChallengeBaseContext> baseContext, std::shared_ptr<IScoreTournamentController> controller,
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> eagleCoinsBarPresenter) {
    EnterGroup = DefaultEnterGroup;
    ExitGroup = DefaultExitGroup;
    GUIDailyScoreChallengeScreenBase::Init(std::move(baseContext), std::move(controller),
                                           std::move(eagleCoinsBarPresenter));
    if (!m_services.Ticker) m_services.Ticker = std::make_shared<Commons::Tick::RoutineTimeTicker>();
    const Engine::Ref<GUIDailyScoreChallengeLobby> self(this);

    DailyScoreChallengeLobbyFlow::Services flow = m_services.Flow;
    if (!flow.Controller) flow.Controller = m_controller;
    if (!flow.SetCustomOverlay) flow.SetCustomOverlay = m_baseContext->SetCustomOverlay;
    if (!flow.Now) {
        if (auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service()) {
            flow.Now = [time] { return time->Now(); };
        }
    }
    if (!flow.PreloadPlayers) {
        flow.PreloadPlayers = [](std::vector<std::string> ids) -> Runtime::Task<void> {
            co_await DailyScoreChallengeHelper::GetPlayers(std::move(ids));
        };
    }
    std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    auto gemsBar = [core]() -> Profile::IGemsBarView* {
        Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
        return info ? info->GemsBar() : nullptr;
    };
    if (!flow.KeepGemBar) {
        flow.KeepGemBar = [self, gemsBar] {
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
    if (!flow.IsAnyPopupOpen) {
        flow.IsAnyPopupOpen = [core] {
            UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
            return stack && !stack->IsEmpty();
        };
    }
    if (!flow.ReturnToStartScreen && core) {
        flow.ReturnToStartScreen = [core] {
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
    }
    if (!m_services.RunEntry.ShowLoadingScreen && core) {
        m_services.RunEntry.ShowLoadingScreen = [core](std::function<void()> shown) {
            core->ShowLoadingScreen(nullptr, std::move(shown), false, true);
        };
    }
    if (!flow.LogWarning) flow.LogWarning = [](const std::string& message) { Engine::Debug::LogWarning(message); };
    std::shared_ptr<Commons::Tick::ITimeTicker> ticker = m_services.Ticker;
    flow.StartTicker = [ticker] {
        if (!ticker->IsTicking()) ticker->StartTick(1.0f);
    };
    flow.StopTicker = [ticker] { ticker->StopTick(); };
    if (!flow.Wait) {
        flow.Wait = [](float seconds) { return Runtime::Delay(Runtime::TimeSpan::FromSeconds(seconds)); };
    }
    flow.LobbyUpdateDelay = m_lobbyUpdateDelay;
    flow.TopPlayersLeaveDelay = m_topPlayersLeaveDelay;
    m_flow = std::make_unique<DailyScoreChallengeLobbyFlow>(std::move(flow));

    DailyScoreChallengeLobbyTabs::Services tabs = m_services.Tabs;
    if (!tabs.Wait) tabs.Wait = m_flow->GetServices().Wait;
    if (!tabs.Leaderboard) {
        tabs.Leaderboard = [self](LeaderboardDisplay display) -> IDailyScoreChallengeLeaderboard* {
            return self ? self->Leaderboard(display) : nullptr;
        };
    }
    if (!tabs.IsPopulated) {
        tabs.IsPopulated = [self](LeaderboardDisplay display) {
            if (!self) return false;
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
        tabs.FillClanLeaderboard = [self](ClanLeaderboardEntries entries, std::string) {
            if (!self || !self->m_clanLeaderboard) return;
            self->m_clanLeaderboard->CreateLeaderboard(entries, self->m_baseContext->OverlayHandler.Get(),
                                                       self->m_layer);
        };
    }
    if (!tabs.PlayGroup) {
        tabs.PlayGroup = [self](int32_t group, bool forward) {
            if (!self) return;
            if (Engine::PlayTween* tween = self->m_switchTabTween.Get()) {
                tween->SetTweenGroup(group);
                tween->Play(forward);
            }
        };
    }
    if (!tabs.SetPlace) {
        tabs.SetPlace = [self](int32_t place,
                               const std::optional<DailyScoreChallengeLobbyTabs::TopPlayerPlace>& shown) {
            if (!self) return;
            const Engine::Ref<GUIDailyScoreTopPlayer>* widgets[] = {&self->m_playerOne, &self->m_playerTwo,
                                                                    &self->m_playerThree};
            if (place < 1 || place > 3) return;
            GUIDailyScoreTopPlayer* widget = widgets[place - 1]->Get();
            if (!widget) return;
            Activate(widget->GameObject(), shown.has_value());
            if (shown) widget->Init(shown->Entry, shown->Name, shown->HighScoreText, shown->ScoreText);
        };
    }
    if (!tabs.ShowCeremonyPart) {
        tabs.ShowCeremonyPart = [self](const std::string& part, bool shown) {
            if (!self) return;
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
    tabs.TopPlayersLeaveDelay = m_topPlayersLeaveDelay;
    m_tabs = std::make_unique<DailyScoreChallengeLobbyTabs>(*m_flow, std::move(tabs));

    DailyScoreChallengeLobbyFlow::Services& bound = m_flow->EditServices();
    DailyScoreChallengeLobbyTabs* tabsPart = m_tabs.get();
    if (!bound.OpenStartupTab)
        bound.OpenStartupTab = [tabsPart](bool first) { return tabsPart->OpenStartupTab(first); };
    if (!bound.OpenDailyGlobalTab) {
        bound.OpenDailyGlobalTab = [tabsPart](bool first) { return tabsPart->OpenDailyGlobalTab(first); };
    }
    if (!bound.ReloadLeaderboards) bound.ReloadLeaderboards = [tabsPart] { tabsPart->ReloadLeaderboards(); };
    if (!bound.EnableAllTabs) bound.EnableAllTabs = [tabsPart](bool enabled) { tabsPart->EnableAllTabs(enabled); };
    if (!bound.ShowTopPlayers) bound.ShowTopPlayers = [tabsPart] { Runtime::Forget(tabsPart->ShowTopPlayers()); };
    if (!bound.ClearLocalSeasonLeaderboard) {
        bound.ClearLocalSeasonLeaderboard = [self] {
            if (self && self->m_seasonLocalLeaderboard) self->m_seasonLocalLeaderboard->ClearLeaderboard();
        };
    }

    m_runEntry = std::make_unique<DailyScoreChallengeRunEntry>(*m_flow, m_services.RunEntry);

    m_flow->Changed = [self] {
        if (self) self->Render();
    };
    DailyScoreChallengeLobbyFlow* flowPart = m_flow.get();
    m_tick.emplace(ticker->OnTick().Subscribe([flowPart] { flowPart->Tick(); }));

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
    bind(m_payPlayButton, &GUIDailyScoreChallengeLobby::OnPlayPressed);
    bind(m_claimRewardButton, &GUIDailyScoreChallengeLobby::OnClaimPressed);
    bind(m_nextButton, &GUIDailyScoreChallengeLobby::OnNextPressed);

    m_flow->Init();
    Render();
}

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

void GUIDailyScoreChallengeLobby::Render() {
    if (!m_flow) return;
    const DailyScoreChallengeLobbyFlow& flow = *m_flow;
    const bool buttons = !m_tabs || m_tabs->PlayButtonsEnabled();
    Activate(m_claimRewardButton, flow.ClaimButtonShown());
    Activate(m_playButton, flow.FreePlayButtonShown() && buttons);
    Activate(m_payPlayButton, flow.PayPlayButtonShown() && buttons);
    Text(m_timeLeftLabel, flow.TimeLeftText());
    Text(m_seasonTimeLeftLabel, flow.SeasonTimeLeftText());
    if (Engine::Widgets::Label* label = m_seasonTimeLeftLabel.Get()) {
        Engine::Transform* transform = label->GameObject()->Transform();
        Engine::Vector3 position = transform->LocalPosition();
        position.y = flow.SeasonLabelY();
        transform->SetLocalPosition(position);
    }
    if (Engine::Widgets::ProgressBar* meter = m_xpMeter.Get()) meter->SetValue(flow.FrameMeter());
    if (m_tabs) Activate(m_eventCompleted.Get(), m_tabs->EventCompletedShown());
    if (flow.State() != DailyScoreLobbyState::None && flow.State() != DailyScoreLobbyState::TopPlayers) {
        Activate(m_lobby.Get(), true);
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

std::shared_ptr<UI::AsyncOperation> GUIDailyScoreChallengeLobby::OnNextPressed() {
    if (!m_tabs) return std::make_shared<UI::AsyncOperation>();
    return m_tabs->OnNextPressed();
}

void GUIDailyScoreChallengeLobby::Exit() {
    std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
    if (Profile::IGemsBarView* bar = info ? info->GemsBar() : nullptr) bar->RemoveDependency(GameObject(), false);
    if (EagleCoinsBarPresenter) EagleCoinsBarPresenter->Hide(false, GameObject());
    GUIDailyScoreChallengeScreenBase::Exit();
}

void GUIDailyScoreChallengeLobby::Update() {
    if (m_flow) m_flow->Update();
}

void GUIDailyScoreChallengeLobby::OnDestroy() {
    m_tick.reset();
    m_runEntry.reset();
    m_tabs.reset();
    if (m_flow) m_flow->Destroy();
    m_flow.reset();
    if (m_services.Ticker) m_services.Ticker->StopTick();
}

}  // namespace Brask::Tezra::ScoreTournament
