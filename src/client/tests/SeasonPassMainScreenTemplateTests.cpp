// The season pass main screen's shipped template: the quest tab, its rows, the rewards tab and a
// tier's group hold every reference their components bind, so no part of them is silently left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"
#include "rewards/core/IReward.h"
#include "season_pass/assets/SpriteMaps.h"
#include "season_pass/game_state/SeasonPassGameState.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "season_pass/screens/QuestElementWidget.h"
#include "season_pass/screens/QuestElements.h"
#include "season_pass/screens/QuestTabView.h"
#include "season_pass/ui/MilestoneWidgets.h"
#include "season_pass/ui/RewardWidgets.h"

namespace Brask::Tezra {
namespace {

namespace Widgets = SeasonPass::Rewards::UI::Widgets;

// The match is on the exact type: `Engine::Ref<T>` gives true, while a const-qualified one falls
// to this primary template and would count as no reference.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Engine::Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Names every reference field of a component that the template leaves empty: a null reference,
// an empty list, or a null entry of a list (entries that are records are walked in turn).
struct UnsetReferences {
    // Path put in front of each field name: empty for a component itself, and `items[2].` for the
    // third record of a list called `items`, so a gap there reads `items[2].icon`.
    std::string prefix;
    std::vector<std::string> unset;

    // A component's SceneFields calls this with each field's name and the field itself. The branch
    // is picked at compile time from the field's type; a field that is neither a reference nor a
    // vector is passed over without a report, so a zero number or an empty string goes unnoticed
    // here.
    template <class F>
    void operator()(const char* name, F& field) {
        const std::string full = prefix + name;
        if constexpr (IsRef<F>::value) {
            if (!field.Get()) unset.push_back(full);
        } else if constexpr (IsVector<F>::value) {
            using E = typename F::value_type;
            // Lists of plain numbers or enums are skipped, so those may be empty. `std::string` is
            // a class, so an empty list of strings is reported, though its entries are not looked
            // into.
            if constexpr (IsRef<E>::value || std::is_class_v<E>) {
                // An empty list gives one report under its own name, and the loop below then has
                // nothing to add.
                if (field.empty()) unset.push_back(full);
                for (size_t i = 0; i < field.size(); ++i) {
                    const std::string entry = full + "[" + std::to_string(i) + "]";
                    if constexpr (IsRef<E>::value) {
                        // Only records that offer SceneFields for this visitor are walked; for
                        // other class types the emptiness check above is the whole test.
                        if (!field[i].Get()) unset.push_back(entry);
                    } else if constexpr (requires(UnsetReferences & v) { E::SceneFields(v, field[i]); }) {
                        // A second visitor carries the longer prefix, so names inside the record
                        // come out complete and can be appended unchanged. A list inside the
                        // record is handled the same way, one level deeper.
                        UnsetReferences inner{entry + ".", {}};
                        E::SceneFields(inner, field[i]);
                        unset.insert(unset.end(), inner.unset.begin(), inner.unset.end());
                    }
                }
            }
        }
    }
};

// Lists the gaps of one component in the order its SceneFields names them. C is the pointer's
// static type, so fields that only a derived class names are not walked.
template <class C>
std::vector<std::string> Unset(C* component) {
    // A null component becomes one entry instead of a crash. Callers can therefore pass a nested
    // `Get()` unchecked, and the comparison with an empty list still fails under that part's
    // label.
    if (!component) return {"<the component itself>"};
    UnsetReferences visitor;
    C::SceneFields(visitor, *component);
    return visitor.unset;
}

// Both sprite maps are `map`.
class OneSpriteMap final : public SeasonPass::Assets::SpriteMapProvider {
public:
    explicit OneSpriteMap(SeasonPass::Assets::SpriteMapper* map)
        : SpriteMapProvider(std::make_shared<SeasonPass::Assets::EngineAddressableTemplates>()), m_map(map) {}
    // Both overrides answer from `m_map` and never use the addressable templates handed to the
    // base class.
    Runtime::Task<SeasonPass::Assets::SpriteMapper*> GetRewardsSpriteMapAsync() override {
        return Runtime::FromResult(m_map);
    }
    Runtime::Task<SeasonPass::Assets::SpriteMapper*> GetQuestsSpriteMapAsync() override {
        return Runtime::FromResult(m_map);
    }

private:
    // Borrowed, not owned: the mapper is a component of an object the test creates, and it has to
    // outlive every use of this provider.
    SeasonPass::Assets::SpriteMapper* m_map;
};

// A quest row in each state its action button shows in, for a feature quest and an advert quest.
struct QuestRowCase {
    SeasonPass::Quests::QuestState state;
    // Becomes the quest's GameActionId, and labels the case in failure traces.
    const char* action;
};
// Claimable appears with one action only. The press test relies on the split: its first case must
// claim, and the other four, Locked ones included, must open the feature.
constexpr QuestRowCase kQuestRowCases[] = {
    {SeasonPass::Quests::QuestState::Claimable, "UpgradeHats"}, {SeasonPass::Quests::QuestState::New, "UpgradeHats"},
    {SeasonPass::Quests::QuestState::Locked, "UpgradeHats"},    {SeasonPass::Quests::QuestState::New, "WatchAd"},
    {SeasonPass::Quests::QuestState::Locked, "WatchAd"},
};

// The quest a row shows for the case: four steps to go, its feature openable.
SeasonPass::Screens::QuestElement QuestOf(const QuestRowCase& c) {
    // Rewards and the two callbacks stay unset. The press test fills them in on its own copy,
    // while the test of the button's position shows the row without them.
    SeasonPass::Screens::QuestElement quest;
    quest.State = c.state;
    quest.GameActionId = c.action;
    quest.IsOpenableFeature = true;
    quest.MaxProgress = 4;
    return quest;
}

class SeasonPassMainScreenTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    // GoogleTest builds a new fixture for each test, so the component types are registered before
    // any test body instantiates the template.
    SeasonPassMainScreenTemplateTests() { Bootstrap::RegisterSceneComponents(); }
};

TEST_F(SeasonPassMainScreenTemplateTests, EveryReferenceOfTheTabsRowsAndTierGroupsIsSet) {
    Engine::GameObject* screen =
        Engine::Templates::Instantiate(SeasonPass::PassState::SeasonPassLauncher::MAIN_SCREEN_TEMPLATE);
    ASSERT_NE(screen, nullptr);
    auto* main = screen->GetComponent<SeasonPass::MainScreen::MainScreenView>();
    ASSERT_NE(main, nullptr);
    SeasonPass::MainScreen::RewardsTabView* rewards = main->m_rewardsTabView.Get();
    SeasonPass::Screens::QuestTabView* quests = main->m_questsTabView.Get();
    // These are ASSERTs because the next lines read through the pointers. The table further down
    // uses EXPECT, so one run names the gaps of all parts together.
    ASSERT_TRUE(rewards && quests);
    SeasonPass::Screens::QuestElementWidget* row = quests->m_questElementWidgetTemplate.Get();
    Widgets::MilestoneRewards::MilestoneRewardGroupWidget* group = rewards->m_rewardGroupWidgetTemplate.Get();
    ASSERT_TRUE(row && group);
    Widgets::MilestoneRewards::MilestoneRewardWidget* free = group->m_freeTrackRewardWidget.Get();
    Widgets::MilestoneRewards::MilestoneRewardWidget* paid = group->m_paidTrackRewardWidget.Get();
    ASSERT_TRUE(free && paid);

    // The nested references are passed on unchecked, since Unset turns a null into a reported
    // entry. Only the parts dereferenced here had to be asserted beforehand.
    const struct {
        const char* what;
        std::vector<std::string> unset;
    } cases[] = {
        {"quest tab", Unset(quests)},
        {"daily tier header", Unset(quests->m_questTierDailyHeader.Get())},
        {"masked epic tier header", Unset(quests->m_questTierHeaderEpicMasked.Get())},
        {"scrollable epic tier header", Unset(quests->m_questTierHeaderEpicScrollable.Get())},
        {"objects disabler", Unset(quests->sceneObjectsDisabler.Get())},
        {"quest row", Unset(row)},
        {"quest row's reward", Unset(row->m_rewardArtWidget.Get())},
        {"rewards tab", Unset(rewards)},
        {"tier group", Unset(group)},
        {"tier", Unset(group->m_milestoneRewardTierWidget.Get())},
        {"free track", Unset(free)},
        {"free track's reward", Unset(free->m_rewardWidget.Get())},
        {"free track's states", Unset(free->m_rewardWidgetStateController.Get())},
        {"paid track", Unset(paid)},
        {"paid track's reward", Unset(paid->m_rewardWidget.Get())},
        {"paid track's states", Unset(paid->m_rewardWidgetStateController.Get())},
    };
    // Comparing with an empty list, rather than testing `empty()`, makes a failure print the names
    // of the missing fields.
    for (const auto& c : cases) EXPECT_EQ(c.unset, std::vector<std::string>{}) << c.what;

    // Each track shows every state a tier's reward goes through.
    for (auto* track : {free, paid}) {
        // The table has already reported a null controller, but only as a non-fatal failure, so
        // the test must stop here before reading through it.
        ASSERT_NE(track->m_rewardWidgetStateController.Get(), nullptr);
        std::vector<Widgets::RewardWidgetState> states;
        for (const auto& entry : track->m_rewardWidgetStateController->m_stateContainers)
            states.push_back(entry.MilestoneRewardState);
        // Only presence counts: order, duplicates and further states in the template do not
        // matter. A state added to the enum is not checked until it is listed here.
        for (auto state : {Widgets::RewardWidgetState::Locked, Widgets::RewardWidgetState::Unlocking,
                           Widgets::RewardWidgetState::Unlocked, Widgets::RewardWidgetState::MilestoneNotReached,
                           Widgets::RewardWidgetState::Claimable, Widgets::RewardWidgetState::Claimed})
            EXPECT_NE(std::find(states.begin(), states.end(), state), states.end()) << Runtime::EnumToString(state);
    }
    // The colours of both quest kinds differ, as the tab buttons and rows are tinted by them.
    EXPECT_NE(quests->m_epicQuestColor, quests->m_dailyQuestColor);
    EXPECT_FALSE(row->m_questEpicColors.empty());
    EXPECT_FALSE(row->m_questDailyColors.empty());
    // The interaction blocker is off until a claim flow blocks the tab.
    EXPECT_FALSE(quests->m_interactionBlocker->ActiveSelf());

    // Shown, the tab's animators hold the states the tab plays.
    main->m_container->GameObject()->SetActive(true);
    rewards->GameObject()->SetActive(true);
    // A null animator yields false, so a missing one fails the expectation instead of crashing.
    // States are looked up on layer 0 by the hash of their name.
    const auto has = [](const Engine::Animator* animator, const std::string& state) {
        return animator && animator->HasState(0, Engine::Animator::StringToHash(state));
    };
    // The state names come from the view's own fields, so this ties two parts of the template
    // together: renaming a state in the animator without changing the field fails here.
    EXPECT_TRUE(has(rewards->m_seasonPassAnimator.Get(), rewards->m_vipTrackUnlockAnimationClip));
    EXPECT_TRUE(has(rewards->m_seasonPassAnimator.Get(), rewards->m_vipTrackUnlockedAnimationClip));
    EXPECT_GT(rewards->m_vipTrackUnlockAnimationClipLength, 0.0f);
    for (Engine::Animator* exit : {rewards->m_seasonPassTicketExitButton.Get(), rewards->m_claimAllExitButton.Get()}) {
        ASSERT_NE(exit, nullptr);
        // Each exit button's own object is switched on before its animator is asked, in addition
        // to the tab around it.
        exit->GameObject()->SetActive(true);
        EXPECT_TRUE(has(exit, SeasonPass::MainScreen::RewardsTabView::BUTTON_EXIT_ANIM_NAME));
        EXPECT_TRUE(has(exit, SeasonPass::MainScreen::RewardsTabView::BUTTON_EXIT_ANIM_RESET_NAME));
    }
}

// The action button a quest row makes for its quest's state stands inside the row, so the quest
// scroll's mask shows it and a press on it reaches it.
TEST_F(SeasonPassMainScreenTemplateTests, EveryActionButtonOfAQuestRowStandsInsideTheRow) {
    Engine::GameObject* screen =
        Engine::Templates::Instantiate(SeasonPass::PassState::SeasonPassLauncher::MAIN_SCREEN_TEMPLATE);
    ASSERT_NE(screen, nullptr);
    auto* main = screen->GetComponent<SeasonPass::MainScreen::MainScreenView>();
    ASSERT_TRUE(main && main->m_questsTabView.Get());
    SeasonPass::Screens::QuestElementWidget* row = main->m_questsTabView->m_questElementWidgetTemplate.Get();
    ASSERT_TRUE(row && row->Rectangle());
    using SeasonPass::Quests::QuestState;
    for (const QuestRowCase& c : kQuestRowCases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(static_cast<int>(c.state)));
        SeasonPass::Screens::QuestElement quest = QuestOf(c);
        // The cases share the template's own row, so each SetQuest follows the previous case's.
        // The button must be fetched again after the call, not kept across cases.
        Runtime::Task<void> shown = row->SetQuest(quest);
        Frame();
        ASSERT_TRUE(shown.IsCompleted());
        Engine::GameObject* button = row->ButtonInstance();
        ASSERT_NE(button, nullptr);
        auto* rectangle = button->GetComponent<Engine::UI::RectTransform>();
        ASSERT_NE(rectangle, nullptr);
        // Bottom-left and top-right corners of both.
        const auto inside = row->Rectangle()->GetWorldCorners();
        const auto corners = rectangle->GetWorldCorners();
        // Edges are inclusive: in a row spanning x 0 to 100, a button from 80 to 100 passes and
        // one from 80 to 101 fails.
        EXPECT_TRUE(corners[0].x >= inside[0].x && corners[2].x <= inside[2].x && corners[0].y >= inside[0].y &&
                    corners[2].y <= inside[2].y)
            << "the button spans x " << corners[0].x << " to " << corners[2].x << ", y " << corners[0].y << " to "
            << corners[2].y << "; the row x " << inside[0].x << " to " << inside[2].x << ", y " << inside[0].y << " to "
            << inside[2].y;
    }
}

// A press at the middle of a quest row's action button reaches that button while the row shows the
// quest's reward: the reward's art and amount, drawn after the buttons, take no press from it.
TEST_F(SeasonPassMainScreenTemplateTests, APressOnAQuestRowsActionButtonReachesItWithTheRewardShown) {
    auto* art = Engine::GameObject::Create("RewardsSpriteMap")->AddComponent<SeasonPass::Assets::SpriteMapper>();
    // The key matches the HardCurrency reward given to each quest below, and `gems_icon` is the
    // sprite name the row's art is then expected to hold.
    art->AddSpriteMapping({"HardCurrency", "gems_icon", false});
    ::ServiceLocator<SeasonPass::Assets::SpriteMapProvider>::SetService(std::make_shared<OneSpriteMap>(art));
    // The locator is global, so the provider has to be removed on every way out, including the
    // early return of a failed ASSERT. The pool and the input are declared later and are therefore
    // destroyed before this runs.
    struct Unlocate {
        ~Unlocate() { ::ServiceLocator<SeasonPass::Assets::SpriteMapProvider>::SetService(nullptr); }
    } unlocate;

    Engine::GameObject* screen =
        Engine::Templates::Instantiate(SeasonPass::PassState::SeasonPassLauncher::MAIN_SCREEN_TEMPLATE);
    ASSERT_NE(screen, nullptr);
    auto* main = screen->GetComponent<SeasonPass::MainScreen::MainScreenView>();
    ASSERT_TRUE(main && main->m_container.Get() && main->m_questsTabView.Get());
    SeasonPass::Screens::QuestTabView* quests = main->m_questsTabView.Get();
    ASSERT_TRUE(quests->m_questElementWidgetTemplate.Get() && quests->m_questContainer.Get());
    main->m_container->GameObject()->SetActive(true);
    quests->GameObject()->SetActive(true);
    // The rows come from a pool over the quest list, as the tab takes them.
    SeasonPass::Screens::QuestElementPool pool(quests->m_questElementWidgetTemplate.Get(),
                                               quests->m_questContainer->Transform(), 10);
    Engine::ScriptedInput input;

    using SeasonPass::Quests::QuestState;
    for (const QuestRowCase& c : kQuestRowCases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(static_cast<int>(c.state)));
        // Fresh counters for each case, declared before the quest because its callbacks hold
        // references to them.
        int32_t opened = 0;
        int32_t claimed = 0;
        SeasonPass::Screens::QuestElement quest = QuestOf(c);
        quest.Rewards = {std::make_shared<Rewards::BaseReward>(
            GameServer::Common::Models::Rewards::RewardType::HardCurrency, 25, "", "", "")};
        quest.OpenFeatureAction = [&opened] { ++opened; };
        quest.ClaimAction = [&claimed](Runtime::CancellationToken) { ++claimed; };
        SeasonPass::Screens::QuestElementWidget* row = pool.Get();
        ASSERT_NE(row, nullptr);
        Runtime::Task<void> shown = row->SetQuest(quest);
        Frames(2);
        ASSERT_TRUE(shown.IsCompleted());

        // The reward shows: its art holds the reward's sprite, its amount the number.
        ASSERT_NE(row->m_rewardArtWidget.Get(), nullptr);
        // Passing true includes inactive children, so hidden art is still found and fails the
        // visibility check with its own message, not as a missing widget.
        auto* sprite = row->m_rewardArtWidget->GetComponentInChildren<Widgets::SpriteRewardWidget>(true);
        ASSERT_TRUE(sprite && sprite->image.Get());
        EXPECT_TRUE(sprite->image->GameObject()->ActiveInHierarchy()) << "the reward's art is hidden";
        EXPECT_EQ(sprite->image->Sprite(), "gems_icon");
        ASSERT_NE(row->m_rewardArtWidget->rewardAmountLabel.Get(), nullptr);
        EXPECT_TRUE(row->m_rewardArtWidget->rewardAmountLabel->GameObject()->ActiveInHierarchy());
        EXPECT_EQ(row->m_rewardArtWidget->rewardAmountLabel->GetText(), "25");

        Engine::GameObject* button = row->ButtonInstance();
        ASSERT_NE(button, nullptr);
        auto* graphic = button->GetComponent<Engine::UI::Graphic>();
        ASSERT_NE(graphic, nullptr);
        const Engine::Rect rect = graphic->ScreenRect();
        // The rectangle starts at a corner, so half its size is added: x 100 with width 60 gives
        // 130. The raycast and the tap both use this point.
        const Engine::Vector2 middle{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
        Engine::GameObject* hit = Engine::UI::EventSystem::Raycast(middle);
        // The hit must be the button's own object; a hit on one of its children would fail as
        // well.
        EXPECT_EQ(hit, button) << "the press lands on " << (hit ? hit->Name() : std::string("nothing"));
        // Tap returns the frame of the release, and the loop runs until the frame after it is
        // done. With a release in frame 12 it stops once the next frame is 14, so the counters are
        // read after the release was handled.
        const int32_t released = input.Tap(Engine::ScriptedInput::NextFrame(), middle);
        while (Engine::ScriptedInput::NextFrame() <= released + 1) Frame();
        // Each press has exactly one effect: a claimable quest claims and opens nothing, any other
        // opens its feature and claims nothing.
        EXPECT_EQ(claimed, c.state == QuestState::Claimable ? 1 : 0);
        EXPECT_EQ(opened, c.state == QuestState::Claimable ? 0 : 1);
        // Handing the row back keeps at most one row out of the pool, so an earlier case's row is
        // not left in use beside the next.
        pool.Release(row);
    }
}

}  // namespace
}  // namespace Brask::Tezra
