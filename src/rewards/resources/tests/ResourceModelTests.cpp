// Resource prices and quantity lists, transaction helpers, the transaction
// handlers and the distributor over in-memory repositories.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "rewards/resources/Resource.h"
#include "rewards/resources/ResourceQuantityList.h"
#include "rewards/resources/commons/distribution/ResourceDistributor.h"
#include "rewards/resources/commons/transactions/MultiResourceTransactionHandler.h"
#include "rewards/resources/tests/ResourceTestSupport.h"
#include "rewards/resources/transactions/ResourceTransactionExtensions.h"
#include "rewards/resources/transactions/ResourceTransactionFactory.h"
#include "rewards/resources/transactions/ResourceTransactionHandler.h"

namespace ResourceTesting {
namespace {

using ::Brask::Tezra::Resources::Commons::Distribution::ICompositeExchangeResourceDistributor;
using ::Brask::Tezra::Resources::Commons::Distribution::PlayerId;
using ::Brask::Tezra::Resources::Commons::Distribution::ResourceDistributor;
using ::Brask::Tezra::Resources::Commons::Transactions::MultiResourceTransactionHandler;
using Resources::Resource;
using Resources::ResourceQuantity;
using Resources::ResourceQuantityList;
using Resources::Transactions::PlayerResourceSequence;
using Resources::Transactions::ResourceTransactionExtensions;
using Resources::Transactions::ResourceTransactionHandler;
using ::testing::ElementsAre;

const Guid ResourceModelTestsPlayer = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");

TEST(ResourceCatalogueTest, CostInCurrencyTakesTheFirstMatchingRate) {
    Resource resource;
    // The defaults of a new record. The JSON test below relies on the recharge amount staying 1
    // when the field is missing.
    EXPECT_EQ(resource.RechargeAmount, 1);
    EXPECT_EQ(resource.RechargeRate, 0);
    EXPECT_EQ(resource.DefaultCap, 0);
    // Without exchange rates the cost falls back to 1000.
    EXPECT_EQ(resource.GetCostInCurrency("SoftCurrency"), 1000);

    // HardCurrency comes first, so the search has to skip an entry. The two SoftCurrency rates
    // show that the first match wins: 40, and not 90 or a sum.
    resource.ExchangeRates =
        std::vector<Resources::ExchangeRate>{{"HardCurrency", 7}, {"SoftCurrency", 40}, {"SoftCurrency", 90}};
    EXPECT_EQ(resource.GetCostInCurrency("SoftCurrency"), 40);
    // The comparison is case-sensitive, so this spelling finds no rate and gets the fallback of
    // 1000.
    EXPECT_EQ(resource.GetCostInCurrency("softcurrency"), 1000);
    EXPECT_EQ(resource.GetCostInCurrency("XpPotion"), 1000);
}

TEST(ResourceCatalogueTest, CatalogueRecordReadsItsJson) {
    // Leaves out RechargeAmount on purpose, to check that a missing field keeps its default. The
    // rarity and the periodicity arrive as enum names.
    const auto resource = Runtime::Json::Deserialize<Resource>(
        R"({"Id":"CampaignEnergy","RechargeRate":30,"DefaultCap":5,"Rarity":"Epic",)"
        R"("ExchangeRates":[{"ResourceId":"HardCurrency","Cost":3}],"ResetRate":{"Periodicity":"Daily"}})");
    EXPECT_EQ(resource.Id(), "CampaignEnergy");
    EXPECT_EQ(resource.RechargeRate, 30);
    EXPECT_EQ(resource.RechargeAmount, 1);
    EXPECT_EQ(resource.Rarity, Resources::ResourceRarity::Epic);
    EXPECT_EQ(resource.GetCostInCurrency("HardCurrency"), 3);
    // Both levels are optional and are checked before the value is read.
    ASSERT_TRUE(resource.ResetRate && resource.ResetRate->Periodicity);
    EXPECT_EQ(*resource.ResetRate->Periodicity, Resources::ResourceResetPeriodicity::Daily);
}

TEST(ResourceQuantityListTest, AddsUpPerResourceInFirstSeenOrder) {
    ResourceQuantityList list;
    list.Add("SoftCurrency", 5);
    list.Add("XpPotion", 2);
    list.Add("SoftCurrency", 3);
    // A spelling that differs only in case counts as another resource and gets its own entry.
    list.Add("softcurrency", 1);
    // An absent quantity is ignored; it adds no entry and raises no error.
    list.Add(std::nullopt);
    // The second SoftCurrency amount joins the first entry, 5 + 3 = 8, and does not move it behind
    // XpPotion.
    EXPECT_THAT(list, ElementsAre(ResourceQuantity{"SoftCurrency", 8}, ResourceQuantity{"XpPotion", 2},
                                  ResourceQuantity{"softcurrency", 1}));

    // Adding the list's own content doubles each entry. The content is copied into a separate
    // vector first, so the list is not being read while it is added to.
    list.Add(std::vector<ResourceQuantity>(list.begin(), list.end()));
    EXPECT_THAT(list, ElementsAre(ResourceQuantity{"SoftCurrency", 16}, ResourceQuantity{"XpPotion", 4},
                                  ResourceQuantity{"softcurrency", 2}));

    // A factor of zero is ignored and does not clear the amounts, so 16 stays.
    list.Multiply(0);
    EXPECT_EQ(list[0].Quantity, 16);
    // A negative factor is applied and turns the amounts into debits.
    list.Multiply(-1);
    EXPECT_THAT(list, ElementsAre(ResourceQuantity{"SoftCurrency", -16}, ResourceQuantity{"XpPotion", -4},
                                  ResourceQuantity{"softcurrency", -2}));
}

TEST(ResourceQuantityListTest, OverflowStopsAtTheLimitsAndLogs) {
    std::vector<std::string> errors;
    // Collects the error messages in a local vector and keeps the previous sink so that it can be
    // put back.
    const auto previous = Engine::Debug::SetSink([&](Engine::LogType type, std::string_view message, std::string_view) {
        if (type == Engine::LogType::Error) errors.emplace_back(message);
    });
    ResourceQuantityList list;
    list.Add("SoftCurrency", 2147483000);
    // The sum 2147484000 is above the 32-bit limit of 2147483647, so the entry stops at the limit
    // and logs the first error.
    list.Add("SoftCurrency", 1000);
    list.Add("XpPotion", std::numeric_limits<int32_t>::min());
    // Negating 2147483647 fits. Negating the minimum gives 2147483648, one too many, so that entry
    // stops at the maximum and logs the second error.
    list.Multiply(-1);
    // Restored before the assertions. The sink refers to the local vector, and a failed ASSERT
    // returns early, which would leave a dangling reference installed.
    Engine::Debug::SetSink(previous);

    EXPECT_THAT(list, ElementsAre(ResourceQuantity{"SoftCurrency", -2147483647},
                                  ResourceQuantity{"XpPotion", std::numeric_limits<int32_t>::max()}));
    ASSERT_EQ(errors.size(), 2u);
    // Each message names the resource whose amount was cut, in the order the overflows happened.
    EXPECT_NE(errors[0].find("SoftCurrency"), std::string::npos);
    EXPECT_NE(errors[1].find("XpPotion"), std::string::npos);
}

TEST(ResourceTransactionHelpersTest, DirectionsAndWithdrawals) {
    struct Case {
        // The member raises tells whether the type increases the balance, which is a separate
        // question from being a deposit.
        ResourceTransactionType type;
        bool deposit, withdrawal, raises;
    };
    // The two rollback types count as neither deposit nor withdrawal. Undoing a withdrawal gives
    // the amount back and so raises the balance; undoing a deposit does not.
    const Case cases[] = {{ResourceTransactionType::Deposit, true, false, true},
                          {ResourceTransactionType::Withdrawal, false, true, false},
                          {ResourceTransactionType::RollbackWithdrawal, false, false, true},
                          {ResourceTransactionType::RollbackDeposit, false, false, false}};
    for (const Case& c : cases) {
        ResourceTransaction transaction;
        transaction.Type = c.type;
        EXPECT_EQ(ResourceTransactionExtensions::IsDeposit(transaction), c.deposit);
        EXPECT_EQ(ResourceTransactionExtensions::IsWithdrawal(transaction), c.withdrawal);
        EXPECT_EQ(ResourceTransactionExtensions::IsDepositOrRollbackWithdrawal(transaction), c.raises);
    }

    const Guid type = Guid::Parse("53d7e889-9ccd-4531-8f04-b91c0437d681");
    const auto withdrawal = Resources::Transactions::ResourceTransactionFactory().Withdraw(
        {"SoftCurrency", 250}, ResourceModelTestsPlayer, type);
    // The amount stays positive for a withdrawal. The direction is carried by the type alone.
    EXPECT_EQ(withdrawal.Amount, 250);
    EXPECT_EQ(withdrawal.Type, ResourceTransactionType::Withdrawal);
    EXPECT_EQ(withdrawal.ResourceId, "SoftCurrency");
    EXPECT_EQ(withdrawal.PlayerId, ResourceModelTestsPlayer);
    EXPECT_EQ(withdrawal.TransactionTypeId, type);
    // The factory leaves the identifier empty.
    EXPECT_EQ(withdrawal.Id(), Guid());
}

// A metadata type known only to this test. The helpers look metadata up by its C++ type.
struct Tag {
    int Count = 0;
};

TEST(ResourceTransactionHelpersTest, MetadataDictionaryReplacesArrivedMetadataOnlyWhenAsked) {
    // The metadata arrives as raw JSON and has no typed entry yet.
    auto transaction = Runtime::Json::Deserialize<ResourceTransaction>(R"({"Metadata":{"Source":"Mail"},"Amount":3})");
    const Runtime::Json::JsonValue arrived = transaction.Metadata;
    // A plain lookup finds no Tag and returns null. It must not touch the arrived JSON, which the
    // next two checks confirm by value and by serialising again.
    EXPECT_EQ(ResourceTransactionExtensions::GetMetadata<Tag>(transaction), nullptr);
    EXPECT_EQ(transaction.Metadata, arrived);
    EXPECT_EQ(Runtime::Json::Serialize(transaction).find(R"("Metadata":{"Source":"Mail"})") != std::string::npos, true);

    // Asking to add creates the typed entry and discards the arrived JSON. Code that still needs
    // the raw value has to take it before this call.
    const auto tag = ResourceTransactionExtensions::GetOrAddNewMetadata<Tag>(transaction);
    ASSERT_NE(tag, nullptr);
    tag->Count = 4;
    EXPECT_TRUE(transaction.Metadata.IsNull());
    // A second request returns the same object and not a new one, so the count set through the
    // first pointer is visible in the lookup below.
    EXPECT_EQ(ResourceTransactionExtensions::GetOrAddNewMetadata<Tag>(transaction), tag);
    EXPECT_EQ(ResourceTransactionExtensions::GetMetadata<Tag>(transaction)->Count, 4);
    // The dictionary stays in-process.
    EXPECT_EQ(Runtime::Json::Serialize(transaction).find("Metadata"), std::string::npos);
}

// Fills in only what execution needs and leaves the identifier and status at their defaults. Tests
// that need a withdrawal change the type afterwards.
ResourceTransaction Deposit(std::string resourceId, int64_t amount) {
    ResourceTransaction transaction;
    transaction.PlayerId = ResourceModelTestsPlayer;
    transaction.ResourceId = std::move(resourceId);
    transaction.Amount = amount;
    transaction.Type = ResourceTransactionType::Deposit;
    return transaction;
}

// Gives an empty result both for absent and for empty transactions. A test that has to tell them
// apart must check the optional itself.
std::vector<int64_t> Amounts(const std::optional<std::vector<ResourceTransaction>>& transactions) {
    std::vector<int64_t> amounts;
    if (transactions)
        for (const auto& transaction : *transactions) amounts.push_back(transaction.Amount);
    return amounts;
}

class TransactionHandlerTest : public ::testing::Test {
protected:
    // Declared in order of dependence: the transactions are built over the balances, and the
    // handler over both. Executed transactions therefore show up in the balances the tests read.
    std::shared_ptr<MemoryPlayerResourceRepository> m_balances = std::make_shared<MemoryPlayerResourceRepository>();
    std::shared_ptr<MemoryTransactionRepository> m_transactions =
        std::make_shared<MemoryTransactionRepository>(m_balances);
    std::shared_ptr<MultiResourceTransactionHandler> m_handler =
        std::make_shared<MultiResourceTransactionHandler>(m_transactions, m_balances);
};

TEST_F(TransactionHandlerTest, RangeAttachesItsTransactionsOnEveryWalk) {
    // XpPotion has no balance yet, so the range below covers an existing record and one still to
    // be created.
    const auto soft = m_balances->Add(ResourceModelTestsPlayer, "SoftCurrency", 100);
    const PlayerResourceSequence result =
        m_handler->ExecuteRange({Deposit("SoftCurrency", 5), Deposit("SoftCurrency", 7), Deposit("XpPotion", 1)});

    // One identifier is requested for each transaction, without removing repeats: SoftCurrency is
    // asked for twice.
    EXPECT_EQ(m_balances->RangeRequests().size(), 3u);
    EXPECT_EQ(m_balances->RangeRequests()[0], soft->Id());
    EXPECT_EQ(m_balances->RangeRequests()[1], soft->Id());
    // The transactions have already run, 100 + 5 + 7 = 112, although the result has not been
    // walked. Only the attaching is deferred.
    EXPECT_EQ(soft->Amount(), 112);
    // Nothing is attached before the first walk.
    EXPECT_FALSE(soft->Transactions);

    const auto first = result.ToVector();
    ASSERT_EQ(first.size(), 3u);
    // The result has one entry per requested identifier, so the same SoftCurrency record appears
    // twice.
    EXPECT_EQ(first[0], soft);
    EXPECT_EQ(first[1], soft);
    // Both entries are one object, which carries the two transactions for its resource and not
    // just the one at its position.
    EXPECT_THAT(Amounts(first[0]->Transactions), ElementsAre(5, 7));
    EXPECT_THAT(Amounts(first[2]->Transactions), ElementsAre(1));

    // Clears what the first walk attached, to show that a second walk attaches again and does not
    // replay a stored result.
    soft->Transactions.reset();
    const auto second = result.ToVector();
    EXPECT_THAT(Amounts(second[0]->Transactions), ElementsAre(5, 7));
}

TEST_F(TransactionHandlerTest, RecordsNoTransactionNamesCarryAnEmptyView) {
    // A repository that returns a record no transaction names, and not the
    // one the transaction names.
    class Skewed final : public Resources::PlayerResources::IPlayerResourceRepository {
    public:
        explicit Skewed(std::shared_ptr<MemoryPlayerResourceRepository> inner, PlayerResourcePtr stranger)
            : m_inner(std::move(inner)), m_stranger(std::move(stranger)) {}
        PlayerResourcePtr Get(const Guid& id) override { return m_inner->Get(id); }
        Runtime::Task<PlayerResourcePtr> GetAsync(Guid id) override { return m_inner->GetAsync(id); }
        // The requested identifiers are ignored. The range reads are the only calls that differ
        // from the inner repository, and both forms must give the same answer so that the blocking
        // and asynchronous paths agree.
        PlayerResourceList GetRange(const std::vector<Guid>&) override { return {m_stranger}; }
        Runtime::Task<PlayerResourceList> GetRangeAsync(std::vector<Guid>) override {
            return Runtime::FromResult(PlayerResourceList{m_stranger});
        }
        PlayerResourceList GetByCriteria(const Resources::PlayerResources::PlayerResourceCriteria& c) override {
            return m_inner->GetByCriteria(c);
        }
        Runtime::Task<PlayerResourceList> GetByCriteriaAsync(
            Resources::PlayerResources::PlayerResourceCriteria c) override {
            return m_inner->GetByCriteriaAsync(c);
        }
        PlayerResourcePtr Create(PlayerResourcePtr i) override { return m_inner->Create(i); }
        PlayerResourcePtr Update(PlayerResourcePtr i) override { return m_inner->Update(i); }
        void Delete(const Guid& id) override { m_inner->Delete(id); }
        void Delete(PlayerResourcePtr i) override { m_inner->Delete(i); }
        Runtime::Task<PlayerResourcePtr> CreateAsync(PlayerResourcePtr i) override { return m_inner->CreateAsync(i); }
        Runtime::Task<PlayerResourcePtr> UpdateAsync(PlayerResourcePtr i) override { return m_inner->UpdateAsync(i); }
        Runtime::Task<void> DeleteAsync(Guid id) override { return m_inner->DeleteAsync(id); }
        Runtime::Task<void> DeleteAsync(PlayerResourcePtr i) override { return m_inner->DeleteAsync(i); }
        PlayerResourceList CreateRange(PlayerResourceList i) override { return m_inner->CreateRange(i); }
        PlayerResourceList UpdateRange(PlayerResourceList i) override { return m_inner->UpdateRange(i); }
        void DeleteRange(const std::vector<Guid>& i) override { m_inner->DeleteRange(i); }
        void DeleteRange(const PlayerResourceList& i) override { m_inner->DeleteRange(i); }
        Runtime::Task<PlayerResourceList> CreateRangeAsync(PlayerResourceList i) override {
            return m_inner->CreateRangeAsync(i);
        }
        Runtime::Task<PlayerResourceList> UpdateRangeAsync(PlayerResourceList i) override {
            return m_inner->UpdateRangeAsync(i);
        }
        Runtime::Task<void> DeleteRangeAsync(std::vector<Guid> i) override { return m_inner->DeleteRangeAsync(i); }
        Runtime::Task<void> DeleteRangeAsync(PlayerResourceList i) override { return m_inner->DeleteRangeAsync(i); }

    private:
        // The real repository behind the forwarded calls. It is the fixture's own, so executed
        // deposits still land in the shared balances.
        std::shared_ptr<MemoryPlayerResourceRepository> m_inner;
        PlayerResourcePtr m_stranger;
    };
    const auto stranger = m_balances->Add(ResourceModelTestsPlayer, "BlackPearl", 1);
    // The base handler is built directly here, because the fixture's handler reads from the plain
    // repository.
    ResourceTransactionHandler handler(m_transactions, std::make_shared<Skewed>(m_balances, stranger));
    const auto walked = handler.ExecuteRange({Deposit("SoftCurrency", 5)}).ToVector();
    // The result follows what the repository returned, not what the transactions name.
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_EQ(walked[0], stranger);
    // The list is set but empty, unlike the unset state before a walk. The SoftCurrency deposit is
    // not attached to a record it does not belong to.
    ASSERT_TRUE(walked[0]->Transactions);
    EXPECT_TRUE(walked[0]->Transactions->empty());
}

TEST_F(TransactionHandlerTest, SingleExecutionCarriesTheExecutedTransaction) {
    m_balances->Add(ResourceModelTestsPlayer, "SoftCurrency", 10);
    // Asks for 25 from a balance of 10. The helper builds a deposit, so the type is switched to a
    // withdrawal.
    auto withdrawal = Deposit("SoftCurrency", 25);
    withdrawal.Type = ResourceTransactionType::Withdrawal;

    // With SetStatus, a payment that cannot be covered does not throw. The balance stays at 10 and
    // the reason is found in the status of the attached transaction.
    const auto marked = m_handler->Execute(withdrawal, UnsuccessfulBehaviour::SetStatus);
    EXPECT_EQ(marked->Amount(), 10);
    ASSERT_EQ(marked->Transactions->size(), 1u);
    EXPECT_EQ(marked->Transactions->front().Status,
              Resources::Transactions::ResourceTransactionStatus::NonSufficientResources);
    // The test never set this field. The attached transaction is the executed one, linked to the
    // balance it was meant for.
    EXPECT_EQ(marked->Transactions->front().PlayerResourceId, marked->Id());

    // The blocking form raises the single inner failure as itself.
    EXPECT_THROW(m_handler->Execute(withdrawal, UnsuccessfulBehaviour::ThrowException),
                 Resources::Transactions::NonSufficientResourcesException);
}

TEST_F(TransactionHandlerTest, ActionReachesTheRepositoryUnchangedOnce) {
    int runs = 0;
    // Counts its runs, so the test can tell one run per range from one run per transaction.
    const MemoryTransactionRepository::TransactionAction action = [&runs]() -> Runtime::Task<void> {
        ++runs;
        return Runtime::CompletedTask();
    };
    const auto result = m_handler->ExecuteRange({Deposit("SoftCurrency", 5), Deposit("XpPotion", 2)}, action);
    // Two transactions in the range, but a single run of the action.
    EXPECT_EQ(runs, 1);
    const auto actions = m_transactions->Actions();
    ASSERT_EQ(actions.size(), 1u);
    ASSERT_TRUE(actions[0]);
    // Two std::function objects cannot be compared, so the type of the stored callable is compared
    // instead. A wrapper put around the action on the way would have a different type.
    EXPECT_EQ(actions[0].target_type(), action.target_type());
    EXPECT_EQ(result.ToVector().size(), 2u);

    // The single form passes its action on as well, which brings the runs to two.
    m_handler->Execute(Deposit("SoftCurrency", 1), UnsuccessfulBehaviour::ThrowException, action);
    EXPECT_EQ(runs, 2);
}

// Legacy quantities are "Legacy*"; "Nothing" makes no deposit.
class FakeComposite final : public ICompositeExchangeResourceDistributor {
public:
    Runtime::Task<bool> IsLegacyResourceAsync(ResourceQuantity quantity) override {
        // Logs each classification request, so a test can prove that none was made.
        Asked.push_back(quantity.ResourceId);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        return Runtime::FromResult(quantity.ResourceId.rfind("Legacy", 0) == 0);
    }
    Runtime::Task<std::optional<ResourceTransaction>> TryCreateResourceDepositTransactionAsync(
        PlayerId playerId, ResourceQuantity quantity) override {
        // An empty optional means that there is nothing to deposit; it is not an error.
        if (quantity.ResourceId == "Nothing") return Runtime::FromResult(std::optional<ResourceTransaction>());
        auto deposit = Deposit(quantity.ResourceId, quantity.Quantity);
        // The helper fills in the fixed test player, so the requested one has to replace it.
        deposit.PlayerId = playerId.Value;
        return Runtime::FromResult(std::optional<ResourceTransaction>(deposit));
    }
    // Records the resource and answers false. The legacy case below still completes with an empty
    // result, so this answer does not turn into an exception.
    Runtime::Task<bool> DistributeLegacyResourceAsync(PlayerId, ResourceQuantity quantity) override {
        Legacy.push_back(quantity.ResourceId);
        return Runtime::FromResult(false);
    }

    std::vector<std::string> Asked;
    std::vector<std::string> Legacy;
};

TEST_F(TransactionHandlerTest, DistributorRunsDepositsAfterTheirPaymentAsOneRange) {
    auto composite = std::make_shared<FakeComposite>();
    ResourceDistributor distributor(composite, m_handler);
    m_balances->Add(ResourceModelTestsPlayer, "SoftCurrency", 100);

    // An empty request gives an empty result, and the composite is not consulted at all.
    EXPECT_TRUE(Sync([&] {
                    return distributor.DistributeAsync(PlayerId{ResourceModelTestsPlayer},
                                                       std::vector<ResourceQuantity>{});
                })
                    .ToVector()
                    .empty());
    EXPECT_TRUE(composite->Asked.empty());

    // A legacy resource goes to the composite's own distribution and creates no transaction, so
    // there is no affected record and the repository is never called.
    const auto legacyOnly = distributor.DistributeAsync(PlayerId{ResourceModelTestsPlayer},
                                                        std::vector<ResourceQuantity>{{"LegacyGems", 3}});
    EXPECT_TRUE(legacyOnly.Result().ToVector().empty());
    EXPECT_THAT(composite->Legacy, ElementsAre("LegacyGems"));
    EXPECT_TRUE(m_transactions->Calls().empty());

    auto payment = Deposit("SoftCurrency", 30);
    payment.Type = ResourceTransactionType::Withdrawal;
    // No deposit results from "Nothing", yet the payment is still executed, alone in its range:
    // 100 - 30 = 70.
    const auto exchanged = distributor.DistributeExchangeAsync(PlayerId{ResourceModelTestsPlayer},
                                                               ResourceQuantity{"Nothing", 1}, payment);
    const auto affected = exchanged.Result().ToVector();
    ASSERT_EQ(m_transactions->Calls().size(), 1u);
    EXPECT_EQ(m_transactions->Calls()[0].size(), 1u);
    ASSERT_EQ(affected.size(), 1u);
    EXPECT_EQ(affected[0]->Amount(), 70);

    const auto mixed = distributor.DistributeExchangeAsync(PlayerId{ResourceModelTestsPlayer},
                                                           ResourceQuantity{"XpPotion", 4}, payment);
    // Waits for the exchange and would rethrow its failure. The records are not needed, since the
    // check is on what reached the repository.
    mixed.Result();
    const auto calls = m_transactions->Calls();
    ASSERT_EQ(calls.size(), 2u);
    // The payment and the deposit travel in a single call with the payment first. The exchange
    // tests read prices from that first position.
    ASSERT_EQ(calls[1].size(), 2u);
    EXPECT_EQ(calls[1][0].Type, ResourceTransactionType::Withdrawal);
    EXPECT_EQ(calls[1][1].ResourceId, "XpPotion");

    // The missing quantity is reported by the call itself: nothing waits for the returned task
    // here.
    EXPECT_THROW(distributor.DistributeExchangeAsync(PlayerId{ResourceModelTestsPlayer}, std::nullopt, payment),
                 Runtime::ArgumentNullException);
    EXPECT_THROW(Sync([&] { return distributor.DistributeAsync(PlayerId{ResourceModelTestsPlayer}, std::nullopt); }),
                 Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace ResourceTesting
