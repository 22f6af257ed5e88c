// The clan chest controller over a scripted chest service, and the saved clan-battle section.

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "social/clans/tests/ClanTestSupport.h"

#include "bootstrap/commons/json/JsonHelper.h"
#include "runtime/json/JsonRecord.h"
#include "social/clans/ClanBattleProvider.h"
#include "social/clans/ClanChestController.h"

namespace Brask::Tezra::SocialTests {
namespace {

// Each GetProducts or ConsumeVoucher call creates a new pending task, keeps it in a field and
// hands the same shared pointer to the controller. The test later completes that field to play the
// server's answer. A second call replaces the field, so an answer must be completed before the
// next request if the test still needs it.
class ScriptedChests final : public Online::IClanChestService {
public:
    // Both GetProducts and ConsumeVoucher append here, in call order, so a check on the whole
    // vector also proves how many requests were made.
    std::vector<int32_t> groups;
    Online::RestTask<std::vector<Social::ClanChestProduct>> products;
    Online::RestTask<int32_t> consumed;

    Online::RestTask<std::vector<Social::ClanChestProduct>> GetProducts(int32_t abgroup) override {
        groups.push_back(abgroup);
        products = std::make_shared<BraskTask<Online::HttpResponse<std::vector<Social::ClanChestProduct>>>>();
        return products;
    }
    // The task is not kept in a field, so no test can complete it and a claim stays pending.
    // ForceClaim works the same way.
    Online::RestTask<Social::ClanChestRewardItem> Claim(int32_t, int32_t) override {
        return std::make_shared<BraskTask<Online::HttpResponse<Social::ClanChestRewardItem>>>();
    }
    Online::RestTask<Social::ClanChestRewardItem> ForceClaim(Runtime::Guid, int32_t, int32_t) override {
        return std::make_shared<BraskTask<Online::HttpResponse<Social::ClanChestRewardItem>>>();
    }
    Online::RestTask<int32_t> ConsumeVoucher(int32_t abgroup, const std::string&) override {
        groups.push_back(abgroup);
        consumed = std::make_shared<BraskTask<Online::HttpResponse<int32_t>>>();
        return consumed;
    }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

Social::ClanChestProduct Product(std::string id) {
    Social::ClanChestProduct product;
    product.IapProductId = std::move(id);
    return product;
}

struct ClanChestTest : ::testing::Test {
    std::shared_ptr<ScriptedChests> service = std::make_shared<ScriptedChests>();
    std::shared_ptr<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>> tuning =
        std::make_shared<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    std::shared_ptr<Social::ClanChestController> chests;

    // The group is set before the controller is built. The value 4 has to travel through the
    // tuning provider into the service call, where the first test finds it in groups.
    ClanChestTest() {
        tuning->value.ClanChestGroup = 4;
        Social::ClanChestController::Services services;
        services.ClanChestService = service;
        services.TweakDataProvider = tuning;
        chests = std::make_shared<Social::ClanChestController>(std::move(services));
    }
};

TEST_F(ClanChestTest, OnlyHeldProductsCountAsClanChestsComparedExactlyAndAFailedFetchKeepsThem) {
    Payment::Voucher voucher{"v1", "clanchest.s", Payment::VoucherSourceType::Purchase};
    // Nothing has been fetched yet, so even the right id is not a clan chest and its voucher
    // cannot be processed.
    EXPECT_FALSE(chests->IsClanChest("clanchest.s"));
    EXPECT_FALSE(chests->CanProcess(voucher));

    chests->GetClanChestProducts();
    // Completing the task applies the products before InternalComplete returns, which is why the
    // checks can follow without running a loop.
    service->products->InternalComplete(Ok(std::vector<Social::ClanChestProduct>{Product("clanchest.s")}));
    EXPECT_EQ(service->groups, std::vector<int32_t>{4});
    EXPECT_TRUE(chests->IsClanChest("clanchest.s"));
    EXPECT_TRUE(chests->CanProcess(voucher));
    // Only the first letter differs, which shows that the comparison is case-sensitive.
    EXPECT_FALSE(chests->IsClanChest("Clanchest.s"));

    // This fetch puts a second task into service->products. Its failure must leave the list from
    // the first fetch in place.
    chests->GetClanChestProducts();
    service->products->InternalComplete(
        Failed<std::vector<Social::ClanChestProduct>>(Online::ErrorCode::InternalServerError));
    // An empty optional means no new list and keeps the held products. A list with a value
    // replaces them completely: after "clanchest.m" is set, "clanchest.s" no longer counts.
    chests->SetClanChests(std::nullopt);
    EXPECT_TRUE(chests->IsClanChest("clanchest.s"));
    chests->SetClanChests(std::vector<Social::ClanChestProduct>{Product("clanchest.m")});
    EXPECT_FALSE(chests->IsClanChest("clanchest.s"));
}

TEST_F(ClanChestTest, AConsumedVoucherKeepsItsTransactionAndAFailedOneCallsOnErrorAndKeepsTheOldId) {
    std::vector<std::string> outcomes;
    const auto success = [&] { outcomes.push_back("success"); };
    const auto error = [&] { outcomes.push_back("error"); };
    Payment::Voucher voucher{"v1", "clanchest.s", Payment::VoucherSourceType::Purchase};

    // No products were fetched in this test, yet the voucher is still sent to the service.
    // Otherwise consumed would be null on the next line.
    chests->ProcessOutstandingVoucher(voucher, success, error);
    service->consumed->InternalComplete(Ok<int32_t>(42));
    // The same voucher again gets its own task. Its failure runs only the error callback, and the
    // transaction id stays at 42 from the first answer.
    chests->ProcessOutstandingVoucher(voucher, success, error);
    service->consumed->InternalComplete(Failed<int32_t>(Online::ErrorCode::Conflict));

    EXPECT_EQ(outcomes, (std::vector<std::string>{"success", "error"}));
    EXPECT_EQ(chests->LastConsumedChestTransactionId(), 42);
}

TEST(ClanBattleSection, AMergeTakesEveryKnownMemberOfTheOtherCopyAndKeepsUnknownMembersThroughAWriteAndRead) {
    // X stands for a member the class does not know. It must survive the merge, the write and the
    // read.
    auto local = ::Online::Json::JsonHelper::DeserializeObject<std::shared_ptr<Social::ClanBattle>>(
        R"({"Attempts":1,"HasSeenClansIntroAnnouncement":true,"X":1})");
    // HasSeenClansIntroAnnouncement is left at its default here. The merge copies it like any
    // other known member, so the local true ends as false.
    auto remote = std::make_shared<Social::ClanBattle>();
    remote->Attempts = 3;
    remote->EventId = Id(7);
    remote->PreviousRatings.push_back({Id(8), 1200, 1100, Runtime::DateTime(2026, 1, 2, 3, 4, 5)});

    auto merged = std::dynamic_pointer_cast<Social::ClanBattle>(local->Resolve(remote));
    // Resolve merges into the object it is called on and returns that same object, not a new one.
    // The ASSERT also guards the dereference of merged on the next line.
    ASSERT_EQ(merged, local);
    const std::string written = ::Online::Json::JsonHelper::SerializeObject(*merged);
    auto read = ::Online::Json::JsonHelper::DeserializeObject<std::shared_ptr<Social::ClanBattle>>(written);
    EXPECT_EQ(read->Attempts, 3);
    EXPECT_FALSE(read->HasSeenClansIntroAnnouncement);
    EXPECT_EQ(read->EventId, Id(7));
    // The size has to be asserted before the first element is read.
    ASSERT_EQ(read->PreviousRatings.size(), 1u);
    EXPECT_EQ(read->PreviousRatings[0].OpponentRating, 1100);
    EXPECT_NE(written.find("\"X\":1"), std::string::npos) << written;

    // Any other record changes nothing.
    EXPECT_EQ(read->Resolve(nullptr), read);
    EXPECT_EQ(read->Attempts, 3);
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
