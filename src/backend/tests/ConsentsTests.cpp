/*
 * Checks how age requests made through ConsentsAdapter come back as tasks, and how the criteria
 * adapter refuses work until it is initialised. ResetConsents, called directly or by the hub, sets
 * the service that the adapter talks to. The deferred service keeps the callbacks of each request,
 * so a test can answer them in any order.
 */
#include <gtest/gtest.h>

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/compliance/CustomCriteria.h"
#include "backend/tests/BackendTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace BackendTests {
namespace {

using Brask::Tezra::Commons::Vantor::ConsentResponse;
using Brask::Tezra::Commons::Vantor::ConsentsAdapter;
using Brask::Tezra::Commons::Vantor::CriteriaType;
using Brask::Tezra::Commons::Vantor::CustomCriteriaServiceAdapter;

TEST(ConsentsTests, LocalBindingAnswersTheAgeRequestBeforeItReturns) {
    ConsentsAdapter adapter;
    // The plain Consents object answers inside the call, so the task is already complete when it
    // is returned, with NetworkError and no list.
    adapter.ResetConsents(std::make_shared<Vantor::Consents>());
    auto task = adapter.SetPlayerAgeAsync(16);
    ASSERT_TRUE(task.IsCompleted());
    const ConsentResponse response = task.Result();
    EXPECT_FALSE(response.WasSuccess());
    EXPECT_FALSE(response.ConsentsList.has_value());
    EXPECT_EQ(response.ErrorCode, Vantor::ConsentsErrorCode::NetworkError);
    EXPECT_EQ(response.ErrorMessage, "");
    EXPECT_FALSE(adapter.ShouldPromptForAgeCheck());
    EXPECT_FALSE(adapter.IsFeatureEligible(Vantor::ConsentsFev::TextChat));
    EXPECT_EQ(adapter.GetPaymentServicesActConsent().Answer, Vantor::ConsentsAnswer::None);
}

TEST(ConsentsTests, EachAgeRequestIsAnsweredByItsOwnCallback) {
    auto consents = std::make_shared<DeferredConsents>();
    ConsentsAdapter adapter;
    adapter.ResetConsents(consents);
    auto first = adapter.SetPlayerAgeAsync(10);
    auto second = adapter.SetPlayerAgeAsync(20);
    ASSERT_EQ(consents->requests.size(), 2u);
    EXPECT_EQ(consents->ages, (std::vector<int32_t>{10, 20}));

    // The second answer arrives first; the first request is not stranded.
    consents->requests[1].second(Vantor::ConsentsErrorCode::OtherError, "later");
    Vantor::Consent consent;
    consent.Id = "tos";
    consents->requests[0].first({consent});
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(first.Result().WasSuccess());
    EXPECT_EQ(first.Result().ConsentsList->at(0).Id, "tos");
    EXPECT_EQ(second.Result().ErrorCode, Vantor::ConsentsErrorCode::OtherError);
    EXPECT_EQ(second.Result().ErrorMessage, "later");

    // A success with an empty list is a failure carrying no named code.
    auto empty = adapter.SetPlayerAgeAsync(30);
    // WasSuccess depends on the list having entries, not just on which callback ran.
    consents->requests[2].first({});
    EXPECT_FALSE(empty.Result().WasSuccess());
    EXPECT_EQ(static_cast<int32_t>(empty.Result().ErrorCode), 0);
}

TEST(ConsentsTests, AfterAResetRequestsReachTheNewSessionsService) {
    auto factory = std::make_shared<FakeServiceFactory>();
    auto adapter = std::make_shared<ConsentsAdapter>();
    auto hub = MakeHub(factory, adapter);
    hub->Init("1.0.0");
    // Init and the reset each have the factory make a consents service, hence two below. The age
    // must reach the second, so the adapter may not keep using the one from Init.
    hub->ResetSessionService(std::make_shared<RecordingSession>());
    adapter->SetPlayerAge(12, nullptr, nullptr);
    ASSERT_EQ(factory->madeConsents.size(), 2u);
    EXPECT_TRUE(factory->madeConsents[0]->ages.empty());
    EXPECT_EQ(factory->madeConsents[1]->ages, (std::vector<int32_t>{12}));
}

class CountingCriteria final : public Brask::Tezra::Commons::Vantor::ICustomCriteriaService {
public:
    void UpdateAll() override { ++all; }
    void UpdateCriteria(CriteriaType type) override { types.push_back(type); }
    int all = 0;
    std::vector<CriteriaType> types;
};

TEST(ConsentsTests, CriteriaAdapterRefusesUpdatesUntilInitializedAndInitializesOnce) {
    auto criteria = std::make_shared<CountingCriteria>();
    int builds = 0;
    // Counts the builds and hands out the same fake each time, so the test can see both how often
    // the service was made and what reached it.
    CustomCriteriaServiceAdapter adapter([&](auto, auto) {
        ++builds;
        return criteria;
    });
    for (auto update : {std::function<void()>([&] { adapter.UpdateAll(); }),
                        std::function<void()>([&] { adapter.UpdateCriteria(CriteriaType::Gems); })}) {
        try {
            update();
            // Reached when the update did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "update before Initialize";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "Custom Criteria Service has not been initialized.");
        }
    }
    auto hub = MakeHub(std::make_shared<FakeServiceFactory>());
    adapter.Initialize(nullptr, hub);
    // The repeat neither builds again nor sends again. The count of 1 for UpdateAll also shows
    // that the update refused earlier was dropped and not replayed on Initialize.
    adapter.Initialize(nullptr, hub);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(criteria->all, 1) << "the first Initialize sends everything once";
    // Once initialised, an update is passed straight to the built service. The Gems update refused
    // earlier is missing from the list, so it was not kept either.
    adapter.UpdateCriteria(CriteriaType::ShopBundleLevel);
    EXPECT_EQ(criteria->types, (std::vector<CriteriaType>{CriteriaType::ShopBundleLevel}));
}

}  // namespace
}  // namespace BackendTests
