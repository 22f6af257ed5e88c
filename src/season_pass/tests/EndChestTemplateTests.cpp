// The shipped end chest popup and its confirmation, made from the templates the UI configuration
// maps them to, on a running popup stack.
#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "bootstrap/localization/Locale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/Object.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "season_pass/end_chest/ConfirmationView.h"
#include "season_pass/end_chest/EndChestPopupView.h"
#include "season_pass/services/SeasonPassChestAudio.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using EndChest::EndChestPopupView;
using EndChest::EndChestPopupViewAdapter;
using EndChest::ConfirmationPopup::ConfirmationPopupLauncher;
using EndChest::ConfirmationPopup::ConfirmationPresenterFactory;
using EndChest::ConfirmationPopup::ConfirmationView;
using RewardType = GameServer::Common::Models::Rewards::RewardType;

// Tells at compile time whether a type is an engine reference. This general form answers no; the
// specialization below answers yes for Engine::Ref of any type.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Engine::Ref<T>> : std::true_type {};

// Every reference a component reads from its template names something there.
struct BoundFields {
    // Called with the name and value of each field that a component's SceneFields lists.
    // References and lists of references are checked; fields of other types, such as numbers and
    // strings, pass through without a check.
    template <class F>
    void operator()(const char* name, const F& field) const {
        // The branch has to be chosen at compile time, because Get() would not compile for a plain
        // field such as an int.
        if constexpr (IsRef<F>::value) {
            EXPECT_NE(field.Get(), nullptr) << name;
        } else if constexpr (requires { typename F::value_type; } && !std::is_same_v<F, std::string>) {
            // A type with a value_type is treated as a list, and the inner test then keeps only
            // lists of references: a vector of Ref<GameObject> is checked, a vector of int is not.
            // A string has a value_type too, so it is ruled out by name.
            if constexpr (IsRef<typename F::value_type>::value) {
                // Needed beside the loop, which would pass without checking anything if the list
                // were empty.
                EXPECT_FALSE(field.empty()) << name;
                for (const auto& held : field) EXPECT_NE(held.Get(), nullptr) << name;
            }
        }
    }
};

// T is deduced from the argument's static type, and that type's SceneFields decides which fields
// are visited. To check the fields a base class lists, the caller casts to the base first.
template <class T>
void ExpectBound(const T& component) {
    BoundFields check;
    T::SceneFields(check, component);
}

// Plain art: an object with one label that shows the reward's amount.
class AmountArt final : public Tezra::Rewards::Screens::IRewardArt {
public:
    Engine::GameObject* CreateContainerWithAmountLabel(Tezra::Rewards::RewardPtr reward, Tezra::Rewards::Size size,
                                                       Tezra::Rewards::RewardContainerType type, int32_t renderQueue,
                                                       const std::string& locale) override {
        return CreateContainerWithAmountLabel(reward, size, type, false, renderQueue, locale,
                                              Tezra::Rewards::Screens::RewardArt::DefaultDisplayContext(), "",
                                              std::nullopt, "");
    }
    // Size and type are ignored here, so these tests say nothing about the look a container asks
    // for, only about how many pieces of art it spawns, where they go and what amount they show.
    Engine::GameObject* CreateContainerWithAmountLabel(Tezra::Rewards::RewardPtr reward, Tezra::Rewards::Size,
                                                       Tezra::Rewards::RewardContainerType, bool, int32_t,
                                                       const std::string&, const Tezra::Rewards::RewardDisplayContext&,
                                                       const std::string&, std::optional<int32_t>,
                                                       const std::string&) override {
        Engine::GameObject* art = Engine::GameObject::Create("Art");
        Engine::GameObject* amount = Engine::GameObject::Create("Amount");
        amount->Transform()->SetParent(art->Transform());
        amount->AddComponent<Engine::Widgets::Label>()->SetText(std::to_string(reward->Amount()));
        return art;
    }
};

// Brings up the UI core, the component types, the asset root and the art service for each test,
// and hands the tests a popup stack adapter to open popups on.
class EndChestTemplates : public UI::Tests::UICoreTest {
protected:
    EndChestTemplates() {
        // The component types are registered before any template is loaded, so that the components
        // named in a template can be created when a test makes its popup.
        UI::RegisterUISceneComponents();
        EndChest::RegisterEndChestPopupSceneComponents();
        EndChest::ConfirmationPopup::RegisterConfirmationSceneComponents();
        core->Initialize();
        // The templates come from the source tree, whose path is set at build time, so the tests
        // run against the assets in the repository.
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        UI::UI::Initialize();
        ::ServiceLocator<Tezra::Rewards::Screens::IRewardArt>::SetService(art);
        // Made here and not at its declaration, because the popup stack is taken from the core
        // after Initialize has run.
        stack = std::make_shared<UI::PopupStackAdapter>(core->PopupStack());
    }
    ~EndChestTemplates() override {
        ::ServiceLocator<Tezra::Rewards::Screens::IRewardArt>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
    }

    // A null reference counts as inactive, so a false result alone does not prove that the object
    // exists. The first test calls ExpectBound before it relies on this. ActiveSelf reads the
    // object's own flag, so an object under a hidden parent can still count as active.
    static bool Active(const Engine::Ref<Engine::GameObject>& object) {
        return object.Get() != nullptr && object->ActiveSelf();
    }
    // The same test for a reference to a component, which is as active as the object it sits on.
    template <class T>
    static bool Active(const Engine::Ref<T>& component) {
        return component.Get() != nullptr && component->GameObject()->ActiveSelf();
    }
    static Tezra::Rewards::RewardPtr Feathers(int32_t amount) {
        return std::make_shared<TestFakes::DataReward>(RewardType::Feathers, amount, Tezra::Rewards::RewardData{});
    }

    // These members are initialized before the constructor body runs, so the core and the art are
    // ready to use there. The stack is declared after the core and is therefore released before
    // it.
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<UI::PopupStackAdapter> stack;
    std::shared_ptr<AmountArt> art = std::make_shared<AmountArt>();
};

TEST_F(EndChestTemplates, TheEndChestPopupOpensFilledClaimsAndClosesWithBack) {
    // The maker is a callable: it is built with the stack and called at once to make the popup.
    std::shared_ptr<EndChest::IEndChestPopupView> made = EndChest::EndChestPopupViewMaker(stack)();
    ASSERT_NE(made, nullptr);
    // The interface does not give access to the scene component, so the tests cast to the adapter
    // to reach the labels, buttons and containers.
    auto* adapter = dynamic_cast<EndChestPopupViewAdapter*>(made.get());
    ASSERT_NE(adapter, nullptr);
    EndChestPopupView* view = adapter->View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GameObject()->ActiveSelf()) << "made hidden";
    ExpectBound(*view);
    ASSERT_EQ(view->progressionStates.size(), 3u);
    auto* current = dynamic_cast<EndChest::EndChestCurrentRewardContainer*>(view->currentRewardsContainer.Get());
    ASSERT_NE(current, nullptr);
    ExpectBound(*current);
    auto* upgraded = dynamic_cast<EndChest::EndChestUpgradeRewardContainer*>(view->upgradedRewardsContainer.Get());
    ASSERT_NE(upgraded, nullptr);
    // Cast to the base so that ExpectBound uses the base's SceneFields.
    ExpectBound(static_cast<const EndChest::EndChestPopupRewardsVisualizer&>(*upgraded));

    int closes = 0;
    int claims = 0;
    // The popup does not leave by itself when a close is asked for: this handler starts the
    // closing by returning BackAfterTweenAsync. Without it the back press at the end would be
    // counted but the popup would stay open.
    made->CloseButtonClicked().Add([&]() -> Runtime::Task<void> {
        ++closes;
        return made->BackAfterTweenAsync();
    });
    made->ClaimButtonClicked().Add([&]() -> Runtime::Task<void> {
        ++claims;
        return Runtime::CompletedTask();
    });
    auto locale = std::make_shared<UI::Tests::PlainLocale>();
    made->Initialize(locale, nullptr);
    // The first list is the free track and the second the premium track. Their sizes differ, one
    // and two, so swapped tracks would fail the counts below.
    made->UpdateRewardsContent({{Feathers(15)}, {Feathers(30), Feathers(2)}}, true, false, true);
    made->UpdateScore(1500);
    // Showing takes several frames, so the task is kept and the loop is run before its result is
    // read.
    Runtime::Task<void> shown = made->ShowAsync(false);
    Run(60);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(view->GameObject()->ActiveSelf()) << "shown";

    // Written without a thousands separator here, unlike the confirmation's label in the last
    // test.
    EXPECT_EQ(view->pointsAmountLabel->Text(), "1500");
    EXPECT_FALSE(Active(view->progressionStates[0]));
    EXPECT_TRUE(Active(view->progressionStates[1])) << "1,500 points are the middle stage";
    EXPECT_FALSE(Active(view->progressionStates[2]));
    ASSERT_EQ(current->SpawnedRewardsArt.size(), 1u) << "the free track's contents";
    EXPECT_EQ(current->SpawnedRewardsArt[0]->Transform()->Parent(), current->rewardsGroupGrid->Transform());
    EXPECT_EQ(upgraded->SpawnedRewardsArt.size(), 2u) << "the premium track's contents";
    EXPECT_TRUE(Active(current->rewardsGroup));
    EXPECT_FALSE(Active(current->noRewardsGroup));
    EXPECT_TRUE(Active(view->upgradedRewardsContainer));
    EXPECT_TRUE(Active(view->claimButton));
    EXPECT_TRUE(Active(view->upgradeButton));
    EXPECT_TRUE(Active(view->freeChestHeader));
    EXPECT_FALSE(Active(view->premiumChestHeader));
    EXPECT_TRUE(Active(view->freeChestCenterContentAnimator));
    EXPECT_FALSE(Active(view->premiumChestCenterContentAnimator));

    // The click goes through the real button, and a few frames pass before the handler's count is
    // read.
    view->claimButton->PerformClick();
    Run(5);
    EXPECT_EQ(claims, 1);

    // Locked: the current track says so and shows no contents.
    made->UpdateRewardsContent({{Feathers(15)}, {Feathers(30)}}, false, true, false);
    // No frames run between the update and these checks, so the new content has to be in place
    // when UpdateRewardsContent returns.
    EXPECT_TRUE(current->SpawnedRewardsArt.empty()) << "the earlier fill is gone";
    EXPECT_TRUE(Active(current->noRewardsGroup));
    EXPECT_TRUE(Active(current->featureLockedLabel));
    EXPECT_FALSE(Active(current->noRewardsLabel));
    EXPECT_FALSE(Active(view->upgradedRewardsContainer)) << "the pass is owned";
    EXPECT_FALSE(Active(view->claimButton));
    EXPECT_TRUE(Active(view->premiumChestHeader));

    // The back key is used instead of the close button. The single close counted below shows that
    // it raises the same CloseButtonClicked event, and raises it once.
    PressBack();
    Run(120);
    EXPECT_EQ(closes, 1);
    // The search includes inactive objects, so finding nothing means that the popup is gone and
    // not just hidden.
    EXPECT_EQ(Engine::Object::FindObjectOfType<EndChestPopupView>(true), nullptr) << "closed";
}

TEST_F(EndChestTemplates, TheChestOpensAfterItsDelaysLocksTheButtonsAndTheClaimEndGivesThemBack) {
    std::shared_ptr<EndChest::IEndChestPopupView> made = EndChest::EndChestPopupViewMaker(stack)();
    ASSERT_NE(made, nullptr);
    EndChestPopupView* view = dynamic_cast<EndChestPopupViewAdapter&>(*made).View();
    int opened = 0;
    int closed = 0;
    // Only events whose flag is set are counted, so one raised with IsOpened false would leave the
    // count at 0. The key is kept because the handler captures a local by reference and must be
    // removed before the test ends.
    auto openKey = events->RegisterHandler<Services::SeasonPassEndChestAudioEventArgs>(
        std::function<void(const Services::SeasonPassEndChestAudioEventArgs&)>(
            [&opened](const Services::SeasonPassEndChestAudioEventArgs& e) { opened += e.IsOpened() ? 1 : 0; }));
    auto closeKey = events->RegisterHandler<Services::SeasonPassEndChestCloseAudioEventArgs>(
        std::function<void(const Services::SeasonPassEndChestCloseAudioEventArgs&)>(
            [&closed](const Services::SeasonPassEndChestCloseAudioEventArgs& e) { closed += e.IsClosed() ? 1 : 0; }));
    // This test passes the event bus, where the first passes null, so that the chest's sounds
    // reach the handlers above.
    made->Initialize(std::make_shared<UI::Tests::PlainLocale>(), events);
    made->UpdateRewardsContent({{Feathers(15)}, {Feathers(30)}}, true, false, true);
    Runtime::Task<void> shown = made->ShowAsync(false);
    Run(60);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());

    // One second before the chest opens, two more before the buttons lock.
    Runtime::Task<void> opening = made->PlayCenterChestOpenAnimationAsync();
    // With steps of 0.02 s, 40 frames are 0.8 s, short of the one second delay. The next 20 bring
    // it to 1.2 s, and 110 more to 3.4 s, past the three seconds after which the buttons lock.
    Run(40);
    EXPECT_EQ(opened, 0) << "still in the opening delay";
    Run(20);
    EXPECT_EQ(opened, 1);
    // Opening the chest does not lock the buttons yet; that takes the second delay.
    EXPECT_TRUE(view->claimButton->IsEnabled());
    Run(110);
    EXPECT_TRUE(opening.IsCompletedSuccessfully());
    EXPECT_FALSE(view->claimButton->IsEnabled());
    EXPECT_FALSE(view->upgradeButton->IsEnabled());

    // Switched off by hand, so that finding it active below proves that the closing animation
    // turned it on.
    view->scoreSmokeParticle->GameObject()->SetActive(false);
    Runtime::Task<void> closing = made->PlayCenterChestGachaClosedAnimationAsync();
    // Read before any frame has run: the close event is raised during the call itself, ahead of
    // the animation's first wait.
    EXPECT_EQ(closed, 1);
    Run(30);
    EXPECT_TRUE(closing.IsCompletedSuccessfully());
    EXPECT_TRUE(view->scoreSmokeParticle->GameObject()->ActiveSelf()) << "the smoke is back after the close";

    // OnClaimFlowEnd returns a callable, so it is first checked to be set and then fetched again
    // and called. The buttons must be enabled as soon as that call returns, as no frames run in
    // between.
    ASSERT_TRUE(made->OnClaimFlowEnd());
    made->OnClaimFlowEnd()();
    EXPECT_TRUE(view->claimButton->IsEnabled());
    EXPECT_TRUE(view->upgradeButton->IsEnabled());

    // This test adds no CloseButtonClicked handler, so it closes the popup through the view's own
    // Back.
    view->GameObject()->GetComponent<UI::IPopupView>()->Back();
    Run(60);
    EXPECT_EQ(Engine::Object::FindObjectOfType<EndChestPopupView>(true), nullptr);
    events->RemoveHandler<Services::SeasonPassEndChestAudioEventArgs>(openKey);
    events->RemoveHandler<Services::SeasonPassEndChestCloseAudioEventArgs>(closeKey);
}

TEST_F(EndChestTemplates, TheCountingRunsThePointsAndTheTracksAmountsUpToTheNewChest) {
    std::shared_ptr<EndChest::IEndChestPopupView> made = EndChest::EndChestPopupViewMaker(stack)();
    ASSERT_NE(made, nullptr);
    EndChestPopupView* view = dynamic_cast<EndChestPopupViewAdapter&>(*made).View();
    auto* current = view->currentRewardsContainer.Get();
    auto* upgraded = view->upgradedRewardsContainer.Get();
    // at(0) throws if a container has no art, where plain indexing would read past the end of an
    // empty list.
    auto amount = [](EndChest::EndChestPopupRewardsVisualizer* container) {
        return container->SpawnedRewardsArt.at(0)->GetComponentInChildren<Engine::Widgets::Label>(true)->Text();
    };
    made->Initialize(std::make_shared<UI::Tests::PlainLocale>(), nullptr);
    // A first opening: the chest as it was (0 points) is filled, then counted from zero.
    made->UpdateScore(0);
    made->UpdateRewardsContent({{Feathers(4)}, {Feathers(8)}}, true, false, true);
    // Comes after the fill, because it rewrites labels that must already exist and a later fill
    // would write the real amounts again. It comes before ShowAsync so that the popup appears with
    // zeros.
    made->SetRewardAmountsToZeroForTween();
    EXPECT_EQ(amount(current), "0");
    EXPECT_EQ(amount(upgraded), "0");
    Runtime::Task<void> shown = made->ShowAsync(true);
    Run(60);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());

    // The points count from 0.35 s to 0.85 s, the amounts from 1.1 s to 1.6 s, the buttons come at 2.6 s.
    Runtime::Task<void> counting = made->StartLabelsAnimationAsync({{Feathers(9)}, {Feathers(18)}}, 0, 900, false);
    // With steps of 0.02 s, 45 frames are 0.9 s: past the end of the points at 0.85 s but before
    // the amounts start at 1.1 s. The next 40 reach 1.7 s, past 1.6 s, and the last 50 reach 2.7
    // s, past the buttons at 2.6 s. Changing a delay or duration means working out these counts
    // again.
    Run(45);
    EXPECT_EQ(view->pointsAmountLabel->Text(), "900") << "the points have counted up";
    EXPECT_EQ(amount(current), "0") << "the amounts wait for their delay";
    Run(40);
    // The earlier fill held 4 and 8, so 9 and 18 can only come from the rewards given to
    // StartLabelsAnimationAsync.
    EXPECT_EQ(amount(current), "9") << "the free track's new amount";
    EXPECT_EQ(amount(upgraded), "18") << "the premium track's new amount";
    // 900 lies between the bounds 100 and 1000, which gives stage 0.
    EXPECT_TRUE(view->progressionStates[0]->ActiveSelf()) << "900 points are the first stage";
    EXPECT_FALSE(counting.IsCompleted()) << "the buttons come in after their own delay";
    Run(50);
    EXPECT_TRUE(counting.IsCompletedSuccessfully());

    view->GameObject()->GetComponent<UI::IPopupView>()->Back();
    Run(60);
}

TEST_F(EndChestTemplates, TheConfirmationShowsThePointsAcceptCollectsOnceAndDeclineOnlyCloses) {
    // Uses the Locale class itself and not the PlainLocale of the tests above; the points label is
    // expected with its thousands grouped.
    auto factory =
        std::make_shared<ConfirmationPresenterFactory>(stack, std::make_shared<Frameworks::Localization::Locale>());
    ConfirmationPopupLauncher launcher(factory);

    int collected = 0;
    // The task stays open until the player answers, so it must not be awaited here: the test
    // itself has to click the button first.
    Runtime::Task<void> accepted = launcher.LaunchAsync(12500, [&] { ++collected; });
    Run(60);
    // The launcher does not hand out its view, so the test looks it up in the scene.
    auto* view = Engine::Object::FindObjectOfType<ConfirmationView>(true);
    ASSERT_NE(view, nullptr);
    ExpectBound(*view);
    EXPECT_TRUE(view->GameObject()->ActiveSelf()) << "shown";
    EXPECT_EQ(view->seasonPointsLabel->Text(), "12,500");
    EXPECT_FALSE(accepted.IsCompleted());
    view->acceptButton->PerformClick();
    Run(120);
    EXPECT_TRUE(accepted.IsCompletedSuccessfully());
    EXPECT_EQ(collected, 1);
    // The first view has to be gone before the second launch, or the next search could find the
    // old one.
    EXPECT_EQ(Engine::Object::FindObjectOfType<ConfirmationView>(true), nullptr) << "closed";

    Runtime::Task<void> declined = launcher.LaunchAsync(10, [&] { ++collected; });
    Run(60);
    // Looked up again, since the earlier pointer belongs to the view that has been destroyed.
    view = Engine::Object::FindObjectOfType<ConfirmationView>(true);
    ASSERT_NE(view, nullptr);
    view->declineButton->PerformClick();
    Run(120);
    // Declining also completes the task successfully, so a caller learns the answer from the
    // callback and not from the task.
    EXPECT_TRUE(declined.IsCompletedSuccessfully());
    EXPECT_EQ(collected, 1) << "declining collects nothing";
    EXPECT_EQ(Engine::Object::FindObjectOfType<ConfirmationView>(true), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
