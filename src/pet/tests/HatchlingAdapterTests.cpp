/*
 * Checks HatchlingAdapter in two ways: built directly on fakes whose tasks the test completes by
 * hand, and resolved from a container that HatchlingInstaller has filled. The direct tests cover
 * how pending, failing and absent controllers turn into plain answers and finished checks. The
 * container tests cover which services can be found, through the scope or through ServiceLocator,
 * and that the latter are withdrawn when the scope ends. For that reason their scopes live in
 * inner blocks, with the last expectations placed after the closing brace.
 */
#include <gtest/gtest.h>
#include <type_traits>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "pet/HatchlingAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "pet/PetInstallers.h"
#include "pet/hatchling/FoodController.h"
#include "pet/hatchling/HatchlingAdapters.h"
#include "platform/connectivity/InternetChecker.h"
#include "pet/shop/FoodShopLauncher.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "store/ports/pet/OfferHatchlingFood.h"
#include "ui/core/Button.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Hatchling {
namespace {

// Registered ahead of the installer in the container tests. It answers with a task that is already
// complete, so no test has to wait for connectivity.
class HatchlingAdapterTestsReachableInternet final : public Platform::IInternetChecker {
public:
    Runtime::Task<bool> IsConnectedAsync(float) override { return Runtime::FromResult(true); }
};

// Only HasHatchling matters to these tests; the scores and counts are fixed at zero.
class HatchlingAdapterTestsPet final : public Hatchlings::IHatchlingController {
public:
    bool HasHatchling() override { return alive; }
    int32_t HatchlingScoreMultiplier() override { return 0; }
    int32_t GetScoreMultiplierDelta() override { return 0; }
    int32_t GetFlockSize() override { return 0; }
    bool IsGettingFeverMultiplier() override { return false; }
    bool alive = true;
};

// Both calls can fail in two ways: by throwing before a task exists (throws, listThrows), or by
// returning a task that the test later fails through list or claim. The adapter has to cope with
// either, and a task nobody completes stays pending.
class HatchlingAdapterTestsFood final : public IFoodClaims {
public:
    std::optional<Runtime::DateTime> DailyFoodDate() override { return date; }
    Runtime::Task<void> GetDailyFoodList() override {
        // Counted before the throw, so a refresh that fails as it starts still shows up as an
        // attempt.
        ++refreshes;
        if (listThrows) throw Runtime::InvalidOperationException("no food service");
        return list.Task();
    }
    Runtime::Task<bool> TryClaimFoodAsync(std::vector<Runtime::Guid> ids) override {
        // Recorded before the throw, so the ids are known even when the claim fails.
        claimed = ids;
        if (throws) throw Runtime::InvalidOperationException("claim failed");
        return claim.Task();
    }
    std::optional<Runtime::DateTime> date;
    int refreshes = 0;
    bool throws = false;
    bool listThrows = false;
    std::vector<Runtime::Guid> claimed;
    Runtime::TaskCompletionSource<void> list;
    Runtime::TaskCompletionSource<bool> claim;
};

// The adapter receives getters, not the controllers themselves, so a test can replace or clear pet
// and food after building it and the next call sees the change. The getters capture this fixture,
// which therefore has to outlive the adapter's use of them.
struct HatchlingAdapterTestsFixture {
    HatchlingAdapter Adapter() {
        return HatchlingAdapter([this] { return pet; }, [this] { return food; }, clock);
    }
    std::shared_ptr<HatchlingAdapterTestsPet> pet = std::make_shared<HatchlingAdapterTestsPet>();
    std::shared_ptr<HatchlingAdapterTestsFood> food = std::make_shared<HatchlingAdapterTestsFood>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 10, 8, 0, 0));
};

// Whatever goes wrong, the callback gets false and no exception reaches the caller. The one
// success and the three failures share a list, so the final comparison also proves that each claim
// answered exactly once and in order.
TEST(HatchlingAdapterTests, AClaimReportsTheFoodControllersAnswerAndFalseForAnyFailure) {
    HatchlingAdapterTestsFixture f;
    auto adapter = f.Adapter();
    const auto id = Runtime::Guid::NewGuid();
    std::vector<bool> answers;
    adapter.ClaimFoodAsync(id, [&](bool success) { answers.push_back(success); });
    // The fake's task is still pending here, so an answer at this point would have been given too
    // early.
    EXPECT_TRUE(answers.empty()) << "answered when the claim completes";
    EXPECT_EQ(f.food->claimed, std::vector<Runtime::Guid>{id});
    f.food->claim.SetResult(true);
    EXPECT_EQ(answers, std::vector<bool>{true});

    HatchlingAdapterTestsFixture faulted;
    auto second = faulted.Adapter();
    second.ClaimFoodsAsync({id, id}, [&](bool success) { answers.push_back(success); });
    // First failure: the claim was started and its task fails later.
    faulted.food->claim.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("offline")));
    // Second failure: the controller throws before it returns a task.
    faulted.food->throws = true;
    second.ClaimFoodsAsync({id}, [&](bool success) { answers.push_back(success); });
    // Third failure: the getter now yields no controller at all.
    faulted.food = nullptr;
    second.ClaimFoodsAsync({id}, [&](bool success) { answers.push_back(success); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false}));
}

// A list is stale when its calendar day differs, not when it is 24 hours old. With the clock at
// 08:00, a list from 23:59 the evening before is about eight hours old and is refreshed, while one
// from 00:05 is nearly as old but still counts as today's. The override skips the date check but
// not the pet check: without a pet nothing is fetched.
TEST(HatchlingAdapterTests, TheDailyListIsRefreshedOnlyForAPetAndAStaleOrOverriddenDate) {
    struct Case {
        const char* name;
        bool alive;
        std::optional<Runtime::DateTime> stored;
        bool overrideDateCheck;
        int refreshes;
    };
    const Runtime::DateTime sameDay{2024, 3, 10, 0, 5, 0};
    const Runtime::DateTime dayBefore{2024, 3, 9, 23, 59, 0};
    for (const Case& c :
         {Case{"no pet", false, std::nullopt, true, 0}, Case{"no list yet", true, std::nullopt, false, 1},
          Case{"list of the day before", true, dayBefore, false, 1}, Case{"list of today", true, sameDay, false, 0},
          Case{"list of today, overridden", true, sameDay, true, 1}}) {
        HatchlingAdapterTestsFixture f;
        f.pet->alive = c.alive;
        f.food->date = c.stored;
        // The adapter is a temporary that is gone after this statement, while the check may still
        // be pending. Its completion below therefore runs without the adapter and must not depend
        // on it.
        auto check = f.Adapter().CheckDailyFoodAsync(true, c.overrideDateCheck);
        EXPECT_EQ(f.food->refreshes, c.refreshes) << c.name;
        // Without a refresh there is nothing to wait for, so the check is complete on return and
        // the fake's task is never used.
        if (c.refreshes == 0) {
            EXPECT_TRUE(check.IsCompleted()) << c.name;
            continue;
        }
        EXPECT_FALSE(check.IsCompleted()) << c.name << ": waits for the refresh";
        // A failed refresh still ends the check.
        f.food->list.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("offline")));
        EXPECT_TRUE(check.IsCompleted()) << c.name;
        EXPECT_FALSE(check.IsFaulted()) << c.name;
    }

    // A refresh that fails as it starts ends the check too.
    HatchlingAdapterTestsFixture f;
    // Here no task ever exists: the exception leaves GetDailyFoodList directly and must not escape
    // from the check or fault it.
    f.food->listThrows = true;
    auto check = f.Adapter().CheckDailyFoodAsync(false, true);
    EXPECT_EQ(f.food->refreshes, 1);
    EXPECT_TRUE(check.IsCompleted());
    EXPECT_FALSE(check.IsFaulted());
}

TEST(HatchlingAdapterTests, TheRegisteredAdapterFindsTheControllersRegisteredLater) {
    // With the installer's own controllers but no pet service: a claim answers false, a check ends.
    Runtime::DI::ContainerBuilder bare;
    bare.RegisterInstance(
            std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 10, 8, 0, 0)))
        .As<Commons::ServerTime::IServerTime>();
    bare.RegisterInstance(std::make_shared<HatchlingAdapterTestsReachableInternet>()).As<Platform::IInternetChecker>();
    Wirework::HatchlingInstaller().Install(bare);
    auto empty = bare.Build();
    auto lonely = empty->Resolve<IHatchlingAdapter>();
    std::vector<bool> answers;
    lonely->ClaimFoodAsync(Runtime::Guid::NewGuid(), [&](bool success) { answers.push_back(success); });
    EXPECT_TRUE(lonely->CheckDailyFoodAsync(false, true).IsCompleted());

    // The pet and the food fake are registered after the installer has run, and the adapter must
    // still reach them.
    HatchlingAdapterTestsFixture f;
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(f.clock).As<Commons::ServerTime::IServerTime>();
    builder.RegisterInstance(std::make_shared<HatchlingAdapterTestsReachableInternet>())
        .As<Platform::IInternetChecker>();
    Wirework::HatchlingInstaller().Install(builder);
    builder.RegisterInstance(f.pet).As<Hatchlings::IHatchlingController>();
    builder.RegisterInstance(f.food).As<IFoodClaims>();
    auto scope = builder.Build();
    auto adapter = scope->Resolve<IHatchlingAdapter>();
    // Two resolves give the same object, so all users of the scope share one adapter.
    EXPECT_EQ(adapter, scope->Resolve<IHatchlingAdapter>());
    adapter->ClaimFoodAsync(Runtime::Guid::NewGuid(), [&](bool success) { answers.push_back(success); });
    f.food->claim.SetResult(true);
    // The false comes from the first container, whose claim had no pet service to go to, and the
    // true from the fake of the second.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

// The service locator must hand out the very instance the scope resolves, and must let go of it
// when the scope is destroyed at the end of the inner block.
TEST(HatchlingAdapterTests, TheSagaFindsTheServerDataWhileTheContainerLives) {
    {
        Runtime::DI::ContainerBuilder builder;
        builder
            .RegisterInstance(
                std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 10, 8, 0, 0)))
            .As<Commons::ServerTime::IServerTime>();
        builder.RegisterInstance(std::make_shared<HatchlingAdapterTestsReachableInternet>())
            .As<Platform::IInternetChecker>();
        Wirework::HatchlingInstaller().Install(builder);
        auto scope = builder.Build();
        auto data = scope->Resolve<IHatchlingServerData>();
        EXPECT_EQ(::ServiceLocator<IHatchlingServerData>::Service(), data);
        // A freshly built container has no pet data yet.
        EXPECT_FALSE(data->PlayerHatchling());
        EXPECT_TRUE(scope->Resolve<IHatchlingChecker>());
    }
    EXPECT_FALSE(::ServiceLocator<IHatchlingServerData>::Service());
}

// The bar is made before the container and never passed to it, so RequestFoodBar has to find it by
// itself.
TEST(HatchlingAdapterTests, OfferScreensShowTheFoodBarAndSwitchTheFoodVisualWhileTheContainerLives) {
    Engine::EngineLoop loop;
    Engine::GameObject* barObject = Engine::GameObject::Create("Food bar");
    GUIFoodBar* bar = barObject->AddComponent<GUIFoodBar>();
    auto* more = Engine::GameObject::Create("more")->AddComponent<UI::GUI::Button>();
    // SceneFields calls this once for each field with its name and a reference. The constexpr test
    // keeps the assignment from being compiled for fields of other types, so only button
    // references receive more.
    auto bindMore = [more](const char*, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Engine::Ref<UI::GUI::Button>>) field = more;
    };
    GUIFoodBar::SceneFields(bindMore, *bar);
    Engine::GameObject* screen = Engine::GameObject::Create("Offer screen");
    {
        Runtime::DI::ContainerBuilder builder;
        builder
            .RegisterInstance(
                std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 10, 8, 0, 0)))
            .As<Commons::ServerTime::IServerTime>();
        builder.RegisterInstance(std::make_shared<HatchlingAdapterTestsReachableInternet>())
            .As<Platform::IInternetChecker>();
        Wirework::HatchlingInstaller().Install(builder);
        auto scope = builder.Build();
        // Read from the locator without a Resolve first: building the container alone has to make
        // the port available.
        std::shared_ptr<Offers::IOfferHatchlingFood> food = ::ServiceLocator<Offers::IOfferHatchlingFood>::Service();
        ASSERT_TRUE(food);
        // The screen serves as the key of the request: it is recorded as a dependency of the bar,
        // and releasing with the same object removes it.
        food->RequestFoodBar(screen);
        EXPECT_TRUE(bar->HasDependency(screen));
        EXPECT_FALSE(more->GameObject()->ActiveSelf()) << "no food shop from an offer screen";
        food->ReleaseFoodBar(screen);
        EXPECT_FALSE(bar->IsShown());
        EXPECT_TRUE(more->GameObject()->ActiveSelf()) << "the get-more button is back once the offer lets go";

        // The same controller the port works on, so the switch is observed where it takes effect.
        auto controller = scope->Resolve<FoodController>();
        food->SetFoodVisualUpdates(true);
        EXPECT_TRUE(controller->UpdateFoodVisuallyEnabled());
        food->SetFoodVisualUpdates(false);
        EXPECT_FALSE(controller->UpdateFoodVisuallyEnabled());
    }
    EXPECT_FALSE(::ServiceLocator<Offers::IOfferHatchlingFood>::Service());
    // The container does not own these objects, and more was given no parent, so each is destroyed
    // separately while the loop still exists.
    Engine::Object::DestroyImmediate(barObject);
    Engine::Object::DestroyImmediate(screen);
    Engine::Object::DestroyImmediate(more->GameObject());
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling
