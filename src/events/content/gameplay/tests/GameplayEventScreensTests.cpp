// The gameplay event's result screen, the hat adventure's information button and the completion
// screen with its flock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "costumes/loading/CostumeLoading.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/gameplay/GUIGameplayCompletionScreen.h"
#include "events/content/gameplay/GUIGameplayEventResultScreen.h"
#include "events/content/tests/ContentTestSupport.h"
#include "flock/ports/saga/GuestBirdSelection.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "tezra/BuildPaths.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/tests/UIHelperFakes.h"
#include "ui/widgets/GUIFlairBanner.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::Events::Gameplay::Testing {
namespace {

namespace ScreensTestsModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using ScreensTestsModels::EventType;

// Both ways of posting go into one list in the order they happen, so a test can check sequence and
// count together. The action of the second form is not kept.
class ScreensTestsAudio final : public Audio::IAudioEventPoster {
public:
    void PostEvent(const std::string& eventName) override { posts.push_back(eventName); }
    void PostEventAction(const std::string& eventName, Audio::AudioEventAction) override { posts.push_back(eventName); }
    std::vector<std::string> posts;
};

// Fills the screens' banner, flock and label fields with fresh objects.
struct ScreensTestsWire {
    // SceneFields calls this object once per field, and the field's type picks the overload; the
    // field name is ignored. Banners are collected in the order the screen lists them, so index 0
    // is the title and index 1 the info text. For the other kinds only the last one made is kept.
    std::vector<Run::GUIFlairBanner*> banners;
    UI::VisualBirdFlock* flock = nullptr;
    Engine::Widgets::Label* label = nullptr;
    Engine::PlayTween* tween = nullptr;
    UI::GUI::Button* button = nullptr;

    void operator()(const char*, Engine::Ref<Run::GUIFlairBanner>& field) {
        auto* object = Engine::GameObject::Create("Banner");
        auto* banner = object->AddComponent<Run::GUIFlairBanner>();
        // The banner needs a label of its own to write its message to, so one is added on the same
        // object.
        banner->m_label = object->AddComponent<Engine::Widgets::Label>();
        banners.push_back(banner);
        field = banner;
    }
    void operator()(const char*, Engine::Ref<UI::VisualBirdFlock>& field) {
        flock = Engine::GameObject::Create("Flock")->AddComponent<UI::VisualBirdFlock>();
        field = flock;
    }
    void operator()(const char*, Engine::Ref<Engine::Widgets::Label>& field) {
        label = Engine::GameObject::Create("Message")->AddComponent<Engine::Widgets::Label>();
        field = label;
    }
    void operator()(const char*, Engine::Ref<Engine::PlayTween>& field) {
        tween = Engine::GameObject::Create("Tween")->AddComponent<Engine::PlayTween>();
        field = tween;
    }
    void operator()(const char*, Engine::Ref<UI::GUI::Button>& field) {
        button = Engine::GameObject::Create("Info")->AddComponent<UI::GUI::Button>();
        field = button;
    }
    // Each float field gets the same number, whether it is a delay or a wait. `seconds` must be
    // changed before SceneFields runs, as the value is copied here.
    void operator()(const char*, float& field) { field = seconds; }
    float seconds = 0.5f;
    // Takes the field types without an overload of their own and leaves them as they are. An exact
    // non-template match is preferred, so it does not swallow the kinds handled above.
    template <class U>
    void operator()(const char*, U&) {}
};

// Shared ground for the screens: recorded audio, a coordinator in the locator, a small text table
// and a popup stack.
class GameplayEventScreensTest : public EngineTests::EngineTest {
protected:
    GameplayEventScreensTest() {
        Audio::AudioManagerPort::Bind(audio);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        // Only these three texts are translated. A key that is not in the table comes back as
        // itself, so the tests expect bare keys such as "Clan-Event-Level-Failed" next to
        // formatted texts such as "Won level 2".
        localization->texts = {{"Mini-Map-Win-Screen-Description", "Won level {0}"},
                               {"Mini-Map-Loose-Screen-Description", "Lost level {0}"},
                               {"Mini-Map-Completed", "{0} completed"}};
    }
    ~GameplayEventScreensTest() override {
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        // The port and the locator outlive the test, so both are emptied before the next fixture
        // binds its own.
        Audio::AudioManagerPort::Bind(nullptr);
    }

    // Advances the loop in whole frames until the time is reached, so it may run up to about a
    // frame over. Each call starts counting from zero, and calls in a row add up; the tests keep
    // their checks well away from the exact moments for that reason.
    void RunSeconds(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) loop.Step(kFrame);
    }

    std::shared_ptr<ScreensTestsAudio> audio = std::make_shared<ScreensTestsAudio>();
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // Built from the coordinator, so it has to stay declared after it. The root function gives
    // null: the screens here need no parent.
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    Events::Testing::ContentEvents events;
};

// Every set's line-up puts "<set>Bird" on the tiles.
class ScreensTestsCostumeLoader final : public Costumes::ICostumeLoader {
public:
    Runtime::Task<bool> LoadCostumes() override { return Runtime::FromResult(true); }
    std::vector<std::string> ListAvailableSets() override { return {}; }
    Costumes::CostumeSetMap GetAvailableCostumeSets() override { return {}; }
    std::shared_ptr<Engine::Texture2D> GetTexture(
        const std::string&, const std::string&,
        ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier) override {
        return nullptr;
    }
    std::shared_ptr<Brask::Frameworks::Assets::TextAsset> GetLocalization(const std::string&) override {
        return nullptr;
    }
    // Only the tile bird is filled in. With the set "Pirates" it is "PiratesBird", so a screen
    // showing the set id in place of the bird would be noticed.
    Costumes::HatSetLineUpConfiguration GetLineUpConfiguration(const std::string& setId) override {
        Costumes::HatSetLineUpConfiguration lineUp;
        lineUp.m_adventureTab.BirdOnTiles = setId + "Bird";
        return lineUp;
    }
    std::vector<std::string> GetLatestCostumesLoaded() override { return {}; }
};

// Runs one screen per case through init, show, delay and back. The cases cover a configuration
// with its own texts, one with a bird, one whose bird comes from the costume line-up and one with
// no bird.
TEST_F(GameplayEventScreensTest, TheResultScreenShowsTheEventsBirdAndWritesTheBannersOfItsOutcomeAfterTheDelay) {
    auto goldenPig = std::make_shared<ScreensTestsModels::GameplayGoldenPigEventConfiguration>();
    goldenPig->BirdIdentifier = "Pig";
    auto singleBird = std::make_shared<ScreensTestsModels::GameplaySingleBirdEventConfiguration>();
    singleBird->BirdIdentifier = "Bomb";
    auto other = std::make_shared<ScreensTestsModels::TenthAnniversaryEventConfiguration>();
    auto costume = std::make_shared<ScreensTestsModels::GameplayTOFCostumeEventConfiguration>();
    costume->SetHatSetId("Pirates");
    // One row: what goes into the screen, then the bird, set, two banner texts and whether the
    // failure sound is expected.
    struct Case {
        std::shared_ptr<const ScreensTestsModels::GameplayEventConfiguration> event;
        bool won;
        const char* bird;
        const char* set;
        const char* title;
        const char* info;
        bool failSound;
    };
    // The golden pig has its own info keys for both outcomes, while the others use the general
    // text with the level put in. The last row names no bird, so the screen falls back to DarEzid.
    // The failure sound goes with the lost rows only.
    for (const Case& c :
         {Case{goldenPig, false, "Pig", "", "Clan-Event-Level-Failed", "GoldenPigChallenge-Fail-Text", true},
          Case{goldenPig, true, "Pig", "", "Mini-Map-Win-Screen-Header", "GoldenPigChallenge-Complete-Text", false},
          Case{singleBird, true, "Bomb", "", "Mini-Map-Win-Screen-Header", "Won level 2", false},
          Case{costume, true, "PiratesBird", "Pirates", "Mini-Map-Win-Screen-Header", "Won level 2", false},
          Case{other, false, "DarEzid", "", "Clan-Event-Level-Failed", "Lost level 2", true}}) {
        // The recorder belongs to the fixture, so it is emptied for each case; otherwise the sound
        // count of a won case would include an earlier loss.
        audio->posts.clear();
        ScreensTestsWire wire;
        auto* screen = MakeWith<GUIGameplayEventResultScreen>("Result");
        GUIGameplayEventResultScreen::SceneFields(wire, *screen);
        // Must come before Init, where the shown bird is chosen: the costume case needs the loader
        // to turn its set into a bird.
        screen->SetServices({std::make_shared<ScreensTestsCostumeLoader>(), localization});
        // The 2 is the level that appears in "Won level 2" and "Lost level 2".
        screen->Init(std::make_shared<GUIGameplayEventResultScreen::InitContext>(2, c.won, c.event), *stack);
        EXPECT_EQ(screen->ShownBird(), c.bird);
        EXPECT_EQ(screen->ShownSet(), c.set);
        screen->Show();
        EXPECT_EQ(audio->posts.size(), c.failSound ? 1u : 0u) << c.info;
        // Stops here if the screen lists another number of banners, since both indices are read
        // below.
        ASSERT_EQ(wire.banners.size(), 2u);
        EXPECT_EQ(wire.banners[0]->Message(), "") << "the texts wait for the delay";
        // Just past the 0.5 seconds that the wiring put into the screen's float fields.
        RunSeconds(0.6);
        EXPECT_EQ(wire.banners[0]->Message(), c.title);
        EXPECT_EQ(wire.banners[1]->Message(), c.info);
        // Takes the screen off and runs a frame before the next case uses the same stack.
        screen->Back();
        loop.Step(kFrame);
    }
}

// Uses the template from the asset folder instead of hand-made fields, so it also shows that the
// template and the registered types fit together.
TEST_F(GameplayEventScreensTest, TheServiceShowsTheShippedScreenAndAnswersItsIdleTime) {
    // The template refers to its components by name, so the types have to be registered before it
    // is instantiated.
    Engine::RegisterUiComponents();
    Engine::ComponentRegistry::Register<GUIGameplayEventResultScreen>("GUIGameplayEventResultScreen");
    Engine::ComponentRegistry::Register<Run::GUIFlairBanner>("GUIFlairBanner");
    Engine::ComponentRegistry::Register<UI::VisualBirdFlock>("VisualBirdFlock");
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    // The service takes a function and not the stack itself, so it can be given one that has no
    // stack to offer, as further down.
    GameplayEventResultScreens screens([this] { return stack.get(); });
    auto event = std::make_shared<ScreensTestsModels::TenthAnniversaryEventConfiguration>();
    std::optional<float> idle = screens.ShowGameplayEventResultScreen(3, true, event);
    // The template has been loaded by now, so the resource root can be put back before any check
    // ends the test early.
    Engine::Resources::SetRoot("");
    ASSERT_TRUE(idle.has_value());
    EXPECT_EQ(*idle, 3.0f);
    auto* shown = stack->Find<GUIGameplayEventResultScreen>();
    ASSERT_NE(shown, nullptr);
    // The anniversary configuration names no bird, so the default is shown here too.
    EXPECT_EQ(shown->ShownBird(), "DarEzid");

    // The room reward popup from its template: the client's template tests.
    GameplayEventResultScreens without([]() -> UI::IFullScreenPopupStack* { return nullptr; });
    // With no stack to open on, this call answers with no idle time and the next with no popup;
    // neither throws.
    EXPECT_FALSE(without.ShowGameplayEventResultScreen(1, false, event).has_value());
    EXPECT_EQ(without.ShowBootcampRoomRewardPopup(1, 2, std::nullopt), nullptr);
}

// A popup that stays open until the test completes `closed`, which makes it possible to look at
// the layer while the press is still running.
class ScreensTestsMoreInfo final : public Social::IMoreInfoPopups {
public:
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest request) override {
        requests.push_back(request);
        return closed.Task();
    }
    std::vector<Social::MoreInfoPopupRequest> requests;
    // One source serves each ShowAsync call, so after it is completed a further popup would end at
    // once.
    Runtime::TaskCompletionSource<void> closed;
};

// Checks three event kinds that hide the button, then one that shows it, and follows its press to
// the end.
TEST_F(GameplayEventScreensTest, OnlyTheHatAdventureShowsTheInformationButtonWhosePressEndsWithThePopup) {
    // The layer is pushed and handed to the handler as well, because the press runs as an
    // operation on it.
    auto layer = std::make_shared<UI::UIInteractionLayer>("Hub");
    coordinator->PushLayer(layer);
    for (EventType type :
         {EventType::GameplayTOFCostumeEvent, EventType::GameplaySingleBirdEvent, EventType::GameplayGuestBirdsEvent}) {
        ScreensTestsWire wire;
        auto* handler = MakeWith<GUIGameplayEventInfoHandler>("Info");
        GUIGameplayEventInfoHandler::SceneFields(wire, *handler);
        handler->Initialize(layer, events.Add(type, "{}"));
        EXPECT_FALSE(wire.button->GameObject()->ActiveSelf()) << static_cast<int>(type);
    }

    ScreensTestsWire wire;
    auto* handler = MakeWith<GUIGameplayEventInfoHandler>("Info");
    GUIGameplayEventInfoHandler::SceneFields(wire, *handler);
    auto moreInfo = std::make_shared<ScreensTestsMoreInfo>();
    // Given before the press, which asks it to open the information popup.
    handler->SetMoreInfoPopups(moreInfo);
    handler->Initialize(layer, events.Add(EventType::GameplayTOFEvolutionEvent, "{}"));
    EXPECT_TRUE(wire.button->GameObject()->ActiveSelf());
    // No frame is run after the click: the request and the layer's operation have to be there at
    // once.
    wire.button->PerformClick();
    ASSERT_EQ(moreInfo->requests.size(), 1u);
    EXPECT_EQ(moreInfo->requests[0].Type, Social::InfoPopupType::EvolutionEvent);
    EXPECT_EQ(moreInfo->requests[0].HeaderKey, "Clan-Event-Information-Header");
    ASSERT_TRUE(layer->CurrentOperation);
    EXPECT_FALSE(layer->CurrentOperation->HasFinished()) << "the press holds the layer while the popup is open";
    moreInfo->closed.SetResult();
    // Completing the popup's task is not enough by itself; the waiting press is given a frame to
    // continue and finish its operation.
    loop.Step(kFrame);
    EXPECT_TRUE(layer->CurrentOperation->HasFinished());
}

// Always has "Guest" selected, a name that appears in no event data, so seeing it proves the bird
// came from the player's selection.
class ScreensTestsGuestBirds final : public Saga::IGuestBirdSelection {
public:
    std::string GetSelectedGuestBird() const override { return "Guest"; }
    Saga::GuestBirdSelectionCardState GetGuestBirdSelectionState(const std::string&) override { return {}; }
    bool IsGuestBirdUnlocked(const std::string&) override { return true; }
};

// Each case hands an event to a fresh flock and handler, then checks three things together:
// whether the flock was set up, which single bird is shown and whether a visual exists.
TEST_F(GameplayEventScreensTest, TheCompletionFlockFollowsTheEventKindAndACostumeAdventureLeavesItAlone) {
    auto guests = std::make_shared<ScreensTestsGuestBirds>();
    struct Case {
        EventType type;
        const char* data;
        const char* bird;
        bool flockBuilt;
    };
    // The first two take the bird from the event data, the third from the guest selection. The
    // anniversary event builds a flock that is no single bird, so its expected bird is empty
    // although a visual exists. The costume event has neither flock nor visual.
    for (const Case& c : {Case{EventType::GameplaySingleBirdEvent, R"({"BirdIdentifier":"Bomb"})", "Bomb", true},
                          Case{EventType::GamePlayFeatherMeter, R"({"BirdIdentifier":"Stella"})", "Stella", true},
                          Case{EventType::GameplayGuestBirdsEvent, "{}", "Guest", true},
                          Case{EventType::TenthAnniversaryEvent, "{}", "", true},
                          Case{EventType::GameplayTOFCostumeEvent, R"({"HatSetId":"Pirates"})", "", false}}) {
        auto* flock = MakeWith<UI::VisualBirdFlock>("Flock");
        auto* at = Make("BirdAt")->Transform();
        GuiGameplayEventVisualCompletionHandler handler;
        handler.SetVisualFlock(flock, events.Add(c.type, c.data), guests, at);
        EXPECT_EQ(flock->Initiated(), c.flockBuilt) << c.data;
        // The cast gives null both for no visual and for one of another kind. Either way the bird
        // is compared as an empty string, and the last check tells the two apart.
        const auto* single =
            dynamic_cast<const GuiGameplaySingleBirdEventVisualCompletion*>(handler.EventVisualCompletion());
        EXPECT_EQ(single != nullptr ? single->ShownBird() : std::string(), c.bird) << c.data;
        EXPECT_EQ(handler.EventVisualCompletion() != nullptr, c.flockBuilt) << c.data;
    }
}

// Follows one run on a clock of small steps. The checks fall at about 0, 0.4, 0.6, 0.9, 1.1 and
// 1.2 seconds after Init.
TEST_F(GameplayEventScreensTest, TheCompletionScreenWhooshesAtOnceConfettiAfterHalfASecondAndExitsAfterItsWait) {
    ScreensTestsWire wire;
    // Set before SceneFields copies it into the screen, so the exit wait is one second here and
    // not the usual half.
    wire.seconds = 1.0f;
    auto* screen = MakeWith<GUIGameplayCompletionScreen>("Completion");
    GUIGameplayCompletionScreen::SceneFields(wire, *screen);
    screen->SetLocalization(localization);
    int exits = 0;
    // Counted instead of flagged, so that a second exit call would be noticed.
    screen->SetExited([&exits] { ++exits; });
    IGUIGameplayCompletionScreen& port = *screen;
    // A costume event leaves the flock alone, which lets this test run without guest or bird data.
    port.Init(nullptr, events.Add(EventType::GameplayTOFCostumeEvent, R"({"HatSetId":"Pirates"})"));
    // The name put into "{0} completed" is itself a key missing from the table, so it appears
    // untranslated.
    EXPECT_EQ(wire.label->Text(), "Mini-Map-Tab2 completed");
    EXPECT_EQ(audio->posts, std::vector<std::string>{"Misc/WhooshMid"});
    RunSeconds(0.4);
    EXPECT_EQ(audio->posts.size(), 1u) << "the confetti waits half a second";
    RunSeconds(0.2);
    EXPECT_EQ(audio->posts, (std::vector<std::string>{"Misc/WhooshMid", "Interface/Clans/ClanChest/Confetti"}));
    RunSeconds(0.3);
    EXPECT_EQ(audio->posts.size(), 2u);
    EXPECT_EQ(exits, 0);
    // Moves from about 0.9 to 1.1 seconds and so across the wait of one second.
    RunSeconds(0.2);
    EXPECT_EQ(audio->posts.size(), 3u) << "the exit whooshes once the wait of 1 s has passed";
    EXPECT_EQ(audio->posts.back(), "Misc/WhooshMid");
    // The exit callback comes after the second whoosh, not together with it, so a little more time
    // is run before it is checked.
    RunSeconds(0.1);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(screen->GameObject()->ActiveSelf());
}

// The same screen from its shipped template, with the template's own waits and child objects in
// place of wired fields.
TEST_F(GameplayEventScreensTest, TheShippedCompletionScreenShowsItsMessageAndEnds) {
    Engine::RegisterUiComponents();
    Engine::ComponentRegistry::Register<GUIGameplayCompletionScreen>("GUIGameplayCompletionScreen");
    Engine::ComponentRegistry::Register<UI::VisualBirdFlock>("VisualBirdFlock");
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    // The template is found by the path the screen class itself holds, so moving the asset means
    // changing that constant.
    auto* screen =
        Engine::Templates::InstantiateComponent<GUIGameplayCompletionScreen>(GUIGameplayCompletionScreen::TemplatePath);
    Engine::Resources::SetRoot("");
    ASSERT_NE(screen, nullptr);
    screen->SetLocalization(localization);
    bool exited = false;
    screen->SetExited([&exited] { exited = true; });
    screen->Init(nullptr, events.Add(EventType::GameplaySingleBirdEvent, R"({"BirdIdentifier":"Bomb"})"));
    // The label is reached through a child named "Message", so the template has to keep that name
    // directly under the screen's root.
    auto* message =
        screen->GameObject()->Transform()->Find("Message")->GameObject()->GetComponent<Engine::Widgets::Label>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Text(), "Mini-Map-Tab2 completed");
    // No wait is set by the test here, so 2.2 seconds has to cover the template's full run up to
    // its exit.
    RunSeconds(2.2);
    EXPECT_TRUE(exited);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Gameplay::Testing
