/*
 * Drives the visualizations that hand a reward to the player, one family at a time, through the
 * same cycle: Initialize with a reward, run the Visualize routine, advance frames, then set fast
 * forward and expect the routine to end. The widgets and services around them are fakes that write
 * each call down as a short string, so a test compares the whole sequence of calls. Many
 * visualizations are initialized more than once, because state from the last reward must not leak
 * into the next. Where a wait depends on time, the time scale is set to zero to tell game time
 * from real time.
 */
#include <gtest/gtest.h>

#include <span>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/Time.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/controller/InventoryChange.h"
#include "player/document/Wallet.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "rewards/tests/HandoutTestSupport.h"
#include "rewards/ui/handout/CommonRewardVisualizations.h"
#include "rewards/ui/handout/LocalEventVisualizations.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/widgets/GUIHelper.h"

namespace {

using namespace HandoutTesting;
namespace FamilyHandout = Rewards::UI;
namespace FamilyClasses = Rewards::Classes;
namespace FamilyWallets = ::Core::Player::Wallets;
using FamilyStore = ::Brask::Tezra::Frameworks::Localization::LocalizationStore;
using ::testing::ElementsAre;

// Stands in for the service that makes reward containers and notes the render queue of each
// request. An empty list therefore also proves that no container was asked for.
class FamilyContainerArt final : public Screens::IRewardArt {
public:
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       int32_t renderQueue, const std::string&) override {
        renderQueues.push_back(renderQueue);
        return Engine::GameObject::Create("container");
    }
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr, Rewards::Size, Rewards::RewardContainerType, bool,
                                                       int32_t, const std::string&,
                                                       const Rewards::RewardDisplayContext&, const std::string&,
                                                       std::optional<int32_t>, const std::string&) override {
        ADD_FAILURE() << "the visualizations use the plain container form";
        return nullptr;
    }
    std::vector<int32_t> renderQueues;
};

// Hands out no tweak data, so the pearl and feather rewards built here have to work without it.
class FamilyNoTuning final : public FamilyClasses::IRewardTuning {
public:
    std::shared_ptr<const ::Brask::Tezra::Configuration::TweakDataConfiguration> TweakData() override {
        return nullptr;
    }
};

// The visualizations' own reward classes and the services around them.
class FamilyVisualizationTest : public HandoutTest {
protected:
    FamilyVisualizationTest() {
        const std::string table =
            "Shop-Bonus-System-Earned = {0} {1} earned\n"
            "Local-FeatherFrenzy-Timer = ends in {0}\n"
            "Boost-Received = boost for {0} minutes\n"
            "Feather-Frenzy-Reward-Description2 = frenzy {0}\n"
            "Feather-Frenzy-Multiplier = double\n";
        // The store takes bytes, hence the view of the string as uint8_t. It is filled through a
        // static call and so is shared by the whole process, which is why the destructor resets
        // it.
        FamilyStore::Set("English",
                         std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(table.data()), table.size()));
        // The sound goes into the same list as the events that single tests add, so the order
        // between them is checked too.
        events->RegisterHandler<::Brask::Tezra::Audio::PopupRewardAudioEventArgs>(
            [this](const ::Brask::Tezra::Audio::PopupRewardAudioEventArgs&) { sent.push_back("sound"); });
    }
    // Several tests stop the game time, and a failed assertion may leave it stopped. Restoring the
    // scale here keeps the next test from waiting on a clock that stands still.
    ~FamilyVisualizationTest() override {
        Engine::Time::SetTimeScale(1.0f);
        FamilyStore::Reset();
    }

    // Turns the routine into a task, so the test can go on advancing frames itself and ask between
    // them whether the routine has ended.
    Runtime::Task<bool> Run(Engine::Routine routine) {
        return RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(std::move(routine)));
    }
    // Puts each component on an object of its own. Tests that need two components on the same
    // object build that object by hand.
    template <class T>
    T* Make(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
    std::shared_ptr<FamilyClasses::BlackPearlReward> Pearls(int32_t amount, bool mutableAmount) {
        return std::make_shared<FamilyClasses::BlackPearlReward>(amount, eventController, nullptr, nullptr, tuning,
                                                                 mutableAmount);
    }
    // Adds to the running events and does not replace them, so a test that wants a different
    // frenzy clears the list first.
    void RunFrenzyUntil(Runtime::DateTime end, float multiplier = 2.0f) {
        auto frenzy = std::make_shared<Models::Events::FeatherFrenzyEventConfiguration>();
        frenzy->TemporaryMultiplier = multiplier;
        eventController->events.push_back(MakeEvent(Models::Events::EventType::FeatherFrenzyEvent, frenzy, end));
    }

    std::shared_ptr<FakeEventController> eventController = std::make_shared<FakeEventController>();
    std::shared_ptr<FamilyNoTuning> tuning = std::make_shared<FamilyNoTuning>();
    std::shared_ptr<FamilyContainerArt> art = std::make_shared<FamilyContainerArt>();
    // Initialized from the member above, so art has to stay declared before it.
    LocatorSlot<Screens::IRewardArt> artSlot{art};
    std::vector<std::string> sent;
};

// ---- currencies ----

class FamilyWalletPlayer final : public ::Brask::Tezra::Player::IRewardPlayerController {
public:
    // Hands out the same wallet on each call, so the balance a test sets is the one the presenter
    // reads.
    std::shared_ptr<::Brask::Tezra::Player::IWallet> GetWallet() override { return wallet; }
    int32_t GetMaxCardLevel() override { return 1; }
    void ConsumeFeathers(int32_t, const std::string&, RewardSource, RewardType,
                         const std::optional<Rewards::RepickInfo>&,
                         const std::optional<std::map<std::string, std::string>>&) override {}
    std::shared_ptr<::Brask::Tezra::Player::Wallet> wallet = std::make_shared<::Brask::Tezra::Player::Wallet>();
};

class FamilyRecordingParticles final : public ::Brask::Tezra::Profile::ICurrencyBarParticles {
public:
    void SendParticles(::Brask::Tezra::Profile::CurrencyBar bar, Engine::Vector3, int32_t amount,
                       float duration) override {
        calls.push_back(std::to_string(static_cast<int>(bar)) + "x" + std::to_string(amount) + "@" +
                        std::to_string(duration).substr(0, 4));
    }
    std::vector<std::string> calls;
};

TEST_F(FamilyVisualizationTest, CurrencyParticlesFlyOnlyForMoreThanOneUnitOfAKindWithABar) {
    auto player = std::make_shared<FamilyWalletPlayer>();
    // The balance already includes the reward. The display therefore counts up from the balance
    // minus the amount: 99 to 100 for one gem, 98 to 100 for two.
    player->wallet->Gems = 100;
    auto particles = std::make_shared<FamilyRecordingParticles>();
    events->RegisterHandler<::Brask::Tezra::Profile::UpdateGemsVisually>(
        [this](const ::Brask::Tezra::Profile::UpdateGemsVisually& e) {
            sent.push_back("gems " + std::to_string(e.From) + "->" + std::to_string(e.To));
        });
    auto* visualization = Make<FamilyHandout::GUICurrencyRewardVisualization>("currency");
    visualization->SetServices({particles});
    struct Case {
        Kind type;
        int32_t amount;
        std::vector<std::string> particles;
        std::vector<std::string> sent;
    };
    // One gem moves the counter but sends no particles, two gems do both. Food has a bar for
    // particles but no gem update, and BirdKey has no bar, so even four of them send only the
    // sound.
    for (const Case& c : {Case{Kind::HardCurrency, 1, {}, {"gems 99->100", "sound"}},
                          Case{Kind::HardCurrency, 2, {"0x2@0.25"}, {"gems 98->100", "sound"}},
                          Case{Kind::Food, 3, {"1x3@0.25"}, {"sound"}}, Case{Kind::BirdKey, 4, {}, {"sound"}}}) {
        particles->calls.clear();
        sent.clear();
        auto presenter = std::make_shared<FamilyHandout::CurrencyRewardVisualizationPresenter>(
            std::make_shared<TestReward>(c.type, c.amount, RewardData{}), events,
            std::make_shared<::Brask::Tezra::Frameworks::Localization::LocalizationAdapter>(), player);
        visualization->Initialize(nullptr, presenter, 3000);
        // This reference turns false once the object is destroyed, so the end of the container can
        // be checked without touching a dead object.
        Engine::Ref<Engine::GameObject> container(visualization->Container());
        ASSERT_TRUE(container);
        Runtime::Task<bool> shown = Run(visualization->Visualize());
        Frames(3);
        EXPECT_FALSE(shown.IsCompleted());
        // Three frames did not end the routine. Fast forward is the signal that lets it finish,
        // and only then does the container go.
        visualization->SetFastForward(true);
        Frames(2);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_FALSE(container) << "the container goes at the end";
        EXPECT_EQ(particles->calls, c.particles) << c.amount;
        EXPECT_EQ(sent, c.sent) << c.amount;
    }
    // Each container is drawn 50 above the queue handed to Initialize, 3000 + 50, once for each of
    // the four cases.
    EXPECT_THAT(art->renderQueues, ElementsAre(3050, 3050, 3050, 3050));
    try {
        // This visualization works from a presenter; the form of Initialize that takes a bare
        // reward is refused with an error.
        visualization->Initialize(nullptr, std::make_shared<TestReward>(Kind::HardCurrency, 5, RewardData{}), 0);
        FAIL() << "no error";
    } catch (const Runtime::NotSupportedException& error) {
        EXPECT_EQ(error.Message(), "Not used, this method will be removed from the interface!");
    }
}

// ---- black pearls ----

TEST_F(FamilyVisualizationTest, PearlPartyArtShowsOnlyForMutablePearlsDuringThePartyAndGoesAtTheEnd) {
    std::vector<std::string> pearlUpdates;
    // Notes the mode as a number and the amount, so an update in mode 1 by five pearls reads
    // "1+5".
    events->RegisterHandler<FamilyWallets::UpdatePearlsVisually>([&](const FamilyWallets::UpdatePearlsVisually& e) {
        pearlUpdates.push_back(std::to_string(static_cast<int>(e.Mode)) + "+" + std::to_string(e.Amount));
    });
    auto* visualization = Make<FamilyHandout::GUIBlackPearlRewardVisualization>("pearls");
    visualization->SetServices({eventController});
    Engine::GameObject* artTemplate = Engine::GameObject::Create("party art");
    artTemplate->SetActive(false);
    visualization->m_pearlEventArtTemplate = artTemplate;
    Engine::Time::SetTimeScale(0.0f);  // the text goes out in real time

    struct Case {
        bool mutableAmount;
        bool partyRuns;
        bool artShown;
    };
    // The art needs both conditions, a mutable amount and a running party, so each is first tried
    // without the other. The same visualization serves all three cases.
    for (const Case& c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        // Ends the party of the case before; events would otherwise pile up over the loop.
        eventController->events.clear();
        if (c.partyRuns) {
            eventController->events.push_back(
                MakeEvent(Models::Events::EventType::BlackPearlParty,
                          std::make_shared<Models::Events::BlackPearlPartyEventConfiguration>(), {}));
        }
        visualization->Initialize(nullptr, Pearls(5, c.mutableAmount), 0);
        // Taken before the routine runs, because the art is destroyed along with the container at
        // the end and this reference is how the test sees it go.
        Engine::Ref<Engine::GameObject> partyArt(visualization->PartyArt());
        EXPECT_EQ(static_cast<bool>(partyArt), c.artShown) << c.mutableAmount << c.partyRuns;
        if (partyArt) {
            // The shown art must hang below the visualization, so that it moves and goes with it.
            EXPECT_EQ(partyArt->Transform()->Parent(), visualization->Transform());
        }
        Runtime::Task<bool> shown = Run(visualization->Visualize());
        visualization->SetFastForward(true);
        // Game time stands still here, so these frames finish the routine only because its text
        // fades in real time.
        Frames(4);
        ASSERT_TRUE(shown.IsCompletedSuccessfully()) << c.mutableAmount << c.partyRuns;
        EXPECT_FALSE(partyArt);
        EXPECT_FALSE(visualization->Container());
    }
    // One update for each case: the bar counts up whether or not the party art was shown.
    EXPECT_EQ(pearlUpdates.size(), 3u);
    EXPECT_EQ(pearlUpdates.front(), "1+5") << "the bar counts up by the amount";
}

// ---- time-limited rewards ----

TEST_F(FamilyVisualizationTest, ATimedRewardShowsTheLineOfItsTypeElseItsName) {
    auto* visualization = Make<FamilyHandout::TimedRewardVisualization>("timed");
    auto* label = Make<Engine::Widgets::Label>("received");
    visualization->m_receivedText = label;
    // Only one type has a line of its own. It takes the amount as {0}, giving "boost for 30
    // minutes"; the other type falls back to the reward's name, and the label must not keep the
    // line of the first reward.
    visualization->m_rewardReceivedTexts = {{Kind::InfiniteSagaEnergy, "Boost-Received"}};
    visualization->Initialize(nullptr, std::make_shared<TestReward>(Kind::InfiniteSagaEnergy, 30, RewardData{}), 0);
    EXPECT_EQ(label->Text(), "boost for 30 minutes");
    visualization->Initialize(nullptr, std::make_shared<TestReward>(Kind::InfiniteHearts, 30, RewardData{}), 0);
    EXPECT_EQ(label->Text(), "name");
}

// ---- avatars ----

class FamilyPicture final : public Engine::Behaviour, public ::Brask::Tezra::Profile::IPhotoOrAvatarWidget {
public:
    // Written as social/avatar/fallback, so "picture:/12/1" means avatar 12 with fallback 1.
    void SetPicture(const std::string& social, int32_t avatar, int32_t fallback) override {
        calls.push_back("picture:" + social + "/" + std::to_string(avatar) + "/" + std::to_string(fallback));
    }
    void SetFrame(const std::string& player, int32_t xp, int32_t season, bool placeholder) override {
        calls.push_back("frame:" + player + "/" + std::to_string(xp) + "/" + std::to_string(season) +
                        (placeholder ? "/placeholder" : ""));
    }
    void SetFrameLevel(int32_t) override {}
    // Both bases offer a Transform, and the port's is the one overridden here. The call has to
    // name Engine::Behaviour, because an unqualified one would call this method again without end.
    Engine::Transform* Transform() const override { return Engine::Behaviour::Transform(); }
    std::vector<std::string> calls;
};

TEST_F(FamilyVisualizationTest, AnAvatarShowsItsNumberWithThePlayersFrameAndAvatarZeroForOtherIdentifiers) {
    auto* visualization = Make<FamilyHandout::GUIAvatarRewardVisualization>("avatar");
    auto* picture = Make<FamilyPicture>("picture");
    visualization->m_avatar = picture;
    // The frame belongs to the player and not to the reward, so it comes from a function given as
    // a service.
    visualization->SetServices({[] { return FamilyHandout::GUIAvatarRewardVisualization::PlayerFrame{"p1", 320, 4}; }});
    visualization->Initialize(nullptr, std::make_shared<FamilyClasses::AvatarReward>("12", nullptr, nullptr), 0);
    EXPECT_THAT(picture->calls, ElementsAre("picture:/12/1", "frame:p1/320/4"));
    // An identifier counts as an avatar number only if the whole text is a number that fits. "7x"
    // has a letter after the digit and 99999999999 is beyond the int32 range, so both give avatar
    // 0 instead of an error.
    for (const char* identifier : {"crown", "", "7x", "99999999999"}) {
        picture->calls.clear();
        visualization->Initialize(nullptr, std::make_shared<FamilyClasses::AvatarReward>(identifier, nullptr, nullptr),
                                  0);
        EXPECT_EQ(picture->calls.front(), "picture:/0/1") << identifier;
    }
    Runtime::Task<bool> shown = Run(visualization->Visualize());
    // The avatar has no end of its own in these frames; it waits for fast forward.
    Frames(3);
    EXPECT_FALSE(shown.IsCompleted());
    visualization->SetFastForward(true);
    Frames(1);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

// ---- feather frenzy ----

class FamilyFrenzyContent final : public Engine::Behaviour, public ::Brask::Tezra::Events::IFeatherFrenzyVisualContent {
public:
    // The multiplier is cut to three characters, so 2.0 is written as "2.0" and not as "2.000000".
    void Init(const std::string& first, const std::string& second, float multiplier) override {
        inits.push_back(first + "/" + second + "/" + std::to_string(multiplier).substr(0, 3));
    }
    void SetAnimationSpeed(float value) override { speed = value; }
    std::vector<std::string> inits;
    float speed = 1.0f;
};

TEST_F(FamilyVisualizationTest, TheFrenzyCountdownShowsZeroAfterTheEndAndIsHiddenWithoutAFrenzy) {
    auto clock = std::make_shared<::Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>(
        Runtime::DateTime(2026, 6, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    Engine::GameObject* object = Engine::GameObject::Create("frenzy");
    // Sits on the same object as the visualization and is assigned to none of its fields; the
    // visualization has to find it there by itself.
    auto* content = object->AddComponent<FamilyFrenzyContent>();
    auto* visualization = object->AddComponent<FamilyHandout::GUIFeatherFrenzyEventRewardVisualization>();
    visualization->SetServices({eventController, clock});
    auto* timer = Make<Engine::Widgets::Label>("timer");
    visualization->m_timerMessage = timer;
    auto reward = std::make_shared<FamilyClasses::FeatherFrenzyEventReward>(30, 2.0f);

    // The clock stands at 12:00, so the frenzy ends at 12:05 and the countdown begins with five
    // minutes left.
    RunFrenzyUntil(clock->now + Runtime::TimeSpan::FromMinutes(5));
    visualization->Initialize(nullptr, reward, 0);
    // The first text passed is the key ending in Description2, the second the one ending in
    // Description. The test table does not list them, and they arrive unchanged.
    EXPECT_THAT(content->inits, ElementsAre("Local-FeatherFrenzy-Description2/Local-FeatherFrenzy-Description/2.0"));
    Frames(1);
    EXPECT_TRUE(timer->GameObject()->ActiveSelf());
    const std::string running = timer->Text();
    // Moves the clock to 12:07. The time left would be minus two minutes, and the label must show
    // the text for zero instead of a negative time.
    clock->now = clock->now + Runtime::TimeSpan::FromMinutes(7);  // two minutes past the end
    Frames(1);
    EXPECT_EQ(timer->Text(),
              "ends in " + ::Brask::Tezra::UI::GUIHelper::GetDesignedStringForOffer(Runtime::TimeSpan::Zero()));
    // Guards the check above: the label must really have changed, which it would not have if it
    // were written only in Initialize.
    EXPECT_NE(timer->Text(), running);

    visualization->SetFastForward(false);
    EXPECT_EQ(content->speed, 1.0f);
    // Fast forward speeds the art up to five times; switched off, it runs at the normal speed.
    visualization->SetFastForward(true);
    EXPECT_EQ(content->speed, 5.0f);

    // Initializing again without a frenzy has to clear the fast forward left on above and hide the
    // timer that still shows. The missing event is a warning and not an error, and it is logged
    // once.
    eventController->events.clear();
    visualization->Initialize(nullptr, reward, 0);
    EXPECT_FALSE(visualization->FastForward());
    EXPECT_FALSE(timer->GameObject()->ActiveSelf());
    size_t warnings = 0;
    for (const auto& entry : log.Entries())
        warnings +=
            entry.type == Engine::LogType::Warning && entry.message.find("No feather frenzy") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

// ---- eagle points ----

class FamilyFrameLevelling final : public Engine::Behaviour, public ::Brask::Tezra::Flock::IFrameLevellingUpWidget {
public:
    void Setup(int32_t xp) override { calls.push_back("setup:" + std::to_string(xp)); }
    // Starts two frames of levelling, which Update counts down. The visualization can thus see the
    // levelling begin and end without any real animation.
    void AddPoints(int32_t amount, std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer>) override {
        calls.push_back("add:" + std::to_string(amount));
        framesLevelling = 2;
    }
    bool FrameIsLevellingUp() const noexcept override { return framesLevelling > 0; }
    void Shutdown() override { calls.push_back("shutdown"); }
    void Update() override {
        if (framesLevelling > 0) --framesLevelling;
    }
    std::vector<std::string> calls;
    int framesLevelling = 0;
};

TEST_F(FamilyVisualizationTest, EaglePointsWaitInGameTimeAndReportTheLevellingUp) {
    std::vector<std::string> changes;
    events->RegisterHandler<::Brask::Tezra::Player::InventoryChangeEventArgs>(
        [&](const ::Brask::Tezra::Player::InventoryChangeEventArgs& e) {
            changes.push_back(std::to_string(e.HardCurrencyDelta) + " " + Runtime::EnumToString(e.CurrencyType));
        });
    auto* visualization = Make<FamilyHandout::GUIEaglePointRewardVisualization>("eagle");
    auto* frame = Make<FamilyFrameLevelling>("frame");
    visualization->m_frameLevellingUp = frame;
    // The total of 250 already includes the 40 points of the reward, so the frame is set up with
    // 250 - 40 = 210 and the 40 are added later in view.
    visualization->SetServices(
        {[] { return 250; }, [] { return FamilyHandout::GUIEaglePointRewardVisualization::PlayerPicture{}; }});
    std::vector<bool> levelling;
    auto subscription = visualization->LevellingUpActive().Subscribe([&](bool active) { levelling.push_back(active); });

    visualization->Initialize(nullptr, std::make_shared<FamilyClasses::EaglePointReward>(40), 0);
    EXPECT_THAT(frame->calls, ElementsAre("setup:210"));
    // The inventory change is announced in Initialize, before the routine has started.
    EXPECT_THAT(changes, ElementsAre("40 AquilorPoints"));
    Runtime::Task<bool> shown = Run(visualization->Visualize());

    // Thirty frames without game time must bring nothing. With real time the first wait of one
    // second would be over by then.
    Engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_TRUE(levelling.empty()) << "game time stands still";
    Engine::Time::SetTimeScale(1.0f);
    Frames(11);  // 1 s
    // The levelling is reported as active before the points are given. A listener that holds
    // something back meanwhile must therefore act on the flag and not on the widget.
    EXPECT_THAT(levelling, ElementsAre(true));
    EXPECT_THAT(frame->calls, ElementsAre("setup:210"));
    Frames(6);  // the 0.5 s give delay, then two frames of levelling
    EXPECT_THAT(frame->calls, ElementsAre("setup:210", "add:40"));
    // Enough frames for the two frames of levelling to run out, after which the flag goes back to
    // false. The routine itself still waits for fast forward.
    Frames(4);
    EXPECT_THAT(levelling, ElementsAre(true, false));
    EXPECT_FALSE(shown.IsCompleted());
    visualization->SetFastForward(true);
    Frames(2);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // The widget is shut down once and as the last step, after the points were added.
    EXPECT_THAT(frame->calls, ElementsAre("setup:210", "add:40", "shutdown"));
}

// ---- feathers ----

class FamilyCardLevelling final : public Engine::Behaviour, public ::Brask::Tezra::Flock::ICardLevellingUpWidget {
public:
    void SetupCard(const std::string& bird, int32_t start, int32_t give) override {
        calls.push_back(bird + ":" + std::to_string(start) + "+" + std::to_string(give));
    }
    void AddTokens(int32_t amount, std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer>) override {
        calls.push_back("add:" + std::to_string(amount));
    }
    // Reports no levelling, so the visualization has nothing to wait for after the tokens are
    // added.
    bool CardIsLevellingUp() const noexcept override { return false; }
    void Shutdown() override { calls.push_back("shutdown"); }
    void DestroyVisuals() override { calls.push_back("destroy"); }
    std::vector<std::string> calls;
};

TEST_F(FamilyVisualizationTest, FeathersFillTheCardAndShowTheFrenzyNoteOnlyWhileAFrenzyRuns) {
    auto* visualization = Make<FamilyHandout::GUIFeatherRewardVisualization>("feathers");
    auto* card = Make<FamilyCardLevelling>("card");
    visualization->m_cardLevellingUp = card;
    Engine::GameObject* note = Engine::GameObject::Create("note");
    visualization->m_eventContainer = note;
    auto* label = Make<Engine::Widgets::Label>("frenzy");
    visualization->m_featherFrenzyLabel = label;
    // The function answers how many feathers the player holds of a bird, 130 whatever the bird,
    // with the reward already counted in.
    visualization->SetServices({[](const std::string&) { return 130; }, eventController, tuning});
    // The reward reads the event controller itself, so the same 15 feathers count as 30 while a
    // frenzy with multiplier 2 is in the list.
    auto feathers = [this](int32_t amount) {
        return std::make_shared<FamilyClasses::FeatherReward>(amount, "DarEzid", "DarEzid", nullptr, nullptr,
                                                              eventController, tuning, nullptr, nullptr, true);
    };

    RunFrenzyUntil(Runtime::DateTime::MaxValue());
    visualization->Initialize(nullptr, feathers(15), 0);  // 30 with the frenzy
    EXPECT_TRUE(note->ActiveSelf());
    // Built from two lines of the table: the text for the multiplier, "double", is put into
    // "frenzy {0}".
    EXPECT_EQ(label->Text(), "frenzy double");
    Runtime::Task<bool> shown = Run(visualization->Visualize());
    visualization->SetFastForward(true);
    Frames(3);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    // The card starts at 130 - 30 = 100 and gets the multiplied 30. It is shut down before its
    // visuals are destroyed.
    EXPECT_THAT(card->calls, ElementsAre("DarEzid:100+30", "add:30", "shutdown", "destroy"));
    EXPECT_FALSE(note->ActiveSelf());

    eventController->events.clear();
    // Switched on by hand to stand for a note that is still showing, since the routine above has
    // already hidden it.
    note->SetActive(true);
    visualization->Initialize(nullptr, feathers(15), 0);
    EXPECT_FALSE(note->ActiveSelf()) << "the note of the last reward does not stay";

    // A frenzy that does not multiply has no multiplier text: no note, and the reward still shows.
    RunFrenzyUntil(Runtime::DateTime::MaxValue(), 1.0f);
    EXPECT_NO_THROW(visualization->Initialize(nullptr, feathers(15), 0));
    EXPECT_FALSE(note->ActiveSelf());
}

// ---- local events ----

constexpr const char* kFamilyLocalEventController = R"({
  "clips": [{"name": "In", "length": 1, "loop": false}],
  "layers": [{"name": "Base Layer", "defaultState": "Hidden",
              "states": [{"name": "Hidden", "clip": "In"}, {"name": "LocalEventVisualizationIn", "clip": "In"}]}]
})";

// The entry state plays a clip of one second, and the event may end only when that second has
// passed, even if the player wants to go on earlier.
TEST_F(FamilyVisualizationTest, ALocalEventEndsOnContinueOnlyOnceItsEntryHasPlayedInGameTime) {
    auto* visualization = Make<FamilyHandout::GUIBlackPearlEventRewardVisualization>("party");
    auto* animator = Make<Engine::Animator>("party art");
    animator->SetController(Engine::RuntimeAnimatorController::Parse(kFamilyLocalEventController, "Party"));
    // The animator sits on an object of its own and reaches the visualization only through this
    // field.
    visualization->m_animator = animator;
    visualization->Initialize(nullptr, std::make_shared<TestReward>(Kind::BlackPearlPartyEvent, 1, RewardData{}), 0);
    Runtime::Task<bool> shown = Run(visualization->Visualize());
    Frames(1);
    EXPECT_THAT(sent, ElementsAre("sound"));
    EXPECT_EQ(animator->GetCurrentStateName(0), "LocalEventVisualizationIn");
    // Asked for during the entry, so the request has to be remembered until the clip is over.
    visualization->SetFastForward(true);
    Engine::Time::SetTimeScale(0.0f);
    // At a tenth of a second for each frame this is two seconds of real time, twice the length of
    // the clip, and still nothing may end.
    Frames(20);
    EXPECT_FALSE(shown.IsCompleted()) << "the entry's second counts game time";
    Engine::Time::SetTimeScale(1.0f);
    // Now 1.2 seconds of game time pass, enough for the clip and for the request made earlier to
    // take effect.
    Frames(12);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

// ---- jackpot egg ----

class FamilyFakeCard final : public ::Brask::Tezra::RezidEdUrereru::GUIMadnessCard {
public:
    // The card starts hidden below the slot it is given. The false passed to SetParent asks to
    // keep its local placement rather than its place in the world.
    explicit FamilyFakeCard(Engine::Transform* parent) : m_object(Engine::GameObject::Create("card")) {
        m_object->Transform()->SetParent(parent, false);
        m_object->SetActive(false);
    }
    Engine::GameObject* GameObject() override { return m_object.Get(); }
    Engine::GameObject* Button() override { return nullptr; }
    Engine::GameObject* ButtonA() override { return nullptr; }
    // The parameter hides the field of the same name, hence the explicit this.
    void Init(int32_t renderQueue, std::optional<Engine::Color>) override { this->renderQueue = renderQueue; }
    void CaptureScale() override {}
    void ResetAndShowBack() override {}
    void ScaleUpBack(float) override {}
    // Takes no time: it notes the reward and the arguments and returns at once, so only the
    // visualization's own waits count. With focus off, duration 0 and rarity 12 the note reads
    // "0.0 12".
    Engine::Routine Move(Engine::Transform*, float duration, std::function<void()>, bool inFocus,
                         ::Brask::Tezra::RezidEdUrereru::GachaCardContent content,
                         Models::Rewards::RewardRarity rarity) override {
        front = content.Reward();
        moved = std::to_string(duration).substr(0, 3) + (inFocus ? " focus " : " ") +
                std::to_string(static_cast<int>(rarity));
        co_return;
    }
    Runtime::Task<void> MoveAsync(Engine::Transform*, float, std::function<void()>, bool,
                                  ::Brask::Tezra::RezidEdUrereru::GachaCardContent,
                                  Models::Rewards::RewardRarity) override {
        return Runtime::CompletedTask();
    }
    void FlipCardFront() override {}
    void ShowFront() override {}
    void SpawnCardFrontForReward(int32_t, RewardPtr, bool, const Rewards::RewardDisplayContext&) override {}
    void SetDuplicateTextActive(bool, const std::string&) override {}
    void AddToRenderQueue(int32_t) override {}
    void SetRenderQueue(int32_t) override {}
    Engine::Routine ReplaceDuplicateCostume(RewardPtr, float) override { co_return; }
    Runtime::Task<bool> ReplaceDuplicateCostumeAsync(RewardPtr, float, bool) override {
        return Runtime::FromResult(false);
    }
    void HideRevealEffect() override {}
    void SetExtraFoodReward(Rewards::RewardPtr) override {}

    int32_t renderQueue = 0;
    RewardPtr front;
    std::string moved;

private:
    Engine::Ref<Engine::GameObject> m_object;
};

// Keeps a share in each card, so a test can still ask about a card after the visualization has
// dropped it. The list grows over several eggs and is not cleared between them.
class FamilyFakeCards final : public ::Brask::Tezra::RezidEdUrereru::IGUIMadnessCardFactory {
public:
    std::shared_ptr<::Brask::Tezra::RezidEdUrereru::GUIMadnessCard> Create(Engine::Transform* parent) override {
        auto card = std::make_shared<FamilyFakeCard>(parent);
        made.push_back(card);
        return card;
    }
    std::vector<std::shared_ptr<FamilyFakeCard>> made;
};

class FamilyEggContents final : public Rewards::JackpotEgg::IJackpotEggController {
public:
    // Both lists of contents answer with the same rewards, whichever way the egg asks.
    Rewards::RewardList GetJackpotRewards(const std::string&, bool) override { return rewards; }
    int32_t GetJackpotEggIndex() override { return 0; }
    int32_t GetDailyJackpotRewardAmount() override { return 0; }
    Rewards::RewardList GetDailyJackpotRewards(bool) override { return rewards; }
    void RefreshRandomDailyJackpotRewardIndex() override {}
    int32_t GetRandomJackpotRewardIndex() override { return 0; }
    Rewards::RewardList rewards;
};

// The clips loop, so no state ends by itself, and each change the test sees was ordered by the
// visualization.
constexpr const char* kEggController = R"({
  "clips": [{"name": "Clip", "length": 1, "loop": true}],
  "layers": [{"name": "Base Layer", "defaultState": "Closed",
              "states": [{"name": "Closed", "clip": "Clip"}, {"name": "Open", "clip": "Clip"},
                         {"name": "Idle", "clip": "Clip"}, {"name": "ResetTreasureEgg", "clip": "Clip"}]}]
})";

TEST_F(FamilyVisualizationTest, AJackpotEggShowsACardPerSlotWhileBothLastAndContinueEndsTheOpening) {
    auto cards = std::make_shared<FamilyFakeCards>();
    auto contents = std::make_shared<FamilyEggContents>();
    auto* visualization = Make<FamilyHandout::GUIJackpotEggRewardVisualization>("egg");
    visualization->SetServices({cards});
    auto* egg = Make<Engine::Animator>("egg art");
    egg->SetController(Engine::RuntimeAnimatorController::Parse(kEggController, "Egg"));
    visualization->m_eggAnimator = egg;
    // Three seconds of opening, long compared with the few frames the test runs, so an early end
    // can come only from fast forward.
    visualization->m_openAnimationLength = 3.0f;
    for (const char* slot : {"slot0", "slot1"})
        visualization->m_rewardCardParents.push_back(Engine::GameObject::Create(slot)->Transform());
    // Refills the shared contents before the egg is built and consumed, so whichever step asks the
    // controller gets the new rewards. Consuming it with a gift source comes before the
    // visualization sees the egg.
    auto egg3 = [&](size_t count) {
        contents->rewards.clear();
        for (size_t i = 0; i < count; ++i) contents->rewards.push_back(Tagged("in" + std::to_string(i)));
        auto reward = std::make_shared<FamilyClasses::JackpotEggReward>(1, false, contents, "Egg1");
        reward->Consume(Source(RewardSource::GiftReward), nullptr);
        return reward;
    };

    visualization->Initialize(nullptr, egg3(3), 4000);
    // Three rewards meet two slots: the number of cards is the smaller of the two, and the third
    // reward has no card.
    ASSERT_EQ(cards->made.size(), 2u) << "one card per slot";
    EXPECT_EQ(cards->made[0]->renderQueue, 4000);
    // The queue falls by 7 from the first card to the next, 4000 - 7 = 3993, so the first card is
    // drawn over the second.
    EXPECT_EQ(cards->made[1]->renderQueue, 3993);
    EXPECT_EQ(cards->made[1]->GameObject()->Transform()->Parent(), visualization->m_rewardCardParents[1].Get());
    Runtime::Task<bool> shown = Run(visualization->Visualize());
    std::vector<std::string> states;
    // Advances one frame at a time and notes a state only when it differs from the last one, so
    // the list holds the order of states without their length.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const std::string state = egg->GetCurrentStateName(0);
            if (states.empty() || states.back() != state) states.push_back(state);
        }
    };
    step(5);
    // The cards are moved within the first half second, while the egg is still opening.
    EXPECT_EQ(cards->made[0]->moved, "0.0 12");
    EXPECT_EQ(cards->made[1]->front, contents->rewards[1]);
    EXPECT_FALSE(shown.IsCompleted()) << "0.5 s of 3 s";
    visualization->SetFastForward(true);
    step(4);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // The egg is put back into its reset state before the routine ends, ready for the next reward.
    EXPECT_THAT(states, ElementsAre("Open", "Idle", "ResetTreasureEgg"));

    // Reused: the cards of the last egg go; one reward leaves the second slot empty. The opening
    // time counts real time.
    Engine::Ref<Engine::GameObject> oldCard(cards->made[0]->GameObject());
    visualization->Initialize(nullptr, egg3(1), 4000);
    // The old card may go only with the next frame, so it is checked after one has passed.
    Frames(1);
    EXPECT_FALSE(oldCard);
    EXPECT_EQ(visualization->Cards().size(), 1u);
    Engine::Time::SetTimeScale(0.0f);
    Runtime::Task<bool> again = Run(visualization->Visualize());
    // Without fast forward and without game time, 35 frames are 3.5 seconds of real time, just
    // over the three seconds of opening.
    Frames(35);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

// ---- reuse ----

TEST_F(FamilyVisualizationTest, EachMemberRefusesARewardOfAnotherClass) {
    // The kind is Avatar and so even fits the first member. What the members ask for is the class
    // of the reward, and a matching kind is not enough.
    RewardPtr other = std::make_shared<TestReward>(Kind::Avatar, 1, RewardData{});
    std::vector<FamilyHandout::IRewardHandoutVisualization*> members = {
        Make<FamilyHandout::GUIAvatarRewardVisualization>("avatar"),
        Make<FamilyHandout::GUIBlackPearlRewardVisualization>("pearls"),
        Make<FamilyHandout::GUISpellRewardVisualization>("spell"),
        Make<FamilyHandout::GUIFeatherRewardVisualization>("feathers"),
        Make<FamilyHandout::GUIFeatherFrenzyEventRewardVisualization>("frenzy"),
        Make<FamilyHandout::GUIJackpotEggRewardVisualization>("egg")};
    for (FamilyHandout::IRewardHandoutVisualization* member : members) {
        EXPECT_THROW(member->Initialize(nullptr, other, 0), Runtime::InvalidCastException)
            << member->gameObject()->Name();
    }
    // The class is checked before any container is made, so a refused reward leaves nothing behind
    // to clean up.
    EXPECT_TRUE(art->renderQueues.empty()) << "nothing is made for a reward that cannot be shown";
}

}  // namespace

namespace {

// The members are built from object templates by name, their widgets found through the ports.
TEST_F(FamilyVisualizationTest, AnEaglePointTemplateWiresItsWidgetsThroughThePorts) {
    // The registrations must come before the template is built, because it refers to its
    // components by these names.
    FamilyHandout::RegisterHandoutVisualizationComponents();
    Engine::ComponentRegistry::Register<FamilyFrameLevelling>("Tests.FamilyFrameLevelling");
    Engine::ComponentRegistry::Register<FamilyPicture>("Tests.FamilyPicture");
    // The two widget fields hold names of child objects, while the fields in the class have the
    // types of the ports. Building the template has to find the child and then the component on it
    // that implements the port.
    constexpr const char* kTemplate = R"({
      "name": "EaglePoints",
      "components": [{"type": "GUIEaglePointRewardVisualization",
                      "fields": {"m_frameLevellingUp": "Frame", "m_photoOrAvatar": "Picture",
                                 "m_giveTokensDelay": 0.25}}],
      "children": [{"name": "Frame", "components": [{"type": "Tests.FamilyFrameLevelling"}]},
                   {"name": "Picture", "components": [{"type": "Tests.FamilyPicture"}]}]
    })";
    Engine::GameObject* root = Engine::Templates::InstantiateText(kTemplate, "EaglePoints");
    auto* visualization = root->GetComponent<FamilyHandout::GUIEaglePointRewardVisualization>();
    ASSERT_NE(visualization, nullptr);
    // 0.25 has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(visualization->m_giveTokensDelay, 0.25f);
    // With a total of 90 and a reward of 10 the frame is set up at 80, the same reckoning as in
    // the test with widgets assigned by hand.
    visualization->SetServices({[] { return 90; },
                                [] {
                                    return FamilyHandout::GUIEaglePointRewardVisualization::PlayerPicture{"fb", 3, 1};
                                }});
    visualization->Initialize(nullptr, std::make_shared<FamilyClasses::EaglePointReward>(10), 0);
    // Fetched by way of the object tree and not from the visualization, so the recorded calls
    // prove that the fields point at the widgets of this very template.
    auto* frame = root->Transform()->Find("Frame")->GameObject()->GetComponent<FamilyFrameLevelling>();
    auto* picture = root->Transform()->Find("Picture")->GameObject()->GetComponent<FamilyPicture>();
    EXPECT_THAT(frame->calls, ElementsAre("setup:80"));
    EXPECT_THAT(picture->calls, ElementsAre("picture:fb/3/1"));
}

}  // namespace
