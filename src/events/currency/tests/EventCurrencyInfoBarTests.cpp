/*
 * Drives an event currency bar through a hand-stepped engine loop and checks what it shows, when
 * it slides and which icon it carries. The fixture builds the bar from an anchor and a counter,
 * binds a recording audio poster and connects a presenter to an event bus. Tests then send
 * currency changes on that bus or call the bar directly, step frames and read the anchor's Value,
 * where 0 is shown and 1 is hidden. The audio port and the time scale are global state, so
 * TearDown has to put both back. The last two tests cover replacing icons and building the bar
 * from a template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/content/Templates.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "events/currency/EventCurrencyInfoBar.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/classes/RewardClasses.h"
#include "ui/UISceneComponents.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/CounterLabels.h"

namespace Brask::Tezra::Events::Currency {
namespace {

class EventCurrencyInfoBarTestsAudio final : public ::Brask::Tezra::Audio::IAudioEventPoster {
public:
    // Names are kept in posting order and nothing is played, so a test can compare the whole list
    // and also notice an extra sound.
    void PostEvent(const std::string& eventName) override { posted.push_back(eventName); }
    std::vector<std::string> posted;
};

class EventCurrencyInfoBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scale is static and outlives a fixture, so each test starts from normal speed
        // whatever ran before it.
        Engine::Time::SetTimeScale(1.0f);
        Engine::GameObject* object = Engine::GameObject::Create("bar");
        auto* anchorObject = Engine::GameObject::Create("anchor");
        anchorObject->Transform()->SetParent(object->Transform());
        auto* counterObject = Engine::GameObject::Create("counter");
        counterObject->Transform()->SetParent(object->Transform());
        anchor = anchorObject->AddComponent<UI::AnimatedAnchor>();
        // The slide takes 0.2 s, two frames of the default step, and is linear between its two
        // positions.
        anchor->Configure({Engine::Vector3(), Engine::Vector3(0.0f, 100.0f, 0.0f),
                           Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 0.2f, false, nullptr});
        counter = counterObject->AddComponent<UI::AnimatedCounterLabel>();
        // Counting to a new amount takes 0.5 s, five default frames, however large the difference
        // is.
        counter->Configure({nullptr, 0.5f, Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), nullptr});
        bar = object->AddComponent<EventCurrencyInfoBarView>();
        // The last argument is the hide delay of 1 s that the frame counts of the tests are built
        // on.
        bar->Configure(anchor, counter, nullptr, 1.0f);
        ::Brask::Tezra::Audio::AudioManagerPort::Bind(audio);
        // The presenter listens on the same bus the tests send to, which is how a sent change
        // reaches the bar.
        presenter = std::make_shared<EventCurrencyInfoBarPresenter>(nullptr, bus);
        bar->Initialize(presenter, 10);
        // Four seconds are enough for a slide, a count, the hide delay and the slide out, so no
        // movement left from Initialize runs into a test.
        Frames(40);
        object->SetActive(false);  // the bar at rest
    }
    void TearDown() override {
        // The scene outlives the fixture: nothing of the bar may call back into it later.
        ::Brask::Tezra::Audio::AudioManagerPort::Bind(nullptr);
        // The bar is switched off before its presenter is disposed, so it is no longer active when
        // the presenter goes.
        bar->GameObject()->SetActive(false);
        presenter->Dispose();
        Engine::Time::SetTimeScale(1.0f);
    }
    // Time moves only through this helper, in steps of 0.1 s unless told otherwise: Frames(14) is
    // 1.4 s. An expectation without a Frames call before it checks an immediate effect.
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) loop.Step(seconds);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<EventCurrencyInfoBarPresenter> presenter;
    // These three point to components of scene objects. The fixture doesn't own them and must not
    // delete them.
    UI::AnimatedAnchor* anchor = nullptr;
    UI::AnimatedCounterLabel* counter = nullptr;
    EventCurrencyInfoBarView* bar = nullptr;
    std::shared_ptr<EventCurrencyInfoBarTestsAudio> audio = std::make_shared<EventCurrencyInfoBarTestsAudio>();
};

TEST_F(EventCurrencyInfoBarTest, AGainShowsTheRestingBarCountsAndHidesItAfterTheDelay) {
    EXPECT_EQ(bar->ShownAmount(), 10);
    bus->Send(EventCurrencyChanged(10, 25));
    EXPECT_TRUE(bar->GameObject()->ActiveSelf());
    // 0.3 s covers the 0.2 s slide with a frame to spare.
    Frames(3);  // slid in
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    // 0.6 s covers the 0.5 s count and still ends before the hide delay has run out.
    Frames(6);  // counted
    EXPECT_EQ(bar->ShownAmount(), 25);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    // 1.4 s covers the 1 s delay and the 0.2 s slide, 1.2 s together.
    Frames(14);  // the hide delay, then slid out
    EXPECT_FLOAT_EQ(anchor->Value, 1.0f);
}

TEST_F(EventCurrencyInfoBarTest, AScreenThatDependsOnTheBarKeepsItShownWhileItCounts) {
    int shop = 0;
    // The address of a local serves as the screen's identity, so the same pointer has to be given
    // to RemoveDependency. With false the bar is in place at once, and no frame is needed before
    // the check.
    bar->AddDependency(&shop, false);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    bus->Send(EventCurrencyChanged(25, 5));
    // Three seconds are well past the count, delay and slide (0.5 + 1 + 0.2 s), so a bar still
    // shown is held by the dependency and not by a pending timer.
    Frames(30);
    EXPECT_EQ(bar->ShownAmount(), 5);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    bar->RemoveDependency(&shop, false);
    EXPECT_FLOAT_EQ(anchor->Value, 1.0f);

    bus->Send(EventCurrencyChanged(9, 9));  // equal values set the number without counting
    EXPECT_EQ(bar->ShownAmount(), 9);
}

TEST_F(EventCurrencyInfoBarTest, ParticlesFlyInAfterTheirDelayOfRealTimeAndTheBarHidesTwoSecondsLater) {
    // With scaled time stopped, a delay or slide measured in it would never end, so the later
    // checks pass only if the bar uses real time.
    Engine::Time::SetTimeScale(0.0f);  // real time runs on
    bar->SendParticles(Engine::Vector3(), 5, 0.25f);
    EXPECT_TRUE(bar->GameObject()->ActiveSelf());
    bar->Show(false);
    // 0.2 s is still short of the 0.25 s delay; the next frame, at 0.3 s, passes it.
    Frames(2);
    EXPECT_TRUE(audio->posted.empty());
    Frames(1);  // the coin sound goes to the audio manager
    EXPECT_EQ(audio->posted, std::vector<std::string>{"Interface/DsC/Shop/AquilorCoin"});
    // This is 2.1 s after the start, before 0.25 + 2 s, so the bar must still be out.
    Frames(18);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    // At 2.6 s both the two-second wait and the 0.2 s slide are over.
    Frames(5);
    EXPECT_FLOAT_EQ(anchor->Value, 1.0f);
}

// The event's currency icon from the event art, for the reward-art replacer.
class EventCurrencyInfoBarTestsIcons final : public ICurrencyEventComponents, public ICurrencyEventAssetProvider {
public:
    std::shared_ptr<ICurrencyEventData> GetCurrencyEventData(
        const ::Brask::Tezra::GameServer::Common::Models::Events::Event&) override {
        return nullptr;
    }
    // Returns null until the test has set self after creating the object.
    std::shared_ptr<ICurrencyEventAssetProvider> AssetProvider() override { return self.lock(); }
    std::shared_ptr<ICurrencyEventAnalytics> CreateAnalytics() override { return nullptr; }
    std::string CurrencyIconSpriteName(const Runtime::Guid&) override { return icon ? "CurrencyIcon" : ""; }
    std::shared_ptr<Engine::Sprite> CurrencyIcon(const Runtime::Guid&) override { return icon; }

    // Weak because the object points to itself: a shared pointer here would keep it alive for
    // good.
    std::weak_ptr<EventCurrencyInfoBarTestsIcons> self;
    std::shared_ptr<Engine::Sprite> icon;
};

// An icon takes the place of a child's sprite widget (the bar's "EventCurrency", a reward art's
// configured child); without an icon the widget stays.
TEST_F(EventCurrencyInfoBarTest, TheEventsIconReplacesTheSpriteOfTheBarAndOfEventCurrencyRewardArt) {
    auto* barIcon = Engine::GameObject::Create("EventCurrency");
    // The icon sits below the anchor, not directly below the bar, so the bar has to find it deeper
    // in its tree.
    barIcon->Transform()->SetParent(anchor->Transform());
    barIcon->AddComponent<Engine::Widgets::Sprite>();
    bar->UseSprite(nullptr);
    EXPECT_NE(barIcon->GetComponent<Engine::Widgets::Sprite>(), nullptr);
    auto acorn = std::make_shared<Engine::Sprite>("acorn");
    bar->UpdateCurrencyAmount(12, false, acorn, false);
    // ASSERT ends the test here if the widget is missing, since the next line dereferences it.
    ASSERT_NE(barIcon->GetComponent<Engine::Widgets::Sprite2D>(), nullptr);
    EXPECT_EQ(barIcon->GetComponent<Engine::Widgets::Sprite2D>()->GetSprite2D(), acorn);

    auto icons = std::make_shared<EventCurrencyInfoBarTestsIcons>();
    icons->self = icons;
    auto* art = Engine::GameObject::Create("art");
    auto* child = Engine::GameObject::Create("icon");
    child->Transform()->SetParent(art->Transform());
    child->AddComponent<Engine::Widgets::Sprite>();
    auto* replacer = art->AddComponent<EventCurrencySpriteReplacer>();
    replacer->SetChild(child->Transform());
    replacer->SetComponents(icons);
    const ::Brask::Tezra::Rewards::Classes::EventCurrencyReward reward(5, Runtime::Guid(), nullptr, nullptr, nullptr,
                                                                       nullptr, nullptr);
    const ::Brask::Tezra::Rewards::RewardDisplayContext context(
        std::nullopt, false, false, "", ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource::Empty);
    // The same replacer is initialised twice: the first call must leave the child untouched, or
    // the second would have no widget left to replace.
    replacer->Init(reward, 0, context);  // the event has no icon
    EXPECT_NE(child->GetComponent<Engine::Widgets::Sprite>(), nullptr);
    icons->icon = acorn;
    replacer->Init(reward, 0, context);
    EXPECT_EQ(child->GetComponent<Engine::Widgets::Sprite>(), nullptr);
    ASSERT_NE(child->GetComponent<Engine::Widgets::Sprite2D>(), nullptr);
    EXPECT_EQ(child->GetComponent<Engine::Widgets::Sprite2D>()->GetSprite2D(), acorn);
}

TEST_F(EventCurrencyInfoBarTest, ATemplateWiresTheBarsAnchorCounterAndHideDelay) {
    ::Brask::Tezra::UI::RegisterUISceneComponents();
    RegisterCurrencyEventSceneComponents();
    // All three components sit on the root, so the path "." in the fields means the object itself.
    Engine::GameObject* root = Engine::Templates::InstantiateText(R"({"name": "EventCurrencyBar", "components": [
        {"type": "AnimatedAnchor"}, {"type": "AnimatedCounterLabel"},
        {"type": "EventCurrencyInfoBarView",
         "fields": {"m_anchor": ".", "m_counter": ".", "m_hideDelay": 2.5}}]})",
                                                                  "EventCurrencyBar");
    ASSERT_NE(root, nullptr);
    auto* fromTemplate = root->GetComponent<EventCurrencyInfoBarView>();
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_FLOAT_EQ(fromTemplate->HideDelay(), 2.5f);
    // Hiding without animation moves the root's anchor at once, which shows that m_anchor was
    // resolved to it.
    fromTemplate->Hide(false);
    EXPECT_FLOAT_EQ(root->GetComponent<UI::AnimatedAnchor>()->Value, 1.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency
