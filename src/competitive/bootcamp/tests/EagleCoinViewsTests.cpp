/*
 * Runs the eagle coin reward's visualization frame by frame on a small scene and records what it
 * asks of its services. Initialize creates the container and, for a suitable multiplier, the
 * coin-rush art; Visualize then plays the sound, settles the balance and counts the bar. The
 * routine ends only after fast forward is set, and it removes what it created. The bar is reached
 * through a callback or through the service locator, and both ways are covered. A small glow
 * toggle is tested separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "competitive/bootcamp/EagleCoinReward.h"
#include "competitive/bootcamp/EagleCoinViews.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/components/ResourceInventoryBarProvider.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

class EagleCoinViewsTestsTexts final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    std::string Get(const std::string& key) override { return key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>&) override { return key; }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

using EagleCoinViewsTestsSource = GameServer::Common::Models::Rewards::RewardSource;

// The loop is the first member, so it exists before the game objects below are created and is
// still there when the destructor destroys them. The service callbacks capture the fixture, which
// therefore has to outlive the view.
struct EagleCoinViewsTestsFixture {
    Engine::EngineLoop loop;
    std::vector<std::string> steps;
    // The balance before the reward. A mailbox reward of 10 raises it to 50, while a tournament
    // reward of 5 is taken to be included in it already.
    int32_t recordCoins = 40;
    EagleCoinRewardVisualization* view =
        Engine::GameObject::Create("eagle")->AddComponent<EagleCoinRewardVisualization>();
    Engine::GameObject* parent = Engine::GameObject::Create("parent");

    // With locatedBar the step counts the bar the service locator provides.
    explicit EagleCoinViewsTestsFixture(bool locatedBar = false) {
        view->m_rewardContentParent = parent->Transform();
        auto* art = Engine::GameObject::Create("art-template")->AddComponent<CoinRushRewardArtView>();
        art->m_label = Engine::GameObject::Create("art-label")->AddComponent<Engine::Widgets::Label>();
        // The label hangs below the art template, so it belongs to the same object tree and
        // travels with it when the template is copied.
        art->m_label->Transform()->SetParent(art->Transform(), false);
        view->m_coinRushArtTemplate = art;
        EagleCoinRewardVisualization::Services services;
        // The render queue goes into the step text, which makes the view's offset visible: 3000
        // passed to Initialize arrives here as 3050.
        services.CreateContainer = [this](Rewards::RewardPtr, int32_t renderQueue) {
            steps.push_back("container@" + std::to_string(renderQueue));
            return Engine::GameObject::Create("container");
        };
        services.CoinRushText = [](const std::string& key, int32_t multiplier) {
            return key + " x" + std::to_string(multiplier);
        };
        services.PlayRewardSound = [this](const Rewards::RewardPtr&) { steps.push_back("sound"); };
        services.EagleCoins = [this] { return recordCoins; };
        services.SetEagleCoins = [this](int32_t coins) {
            steps.push_back("set " + std::to_string(coins));
            recordCoins = coins;
        };
        // Leaving this callback unset makes the view look for its bar through the service locator.
        if (!locatedBar)
            services.AnimateBar = [this](int32_t from, int32_t to) {
                steps.push_back("bar " + std::to_string(from) + "->" + std::to_string(to));
            };
        view->SetServices(std::move(services));
    }
    ~EagleCoinViewsTestsFixture() {
        Engine::Object::Destroy(view->GameObject());
        Engine::Object::Destroy(parent);
    }
    static Rewards::RewardPtr Coins(int32_t amount, std::optional<int32_t> multiplier,
                                    EagleCoinViewsTestsSource source) {
        auto reward = std::make_shared<EagleCoinReward>(amount, std::make_shared<EagleCoinViewsTestsTexts>());
        reward->CoinRushMultiplier = multiplier;
        reward->RewardSource = source;
        return reward;
    }
    void Frames(int count) {
        // Each step advances 0.1 seconds, so five frames are half a second of engine time.
        for (int i = 0; i < count; ++i) loop.Step(0.1);
    }
};

TEST(EagleCoinRewardVisualization, AMailboxRewardIsCreditedBeforeTheBarCountsAndTheStepWaitsForContinue) {
    EagleCoinViewsTestsFixture f;
    f.view->Initialize(nullptr, EagleCoinViewsTestsFixture::Coins(10, std::nullopt, EagleCoinViewsTestsSource::MailBox),
                       3000);
    // The reference turns false once the object is destroyed, so the check at the end does not
    // have to touch a dead pointer.
    Engine::Ref<Engine::GameObject> container(f.view->Container());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Transform()->Parent(), f.parent->Transform());
    EXPECT_FALSE(f.view->CoinRushArt()) << "no multiplier, no coin-rush art";

    // The task completes when the routine does, which lets the test ask whether the step is still
    // waiting.
    Runtime::Task<bool> shown = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(f.view->Visualize()));
    f.Frames(5);
    // The balance is written before the bar starts, yet the bar still counts from the old value:
    // 40 + 10 = 50, shown as 40->50.
    EXPECT_EQ(f.steps, (std::vector<std::string>{"container@3050", "sound", "set 50", "bar 40->50"}));
    EXPECT_FALSE(shown.IsCompleted());
    // Without this the routine would go on waiting, as the uncompleted task above shows.
    // Afterwards it ends and takes the container with it.
    f.view->SetFastForward(true);
    f.Frames(3);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(container);
}

// A count that finishes only when told, recording into a shared list.
class PendingCount final : public UI::Components::IAnimatedInventoryBarPresenter {
public:
    void Show(bool, UI::DependencyOwner) override {}
    void Hide(bool, UI::DependencyOwner) override {}
    bool IsShown() const override { return false; }
    void Update(int32_t) override {}
    Runtime::Task<> UpdateWithAnimationAsync(int32_t from, int32_t to, Engine::Vector3) override {
        // The entry is written only after the wait, through a member, so the presenter has to be
        // alive when the count resumes.
        co_await finish.Task();
        counted->push_back(std::to_string(from) + "->" + std::to_string(to));
    }
    Runtime::TaskCompletionSource<void> finish;
    // Shared, so that the test can still read the entries after the presenter itself has been
    // destroyed.
    std::shared_ptr<std::vector<std::string>> counted = std::make_shared<std::vector<std::string>>();
};

// Hands its presenter out once and keeps no hold of it, as a provider whose bars went does.
class HandsOutOnce final : public UI::Components::IResourceInventoryBarProvider {
public:
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> Get(const std::string& resourceId) override {
        ids.push_back(resourceId);
        // The exchange gives the only stored pointer away and leaves null behind. A second request
        // gets nothing, and the provider cannot keep the presenter alive.
        return std::exchange(presenter, nullptr);
    }
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> presenter;
    std::vector<std::string> ids;
};

TEST(EagleCoinRewardVisualization, TheLocatedBarsCountKeepsItsPresenterUntilItEnds) {
    using Located = ::ServiceLocator<UI::Components::IResourceInventoryBarProvider>;
    EagleCoinViewsTestsFixture f(true);
    auto provider = std::make_shared<HandsOutOnce>();
    auto count = std::make_shared<PendingCount>();
    // A weak pointer watches the presenter without owning it. The list and the completion source
    // are copied now because count is empty after the move below, and any strong pointer kept here
    // would spoil the check.
    const std::weak_ptr<PendingCount> running = count;
    const std::shared_ptr<std::vector<std::string>> counted = count->counted;
    Runtime::TaskCompletionSource<void> finish = count->finish;
    provider->presenter = std::move(count);
    Located::SetService(provider);
    f.view->Initialize(nullptr, EagleCoinViewsTestsFixture::Coins(10, std::nullopt, EagleCoinViewsTestsSource::MailBox),
                       3000);
    Runtime::Task<bool> shown = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(f.view->Visualize()));
    f.Frames(5);
    EXPECT_EQ(provider->ids, std::vector<std::string>{"EagleCoin"});
    // Neither the test nor the provider owns the presenter any more, so only the running count can
    // be keeping it alive.
    EXPECT_FALSE(running.expired()) << "the running count holds its presenter";
    // Completing the copied source releases the count inside the presenter. The frames that follow
    // let it write its entry and drop the last owner.
    finish.SetResult();
    f.Frames(2);
    EXPECT_EQ(*counted, std::vector<std::string>{"40->50"});
    EXPECT_TRUE(running.expired()) << "and lets go of it once it ends";
    f.view->SetFastForward(true);
    f.Frames(3);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // The locator is shared by the whole process, so the provider is taken out again before other
    // tests run.
    Located::SetService(nullptr);
}

// A multiplier of 1 changes nothing and gets no art; 3 does. The 5 coins are already part of the
// balance of 40, so the bar runs from 40 - 5 = 35 to 40.
TEST(EagleCoinRewardVisualization, CoinRushArtShowsOnlyAboveOneAndATournamentRewardKeepsTheBalance) {
    struct Case {
        std::optional<int32_t> multiplier;
        bool art;
    };
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        EagleCoinViewsTestsFixture f;
        f.view->Initialize(
            nullptr,
            EagleCoinViewsTestsFixture::Coins(5, c.multiplier, EagleCoinViewsTestsSource::DailyScoreTournament), 100);
        // An ASSERT, because the next lines follow the art pointer and must not be reached when it
        // is missing.
        ASSERT_EQ(static_cast<bool>(f.view->CoinRushArt()), c.art) << *c.multiplier;
        if (c.art) {
            EXPECT_EQ(f.view->CoinRushArt()->m_label->Text(), "AQB-Coin-Craze-Event-SubHeader x3");
            // The art hangs on the view itself, unlike the container, which goes under the reward
            // content parent.
            EXPECT_EQ(f.view->CoinRushArt()->Transform()->Parent(), f.view->Transform());
        }
        Runtime::Task<bool> shown =
            RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(f.view->Visualize()));
        f.Frames(2);
        EXPECT_EQ(f.steps.back(), "bar 35->40") << "the server already credited these coins";
        f.view->SetFastForward(true);
        f.Frames(3);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        // Ending the step also clears the art, so nothing is left over for the next reward.
        EXPECT_FALSE(f.view->CoinRushArt());
    }
}

TEST(EagleCoinRewardVisualization, OnlyEagleCoinRewardsAreShown) {
    EagleCoinViewsTestsFixture f;
    // A null reward is refused with an exception from Initialize itself, before any routine is
    // started.
    EXPECT_THROW(f.view->Initialize(nullptr, nullptr, 0), Runtime::ArgumentException);
}

TEST(EagleCoinGlowView, TogglesItsGlowObject) {
    Engine::EngineLoop loop;
    auto* view = Engine::GameObject::Create("glow")->AddComponent<EagleCoinGlowView>();
    Engine::GameObject* glow = Engine::GameObject::Create("glow-object");
    view->m_glowObject = glow;
    // Hidden first, so that the later call with true has a real change to show.
    view->SetGlowVisibility(false);
    EXPECT_FALSE(glow->ActiveSelf());
    view->SetGlowVisibility(true);
    EXPECT_TRUE(glow->ActiveSelf());
    // The glow object is not a child of the view, so destroying the view alone would leave it
    // behind.
    Engine::Object::Destroy(glow);
    Engine::Object::Destroy(view->GameObject());
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
