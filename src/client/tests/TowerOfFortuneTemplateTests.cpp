// The tower's shipped popup and card templates: the UI configuration maps each component to its
// template, and each builds with the client's own components (the real price label among them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "competitive/bracket/PlayOrPayButton.h"
#include "engine/animation/Animator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/RewardArtFactories.h"
#include "tower_of_fortune/glue/intro/TowerIntroPieces.h"
#include "ui/tests/UIHelperFakes.h"
#include "ui/components/AnimatedProgressBar.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopupViews.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/ui/JackpotEggShardsWidgets.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanelView.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/widgets/BadCardPopupComponent.h"
#include "tower_of_fortune/widgets/LootInfoTableComponents.h"
#include "tower_of_fortune/widgets/MadnessCardComponents.h"
#include "tower_of_fortune/widgets/TowerButtonComponents.h"
#include "ui/core/Button.h"
#include "ui/core/UI.h"

namespace Brask::Tezra {
namespace {

namespace Tower = RezidEdUrereru::UI;

// Builds the tower's popups and its whole screen, then checks that the references, hierarchy and
// starting states the client code relies on are really in the layouts. The popup tests look at
// bound fields and raycast depth, while the screen tests also drive the widgets and read back
// which objects are active, what the labels say and where new children land. Fields of the
// screen's view are collected by small visitor structs passed to EntryView::SceneFields, which
// pick fields by type and name. ASSERT guards whatever later lines dereference, and EXPECT covers
// independent facts, so one run can report several mismatches.
class TowerOfFortuneTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    TowerOfFortuneTemplateTests() {
        // Googletest constructs a new fixture for every test, so both calls run again before each
        // test body, with component registration ahead of the UI setup.
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
    }
};

TEST_F(TowerOfFortuneTemplateTests, EveryMappedTowerTemplateBuildsItsComponentWithItsLayout) {
    // Create is given just the component type, so a non-null result shows that the type leads to a
    // template carrying that component. The bound references are checked separately, because a
    // component can exist while one of its references is empty.
    auto* express = UI::UI::Create<Tower::ExpressTicketConfirmationPopup::ExpressTicketConfirmationPopupView>();
    ASSERT_NE(express, nullptr);
    EXPECT_NE(express->m_expressButton.Get(), nullptr);
    auto* exit = UI::UI::Create<Tower::ExitConfirmationPopup::ExitConfirmationPopupView>();
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->m_acceptQuitButton.Get() && exit->m_deniedQuitButton.Get());
    auto* badCard = UI::UI::Create<Tower::BadCardPopup::GUICasinoBadCardPopup>();
    ASSERT_NE(badCard, nullptr);
    // The conditions are joined into one expectation, so a failure says that some reference is
    // empty but not which one.
    EXPECT_TRUE(badCard->m_continueButton.Get() && badCard->m_forfeitButton.Get() && badCard->m_priceLabel.Get() &&
                badCard->m_discountOriginalPriceLabel.Get() && badCard->m_discountTimerAnimator.Get());
    // The gem bundle's strip and the confirmation it buys through are part of the popup's layout.
    EXPECT_NE(badCard->m_bundleHandler.Get(), nullptr);
    EXPECT_NE(badCard->m_purchaseConfirmation.Get(), nullptr);
    auto* leave = UI::UI::Create<Tower::GUILeaveRezidEdUrereru>();
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(leave->m_leaveButton.Get() && leave->m_stayButton.Get() && leave->m_continueButton.Get() &&
                leave->m_priceLabel.Get());
    auto* tutorial = UI::UI::Create<Tower::GUIRezidEdUrereruTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->m_fakeRezidEdUrereruButton.Get() && tutorial->m_tutorialPointer.Get());
    EXPECT_NE(UI::UI::Create<Tower::Card::GUIMadnessCardComponent>(), nullptr);
    // The loot table is built from its template path instead of through UI::Create, so this checks
    // the template and its bindings but not a mapping from the type.
    auto* table = Engine::Templates::InstantiateComponent<Tower::LootInfoTable::GUILootInfoTable>(
        "UI/TowerOfFortune/LootInfoTable");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->m_scrollView.Get() && table->m_grid.Get() && table->m_centerOnChild.Get());
}

// The screen's entry reads the intro's clip length and sets the triggers of its three animators:
// each has a controller with those triggers (without one the entry's start fails).
TEST_F(TowerOfFortuneTemplateTests, TheEntryAnimatorsHaveTheTriggersTheScreenSets) {
    Engine::GameObject* screen = Engine::Templates::Instantiate("UI/TowerOfFortune/EntryView");
    ASSERT_NE(screen, nullptr);
    // One animator to check: its path below the screen's root, and the triggers it must at least
    // have.
    struct Case {
        const char* path;
        std::vector<std::string> triggers;
    };
    // The lists differ because the animators take different triggers: "Intro" is not asked for
    // "Exit", which is required on "Intro/Buttons" instead.
    const std::vector<Case> cases = {{"Info", {"Play", "Exit", "PlayExpress", "ExitExpress"}},
                                     {"Intro", {"Play", "PlayExpress", "ExitExpress"}},
                                     {"Intro/Buttons", {"Exit"}}};
    for (const Case& c : cases) {
        Engine::Transform* at = screen->Transform()->Find(c.path);
        ASSERT_NE(at, nullptr) << c.path;
        // The animator has to sit on the very object the path names, since GetComponent is asked
        // on that object and not on its children.
        auto* animator = at->GameObject()->GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr) << c.path;
        // A layer count above zero is the sign that a controller is attached.
        EXPECT_GT(animator->LayerCount(), 0) << c.path;
        // Parameters are filtered by type before names are compared, so a bool or number parameter
        // called "Play" would not pass for the trigger.
        std::vector<std::string> triggers;
        for (const auto& parameter : animator->Parameters())
            if (parameter.type == Engine::AnimatorControllerParameterType::Trigger) triggers.push_back(parameter.name);
        // The check runs one way: every listed trigger must be present, while extra triggers on
        // the controller are accepted.
        for (const std::string& trigger : c.triggers)
            EXPECT_NE(std::find(triggers.begin(), triggers.end(), trigger), triggers.end()) << c.path << " " << trigger;
    }
    Engine::GameObject::Destroy(screen);
}

// The tower's popups open over its screen, whose cards are drawn on top at the render queue
// CARD_ON_TOP_RENDER_QUEUE: the widget toolkit gives a press to the collider of the highest raycast
// depth, so every button of a popup has to rank above the cards (else the popup cannot be
// answered and the screen waits on it for ever).
TEST_F(TowerOfFortuneTemplateTests, EveryButtonOfTheTowersPopupsRanksAboveTheScreensCards) {
    // The top of the cards' band of depths, taking 1000 depths to a render queue. For a queue Q
    // this gives Q * 1000 + 999, one below the start of queue Q + 1; a queue of 5 would give 5999,
    // and a button would need 6000 or more to pass the strict comparison below.
    const int32_t cardRank = (EntryView::CARD_ON_TOP_RENDER_QUEUE + 1) * 1000 - 1;
    for (const char* name : {"ExitConfirmationPopup", "ExpressTicketConfirmationPopup", "GUILeaveRezidEdUrereru",
                             "GUICasinoBadCardPopup", "PigDetectorExitView", "RezidEdUrereruRepickPopupView"}) {
        Engine::GameObject* popup = Engine::Templates::Instantiate(std::string("UI/TowerOfFortune/") + name);
        ASSERT_NE(popup, nullptr) << name;
        // Passing true brings in buttons on inactive objects too, so a button the template keeps
        // hidden at first is held to the same rank.
        const auto buttons = popup->GetComponentsInChildren<Brask::Tezra::UI::GUI::Button>(true);
        // Without a minimum count, a popup with no buttons would skip the loop below and pass
        // unexamined.
        EXPECT_GE(buttons.size(), 2u) << name;
        for (auto* button : buttons) {
            // The depth is read from the widget on the button's own object, so a button whose
            // widget sits on a child fails here.
            auto* widget = button->GameObject()->GetComponent<Engine::Widgets::Widget>();
            ASSERT_NE(widget, nullptr) << name << ": " << button->GameObject()->Name();
            EXPECT_GT(widget->RaycastDepth(), cardRank) << name << ": " << button->GameObject()->Name();
        }
        Engine::GameObject::Destroy(popup);
    }
}

// The egg-shards event's intro finds the screen's hidden shards widget in the intro popup and
// fills its progress bar.
TEST_F(TowerOfFortuneTemplateTests, TheScreensHiddenEggShardsWidgetIsFoundInItsIntroPopup) {
    namespace Shards = RezidEdUrereru::LiveEvents::JackpotEggShards::UI;
    Engine::GameObject* screen = Engine::Templates::Instantiate("UI/TowerOfFortune/EntryView");
    ASSERT_NE(screen, nullptr);
    // The provider takes no screen as argument, so the parent check below is what ties the widget
    // it returns to the screen built here.
    Shards::JackpotEggShardsToFWidget* widget = Shards::JackpotEggShardsToFWidgetProvider().Get();
    ASSERT_NE(widget, nullptr);
    Engine::Transform* introPopup = screen->Transform()->Find("Intro/Popup");
    ASSERT_NE(introPopup, nullptr);
    EXPECT_EQ(widget->Transform()->Parent(), introPopup);
    // The widget must start hidden. This also gives meaning to the later check that ShowIntro
    // switches it on.
    EXPECT_FALSE(widget->GameObject()->ActiveSelf());
    ASSERT_EQ(widget->progressBars.size(), 1u);
    Shards::JackpotEggShardsProgressBar* bar = widget->progressBars[0].Get();
    ASSERT_TRUE(bar && bar->animatedProgressBar.Get() && bar->amountLabel.Get());

    // An empty reward list is valid input: the widget still has to show, with no art services set
    // beforehand.
    widget->ShowIntro({});
    EXPECT_TRUE(widget->GameObject()->ActiveSelf());
    // Three of ten shards must switch the bar's object on and write the amount as "3/10".
    widget->SetProgressBars(3, 10);
    EXPECT_TRUE(bar->GameObject()->ActiveSelf());
    EXPECT_EQ(bar->amountLabel->Text(), "3/10");
    Engine::Object::DestroyImmediate(screen);
}

// Hands back a bare art object for each reward, counting what it made.
class BareArt final : public Rewards::UI::IRewardArtFactory {
public:
    // Gives the layout access to the art's transform. It holds a plain pointer and does not
    // destroy the art, so the object must outlive any use of the wrapper.
    class Wrapper final : public Rewards::UI::IRewardContainer {
    public:
        explicit Wrapper(Engine::GameObject* art) : m_art(art) {}
        Engine::Transform* Transform() override { return m_art->Transform(); }

    private:
        Engine::GameObject* m_art;
    };
    // Drops the parent and the number and forwards to the shorter overload, so one request counts
    // once. As the art is not parented here, a picture found under a place was put there by the
    // layout widget.
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr& reward, Rewards::Size size,
                                                          Rewards::RewardContainerType type,
                                                          Frameworks::Localization::ILocale& locale, Engine::Transform*,
                                                          int32_t) override {
        return Create(reward, size, type, locale);
    }
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr&, Rewards::Size,
                                                          Rewards::RewardContainerType,
                                                          Frameworks::Localization::ILocale&) override {
        // The counter goes up before it is used, so the objects are called "art1", "art2" and so
        // on in order of creation. The tests use these names to tell which reward landed at which
        // place.
        return std::make_shared<Wrapper>(Engine::GameObject::Create("art" + std::to_string(++made)));
    }
    // Requests by reward quantity get no container and leave the counter alone, so art asked for
    // this way would show up as a count that is too low.
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::Mapping::RewardQuantity&,
                                                          GameServer::Common::Models::Rewards::RewardSource,
                                                          Rewards::Size, Rewards::RewardContainerType,
                                                          Frameworks::Localization::ILocale&,
                                                          Engine::Transform*) override {
        return nullptr;
    }
    // Number of art objects created so far. It is not reset, so each test that counts makes its
    // own factory.
    int made = 0;
};

// The egg-shards widget shows today's jackpot egg rewards in its own layout widget: the layout
// for the number of rewards, one picture at each of its places.
TEST_F(TowerOfFortuneTemplateTests, TheEggShardsWidgetLaysOutTheEggsRewardsInItsTemplatesLayouts) {
    namespace Shards = RezidEdUrereru::LiveEvents::JackpotEggShards::UI;
    Engine::GameObject* screen = Engine::Templates::Instantiate("UI/TowerOfFortune/EntryView");
    ASSERT_NE(screen, nullptr);
    // The search has to include inactive objects, because the widget is hidden until ShowIntro.
    auto* widget = screen->GetComponentInChildren<Shards::JackpotEggShardsToFWidget>(true);
    ASSERT_NE(widget, nullptr);
    RezidEdUrereru::JackpotEggRewardsLayoutWidget* layouts = widget->jackpotEggRewardsWidget.Get();
    ASSERT_NE(layouts, nullptr);
    EXPECT_EQ(layouts->Transform()->Parent(), widget->Transform());
    // Layouts are indexed by reward count minus one: index 0 has one place and index 4 has five.
    // The loop checks this rule, since a layout with too few places could not hold its rewards.
    ASSERT_EQ(layouts->jackpotRewardLayouts.size(), 5u);
    for (size_t k = 0; k < layouts->jackpotRewardLayouts.size(); ++k) {
        const auto& places = layouts->jackpotRewardLayouts[k].positions;
        ASSERT_EQ(places.size(), k + 1);
        for (const auto& place : places) EXPECT_NE(place.Get(), nullptr) << k;
    }
    ASSERT_EQ(layouts->jackpotRewardLayoutTexts.size(), 1u);
    ASSERT_NE(layouts->jackpotRewardLayoutTexts[0].Get(), nullptr);

    auto art = std::make_shared<BareArt>();
    // The art factory and locale go in before ShowIntro, because that call creates the pictures.
    layouts->SetArtServices(art, std::make_shared<UI::Tests::PlainLocale>());
    std::vector<Rewards::RewardPtr> rewards;
    // The three rewards are identical on purpose of the check below: places are told apart by the
    // art's creation number, not by the reward's content.
    for (int i = 0; i < 3; ++i)
        rewards.push_back(std::make_shared<Rewards::BaseReward>(
            GameServer::Common::Models::Rewards::RewardType::HardCurrency, 5, "name", "description", "art"));
    widget->ShowIntro(rewards);
    EXPECT_TRUE(widget->GameObject()->ActiveSelf());
    EXPECT_EQ(art->made, 3);
    // Three rewards take the layout at index 2.
    const auto& three = layouts->jackpotRewardLayouts[2].positions;
    // Exactly one picture per place, in reward order: place 0 holds "art1", place 1 "art2" and
    // place 2 "art3".
    for (size_t i = 0; i < three.size(); ++i) {
        ASSERT_EQ(three[i]->ChildCount(), 1) << i;
        EXPECT_EQ(three[i]->GetChild(0)->GameObject()->Name(), "art" + std::to_string(i + 1));
    }
    // The two-place layout must stay empty, which shows that the pictures went to the matching
    // layout and not to its neighbour as well.
    EXPECT_EQ(layouts->jackpotRewardLayouts[1].positions[0]->ChildCount(), 0);
    // With three rewards the text stays visible; the five-reward case in the screen's own intro
    // test expects it hidden.
    EXPECT_TRUE(layouts->jackpotRewardLayoutTexts[0]->GameObject()->ActiveSelf());
    Engine::Object::DestroyImmediate(screen);
}

// The screen's own jackpot-egg intro parts, read from the template's bound fields.
struct JackpotEggIntroParts {
    RezidEdUrereru::JackpotEggRewardsLayoutWidget* widget = nullptr;
    std::vector<Engine::GameObject*> eggObjects;
    Engine::Widgets::Label* floorText = nullptr;
    Engine::Widgets::Label* floorNumber = nullptr;

    // Receives a field with its name. The type is tested at compile time, so the code in a branch
    // is compiled just for the field type it fits, and the name then separates fields of the same
    // type. A field that is renamed or changes type matches nothing, leaving its member null or
    // empty for the test's ASSERT to catch.
    template <class F>
    void operator()(const char* name, const F& field) {
        if constexpr (std::is_same_v<F, Engine::Ref<RezidEdUrereru::JackpotEggRewardsLayoutWidget>>) {
            if (std::strcmp(name, "m_jackpotEggRewardsLayoutWidget") == 0) widget = field.Get();
        } else if constexpr (std::is_same_v<F, std::vector<Engine::Ref<Engine::GameObject>>>) {
            // Empty references are copied as null pointers, so the vector's size equals the number
            // of bound entries and the null check has to be made separately.
            if (std::strcmp(name, "m_jackpotEggObjects") == 0)
                for (const auto& object : field) eggObjects.push_back(object.Get());
        } else if constexpr (std::is_same_v<F, Engine::Ref<Engine::Widgets::Label>>) {
            if (std::strcmp(name, "m_jackpotFloorInfoText") == 0) floorText = field.Get();
            if (std::strcmp(name, "m_jackpotFloorInfoNumber") == 0) floorNumber = field.Get();
        }
    }
};

// The jackpot-egg intro lays today's egg rewards out in the screen's own layout widget, inside
// the egg content that the other intros hide, with its floor caption beside it.
TEST_F(TowerOfFortuneTemplateTests, TheScreensJackpotEggIntroHasItsOwnLayoutsEggContentAndFloorCaption) {
    Engine::GameObject* screen = Engine::Templates::Instantiate("UI/TowerOfFortune/EntryView");
    ASSERT_NE(screen, nullptr);
    auto* view = screen->GetComponent<::EntryView>();
    ASSERT_NE(view, nullptr);
    JackpotEggIntroParts parts;
    ::EntryView::SceneFields(parts, *view);
    ASSERT_NE(parts.widget, nullptr);
    ASSERT_EQ(parts.eggObjects.size(), 1u);
    Engine::GameObject* egg = parts.eggObjects[0];
    ASSERT_NE(egg, nullptr);
    // Shown as the layout has it: the jackpot-egg intro does not switch it on.
    EXPECT_TRUE(egg->ActiveSelf());
    // The layout widget must be a direct child of the egg object, so hiding the egg hides the
    // rewards with it. The two caption labels below are held to the same rule.
    EXPECT_EQ(parts.widget->Transform()->Parent(), egg->Transform());
    ASSERT_TRUE(parts.floorText && parts.floorNumber);
    EXPECT_EQ(parts.floorText->Transform()->Parent(), egg->Transform());
    EXPECT_EQ(parts.floorNumber->Transform()->Parent(), egg->Transform());
    // Not the egg-shards widget's layouts.
    auto* shards =
        screen->GetComponentInChildren<RezidEdUrereru::LiveEvents::JackpotEggShards::UI::JackpotEggShardsToFWidget>(
            true);
    ASSERT_NE(shards, nullptr);
    // The screen and the shards widget must each have their own layout widget. If they shared one,
    // filling it for one intro would change what the other shows.
    EXPECT_NE(shards->jackpotEggRewardsWidget.Get(), parts.widget);

    ASSERT_EQ(parts.widget->jackpotRewardLayouts.size(), 5u);
    for (size_t k = 0; k < parts.widget->jackpotRewardLayouts.size(); ++k) {
        const auto& places = parts.widget->jackpotRewardLayouts[k].positions;
        ASSERT_EQ(places.size(), k + 1);
        for (const auto& place : places) EXPECT_NE(place.Get(), nullptr) << k;
    }
    ASSERT_EQ(parts.widget->jackpotRewardLayoutTexts.size(), 1u);
    ASSERT_NE(parts.widget->jackpotRewardLayoutTexts[0].Get(), nullptr);

    // Five rewards take the last layout, one picture at each place, and hide the texts.
    auto art = std::make_shared<BareArt>();
    parts.widget->SetArtServices(art, std::make_shared<UI::Tests::PlainLocale>());
    std::vector<Rewards::RewardPtr> rewards;
    for (int i = 0; i < 5; ++i)
        rewards.push_back(std::make_shared<Rewards::BaseReward>(
            GameServer::Common::Models::Rewards::RewardType::HardCurrency, 5, "name", "description", "art"));
    // Fills the layout widget directly, without going through the screen's intro. Five is the
    // largest count the layouts have places for.
    parts.widget->SetJackpotEggContent(rewards);
    EXPECT_EQ(art->made, 5);
    // Five rewards take index 4, and the names "art1" to "art5" again prove one picture per place
    // in order.
    const auto& five = parts.widget->jackpotRewardLayouts[4].positions;
    for (size_t i = 0; i < five.size(); ++i) {
        ASSERT_EQ(five[i]->ChildCount(), 1) << i;
        EXPECT_EQ(five[i]->GetChild(0)->GameObject()->Name(), "art" + std::to_string(i + 1));
    }
    EXPECT_FALSE(parts.widget->jackpotRewardLayoutTexts[0]->GameObject()->ActiveSelf());
    Engine::Object::DestroyImmediate(screen);
}

// The screen's intro panel parts, read from the template's bound fields.
struct IntroPanelParts {
    Engine::GameObject* introPopup = nullptr;
    std::vector<Engine::GameObject*> hatEventContent;
    std::vector<Engine::GameObject*> eggObjects;
    std::vector<Engine::Widgets::Label*> rowInfoLabels;

    // Works like the visitor above, sorting by type first and name second. Two vectors of game
    // objects share a type here, so the names alone keep the hat-event groups and the eggs apart.
    template <class F>
    void operator()(const char* name, const F& field) {
        if constexpr (std::is_same_v<F, Engine::Ref<Engine::GameObject>>) {
            if (std::strcmp(name, "m_introPopup") == 0) introPopup = field.Get();
        } else if constexpr (std::is_same_v<F, std::vector<Engine::Ref<Engine::GameObject>>>) {
            if (std::strcmp(name, "m_hatEventContent") == 0)
                for (const auto& object : field) hatEventContent.push_back(object.Get());
            if (std::strcmp(name, "m_jackpotEggObjects") == 0)
                for (const auto& object : field) eggObjects.push_back(object.Get());
        } else if constexpr (std::is_same_v<F, std::vector<Engine::Ref<Engine::Widgets::Label>>>) {
            if (std::strcmp(name, "m_infoEventFloorInfoLabels") == 0)
                for (const auto& label : field) rowInfoLabels.push_back(label.Get());
        }
    }
};

// Walks from the child up through its parents until it meets the group's transform or runs out of
// parents. An object counts as inside itself, and a null child gives false; the group must not be
// null when a child is given.
bool IsInside(Engine::Transform* child, Engine::GameObject* group) {
    for (Engine::Transform* at = child; at != nullptr; at = at->Parent())
        if (at == group->Transform()) return true;
    return false;
}

// The egg-shards event's intro switches off the intro panel's regular content: the hat-event
// groups and today's egg go out of sight, while the shards widget beside them shows.
TEST_F(TowerOfFortuneTemplateTests, TheEggShardsIntroHidesTheIntroPanelsRegularContent) {
    namespace Shards = RezidEdUrereru::LiveEvents::JackpotEggShards::UI;
    Engine::GameObject* screen = Engine::Templates::Instantiate("UI/TowerOfFortune/EntryView");
    ASSERT_NE(screen, nullptr);
    auto* view = screen->GetComponent<::EntryView>();
    ASSERT_NE(view, nullptr);
    IntroPanelParts parts;
    ::EntryView::SceneFields(parts, *view);
    ASSERT_NE(parts.introPopup, nullptr);
    // The component the egg-shards intro looks up on the screen's intro panel.
    auto* intro = parts.introPopup->GetComponent<RezidEdUrereru::RezidEdUrereruIntroPopup>();
    ASSERT_NE(intro, nullptr);
    Engine::Transform* content = screen->Transform()->Find("Intro/Popup/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(parts.hatEventContent.size(), 2u);
    ASSERT_EQ(parts.eggObjects.size(), 1u);
    // The two hat-event groups and the egg make three groups that have to disappear together.
    std::vector<Engine::GameObject*> regular = parts.hatEventContent;
    regular.push_back(parts.eggObjects[0]);
    // Hiding is done by switching off the shared content object, so a group placed outside it
    // would stay on view during the shards intro.
    for (Engine::GameObject* group : regular) {
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(IsInside(group->Transform(), content->GameObject())) << group->Name();
    }
    Shards::JackpotEggShardsToFWidget* widget = Shards::JackpotEggShardsToFWidgetProvider().Get();
    ASSERT_NE(widget, nullptr);
    // The shards widget has to live outside the content object, or switching the content off would
    // hide it too.
    EXPECT_FALSE(IsInside(widget->Transform(), content->GameObject()));

    // What the egg-shards intro does with the panel it is given, then its widget.
    EXPECT_TRUE(content->GameObject()->ActiveSelf());
    // False switches the content object off as a whole; the groups' own active flags need not
    // change.
    intro->SetInfoContent(false);
    widget->ShowIntro({});
    EXPECT_FALSE(content->GameObject()->ActiveSelf());
    // Visibility is read through the hierarchy, because a group keeps its own active flag when
    // just its ancestor is switched off. For the widget below, the same reading also requires its
    // ancestors to be active.
    for (Engine::GameObject* group : regular) EXPECT_FALSE(group->ActiveInHierarchy()) << group->Name();
    EXPECT_TRUE(widget->GameObject()->ActiveInHierarchy());
    Engine::Object::DestroyImmediate(screen);
}

// The intro shows the first hat-event group to newcomers and during a hat event, the second
// only in the hat-event intro: the event rows it fills belong to the second, so a newcomer's
// intro shows no empty rows.
TEST_F(TowerOfFortuneTemplateTests, TheIntroPanelHasTwoHatEventGroupsWithTheRowsInTheSecond) {
    Engine::GameObject* screen = Engine::Templates::Instantiate("UI/TowerOfFortune/EntryView");
    ASSERT_NE(screen, nullptr);
    auto* view = screen->GetComponent<::EntryView>();
    ASSERT_NE(view, nullptr);
    IntroPanelParts parts;
    ::EntryView::SceneFields(parts, *view);
    ASSERT_EQ(parts.hatEventContent.size(), 2u);
    Engine::GameObject* first = parts.hatEventContent[0];
    Engine::GameObject* second = parts.hatEventContent[1];
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Neither group may contain the other, since hiding the outer one would then hide the inner
    // one as well and they could not be shown independently.
    EXPECT_FALSE(IsInside(first->Transform(), second) || IsInside(second->Transform(), first));
    ASSERT_EQ(parts.rowInfoLabels.size(), 5u);
    // Each of the five row labels must be in the second group and outside the first, so that
    // showing the first alone brings up no row.
    for (Engine::Widgets::Label* label : parts.rowInfoLabels) {
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(IsInside(label->Transform(), second));
        EXPECT_FALSE(IsInside(label->Transform(), first));
    }
    Engine::Object::DestroyImmediate(screen);
}

// Drives the panel in the order of its use: bindings, visibility, bird and feathers, then floor
// rows added, filled, cleared and added again.
TEST_F(TowerOfFortuneTemplateTests, TheScreensDivavEvidiPanelBuildsItsFloorRowsUnderItsGrid) {
    namespace Mania = Events::TowerMania;
    Engine::GameObject* screen = Engine::Templates::Instantiate("UI/TowerOfFortune/EntryView");
    ASSERT_NE(screen, nullptr);
    auto* panel = screen->GetComponentInChildren<Mania::TowerManiaPopupView>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_rewardsContainer.Get(), nullptr);
    ASSERT_TRUE(panel->m_topMessage1.Get() && panel->m_topMessage2.Get() && panel->m_birdSprite.Get() &&
                panel->m_feathersContainer.Get() && panel->m_blackPearls.Get() && panel->m_rainbowFeatherBirds.Get());
    ASSERT_EQ(panel->m_featherSprites.size(), 2u);

    panel->SetVisibility(true);
    EXPECT_TRUE(panel->GameObject()->ActiveSelf());
    // The result tells whether the texture name was found: a known name returns true and leaves
    // the bird showing, an unknown one returns false.
    EXPECT_TRUE(panel->SetBirdTexture("DarEzid"));
    EXPECT_TRUE(panel->m_birdSprite->GameObject()->ActiveSelf());
    EXPECT_FALSE(panel->SetBirdTexture("NoSuchBird"));
    // The feathers are hidden first so that the next call can be seen to switch their container
    // back on as well as set the sprite.
    panel->HideFeathers();
    EXPECT_FALSE(panel->m_feathersContainer->ActiveSelf());
    panel->SetFeathers("token_rainbow");
    EXPECT_TRUE(panel->m_feathersContainer->ActiveSelf());
    EXPECT_EQ(panel->m_featherSprites[0]->SpriteName(), "token_rainbow");

    Engine::Transform* grid = panel->m_rewardsContainer->Transform();
    // Each call adds one row under the grid and returns it through its interface, so two calls
    // must leave two children.
    std::shared_ptr<Mania::ITowerManiaFloorRewardView> first = panel->AddFloorReward();
    std::shared_ptr<Mania::ITowerManiaFloorRewardView> second = panel->AddFloorReward();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(grid->ChildCount(), 2);
    // The row's fields are reached through the concrete component on the grid's first child. The
    // texts read back below confirm that this child is the row behind the first returned view.
    auto* row = grid->GetChild(0)->GameObject()->GetComponent<Mania::TowerManiaFloorRewardView>();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->m_quantity.Get() && row->m_floor.Get() && row->m_claimed.Get() && row->m_checkmark.Get() &&
                row->guaranteedTag.Get() && row->m_blackPearlSprite.Get() && row->m_featherSprites.size() == 1u);
    first->SetFloor(": Floor 15");
    first->SetClaimed("(2/2)");
    // Text and visibility are set separately: the claimed label gets "(2/2)" and is then hidden,
    // while the check mark takes a call of its own.
    first->SetClaimedVisibility(false);
    first->SetCheckMarkVisibility(true);
    first->SetGuaranteedTagActive(true);
    first->ShowBlackPearls();
    EXPECT_EQ(row->m_floor->Text(), ": Floor 15");
    EXPECT_FALSE(row->m_claimed->GameObject()->ActiveSelf());
    EXPECT_TRUE(row->m_checkmark->ActiveSelf() && row->guaranteedTag->ActiveSelf() &&
                row->m_blackPearlSprite->GameObject()->ActiveSelf());

    // Showing again starts from an empty grid.
    panel->ClearFloorRewards();
    // The count is read right after clearing, with no frame in between, so the rows must leave the
    // grid at once. Rows that lingered would make the next count 3 instead of 1.
    EXPECT_EQ(grid->ChildCount(), 0);
    EXPECT_NE(panel->AddFloorReward(), nullptr);
    EXPECT_EQ(grid->ChildCount(), 1);
    // No result is read back here; the call just has to run through on a grid that was cleared and
    // refilled.
    panel->RepositionFloorRewards();
    Engine::Object::DestroyImmediate(screen);
}

// The screen's play button, read from the template's bound field.
struct PlayButtonField {
    RezidEdUrereru::Ports::PlayPayButton* button = nullptr;

    // Picks the play button out of the fields by its port type and name. The pointer stays null if
    // no field matches.
    template <class F>
    void operator()(const char* name, const F& field) {
        if constexpr (std::is_same_v<F, Engine::Ref<RezidEdUrereru::Ports::PlayPayButton>>) {
            if (std::strcmp(name, "m_playButton") == 0) button = field.Get();
        }
    }
};

// The tower screen's play button is the competitive modes' play-or-pay button, with its button,
// price label, timer and both faces in place.
TEST_F(TowerOfFortuneTemplateTests, TheScreensPlayButtonIsThePlayOrPayButton) {
    Engine::GameObject* screen = Engine::Templates::Instantiate("UI/TowerOfFortune/EntryView");
    ASSERT_NE(screen, nullptr);
    auto* view = screen->GetComponent<::EntryView>();
    ASSERT_NE(view, nullptr);
    PlayButtonField field;
    ::EntryView::SceneFields(field, *view);
    // The view knows the button by its port type, so the cast checks the concrete class. It gives
    // null both for an unbound field and for another implementation, and one ASSERT covers the two
    // cases.
    auto* play = dynamic_cast<Competitive::Bracket::GUIPlayPayButton*>(field.button);
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->PlayButton(), nullptr);
    // The port and the concrete class must hand out the same inner button, otherwise code using
    // one would act on a different button from code using the other.
    EXPECT_EQ(field.button->InnerButton(), play->PlayButton());
    EXPECT_NE(play->m_priceLabel.Get(), nullptr);
    EXPECT_NE(play->m_timerLabel.Get(), nullptr);
    ASSERT_EQ(play->m_buttonModes.size(), 2u);
    // Mode 0 is the play face and mode 1 the pay face. Reading with at(0) throws on a mode without
    // elements, which fails the test instead of reading past the end.
    Engine::GameObject* playFace = play->m_buttonModes[0].elements.at(0).Get();
    Engine::GameObject* payFace = play->m_buttonModes[1].elements.at(0).Get();
    ASSERT_TRUE(playFace && payFace);
    // Payment mode with a price of 2 must swap the faces and put the price on the label. Going
    // back to play mode afterwards checks the swap in the other direction, so neither result can
    // come from the template's starting state alone.
    field.button->InitAndActivatePaymentMode(2, nullptr, RezidEdUrereru::Ports::PlayPayCurrency::TOFEntryTicket);
    EXPECT_TRUE(payFace->ActiveSelf());
    EXPECT_FALSE(playFace->ActiveSelf());
    EXPECT_EQ(play->m_priceLabel->Cost(), 2);
    field.button->ActivatePlayMode();
    EXPECT_TRUE(playFace->ActiveSelf());
    EXPECT_FALSE(payFace->ActiveSelf());
    Engine::Object::DestroyImmediate(screen);
}

}  // namespace
}  // namespace Brask::Tezra
