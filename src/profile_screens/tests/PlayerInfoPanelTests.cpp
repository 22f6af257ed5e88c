/*
 * Runs the player info panel with real bars and a real vertical controller, while its services are
 * lambdas that record what the panel asks for. SetUp builds the views, Configure hands them to the
 * panel together with the services, and Init must follow Configure in the tests that need
 * presenters, spell bars or the located provider. After that a test changes a field such as
 * `popups`, steps the engine loop and looks at which bars hold a dependency owned by the panel's
 * game object. The recorded steps show the order of calls. One test leaves the panel out and
 * checks how currency particles are sent to bars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/LogMessageReceived.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "profile/info_bars/GUIGemsBar.h"
#include "profile_screens/info_bars/PlayerInfoBarServices.h"
#include "profile_screens/info_bars/PlayerInfoPanel.h"
#include "progression/spell_info_bar/SpellInfoBar.h"
#include "runtime/Exception.h"
#include "ui/components/ResourceInventoryBarProvider.h"
#include "ui/tests/InfoBarFakes.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile::InfoBars;
using Brask::Tezra::Profile::GUIPlayerInfoState;
using Brask::Tezra::ProfileScreens::InfoBars::PlayerInfoPanel;

// Rank 1 gives 10 and rank 2 gives 20. The star bar's services take this function by address.
int32_t Required(int32_t rank) { return rank * 10; }

// Remembers the view it was made for, so a test can tell which of two bars with the same id a
// presenter belongs to. The animated update returns a finished task, so a caller that awaits it
// does not hang.
class FakeResourcePresenter final : public UI::Components::IAnimatedInventoryBarPresenter {
public:
    explicit FakeResourcePresenter(GUIInfoBar* view) : view(view) {}
    GUIInfoBar* view;
    void Show(bool, UI::DependencyOwner) override {}
    void Hide(bool, UI::DependencyOwner) override {}
    bool IsShown() const override { return false; }
    void Update(int32_t) override {}
    Runtime::Task<> UpdateWithAnimationAsync(int32_t, int32_t, Engine::Vector3) override {
        return Runtime::CompletedTask();
    }
};

class PlayerInfoPanelTest : public ::testing::Test {
protected:
    // The engine objects are made here and not in member initializers, so the loop and the lists
    // they are added to exist already.
    void SetUp() override {
        star = MakeStarBar();
        // Must stay the first MakeBar call. MakeBar appends to `anchors`, and the stacking test
        // takes anchors[0] for the tickets bar. The star bar made before it adds no anchor.
        tickets = MakeBar("tickets");
        gems = MakeBar("gems");
        pearls = MakeBar("pearls");
        sagaEnergy = MakeBar("saga energy");
        // Made by hand because it needs its own bar type. It gets no holder, as it does not take
        // part in the vertical layout.
        energy = Engine::GameObject::Create("lives")->AddComponent<GUIEnergyBar>();
        anchors.push_back(energy->GameObject()->AddComponent<UI::AnimatedAnchor>());
        energy->Configure({.animatedAnchor = anchors.back()});
        for (int i = 0; i < 5; ++i) spells.push_back(MakeBar("spell"));

        GUIInfoBarVerticalController::Settings layout;
        // Tickets come before pearls in the layout. The controller moves the holder above each
        // bar, not the bar itself, so positions have to be read from the bar's parent.
        for (GUIInfoBar* bar : {tickets, pearls}) {
            BarVerticalInfo info;
            info.m_bar = Engine::Ref<GUIInfoBar>(bar);
            info.m_barVerticalMover = Engine::Ref<Engine::Transform>(bar->GameObject()->Transform()->Parent());
            layout.bars.push_back(info);
        }
        vertical = Engine::GameObject::Create("layout")->AddComponent<GUIInfoBarVerticalController>();
        vertical->Configure(std::move(layout));
        panel = Engine::GameObject::Create("player info")->AddComponent<PlayerInfoPanel>();
    }

    // Puts the bar under a holder of its own, so the layout can move the holder while the bar
    // keeps its local place. The anchor is also stored in `anchors`, in the order of the calls, so
    // tests can show or hide a bar by its Value.
    GUIInfoBar* MakeBar(const std::string& name) {
        Engine::GameObject* holder = Engine::GameObject::Create(name + " holder");
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(holder->Transform());
        GUIInfoBar* bar = object->AddComponent<GUIInfoBar>();
        anchors.push_back(object->AddComponent<UI::AnimatedAnchor>());
        bar->Configure({.animatedAnchor = anchors.back()});
        return bar;
    }
    GUIStarLevelBar* MakeStarBar() {
        GUIStarLevelBar* bar = Engine::GameObject::Create("stars")->AddComponent<GUIStarLevelBar>();
        GUIStarLevelBar::Parts parts;
        parts.starLevelLabel = Engine::GameObject::Create("rank")->AddComponent<Engine::Widgets::Label>();
        parts.starLevelProgressLabel = Engine::GameObject::Create("text")->AddComponent<Engine::Widgets::Label>();
        parts.starLevelProgressBar = Engine::GameObject::Create("meter")->AddComponent<Engine::Widgets::ProgressBar>();
        bar->ConfigureParts(std::move(parts));
        // The entries are matched by position, so a change in the order of the star bar's services
        // changes what these lambdas answer.
        bar->SetServices({&Required, [] { return 1; }, [] { return 12; },
                          [](int32_t) { return std::function<bool()>([] { return false; }); }, [] { return false; },
                          nullptr, nullptr, nullptr});
        return bar;
    }
    // Hands the first spellViews spell bars to the panel. The number must not exceed 5, since
    // SetUp makes five and the range would run past the end. Five matches the identifiers below; a
    // smaller number provokes the mismatch error.
    void Configure(size_t spellViews = 5) {
        PlayerInfoPanel::Bars bars;
        bars.tickets = tickets;
        bars.gems = gems;
        bars.pearls = pearls;
        bars.starLevel = star;
        bars.sagaEnergy = sagaEnergy;
        bars.energy = energy;
        bars.verticalController = vertical;
        bars.spellBars.assign(spells.begin(), spells.begin() + static_cast<std::ptrdiff_t>(spellViews));
        firstCoins = MakeBar("coins");
        laterCoins = MakeBar("coins again");
        // Two bars under one id, to find out which of them the panel keeps.
        bars.resourceBars.push_back({"Coins", firstCoins});
        bars.resourceBars.push_back({"Coins", laterCoins});
        PlayerInfoPanel::Services services;
        services.spellIdentifiers = [] {
            return std::vector<std::string>{"Chili", "Snowball", "Mirror", "Shockwave", "Golden"};
        };
        // Read anew on each call, so a test assigns `popups` and the next step of the loop acts on
        // it.
        services.popupStack = [this] { return popups; };
        services.sagaEnergyEnabled = [this] { return sagaEnergyEnabled; };
        services.useWaitOnFail = [this] { return useWaitOnFail; };
        services.createResourcePresenter = [this](GUIInfoBar& view) {
            // Counts the calls, not the ids: the two entries for Coins make it 2.
            presentersMade++;
            return std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter>(
                std::make_shared<FakeResourcePresenter>(&view));
        };
        services.buildSpellBars = [this](const std::vector<std::string>& ids, const std::vector<GUIInfoBar*>& views) {
            spellIdsGiven = ids;
            spellViewsGiven = views.size();
            // The fixture keeps a share of the controller, so a test can compare its address with
            // the one the panel gives out.
            spellController = std::make_shared<Progression::SpellInfoBarController>();
            return std::shared_ptr<Progression::ISpellInfoBarController>(spellController);
        };
        services.initEventCurrencyBar = [this] { steps.push_back("event currency"); };
        services.addEnergyTimer = [this] { steps.push_back("energy timer"); };
        PlayerInfoPanel::SagaEventBar pigThief;
        pigThief.isEnabled = [] { return true; };
        // Creating the bar and switching it are logged apart. The returned function writes both
        // flags, so a call with (true, false) is logged as "pig thief on hidden".
        pigThief.create = [this] {
            steps.push_back("pig thief created");
            return std::function<void(bool, bool)>([this](bool enable, bool shown) {
                steps.push_back(std::string("pig thief ") + (enable ? "on " : "off ") + (shown ? "shown" : "hidden"));
            });
        };
        // Pushed as a copy, so both callbacks have to be set before this line.
        services.sagaEventBars.push_back(pigThief);
        panel->Configure(std::move(bars), std::move(services));
    }
    // The panel registers its dependencies under its game object. Tests must use the same owner,
    // or they would look at a dependency the panel never touches.
    const Engine::Object* Owner() const { return panel->GameObject(); }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine::EngineLoop loop;
    PlayerInfoPanel::PopupStackView popups;
    // Tickets, gems, pearls, saga energy and lives have the indices 0 to 4, the spells 5 to 9.
    // Configure adds the two coin bars behind them.
    std::vector<UI::AnimatedAnchor*> anchors;
    std::vector<GUIInfoBar*> spells;
    std::vector<std::string> steps;
    std::vector<std::string> spellIdsGiven;
    size_t spellViewsGiven = 0;
    std::shared_ptr<Progression::SpellInfoBarController> spellController;
    int presentersMade = 0;
    // These two flags are read through lambdas at the time of the call, so they can change after
    // Configure.
    bool sagaEnergyEnabled = true;
    bool useWaitOnFail = false;
    GUIEnergyBar* energy = nullptr;
    GUIInfoBar* firstCoins = nullptr;
    GUIInfoBar* laterCoins = nullptr;
    GUIInfoBar* tickets = nullptr;
    GUIInfoBar* gems = nullptr;
    GUIInfoBar* pearls = nullptr;
    GUIInfoBar* sagaEnergy = nullptr;
    GUIStarLevelBar* star = nullptr;
    GUIInfoBarVerticalController* vertical = nullptr;
    PlayerInfoPanel* panel = nullptr;
};

// Four views meet five identifiers. Init makes the resource presenters before it compares the
// counts, so the error leaves the panel partly set up: the presenters exist, but nothing that
// follows the check has happened.
TEST_F(PlayerInfoPanelTest, ASpellViewCountMismatchStopsInitBeforeTheLaterSteps) {
    Configure(4);
    try {
        panel->Init(GUIPlayerInfoState::MainMenu, nullptr);
        FAIL() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        // The text is checked as well as the type, which is why the test catches the error by
        // hand.
        EXPECT_STREQ(error.what(), "Number of spell info bars references in m_spellInfoBars must be equal to 5");
    }
    EXPECT_TRUE(steps.empty());                                    // no event currency bar, no energy timer
    EXPECT_EQ(panel->CurrentState(), GUIPlayerInfoState::Launch);  // the state was never set
    EXPECT_EQ(presentersMade, 2);                                  // the earlier steps ran
    EXPECT_EQ(panel->SpellBarController(), nullptr);               // no spell bars were built
}

TEST_F(PlayerInfoPanelTest, InitKeepsTheControllerTheSpellBarsWereBuiltInto) {
    Configure();
    EXPECT_EQ(panel->SpellBarController(), nullptr);
    panel->Init(GUIPlayerInfoState::MainMenu, nullptr);
    EXPECT_EQ(spellIdsGiven, (std::vector<std::string>{"Chili", "Snowball", "Mirror", "Shockwave", "Golden"}));
    EXPECT_EQ(spellViewsGiven, 5u);
    ASSERT_NE(spellController, nullptr);
    // The panel gives out a plain pointer to the controller that the builder returned, not to a
    // copy or a second one.
    EXPECT_EQ(panel->SpellBarController(), spellController.get());
}

TEST_F(PlayerInfoPanelTest, InitRunsItsLastStepsInOrderAndGetAnswersOnlyRegisteredIds) {
    Configure();
    panel->Init(GUIPlayerInfoState::MainMenu, nullptr);
    // The whole list is compared, so it also shows that Init neither creates nor switches the
    // event bar. That happens when the loop steps.
    EXPECT_EQ(steps, (std::vector<std::string>{"event currency", "energy timer"}));
    EXPECT_EQ(panel->CurrentState(), GUIPlayerInfoState::MainMenu);
    EXPECT_FALSE(gems->GameObject()->ActiveSelf());
    // Get returns the presenter interface, so the cast is needed to reach the view behind it.
    auto coins = std::dynamic_pointer_cast<FakeResourcePresenter>(panel->Get("Coins"));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->view, laterCoins);  // a later duplicate id replaces the earlier one
    try {
        // An unknown id is an error when the panel itself is asked. The located provider answers
        // null in the same case.
        panel->Get("X");
        FAIL() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Can't find inventory bar presenter for resource with id X");
    }
}

// The resource bars reach their users through the service locator from Init on, and only for the
// panel's life: a kept provider never reaches a destroyed panel, and an older panel's end leaves a
// newer panel's provider in place.
TEST_F(PlayerInfoPanelTest, FromInitTheLocatedProviderAnswersThroughThePanelForItsLife) {
    using Located = ::ServiceLocator<UI::Components::IResourceInventoryBarProvider>;
    // Declared before the subscription, whose handler refers to it, so the handler is gone before
    // the list is.
    std::vector<std::string> warnings;
    const Engine::LogMessageReceived::Subscription log = Engine::LogMessageReceived::Subscribe(
        [&warnings](std::string_view message, std::string_view, Engine::LogType type) {
            // The message arrives as a view, so its text is copied into the list to outlast the
            // call.
            if (type == Engine::LogType::Warning) warnings.emplace_back(message);
        });
    Configure();
    // Configure alone registers nothing; the provider appears with Init.
    EXPECT_EQ(Located::Service(), nullptr);
    panel->Init(GUIPlayerInfoState::MainMenu, nullptr);
    const std::shared_ptr<UI::Components::IResourceInventoryBarProvider> provider = Located::Service();
    ASSERT_NE(provider, nullptr);
    ASSERT_NE(provider->Get("Coins"), nullptr);
    EXPECT_EQ(provider->Get("Coins"), panel->Get("Coins"));
    // Callers of the provider expect null for a resource without a bar; the log says which.
    EXPECT_EQ(provider->Get("HatCoins"), nullptr);
    // Comparing the whole list also shows that Init and the lookups of Coins logged no warning.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "[GUIPlayerInfo] No inventory bar for the resource HatCoins: its amount is not shown."}));

    auto* newer = Engine::GameObject::Create("newer player info")->AddComponent<PlayerInfoPanel>();
    // This panel was never configured, and Init still registers a provider for it, which takes the
    // place of the first one.
    newer->Init(GUIPlayerInfoState::Launch, nullptr);
    const std::shared_ptr<UI::Components::IResourceInventoryBarProvider> newerProvider = Located::Service();
    ASSERT_NE(newerProvider, nullptr);
    EXPECT_NE(newerProvider, provider);
    Engine::Object::DestroyImmediate(panel->GameObject());
    // The pointer would dangle after the destruction, so it is cleared at once. The kept provider
    // is asked after this.
    panel = nullptr;
    EXPECT_EQ(provider->Get("Coins"), nullptr) << "the destroyed panel is not reached";
    EXPECT_EQ(Located::Service(), newerProvider);
    // The newer panel's provider is the registered one, so this time the end of the panel empties
    // the locator.
    Engine::Object::DestroyImmediate(newer->GameObject());
    EXPECT_EQ(Located::Service(), nullptr);
}

TEST_F(PlayerInfoPanelTest, ALoneConnectingPopupCountsAsNoneAndAnyOtherPopupDropsTheSharedBars) {
    Configure();
    panel->Init(GUIPlayerInfoState::MainMenu, nullptr);
    // One popup, and it is the connecting one. The panel treats this like an empty stack, so the
    // star bar is shown.
    popups = {1, true};
    loop.Step(0.02);
    EXPECT_TRUE(star->HasDependency(Owner()));
    EXPECT_EQ(steps.back(), "pig thief on shown");

    // Gives these bars a dependency by hand, so that there is something for the panel to drop in
    // the next step.
    for (GUIInfoBar* bar : {tickets, gems, pearls, sagaEnergy}) bar->AddDependency(Owner(), false);
    popups = {2, false};
    loop.Step(0.02);
    // The cast gives the list a single element type; the star bar's pointer would otherwise keep
    // the compiler from deducing one.
    for (GUIInfoBar* bar : {tickets, gems, pearls, sagaEnergy, static_cast<GUIInfoBar*>(star)})
        EXPECT_FALSE(bar->HasDependency(Owner())) << bar->GameObject()->Name();
    // The event bar stays enabled under a popup and is only told to hide.
    EXPECT_EQ(steps.back(), "pig thief on hidden");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "pig thief created"), 1);  // made once, kept

    // Back to an empty stack: one step is enough for the star bar to return, so the drop was not
    // final.
    popups = {};
    loop.Step(0.02);
    EXPECT_TRUE(star->HasDependency(Owner()));
}

// The flag acts at once in both directions, without a step. The step in the middle makes sure that
// the update of each frame, which would show the star bar in the main menu, respects the flag too.
TEST_F(PlayerInfoPanelTest, TheCutsceneFlagKeepsTheStarBarHiddenUntilItEnds) {
    Configure();
    panel->Init(GUIPlayerInfoState::MainMenu, nullptr);
    loop.Step(0.02);
    panel->SetMainMenuCutsceneIsPlaying(true);
    EXPECT_FALSE(star->HasDependency(Owner()));
    loop.Step(0.02);
    EXPECT_FALSE(star->HasDependency(Owner()));
    panel->SetMainMenuCutsceneIsPlaying(false);
    EXPECT_TRUE(star->HasDependency(Owner()));
}

TEST_F(PlayerInfoPanelTest, BarsKeepTheirPlacesInRunFailedButStackInOtherStates) {
    Configure();
    // An anchor value of 1 means hidden and 0 means shown.
    anchors[0]->Value = 1.0f;  // tickets hidden, pearls shown
    for (GUIPlayerInfoState state : {GUIPlayerInfoState::RunFailed, GUIPlayerInfoState::InRun}) {
        // Both the position and the anchors are set again for each state, so the second pass does
        // not inherit anything from the first.
        pearls->GameObject()->Transform()->Parent()->SetLocalPosition(Engine::Vector3(0.0f, 5.0f, 0.0f));
        for (UI::AnimatedAnchor* anchor : anchors) anchor->Value = anchor == anchors[0] ? 1.0f : 0.0f;
        panel->SetInState(state);
        loop.Step(0.02);
        const float y = pearls->GameObject()->Transform()->Parent()->LocalPosition().y;
        // RunFailed leaves the holder at the 5 it was given. In InRun the hidden tickets bar takes
        // no room, so pearls move up to the base position, which is -80 by default.
        if (state == GUIPlayerInfoState::RunFailed) EXPECT_FLOAT_EQ(y, 5.0f);
        else EXPECT_FLOAT_EQ(y, -80.0f);
    }
}

// With saga energy on, hiding drops the saga energy bar and leaves the lives bar alone, whatever
// the tuning says. With it off, the saga energy bar is left alone, and the lives bar is dropped
// unless waiting on a fail is in use.
TEST_F(PlayerInfoPanelTest, HidingPicksTheLivesBarBySagaEnergyAndTheWaitOnFailTuning) {
    const struct {
        bool sagaEnabled;
        bool waitOnFail;
        bool sagaEnergyKept;
        bool livesKept;
    } cases[] = {
        {true, false, false, true}, {true, true, false, true}, {false, false, true, false}, {false, true, true, true}};
    Configure();
    for (const auto& c : cases) {
        sagaEnergyEnabled = c.sagaEnabled;
        useWaitOnFail = c.waitOnFail;
        // Both bars start a case with a dependency, so "kept" means that the panel did not touch
        // it.
        sagaEnergy->AddDependency(Owner(), false);
        energy->AddDependency(Owner(), false);
        panel->SetDependenciesOnAllSharedBars(false, false);
        EXPECT_EQ(sagaEnergy->HasDependency(Owner()), c.sagaEnergyKept) << c.sagaEnabled << c.waitOnFail;
        EXPECT_EQ(energy->HasDependency(Owner()), c.livesKept) << c.sagaEnabled << c.waitOnFail;
        // Clears whatever the panel kept, so the next case starts from the same state.
        sagaEnergy->RemoveDependency(Owner(), false);
        energy->RemoveDependency(Owner(), false);
    }
}

TEST_F(PlayerInfoPanelTest, TheVerticalBaseIsTheControllers) {
    Configure();
    EXPECT_FLOAT_EQ(panel->GetVerticalBasePosition().y, -80.0f);
    // Set through the panel and read from the controller, which shows that the panel passes the
    // value on.
    panel->SetVerticalBasePosition(Engine::Vector3(40.0f, -200.0f, 0.0f));
    EXPECT_FLOAT_EQ(vertical->GetBasePosition().y, -200.0f);
}

TEST(PlayerInfoCurrencyBarParticlesTest, SagaEnergyFliesToTheSagaEnergyBarAndEventCurrencyToNoBarOfThePanel) {
    using namespace Brask::Tezra::Profile;
    Engine::EngineLoop loop;
    auto* info = Engine::GameObject::Create("info")->AddComponent<Testing::FakePlayerInfo>();
    auto* saga = Engine::GameObject::Create("saga energy")->AddComponent<Testing::FakeSagaEnergyBar>();
    // The only bar view this test sets, so particles sent elsewhere would have to show up here or
    // nowhere.
    info->sagaEnergyBar = Engine::Ref<ISagaEnergyBarView>(saga);
    PlayerInfoCurrencyBarParticles particles([info] { return info; });
    particles.SendParticles(CurrencyBar::SagaEnergy, Engine::Vector3{}, 3, 0.25f);
    particles.SendParticles(CurrencyBar::EventCurrency, Engine::Vector3{}, 4, 0.25f);
    // Exactly one entry: the 3 saga energy particles with their 0.25 unchanged. The 4 event
    // currency particles must not fall through to this bar.
    EXPECT_EQ(saga->particles, (std::vector<std::pair<int32_t, float>>{{3, 0.25f}}));
    Engine::Object::DestroyImmediate(info->GameObject());
    Engine::Object::DestroyImmediate(saga->GameObject());
}

}  // namespace

// What the UI core and the features get: each bar as its view, or null when the bar in that
// place is not of the view's kind.
TEST_F(PlayerInfoPanelTest, HandsOutItsBarsAsTheirViews) {
    Configure();
    // The getters are called through the interface that other code uses, not through the panel's
    // own type.
    Profile::IGUIPlayerInfo& info = *panel;
    EXPECT_EQ(info.EnergyBar(), static_cast<Profile::IEnergyBarView*>(energy));
    EXPECT_EQ(info.StarLevelBar(), static_cast<Profile::IStarLevelBarView*>(star));
    EXPECT_EQ(info.GemsBar(), nullptr) << "a plain bar is no gems bar";
    EXPECT_EQ(info.TicketsBar(), nullptr);
    EXPECT_EQ(info.SagaEnergyBarView(), nullptr);
    EXPECT_EQ(info.InfoObject(), panel->GameObject());

    auto* realGems = Engine::GameObject::Create("gems bar")->AddComponent<GUIGemsBar>();
    // Starts from the panel's present bars, so those not replaced below, such as pearls, are still
    // there after the second Configure.
    PlayerInfoPanel::Bars bars = panel->GetBars();
    bars.gems = realGems;
    GUIInfoBar* food = bars.food = MakeBar("food");
    GUIInfoBar* freeBirdToken = bars.freeBirdToken = MakeBar("free bird token");
    GUIInfoBar* expressTicket = bars.tofExpressTicket = MakeBar("express ticket");
    GUIInfoBar* entryTickets = bars.tofEntryTickets = MakeBar("entry tickets");
    // The services are empty here: handing out the views and setting the state need none of them,
    // nor a call to Init.
    panel->Configure(std::move(bars), {});
    EXPECT_EQ(info.GemsBar(), static_cast<Profile::IGemsBarView*>(realGems));
    // A plain bar is enough for this view, unlike the gems bar above, which must be of its own
    // type.
    EXPECT_EQ(info.PearlsBar(), static_cast<Profile::IInfoBarView*>(pearls));
    EXPECT_EQ(info.FoodBar(), static_cast<Profile::IInfoBarView*>(food));
    EXPECT_EQ(info.FreeBirdTokenBar(), static_cast<Profile::IInfoBarView*>(freeBirdToken));
    EXPECT_EQ(info.TOFExpressTicketBar(), static_cast<Profile::IInfoBarView*>(expressTicket));
    EXPECT_EQ(info.TOFEntryTicketsBar(), static_cast<Profile::IInfoBarView*>(entryTickets));

    info.SetInState(GUIPlayerInfoState::ArenaScreen);
    EXPECT_EQ(info.CurrentState(), GUIPlayerInfoState::ArenaScreen);
}
