// What the player is told of a Divav Evidi event: the announcement's condition, the advisor's
// remark and the tower panel's rows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanel.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"

namespace Brask::Tezra::Events::TowerMania {
namespace {

using GameServer::Common::Models::Rewards::RewardType;
using TypeProvider::TowerManiaType;

// Only two keys get a text with placeholders. The other keys come back unchanged, so a test can
// compare a message with the key itself.
TowerManiaTexts Texts() {
    TowerManiaTexts texts;
    texts.Localize = [](const std::string& key) {
        if (key == "TowerMania-Advisory-Message") return std::string("{0} is away, {1} stands in");
        if (key == "Tower-Of-Fortune-Floor-Number") return std::string("Floor {0}");
        return key;
    };
    texts.BirdName = [](const std::string& bird) { return "name of " + bird; };
    return texts;
}

// A running event's facade over fixed settings and big rewards.
class FixedFacade final : public ITowerManiaFacade {
public:
    // The type is written with its namespace because the class also has a method called
    // TowerManiaSettings, which hides the type name in here.
    std::shared_ptr<TowerMania::TowerManiaSettings> settings = std::make_shared<TowerMania::TowerManiaSettings>();
    JackpotBigRewardList rewards;
    // Written by SetAnnouncementState and read by HasSeenAnnouncement; tests may also set it
    // directly.
    bool seen = false;
    // Empty by default, so the advisor has nothing to say unless a test fills it.
    std::optional<std::string> advice;

    Runtime::Task<bool> HandleRepickAsync(const RezidEdUrereru::Cards::CardList&, int32_t) override {
        return Runtime::FromResult(false);
    }
    bool CanRepick(RezidEdUrereru::CardSelectionContext&, int32_t) override { return false; }
    bool CanRollBigReward(const RezidEdUrereru::Cards::CardList&) override { return false; }
    bool RollChanceForBigReward(RezidEdUrereru::CardSelectionContext&) override { return false; }
    void ClaimRewardsFound() override {}
    void SwapCostumes(const RezidEdUrereru::Cards::CardList&) override {}
    void SwapLowestTierReward(std::vector<RezidEdUrereru::FloorRewardInfo>&) override {}
    JackpotBigRewardList GetJackpotRewards() override { return rewards; }
    bool IsEventRunning() override { return true; }
    std::optional<std::string> GetAdvisoryMessage() override { return advice; }
    std::shared_ptr<TowerMania::TowerManiaSettings> TowerManiaSettings() const override { return settings; }
    bool HasSeenAnnouncement() override { return seen; }
    void SetAnnouncementState(bool state) override { seen = state; }
    std::shared_ptr<GameServer::Common::Models::Events::Event> GetEvent() const override { return nullptr; }
};

// Records what the presenter writes to one row. claimedVisible starts true and checkMark and
// guaranteed start false, so the checks on a fully claimed row can only hold if the presenter
// really set them.
struct Row final : ITowerManiaFloorRewardView {
    std::string floor, quantity, claimed, feathers;
    bool claimedVisible = true, checkMark = false, guaranteed = false, pearls = false;
    void SetFeathers(const std::string& sprite) override { feathers = sprite; }
    void ShowBlackPearls() override { pearls = true; }
    void SetQuantity(const std::string& text) override { quantity = text; }
    void SetFloor(const std::string& text) override { floor = text; }
    void SetClaimed(const std::string& text) override { claimed = text; }
    void SetClaimedVisibility(bool visible) override { claimedVisible = visible; }
    void SetCheckMarkVisibility(bool visible) override { checkMark = visible; }
    void SetGuaranteedTagActive(bool active) override { guaranteed = active; }
};

struct Panel final : ITowerManiaPopupView {
    std::vector<std::shared_ptr<Row>> rows;
    // The bird ids that have a picture: SetBirdTexture succeeds for "red" and reports failure for
    // "green".
    std::set<std::string> textures{"red"};
    std::string message1, message2, bird;
    bool visible = false, birdHidden = false, pearls = false;
    void SetFeathers(const std::string&) override {}
    void ShowBlackPearls() override { pearls = true; }
    void SetTopMessage1(const std::string& text) override { message1 = text; }
    void SetTopMessage2(const std::string& text) override { message2 = text; }
    // The panel keeps its own reference to the row it hands out, so the test can read the row
    // after the presenter has filled it.
    std::shared_ptr<ITowerManiaFloorRewardView> AddFloorReward() override {
        rows.push_back(std::make_shared<Row>());
        return rows.back();
    }
    void SetVisibility(bool value) override { visible = value; }
    // Really empties the list, so the row count covers only the rows added since the last clear.
    void ClearFloorRewards() override { rows.clear(); }
    void RepositionFloorRewards() override {}
    void HideOtherObjects() override {}
    void HideBird() override { birdHidden = true; }
    void HideFeathers() override {}
    // The id is recorded even when there is no picture for it. The result tells the presenter
    // whether one was found.
    bool SetBirdTexture(const std::string& birdId) override {
        bird = birdId;
        return textures.contains(birdId);
    }
    void SetRainbowFeathersBirdsVisibility(bool) override {}
};

// The reward is fixed at 1500, which is where the quantity text "1500" comes from.
std::shared_ptr<Settings::TowerManiaJackpotBigReward> TowerManiaPanelTestsBig(int32_t floor, int32_t claimed,
                                                                              int32_t total, int32_t chance) {
    auto big = std::make_shared<Settings::TowerManiaJackpotBigReward>();
    big->Floor = floor;
    big->Claimed = claimed;
    big->Total = total;
    big->DropChance = chance;
    big->Reward = RezidEdUrereru::Testing::MakeReward(RewardType::BlackPearl, 1500);
    return big;
}

TEST(TowerManiaAnnouncementTest, OnlyUnseenFeatherAndRainbowEventsAreAnnounced) {
    for (auto [type, announced] : std::vector<std::pair<TowerManiaType, bool>>{{TowerManiaType::Feather, true},
                                                                               {TowerManiaType::RainbowFeather, true},
                                                                               {TowerManiaType::BlackPearl, false},
                                                                               {TowerManiaType::Mixed, false}}) {
        // Made anew for each type, since the seen flag set at the end of one pass would spoil the
        // next.
        FixedFacade facade;
        facade.settings->TowerManiaType = type;
        EXPECT_EQ(Announcement::ShouldAnnounce(facade), announced) << static_cast<int>(type);
        // Once seen, even the two types that are announced must answer false.
        facade.seen = true;
        EXPECT_FALSE(Announcement::ShouldAnnounce(facade));
    }
    // The facade for the case without an event has to answer false as well, whatever the type.
    DisabledTowerManiaFacade disabled;
    EXPECT_FALSE(Announcement::ShouldAnnounce(disabled));
}

TEST(TowerManiaAdvisoryMessageProviderTest, TheAdvisorSpeaksOnlyForASubstitutedFeatherBird) {
    auto configuration = std::make_shared<TowerManiaEventConfiguration>();
    // The configured bird is the one that is away and fills {0}; the bird in the settings stands
    // in and fills {1}.
    configuration->BirdId = "red";
    TowerManiaAdvisoryMessageProvider provider(configuration, Texts());
    TowerManiaSettings settings;
    settings.TowerManiaType = TowerManiaType::Feather;
    settings.BirdId = "blue";
    EXPECT_EQ(provider.GetAdvisoryMessage(settings), "name of red is away, name of blue stands in");
    // The event uses the configured bird itself, so nobody was substituted and there is no remark.
    settings.BirdId = "red";
    EXPECT_EQ(provider.GetAdvisoryMessage(settings), std::nullopt);
    // The substitution is put back first, so that only the change of type can explain the missing
    // remark.
    settings.BirdId = "blue";
    settings.TowerManiaType = TowerManiaType::Mixed;
    EXPECT_EQ(provider.GetAdvisoryMessage(settings), std::nullopt);
}

TEST(TowerManiaPopupPresenterTest, RowsRunFromTheHighestFloorWithClaimsAndGuarantees) {
    auto view = std::make_shared<Panel>();
    auto facade = std::make_shared<FixedFacade>();
    facade->settings->TowerManiaType = TowerManiaType::BlackPearl;
    // The rewards go in from the lowest floor up, the reverse of the expected rows. Floor 5 is
    // claimed 2 of 2 times at chance 100, so it is both full and guaranteed. Floor 10 has chance
    // 99, just short of a guarantee, and no claims. Floor 15 sits in between with 1 of 3.
    facade->rewards = {TowerManiaPanelTestsBig(5, 2, 2, 100), TowerManiaPanelTestsBig(10, 0, 3, 99),
                       TowerManiaPanelTestsBig(15, 1, 3, 50)};
    facade->advice = "a remark";
    std::vector<std::string> said;
    // Records each remark with its duration cut to whole seconds. The list is captured by
    // reference, so it is declared before the presenter and outlives it.
    TowerManiaPopupPresenter presenter(view, facade, Texts(), [&said](const std::string& text, float seconds) {
        said.push_back(text + " " + std::to_string(static_cast<int>(seconds)));
    });
    presenter.Show();
    ASSERT_EQ(view->rows.size(), 3u);
    // "Floor {0}" is filled with 15 and follows a colon and a space.
    EXPECT_EQ(view->rows[0]->floor, ": Floor 15");
    EXPECT_EQ(view->rows[1]->floor, ": Floor 10");
    EXPECT_EQ(view->rows[2]->floor, ": Floor 5");
    const Row& full = *view->rows[2];
    // The count is written even for a full row; it is only hidden, and the check mark is shown in
    // its place.
    EXPECT_EQ(full.claimed, "(2/2)");
    EXPECT_FALSE(full.claimedVisible);
    EXPECT_TRUE(full.checkMark);
    EXPECT_TRUE(full.guaranteed);
    EXPECT_TRUE(view->rows[1]->claimedVisible);
    EXPECT_FALSE(view->rows[1]->checkMark);
    // A chance of 99 is not a guarantee; the tag belongs to the row with 100.
    EXPECT_FALSE(view->rows[1]->guaranteed);
    EXPECT_EQ(view->rows[1]->quantity, "1500");
    EXPECT_TRUE(view->rows[1]->pearls);
    EXPECT_TRUE(view->pearls);
    // Both are plain keys, because the localizer above returns them as they are. A black pearl
    // event has a first message of its own.
    EXPECT_EQ(view->message1, "TowerMania-BlackPearl-TopMessage1");
    EXPECT_EQ(view->message2, "TowerMania-TopMessage2");
    EXPECT_TRUE(view->birdHidden);
    // Exactly one remark, shown for 3 seconds.
    EXPECT_EQ(said, (std::vector<std::string>{"a remark 3"}));
}

TEST(TowerManiaPopupPresenterTest, ABirdWithoutAPictureIsReportedByName) {
    auto view = std::make_shared<Panel>();
    auto facade = std::make_shared<FixedFacade>();
    facade->settings->TowerManiaType = TowerManiaType::Feather;
    facade->settings->BirdId = "green";
    // No advisor callback is given. The facade has no advice in this test, so there is nothing to
    // pass to one.
    TowerManiaPopupPresenter presenter(view, facade, Texts(), nullptr);
    try {
        presenter.Show();
        // Reached only if Show returns normally, so a missing exception fails the test.
        ADD_FAILURE() << "no failure";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.what()), "Could not find texture for multi-bird-fever event green");
    }
    // The first message is already on the view although Show failed, which fixes the order:
    // message first, picture later.
    EXPECT_EQ(view->message1, "TowerMania-TopMessage1");
    // The presenter shares the settings through the facade, so the same presenter can be shown
    // again with the new bird after the failure.
    facade->settings->BirdId = "red";
    presenter.Show();
    EXPECT_EQ(view->bird, "red");
}

}  // namespace
}  // namespace Brask::Tezra::Events::TowerMania
