/*
 * Opens the whole lobby screen with fakes behind its services and checks what a player would see
 * and hear: buttons, tabs, labels, panels, the ceremony and sounds. The fixture's Open builds a
 * small screen that works, and a test adds widgets or replaces hooks through a callback that runs
 * before initialisation. Time moves only when a test changes the clock and fires the ticker.
 * Services that the screen looks up by itself go through the global service locator, so they have
 * to be registered before Open and taken out again afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/tick/ITicker.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/AQBFreePlayController.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeLobby.h"
#include "competitive/bootcamp/tests/LobbyTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/WidgetTweens.h"
#include "game/birds/tests/FakeGameData.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/progression/FreeUsage.h"
#include "player/controller/InventoryChange.h"
#include "rewards/ports/store/GemShop.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

// A ticker without a timer: the test decides when a second has passed. Starting and stopping just
// flip a flag, which tests read to see whether the lobby currently holds the ticker.
class StepTicker final : public Commons::Tick::ITimeTicker {
public:
    Runtime::EventSource<>& OnTick() override { return m_tick; }
    bool IsTicking() const override { return ticking; }
    void StopTick() override { ticking = false; }
    void StartTick(float seconds) override {
        // The lobby's labels count in seconds, so a start with another interval fails the test.
        EXPECT_FLOAT_EQ(seconds, 1.0f);
        ticking = true;
    }
    void Fire() {
        // Firing a stopped ticker does nothing, as with a real one, so a label that should have
        // stopped cannot be updated by accident.
        if (ticking) m_tick.Raise();
    }
    bool ticking = false;

private:
    Runtime::Event<> m_tick;
};

// Owns the fakes that the screen shares with a test. They are shared pointers or fields captured
// through `this`, so changes a test makes after Open still reach the screen.
class LobbyScreenTest : public EngineTests::EngineTest {
protected:
    LobbyScreenTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        // The layer has to be on the coordinator before the screen opens, since the screen is
        // given this layer in its context and tests later ask whether it accepts input.
        coordinator->PushLayer(layer);
    }
    ~LobbyScreenTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    using Extra = std::function<void(GUIDailyScoreChallengeLobby&, GUIDailyScoreChallengeLobby::Services&)>;
    // Builds, wires and initialises a lobby. Entries in `previousTop` add an earlier tournament,
    // which leads to the top players ceremony; without them the lobby opens on its lists. The
    // widgets not created here stay unset unless `extra` adds them.
    GUIDailyScoreChallengeLobby* Open(std::vector<TournamentModels::ScoreTournamentEntry> previousTop = {},
                                      bool tutorialSeen = true, const Extra& extra = {}) {
        // The day's tournament ends in 5 hours and the season in 100, far enough apart that a
        // label showing the wrong one would be noticed.
        auto response = TodayResponse(clock->now.AddHours(5), clock->now.AddHours(100));
        response.CurrentLeaderboard->PlayerEntry = Entry("me", "Me", 700);
        if (!previousTop.empty()) AddPreviousTournament(response, std::move(previousTop));
        controller->response = response;
        controller->season = response.SeasonLeaderboard->Season;

        AQBFreePlayController::Services free;
        // Reads the field on every call, so a test can make the free match available while the
        // lobby is already open.
        free.IsFreeMatchConsumable = [this] { return freeMatch; };
        free.TimeOfNextFreeMatch = [this] { return clock->now; };
        free.ConsumeFreeMatch = [] {};
        free.IsAdPlayConsumable = [] { return false; };
        free.ConsumeAdPlay = [] {};
        free.StartCloudSync = [] {};
        free.ServerTime = clock;
        free.Controller = controller;

        GUIDailyScoreChallengeLobby::Services services;
        services.Ticker = ticker;
        services.Flow.FreePlay = std::make_shared<AQBFreePlayController>(std::move(free));
        services.Flow.Now = [this] { return clock->now; };
        // An unwritten key gives no value instead of zero, which keeps "not stored yet" apart from
        // a stored 0.
        services.Flow.ReadIntPreference = [this](const std::string& key) -> std::optional<int32_t> {
            auto found = preferences.find(key);
            if (found == preferences.end()) return std::nullopt;
            return found->second;
        };
        services.Flow.WriteIntPreference = [this](const std::string& key, int32_t value) { preferences[key] = value; };
        // Without this hook the lobby has to find the flag on the located Director, which is what
        // the service locator test wants.
        if (tutorialSeen) services.Flow.ReadDirectorFlag = [](const std::string&) { return true; };
        // Waiting and preloading complete immediately, so the opening sequence has run its course
        // when Open returns and tests can check the screen without running frames.
        services.Flow.Wait = [](float) { return Runtime::CompletedTask(); };
        services.Flow.PreloadPlayers = [](std::vector<std::string>) { return Runtime::CompletedTask(); };
        services.Flow.FormatDuration = [](const std::string& key, Runtime::TimeSpan span) {
            // The key and the whole seconds stand in for a formatted text: five hours become
            // "<key> 18000", which makes the expected labels easy to compute.
            return key + " " + std::to_string(static_cast<int64_t>(span.TotalSeconds()));
        };
        services.RunEntry.Gems = [] { return 100; };
        // Confirms every purchase at once, so a click on the paid button goes straight on to the
        // start request.
        services.RunEntry.ShowSpendingConfirmation = [](std::shared_ptr<UI::AsyncOperation>, int32_t,
                                                        std::function<void()> continuation) { continuation(); };

        Engine::GameObject* object = Make("Lobby");
        auto* lobby = object->AddComponent<GUIDailyScoreChallengeLobby>();
        lobby->m_playButton = MakeWith<UI::AnimatedButton>("Play");
        lobby->m_payPlayButton = MakeWith<UI::AnimatedButton>("PayPlay");
        lobby->m_claimRewardButton = MakeWith<UI::AnimatedButton>("Claim");
        lobby->m_timeLeftLabel = MakeWith<Engine::Widgets::Label>("TimeLeft");
        // Loops over the addresses of the three fields, because the loop has to assign new widgets
        // to the lobby and not to copies. The places start hidden, so one that is visible later
        // was shown by the ceremony.
        for (Engine::Ref<GUIDailyScoreTopPlayer>* place :
             {&lobby->m_playerOne, &lobby->m_playerTwo, &lobby->m_playerThree}) {
            *place = MakeWith<GUIDailyScoreTopPlayer>("Place");
            (*place)->m_playerName = MakeWith<Engine::Widgets::Label>("Name");
            (*place)->GameObject()->SetActive(false);
        }
        lobby->m_topPlayersButton = Make("Next");
        lobby->m_topPlayersButton->SetActive(false);
        // Runs after the defaults, so it can override them, and before the services are moved into
        // the lobby. The reference to `services` must not be kept beyond this call.
        if (extra) extra(*lobby, services);
        lobby->SetServices(std::move(services));
        auto context = std::make_shared<DailyScoreChallengeLobbyInitContext>();
        context->Layer = layer;
        // Skips the entry animation, which would otherwise need frames to finish.
        context->InstantEnterTween = true;
        context->SetCustomOverlay = [this](DailyScoreChallengeAnchor value) { anchors = value; };
        lobby->Init(context, controller, nullptr);
        return lobby;
    }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer =
        std::make_shared<UI::UIInteractionLayer>("DailyScoreChallengeLobby");
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<LobbyController> controller = std::make_shared<LobbyController>();
    std::shared_ptr<StepTicker> ticker = std::make_shared<StepTicker>();
    DailyScoreChallengeAnchor anchors = DailyScoreChallengeAnchor::None;
    std::map<std::string, int32_t> preferences;
    bool freeMatch = false;
    // These screens are opened without most of the application's services.
    TestSupport::ExpectLoggedErrors missingServices{"[GUIDailyScoreChallengeLobby] No "};
};

// Records from where the shop was opened and completes without waiting, so an operation that
// depends on it can finish within the same call.
class FakeGemShop final : public Shop::IGemShopFactory {
public:
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        opened.push_back(entryPoint);
        co_return;
    }
    std::vector<Shop::IAPScreenEntryPointType> opened;
};

// After a refusal the lobby must be usable again: ticker running and layer accepting input.
// Otherwise the player would face a frozen countdown or dead buttons.
TEST_F(LobbyScreenTest, TheScreenShowsTheFlowAndARefusedStartGivesTheTickerBack) {
    GUIDailyScoreChallengeLobby* lobby = Open();

    EXPECT_TRUE(lobby->m_payPlayButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(lobby->m_playButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(lobby->m_claimRewardButton->GameObject()->ActiveSelf());
    // No player support service: the info button without report.
    EXPECT_EQ(static_cast<int32_t>(anchors), 50);
    ASSERT_TRUE(ticker->ticking);
    ticker->Fire();
    // 5 hours * 3600 = 18000 seconds.
    EXPECT_EQ(lobby->m_timeLeftLabel->Text(), "AQB-FreeEntry-CoolDown 18000");

    // Set before the click, because the request is answered during the click itself.
    controller->start.Error = Failure();
    lobby->m_payPlayButton->PerformClick();
    // The request is the only call: a refused start goes no further with the controller.
    EXPECT_EQ(controller->calls, std::vector<std::string>{"start request"});
    EXPECT_TRUE(ticker->ticking);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get()));

    // The label follows the clock and not the number of ticks: one tick after an hour takes it
    // from 18000 to 14400.
    clock->now = clock->now.AddHours(1);
    ticker->Fire();
    EXPECT_EQ(lobby->m_timeLeftLabel->Text(), "AQB-FreeEntry-CoolDown 14400");

    // Destroys the object at once instead of at the end of the frame, so the ticker's state can be
    // checked on the next line.
    Engine::Object::DestroyImmediate(lobby->GameObject());
    EXPECT_FALSE(ticker->ticking);
}

// Keeps the expiry callback, so a test can let the cooldown run out whenever it likes, and lists
// the feature of each update to show how often the label was started.
class FakeFreePlayLabel final : public FreeUsage::IFreeUsageLabelPresenter {
public:
    void UpdateFreeUsageStatus(FreeUsage::FreeUsageFeature feature, std::function<void()> onTimerExpired) override {
        features.push_back(feature);
        expired = std::move(onTimerExpired);
    }
    bool IsFreeUsageStatusConsumable() const override { return false; }
    void ForceHideLabel() override {}
    std::vector<FreeUsage::FreeUsageFeature> features;
    std::function<void()> expired;
};

// Walks through one open lobby in order, so later checks rely on earlier clicks: the global tab
// and the season type chosen first decide the list on which the countdown is tested.
TEST_F(LobbyScreenTest, TheSwitchesPriceCountdownAndFreePlayLabelFollowTheLobby) {
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
    // A guard object takes the service out even when a failed ASSERT leaves the test early;
    // otherwise later tests would find this clock.
    struct Unlocate {
        ~Unlocate() { ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr); }
    } unlocate;
    auto freeLabel = std::make_shared<FakeFreePlayLabel>();
    GUIDailyScoreChallengeLobby* lobby =
        Open({}, true, [&](GUIDailyScoreChallengeLobby& screen, GUIDailyScoreChallengeLobby::Services& services) {
            for (auto* tab : {&screen.m_localTab, &screen.m_globalTab, &screen.m_clanTab}) {
                *tab = MakeWith<GUIDailyScoreChallengeTab>("Tab");
                (*tab)->m_tabButton = MakeWith<UI::AnimatedButton>("TabButton");
                (*tab)->m_tabSprite = MakeWith<Engine::Widgets::Sprite>("TabSprite");
            }
            for (auto* type : {&screen.m_dailyButton, &screen.m_seasonButton}) {
                *type = MakeWith<GUIDailyScoreChallengeTabButton>("Type");
                (*type)->m_tabButton = MakeWith<UI::AnimatedButton>("TypeButton");
                (*type)->m_tabActiveSprite = MakeWith<Engine::Widgets::Sprite>("Active");
                (*type)->m_tabIdleSprite = MakeWith<Engine::Widgets::Sprite>("Idle");
                (*type)->m_tabLabel = MakeWith<Engine::Widgets::Label>("TypeLabel");
            }
            // The tweens need an AlphaTween on the same object, because its direction is what the
            // test reads to tell a shown list from a hidden one.
            for (auto* tween : {&screen.m_dailyLocalTabTween, &screen.m_dailyGlobalTabTween}) {
                *tween = MakeWith<Engine::PlayTween>("ListTween");
                (*tween)->GameObject()->AddComponent<Engine::AlphaTween>();
            }
            screen.m_rays = Make("Rays");
            // Hidden first, so finding the rays active later proves that the lobby switched them
            // on.
            screen.m_rays->SetActive(false);
            screen.m_priceLabel = MakeWith<Shops::UI::GUIPriceLabel>("Price");
            screen.m_priceLabel->m_costLabel = MakeWith<Engine::Widgets::Label>("Cost");
            screen.m_countdown = MakeWith<UI::Countdown>("Countdown");
            screen.m_freePlayAvailable = MakeWith<Engine::Widgets::Label>("FreePlay");
            services.CreateFreePlayLabel = [freeLabel](Engine::Widgets::Label* label) {
                EXPECT_NE(label, nullptr);
                return freeLabel;
            };
            services.Localize = [](const std::string& key) { return "text of " + key; };
        });
    // The selected tab is drawn above its neighbours: depth 5 against 3. Comparing the three
    // together also catches a tab that was not lowered again.
    auto depths = [lobby] {
        return std::vector<int32_t>{lobby->m_localTab->m_tabSprite->Depth(), lobby->m_globalTab->m_tabSprite->Depth(),
                                    lobby->m_clanTab->m_tabSprite->Depth()};
    };
    auto dailyShown = [lobby] {
        return std::pair{lobby->m_dailyButton->m_tabActiveSprite->GameObject()->ActiveSelf(),
                         lobby->m_dailyButton->m_tabIdleSprite->GameObject()->ActiveSelf()};
    };

    EXPECT_TRUE(lobby->m_rays->ActiveSelf());
    // The start-up tab is the local daily list.
    EXPECT_EQ(depths(), (std::vector<int32_t>{5, 3, 3}));
    EXPECT_EQ(dailyShown(), std::pair(true, false));
    EXPECT_EQ(lobby->m_dailyButton->m_tabLabel->Text(), "text of AQB-Local-Daily");
    auto listShown = [](const Engine::Ref<Engine::PlayTween>& tween) {
        return tween->GameObject()->GetComponent<Engine::AlphaTween>()->Direction() == Engine::TweenDirection::Forward;
    };
    EXPECT_TRUE(listShown(lobby->m_dailyLocalTabTween));
    lobby->m_globalTab->m_tabButton->PerformClick();
    EXPECT_EQ(lobby->Tabs()->Displayed(), LeaderboardDisplay::DailyGlobal);
    EXPECT_EQ(depths(), (std::vector<int32_t>{3, 5, 3}));
    // The list's own tween shows its scroll view and hides the one before.
    EXPECT_TRUE(listShown(lobby->m_dailyGlobalTabTween));
    EXPECT_FALSE(listShown(lobby->m_dailyLocalTabTween));
    // Changing the type keeps the tab, so the global daily list becomes the global season list.
    lobby->m_seasonButton->m_tabButton->PerformClick();
    EXPECT_EQ(lobby->Tabs()->Displayed(), LeaderboardDisplay::SeasonGlobal);
    EXPECT_EQ(dailyShown(), std::pair(false, true));
    EXPECT_TRUE(lobby->m_seasonButton->m_tabActiveSprite->GameObject()->ActiveSelf());
    // Disabling reaches both rows, the tabs and the daily and season buttons. It is undone
    // afterwards because the steps below click them.
    lobby->Tabs()->EnableAllTabs(false);
    EXPECT_FALSE(lobby->m_clanTab->m_tabButton->IsEnabled());
    EXPECT_FALSE(lobby->m_seasonButton->m_tabButton->IsEnabled());
    lobby->Tabs()->EnableAllTabs(true);

    // The paid run's price.
    EXPECT_EQ(lobby->m_priceLabel->Cost(), 60);
    EXPECT_EQ(lobby->m_priceLabel->m_costLabel->Text(), "60");

    // The countdown runs towards the tournament's end, but not while a season list is open.
    ticker->Fire();
    // The tick arrived while a season list was open, so the countdown still holds its zero start
    // value. After the switch to daily, the next tick sets the five hours that the unchanged clock
    // leaves.
    EXPECT_EQ(lobby->m_countdown->TimeLeft(), Runtime::TimeSpan());
    lobby->m_dailyButton->m_tabButton->PerformClick();
    ticker->Fire();
    EXPECT_EQ(lobby->m_countdown->TimeLeft(), Runtime::TimeSpan::FromHours(5));

    // The free play's cooldown label lays the buttons out again when it runs out.
    ASSERT_EQ(freeLabel->features, std::vector<FreeUsage::FreeUsageFeature>{FreeUsage::FreeUsageFeature::AQBMatch});
    EXPECT_FALSE(lobby->m_playButton->GameObject()->ActiveSelf());
    // The flag alone changes nothing on screen. The buttons are swapped when the label reports
    // that its cooldown ran out and the lobby asks again.
    freeMatch = true;
    freeLabel->expired();
    EXPECT_TRUE(lobby->m_playButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(lobby->m_payPlayButton->GameObject()->ActiveSelf());
    // A free run that the server accepted starts the label again.
    lobby->m_playButton->PerformClick();
    EXPECT_EQ(controller->calls.front(), "start request");
    // The second entry comes from the accepted run: without that restart the label would keep
    // describing the match just used.
    EXPECT_EQ(freeLabel->features, (std::vector<FreeUsage::FreeUsageFeature>{FreeUsage::FreeUsageFeature::AQBMatch,
                                                                             FreeUsage::FreeUsageFeature::AQBMatch}));
}

// The located extra-card presenter, recording what the lobby asks of it.
class RecordingCardPresenter final : public ICardPanelPresenter {
public:
    void Init(std::shared_ptr<IExtraCardPanelView> view) override {
        calls.push_back("init");
        held = std::move(view);
    }
    void Terminate(const std::shared_ptr<IExtraCardPanelView>&) override { held.reset(); }
    void ShowIfAllowed() override {
        calls.push_back("shown");
        // The call is recorded before it throws, so the failing and the working run leave the same
        // list of calls and can share one expectation.
        if (failShow) throw Runtime::InvalidOperationException("no cards");
    }
    void RefreshContent() override { calls.push_back("refreshed"); }
    std::shared_ptr<IExtraCardPanelView> held;
    std::vector<std::string> calls;
    bool failShow = false;
};

// Runs the same opening twice, the second time with a presenter that throws while showing. The
// lobby must open in both, because the cards are an extra and not a condition for playing.
TEST_F(LobbyScreenTest, TheLobbysPanelsAreBoundTheCardsShowWithTheLobbyAndTheirFailureDoesNotStopIt) {
    for (const bool failShow : {false, true}) {
        SCOPED_TRACE(failShow ? "failing panel" : "panel");
        auto presenter = std::make_shared<RecordingCardPresenter>();
        presenter->failShow = failShow;
        ::ServiceLocator<ICardPanelPresenter>::SetService(presenter);
        struct Unlocate {
            ~Unlocate() { ::ServiceLocator<ICardPanelPresenter>::SetService(nullptr); }
        } unlocate;
        // Built before Open, so that the message is expected when it comes. The count at the end
        // checks it both ways: one when the panel fails, none when it does not.
        TestSupport::ExpectLoggedErrors expected("The extra-card panel failed to show");
        GUIPlayerInfoHandler* info = nullptr;
        GUIDailyScoreChallengeLobby* lobby =
            Open({}, true, [&](GUIDailyScoreChallengeLobby& screen, GUIDailyScoreChallengeLobby::Services&) {
                screen.m_extraCardPanel = MakeWith<ExtraCardPanelView>("Cards");
                info = MakeWith<GUIPlayerInfoHandler>("PlayerInfo");
                // Starts inactive, otherwise the check for an active panel would pass without the
                // lobby doing anything.
                info->GameObject()->SetActive(false);
                screen.m_playerInfoPanel = info;
            });
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(presenter->calls, (std::vector<std::string>{"init", "shown"}));
        // The cast selects the interface part of the view, whose address can differ from that of
        // the whole object, so the two pointers compare like with like.
        EXPECT_EQ(presenter->held.get(), static_cast<IExtraCardPanelView*>(lobby->m_extraCardPanel.Get()));
        EXPECT_TRUE(info->GameObject()->ActiveSelf()) << "the player's rows show with the lobby";
        EXPECT_NE(lobby->Flow(), nullptr);
        EXPECT_EQ(expected.Count(), failShow ? 1u : 0u);
    }
}

// Turns each sound into one line of text, so that name, action, value, delay and order are all
// covered by a single comparison.
class RecordingAudio final : public Audio::IAudioEventPoster {
public:
    void PostEvent(const std::string& name) override { posts.push_back("post " + name); }
    void PostEventActionWithValue(const std::string& name, Audio::AudioEventAction action, std::optional<float> value,
                                  float delay) override {
        posts.push_back(name + " " + std::to_string(static_cast<int32_t>(action)) + " " +
                        (value ? std::to_string(*value) : "-") + " after " + std::to_string(delay));
    }
    std::vector<std::string> posts;
};

TEST_F(LobbyScreenTest, TheSwitchSoundReachesTheAudioPortWithItsVolume) {
    auto audio = std::make_shared<RecordingAudio>();
    Audio::AudioManagerPort::Bind(audio);
    struct Unbind {
        ~Unbind() { Audio::AudioManagerPort::Bind(nullptr); }
    } unbind;
    GUIDailyScoreChallengeLobby* lobby = Open();
    // Drops whatever was posted while opening, so that the comparison covers the switch alone.
    audio->posts.clear();
    lobby->Tabs()->OnTabPressed(LeaderboardTab::Global);
    // The order matters: the post with the value 0.3 has to come before the one that carries none.
    // Neither is delayed, since this screen has no tab effect.
    EXPECT_EQ(audio->posts, (std::vector<std::string>{"Menu/Button/Plop 7 0.300000 after 0.000000",
                                                      "Menu/Button/Plop 0 - after 0.000000"}));
}

// Goes from the global daily list to global season, then clans, then local, checking at each stop
// what was turned off as well as what was turned on.
TEST_F(LobbyScreenTest, ASwitchRestartsItsTabEffectAndMovesTheTimeLabelsAndPanels) {
    auto audio = std::make_shared<RecordingAudio>();
    Audio::AudioManagerPort::Bind(audio);
    struct Unbind {
        ~Unbind() { Audio::AudioManagerPort::Bind(nullptr); }
    } unbind;
    GUIDailyScoreChallengeLobby* lobby =
        Open({}, true, [&](GUIDailyScoreChallengeLobby& screen, GUIDailyScoreChallengeLobby::Services&) {
            screen.m_tabDailyEffect = MakeWith<Engine::ParticleSystem>("DailyEffect");
            screen.m_tabSeasonEffect = MakeWith<Engine::ParticleSystem>("SeasonEffect");
            // Different delays show which effect a sound was matched to: 0.5 for the daily one,
            // 0.25 for the season one.
            screen.m_tabDailyEffect->SetStartDelay(0.5f);
            screen.m_tabSeasonEffect->SetStartDelay(0.25f);
            screen.m_seasonTimeLeftLabel = MakeWith<Engine::Widgets::Label>("SeasonTimeLeft");
            screen.m_timeLeftLabel->GameObject()->AddComponent<Engine::AlphaTween>();
            screen.m_seasonTimeLeftLabel->GameObject()->AddComponent<Engine::AlphaTween>();
            screen.m_dailySeasonPanel = Make("DailySeasonPanel");
            screen.m_clanDecorationPanel = Make("ClanDecoration");
        });
    auto forward = [](const Engine::Ref<Engine::Widgets::Label>& label) {
        return label->GameObject()->GetComponent<Engine::AlphaTween>()->Direction() == Engine::TweenDirection::Forward;
    };
    // Both effects are stopped first, so one that plays afterwards was started by the switch under
    // test.
    lobby->m_tabDailyEffect->Stop();
    lobby->m_tabSeasonEffect->Stop();
    audio->posts.clear();

    lobby->Tabs()->OnTabPressed(LeaderboardTab::Global);
    EXPECT_TRUE(lobby->m_tabSeasonEffect->IsPlaying());
    EXPECT_FALSE(lobby->m_tabDailyEffect->IsPlaying());
    ASSERT_FALSE(audio->posts.empty());
    // The sound waits as long as the effect that was started: here the season effect with 0.25
    // seconds, although a daily list is shown. The global tab chooses the effect, not the type.
    EXPECT_EQ(audio->posts.back(), "Menu/Button/Plop 0 - after 0.250000");
    EXPECT_TRUE(forward(lobby->m_timeLeftLabel));
    EXPECT_FALSE(forward(lobby->m_seasonTimeLeftLabel));

    lobby->Tabs()->OnTypePressed(LeaderboardType::Season);
    EXPECT_FALSE(forward(lobby->m_timeLeftLabel));
    EXPECT_TRUE(forward(lobby->m_seasonTimeLeftLabel));
    EXPECT_TRUE(lobby->m_dailySeasonPanel->ActiveSelf());
    EXPECT_FALSE(lobby->m_clanDecorationPanel->ActiveSelf());

    lobby->Tabs()->OnTabPressed(LeaderboardTab::Clans);
    // The clan list has neither time label, so both must have been turned back.
    EXPECT_FALSE(forward(lobby->m_timeLeftLabel) || forward(lobby->m_seasonTimeLeftLabel));
    EXPECT_FALSE(lobby->m_dailySeasonPanel->ActiveSelf());
    EXPECT_TRUE(lobby->m_clanDecorationPanel->ActiveSelf());

    // Stopped again, so that the last switch would be caught if it restarted this effect too.
    lobby->m_tabSeasonEffect->Stop();
    lobby->Tabs()->OnTabPressed(LeaderboardTab::Local);
    EXPECT_TRUE(lobby->m_tabDailyEffect->IsPlaying());
    EXPECT_FALSE(lobby->m_tabSeasonEffect->IsPlaying());
    EXPECT_EQ(audio->posts.back(), "Menu/Button/Plop 0 - after 0.500000");
}

// Two entries for three places: Ana and Bo fill the first two, and the third has to stay hidden
// instead of showing an empty name.
TEST_F(LobbyScreenTest, TheCeremonyFillsTheShownPlacesAndHidesTheRest) {
    GUIDailyScoreChallengeLobby* lobby =
        Open({Entry("a", "Ana", 1200), Entry("b", "Bo", 900)}, true,
             [&](GUIDailyScoreChallengeLobby& screen, GUIDailyScoreChallengeLobby::Services&) {
                 screen.m_trumpetsAnimator = MakeWith<Engine::Animator>("Trumpets");
                 // Disabled first, so an enabled animator shows that the ceremony started it.
                 screen.m_trumpetsAnimator->SetEnabled(false);
             });

    EXPECT_EQ(lobby->Flow()->State(), DailyScoreLobbyState::TopPlayers);
    // The trumpets play their animation while the ceremony shows them.
    EXPECT_TRUE(lobby->m_trumpetsAnimator->Enabled());
    EXPECT_TRUE(lobby->m_playerOne->GameObject()->ActiveSelf());
    EXPECT_EQ(lobby->m_playerOne->m_playerName->Text(), "Ana");
    EXPECT_TRUE(lobby->m_playerTwo->GameObject()->ActiveSelf());
    EXPECT_EQ(lobby->m_playerTwo->m_playerName->Text(), "Bo");
    EXPECT_FALSE(lobby->m_playerThree->GameObject()->ActiveSelf());
    EXPECT_TRUE(lobby->m_topPlayersButton->ActiveSelf());
    EXPECT_FALSE(lobby->m_claimRewardButton->GameObject()->ActiveSelf());
}

// Leaves the hooks for cost, clans, gem shop and Director unset, so the lobby has to fill them
// from the service locator. The wallet is the one left out on purpose, to show that the gap is
// reported.
TEST_F(LobbyScreenTest, TheHooksComeFromTheServiceLocatorAndAMissingServiceIsLogged) {
    auto gameData = std::make_shared<Run::Testing::FakeGameData>();
    // Differs from the 60 seen in the test above without tweak data, so a 45 can only have come
    // from the located game data.
    gameData->tweak->DailyScoreChallengeEntryCost = 45;
    gameData->tweak->DailyScoreChallengeClanLbEnabled = false;
    auto director = std::make_shared<GameStates::Director>();
    auto shop = std::make_shared<FakeGemShop>();
    auto bus = std::make_shared<GameStates::EventManager>();
    std::vector<Player::InventoryChangeEventArgs> changes;
    bus->RegisterHandler<Player::InventoryChangeEventArgs>(
        [&](const Player::InventoryChangeEventArgs& change) { changes.push_back(change); });
    ::ServiceLocator<Player::IGameDataProvider>::SetService(gameData);
    ::ServiceLocator<GameStates::Director>::SetService(director);
    ::ServiceLocator<Shop::IGemShopFactory>::SetService(shop);
    ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
    // The locator is global, so all four services are taken out again, also when an ASSERT ends
    // the test early.
    struct Unlocate {
        ~Unlocate() {
            ::ServiceLocator<Player::IGameDataProvider>::SetService(nullptr);
            ::ServiceLocator<GameStates::Director>::SetService(nullptr);
            ::ServiceLocator<Shop::IGemShopFactory>::SetService(nullptr);
            ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        }
    } unlocate;
    // Has to exist before Open, because missing services are logged while the screen is being set
    // up.
    EngineTests::LogCapture log;

    GUIDailyScoreChallengeLobby* lobby = Open({}, false);

    // The first visit's tutorial is noted on the located Director.
    EXPECT_TRUE(director->GetValue("hasSeenDailyScoreChallengeTutorial"));
    EXPECT_EQ(lobby->GetServices().RunEntry.EntryCost, 45);
    // Calling an empty std::function would throw, so the hook's presence is asserted before its
    // answer is checked.
    ASSERT_TRUE(lobby->GetServices().Tabs.ClanLeaderboardEnabled);
    EXPECT_FALSE(lobby->GetServices().Tabs.ClanLeaderboardEnabled());
    auto operation = lobby->OnGemShopPressed();
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(shop->opened,
              std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::DailyScoreChallenge});
    // Paying is announced on the event bus as a change of the gem balance: a cost of 45 becomes a
    // delta of -45, with the type naming the reason.
    lobby->RunEntry()->PayCost();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].HardCurrencyDelta, -45);
    EXPECT_EQ(changes[0].Type, Player::InventoryChangeType::DailyScoreChallengeEntry);

    // The located services must not be reported as missing. The fixture tolerates such messages,
    // so without these checks a failed lookup could go unnoticed.
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "No gem shop"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "No Director"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "No tweak data"));
    // No player controller is located: the wallet is missing, and said so.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "No player wallet: paid runs cannot be paid."));
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
