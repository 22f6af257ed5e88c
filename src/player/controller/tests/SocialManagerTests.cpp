/*
 * Checks how social users get a name, an avatar and their progress. SocialManager takes the player
 * ids of the users it is handed, asks a public-data store and the game server's records, and fills
 * those same user objects. ProgressionProvider queues requests in front of an updater and settles
 * them when a batch completes. The store and record fakes answer at once, while the held updater
 * lets the test run each completion by hand and so decide the order.
 */
#include <gtest/gtest.h>

#include "engine/EngineLoop.h"

#include <nlohmann/json.hpp>

#include "backend/vantor/BackendCache.h"
#include "player/controller/SocialManager.h"
#include "player/controller/tests/PlayerDataControllerTestSupport.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/storage/UserPublicDataProvider.h"
#include "server/model/players/RandomPlayerNameGenerator.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Player;

class PublicDocuments final : public Storage::IUserPublicDataProvider {
public:
    Storage::PublicDataById documents;
    bool fail = false;
    std::vector<std::vector<std::string>> asked;
    void LoadPublicDataForUsers(const std::vector<std::string>& playerIds,
                                Storage::GetUserPublicDataSuccessDelegate onSuccess,
                                std::function<void()> onError) override {
        // The request is noted before the answer, so a failing one is counted too. The ids do not
        // filter the answer: every stored document goes back, before the call returns.
        asked.push_back(playerIds);
        if (fail) {
            onError();
        } else {
            onSuccess(documents);
        }
    }
    Runtime::Task<Storage::GatewayResponse> CheckConnectivity() override {
        return Runtime::FromResult(Storage::GatewayResponse{});
    }
    Runtime::Task<Storage::GatewayResponse> CheckConnectivityAsync() override { return CheckConnectivity(); }
};

class Records final : public Backend::Vantor::IBackendCache {
public:
    std::vector<GameServer::Common::Models::Players::PublicPlayer> players;
    void TryGetPlayers(
        const std::vector<std::string>&,
        std::function<void(const std::vector<GameServer::Common::Models::Players::PublicPlayer>&)> onSuccess,
        std::function<void()>) override {
        // Answers with the whole list whatever was asked, and never calls the failure callback.
        onSuccess(players);
    }
};

// A public document of a player with avatar 9 and one card record, or without the card section.
std::string PublicDocument(bool withCards) {
    ::PlayerData document;
    document.PlayerProgress->AvatarIdNr = 9;
    document.CardSpecCollection->Add(std::make_shared<Cards::CardSpecification>("BlueBird", 1));
    auto json = nlohmann::ordered_json::parse(document.GetPublicPlayerDataJson());
    // The document comes from the real writer and is then stripped, so the section is absent, not
    // present and empty.
    if (!withCards) json.erase("PD_CardSpecCollection");
    return json.dump();
}

struct SocialFixture : ::testing::Test {
    SocialFixture() {
        ::ServiceLocator<Cards::ICardProvider>::SetService(cards);
        // The card provider is registered before the game data is initialised. The members are
        // already built when this body runs, although they are declared further down.
        gameData->Init(nullptr);
    }
    // The locator is global, so clearing it keeps this fixture's provider from reaching later
    // tests.
    ~SocialFixture() override { ::ServiceLocator<Cards::ICardProvider>::SetService(nullptr); }
    SocialManager Make() {
        return SocialManager(gameData, SocialServices{records, documents, nullptr, [] { return 5; }});
    }

    std::shared_ptr<Testing::FakeCardProvider> cards = std::make_shared<Testing::FakeCardProvider>();
    std::shared_ptr<GameDataProvider> gameData = std::make_shared<GameDataProvider>(nullptr);
    std::shared_ptr<PublicDocuments> documents = std::make_shared<PublicDocuments>();
    std::shared_ptr<Records> records = std::make_shared<Records>();
};

TEST(TEZRAUserTest, TheFallbackAvatarAndTheMadeUpNameFollowThePlayerId) {
    EXPECT_EQ(GameServer::Common::Models::Players::RandomPlayerNameGenerator::GetStringHash("a"), 372029373);
    EXPECT_EQ(GameServer::Common::Models::Players::RandomPlayerNameGenerator::GetStringHash("abc"), 1099313834);
    struct Case {
        std::optional<std::string> id;
        int32_t avatar;
    };
    // A missing id and an empty id both fall back to avatar 1.
    for (const auto& c :
         {Case{std::nullopt, 1}, Case{std::string(), 1}, Case{std::string("a"), 17}, Case{std::string("abc"), 19}}) {
        EXPECT_EQ(TEZRAUser::GetAvatarIdForPlayer(c.id), c.avatar) << c.id.value_or("<none>");
    }
    TEZRAUser user("abc");
    EXPECT_EQ(user.FallbackAvatarId(), 19);
    // The fallback is kept apart from the profile's avatar, which reads -1 until an update
    // supplies one.
    EXPECT_EQ(user.AvatarId(), -1);
    const std::string name = user.Name();
    EXPECT_NE(name.find(' '), std::string::npos) << "a first name and a surname";
    EXPECT_EQ(TEZRAUser("abc").Name(), name) << "the same id, the same name";
    EXPECT_EQ(TEZRAUser().Name(), "") << "no id, no name";

    Online::Model::ProfileData profile;
    profile.Name = "Zipp";
    profile.RegionId = "eu";
    user.UpdatePublicProfile(profile);
    EXPECT_EQ(user.Name(), "Zipp");
    profile.Name.reset();
    profile.AvatarId = 3;
    // The same profile object is sent again without its name, so the name must come from the first
    // update. The region is still part of this second one.
    user.UpdatePublicProfile(profile);
    EXPECT_EQ(user.Name(), "Zipp") << "values the update lacks stay";
    EXPECT_EQ(user.AvatarId(), 3);
    EXPECT_EQ(user.RegionId(), "eu");
}

TEST_F(SocialFixture, InitCallsItsSuccessOnceAndTheManagerNeedsGameData) {
    auto manager = Make();
    int successes = 0;
    manager.Init([&] { ++successes; }, nullptr);
    manager.Init([&] { ++successes; }, nullptr);
    EXPECT_EQ(successes, 1);
    EXPECT_THROW(SocialManager(nullptr), Runtime::ArgumentNullException);
    bool connected = false;
    manager.CheckConnectionStatus([&](bool value) { connected = value; });
    // The fake's connectivity task is already finished, so the callback has run by the time the
    // call returns; starting from false proves that it ran.
    EXPECT_TRUE(connected);
    EXPECT_FALSE(manager.IsConnectedToFacebook());
}

TEST_F(SocialFixture, UsersWithoutPlayerIdsAreAnUnknownErrorAndTouchNothing) {
    auto manager = Make();
    std::vector<SocialErrorCode> errors;
    // One user has no id and the other entry is null, so there is nobody to ask for and the store
    // is not contacted. An absent list ends the same way.
    SocialManager::Users users{std::make_shared<TEZRAUser>(), nullptr};
    manager.UpdateUsersProgression(
        users, [](const SocialManager::Users&) { FAIL(); }, [&](SocialErrorCode code) { errors.push_back(code); },
        true);
    manager.UpdateUsersProgression(
        std::nullopt, [](const SocialManager::Users&) { FAIL(); },
        [&](SocialErrorCode code) { errors.push_back(code); }, true);
    EXPECT_EQ(errors, (std::vector<SocialErrorCode>{SocialErrorCode::UnknownError, SocialErrorCode::UnknownError}));
    EXPECT_TRUE(documents->asked.empty());
    int completed = 0;
    // This overload has no error callback, so completion is the only signal a waiting caller gets,
    // even for users without ids.
    manager.UpdateUsersProgression(
        users, [&] { ++completed; }, true);
    EXPECT_EQ(completed, 1) << "the public form completes either way";
}

TEST_F(SocialFixture, PublicDocumentsFillTheUsersAndAMissingSectionKeepsWhatTheUserHad) {
    auto manager = Make();
    GameServer::Common::Models::Players::PublicPlayer record;
    record.PlayerId = "with";
    record.Name = "Wrenna";
    records->players = {record};
    documents->documents = {{"with", PublicDocument(true)}, {"without", PublicDocument(false)}};
    auto with = std::make_shared<TEZRAUser>("with");
    auto without = std::make_shared<TEZRAUser>("without");
    auto keptCard = std::make_shared<Testing::FakeCard>("YellowBird", false, 0);
    without->CardCollection = std::vector<TEZRAUser::CardPtr>{keptCard};
    int completed = 0;
    manager.UpdateUsersProgression(
        SocialManager::Users{with, without}, [&] { ++completed; }, true);
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(documents->asked.size(), 1u);
    EXPECT_EQ(documents->asked[0], (std::vector<std::string>{"with", "without"}));

    ASSERT_TRUE(with->Progress);
    EXPECT_EQ(with->Progress->AvatarIdNr, 9);
    ASSERT_TRUE(with->CardCollection);
    ASSERT_EQ(with->CardCollection->size(), 1u);
    EXPECT_EQ((*with->CardCollection)[0]->CardTemplateIdentifier(), "BlueBird");
    EXPECT_EQ(with->Name(), "Wrenna") << "the game server's record gives the profile";
    ASSERT_TRUE(without->Progress);
    ASSERT_TRUE(without->CardCollection);
    ASSERT_EQ(without->CardCollection->size(), 1u);
    // Comparing pointers shows that the earlier card itself was kept, not an equal one built anew.
    EXPECT_EQ((*without->CardCollection)[0], keptCard);

    // A failing public-data store leaves the users as they were and still completes.
    documents->fail = true;
    auto untouched = std::make_shared<TEZRAUser>("with");
    // The store does have a document for this id, so empty progress can only come from the failed
    // request.
    manager.UpdateUsersProgression(
        SocialManager::Users{untouched}, [&] { ++completed; }, true);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(untouched->Progress);
}

class HeldUpdater final : public IUsersProgressionUpdater {
public:
    std::vector<std::vector<TEZRAUserPtr>> batches;
    std::vector<std::function<void()>> pending;
    void UpdateUsersProgression(const std::vector<TEZRAUserPtr>& users,
                                std::function<void()> updateCompleted) override {
        // Batches and completions are added in step, so pending[i] ends batches[i]. Nothing
        // completes until the test calls it.
        batches.push_back(users);
        pending.push_back(std::move(updateCompleted));
    }
};

TEST(ProgressionProviderTest, RequestsGoOutInOneBatchAndThoseMadeMeanwhileAfterIt) {
    auto updater = std::make_shared<HeldUpdater>();
    auto provider = std::make_shared<ProgressionProvider>(updater);
    // Requests only queue until ProcessNewRequests runs, which is how two of them share a batch.
    auto first = provider->RequestProgress(std::make_shared<TEZRAUser>("a"));
    auto second = provider->RequestProgress(std::make_shared<TEZRAUser>("b"));
    provider->ProcessNewRequests();
    ASSERT_EQ(updater->batches.size(), 1u);
    EXPECT_EQ(updater->batches[0].size(), 2u);

    // The first batch is still open, so this request stays queued although processing is asked for
    // again.
    auto third = provider->RequestProgress(std::make_shared<TEZRAUser>("c"));
    provider->ProcessNewRequests();
    EXPECT_EQ(updater->batches.size(), 1u) << "one batch at a time";

    // The outcome is read from the user: one with progress set becomes Ok and one without becomes
    // Failed, although both belong to the same completed batch.
    first->value()->Progress = std::make_shared<PlayerProgress>();
    updater->pending[0]();
    EXPECT_EQ(first->status(), ResourceRequestStatus::Ok);
    EXPECT_EQ(second->status(), ResourceRequestStatus::Failed) << "no progress fetched";
    EXPECT_EQ(third->status(), ResourceRequestStatus::Pending);
    // The completion itself sends the next batch; no further ProcessNewRequests call is needed.
    ASSERT_EQ(updater->batches.size(), 2u) << "the waiting request goes out when the batch completes";
    EXPECT_EQ(updater->batches[1][0], third->value());
}

TEST(TEZRAUserTest, FetchUserAnswersTheFetchedUserOrAnEmptyOneOnceTheFetchEnds) {
    Engine::EngineLoop loop;
    for (const bool fetched : {true, false}) {
        SCOPED_TRACE(fetched);
        auto updater = std::make_shared<HeldUpdater>();
        TEZRAUserPtr answered;
        int calls = 0;
        // The callback refers to variables of this round, so the fetch has to end before the round
        // does.
        TEZRAUser::FetchUser(updater, "p-7", [&](TEZRAUserPtr user) {
            answered = std::move(user);
            ++calls;
        });
        ASSERT_EQ(updater->batches.size(), 1u);
        ASSERT_EQ(updater->batches[0].size(), 1u);
        auto requested = updater->batches[0][0];
        EXPECT_EQ(requested->PlayerId, std::optional<std::string>("p-7"));
        loop.Step(0.02);
        EXPECT_EQ(calls, 0) << "waits while the request is pending";
        // Setting progress on the very user handed to the updater is what makes the fetch succeed;
        // in the second round it stays unset.
        if (fetched) requested->Progress = std::make_shared<PlayerProgress>();
        updater->pending[0]();
        loop.Step(0.02);
        loop.Step(0.02);
        ASSERT_EQ(calls, 1);
        ASSERT_TRUE(answered);
        if (fetched) {
            EXPECT_EQ(answered, requested);
        } else {
            // A failed fetch still answers with a user object, so a receiver has to look for a
            // missing PlayerId, not for null.
            EXPECT_NE(answered, requested);
            EXPECT_FALSE(answered->PlayerId) << "an empty user";
        }
    }
}

}  // namespace
