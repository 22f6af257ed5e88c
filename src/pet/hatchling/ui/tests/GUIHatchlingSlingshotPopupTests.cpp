/*
 * Tests the popup's states one by one and then the popup that switches between them, on a stepped
 * engine loop and a clock set by hand. A base world fills the table of services with lambdas that
 * answer from plain fields or record what they were asked, and the fixtures for naming, hatching,
 * hatched and the whole popup build on it. A state test makes the state, which runs Setup, then
 * calls Tick or a button handler directly and compares the records. Callbacks finish their
 * operations at once, so results can be checked without a frame; frames are run where coroutines,
 * tweens or the popup's own ticking matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Collider.h"
#include "game/orchestration/events/EventManager.h"
#include "pet/HatchlingEvents.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "pet/hatchling/tests/HatchlingTestSupport.h"
#include "pet/hatchling/ui/GUIHatchlingPopupAnimator.h"
#include "pet/hatchling/ui/GUIHatchlingSlingshotPopup.h"
#include "pet/hatchling/ui/GUIHatchlingStates.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling::Testing {
namespace {

// Midnight plus 720 minutes. The pet times and clock moves in these tests are offsets from this
// moment.
Runtime::DateTime GUIHatchlingSlingshotPopupTestsNoon() { return Runtime::DateTime(2030, 3, 1).AddMinutes(12 * 60); }

// Hidden and inactive from the start, so a test that needs a visible panel has to switch both. The
// Ring trigger is there because the bell is made with this helper too.
Engine::Animator* GUIHatchlingSlingshotPopupTestsPanelAnimator(const char* name) {
    auto* animator = Engine::GameObject::Create(name)->AddComponent<Engine::Animator>();
    animator->SetController(Engine::RuntimeAnimatorController::Parse(R"({
        "parameters": [{"name": "Hidden", "type": "Bool"}, {"name": "Ring", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle"}]}]
    })",
                                                                     "Panel"));
    animator->SetBool("Hidden", true);
    animator->GameObject()->SetActive(false);
    return animator;
}

// Shows the gem or food price it was given.
class GUIHatchlingSlingshotPopupTestsPriceLabel final : public Shop::GUIPriceLabel {
public:
    void SetGemPrice(int32_t value, bool, bool) override { price = value; }
    void SetFoodPrice(int32_t value, bool, bool) override { foodPrice = value; }
    // -1 marks a price that was not set, which a real price of 0 could not be told from.
    int32_t price = -1;
    int32_t foodPrice = -1;
};

// Gives each component an object of its own, so switching one widget on or off leaves the others
// as they are.
template <class T>
T* GUIHatchlingSlingshotPopupTestsChild(const char* name) {
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

// The services a state or the popup reaches, recording what they are asked.
struct GUIHatchlingSlingshotPopupTestsWorld {
    GUIHatchlingSlingshotPopupTestsWorld() {
        // The clock is set before a state can exist, because Setup already works out prices and
        // countdowns from it.
        world.clock->now = GUIHatchlingSlingshotPopupTestsNoon();
        // The lambdas below capture `this`, so the world must stay where it is and outlive the
        // states that call them.
        auto& s = *states;
        s.Coordinator = coordinator;
        // Reads the clock at each call, so moving `world.clock->now` takes effect at the next
        // Tick.
        s.Now = [this] { return world.clock->now; };
        // Two keys get a placeholder so that the countdown shows up in the text, as in
        // "Hatchling-Time-Left 9000s". Other keys come back unchanged, and labels can be compared
        // with the key itself.
        s.Localize = [](const std::string& key) {
            return key == "Hatchling-Time-Left" || key == "Hatchling-Hatchling-Leaves" ? key + " {0}" : key;
        };
        s.FormatCountdown = [](Runtime::TimeSpan left) {
            return std::to_string(static_cast<int64_t>(left.TotalSeconds())) + "s";
        };
        // Key and whole seconds go into one string, such as "Clan-Player-Name-Invalid 3", so one
        // comparison covers both.
        s.ShowAdvisorMessage = [this](const std::string& key, float seconds) {
            advisor.push_back(key + " " + std::to_string(static_cast<int>(seconds)));
        };
        s.PostSound = [this](const std::string& name) { sounds.push_back(name); };
        s.HasCustomNameAccess = [this] { return customNames; };
        // Numbered names show how many were drawn: "Generated2" means that one had been drawn
        // before.
        s.GenerateName = [this] { return "Generated" + std::to_string(++generated); };
        s.Gems = [this] { return gems; };
        s.Food = [this] { return food; };
        // Finishes the operation itself, because the button handler's operation is expected to be
        // finished after a trip to the shop.
        s.OpenGemShop = [this](std::shared_ptr<UI::AsyncOperation> op) {
            shops.push_back("gems");
            op->MarkAsFinished();
        };
        s.OpenFoodShop = [this](std::shared_ptr<UI::AsyncOperation> op) {
            shops.push_back("food");
            op->MarkAsFinished();
        };
        // Agrees at once without a dialog, so a spending that gets this far always goes through to
        // the purchase.
        s.ConfirmSpending = [](std::shared_ptr<UI::AsyncOperation>, SpendingKind, int32_t,
                               std::function<void()> purchase, bool) { purchase(); };
        s.MarkTutorialSeen = [this] { ++tutorialMarks; };
        s.Say = [this](std::string key) -> Engine::Routine { return Say(std::move(key)); };
        s.SayUntilPressed = [this](std::string key, UI::GUI::Button*) -> Engine::Routine {
            return Say(std::move(key));
        };
        s.EndTutorial = [this] { ++tutorialEnds; };
    }

    // The key is taken by value because the coroutine outlives the call; a reference could dangle
    // after the first wait.
    Engine::Routine Say(std::string key) {
        said.push_back(key);
        // The depth is noted while the message is up, since the panel is put back afterwards. -1
        // means that the visuals have no level panel. Entries line up with `said` as long as
        // `ftue` is set from the start.
        if (ftue) depthsWhileSaying.push_back(ftue->m_levelLabelPanel.Get() ? ftue->m_levelLabelPanel->Depth() : -1);
        co_yield Engine::WaitForSeconds(1.0f);
    }

    // The loop comes first among the members, so it is running before the derived fixtures create
    // their components and is destroyed after the rest.
    Engine::EngineLoop loop;
    PetWorld world;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<HatchlingStateServices> states = std::make_shared<HatchlingStateServices>();
    bool customNames = true;
    int generated = 0;
    int32_t gems = 100;
    int32_t food = 100;
    int tutorialMarks = 0, tutorialEnds = 0;
    GUIHatchlingHatchedVisuals* ftue = nullptr;
    std::vector<std::string> advisor, sounds, shops, said;
    std::vector<int32_t> depthsWhileSaying;
};

// ---- naming

struct GUIHatchlingSlingshotPopupTestsNaming : GUIHatchlingSlingshotPopupTestsWorld {
    GUIHatchlingSlingshotPopupTestsNaming() {
        visuals->m_nameInputField = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::TextInput>("Input");
        visuals->m_nameInputLabel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("Label");
        visuals->m_selectNameButton = GUIHatchlingSlingshotPopupTestsChild<UI::GUI::AnimatedButton>("Select");
        visuals->m_randomNameButton = GUIHatchlingSlingshotPopupTestsChild<UI::GUI::AnimatedButton>("Random");
        auto* control = GUIHatchlingSlingshotPopupTestsChild<Profile::PlayerNameInputControl>("Control");
        // The control and the visuals share one input field, so text typed through either is the
        // same text.
        control->m_inputField = visuals->m_nameInputField;
        control->m_inputFieldCollider = GUIHatchlingSlingshotPopupTestsChild<Engine::BoxCollider>("Collider");
        control->m_editButton = Engine::GameObject::Create("Edit");
        visuals->m_playerNameInputControl = control;
    }
    // Setup belongs to making the state: it draws the generated name and applies the right to
    // custom names, so a test sets `customNames` before calling this.
    std::unique_ptr<GUIHatchlingNaming> Make() {
        auto state = std::make_unique<GUIHatchlingNaming>(
            layer, visuals,
            [this](std::string name, std::shared_ptr<UI::AsyncOperation> op) {
                sent.push_back(name);
                op->MarkAsFinished();
            },
            states);
        state->Setup(false);
        return state;
    }
    // Default initialisers run before the constructor body above, so the visuals exist by the time
    // it fills them in.
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Pet");
    GUIHatchlingNamingVisuals* visuals = GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingNamingVisuals>("Naming");
    std::vector<std::string> sent;
};

TEST(GUIHatchlingNamingTests, NamesAreCleanedAndOnlyValidOnesGoOut) {
    struct Case {
        const char* typed;
        const char* sent;  // nullptr: refused
    };
    // The lengths sit on both sides of the limits: "Bo" has 2 units and "Bob" 3, the run up to O
    // has 15 and the run up to P has 16. The emoji-only text is trimmed first and then loses both
    // birds, which leaves a single space and is refused. "Rosie" after a bird keeps its space
    // because the trim does not run again.
    const Case cases[] = {
        {"Bo", nullptr},
        {"\xF0\x9F\x90\xA6 \xF0\x9F\x90\xA6  ", nullptr},  // emoji and spaces only
        {"Bob", "Bob"},
        {"  Fifteen chars! ", "Fifteen chars!"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNOP", nullptr},
        {"Ro\xF0\x9F\x90\xA6sie", "Rosie"},
        {"\xF0\x9F\x90\xA6 Rosie", " Rosie"},
    };
    for (const Case& c : cases) {
        GUIHatchlingSlingshotPopupTestsNaming naming;
        auto state = naming.Make();
        naming.visuals->NameInputField()->SetValue(c.typed);
        auto operation = state->OnPressSelectNameButton();
        // A refused name must finish its operation as well, or whoever waits on it would wait on.
        EXPECT_TRUE(operation->HasFinished()) << c.typed;
        if (c.sent) {
            EXPECT_EQ(naming.sent, std::vector<std::string>{c.sent}) << c.typed;
            EXPECT_TRUE(naming.advisor.empty()) << c.typed;
        } else {
            EXPECT_TRUE(naming.sent.empty()) << c.typed;
            // A refusal both holds the name back and tells the player why; the 3 is how many
            // seconds the message stays.
            EXPECT_EQ(naming.advisor, std::vector<std::string>{"Clan-Player-Name-Invalid 3"}) << c.typed;
        }
    }
}

TEST(GUIHatchlingNamingTests, AnEmptyInputSendsTheGeneratedNameAndWithoutTheRightOnlyTheDiceRoll) {
    for (bool access : {true, false}) {
        GUIHatchlingSlingshotPopupTestsNaming naming;
        naming.customNames = access;
        auto state = naming.Make();
        EXPECT_EQ(naming.visuals->NameInputField()->Interactable(), access);
        Profile::PlayerNameInputControl* control = naming.visuals->PlayerNameInputControl();
        EXPECT_EQ(control->m_inputFieldCollider->Enabled(), access);
        EXPECT_EQ(control->m_editButton->ActiveSelf(), access);
        // The two ways to a name exclude each other: the dice button shows exactly when the input
        // field is closed.
        EXPECT_EQ(naming.visuals->RandomNameButton()->GameObject()->ActiveSelf(), !access);
        // The field is selected first, as a player would do, so that typing fails for want of the
        // right and not for want of focus.
        naming.visuals->NameInputField()->Select();
        naming.visuals->NameInputField()->Type("Typed");
        if (!access) {
            EXPECT_EQ(naming.visuals->NameInputField()->Value(), "") << "typing is off";
            state->OnRandomNameButton();
            // The first name was drawn when the state was made, so the dice brings the second one.
            EXPECT_EQ(naming.visuals->NameInputLabel()->Text(), "Generated2");
        }
        state->OnPressSelectNameButton();
        // Without the right the typed text was not taken, and the name last rolled is the one that
        // goes out.
        EXPECT_EQ(naming.sent, std::vector<std::string>{access ? "Typed" : "Generated2"});
    }
}

// ---- hatching

struct GUIHatchlingSlingshotPopupTestsHatching : GUIHatchlingSlingshotPopupTestsWorld {
    // Takes the end of the hatching as its argument; the price is fixed at 10 gems per hour, so
    // the expected costs follow from the minutes a test passes in.
    std::unique_ptr<GUIHatchlingHatching> Make(Runtime::DateTime end) {
        visuals->TimerLabel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("Timer");
        visuals->HatchingCostLabel =
            GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingSlingshotPopupTestsPriceLabel>("Cost");
        visuals->WillDazozLabel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("Will");
        visuals->ReadyToDazozLabel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("Ready");
        auto state = std::make_unique<GUIHatchlingHatching>(
            std::make_shared<UI::UIInteractionLayer>("Pet"), visuals, 10, end, "Rosie",
            [this](int32_t cost, bool speedup, std::shared_ptr<UI::AsyncOperation> op) {
                // Keeps the speed-up flag beside the cost, since a free dazoz has to arrive
                // without it.
                dazoz.emplace_back(cost, speedup);
                op->MarkAsFinished();
            },
            states);
        state->Setup(false);
        return state;
    }
    GUIHatchlingHatchingVisuals* visuals =
        GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingHatchingVisuals>("Hatching");
    std::vector<std::pair<int32_t, bool>> dazoz;
};

TEST(GUIHatchlingHatchingTests, ThePriceFollowsTheTimeLeftAndEndsFree) {
    GUIHatchlingSlingshotPopupTestsHatching h;
    auto state = h.Make(GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(30));
    // Half an hour at 10 gems per hour is 5, and the label already shows it after Setup, without a
    // Tick.
    EXPECT_EQ(state->Cost(), 5);
    EXPECT_EQ(static_cast<GUIHatchlingSlingshotPopupTestsPriceLabel*>(h.visuals->HatchingCostLabel.Get())->price, 5);
    EXPECT_TRUE(h.visuals->HatchingCostLabel->GameObject()->ActiveSelf());
    EXPECT_FALSE(h.visuals->ReadyToDazozLabel->GameObject()->ActiveSelf());

    // One second left is worth about 0.003 gems, and rounding up makes it 1: the price does not
    // reach 0 before the time is over.
    h.world.clock->now = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(30).AddSeconds(-1);
    state->Tick();
    EXPECT_EQ(state->Cost(), 1);
    state->DazozButtonClicked();
    EXPECT_EQ(h.dazoz.back(), std::make_pair(1, true));

    // One minute past the end the product is about -0.17, which rounds up to 0. The label, the
    // timer and the ready text change over at the Tick, not when the clock moves.
    h.world.clock->now = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(31);
    state->Tick();
    EXPECT_FALSE(h.visuals->HatchingCostLabel->GameObject()->ActiveSelf());
    EXPECT_FALSE(h.visuals->TimerLabel->GameObject()->ActiveSelf());
    EXPECT_TRUE(h.visuals->ReadyToDazozLabel->GameObject()->ActiveSelf());
    // With no gems at all, a free dazoz must still go through and not lead to the shop.
    h.gems = 0;
    auto operation = state->DazozButtonClicked();
    EXPECT_LE(h.dazoz.back().first, 0);
    EXPECT_FALSE(h.dazoz.back().second) << "a free dazoz is no speed-up";
    EXPECT_TRUE(h.shops.empty());
    EXPECT_TRUE(operation->HasFinished());
}

TEST(GUIHatchlingHatchingTests, TooFewGemsOpenTheGemShopInstead) {
    GUIHatchlingSlingshotPopupTestsHatching h;
    // One gem short of the price of 5.
    h.gems = 4;
    auto state = h.Make(GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(30));
    auto operation = state->DazozButtonClicked();
    EXPECT_EQ(h.shops, std::vector<std::string>{"gems"});
    EXPECT_TRUE(h.dazoz.empty());
    // The button's operation ends although no dazoz was sent, so the popup does not stay blocked
    // after the shop.
    EXPECT_TRUE(operation->HasFinished());
}

// ---- hatched

struct GUIHatchlingSlingshotPopupTestsHatched : GUIHatchlingSlingshotPopupTestsWorld {
    // The pet was fed half an hour ago, may eat in half an hour and enters its grace period two
    // hours after that. Tests move single times or the clock from this starting point.
    GUIHatchlingSlingshotPopupTestsHatched() {
        visuals->NameHeader = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("Name");
        visuals->LevelLabel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("Level");
        visuals->FoodProgressLabel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("Meals");
        visuals->FoodButton = GUIHatchlingSlingshotPopupTestsChild<UI::GUI::AnimatedButton>("Feed");
        visuals->FoodButtonLabel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("FeedLabel");
        visuals->FoodPriceLabel =
            GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingSlingshotPopupTestsPriceLabel>("FeedPrice");
        visuals->FoodTimerLabel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("FeedTimer");
        visuals->LevelUpButton = GUIHatchlingSlingshotPopupTestsChild<UI::GUI::AnimatedButton>("LevelUp");
        visuals->LevelUpPriceLabel =
            GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingSlingshotPopupTestsPriceLabel>("LevelUpPrice");
        visuals->HatchlingStatusLabel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("Status");
        visuals->m_bellAnimator = GUIHatchlingSlingshotPopupTestsPanelAnimator("Bell");
        // The helper hands its animator back inactive, so the bell is switched on here to be there
        // for the ring.
        visuals->m_bellAnimator->GameObject()->SetActive(true);
        pet = HatchedPet(GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-30));
        pet.LastFedTime = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-30);
        pet.FeedAgainTime = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(30);
        pet.GracePeriodStartTime = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(150);
        pet.FoodNeeded = 20;
    }
    // The happy, hungry and starving states take the same constructor arguments, so one template
    // makes them all. Setup fills the labels straight away, so a test changes `pet` and the
    // services before calling it.
    template <class S>
    std::unique_ptr<S> Make() {
        auto state = std::make_unique<S>(
            layer, visuals, pet, [this](PetState s) { switches.push_back(s); },
            [this](GUIHatchlingHatched::HatchlingUiAction action, std::shared_ptr<UI::AsyncOperation> op) {
                actions.push_back(action);
                op->MarkAsFinished();
            },
            states);
        state->Setup(false);
        return state;
    }
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Pet");
    GUIHatchlingHatchedVisuals* visuals = GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingHatchedVisuals>("Hatched");
    PetRecord pet;
    std::vector<PetState> switches;
    std::vector<GUIHatchlingHatched::HatchlingUiAction> actions;
};

TEST(GUIHatchlingHatchedTests, TurningHungryRingsOnceAndHandsTheSwitchOver) {
    GUIHatchlingSlingshotPopupTestsHatched h;
    auto state = h.Make<GUIHatchlingHappy>();
    state->Tick();
    EXPECT_TRUE(h.switches.empty());
    // One minute past FeedAgainTime. The second Tick finds the pet just as hungry and must neither
    // ring nor ask for the switch again.
    h.world.clock->now = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(31);
    state->Tick();
    state->Tick();
    EXPECT_EQ(h.switches, std::vector<PetState>{PetState::Hungry});
    EXPECT_EQ(std::count(h.sounds.begin(), h.sounds.end(), "Interface/Hatchling/BellRing"), 1);

    // Between hatched states the panel neither hides nor shows again.
    h.sounds.clear();
    // The panel is attached only now and made visible by hand, as if the happy state had already
    // slid it in.
    Engine::Animator* panel = GUIHatchlingSlingshotPopupTestsPanelAnimator("Panel");
    panel->GameObject()->SetActive(true);
    panel->SetBool("Hidden", false);
    h.visuals->PanelAnimator = panel;
    // The offline visuals serve merely as a component to run coroutines on.
    auto* runner = GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingOfflineVisuals>("Runner");
    // Hide is told which state comes next and Show which came before. With hatched states on both
    // sides, the shared panel must stay where it is and make no sound.
    runner->StartCoroutine(state->Hide(PopupState::Hungry));
    h.loop.RunFrames(3, 0.1);
    auto next = h.Make<GUIHatchlingHungry>();
    runner->StartCoroutine(next->Show(PopupState::Happy));
    h.loop.RunFrames(3, 0.1);
    EXPECT_TRUE(panel->GameObject()->ActiveSelf());
    EXPECT_FALSE(panel->GetBool("Hidden"));
    EXPECT_TRUE(h.sounds.empty()) << "no pillar sound between hatched states";

    // Dead is not one of the hatched states that share the panel, so this time it has to slide
    // out.
    runner->StartCoroutine(next->Hide(PopupState::Dead));
    h.loop.RunFrames(3, 0.1);
    EXPECT_TRUE(panel->GetBool("Hidden")) << "a living bird's panel goes for the dead state";
}

TEST(GUIHatchlingHatchedTests, LabelsOfMealsAndCountdowns) {
    {
        // The inner scope destroys this world before the next is built, so their engine loops are
        // not alive together.
        GUIHatchlingSlingshotPopupTestsHatched h;
        // Seven meals where five are needed: the text holds the count at the total and reads
        // "5/5".
        h.pet.TimesFedForLevel = 7;
        h.pet.TotalFeedCountForLevel = 5;
        h.pet.FeedAgainTime = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-1);  // may eat now
        auto hungry = h.Make<GUIHatchlingHungry>();
        EXPECT_EQ(h.visuals->FoodProgressLabel->Text(), "5/5");
        // The hungry state counts down to the grace period, 150 minutes away, which is 9000
        // seconds.
        EXPECT_EQ(h.visuals->FoodTimerLabel->Text(), "Hatchling-Time-Left 9000s");
        EXPECT_EQ(h.visuals->FoodButtonLabel->Text(), "Hatchling-Feed");
    }
    GUIHatchlingSlingshotPopupTestsHatched d;
    // Hunger and grace period both lie in the past, so the countdown runs to the death instead: 10
    // minutes, or 600 seconds.
    d.pet.FeedAgainTime = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-200);
    d.pet.GracePeriodStartTime = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-20);
    d.pet.DeathTime = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(10);
    auto dying = d.Make<GUIHatchlingStarving>();
    EXPECT_EQ(d.visuals->FoodTimerLabel->Text(), "Hatchling-Hatchling-Leaves 600s");
    EXPECT_EQ(d.visuals->HatchlingStatusLabel->Text(), "Hatchling-Starving");
}

TEST(GUIHatchlingHatchedTests, TheAgeLabelShowsThePetsAge) {
    GUIHatchlingSlingshotPopupTestsHatched h;
    h.pet.Name = "Rosie";
    // Set before Make, because Setup writes the age label.
    h.states->UpdateAge = [](Engine::Widgets::Label* label, const PetRecord& pet) {
        label->SetText(pet.Name + " 3 days");
    };
    h.visuals->HatchlingAgeLabel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("Age");
    auto state = h.Make<GUIHatchlingHappy>();
    EXPECT_EQ(h.visuals->HatchlingAgeLabel->Text(), "Rosie 3 days");
}

TEST(GUIHatchlingHatchedTests, TheLevelButtonAndTheFeedButtonsRefusals) {
    {
        GUIHatchlingSlingshotPopupTestsHatched h;
        // Three meals missing at 10 gems would cost 30, but the pet is no longer below the
        // fast-feed cutoff of 1, so the gems cannot buy them. The button stays visible because a
        // higher level exists.
        h.pet.Config.HatchlingLevels.resize(3);
        h.pet.Config.GemCostPerMeal = 10;
        h.pet.Config.FastFeedLevelCutoff = 1;
        h.pet.TotalFeedCountForLevel = 5;
        h.pet.TimesFedForLevel = 2;
        auto state = h.Make<GUIHatchlingHappy>();
        EXPECT_EQ(static_cast<GUIHatchlingSlingshotPopupTestsPriceLabel*>(h.visuals->FoodPriceLabel.Get())->foodPrice,
                  20)
            << "the meal's food";
        EXPECT_TRUE(h.visuals->LevelUpButton->GameObject()->ActiveSelf());
        EXPECT_FALSE(h.visuals->LevelUpButton->IsEnabled()) << "at the cut-off with meals missing";
        // The refused press explains itself through the advisor instead of doing nothing.
        state->OnLevelUpDisabledPressed();
        EXPECT_EQ(h.advisor, std::vector<std::string>{"Hatchling-Cannot-Level 3"});

        // One short of the 20 food the meal needs: the shop opens and no feed action may go out.
        h.food = 19;
        auto operation = state->OnFeedButtonPressed();
        EXPECT_EQ(h.shops, std::vector<std::string>{"food"});
        EXPECT_FALSE(state->TickerPaused()) << "the ticker keeps running while the shop is open";
        EXPECT_TRUE(h.actions.empty());
        // Exactly the meal's food is enough. The ticker is still paused after the press although
        // the callback has already finished the operation.
        h.food = 20;
        state->OnFeedButtonPressed();
        EXPECT_TRUE(state->TickerPaused());
        EXPECT_EQ(h.actions,
                  std::vector<GUIHatchlingHatched::HatchlingUiAction>{GUIHatchlingHatched::HatchlingUiAction::Feed});
    }
    GUIHatchlingSlingshotPopupTestsHatched last;
    // With three levels configured, a pet at level 3 has reached the top, so the button is hidden
    // rather than disabled.
    last.pet.Level = 3;
    last.pet.Config.HatchlingLevels.resize(3);
    auto top = last.Make<GUIHatchlingHappy>();
    EXPECT_FALSE(last.visuals->LevelUpButton->GameObject()->ActiveSelf()) << "no level above the last";
}

TEST(GUIHatchlingHatchedTests, TheTutorialRaisesThePanelsInTurnAndRestoresThem) {
    GUIHatchlingSlingshotPopupTestsHatched h;
    // The two panels start at different depths, so restoring one with the other's value would
    // show.
    h.visuals->m_levelLabelPanel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Panel>("LevelPanel");
    h.visuals->m_levelLabelPanel->SetDepth(12);
    h.visuals->m_feedButtonPanel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Panel>("FeedPanel");
    h.visuals->m_feedButtonPanel->SetDepth(14);
    // Lets Say note the level panel's depth from the first message on, which keeps depths and
    // messages at the same index.
    h.ftue = h.visuals;
    auto* runner = GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingOfflineVisuals>("Runner");
    // The last argument is how the state starts its message flow: it hands over the routine and
    // the runner carries it. The runner therefore decides how long the tutorial lives.
    auto state = std::make_unique<GUIHatchlingFTUE>(
        h.layer, h.visuals, h.pet, nullptr, nullptr,
        [&h](GUIHatchlingHatched::HatchlingUiAction action, std::shared_ptr<UI::AsyncOperation> op) {
            h.actions.push_back(action);
            op->MarkAsFinished();
        },
        h.states, [runner](Engine::Routine flow) { runner->StartCoroutine(std::move(flow)); });
    state->Setup(false);
    // The tutorial is marked as seen during Setup, before a frame has run, so one that is cut
    // short counts as seen too.
    EXPECT_EQ(h.tutorialMarks, 1);
    // With the ticker paused, the pet's countdown cannot switch the state in the middle of the
    // messages.
    EXPECT_TRUE(state->TickerPaused());
    EXPECT_FALSE(h.visuals->m_feedButtonPanel->GameObject()->ActiveSelf());
    // 12 seconds for eight messages of one second each, which leaves room for the steps between
    // them.
    h.loop.RunFrames(120, 0.1);
    EXPECT_EQ(h.said,
              (std::vector<std::string>{"Hatchling-Congratulations", "Hatchling-Onboarding1", "Hatchling-Onboarding2",
                                        "Hatchling-Onboarding3", "Hatchling-Onboarding4", "Hatchling-Onboarding5",
                                        "Hatchling-Onboarding6", "Hatchling-Onboarding7"}));
    // Index 2 is the third message, "Hatchling-Onboarding2". By index 3 the panel is back at its
    // 12, so it is lowered between the messages and not just at the end.
    EXPECT_EQ(h.depthsWhileSaying[2], 4850) << "the level panel is raised for its message";
    EXPECT_EQ(h.depthsWhileSaying[3], 12);
    EXPECT_EQ(h.visuals->m_levelLabelPanel->Depth(), 12);
    EXPECT_EQ(h.visuals->m_feedButtonPanel->Depth(), 14);
    // The feed button's panel, hidden at Setup, has to come back or the player could not feed the
    // pet.
    EXPECT_TRUE(h.visuals->m_feedButtonPanel->GameObject()->ActiveSelf());
    EXPECT_EQ(h.tutorialEnds, 1);
}

TEST(GUIHatchlingHatchedTests, TheTutorialEndsItsToolkitWhenItsRunnerGoes) {
    GUIHatchlingSlingshotPopupTestsHatched h;
    auto* runner = GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingOfflineVisuals>("Runner");
    auto state =
        std::make_unique<GUIHatchlingFTUE>(h.layer, h.visuals, h.pet, nullptr, nullptr, nullptr, h.states,
                                           [runner](Engine::Routine flow) { runner->StartCoroutine(std::move(flow)); });
    state->Setup(false);
    // 1.5 seconds is within the messages, so the flow is still waiting and has not ended the
    // tutorial itself.
    h.loop.RunFrames(15, 0.1);
    EXPECT_EQ(h.tutorialEnds, 0);
    // Destroyed at once and checked without another frame: the end has to come from the flow being
    // dropped, since it gets no chance to run on.
    Engine::Object::DestroyImmediate(runner->GameObject());
    EXPECT_EQ(h.tutorialEnds, 1);
}

// ---- the popup

struct GUIHatchlingSlingshotPopupTestsPopup : GUIHatchlingSlingshotPopupTestsWorld {
    GUIHatchlingSlingshotPopupTestsPopup() {
        popup->m_namingVisuals = GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingNamingVisuals>("NamingVisuals");
        popup->m_hatchingVisuals = GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingHatchingVisuals>("HatchingVisuals");
        popup->m_ftueVisuals = GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingHatchedVisuals>("HatchedVisuals");
        popup->m_offlineVisuals = GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingOfflineVisuals>("OfflineVisuals");
        // Copies the table, so a later change to `*states` would not reach the popup. The copied
        // lambdas still answer from this world's fields.
        services->States = *states;
        // The flows share the bus and controller of the test world, so what the popup sends
        // arrives at the handlers registered below.
        services->Flows.EventManager = world.bus;
        services->Flows.Controller = world.hatchling;
        services->HasServerPlayer = [this] { return online; };
        // Fed at level 4 is what the offline test expects to find in the state change event.
        services->OfflineStatus = [] {
            GameServer::Common::Http::Hatchlings::HatchlingStatusResponse status;
            status.State = PetState::Fed;
            status.Level = 4;
            return status;
        };
        services->HasSeenDeath = [this](int32_t) { return deathSeen; };
        // Keeps the last request alone, so the fields say whether a bar is shown now, not how
        // often it was asked for.
        services->ToggleGemBar = [this](bool shown, const void*, std::shared_ptr<UI::UIInteractionLayer>) {
            gemBar = shown;
        };
        services->ToggleFoodBar = [this](bool shown, const void*, std::shared_ptr<UI::UIInteractionLayer>) {
            foodBar = shown;
        };
        // Openings and closings go into one list, so a test can check their order and that neither
        // came twice.
        keys.push_back(world.bus->RegisterHandler<Pet::HatchlingPopupEventArgs>(
            std::function<void(const Pet::HatchlingPopupEventArgs&)>(
                [this](const auto& e) { analytics.push_back(e.Opened ? "opened" : "closed"); })));
        keys.push_back(world.bus->RegisterHandler<Pet::HatchlingStateChangeEvent>(
            std::function<void(const Pet::HatchlingStateChangeEvent&)>(
                [this](const auto& e) { changes.push_back(e); })));
    }

    // Init hands over the context and the stack and has to come before Show. The three frames
    // afterwards let the opening state settle; an empty record means a player without a pet.
    void Open(std::optional<PetRecord> record) {
        auto context = std::make_shared<GUIHatchlingSlingshotPopup::InitContext>();
        context->Response = record;
        context->Services = services;
        popup->Init(context, *stack, coordinator);
        popup->Show();
        loop.RunFrames(3, 0.1);
    }

    bool online = true;
    bool deathSeen = false;
    bool gemBar = false;
    bool foodBar = false;
    std::vector<std::string> analytics;
    std::vector<Pet::HatchlingStateChangeEvent> changes;
    std::vector<GameStates::EventHandlerKey> keys;
    // The coordinator belongs to the base world, which is built before these members, so the stack
    // can take it here.
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<HatchlingPopupServices> services = std::make_shared<HatchlingPopupServices>();
    GUIHatchlingSlingshotPopup* popup =
        GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingSlingshotPopup>("GUIHatchlingSlingshotPopup");
};

TEST(GUIHatchlingSlingshotPopupTests, TheOpeningStateFollowsThePet) {
    struct Case {
        const char* name;
        std::optional<PetState> state;  // none: no record
        bool deathSeen;
        PopupState expected;
        bool gems, food;
    };
    // Dead with the death seen opens on naming, just like no record at all, and sad already counts
    // as starving. The gem bar comes with hatching and the hatched states, the food bar with the
    // hatched states alone.
    const Case cases[] = {
        {"no record", std::nullopt, false, PopupState::Naming, false, false},
        {"seen dead", PetState::Dead, true, PopupState::Naming, false, false},
        {"hatchable", PetState::Hatchable, false, PopupState::Hatching, true, false},
        {"sad", PetState::Sad, false, PopupState::Starving, true, true},
        {"fed", PetState::Fed, false, PopupState::Happy, true, true},
    };
    for (const Case& c : cases) {
        GUIHatchlingSlingshotPopupTestsPopup p;
        p.deathSeen = c.deathSeen;
        std::optional<PetRecord> record;
        if (c.state) {
            record = HatchedPet(GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-10));
            // The record's state is overwritten after the pet is made, so these cases differ in
            // the state and not in their times.
            record->State = *c.state;
        }
        p.Open(record);
        EXPECT_EQ(p.popup->State(), c.expected) << c.name;
        EXPECT_EQ(p.gemBar, c.gems) << c.name;
        EXPECT_EQ(p.foodBar, c.food) << c.name;
        EXPECT_TRUE(p.popup->Ticking()) << c.name;
        // The opening announces the pet's state exactly once, even when there is no pet.
        ASSERT_EQ(p.changes.size(), 1u) << c.name;
        EXPECT_EQ(p.analytics, std::vector<std::string>{"opened"}) << c.name;
    }
}

TEST(GUIHatchlingSlingshotPopupTests, OfflineShowsTheStatusLevelWithoutATick) {
    GUIHatchlingSlingshotPopupTestsPopup p;
    p.online = false;
    // There is no record to read, so level and state in the event can come from the offline status
    // alone.
    p.Open(std::nullopt);
    EXPECT_EQ(p.popup->State(), PopupState::Offline);
    EXPECT_FALSE(p.popup->Ticking());
    ASSERT_EQ(p.changes.size(), 1u);
    EXPECT_EQ(p.changes[0].Level, 4);
    EXPECT_EQ(p.changes[0].State, PetState::Fed);
}

TEST(GUIHatchlingSlingshotPopupTests, AnUnseenDeathPlaysBeforeTheNamingState) {
    GUIHatchlingSlingshotPopupTestsPopup p;
    // The animator is added to the popup's own object before Open, so it is there when the opening
    // finds an unseen death. Its controller and bus are set by hand.
    auto* animator = p.popup->GameObject()->AddComponent<GUIHatchlingPopupAnimator>();
    animator->controller = p.world.hatchling;
    animator->eventManager = p.world.bus;
    auto record = HatchedPet(GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-500));
    // The pet died five minutes ago and `deathSeen` is still false, which leads to the Dead state
    // rather than to Naming.
    record.DeathTime = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-5);
    record.State = PetState::Dead;
    auto* boost = GUIHatchlingSlingshotPopupTestsChild<Cards::GUIFlockpowerBoostInfo>("Boost");
    boost->m_totalBonusLabel = GUIHatchlingSlingshotPopupTestsChild<Engine::Widgets::Label>("Total");
    p.popup->m_flockpowerInfo = boost;
    p.Open(record);
    EXPECT_EQ(boost->m_totalBonusLabel->Text(), "0") << "the boost panel is filled at opening";
    EXPECT_EQ(p.popup->State(), PopupState::Dead);
    EXPECT_FALSE(p.gemBar);
    // About 2.3 seconds since the opening, well inside the 7 seconds of the death sequence.
    p.loop.RunFrames(20, 0.1);
    EXPECT_EQ(p.popup->State(), PopupState::Dead) << "the death takes its time";
    EXPECT_FALSE(boost->GameObject()->ActiveSelf()) << "no boost panel while the bird leaves";
    // Emptied so that the "0" found later proves a second fill and is not left over from the
    // opening.
    boost->m_totalBonusLabel->SetText("");
    // Ten more seconds take it past the end of the sequence, after which the popup moves on to
    // naming by itself.
    p.loop.RunFrames(100, 0.1);
    EXPECT_EQ(p.popup->State(), PopupState::Naming);
    EXPECT_TRUE(boost->GameObject()->ActiveSelf());
    EXPECT_EQ(boost->m_totalBonusLabel->Text(), "0") << "and refreshed for the next egg";
    // Asks the controller, because the `deathSeen` field feeds the popup's own question and stays
    // false throughout.
    EXPECT_TRUE(p.world.hatchling->HasPlayerSeenHatchlingDeath(record.Id)) << "the death view is kept";
}

// Cleared off the stack at a game state's end (no close tween), it still lets both bars go.
TEST(GUIHatchlingSlingshotPopupTests, ClearedWithTheStackItLetsBothBarsGo) {
    GUIHatchlingSlingshotPopupTestsPopup p;
    auto record = HatchedPet(GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-10));
    record.LastFedTime = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-10);
    p.Open(record);
    // Both bars must be up first, or finding them down at the end would prove nothing.
    ASSERT_TRUE(p.gemBar && p.foodBar);
    // A Ref reads as null once its object is destroyed, whereas the plain `p.popup` pointer must
    // not be used after that.
    Engine::Ref<GUIHatchlingSlingshotPopup> popup(p.popup);
    p.stack->ClearEverything();
    p.loop.RunFrames(2, 0.1);
    EXPECT_EQ(popup.Get(), nullptr);
    EXPECT_FALSE(p.gemBar);
    EXPECT_FALSE(p.foodBar);
}

TEST(GUIHatchlingSlingshotPopupTests, TurningSadClosesThePopupAtOnceOnTopOrOnceBackOnTop) {
    for (bool onTop : {true, false}) {
        GUIHatchlingSlingshotPopupTestsPopup p;
        auto record = HatchedPet(GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-10));
        record.LastFedTime = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-10);
        p.Open(record);
        ASSERT_EQ(p.popup->State(), PopupState::Happy);
        // The layer is kept here because it is read again after the popup is gone.
        auto layer = p.popup->GetInteractionLayer();
        // Remembered for comparison: closing puts a new operation on the layer, and that is what
        // blocks the buttons.
        auto before = layer->CurrentOperation;
        Engine::Ref<GUIHatchlingSlingshotPopup> popup(p.popup);
        auto* other = GUIHatchlingSlingshotPopupTestsChild<GUIHatchlingSlingshotPopup>("Other");
        // Pushed over the popup under test, which then may not close until it is on top again.
        if (!onTop) p.stack->Push(other);

        p.world.clock->now = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(300);  // past hunger and the emergency
        p.loop.RunFrames(12, 0.1);
        if (!onTop) {
            EXPECT_TRUE(p.popup->DelayedClosing());
            EXPECT_EQ(p.analytics, std::vector<std::string>{"opened"}) << "it waits until it is back on top";
            // The event alone must not be enough: the other popup is still on the stack, so the
            // closing has to look at who is on top.
            p.world.bus->Send(UI::PopupClosedEvent("Other", "", ""));
            EXPECT_EQ(p.analytics, std::vector<std::string>{"opened"}) << "still below the other popup";
            // The pop comes before the second event, so this time the popup finds itself on top
            // and carries out the delayed closing.
            p.stack->Pop(other);
            p.world.bus->Send(UI::PopupClosedEvent("Other", "", ""));
        }
        EXPECT_EQ(p.analytics, (std::vector<std::string>{"opened", "closed"})) << onTop;
        EXPECT_NE(layer->CurrentOperation, before) << "the buttons are blocked while it goes";
        p.loop.RunFrames(2, 0.1);
        EXPECT_EQ(popup.Get(), nullptr) << "the popup is gone";
        // An operation left unfinished here would keep the buttons blocked after the popup has
        // gone.
        EXPECT_TRUE(layer->CurrentOperation->HasFinished()) << "and its block with it";
        EXPECT_FALSE(p.gemBar);
        EXPECT_FALSE(p.foodBar);
        // Sent once more after the destruction: a handler still registered would run on a
        // destroyed popup, and a second closing would lengthen the list.
        p.world.bus->Send(UI::PopupClosedEvent("Other", "", ""));
        EXPECT_EQ(p.analytics.size(), 2u) << "the closed-popup handler is gone";
    }
}

// ---- badges and the meter's sound event

// Records what each state asks of its badge.
struct GUIHatchlingSlingshotPopupTestsBadges {
    class Badge final : public UI::INotificationBadgePresenter {
    public:
        explicit Badge(std::vector<std::string>& log) : m_log(log) {}
        void UpdateVisibility(bool) override { m_log.push_back("update"); }
        // Completes at once and is not logged, so the log counts the direct updates and hides.
        Runtime::Task<void> UpdateVisibilityAsync(bool) override { return Runtime::CompletedTask(); }
        void HideNotification() override { m_log.push_back("hide"); }
        bool GetVisibility() override { return false; }

    private:
        // Refers to the list in the enclosing struct, which therefore has to outlive the states
        // that hold a badge.
        std::vector<std::string>& m_log;
    };

    // Hooks itself into the service table, so it has to be made before the state, whose Setup asks
    // for the badge.
    explicit GUIHatchlingSlingshotPopupTestsBadges(HatchlingStateServices& services) {
        services.CreateBadge = [this](UI::NotificationBadgeType type, UI::INotificationBadgeView* view) {
            kinds.push_back(type);
            views.push_back(view);
            return std::make_shared<Badge>(log);
        };
    }
    std::vector<UI::NotificationBadgeType> kinds;
    std::vector<UI::INotificationBadgeView*> views;
    std::vector<std::string> log;
};

TEST(GUIHatchlingBadgeTests, EachStateMakesItsBadgeAndTheNameBadgeGoesOnSelect) {
    for (bool access : {true, false}) {
        GUIHatchlingSlingshotPopupTestsNaming naming;
        naming.customNames = access;
        GUIHatchlingSlingshotPopupTestsBadges badges(*naming.states);
        auto* view = GUIHatchlingSlingshotPopupTestsChild<UI::NotificationBadgeView>("NameBadge");
        naming.visuals->m_notificationBadge = view;
        {
            // The inner scope ends the state while its input field lives on, which is what the
            // check after it needs.
            auto state = naming.Make();
            naming.visuals->NameInputField()->Select();
            if (access) {
                EXPECT_EQ(badges.kinds,
                          std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::NameHatchling});
                EXPECT_EQ(badges.views, std::vector<UI::INotificationBadgeView*>{view});
                // The update comes from Setup and the hide from selecting the field.
                EXPECT_EQ(badges.log, (std::vector<std::string>{"update", "hide"}));
            } else {
                EXPECT_TRUE(badges.kinds.empty());
                EXPECT_FALSE(view->GameObject()->ActiveSelf()) << "no badge without the right";
            }
        }
        // Deselected first, so that the next Select is a real change and would reach a listener
        // that was left behind.
        naming.visuals->NameInputField()->Deselect();
        const size_t seen = badges.log.size();
        naming.visuals->NameInputField()->Select();
        EXPECT_EQ(badges.log.size(), seen) << "the gone state no longer listens";
    }

    {
        GUIHatchlingSlingshotPopupTestsHatching hatching;
        GUIHatchlingSlingshotPopupTestsBadges dazoz(*hatching.states);
        auto* dazozView = GUIHatchlingSlingshotPopupTestsChild<UI::NotificationBadgeView>("DazozBadge");
        hatching.visuals->DazozNotificationBadge = dazozView;
        auto egg = hatching.Make(GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(30));
        EXPECT_EQ(dazoz.kinds, std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::DazozHatchling});
        EXPECT_EQ(dazoz.views, std::vector<UI::INotificationBadgeView*>{dazozView});
        ASSERT_FALSE(dazoz.log.empty());
        // The badge follows the price: a tick that changes it updates the badge, one that keeps it does not.
        const size_t atSetup = dazoz.log.size();
        // 1799 seconds at 10 gems per hour are about 4.997, which still rounds up to 5, so the
        // badge is left alone.
        hatching.world.clock->now = GUIHatchlingSlingshotPopupTestsNoon().AddSeconds(1);
        egg->Tick();
        EXPECT_EQ(dazoz.log.size(), atSetup) << "still 5 gems";
        // Exactly at the end the price drops from 5 to 0, and that change brings one more update.
        hatching.world.clock->now = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(30);
        egg->Tick();
        EXPECT_EQ(dazoz.log.size(), atSetup + 1) << "free now";
    }

    // The feed badge is updated at set-up, and again only when feeding becomes possible or stops.
    for (bool canFeed : {false, true}) {
        GUIHatchlingSlingshotPopupTestsHatched hatched;
        GUIHatchlingSlingshotPopupTestsBadges feed(*hatched.states);
        hatched.visuals->FeedNotificationBadge =
            GUIHatchlingSlingshotPopupTestsChild<UI::NotificationBadgeView>("FeedBadge");
        if (canFeed) hatched.pet.FeedAgainTime = GUIHatchlingSlingshotPopupTestsNoon().AddMinutes(-1);
        // Both arms of the conditional need the same type, so each state is converted to a pointer
        // to their shared base.
        auto bird = canFeed ? std::unique_ptr<GUIHatchlingHatched>(hatched.Make<GUIHatchlingHungry>())
                            : std::unique_ptr<GUIHatchlingHatched>(hatched.Make<GUIHatchlingHappy>());
        EXPECT_EQ(feed.kinds, std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::FeedHatchling});
        // A pet that may already eat logs two updates while it is set up, one that has to wait
        // logs one. The Tick afterwards changes nothing and adds none.
        EXPECT_EQ(feed.log.size(), canFeed ? 2u : 1u) << canFeed;
        bird->Tick();
        EXPECT_EQ(feed.log.size(), canFeed ? 2u : 1u) << "nothing changed";
    }
}

TEST(GUIHatchlingBadgeTests, AnAnimatedMeterMoveSendsItsStartAndTargetAndOvershoots) {
    GUIHatchlingSlingshotPopupTestsHatched h;
    std::vector<std::pair<float, float>> moves;
    h.states->SendSliderAudio = [&moves](const Pet::HatchlingSliderAudioEventArgs& move) {
        moves.emplace_back(move.StartValue, move.TargetValue);
    };
    auto* arrow = Engine::GameObject::Create("Arrow")->Transform();
    // Starts at 7, below the lowest checkpoint, so the arrow is not already at a place the meter
    // could give it.
    arrow->SetLocalPosition({0.0f, 7.0f, 0.0f});
    h.visuals->HatchlingMeterIndicator = arrow;
    // Three checkpoints make two ranges, 10 to 30 for happy and 30 to 50 for hungry.
    h.visuals->m_checkpointRanges = {10.0f, 30.0f, 50.0f};
    auto state = h.Make<GUIHatchlingHappy>();
    EXPECT_TRUE(moves.empty()) << "a move without animation is silent";
    // Read back rather than assumed, since the move must report its start from wherever Setup left
    // the arrow. A pet halfway between its meals has a share of 0.5, which MeterArrowY puts at 20.
    const float placed = arrow->LocalPosition().y;

    // Range 1 with half its share left is 30 + 0.5 * 20 = 40, the target expected in the event.
    h.visuals->SetMeterArrowPosition(1, 0.5f, true, 0.3f);
    EXPECT_EQ(moves, (std::vector<std::pair<float, float>>{{placed, 40.0f}}));

    // The move eases out with an overshoot past the target and settles on it.
    const float direction = 40.0f > placed ? 1.0f : -1.0f;
    // Starts at 0 and grows with positive values, so it measures just the way past the target,
    // whichever side the arrow came from.
    float furthest = 0.0f;
    // 30 steps of 0.02 make 0.6 seconds, twice the move's 0.3, so it has settled by the end. The
    // small steps keep the short peak of the overshoot from being skipped.
    for (int frame = 0; frame < 30; ++frame) {
        h.loop.Step(0.02);
        furthest = std::max(furthest, (arrow->LocalPosition().y - 40.0f) * direction);
    }
    EXPECT_GT(furthest, 0.5f);
    EXPECT_FLOAT_EQ(arrow->LocalPosition().y, 40.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Testing
