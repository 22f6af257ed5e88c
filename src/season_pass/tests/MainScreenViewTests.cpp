/*
 * Drives the season pass main screen and its rewards tab, and checks what they show at chosen
 * moments. Two rigs build the object tree by hand, fill the views' public fields and then create
 * the adapter, which reads them. A test calls the adapter or the view, runs a number of frames of
 * known length, and reads alpha, position, active state or recorded callbacks. Animations advance
 * with those frames, so checks between two runs see one frozen moment. Tests that loop over cases
 * build a new rig for each, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/ScrollRect.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/events/GameplayCompletionScreen.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using MainScreen::MainScreenView;
using MainScreen::MainScreenViewAdapter;
using MainScreen::RewardsTabView;

// A main screen with two tabs and an event system; tests add the other parts they need. The back
// callback captures `this`, so a rig must stay where it was built.
struct MainScreenViewTestsViewRig {
    // The loop is the first member, so it exists before the constructor body makes any game object
    // and is destroyed after the adapter.
    Engine::EngineLoop loop;
    MainScreenView* view = nullptr;
    RewardsTabView* rewards = nullptr;
    Engine::UI::EventSystem* events = nullptr;
    std::shared_ptr<MainScreenViewAdapter> adapter;
    int backs = 0;

    MainScreenViewTestsViewRig() {
        Engine::GameObject* root = Engine::GameObject::Create("MainScreen");
        events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        view = root->AddComponent<MainScreenView>();
        rewards = Engine::GameObject::Create("RewardsTab")->AddComponent<RewardsTabView>();
        // Both views share one event system, so input that a reward flow on the tab switches off
        // is off for the screen's back key too.
        rewards->m_eventSystem = events;
        view->m_eventSystem = events;
        view->m_rewardsTabView = rewards;
        view->m_questsTabView = Engine::GameObject::Create("QuestsTab")->AddComponent<Screens::QuestTabView>();
        adapter = MainScreenViewAdapter::Create(view);
        adapter->OnBackButtonClicked = [this] { ++backs; };
    }
    // Plays a press and a release in two consecutive frames, then runs both. With a single frame
    // the release would still be outstanding when the caller goes on.
    void PressEscape() {
        Engine::ScriptedInput input;
        const int32_t frame = Engine::ScriptedInput::NextFrame();
        input.KeyDown(frame, Engine::KeyCode::Escape);
        input.KeyUp(frame + 1, Engine::KeyCode::Escape);
        loop.RunFrames(2, 1.0 / 60.0);
    }
};

TEST(MainScreenView, TheBackKeyWorksOnAndroidOnlyAndNotWhileARewardFlowHoldsInputOff) {
    {
        MainScreenViewTestsViewRig rig;
        rig.PressEscape();
        EXPECT_EQ(rig.backs, 0) << "not on this platform";
        rig.view->Platform = Engine::RuntimePlatform::Android;
        rig.PressEscape();
        EXPECT_EQ(rig.backs, 1);
        // A reward flow keeps the event system off every frame: the key is ignored.
        rig.adapter->RewardsTabView().SetIsRewardFlowActive(true);
        // Input is switched on by hand so that the check after the press proves the running flow
        // switched it off again, not that it was off from the start.
        rig.events->SetEnabled(true);
        rig.PressEscape();
        EXPECT_FALSE(rig.events->Enabled());
        EXPECT_EQ(rig.backs, 1);
        rig.adapter->RewardsTabView().SetIsRewardFlowActive(false);
        rig.adapter->SetEventSystemInput(true);
        rig.PressEscape();
        EXPECT_EQ(rig.backs, 2);
    }
}

// With a fade of 0.2 s and a delay of 0.1 s the old tab fades out until 0.2 s, the new one fades
// in until 0.4 s, and the end callback comes at about 0.3 s, while the new tab is still fading.
// The checks at 0.12, 0.26, 0.36 and 0.56 s keep clear of these boundaries, so a frame of rounding
// does not matter.
TEST(MainScreenView, SwitchingFadesTheOldTabOutThenTheNewInAndRunsItsEndAfterTheDelay) {
    MainScreenViewTestsViewRig rig;
    std::vector<std::string> log;
    rig.adapter->OnRewardsToggleActiveBegin = [&] { log.push_back("rewards begin"); };
    rig.adapter->OnRewardsToggleActive = [&] { log.push_back("rewards"); };
    rig.adapter->OnQuestToggleActiveBegin = [&] { log.push_back("quests begin"); };
    rig.adapter->OnQuestsToggleActive = [&] { log.push_back("quests"); };
    auto* rewardsGroup = rig.rewards->GameObject()->AddComponent<Engine::UI::CanvasGroup>();
    auto* questsGroup = rig.view->m_questsTabView->GameObject()->AddComponent<Engine::UI::CanvasGroup>();
    rig.view->m_tabTransitionDuration = 0.2f;
    rig.view->m_delayAfterTabTransition = 0.1f;
    int disposed = 0;
    rig.adapter->ViewDisposed = [&] { ++disposed; };

    rig.adapter->SetupTabs(true);
    EXPECT_EQ(log, std::vector<std::string>{"rewards begin"});
    EXPECT_TRUE(rig.rewards->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(rewardsGroup->Alpha(), 0.0f);
    rig.loop.RunFrames(6, 0.02);  // 0.12 s: the quest tab fades out
    EXPECT_GT(questsGroup->Alpha(), 0.0f);
    EXPECT_LT(questsGroup->Alpha(), 1.0f);
    EXPECT_TRUE(rig.view->m_questsTabView->GameObject()->ActiveSelf());
    rig.loop.RunFrames(7, 0.02);  // 0.26 s: faded out and hidden, the rewards tab fading in
    EXPECT_FALSE(rig.view->m_questsTabView->GameObject()->ActiveSelf());
    EXPECT_FALSE(questsGroup->BlocksRaycasts());
    EXPECT_EQ(log.size(), 1u) << "the end waits the delay after the fade-in began";
    rig.loop.RunFrames(5, 0.02);  // 0.36 s
    EXPECT_EQ(log, (std::vector<std::string>{"rewards begin", "rewards"}));
    rig.loop.RunFrames(10, 0.02);
    EXPECT_FLOAT_EQ(rewardsGroup->Alpha(), 1.0f);
    EXPECT_TRUE(rewardsGroup->BlocksRaycasts());

    // A switch started before the last one ended stops it: only the later tab's end runs.
    log.clear();
    // Three frames take this switch to 0.06 s, well inside its 0.2 s fade-out, when the next call
    // replaces it. The 0.8 s that follow would be long enough for a late end, so the missing
    // "quests" entry shows it was stopped.
    rig.view->SwitchTab(false);
    rig.loop.RunFrames(3, 0.02);
    rig.view->SwitchTab(true);
    rig.loop.RunFrames(40, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"quests begin", "rewards begin", "rewards"}));
    EXPECT_TRUE(rig.rewards->GameObject()->ActiveSelf());
    EXPECT_FALSE(rig.view->m_questsTabView->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(rewardsGroup->Alpha(), 1.0f);

    Engine::Object::Destroy(rig.view->GameObject());
    rig.loop.RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(rig.adapter->View(), nullptr) << "the adapter outlives the view safely";
    // No expectation follows these two calls: the test asks just that the adapter accepts them
    // when its view is gone.
    rig.adapter->SetupTabs(true);
    rig.adapter->SetEventSystemInput(false);
}

// Time from the start of the animation at each check: 0.02 s, body far to the right; 0.82 s, body
// at rest and button hidden; 1.82 s, button shown and moving; 2.12 s, button at rest. These are
// frames 1, 41, 91 and 106 of 0.02 s each.
TEST(MainScreenView, TheBodySlidesInThenTheButtonsMoveInAndFadeWithTheTabsAnimations) {
    MainScreenViewTestsViewRig rig;
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    auto rect = [&](const char* name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(canvas->Transform(), false);
        return object->AddComponent<Engine::UI::RectTransform>();
    };
    Engine::UI::RectTransform* body = rect("Body");
    // The resting place is 10 and not 0, which shows that the slide ends where the body was laid
    // out and not at the origin.
    body->SetAnchoredPosition({10.0f, 0.0f});
    rig.view->m_container = body->Transform();
    Engine::UI::RectTransform* info = rect("Info");
    info->SetAnchoredPosition({500.0f, 300.0f});
    rig.view->m_infoButton = info->GameObject()->AddComponent<Engine::UI::Button>();
    auto* infoImage = info->GameObject()->AddComponent<Engine::UI::Image>();
    info->GameObject()->SetActive(false);

    rig.adapter->PlayEnterAnimation();
    rig.loop.RunFrames(1, 0.02);
    EXPECT_GT(body->AnchoredPosition().x, 100.0f) << "starts a screen width to the right";
    rig.loop.RunFrames(40, 0.02);  // 0.82 s: in place
    EXPECT_NEAR(body->AnchoredPosition().x, 10.0f, 1e-3f);
    EXPECT_FALSE(info->GameObject()->ActiveSelf()) << "the buttons wait a second";
    rig.loop.RunFrames(50, 0.02);
    EXPECT_TRUE(info->GameObject()->ActiveSelf());
    EXPECT_GT(info->AnchoredPosition().x, 500.0f) << "moving in from its offset";
    rig.loop.RunFrames(15, 0.02);
    EXPECT_EQ(info->AnchoredPosition(), (Engine::Vector2{500.0f, 300.0f}));

    rig.adapter->SetButtonsVisibility(false);
    // Interaction ends in the call itself, before a frame of the fade has run, so a button on its
    // way out no longer takes clicks.
    EXPECT_FALSE(rig.view->m_infoButton->Interactable());
    rig.loop.RunFrames(20, 0.02);
    EXPECT_FLOAT_EQ(infoImage->Color().a, 0.0f);
    rig.adapter->SetButtonsVisibility(true);
    rig.loop.RunFrames(20, 0.02);
    EXPECT_FLOAT_EQ(infoImage->Color().a, 1.0f);
    EXPECT_TRUE(rig.view->m_infoButton->Interactable());
}

// One pass lets the background finish its fade, the other destroys it at 0.1 s. Both expect the
// task to be complete at 0.26 s, past the 0.2 s fade, so that a caller awaiting it does not hang
// on an object that is gone.
TEST(MainScreenView, TheDecorationsFadeInAndTheWaitEndsWithTheBackgroundsFadeOrItsObject) {
    for (const bool destroyBackground : {false, true}) {
        MainScreenViewTestsViewRig rig;
        auto sprite = [](const char* name) {
            auto* made = Engine::GameObject::Create(name)->AddComponent<Engine::Widgets::Sprite>();
            made->SetAlpha(0.0f);
            return made;
        };
        rig.view->m_leftDecoration = sprite("Left");
        rig.view->m_background = sprite("Background");
        Engine::Widgets::Sprite* left = rig.view->m_leftDecoration.Get();
        Runtime::Task<void> shown = rig.adapter->SetSeasonalDecorations("left", "right", "background");
        EXPECT_EQ(left->SpriteName(), "left");
        EXPECT_EQ(rig.view->m_background->SpriteName(), "background");
        rig.loop.RunFrames(5, 0.02);
        EXPECT_FALSE(shown.IsCompleted()) << "fading over 0.2 s";
        if (destroyBackground) Engine::Object::Destroy(rig.view->m_background->GameObject());
        rig.loop.RunFrames(8, 0.02);
        EXPECT_TRUE(shown.IsCompleted());
        EXPECT_FLOAT_EQ(left->Alpha(), 1.0f);
    }
    // Without a background there is nothing to wait for.
    MainScreenViewTestsViewRig rig;
    EXPECT_TRUE(rig.adapter->SetSeasonalDecorations("l", "r", "b").IsCompleted());
}

// A rewards tab on a canvas: 12 groups spawned into the scrolled content 200 apart, the chest
// after them, a claim-all and a ticket button.
struct RewardsTabRig {
    // Groups stand at x = 0, 200 and so on up to 2200, and the chest at 200 * 12 = 2400. The
    // expected positions in the tests are built on these numbers.
    static constexpr int32_t kTiers = 12;
    Engine::EngineLoop loop;
    Engine::UI::EventSystem* events = nullptr;
    RewardsTabView* tab = nullptr;
    Engine::UI::RectTransform* content = nullptr;
    Engine::UI::Button* claimAll = nullptr;
    Engine::UI::Button* ticket = nullptr;
    std::shared_ptr<MainScreen::RewardsTabViewAdapter> adapter;
    int refreshes = 0;

    static Engine::UI::RectTransform* Rect(const char* name, Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(parent->Transform(), false);
        return object->AddComponent<Engine::UI::RectTransform>();
    }

    explicit RewardsTabRig(bool hasEndChests) {
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        Engine::UI::RectTransform* tabRect = Rect("RewardsTab", canvas);
        tab = tabRect->GameObject()->AddComponent<RewardsTabView>();
        tab->m_eventSystem = events;
        Engine::UI::RectTransform* area = Rect("Scroll", tabRect->GameObject());
        auto* scroll = area->GameObject()->AddComponent<Engine::UI::ScrollRect>();
        // The scroll test expects the content to rest anywhere between 150 and -1660, so the
        // scroll rect must not hold it to its bounds.
        scroll->SetMovementType(Engine::UI::MovementType::Unrestricted);
        content = Rect("Content", area->GameObject());
        scroll->SetContent(content);
        tab->rewardsTierScrollRect = scroll;
        tab->rewardsTierScrollContent = content;
        tab->rewardGroupContainer = content->Transform();
        Engine::UI::RectTransform* prototype = Rect("Group", tabRect->GameObject());
        tab->m_rewardGroupWidgetTemplate =
            prototype->GameObject()->AddComponent<Rewards::UI::Widgets::MilestoneRewards::MilestoneRewardGroupWidget>();
        prototype->GameObject()->SetActive(false);
        Engine::UI::RectTransform* chest = Rect("Chest", content->GameObject());
        chest->SetAnchoredPosition({200.0f * kTiers, 0.0f});
        tab->endChestWidget = chest->GameObject()->AddComponent<EndChest::SeasonEndChestWidget>();
        claimAll = Rect("ClaimAll", tabRect->GameObject())->GameObject()->AddComponent<Engine::UI::Button>();
        ticket = Rect("Ticket", tabRect->GameObject())->GameObject()->AddComponent<Engine::UI::Button>();
        tab->m_claimAllRewardsButton = claimAll;
        tab->m_seasonPassTicketButton = ticket;
        adapter = MainScreen::RewardsTabViewAdapter::Create(tab);
        adapter->OnRefresh = [this] { ++refreshes; };
        adapter->Initialize(std::vector<Tiers::RewardTierElement>(kTiers), 0, {}, false, false, hasEndChests, {},
                            nullptr);
        // The groups exist only once Initialize has run, and the rig adds no layout component to
        // place them, so each is put at 200 times its index by hand.
        for (size_t i = 0; i < tab->GroupCount(); ++i)
            tab->Group(i)->GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition(
                {200.0f * static_cast<float>(i), 0.0f});
        loop.RunFrames(1, 1.0 / 60.0);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.35 s is 21 frames, and a product a
    // hair below 21 would otherwise be cut to 20.
    void Run(double seconds) { loop.RunFrames(static_cast<int32_t>(seconds * 60.0 + 0.5), 1.0 / 60.0); }
};

// The group brought forward has the milestone as its index: at milestone 5 group 5, at 1000, goes
// to offset 700, so the content rests at 700 - 1000 = -300. At milestone 12 there is no group 12.
// Without a chest the last group is used, 866 - 2200 = -1334; with one the chest is, 740 - 2400 =
// -1660.
TEST(RewardsTabView, TheRowScrollsTheNextTierOrTheChestToItsOffset) {
    struct Case {
        int32_t milestone;
        bool hasEndChests;
        float targetX;  // of the group (or chest) brought to the offset
        float offset;
    };
    const Case cases[] = {
        {0, false, 0.0f, 150.0f},    {1, false, 200.0f, 150.0f},   {5, false, 1000.0f, 700.0f},
        {10, true, 2000.0f, 740.0f}, {12, false, 2200.0f, 866.0f}, {12, true, 2400.0f, 740.0f},
    };
    for (const Case& c : cases) {
        RewardsTabRig rig(c.hasEndChests);
        ASSERT_EQ(rig.tab->GroupCount(), 12u);
        rig.adapter->Refresh({}, 0, c.milestone, false, false);
        rig.Run(0.25);
        // Read after 15 frames, half of the scroll, so a jump straight to the target fails the
        // test.
        const float halfway = rig.content->AnchoredPosition().x;
        rig.Run(0.35);
        EXPECT_NEAR(rig.content->AnchoredPosition().x, c.offset - c.targetX, 0.01f)
            << "milestone " << c.milestone << (c.hasEndChests ? " with" : " without") << " a chest";
        EXPECT_GT(std::abs(halfway - (c.offset - c.targetX)), 1.0f) << "over 0.5 s, milestone " << c.milestone;
    }
}

// The delay is 0.5 s and the clip 0.3 s. The ticket is still there at 0.4 s and gone at 0.6 s. The
// clip alone would be over at 0.8 s, yet at 1.1 s the end is not reported; by 1.4 s it is, which
// bounds the extra delay. The other pass destroys the tab at 0.6 s, inside the clip.
TEST(RewardsTabView, ThePremiumUnlockWaitsItsDelayHidesTheClaimButtonAndRestoresInputOnEveryPath) {
    for (const bool destroyMidway : {false, true}) {
        RewardsTabRig rig(false);
        rig.tab->m_vipTrackUnlockAnimationClipLength = 0.3f;
        rig.adapter->Refresh({}, 0, 3, true, false);
        ASSERT_TRUE(rig.claimAll->GameObject()->ActiveSelf());
        std::vector<bool> heard;
        rig.adapter->TriggerVipTrackUnlockSequence([&](bool playing) { heard.push_back(playing); }, 0.5f);
        EXPECT_EQ(heard, std::vector<bool>{true});
        EXPECT_FALSE(rig.claimAll->GameObject()->ActiveSelf()) << "hidden while the unlock plays";
        EXPECT_FALSE(rig.events->Enabled());
        rig.Run(0.4);
        EXPECT_TRUE(rig.ticket->GameObject()->ActiveSelf()) << "not before the delay";
        rig.Run(0.2);
        EXPECT_FALSE(rig.ticket->GameObject()->ActiveSelf());
        EXPECT_TRUE(rig.tab->IsPremiumAvailable());
        if (destroyMidway) {
            // A tab that dies here must still report the end and give input back, or the player
            // would be left with a screen that takes no input. No refresh is expected, as the
            // animation did not finish.
            Engine::Object::Destroy(rig.tab->GameObject());
            rig.Run(0.1);
            EXPECT_EQ(heard, (std::vector<bool>{true, false}));
            EXPECT_TRUE(rig.events->Enabled()) << "a view destroyed mid-animation gives input back";
            EXPECT_EQ(rig.refreshes, 0);
            continue;
        }
        rig.Run(0.5);
        EXPECT_EQ(heard, std::vector<bool>{true}) << "the clip and its extra delay still play";
        rig.Run(0.3);
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
        EXPECT_TRUE(rig.events->Enabled());
        EXPECT_TRUE(rig.claimAll->GameObject()->ActiveSelf()) << "shown again after the animation";
        EXPECT_EQ(rig.refreshes, 1);
    }
}

TEST(RewardsTabView, TheChestUnlockHoldsTheTicketClaimAllAndInputUntilItsClipEnds) {
    RewardsTabRig rig(true);
    rig.tab->endChestWidget->freeCheckUnlockClipLength = 0.5f;
    std::vector<bool> heard;
    rig.adapter->OnPlayAnimation = [&](bool playing) { heard.push_back(playing); };
    // The last argument asks for the chest unlock and the one before it for the claim-all button.
    // The button was asked for, yet it stays hidden until the clip of 0.5 s is over; the checks at
    // 0.3 and 0.6 s fall on either side of that.
    rig.adapter->Refresh({}, 0, RewardsTabRig::kTiers, true, true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(rig.events->Enabled());
    EXPECT_FALSE(rig.ticket->GameObject()->ActiveSelf());
    EXPECT_FALSE(rig.claimAll->GameObject()->ActiveSelf());
    rig.Run(0.3);
    EXPECT_EQ(heard, std::vector<bool>{true}) << "the clip still plays";
    rig.Run(0.3);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(rig.events->Enabled());
    EXPECT_TRUE(rig.ticket->GameObject()->ActiveSelf()) << "the ticket comes back";
    EXPECT_TRUE(rig.claimAll->GameObject()->ActiveSelf());

    // Without an unlock to play the claim-all button follows the flag at once.
    rig.adapter->Refresh({}, 0, RewardsTabRig::kTiers, false, false);
    EXPECT_FALSE(rig.claimAll->GameObject()->ActiveSelf());
    EXPECT_EQ(heard.size(), 2u);
}

// A threshold is the cost of its own tier, not a running total: 250 points cover two tiers and
// leave 50 of the 100 for the third, so the fill ends at 200 + 0.5 * (400 - 200) = 300. Before the
// first group the start marker is the left end: -100 + 0.5 * 100 = -50.
TEST(RewardsTabView, TheMilestoneBarFillsBetweenTheReachedAndTheNextGroup) {
    using Rewards::UI::Widgets::MilestoneRewards::MilestoneProgressBarWidget;
    using Rewards::UI::Widgets::MilestoneRewards::MilestoneTierProgressBarWidget;
    struct Case {
        int32_t milestone;
        int64_t points;  // every tier takes 100
        bool hasEndChests;
        float fill;
    };
    const Case cases[] = {
        {0, 50, false, -50.0f},      // from the bar's start (-100) halfway to the first group (0)
        {2, 250, false, 300.0f},     // halfway from the second group (200) to the third (400)
        {12, 1200, false, 2200.0f},  // at the last group
        {12, 1200, true, 2400.0f},   // at the chest
    };
    for (const Case& c : cases) {
        RewardsTabRig rig(c.hasEndChests);
        Engine::GameObject* barObject = Engine::GameObject::Create("Bar");
        auto* bar = barObject->AddComponent<MilestoneProgressBarWidget>();
        bar->rewardsProgressFill = barObject->AddComponent<Engine::UI::RectTransform>();
        Engine::UI::RectTransform* start = RewardsTabRig::Rect("Start", rig.content->GameObject());
        start->SetAnchoredPosition({-100.0f, 0.0f});
        bar->initialPos = start;
        auto* tierBar = Engine::GameObject::Create("TierBar")->AddComponent<MilestoneTierProgressBarWidget>();
        rig.tab->m_milestoneProgressBarWidget = bar;
        rig.tab->m_milestoneTierProgressBarWidget = tierBar;
        std::vector<Tiers::RewardTierElement> tiers(RewardsTabRig::kTiers);
        for (auto& tier : tiers) tier.RequiredTierThreshold = 100;
        // The rig has already initialized the adapter, but with default tiers and before the bars
        // were set, so it is done again with thresholds of 100.
        rig.adapter->Initialize(tiers, c.points, {}, false, false, c.hasEndChests, {}, nullptr);
        // Positions must be in place before Refresh, because the fill is worked out from where the
        // groups stand.
        for (size_t i = 0; i < rig.tab->GroupCount(); ++i)
            rig.tab->Group(i)->GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition(
                {200.0f * static_cast<float>(i), 0.0f});
        rig.adapter->Refresh({}, c.points, c.milestone, false, false);
        rig.Run(0.1);
        EXPECT_NEAR(bar->TargetWidth(), c.fill, 0.01f) << "milestone " << c.milestone;
    }
}

// A completion screen that exits when told to.
class MainScreenViewTestsFakeCompletionScreen final : public KXBehaviour, public Events::IGUIGameplayCompletionScreen {
public:
    void SetExited(std::function<void()> exited) override { m_exited = std::move(exited); }
    void Init(std::shared_ptr<UI::UIInteractionLayer>,
              std::shared_ptr<const GameServer::Common::Models::Events::Event>) override {
        ++inits;
    }
    // Stands for the player closing the screen. The listener, if there is one, is called while the
    // object is still active, and the object is used again afterwards, so it has to outlast the
    // callback.
    void Exit() {
        if (m_exited) m_exited();
        GameObject()->SetActive(false);
    }
    int inits = 0;

private:
    std::function<void()> m_exited;
};

TEST(RewardsTabView, TheCompletionScreenShowsACopyOfItsTemplateUntilThePlayerClosesIt) {
    RewardsTabRig rig(false);
    // Without a template the flow goes on at once.
    Runtime::Task<void> none = rig.adapter->ShowEventCompletePopup();
    EXPECT_TRUE(none.IsCompleted());

    Engine::GameObject* prototype = Engine::GameObject::Create("Completion");
    auto* completion = prototype->AddComponent<StoreScreens::SeasonPassCompletionScreen>();
    Engine::GameObject* inner = Engine::GameObject::Create("Screen");
    inner->Transform()->SetParent(prototype->Transform(), false);
    // The screen sits on a child of the prototype, so a copy of the prototype must refer to its
    // own copied child. Otherwise Init and Exit would reach the hidden original.
    completion->completionScreen = inner->AddComponent<MainScreenViewTestsFakeCompletionScreen>();
    prototype->SetActive(false);
    rig.tab->m_completionScreenTemplate = completion;

    Runtime::Task<void> shown = rig.adapter->ShowEventCompletePopup();
    rig.Run(0.5);
    EXPECT_FALSE(shown.IsCompleted()) << "open until the player closes it";
    EXPECT_FALSE(prototype->ActiveSelf()) << "the template stays hidden";
    // Without an argument the search leaves out inactive objects, so the hidden template's screen
    // is not counted here. The search with true further down includes it.
    std::vector<MainScreenViewTestsFakeCompletionScreen*> screens =
        Engine::Object::FindObjectsOfType<MainScreenViewTestsFakeCompletionScreen>();
    ASSERT_EQ(screens.size(), 1u) << "one active copy";
    EXPECT_EQ(screens[0]->inits, 1);
    screens[0]->Exit();
    rig.Run(0.1);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(Engine::Object::FindObjectsOfType<MainScreenViewTestsFakeCompletionScreen>(true).size(), 1u)
        << "the copy is gone, the template's screen stays";
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
