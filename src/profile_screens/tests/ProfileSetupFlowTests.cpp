/*
 * Exercises the logic behind the profile popup's Done button without any UI. The fixture answers
 * each service from its own fields and records what the flow does in vectors and counters; a test
 * sets fields such as playerName or gems, calls Done with the typed text and reads the recordings.
 * The lambdas read the fields when they are called, so a change between two Done calls counts for
 * the next one. Recordings pile up within a test, so one with several calls clears them or looks
 * at the last entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "profile_screens/profile_setup/ProfileSetupFlow.h"
#include "testing/ExpectLoggedErrors.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile;

class ProfileSetupFlowTest : public ::testing::Test {
protected:
    ProfileSetupFlow::Services Services() {
        ProfileSetupFlow::Services s;
        s.ClansFeatureEnabled = [this] { return clans; };
        s.PlayerName = [this] { return playerName; };
        s.ServerName = [this] { return serverName; };
        s.IsPlayerNameInvalid = [this] { return flaggedInvalid; };
        s.PlayerAvatarId = [] { return 4; };
        s.ProfileChangeCost = [] { return 100; };
        s.Gems = [this] { return gems; };
        // Both bonuses are on, which is why the first-save test expects frame 2.
        s.FrameBonuses = [] { return std::pair<bool, bool>{true, true}; };
        s.OpenGemShop = [this](std::shared_ptr<UI::AsyncOperation> op) { shops.push_back(std::move(op)); };
        // Runs exactly one of the two callbacks before returning. The flag is recorded first, so
        // even a refused spend leaves an entry in confirmations.
        s.ConfirmSpend = [this](bool mayShow, std::function<void()> accept, std::function<void()> refuse) {
            confirmations.push_back(mayShow);
            if (refuseSpend) {
                refuse();
            } else {
                accept();
            }
        };
        // The request is recorded before the throw, so a save that fails still shows up in saves;
        // saved is the list that tells success.
        s.Save = [this](ProfileSaveRequest request) -> Runtime::Task<ProfileSaveAnswer> {
            saves.push_back(request);
            if (saveThrows) throw std::runtime_error("connection lost");
            co_return answer;
        };
        s.ConsumeGems = [this](int32_t n) { consumed += n; };
        s.Saved = [this](const ProfileSaveRequest& request, bool paid) { saved.emplace_back(request, paid); };
        // Splits the error paths: ServerMaintenance goes to ShowError, while other codes end as
        // advice text.
        s.HandlerDisplays = [](Online::ErrorCode code) { return code == Online::ErrorCode::ServerMaintenance; };
        // Keeps the close callback instead of running it, so the test decides when the player
        // closes the error.
        s.ShowError = [this](const Online::DetailedErrorResponse&, std::function<void()> onClose) {
            handlerClose = std::move(onClose);
        };
        // The angle brackets prove that a text went through Localize and is not a raw key.
        s.Localize = [](const std::string& key) { return "<" + key + ">"; };
        s.Advise = [this](const std::string& text, float seconds) { advice.emplace_back(text, seconds); };
        s.Close = [this] { ++closes; };
        return s;
    }
    // The flow is a local that dies when this returns, so the returned operation has to be usable
    // without it. Without a set avatar the flow keeps the player's own, 4.
    std::shared_ptr<UI::UIOperation> Done(const std::string& typed) {
        ProfileSetupFlow flow(Services());
        if (avatar) flow.SetSelectedAvatar(*avatar);
        return flow.OnDonePressed(typed, [this](const std::string& name) { writtenBack = name; });
    }

    bool clans = true;
    std::string playerName;
    // Empty means the server holds no record yet, so a save creates one; with a value, a new name
    // is a rename.
    std::optional<std::string> serverName;
    bool flaggedInvalid = false;
    int32_t gems = 500;
    bool refuseSpend = false;
    bool saveThrows = false;
    std::optional<int32_t> avatar;
    ProfileSaveAnswer answer{true, std::nullopt};
    std::vector<std::shared_ptr<UI::AsyncOperation>> shops;
    std::vector<bool> confirmations;
    std::vector<ProfileSaveRequest> saves;
    std::vector<std::pair<ProfileSaveRequest, bool>> saved;
    std::vector<std::pair<std::string, float>> advice;
    std::function<void()> handlerClose;
    std::string writtenBack;
    int32_t consumed = 0;
    int closes = 0;
};

TEST_F(ProfileSetupFlowTest, NamesOutsideTheRulesAreRefusedAndNothingIsSent) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    // Lengths 3 and 15 pass, 2 and 16 fail. Six typed characters with only "ab" between the spaces
    // fail too, because the length counts after trimming. The last entry, three sequences of four
    // bytes, is refused although neither 3 nor 12 is outside the range, so length is not the
    // reason.
    const Case cases[] = {{"abc", true},     {"abcdefghijklmno", true},
                          {"ab", false},     {"abcdefghijklmnop", false},
                          {"  ab  ", false}, {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", false}};
    for (const Case& c : cases) {
        saves.clear();
        advice.clear();
        auto operation = Done(c.typed);
        EXPECT_TRUE(operation->HasFinished()) << c.typed;
        EXPECT_EQ(saves.size(), c.accepted ? 1u : 0u) << c.typed;
        if (!c.accepted) {
            ASSERT_EQ(advice.size(), 1u) << c.typed;
            EXPECT_EQ(advice[0], (std::pair<std::string, float>{"<Clan-Player-Name-Invalid>", 3.0f}));
        }
    }
    // The trimmed text goes back to the input even though the name is then refused as too short.
    Done("  ab  ");
    EXPECT_EQ(writtenBack, "ab");
}

TEST_F(ProfileSetupFlowTest, TheFirstSaveCreatesTheRecordFreeWithTheBestFrame) {
    auto operation = Done("Red Bird");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_TRUE(saves[0].Create);
    EXPECT_EQ(saves[0].FrameId, 2);
    EXPECT_EQ(saves[0].OldName, "");
    EXPECT_EQ(saves[0].NewName, "Red Bird");
    // A free save still passes through ConfirmSpend, with false so that no prompt may appear.
    EXPECT_EQ(confirmations, (std::vector<bool>{false}));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_FALSE(saved[0].second);
    EXPECT_EQ(consumed, 0);
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ProfileFrameId(false, true), 1);
    EXPECT_EQ(ProfileFrameId(false, false), 0);
}

TEST_F(ProfileSetupFlowTest, RenamesCostGemsUnlessTheNameIsFlaggedOrOnlyTheAvatarChanges) {
    playerName = "Old";
    serverName = "Old";
    Done("Newer");
    EXPECT_EQ(confirmations.back(), true);
    EXPECT_EQ(consumed, 100);
    EXPECT_EQ(saves.back().OldName, "Old");
    EXPECT_FALSE(saves.back().Create);

    // ConsumeGems adds up, so the total must restart before the next save is checked.
    consumed = 0;
    flaggedInvalid = true;
    Done("Newer");
    EXPECT_EQ(confirmations.back(), false);
    EXPECT_EQ(consumed, 0);

    flaggedInvalid = false;
    avatar = 9;
    // The typed name equals the record's, so only avatar 9 differs from the player's 4 and the
    // save is free.
    Done("Old");
    EXPECT_EQ(confirmations.back(), false);
    EXPECT_EQ(saves.back().AvatarId, 9);
    EXPECT_EQ(consumed, 0);
}

TEST_F(ProfileSetupFlowTest, TooFewGemsOpenTheShopAndARefusalEndsTheOperation) {
    // emplace returns the stored string, so this one line sets both names to "Old".
    playerName = serverName.emplace("Old");
    gems = 50;
    auto operation = Done("Newer");
    ASSERT_EQ(shops.size(), 1u);
    // The shop receives the very operation the button returned, which keeps the button held until
    // the shop ends it.
    EXPECT_EQ(shops[0], operation);
    EXPECT_TRUE(saves.empty());
    EXPECT_FALSE(operation->HasFinished());  // the shop finishes it when it closes

    gems = 500;
    refuseSpend = true;
    EXPECT_TRUE(Done("Newer")->HasFinished());
    EXPECT_TRUE(saves.empty());
}

TEST_F(ProfileSetupFlowTest, AFailedSaveReleasesTheButtonWithoutCharging) {
    playerName = serverName.emplace("Old");
    answer = {false, Online::DetailedErrorResponse{400, Online::ErrorCode::ProfanityName, "bad word", {}}};
    auto operation = Done("Newer");
    EXPECT_TRUE(operation->HasFinished());
    ASSERT_EQ(advice.size(), 1u);
    // The server's profanity refusal shows the same text for the same time as a name refused
    // locally.
    EXPECT_EQ(advice[0], (std::pair<std::string, float>{"<Clan-Player-Name-Invalid>", 3.0f}));
    EXPECT_EQ(consumed, 0);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(closes, 0);

    // A code the handler displays waits for the handler's close.
    answer = {false, Online::DetailedErrorResponse{503, Online::ErrorCode::ServerMaintenance, "m", {}}};
    auto waiting = Done("Newer");
    EXPECT_FALSE(waiting->HasFinished());
    ASSERT_TRUE(handlerClose);
    handlerClose();
    EXPECT_TRUE(waiting->HasFinished());

    // A save that throws releases the button too, and charges nothing.
    saveThrows = true;
    ::TestSupport::ExpectLoggedErrors expected("The profile save threw");
    auto thrown = Done("Newer");
    EXPECT_TRUE(thrown->HasFinished());
    EXPECT_EQ(consumed, 0);
    // The list was not cleared since the test began, so this covers all three failed saves.
    EXPECT_TRUE(saved.empty());
}

TEST_F(ProfileSetupFlowTest, WithClansOffTheDoneButtonDoesNothing) {
    clans = false;
    // "Red Bird" passes the name rules, as the first-save test shows, so the clans switch alone
    // stops the save.
    EXPECT_TRUE(Done("Red Bird")->HasFinished());
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(advice.empty());
}

TEST_F(ProfileSetupFlowTest, ButtonsFollowTheRecordAndTheChoice) {
    // With no record, choosing a name is enough for the Done button, and creating the record is
    // free, so no gem icon.
    ProfileSetupFlow fresh(Services());
    EXPECT_FALSE(fresh.ShowsDoneButton());
    fresh.SetSelectedName("Red");
    EXPECT_TRUE(fresh.ShowsDoneButton());
    EXPECT_FALSE(fresh.ShowsGemIcon());

    playerName = serverName.emplace("Old");
    ProfileSetupFlow known(Services());
    EXPECT_FALSE(known.ShowsDoneButton());
    known.SetSelectedAvatar(9);
    EXPECT_TRUE(known.ShowsDoneButton());
    EXPECT_FALSE(known.ShowsGemIcon());
    // The avatar change alone was free; renaming an existing record on top of it brings in the gem
    // icon.
    known.SetSelectedName("Newer");
    EXPECT_TRUE(known.ShowsGemIcon());
}

}  // namespace
