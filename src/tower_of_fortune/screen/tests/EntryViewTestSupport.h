/*
 * Builds a real EntryView with real model-side controllers, and surrounds it with fakes that
 * record what they are asked and answer from plain fields. A test first changes config, the answer
 * fields or the moreServices and moreParts hooks, then calls Open, which makes the scene parts,
 * wires the services and shows the screen. From then on the test runs frames on the loop, calls
 * delegates the fakes have stored, and reads the records. The fakes are shared by pointer between
 * fixture and screen, so an answer changed later takes effect at the next call. Times in the
 * records are scaled game time, so they can be subtracted from one another.
 */
#pragma once
// The tower screen on a scene with every outside service faked, shared by its tests.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "player/sections/tower_of_fortune/PersistentToFData.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/status/IConnectionChecker.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopups.h"
#include "tower_of_fortune/live_events/ITowerManiaFacade.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"
#include "tower_of_fortune/live_events/LiveEvents.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/model/cards/TutorialCardDealer.h"
#include "tower_of_fortune/model/tests/TowerModelTestSupport.h"
#include "tower_of_fortune/ports/competitive/PlayPayButton.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/widgets/BadCardPopup.h"
#include "tower_of_fortune/widgets/ElevatorFloorIndicator.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "tower_of_fortune/widgets/TowerAudioMessages.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/IUICore.h"
#include "engine/Time.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/screen/TowerStageViews.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::RezidEdUrereru::UI::ScreenTesting {

using namespace EngineTests;
using Runtime::TimeSpan;
namespace Testing = ::Brask::Tezra::RezidEdUrereru::Testing;

// Answers from its fields and leaves the text arguments untouched. Availability is true whatever
// the fields say; only playability can be switched off.
class FakeController final : public IRezidEdUrereruController {
public:
    bool HasFreeEntryAvailable() override {
        ++asked;
        return freeEntry;
    }
    Runtime::TimeSpan TimeUntilTowerIsOpened() override { return untilOpen; }
    bool IsFeaturePlayable() override { return playable; }
    bool IsFeaturePlayable(std::string&) override { return playable; }
    bool IsFeatureAvailable(std::string&) override { return true; }
    bool freeEntry = true;
    bool playable = true;
    // Counts the questions about the free entry, so a test can tell whether the screen asked
    // again.
    int32_t asked = 0;
    TimeSpan untilOpen;
};

// One object plays both the gem and the ticket side over one wallet. Open gives it to the screen
// as Player and as EntryTickets, so both kinds of payment show in the same place.
class FakePlayer final : public Player::IPlayerTransactions, public IEntryTicketWithdrawal {
public:
    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Player::InventoryChangeType type,
                                                const std::string&) override {
        // Noted before the balance is checked, so refused requests are listed too. With 5 gems and
        // a request for 10, the list gains 10, the answer is Failed and the wallet still holds 5.
        gemWithdrawals.push_back(amount);
        // Gem requests must name the tower entry as their reason; another type fails the running
        // test. The ticket withdrawal below does not check its type.
        EXPECT_EQ(type, Player::InventoryChangeType::EntryRezidEdUrereru);
        if (wallet->Gems < amount) return Player::PurchaseStatus::Failed;
        wallet->Gems -= amount;
        return Player::PurchaseStatus::Success;
    }
    Player::PurchaseStatus RequestTOFEntryTicketWithdrawal(int32_t amount, Player::InventoryChangeType,
                                                           const std::string&) override {
        ticketWithdrawals.push_back(amount);
        if (wallet->TOFEntryTickets < amount) return Player::PurchaseStatus::Failed;
        wallet->TOFEntryTickets -= amount;
        return Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    std::vector<int32_t> gemWithdrawals;
    std::vector<int32_t> ticketWithdrawals;
};

class FakeConnection final : public Online::IConnectionChecker {
public:
    // Records whether the check was silent, then lets pending take precedence over online: while a
    // pending source is set, online has no effect on the answer.
    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool, bool) override {
        silentChecks.push_back(silent);
        if (pending) return pending->Task();
        return Runtime::FromResult(online);
    }
    bool online = true;
    // When set, the check answers only when the test completes it.
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> pending;
    std::vector<bool> silentChecks;
};

// Counts shows and hides separately, so a test can check that they balance. Hide is complete at
// once, so the screen does not wait for a closing animation.
class FakeConnectingPopup final : public IConnectingPopup {
public:
    void Show() override { ++shown; }
    Runtime::Task<void> Hide() override {
        ++hidden;
        return Runtime::CompletedTask();
    }
    int32_t shown = 0;
    int32_t hidden = 0;
};

// Collects what the advisor says, and checks with each message that it comes from the right-hand
// side under the expected name.
class FakeAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& name,
              std::optional<Engine::Vector3>) override {
        // Keys and ready texts end up in one list, in the order they were said. The position is
        // dropped on the way.
        ShowLocalized(key, seconds, side, name, std::nullopt);
    }
    void ShowLocalized(const std::string& text, float seconds, StartScreen::AdvisorSide side, const std::string& name,
                       std::optional<Engine::Vector3>) override {
        said.push_back(text);
        EXPECT_EQ(side, StartScreen::AdvisorSide::Right);
        EXPECT_EQ(name, "DarEzid");
        durations.push_back(seconds);
    }
    void Hide() override {}
    // Completes at once, so a flow that waits for the bird goes straight on whatever duration was
    // asked for.
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::vector<std::string> said;
    std::vector<float> durations;
};

// Keeps the last price, currency and mode in place of drawing them. A price of -1 means the
// payment mode was not set up through InitAndActivatePaymentMode.
class FakePlayPayButton final : public Ports::PlayPayButton {
public:
    void InitAndActivatePaymentMode(int32_t p, std::shared_ptr<Player::Wallet>, Ports::PlayPayCurrency c) override {
        price = p;
        currency = c;
        payMode = true;
    }
    // Changes the mode alone; price and currency keep what the last set-up gave them.
    void ActivatePaymentMode() override { payMode = true; }
    void ActivatePlayMode() override { payMode = false; }
    Tezra::UI::GUI::Button* InnerButton() const override { return inner; }
    // Set by Open right after the component is made; until then InnerButton returns null.
    Tezra::UI::GUI::Button* inner = nullptr;
    int32_t price = -1;
    Ports::PlayPayCurrency currency = Ports::PlayPayCurrency::Gems;
    bool payMode = false;
};

// Completes at once with a hand of no cards and hands an owned costume back unchanged.
class EmptyDealer final : public Cards::ICardDealer {
public:
    Runtime::Task<Cards::CardHand> BuildAsync(
        int32_t, int32_t, std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry>,
        std::shared_ptr<Brask::Tezra::Commons::System::IRandom>) override {
        return Runtime::FromResult(Cards::CardHand());
    }
    Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr reward) override { return reward; }
};

// Counts the daily egg's draws and records how today's egg was asked for.
class CountingEggController final : public Rewards::JackpotEgg::IJackpotEggController {
public:
    Rewards::RewardList GetJackpotRewards(const std::string&, bool) override { return {}; }
    int32_t GetJackpotEggIndex() override { return 0; }
    int32_t GetDailyJackpotRewardAmount() override { return 0; }
    Rewards::RewardList GetDailyJackpotRewards(bool swapAllFeathersToRainbow) override {
        // Keeps the flag of each request in order, so the list shows both how often today's egg
        // was asked for and with which choice.
        dailyAsked.push_back(swapAllFeathersToRainbow);
        return {};
    }
    void RefreshRandomDailyJackpotRewardIndex() override { ++refreshed; }
    int32_t GetRandomJackpotRewardIndex() override { return 0; }
    int32_t refreshed = 0;
    std::vector<bool> dailyAsked;
};

// Counts the checks for a running event outside its grace period and answers them with true, while
// IsRunning stays false.
class CountingLiveEvent final : public LiveEvents::ILiveEvent {
public:
    std::string GetDataDrivenToFConfig() override { return {}; }
    bool IsRunningNotInGrace() override {
        ++asked;
        return true;
    }
    bool IsRunning() override { return false; }
    void ShowIntroContent(Engine::GameObject&, std::shared_ptr<Tezra::UI::UIInteractionLayer>) override {}
    int32_t asked = 0;
};

// Deals the hand the test sets and records the floors asked for; a set failure fails the deal.
class HandDealer final : public Cards::ICardDealer {
public:
    Runtime::Task<Cards::CardHand> BuildAsync(
        int32_t floor, int32_t, std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry>,
        std::shared_ptr<Brask::Tezra::Commons::System::IRandom>) override {
        // Noted before a failure is decided, so the floor of a failed deal is in the list as well.
        floors.push_back(floor);
        // Either setting fails the deal. With failOnFloor at 7, floors 6 and 8 are dealt and 7 is
        // not; with fail set, no floor is. The error comes in the returned task and is not thrown
        // from the call.
        if (fail || (failOnFloor && *failOnFloor == floor))
            return Runtime::FromException<Cards::CardHand>(
                std::make_exception_ptr(Runtime::InvalidOperationException("no hand")));
        // A new hand is built for each deal, but from the same card pointers, so two deals share
        // their card objects.
        Cards::CardHand hand;
        for (const Cards::CardPtr& card : cards) hand.Add(card);
        return Runtime::FromResult(std::move(hand));
    }
    // The set replacement, else the costume itself.
    Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr reward) override {
        return replacement ? replacement : reward;
    }
    Cards::CardList cards;
    Rewards::RewardPtr replacement;
    std::vector<int32_t> floors;
    bool fail = false;
    // Only the deal of this floor fails.
    std::optional<int32_t> failOnFloor;
};

// Records what the screen does with a card view, with the game time of each move.
class RecordingCardView final : public ITowerCardView {
public:
    // One call of Move: where to, how long, which flip, in focus or not, and the game time at
    // which it was recorded.
    struct MoveRecord {
        Engine::Transform* target;
        float duration;
        CardFlip flip;
        float at;
        bool inFocus;
    };
    void SetShown(bool value) override { shown = value; }
    void ResetAndShowBack() override {}
    void SetRenderQueue(int32_t value) override { renderQueue = value; }
    Engine::Routine Move(Engine::Transform* target, float duration, CardFlip flip, Cards::CardPtr,
                         bool inFocus) override {
        // Written down before the possible throw, so a reveal that fails still appears in moves.
        moves.push_back({target, duration, flip, Engine::Time::ScaledTime(), inFocus});
        // Only a move that turns the card face up can fail, so dealing and lining up still work
        // while failReveal is set.
        if (failReveal && flip == CardFlip::ShowFront) throw Runtime::InvalidOperationException("the card is stuck");
        // Ends without waiting: the duration is recorded but not played, so time between moves
        // comes from the screen's own waits.
        co_return;
    }
    Engine::Routine ShowAndAnimatePigDetection(float) override { co_return; }
    void RemoveArt() override { ++artRemoved; }
    void ScrapeOffRewardArt() override { ++artScraped; }
    void SetDuplicateTextActive(bool active, const std::string& text) override {
        // Showing adds a record with its text and time, while hiding keeps only the latest time.
        // The difference between the two is how long the text was up.
        if (active) texts.push_back({text, Engine::Time::ScaledTime()});
        else textHiddenAt = Engine::Time::ScaledTime();
    }
    void SpawnRewardArt(const Rewards::RewardPtr& reward) override { spawned.push_back(reward); }
    void SwapAnimatedPigForStatic() override { ++pigSwapped; }
    Engine::Routine MoveRewardArtTo(Engine::Transform* target) override {
        // The target is kept before the failure is raised, so flights also counts an attempt that
        // failed.
        flights.push_back(target);
        if (failFlight) throw Runtime::InvalidOperationException("the art is gone");
        co_return;
    }
    void BindPress(std::shared_ptr<Tezra::UI::UIInteractionLayer>, std::shared_ptr<Tezra::UI::UICoordinator>,
                   Tezra::UI::ClickAsyncDelegate delegate) override {
        // Keeps only the delegate. The layer and coordinator are not used, so calling press runs
        // the flow without tracking; a test that needs the tracking adds it itself.
        press = std::move(delegate);
    }
    struct TextRecord {
        std::string text;
        float at;
    };
    Tezra::UI::ClickAsyncDelegate press;
    std::vector<TextRecord> texts;
    // Negative until a text has been hidden for the first time.
    float textHiddenAt = -1.0f;
    std::vector<Rewards::RewardPtr> spawned;
    std::vector<Engine::Transform*> flights;
    int32_t artRemoved = 0;
    int32_t artScraped = 0;
    int32_t pigSwapped = 0;
    bool failFlight = false;
    // Turning the card face up fails.
    bool failReveal = false;
    bool shown = false;
    int32_t renderQueue = 0;
    std::vector<MoveRecord> moves;
};

// Notes the floors the screen focuses and takes no time to scroll. It has no auto-play button of
// its own, so AutoPlayButton returns null.
class RecordingLootTable final : public ILootTableView {
public:
    void UpdateFloorStates(int32_t floor) override { focused.push_back(floor); }
    void RepositionGrid() override { ++repositioned; }
    Engine::Routine MoveScrollToInitialItem() override { co_return; }
    Tezra::UI::GUI::Button* AutoPlayButton() const override { return nullptr; }
    void SetAutoPlayButtonState(bool value) override { autoPlayState = value; }
    bool autoPlayState = false;
    std::vector<int32_t> focused;
    int32_t repositioned = 0;
};

class RecordingLootList final : public ILootListView {
public:
    void AddReward(const Rewards::RewardPtr& reward) override { added.push_back(reward); }
    void ReplaceExistingReward(const Rewards::RewardPtr& merged) override { replaced.push_back(merged); }
    void RefreshAmountLabels() override { ++refreshed; }
    void RemoveReward(const Rewards::RewardPtr& reward) override { removed.push_back(reward); }
    // Counts the call and stamps its time but leaves the added, replaced and removed lists alone,
    // so a test can still read what was listed before the loot was lost.
    void Clear() override {
        ++cleared;
        clearedAt = Engine::Time::ScaledTime();
    }
    // Negative until the first Clear, then the time of the latest one; the forfeit's pause is
    // measured from here.
    float clearedAt = -1.0f;
    std::vector<Rewards::RewardPtr> added;
    std::vector<Rewards::RewardPtr> replaced;
    std::vector<Rewards::RewardPtr> removed;
    int32_t refreshed = 0;
    int32_t cleared = 0;
};

// The bad-card question: its answers are called by the test; a close runs its exit at once.
class FakeBadCardPrompt final : public IBadCardPrompt {
public:
    void SetCallbacks(std::function<void()> onContinueIn, std::function<void()> onForfeitIn,
                      std::function<void()> onVideoIn) override {
        onContinue = std::move(onContinueIn);
        onForfeit = std::move(onForfeitIn);
        onVideo = std::move(onVideoIn);
    }
    // Replaces all earlier exit handlers, whereas AddExited puts one more behind them, so the
    // order of the two calls matters.
    void SetExited(std::function<void()> exited) override { exits = {std::move(exited)}; }
    void AddExited(std::function<void()> exited) override { exits.push_back(std::move(exited)); }
    std::shared_ptr<Tezra::UI::UIInteractionLayer> Layer() const override { return layer; }
    void Close() override {
        ++closed;
        // Runs a copy, because a handler may add or set handlers while it runs, and that would
        // invalidate a loop over exits itself. The list is kept, so a second Close would run the
        // handlers again.
        std::vector<std::function<void()>> running = exits;
        for (auto& exit : running) exit();
    }
    std::function<void()> onContinue, onForfeit, onVideo;
    std::vector<std::function<void()>> exits;
    // A real layer, so the screen can track the answer's operation on it and a test can see
    // whether it has finished.
    std::shared_ptr<Tezra::UI::UIInteractionLayer> layer = std::make_shared<Tezra::UI::UIInteractionLayer>("BadCard");
    int32_t closed = 0;
};

class Flags final : public Brask::Tezra::Commons::Repositories::IRepository<bool> {
public:
    std::map<std::string, bool> values;
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // A key that was not set reads as false, and the lookup also stores that false in values, so
    // the map's size is not a count of the flags set.
    bool GetValue(const std::string& key) override { return values[key]; }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The common fixture. Its members start ready for use, so a test can arrange them before Open; the
// raw pointers to scene parts stay null until Open fills them.
class EntryViewTest : public EngineTest {
protected:
    EntryViewTest() {
        ::ServiceLocator<Tezra::UI::UICoordinator>::SetService(coordinator);
        // Gives the coordinator a bottom layer before a screen is opened, so the stack under the
        // screen is not empty.
        coordinator->PushLayer(std::make_shared<Tezra::UI::UIInteractionLayer>("Base"));
        config.UseJackPotDisplay = false;
        // Makes the configuration readable before Open as well; Open copies config again and so
        // picks up what the test has changed since.
        configSource->value = config;
    }

    // Runs before the members are destroyed, which is what keeps the services alive here. A screen
    // that a test already destroyed comes back as null and is skipped, and the locator is emptied
    // last, when no screen is left.
    ~EntryViewTest() override {
        // The screens go while the services they hold are still there.
        for (const Engine::Ref<Engine::GameObject>& object : screens)
            if (object.Get()) Engine::Object::DestroyImmediate(object.Get());
        ::ServiceLocator<Tezra::UI::UICoordinator>::SetService(nullptr);
    }

    Tezra::UI::GUI::Button* MakeButton(const std::string& name) { return MakeWith<Tezra::UI::GUI::Button>(name); }

    // Builds the screen's scene and runs its set-up.
    void Open(bool tutorial = false, int32_t openingFrames = 30) {
        // Takes over the test's config, then sets the tutorial switch from the argument, so a
        // value written to config.Tutorial.EnableTutorial is overridden. After opening, changes
        // have to go to configSource.
        configSource->value = config;
        configSource->value.Tutorial.EnableTutorial = tutorial;
        // Made here and not as a member initializer, so that it and the runner below are new for
        // each opening and start from the configuration just copied.
        tutorialController =
            std::make_shared<RezidEdUrereruTutorialController>(Testing::RecordingRewardFactory(), flags, configSource);
        runner = std::make_shared<LiveEvents::LiveEventRunner>(
            std::vector<std::shared_ptr<LiveEvents::ILiveEvent>>{liveEvent}, configSource);

        screenObject = Make("EntryView");
        // Kept as a reference that notices destruction, for each opening, so that the destructor
        // can clear up all screens while screenObject points to the latest only.
        screens.emplace_back(screenObject);
        screen = screenObject->AddComponent<EntryView>();
        EntryView::Parts parts;
        collect = MakeWith<Tezra::UI::GUI::AnimatedButton>("collect");
        parts.CollectButton = collect;
        play = MakeWith<FakePlayPayButton>("play");
        play->inner = MakeButton("playInner");
        parts.PlayButton = play;
        express = MakeButton("express");
        parts.ExpressButton = express;
        freeEntryLabel = MakeWith<Engine::Widgets::Label>("freeEntry");
        parts.FreeEntryLabel = freeEntryLabel;
        autoPlay = MakeButton("autoPlay");
        parts.AutoPlayButton = autoPlay;
        for (int32_t i = 0; i < 4; ++i) {
            // Slots of earlier openings stay in the list. Taking the one just added gives the new
            // screen its own four in every case.
            slots.push_back(Make("slot" + std::to_string(i))->Transform());
            parts.NormalCardTransforms.emplace_back(slots.back());
        }
        parts.CardTweenTargetElevator = Make("lift")->Transform();
        parts.CardTweenTargetMiddle = Make("middle")->Transform();
        dial = MakeWith<ElevatorFloorIndicator>("dial");
        // The dial publishes on the same bus as the screen, so its events are recorded together
        // with the others.
        dial->SetEventManager(bus);
        parts.ElevatorFloorIndicator = dial;
        gameContainer = Make("game");
        // Starts inactive, so a test can see the screen switch it on.
        gameContainer->SetActive(false);
        parts.GameContainer = gameContainer;
        parts.OutIntroTime = 0.5f;
        infoTopMessage = MakeWith<Engine::Widgets::Label>("infoTopMessage");
        parts.InfoTopMessage = infoTopMessage;
        chargesText = MakeWith<Engine::Widgets::Label>("pigDetectorCharges");
        // The counter sits on the same object as the label it drives, so chargesText shows the
        // number the player would see.
        charges = chargesText->GameObject()->AddComponent<Tezra::UI::AnimatedCounterLabel>();
        charges->SetLabel(chargesText);
        parts.PigDetectorChargesLabel = charges;
        pigDisappearEffect = MakeWith<Engine::ParticleSystem>("pigDisappearEffect");
        parts.PigDisappearEffect = pigDisappearEffect;
        duplicateHatInfo = MakeButton("duplicateHatInfo");
        duplicateHatInfo->GameObject()->SetActive(false);
        parts.DuplicateHatEventInfoButton = duplicateHatInfo;
        ftueObject = Make("ftue");
        parts.FtueObjects.emplace_back(ftueObject);
        jackpotEggObject = Make("jackpotEgg");
        parts.JackpotEggObjects.emplace_back(jackpotEggObject);
        floorDecoration = MakeWith<TofIntroFloorDecoration>("floorDecoration");
        floorDecorationObject = Make("floorDecorationArt");
        floorDecorationObject->SetActive(false);
        floorDecoration->SetDecoration(floorDecorationObject);
        parts.IntroFloorDecoration = floorDecoration;
        jackpotFloorInfoText = MakeWith<Engine::Widgets::Label>("jackpotFloorInfoText");
        parts.JackpotFloorInfoText = jackpotFloorInfoText;
        jackpotFloorInfoNumber = MakeWith<Engine::Widgets::Label>("jackpotFloorInfoNumber");
        parts.JackpotFloorInfoNumber = jackpotFloorInfoNumber;
        rewardExit = Make("rewardExit");
        parts.RewardExitButton = rewardExit;
        introPopup = Make("introPopup");
        parts.IntroPopup = introPopup;
        hatEventContent = {Make("hatEvent0"), Make("hatEvent1")};
        for (Engine::GameObject* group : hatEventContent) parts.HatEventContent.emplace_back(group);
        // Called after all the defaults and before the screen receives the parts, so a test can
        // add a part or replace or clear one.
        if (moreParts) moreParts(parts);
        screen->SetParts(parts);

        EntryViewServices s;
        s.Controller = controller;
        s.Player = player;
        s.EntryTickets = player;
        s.Events = bus;
        s.Coordinator = coordinator;
        s.Advisor = advisor;
        s.ConnectionChecker = connection;
        s.ConnectingPopup = connecting;
        s.ServerTime = clock;
        s.TutorialController = tutorialController;
        s.LiveEventRunner = runner;
        // Reads the source at every call and keeps no copy, so a change to configSource->value
        // after opening is seen at the next read.
        s.ReadConfiguration = [this] { return configSource->value; };
        // Points into the fixture, which is valid because the destructor takes the screens down
        // before the members go.
        s.ToFData = [this] { return &tofData; };
        s.HasPlayedToFBefore = [this] { return playedBefore; };
        // An unset flag reads as not seen. A test can still tell unset from false through
        // seenTutorial itself.
        s.HasSeenToFTutorial = [this] { return seenTutorial.value_or(false); };
        s.SetSeenToFTutorial = [this](bool seen) { seenTutorial = seen; };
        // Reading a preference also erases it, so the same key answers once and then gives
        // nothing.
        s.TakeDevicePreference = [this](const std::string& key) -> std::optional<int32_t> {
            std::optional<int32_t> value;
            if (auto found = devicePreferences.find(key); found != devicePreferences.end()) {
                value = found->second;
                devicePreferences.erase(found);
            }
            return value;
        };
        // Counts the popup and calls neither callback, so the flow behind the tutorial intro does
        // not start from here.
        s.ShowTutorialIntroPopup = [this](std::function<Runtime::Task<void>()>, std::function<void()>) {
            ++tutorialIntros;
        };
        s.RunningCostumeEvent = [this] { return runningCostumeEvent; };
        // No event facade by default; a test that needs one replaces this through moreServices.
        s.CreateTowerManiaFacade = [] { return nullptr; };
        // A real helper over test floor data. It has its own fixed clock, so changing the
        // fixture's clock does not affect it.
        s.CreateJackpotFloorHelper = [](const RezidEdUrereruConfiguration& c, const ToFFloorConfiguration& f) {
            return std::make_shared<JackpotFloorHelper>(
                c, f, std::make_shared<Testing::EggFloorData>(),
                std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 1, 12, 0, 0)),
                Testing::RecordingRewardFactory());
        };
        s.CreateStandardDealer = [this](std::shared_ptr<RezidEdUrereruConfiguration>,
                                        std::shared_ptr<JackpotFloorHelper>,
                                        const std::vector<FloorRewardInfo>& floorRewards) {
            // Copied for the test to inspect. The dealer returned is the fixture's, so its cards
            // can be set before or after opening and count from the next deal.
            dealtFloorRewards = floorRewards;
            return dealer;
        };
        s.CreateCardView = [this](Engine::Transform*, int32_t, int32_t renderQueue) {
            auto view = std::make_shared<RecordingCardView>();
            view->renderQueue = renderQueue;
            // Appended in order of creation, which is the index that the tests use to pick a card.
            // The list is not emptied by a new opening.
            cardViews.push_back(view);
            return view;
        };
        s.CreateLootTable = [this](Engine::Transform*, std::shared_ptr<Tezra::UI::UIInteractionLayer>,
                                   const std::vector<FloorRewardInfo>&) {
            // Only the latest table is kept by the fixture; a second creation replaces it.
            lootTable = std::make_shared<RecordingLootTable>();
            return lootTable;
        };
        s.ShowErrorPopup = [this](std::function<void()> onClose) {
            ++errorPopups;
            // Kept and not called, so the popup stays open until the test closes it by calling
            // closeErrorPopup.
            closeErrorPopup = std::move(onClose);
        };
        s.LootList = lootList;
        s.ShowBadCardPopup = [this](const BadCardPopup::InitContext& context) {
            badCardContexts.push_back(context);
            // Each question gets a new prompt, and badCardPrompt points to the latest while
            // badCardContexts keeps them all. The fixture is thus an owner of the prompt, besides
            // whoever the screen leaves holding it.
            badCardPrompt = std::make_shared<FakeBadCardPrompt>();
            return badCardPrompt;
        };
        s.UICore = uiCore;
        s.ConfirmGemSpending = [this](int32_t price, bool canShow, std::function<Runtime::Task<void>()> purchase) {
            // Notes the price and the flag, then buys at once, as if the player had accepted. The
            // purchase's own task is returned, so the caller waits for it.
            confirmations.push_back({price, canShow});
            return purchase();
        };
        s.OpenGemShop = [this](int32_t entryPoint) {
            gemShops.push_back(entryPoint);
            return Runtime::CompletedTask();
        };
        // Looks at expressAccepted when the confirmation is asked for, so a test can change the
        // answer between two presses.
        s.OpenExpressTicketConfirmation = [this] { return Runtime::FromResult(expressAccepted); };
        // Puts the key in angle brackets, so an expected text names its key and a text that was
        // not localized stands out.
        s.Localize = [](const std::string& key) { return "<" + key + ">"; };
        // The last step before the services are moved into the screen, so whatever the test sets
        // here wins over the defaults above.
        if (moreServices) moreServices(s);
        screen->SetServices(std::move(s));
        screen->SetUICoordinator(coordinator);
        // Init comes after parts, services and coordinator have been set, and Show after Init, so
        // the set-up finds all it needs when it runs.
        screen->Init(std::make_shared<Tezra::UI::GUIPopup::InitContextBase>(), *stack, coordinator);
        screen->Show();
        // At the default 30 frames the opening tween has time to play; a test that wants to look
        // at the screen during it passes fewer.
        loop.RunFrames(openingFrames, kFrame);  // the opening tween
    }

    std::shared_ptr<Tezra::UI::UIInteractionLayer> Layer() { return screen->GetInteractionLayer(); }

    // Services a test adds to the fixture's before the set-up.
    std::function<void(EntryViewServices&)> moreServices;
    // Scene parts a test adds to the fixture's.
    std::function<void(EntryView::Parts&)> moreParts;
    RezidEdUrereruConfiguration config;
    std::shared_ptr<FakeConfigurationDataProvider<RezidEdUrereruConfiguration>> configSource =
        std::make_shared<FakeConfigurationDataProvider<RezidEdUrereruConfiguration>>();
    std::shared_ptr<Flags> flags = std::make_shared<Flags>();
    std::shared_ptr<RezidEdUrereruTutorialController> tutorialController;
    std::shared_ptr<CountingLiveEvent> liveEvent = std::make_shared<CountingLiveEvent>();
    std::shared_ptr<LiveEvents::LiveEventRunner> runner;
    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<FakeConnectingPopup> connecting = std::make_shared<FakeConnectingPopup>();
    std::shared_ptr<FakeAdvisor> advisor = std::make_shared<FakeAdvisor>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 1, 12, 0, 0));
    // Declared before the record lists because their initializers call Record on it, and members
    // are initialized in the order of declaration.
    std::shared_ptr<BackendTests::TestEventManager> bus = std::make_shared<BackendTests::TestEventManager>();
    // Recording begins with the fixture, so sounds played during the opening are included unless a
    // test clears the list.
    std::shared_ptr<std::vector<RezidEdUrereruAudioActionsEventArgs>> sounds =
        bus->Record<RezidEdUrereruAudioActionsEventArgs>();
    std::shared_ptr<std::vector<RezidEdUrereruAudioEventArgs>> loops = bus->Record<RezidEdUrereruAudioEventArgs>();
    std::shared_ptr<std::vector<TowerOfFortune::RezidEdUrereruOpenedEventArgs>> opened =
        bus->Record<TowerOfFortune::RezidEdUrereruOpenedEventArgs>();
    std::shared_ptr<std::vector<OnPurchaseWithTicketAudioEventArgs>> ticketSounds =
        bus->Record<OnPurchaseWithTicketAudioEventArgs>();
    std::shared_ptr<Tezra::UI::UICoordinator> coordinator = std::make_shared<Tezra::UI::UICoordinator>();
    // Holds no cards at first, so a test that starts a run sets the hand itself.
    std::shared_ptr<HandDealer> dealer = std::make_shared<HandDealer>();
    // The floor rewards the screen handed its dealer.
    std::vector<FloorRewardInfo> dealtFloorRewards;
    std::vector<std::shared_ptr<RecordingCardView>> cardViews;
    std::shared_ptr<RecordingLootTable> lootTable;
    std::shared_ptr<RecordingLootList> lootList = std::make_shared<RecordingLootList>();
    std::shared_ptr<FakeBadCardPrompt> badCardPrompt;
    std::vector<BadCardPopup::InitContext> badCardContexts;
    std::shared_ptr<Tezra::UI::Testing::FakeUICore> uiCore = std::make_shared<Tezra::UI::Testing::FakeUICore>();
    std::vector<Engine::Transform*> slots;
    ElevatorFloorIndicator* dial = nullptr;
    int32_t errorPopups = 0;
    // Closes the last error popup shown (as the player's press would).
    std::function<void()> closeErrorPopup;
    std::shared_ptr<std::vector<RezidEdUrereruABTestAudioActionsEventArgs>> floorsReached =
        bus->Record<RezidEdUrereruABTestAudioActionsEventArgs>();
    std::shared_ptr<std::vector<TowerOfFortune::RezidEdUrereruActionEventArgs>> actions =
        bus->Record<TowerOfFortune::RezidEdUrereruActionEventArgs>();
    Engine::GameObject* uiRoot = Make("UIRoot");
    // Declared after uiRoot and coordinator, which it needs. The root is held as a reference that
    // can become empty, so once the scene is gone the stack gets null and not a dangling
    // transform.
    std::shared_ptr<Tezra::UI::FullScreenPopupStack> stack = std::make_shared<Tezra::UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    TowerOfFortune::PersistentToFData tofData;
    bool playedBefore = false;
    // The screen's played flag (unset: none stored); the old device preferences.
    std::optional<bool> seenTutorial = true;
    std::map<std::string, int32_t> devicePreferences;
    int32_t tutorialIntros = 0;
    Events::LiveEventPtr runningCostumeEvent;
    Engine::Widgets::Label* infoTopMessage = nullptr;
    Engine::GameObject* introPopup = nullptr;
    Engine::GameObject* rewardExit = nullptr;
    Engine::Widgets::Label* chargesText = nullptr;
    Engine::GameObject* ftueObject = nullptr;
    Tezra::UI::GUI::Button* duplicateHatInfo = nullptr;
    Engine::GameObject* jackpotEggObject = nullptr;
    TofIntroFloorDecoration* floorDecoration = nullptr;
    Engine::GameObject* floorDecorationObject = nullptr;
    Engine::Widgets::Label* jackpotFloorInfoText = nullptr;
    Engine::Widgets::Label* jackpotFloorInfoNumber = nullptr;
    Tezra::UI::AnimatedCounterLabel* charges = nullptr;
    Engine::ParticleSystem* pigDisappearEffect = nullptr;
    std::vector<Engine::GameObject*> hatEventContent;
    // The answer to the express ticket confirmation; true means that the player agrees.
    bool expressAccepted = true;
    std::vector<std::pair<int32_t, bool>> confirmations;
    std::vector<int32_t> gemShops;

    Engine::GameObject* screenObject = nullptr;
    // One entry for each opening, in order, so back() is the screen opened last.
    std::vector<Engine::Ref<Engine::GameObject>> screens;
    EntryView* screen = nullptr;
    Tezra::UI::GUI::AnimatedButton* collect = nullptr;
    FakePlayPayButton* play = nullptr;
    Tezra::UI::GUI::Button* express = nullptr;
    Tezra::UI::GUI::Button* autoPlay = nullptr;
    Engine::Widgets::Label* freeEntryLabel = nullptr;
    Engine::GameObject* gameContainer = nullptr;
};

}  // namespace Brask::Tezra::RezidEdUrereru::UI::ScreenTesting
