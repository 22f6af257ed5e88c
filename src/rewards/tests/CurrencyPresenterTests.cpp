/*
 * Checks which bar updates a currency reward sends and how its received text is worded. The
 * fixture fills the static localization store, registers handlers that write each event they hear
 * into one list as a short string, and hands out presenters that share its event manager and
 * player. A test sets wallet values first, then builds a presenter and triggers it, and compares
 * the list or the returned text. The store is shared state, so it is reset when a fixture is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "player/document/Wallet.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/handout/CurrencyRewardVisualizationPresenter.h"

namespace {

using namespace RewardTesting;
using CurrencyPresenterTestsStore = ::Brask::Tezra::Frameworks::Localization::LocalizationStore;
namespace Profile = ::Brask::Tezra::Profile;

class WalletPlayer final : public ::Brask::Tezra::Player::IRewardPlayerController {
public:
    // Hands out the same wallet object the tests write to, so a value set through the public field
    // is what the presenter finds.
    std::shared_ptr<::Brask::Tezra::Player::IWallet> GetWallet() override { return wallet; }
    int32_t GetMaxCardLevel() override { return 1; }
    void ConsumeFeathers(int32_t, const std::string&, RewardSource, RewardType,
                         const std::optional<Rewards::RepickInfo>&,
                         const std::optional<std::map<std::string, std::string>>&) override {}
    std::shared_ptr<::Brask::Tezra::Player::Wallet> wallet = std::make_shared<::Brask::Tezra::Player::Wallet>();
};

// The kind and the amount of 3 are fixed and the name is up to the test, so the received texts
// differ in the name alone: "Event-Coin-Name" leads to "3 event coins earned".
class CurrencyPresenterTestsNamedReward final : public TestReward {
public:
    explicit CurrencyPresenterTestsNamedReward(std::string name)
        : TestReward(Kind::BirdKey, 3, RewardData{}), m_name(std::move(name)) {}
    std::string RewardName() const override { return m_name; }

private:
    std::string m_name;
};

class CurrencyPresenterTest : public ::testing::Test {
protected:
    // Members with initialisers, events among them, are ready before this body runs. The handlers
    // capture this and write to sent, so they may fire only while the fixture lives.
    CurrencyPresenterTest() {
        // In the earned text {0} takes the amount and {1} the name, so 1 and "Lyssa key" give "1
        // Lyssa key earned".
        const std::string table = "Shop-Bonus-System-Earned = {0} {1} earned\nPrioritizedExtraBird-Key = Lyssa key\n";
        CurrencyPresenterTestsStore::Set(
            "English", std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(table.data()), table.size()));
        events->RegisterHandler<Profile::UpdateGemsVisually>([this](const Profile::UpdateGemsVisually& e) {
            sent.push_back("gems " + std::to_string(e.From) + "->" + std::to_string(e.To));
        });
        // The numbers of this event are left out of the record, so a test can prove that it was
        // sent but not what it carried.
        events->RegisterHandler<Profile::UpdateArenaTicketsVisually>(
            [this](const Profile::UpdateArenaTicketsVisually&) { sent.push_back("tickets"); });
        events->RegisterHandler<Profile::UpdateTOFEntryTicketsVisually>(
            [this](const Profile::UpdateTOFEntryTicketsVisually& e) {
                // From is optional here; a missing one shows as -1 and so fails a comparison with
                // a real start value.
                sent.push_back("entry " + std::to_string(e.From.value_or(-1)) + "->" + std::to_string(e.To));
            });
    }
    ~CurrencyPresenterTest() override { CurrencyPresenterTestsStore::Reset(); }

    Rewards::UI::CurrencyRewardVisualizationPresenter Presenter(RewardPtr reward) {
        return {std::move(reward), events,
                std::make_shared<::Brask::Tezra::Frameworks::Localization::LocalizationAdapter>(), player};
    }
    static RewardPtr Reward(Kind type, int32_t amount, std::string identifier = "") {
        RewardData data;
        // A bird key gets an Identifier entry even when the caller names none, while other kinds
        // get one just when it is given.
        if (!identifier.empty() || type == Kind::ExtraBirdKey) data.insert_or_assign("Identifier", Box(identifier));
        return std::make_shared<TestReward>(type, amount, data);
    }

    std::shared_ptr<TestEventManager> events = std::make_shared<TestEventManager>();
    std::shared_ptr<WalletPlayer> player = std::make_shared<WalletPlayer>();
    std::vector<std::string> sent;
};

// The wallet already holds the granted amount when the event goes out, so the start is the wallet
// minus the reward: 550 - 50 = 500 for gems and 3 - 1 = 2 for entry tickets. Food adds nothing to
// the list and raises no error, unlike the Avatar in the next test.
TEST_F(CurrencyPresenterTest, TheBarUpdateCountsFromBeforeTheGrantToTheWalletsValue) {
    player->wallet->Gems = 550;
    player->wallet->TOFEntryTickets = 3;
    Presenter(Reward(Kind::HardCurrency, 50)).SendUpdateCurrencyEvent();
    Presenter(Reward(Kind::ArenaTicket, 2)).SendUpdateCurrencyEvent();
    Presenter(Reward(Kind::TOFEntryTicket, 1)).SendUpdateCurrencyEvent();
    Presenter(Reward(Kind::Food, 4)).SendUpdateCurrencyEvent();
    EXPECT_THAT(sent, ::testing::ElementsAre("gems 500->550", "tickets", "entry 2->3"));
}

TEST_F(CurrencyPresenterTest, ARewardThatIsNotCurrencyLikeIsAnError) {
    try {
        Presenter(Reward(Kind::Avatar, 1)).SendUpdateCurrencyEvent();
        FAIL() << "no error";
    } catch (const Rewards::Mapping::InvalidProgramException& error) {
        EXPECT_EQ(error.Message(), "Invalid behaviour!");
    }
    // The error has to come before any event the fixture listens for, so nothing may have been
    // recorded by the time it is caught.
    EXPECT_TRUE(sent.empty());
}

TEST_F(CurrencyPresenterTest, APrioritizedGuestBirdKeyIsNamedAsSuchAndOtherRewardsByTheirName) {
    auto prioritized = Presenter(Reward(Kind::ExtraBirdKey, 1, "LyssaBird"));
    EXPECT_TRUE(prioritized.IsPrioritizedGuestBirdKey());
    EXPECT_EQ(prioritized.ReceivedText(), "1 Lyssa key earned");
    auto plain = Presenter(Reward(Kind::ExtraBirdKey, 2));
    EXPECT_FALSE(plain.IsPrioritizedGuestBirdKey());
    EXPECT_EQ(plain.ReceivedText(), "2 name earned");
    // The identifier alone is not enough: the same "LyssaBird" on another kind of reward does not
    // count as a prioritized key.
    EXPECT_FALSE(Presenter(Reward(Kind::HardCurrency, 1, "LyssaBird")).IsPrioritizedGuestBirdKey());
}

// A reward's name is mostly a text in the current language already (a bird key's "Bird-Key" text);
// an event currency's is a key. The text is shown as it is, without being looked up as a key (which
// found nothing and warned); the key is looked up.
TEST_F(CurrencyPresenterTest, ANameThatIsATextIsShownAsItIsAndAKeyIsLookedUp) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"小鸟钥匙", "3 小鸟钥匙 earned"},
        {"Event-Coin-Name", "3 event coins earned"},
    };
    const std::string table = "Shop-Bonus-System-Earned = {0} {1} earned\nEvent-Coin-Name = event coins\n";
    CurrencyPresenterTestsStore::Set(
        "English", std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(table.data()), table.size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts before the presenter runs, so a warning caused by one
        // name cannot count against the next.
        LogCapture log;
        EXPECT_EQ(Presenter(std::make_shared<CurrencyPresenterTestsNamedReward>(c.name)).ReceivedText(), c.shown);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
    }
}

}  // namespace
