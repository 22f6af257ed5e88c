/*
 * Runs the notification badge and end chest widgets on real engine objects: a test builds game
 * objects, calls widget methods directly, then reads active flags, animator state names and
 * counters. Badge answers come from a stub resolver whose answer can be changed between refreshes.
 * The chest tests share a rig that publishes an event manager through the global ServiceLocator
 * and clears that slot when it is destroyed. An EngineLoop is created before the first game object
 * in the widget tests. No loop is stepped here, so the checks see what the calls do at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/orchestration/events/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/PointerEvents.h"
#include "game/orchestration/directors/Director.h"
#include "season_pass/badges/NotificationBadges.h"
#include "season_pass/end_chest/SeasonEndChestWidget.h"
#include "season_pass/services/SeasonPassChestAudio.h"

namespace Brask::Tezra::SeasonPass {
namespace {

// Stub resolver with a settable answer. The value is public so that a test can flip it after the
// widget has taken the shared pointer, and asked shows whether the widget consulted it at all.
class Answer final : public Badges::INotificationBadgeStateResolver {
public:
    explicit Answer(bool value) : value(value) {}
    bool Resolve() override {
        ++asked;
        return value;
    }
    bool value;
    int asked = 0;
};

// Wires the badge object to m_badge by hand and leaves Initialize uncalled. The badge test calls
// it directly, while in the chest rig the resolvers arrive through the chest widget's own
// Initialize.
Badges::NotificationBadgeWidget* BadgeWidget(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    auto* widget = object->AddComponent<Badges::NotificationBadgeWidget>();
    Engine::GameObject* badge = Engine::GameObject::Create("Badge");
    badge->Transform()->SetParent(object->Transform());
    widget->m_badge = badge;
    return widget;
}

TEST(NotificationBadgeWidgetTest, TheBadgeShowsWhileAnyResolverSaysSoAskingInOrderUntilTheFirstYes) {
    Engine::EngineLoop loop;
    auto* widget = BadgeWidget("Badges");
    widget->Initialize({});
    EXPECT_FALSE(widget->m_badge->ActiveSelf()) << "an empty list never lights";

    auto no = std::make_shared<Answer>(false);
    auto yes = std::make_shared<Answer>(true);
    auto later = std::make_shared<Answer>(true);
    // A second Initialize replaces the list and evaluates it at once: the first answer is false,
    // the second lights the badge, and the third is not reached, so its count stays 0.
    widget->Initialize({no, yes, later});
    EXPECT_TRUE(widget->m_badge->ActiveSelf());
    EXPECT_EQ(no->asked, 1);
    EXPECT_EQ(later->asked, 0) << "asking stops at the first yes";

    // Both true answers have to be flipped. Were the third still true, the refresh would pass over
    // the first two and light the badge from it.
    yes->value = false;
    later->value = false;
    widget->RefreshBadge();
    EXPECT_FALSE(widget->m_badge->ActiveSelf());
}

TEST(FTUENotificationBadgeStateResolverTest, TheFirstVisitBadgeGoesForGoodOnceTheFlagIsSet) {
    auto director = std::make_shared<GameStates::DefaultDirector>();
    Badges::FTUENotificationBadgeStateResolver ftue{director};
    EXPECT_TRUE(ftue.Resolve());
    // The resolver reads the flag from the director when asked, so the same object changes its
    // answer without being rebuilt. A flag that was never set counts as not yet opened.
    director->SetValue("hasOpenedSeasonPass", true);
    EXPECT_FALSE(ftue.Resolve());
    EXPECT_FALSE(ftue.Resolve());
}

// Parsed once on first use and shared by the animators of these tests. The layer begins in
// "Start", so finding "Start" later means that nothing has been played on that animator. The
// states must cover the names the widget plays and the two unlock clips the rig assigns.
const std::shared_ptr<const Engine::RuntimeAnimatorController>& ChestStates() {
    static const auto controller = Engine::RuntimeAnimatorController::Parse(R"({
        "layers": [{"name": "Base Layer", "defaultState": "Start",
                    "states": [{"name": "Start"}, {"name": "GachaIdle"}, {"name": "SeasonEndChest_Disabled"},
                               {"name": "EndChestVIPUnlocked"}, {"name": "EndChestUnlocked"},
                               {"name": "FreeUnlock"}, {"name": "PremiumUnlock"}]}]})",
                                                                            "SeasonEndChestTest");
    return controller;
}

// The animators share a controller but each keeps its own current state, which lets a test tell
// which of them was played.
Engine::Animator* AnimatorOn(Engine::GameObject* parent, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->Transform()->SetParent(parent->Transform());
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(ChestStates());
    return animator;
}

struct SeasonPassBadgesTestsChestRig {
    // Declared first so that the loop exists before the root object is created by its initializer
    // below, and is destroyed after the other members.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    Engine::GameObject* root = Engine::GameObject::Create("EndChest");
    EndChest::SeasonEndChestWidget* widget = nullptr;
    Engine::Animator* freeAnimator = nullptr;
    Engine::Animator* premiumAnimator = nullptr;
    Engine::Animator* tab = nullptr;
    Badges::NotificationBadgeWidget* badge = nullptr;
    int unlockSounds = 0;

    SeasonPassBadgesTestsChestRig() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        // Events whose IsOpened is false are ignored, so the count is of chests opening and not of
        // audio events in general. The handler writes into this rig through the captured pointer.
        events->RegisterHandler<Services::SeasonTreasureChestUnlockAudioEventArgs>(
            [this](const Services::SeasonTreasureChestUnlockAudioEventArgs& args) {
                if (args.IsOpened()) ++unlockSounds;
            });
        widget = root->AddComponent<EndChest::SeasonEndChestWidget>();
        Engine::GameObject* free = Engine::GameObject::Create("Free");
        free->Transform()->SetParent(root->Transform());
        Engine::GameObject* premium = Engine::GameObject::Create("Premium");
        premium->Transform()->SetParent(root->Transform());
        widget->freeChest = free;
        widget->premiumChest = premium;
        freeAnimator = AnimatorOn(free, "FreeAnimator");
        premiumAnimator = AnimatorOn(premium, "PremiumAnimator");
        tab = AnimatorOn(root, "Tab");
        widget->freeChestAnimator = {freeAnimator};
        widget->premiumChestAnimator = {premiumAnimator};
        widget->tabAnimator = tab;
        // The two passes get different clip names, so the resulting state name shows which pass's
        // clip was chosen.
        widget->freeCheckUnlockClip = "FreeUnlock";
        widget->premiumCheckUnlockClip = "PremiumUnlock";
        widget->premiumCheckUnlockClipLength = 1.5f;
        widget->reachedMaxTierDescription = Engine::GameObject::Create("Reached");
        widget->notReachedMaxTierDescription = Engine::GameObject::Create("NotReached");
        badge = BadgeWidget("ChestBadge");
        widget->notificationBadges = {badge};
    }
    // Emptying the slot keeps a later test from reaching an event manager whose handler points
    // into a destroyed rig.
    ~SeasonPassBadgesTestsChestRig() { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }
    // A copy would share the event manager, whose handler would go on counting in the original.
    SeasonPassBadgesTestsChestRig(const SeasonPassBadgesTestsChestRig&) = delete;
    SeasonPassBadgesTestsChestRig& operator=(const SeasonPassBadgesTestsChestRig&) = delete;
};

TEST(SeasonEndChestWidgetTest, TheChestFollowsThePassAndItsLockAndSetChestReplaysNothing) {
    SeasonPassBadgesTestsChestRig rig;
    auto resolver = std::make_shared<Answer>(true);
    // The first flag is the unlock: false gives the disabled state here, while true gives
    // "EndChestUnlocked" in the unlock test. The second flag stays false throughout these tests,
    // and the free chest is shown.
    rig.widget->Initialize(false, false, nullptr, {resolver});
    EXPECT_TRUE(rig.widget->freeChest->ActiveSelf());
    EXPECT_FALSE(rig.widget->premiumChest->ActiveSelf());
    EXPECT_EQ(rig.freeAnimator->GetCurrentStateName(0), "SeasonEndChest_Disabled");
    EXPECT_EQ(rig.tab->GetCurrentStateName(0), "Start") << "a locked chest has no tab animation";
    EXPECT_TRUE(rig.badge->m_badge->ActiveSelf()) << "the chest's badges take the resolvers";

    rig.widget->SetChest(true);
    EXPECT_FALSE(rig.widget->freeChest->ActiveSelf());
    EXPECT_TRUE(rig.widget->premiumChest->ActiveSelf());
    EXPECT_EQ(rig.premiumAnimator->GetCurrentStateName(0), "Start") << "SetChest replays nothing";

    // The animation goes to the chest that SetChest chose last, so the premium animator moves to
    // "GachaIdle" and the free one keeps its old state. The tab plays its VIP variant for the same
    // reason.
    rig.widget->PlayChestAnimation(true);
    EXPECT_EQ(rig.premiumAnimator->GetCurrentStateName(0), "GachaIdle");
    EXPECT_EQ(rig.freeAnimator->GetCurrentStateName(0), "SeasonEndChest_Disabled") << "no longer addressed";
    EXPECT_EQ(rig.tab->GetCurrentStateName(0), "EndChestVIPUnlocked");

    rig.widget->SetDescription(true);
    EXPECT_TRUE(rig.widget->reachedMaxTierDescription->ActiveSelf());
    EXPECT_FALSE(rig.widget->notReachedMaxTierDescription->ActiveSelf());
    rig.widget->SetDescription(false);
    EXPECT_FALSE(rig.widget->reachedMaxTierDescription->ActiveSelf());
    EXPECT_TRUE(rig.widget->notReachedMaxTierDescription->ActiveSelf());

    // The chest passes the refresh on to its badges, which ask the resolver they were given at
    // Initialize again.
    resolver->value = false;
    rig.widget->RefreshBadge();
    EXPECT_FALSE(rig.badge->m_badge->ActiveSelf());
}

TEST(SeasonEndChestWidgetTest, TheChestButtonCallsTheLatestClickHandlerOnEachPress) {
    SeasonPassBadgesTestsChestRig rig;
    auto* button = Engine::GameObject::Create("ChestButton")->AddComponent<Engine::UI::Button>();
    // Assigned before Initialize, since that call receives the handler the button is to run.
    rig.widget->chestButton = button;
    int first = 0;
    rig.widget->Initialize(false, false, [&first] { ++first; }, {});
    button->OnPointerClick(Engine::UI::PointerEventData{});
    button->OnPointerClick(Engine::UI::PointerEventData{});
    EXPECT_EQ(first, 2);
    int second = 0;
    rig.widget->Initialize(false, false, [&second] { ++second; }, {});
    // If Initialize added a listener instead of replacing it, this press would raise first to 3
    // while second became 1.
    button->OnPointerClick(Engine::UI::PointerEventData{});
    EXPECT_EQ(first, 2) << "a second initialisation replaces the handler";
    EXPECT_EQ(second, 1);
    // The empty handler must both displace the previous one and go uncalled on a press, because
    // invoking an empty std::function throws.
    rig.widget->Initialize(false, false, nullptr, {});
    button->OnPointerClick(Engine::UI::PointerEventData{});
    EXPECT_EQ(second, 1) << "an empty handler is allowed";
}

TEST(SeasonEndChestWidgetTest, TheUnlockPlaysThePassesClipAndSendsTheUnlockSound) {
    SeasonPassBadgesTestsChestRig rig;
    rig.widget->Initialize(true, false, nullptr, {});
    EXPECT_EQ(rig.tab->GetCurrentStateName(0), "EndChestUnlocked");
    // Initialize was given the free pass, so "PremiumUnlock" below shows that the unlock follows
    // the pass set last.
    rig.widget->SetChest(true);
    // The loop is not stepped, so the clip and the sound must both come from the part of the
    // routine that runs as soon as it is started.
    rig.widget->StartCoroutine(rig.widget->PlayUnlockAnimation());
    EXPECT_EQ(rig.tab->GetCurrentStateName(0), "PremiumUnlock");
    EXPECT_EQ(rig.unlockSounds, 1);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
