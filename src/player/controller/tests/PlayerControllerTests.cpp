/*
 * Checks how PlayerController changes the player document and talks to the session, consent,
 * costumes, analytics and guest birds, by steering the doubles of FacadeFixture and reading their
 * records. Each test has its own temporary folder and fixture, and Restart puts a second fixture
 * over the same folder to play the next start. The set-up tests run the chain from load and merge
 * through installing the document to the consent and the final callback. Others edit the current
 * document directly and call LateInit before they ask about cards. A test that registers a service
 * in the global locator sets it back to null at its end.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <nlohmann/json.hpp>

#include "bootstrap/ports/level/ChapterDefinition.h"
#include "commons/system/ServiceLocator.h"
#include "player/account/BackendPlayerController.h"
#include "player/config/GameMasterData.h"
#include "player/config/RewardDictionaries.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "player/controller/tests/PlayerControllerTestSupport.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Player;
using namespace Brask::Tezra::Player::Testing;
using Status = PlayerController::Status;

// Gives midnight UTC, so adding a TimeSpan yields a time within that day and the bare value can be
// compared with a stored date.
Runtime::DateTime Day(int day) { return Runtime::DateTime(2026, 3, day, 0, 0, 0, Runtime::DateTimeKind::Utc); }

class PlayerControllerTest : public ::testing::Test {
protected:
    // Must stay declared before `f`: its path is needed to build the fixture, and since members
    // are destroyed in reverse order the fixture is gone before the folder.
    Storage::Testing::TemporaryFolder folder;
    std::unique_ptr<FacadeFixture> f = std::make_unique<FacadeFixture>(folder.Path());

    // A second start over the same save folder.
    void Restart() {
        // The old fixture has to go first. Its destructor clears the card provider in the locator,
        // and if it ran after the new constructor it would remove the new registration. Only the
        // files carry over; the preferences, the clock and the doubles start afresh.
        f.reset();
        f = std::make_unique<FacadeFixture>(folder.Path());
    }
};

// Follows one document over three starts: the first makes it and the next two must load it again,
// which the unchanged metadata id shows.
TEST_F(PlayerControllerTest, SetUpInstallsTheSavedDocumentAnnouncesTheMergeAndEndsIdle) {
    auto& merges = f->recorder.Record<Storage::PlayerDataMergeOccurredEventArgs>();
    // A first start: no device copy, so the set-up creates one and saves it.
    ASSERT_EQ(f->Setup(), "success");
    const std::string firstId = f->dataController->GetDocument()->Metadata->Id;
    ASSERT_FALSE(firstId.empty());
    EXPECT_EQ(merges.size(), 1u);
    EXPECT_EQ(f->consent->initializeCalls.size(), 1u);
    EXPECT_EQ(f->controller->CurrentStatus(), Status::Idle);

    // The next starts continue this document; whether the player is new is whether DarEzid is held.
    for (const bool holdsDarEzid : {false, true}) {
        SCOPED_TRACE(holdsDarEzid);
        auto& specs = *f->dataController->GetDocument()->CardSpecCollection;
        specs.Clear();
        // Both rounds hold BlueBird, so owning some bird is not enough to count as an existing
        // player: the consent is told false without DarEzid and true with it.
        if (holdsDarEzid) specs.Add(std::make_shared<Cards::CardSpecification>("DarEzid", 1));
        specs.Add(std::make_shared<Cards::CardSpecification>("BlueBird", 1));
        // Set before the save so that the file holds true. The later expectation then shows that
        // the set-up clears the flag, not that it was never set.
        f->dataController->GetDocument()->PlayerProgress->ForceUseThisData = true;
        f->dataController->SaveToLocalStorage();
        Restart();
        // The restart made a new bus and recorder, so recording must begin again before Setup. The
        // reference `merges` belongs to the fixture that is gone and must not be read here.
        auto& merges2 = f->recorder.Record<Storage::PlayerDataMergeOccurredEventArgs>();
        ASSERT_EQ(f->Setup(), "success");
        auto installed = f->dataController->GetDocument();
        EXPECT_EQ(installed->Metadata->Id, firstId);
        EXPECT_FALSE(installed->PlayerProgress->ForceUseThisData) << "cleared on installing";
        EXPECT_EQ(merges2.size(), 1u);
        // The consent double is new with each fixture, so the count covers this start alone and
        // index 0 is its one call.
        ASSERT_EQ(f->consent->initializeCalls.size(), 1u);
        EXPECT_EQ(f->consent->initializeCalls[0].first, holdsDarEzid);
        EXPECT_TRUE(f->consent->initializeCalls[0].second) << "the session is logged in";
        EXPECT_TRUE(f->controller->CurrentSocialManager()->IsInitialized());
        EXPECT_EQ(f->controller->CurrentStatus(), Status::Idle);
    }
}

TEST_F(PlayerControllerTest, AFailingConsentStillInstallsTheDocumentAndCallsOnlyOnError) {
    // Holding the old document keeps its memory in use, so the newly loaded one cannot get the
    // same address and the comparison below is sound.
    auto before = f->dataController->GetDocument();
    auto socialBefore = f->controller->CurrentSocialManager();
    // The failure comes too late to undo the installed document but early enough to stop the
    // social manager from being replaced, so the two expectations differ on purpose.
    f->consent->succeed = false;
    EXPECT_EQ(f->Setup(), "error");
    EXPECT_NE(f->dataController->GetDocument(), before) << "the loaded document stays installed";
    EXPECT_EQ(f->controller->CurrentSocialManager(), socialBefore) << "the social manager is not replaced";
    EXPECT_EQ(f->controller->CurrentStatus(), Status::Idle);
}

// One controller goes through three set-ups: the load throws, the merge throws, and then all goes
// well. Each failure must lead back to Idle, as a status left in the middle would make the next
// set-up an illegal change.
TEST_F(PlayerControllerTest, ALoadOrMergeThatThrowsCallsOnErrorEndsIdleAndTheNextLoginGoesThrough) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    f->storage->throwOnLoad = true;
    EXPECT_EQ(f->Setup(), "error");
    EXPECT_EQ(f->controller->CurrentStatus(), Status::Idle);
    EXPECT_TRUE(f->logger->HasError("the save folder cannot be read"));

    f->storage->throwOnLoad = false;
    // The load works now and the exception comes from inside the resolver, before it answers,
    // which takes the failure through a later step of the same set-up.
    f->resolver->beforeAnswer = [] { throw Runtime::InvalidOperationException("merge broke"); };
    EXPECT_EQ(f->Setup(), "error");
    EXPECT_EQ(f->controller->CurrentStatus(), Status::Idle);

    f->resolver->beforeAnswer = nullptr;
    EXPECT_EQ(f->Setup(), "success") << "the retry meets no illegal status change";
    // One call over three set-ups: neither of the failed ones got as far as the consent.
    EXPECT_TRUE(f->consent->initializeCalls.size() == 1u);
}

TEST_F(PlayerControllerTest, ASecondLoginBeforeTheFirstAnswersThrowsAndNeverReachesTheSession) {
    int successes = 0;
    // The session double keeps the callback, so the status stays at LoggingInOrOut until
    // pendingSuccess is run further down.
    f->controller->Login([&] { ++successes; }, [](int32_t) {}, false);
    EXPECT_EQ(f->controller->CurrentStatus(), Status::LoggingInOrOut);
    try {
        f->controller->Login([&] { ++successes; }, [](int32_t) {}, false);
        FAIL() << "the second login must throw";
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "[PlayerController] Illegal status change from LoggingInOrOut to LoggingInOrOut");
    }
    // The status is checked before the session is called. The refused login therefore left the
    // count at 1 and did not replace the held callback, which still belongs to the first login.
    EXPECT_EQ(f->session->logins, 1);
    // A set-up meanwhile is refused the same way.
    EXPECT_THROW(f->Setup(), Runtime::InvalidOperationException);

    f->session->pendingSuccess();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(f->controller->CurrentStatus(), Status::Idle);
    // Running the same callback again plays a session that answers twice. The first answer has
    // already ended the login, so the second one must not reach the caller.
    f->session->pendingSuccess();
    EXPECT_EQ(successes, 1) << "one answer per login";
}

TEST_F(PlayerControllerTest, AvatarAndNameComeFromTheSessionWithTheSavedFallbacks) {
    // The saved 7 is expected only for a session avatar of -1. A session value of 0 must come back
    // as 0, so the fallback may not test for zero.
    f->dataController->GetProgress()->AvatarIdNr = 7;
    struct Case {
        int32_t session;
        int32_t expected;
    };
    for (const auto& c : {Case{-1, 7}, Case{0, 0}, Case{12, 12}}) {
        f->session->avatar = c.session;
        EXPECT_EQ(f->controller->AvatarId(), c.expected) << "session avatar " << c.session;
    }
    // A missing id is answered as an empty string and not as an empty optional.
    for (const auto& [social, expected] :
         std::vector<std::pair<std::optional<std::string>, std::string>>{{std::nullopt, ""}, {"photo-7", "photo-7"}}) {
        f->session->facebookId = social;
        EXPECT_EQ(f->controller->FacebookId(), expected);
    }

    auto& progress = *f->dataController->GetProgress();
    // The nickname counts only while this flag is set. With the flag off, the last name check
    // expects no name although both indexes are still filled.
    progress.PlayerHasNickName = true;
    f->session->name = std::string();
    EXPECT_EQ(f->controller->GetName(), std::string()) << "an empty session name is answered unchanged";
    f->session->name = std::nullopt;
    // No session name: the nickname of the saved indexes, clamped into the nickname lists.
    for (const auto& [first, sur, expected] : std::vector<std::tuple<int32_t, int32_t, std::string>>{
             {49, 4, "Hamlet Eggington"}, {-1, 1000, "Oink Maverick"}}) {
        // For -1 and 1000 the clamp takes the first entry of the first names and the last entry of
        // the surnames, so damaged indexes still give a name instead of reading outside the lists.
        progress.PlayerFirstNameIndex = first;
        progress.PlayerSurNameIndex = sur;
        EXPECT_EQ(f->controller->GetName(), expected);
    }
    progress.PlayerHasNickName = false;
    EXPECT_EQ(f->controller->GetName(), std::nullopt);

    // The bounds are tested on both sides: 0 and 12 are protected and 13 is the first age that is
    // not. A negative age is answered as not protected, although it is below 13.
    for (const auto& [age, coppa] :
         std::vector<std::pair<int32_t, bool>>{{-1, false}, {0, true}, {12, true}, {13, false}}) {
        f->session->age = age;
        EXPECT_EQ(f->controller->IsCoppaProtected(), coppa) << "age " << age;
    }
}

TEST_F(PlayerControllerTest, ReleasedLevelsAndCardLevelsRaiseTheSavedCountsOnce) {
    f->versions->server.ScheduledReleaseDates = {{"2020-01-01T00:00:00Z", 300}};
    f->versions->cards.ScheduledCardLevelDates = {{"2020-01-01T00:00:00Z", 30}};
    f->clock->SetPretendToBeSyncedWithServer(true);
    auto& progress = *f->dataController->GetProgress();
    // The installed level resources hold 250 levels, over two chapters.
    auto resources = std::const_pointer_cast<Saga::LevelResources>(f->gameData->LevelResources());
    // Changes the chapters in place, in the object that gameData holds, so the controller sees the
    // new total at its next call. Each entry counts as one level, so {200, 50} makes 250.
    auto installLevels = [&](std::vector<size_t> perChapter) {
        resources->m_chapters.clear();
        for (size_t count : perChapter) {
            auto chapter = std::make_shared<Saga::ChapterDefinition>();
            chapter->LevelDefinitions.assign(count, "level");
            resources->m_chapters.push_back(chapter);
        }
    };
    installLevels({200, 50});
    progress.TotalLevelCountDuringLastSession = 240;
    progress.TotalCardLevelsCountDuringLastSession = 20;
    // A null argument makes the controller use the version service it was built with. 300 levels
    // are released but 250 are installed, so the smaller number counts; 250 is above the saved 240
    // and therefore new. The card levels rise from 20 to 30.
    auto first = f->controller->UpdateVersionInformation(nullptr);
    EXPECT_TRUE(first.NewLevelsReleased);
    EXPECT_TRUE(first.NewCardLevelsReleased);
    EXPECT_EQ(progress.TotalLevelCountDuringLastSession, 250) << "no more than the installed levels";
    EXPECT_EQ(f->dataController->GetMaxCardLevel(), 30);
    // The first call stored 250 and 30, so the same versions bring nothing new. The cached result
    // must follow this later call and not keep the first answer.
    auto second = f->controller->UpdateVersionInformation(nullptr);
    EXPECT_FALSE(second.NewLevelsReleased);
    EXPECT_FALSE(second.NewCardLevelsReleased);
    EXPECT_FALSE(f->controller->CachedInformationUpdateResult().NewLevelsReleased);

    // Without a synchronised clock the oldest releases count, and the clock is asked to synchronise.
    installLevels({400});
    // 400 installed levels are enough for both entries, so the cap on installed levels cannot hide
    // which release was picked: the older one gives 320 and the newer one 400.
    FixedVersions later;
    later.server.ScheduledReleaseDates = {{"2020-01-01T00:00:00Z", 320}, {"2021-01-01T00:00:00Z", 400}};
    f->clock->SetPretendToBeSyncedWithServer(false);
    // Passing an object replaces the version service for this call. 320 is above the stored 250,
    // so levels count as new.
    EXPECT_TRUE(f->controller->UpdateVersionInformation(&later).NewLevelsReleased);
    EXPECT_EQ(progress.TotalLevelCountDuringLastSession, 320);
    // Nobody in the test switched this back on, so it shows that the controller itself asked the
    // clock to synchronise.
    EXPECT_TRUE(f->clock->IsSyncedWithServer());
}

TEST_F(PlayerControllerTest, TheStarRankCalculatorIsMadeOnceFromTheTuningValues) {
    f->gameData->TweakData()->StarsRequiredForFirstLevelUp = 10;
    f->gameData->TweakData()->StarIncreaseForEachLevel = 5;
    EXPECT_EQ(f->controller->GetStarsRequiredForNextStarRank(1), 10);
    // Each rank costs 5 stars more than the one before: 10 + 15 + 20 = 45.
    EXPECT_EQ(f->controller->GetTotalStarsRequiredForStarRank(3), 45);
    EXPECT_EQ(f->controller->CalculateCurrentStarRank(), 1) << "no stars yet";
    f->gameData->TweakData()->StarsRequiredForFirstLevelUp = 20;
    // The calculator was made at the first question above, with the value 10. One rebuilt at each
    // call would answer 20 here.
    EXPECT_EQ(f->controller->GetStarsRequiredForNextStarRank(1), 10) << "a later configuration does not replace it";
}

TEST_F(PlayerControllerTest, AStarRankRewardComesFromTheFirstBandHoldingTheRankBuiltAsAStarRankUpgrade) {
    auto bands = f->gameData->GameMasterData()->FeatureUnlockConfiguration;
    // Both ends of a band belong to it: rank 2 opens the first and rank 9 closes the second. Rank
    // 4 lies in both, so the order of the list decides.
    bands->StarRankRewards = {{2, 4, Configuration::Rewards::Of("Feathers", 100)},
                              {4, 9, Configuration::Rewards::Of("PremiumGacha", 1)}};
    // The factory double answers null even for a rank inside a band, so these nulls do not tell
    // the ranks apart. The loop is there to trigger the builds that are compared below.
    for (int32_t rank : {1, 2, 4, 9, 10}) EXPECT_EQ(f->controller->GetStarRankRewardForRank(rank), nullptr);
    std::vector<std::string> built;
    for (const auto& [description, source] : f->rewardFactory->built) {
        // The result of `find` is used directly, so each description recorded here needs a
        // RewardType entry.
        built.push_back(description.find("RewardType")->second.Get().get<std::string>() + " " +
                        Runtime::EnumToString(source));
    }
    EXPECT_EQ(built, (std::vector<std::string>{"Feathers StarRankUpgrade", "Feathers StarRankUpgrade",
                                               "PremiumGacha StarRankUpgrade"}))
        << "ranks 1 and 10 lie outside every band; 4 is in both and the first wins";
}

TEST_F(PlayerControllerTest, NoBirdCardsGiveDarEzidAsTheLowestBird) {
    // The document of a new fixture holds no bird cards, so no bird can be the lowest and the
    // fixed id is answered.
    f->dataController->LateInit(false);
    EXPECT_EQ(f->controller->GetBirdIdentifierOfLowestBirdInDeck(), "DarEzid");
}

TEST_F(PlayerControllerTest, TheLowestBirdAndOwnedCardsCountGuestBirdsToo) {
    auto document = f->dataController->GetDocument();
    document->CardSpecCollection->Clear();
    // All specifications are made with level 1, so the birds differ by their tokens alone.
    auto owned = [](const char* id, int32_t tokens) {
        auto spec = std::make_shared<Cards::CardSpecification>(id, 1);
        spec->Tokens = tokens;
        return spec;
    };
    document->CardSpecCollection->Add(owned("BlueBird", 5));
    document->CardSpecCollection->Add(owned("YellowBird", 2));
    document->GuestBirdCollection->Add(owned("GuestBird", 2));
    // Runs after the collections are filled, because the cards compared below are made from these
    // specifications.
    f->dataController->LateInit(false);
    EXPECT_EQ(f->controller->GetBirdIdentifierOfLowestBirdInDeck(), "YellowBird") << "a tie keeps the first found";
    // 2 + 4 = 6 lifts YellowBird above the 5 of BlueBird and leaves GuestBird with 2 as the single
    // lowest.
    f->dataController->GetCard("YellowBird")->AddTokensAndRecalculateLevel(4);
    EXPECT_EQ(f->controller->GetBirdIdentifierOfLowestBirdInDeck(), "GuestBird");
    EXPECT_TRUE(f->controller->HasCard("GuestBird"));
    EXPECT_FALSE(f->controller->HasCard("DarEzid"));
}

TEST_F(PlayerControllerTest, TheCardRepositoryListsTheOwnedCardsByKind) {
    auto document = f->dataController->GetDocument();
    document->CardSpecCollection->Clear();
    document->CardSpecCollection->Add(std::make_shared<Cards::CardSpecification>("BlueBird", 3));
    document->GuestBirdCollection->Add(std::make_shared<Cards::CardSpecification>("GuestBird", 1));
    f->dataController->LateInit(false);

    // Start-up's run deck lists the player's birds through this repository.
    auto repository = std::dynamic_pointer_cast<Cards::IGameCardRepository>(f->controller->CardRepository());
    // The card repository is handed out under a narrower type. The cast must succeed, since the
    // lookups by kind and by id below belong to this interface.
    ASSERT_TRUE(repository);
    auto ids = [](const std::vector<std::shared_ptr<Cards::Card>>& cards) {
        std::vector<std::string> names;
        for (const auto& card : cards) names.push_back(card->CardTemplateIdentifier());
        return names;
    };
    using Kinds = Cards::CardTypes;
    // The order is part of the check: birds of the card collection come first and guest birds
    // follow. Asking for one kind must then return only its own part of this list.
    EXPECT_EQ(ids(f->controller->CardRepository()->GetAllBirdCards()),
              (std::vector<std::string>{"BlueBird", "GuestBird"}));
    EXPECT_EQ(ids(repository->GetCards(Kinds::CoreBirds)), std::vector<std::string>{"BlueBird"});
    EXPECT_EQ(ids(repository->GetCards(Kinds::GuestBirds)), std::vector<std::string>{"GuestBird"});
    // Asking for no kind must give an empty list, not all cards.
    EXPECT_TRUE(repository->GetCards(Kinds::None).empty());
    ASSERT_TRUE(repository->GetCard("GuestBird"));
    EXPECT_EQ(repository->GetCard("GuestBird")->CardTemplateIdentifier(), "GuestBird");
    EXPECT_FALSE(repository->GetCard("YellowBird")) << "not owned";
}

TEST_F(PlayerControllerTest, AnOnlineProfileIsTheBackendPlayerRecord) {
    // Holds the record in an optional so that the test can tell a registered provider without a
    // player from one with a player.
    class Backend final : public BackendPlayers::IBackendPlayerProvider {
    public:
        std::optional<BackendPlayers::GameServerPlayer> record;
        bool HasPlayer() const override { return record.has_value(); }
        const std::optional<BackendPlayers::GameServerPlayer>& Player() const override { return record; }
    };
    auto backend = std::make_shared<Backend>();
    ::ServiceLocator<BackendPlayers::IBackendPlayerProvider>::SetService(backend);
    // Three states are tried: a provider without a record, one with a record, and no provider at
    // all. Only the second counts as a profile, so the controller must cope with an empty locator.
    EXPECT_FALSE(PlayerController::HasTEZRAOnlineProfile());
    backend->record.emplace();
    EXPECT_TRUE(PlayerController::HasTEZRAOnlineProfile());
    ::ServiceLocator<BackendPlayers::IBackendPlayerProvider>::SetService(nullptr);
    EXPECT_FALSE(PlayerController::HasTEZRAOnlineProfile()) << "no backend player controller";
}

TEST_F(PlayerControllerTest, SetUpRecordsTheOwnedSlingshotSetsAfterTheCostumeResetAndRefreshesTheErasureState) {
    // Only Royal is both owned and qualifying. Pirate is owned but does not qualify and Chef
    // qualifies but is not owned, so a check of just one condition would list two sets.
    f->costumes->sets = {"Royal", "Pirate", "Chef"};
    f->costumes->owned = {"Royal", "Pirate"};
    f->costumes->qualifying = {"Royal", "Chef"};
    ASSERT_EQ(f->Setup(), "success");
    // The costume controller must hear of the new player data before it is asked for its sets, or
    // its answers could still describe the former document.
    EXPECT_EQ(f->costumes->calls, (std::vector<std::string>{"reset", "sets"}));
    const auto& rewarded = f->dataController->GetDocument()->CostumeData->SetsReceivedRewardFor;
    ASSERT_EQ(rewarded.size(), 1u) << "owned whole and counting for the slingshot";
    EXPECT_EQ(rewarded[0], "Royal");
    EXPECT_EQ(f->eraserService->refreshes, 1);

    // A later set-up replaces the record: a set no longer owned leaves it.
    f->costumes->owned = {"Pirate", "Chef"};
    // Ownership has changed, so Chef is now the only match. A list that was added to instead of
    // rebuilt would still hold Royal and have two entries.
    ASSERT_EQ(f->Setup(), "success");
    ASSERT_EQ(f->dataController->GetDocument()->CostumeData->SetsReceivedRewardFor.size(), 1u);
    EXPECT_EQ(f->dataController->GetDocument()->CostumeData->SetsReceivedRewardFor[0], "Chef");
}

TEST_F(PlayerControllerTest, ClansNeedTheOpenGateAGameServerRecordAndNoAgeProtection) {
    class Backend final : public BackendPlayers::IBackendPlayerProvider {
    public:
        std::optional<BackendPlayers::GameServerPlayer> record;
        bool HasPlayer() const override { return record.has_value(); }
        const std::optional<BackendPlayers::GameServerPlayer>& Player() const override { return record; }
    };
    auto backend = std::make_shared<Backend>();
    ::ServiceLocator<BackendPlayers::IBackendPlayerProvider>::SetService(backend);
    struct Case {
        bool open;
        bool record;
        int32_t age;
        bool canPlay;
    };
    // The first case meets all three conditions and each of the next three breaks exactly one. The
    // last shows that age -1 does not count as protected.
    for (const Case c : {Case{true, true, 20, true}, Case{false, true, 20, false}, Case{true, false, 20, false},
                         Case{true, true, 12, false}, Case{true, true, -1, true}}) {
        SCOPED_TRACE(testing::Message() << c.open << c.record << c.age);
        f->gates->open = c.open;
        // One provider serves all cases, so the record of the case before has to be removed first.
        backend->record.reset();
        if (c.record) backend->record.emplace();
        f->session->age = c.age;
        EXPECT_EQ(f->controller->CanPlayClans(), c.canPlay);
    }
    ASSERT_FALSE(f->gates->asked.empty());
    // The gate double treats all features alike, so without this check a question about the wrong
    // feature would go unnoticed.
    EXPECT_EQ(f->gates->asked.back(), FeatureUnlock::FeatureUnlock::Clans);
    ::ServiceLocator<BackendPlayers::IBackendPlayerProvider>::SetService(nullptr);
}

TEST_F(PlayerControllerTest, BirdPowerHelpersTakeTheFlockPowerLessTheCardPowerAndTheFirstLowestBird) {
    auto document = f->dataController->GetDocument();
    document->CardSpecCollection->Clear();
    // The tokens set the levels that the later numbers rest on: 25 gives level 3, 5 gives level 1
    // and 12 gives level 2.
    for (const auto& [id, tokens] :
         std::vector<std::pair<const char*, int32_t>>{{"BlueBird", 25}, {"YellowBird", 5}, {"DarEzid", 12}}) {
        auto spec = std::make_shared<Cards::CardSpecification>(id, 1);
        spec->Tokens = tokens;
        document->CardSpecCollection->Add(spec);
    }
    f->dataController->LateInit(false);
    // Levels 3, 1 and 2; bonuses 3, 2 and 1: YellowBird and DarEzid tie at 3, the first one wins.
    f->powers->cardPower = {{"BlueBird", 100}, {"YellowBird", 50}, {"DarEzid", 70}};
    f->powers->totalPower = {{"BlueBird", 103}, {"YellowBird", 52}, {"DarEzid", 71}};

    // The birds are ranked by level plus bonus: BlueBird 3 + 3 = 6, YellowBird 1 + 2 = 3, DarEzid
    // 2 + 1 = 3. The tie goes to YellowBird, the first one listed, hence level 1 and bonus 2.
    const Saga::CardMultiplierInfo lowest =
        f->controller->GetCardMultiplierInfoForBirdWithLowestBirdpower(nullptr, std::nullopt);
    EXPECT_EQ(lowest.Level, 1);
    EXPECT_EQ(lowest.BonusMultiplier, 2);
    EXPECT_EQ(
        f->controller->GetTotalBonusScoreMultiplier(f->dataController->GetCard("BlueBird"), nullptr, std::nullopt), 3);
    // A missing card has no bonus and must not lead to a power lookup.
    EXPECT_EQ(f->controller->GetTotalBonusScoreMultiplier(nullptr, nullptr, std::nullopt), 0);
    // The power tables have no row for this spell, so asking for its own power would throw. The
    // expected 2 is the bonus of YellowBird, 52 less 50.
    auto spell = std::make_shared<FakeCard>("Chili", true, 0);
    EXPECT_EQ(f->controller->GetTotalBonusScoreMultiplierWithCostume(spell, nullptr, std::nullopt), 2)
        << "a spell takes the bonus of the lowest bird";
    EXPECT_TRUE(
        std::all_of(f->powers->localAsks.begin(), f->powers->localAsks.end(), [](bool local) { return local; }));

    // Another player's own cards, asked as not the local player.
    auto user = std::make_shared<TEZRAUser>("p-2");
    user->CardCollection = std::vector<std::shared_ptr<Cards::Card>>{std::make_shared<FakeCard>("BlueBird", false, 25)};
    // Emptied so that the record shows only the questions asked on behalf of the other user.
    f->powers->localAsks.clear();
    const Saga::CardMultiplierInfo other =
        f->controller->GetCardMultiplierInfoForBirdWithLowestBirdpower(user, std::nullopt);
    EXPECT_EQ(other.Level, 3);
    EXPECT_EQ(other.BonusMultiplier, 3);
    // This user has one bird, so one question is expected, and it must say that the player is not
    // the local one.
    EXPECT_EQ(f->powers->localAsks, std::vector<bool>{false});
    // A spell listed among another player's birds is no bird: the lowest bird is still BlueBird,
    // and a list of spells alone has no bird.
    user->CardCollection->insert(user->CardCollection->begin(), std::make_shared<FakeCard>("Chili", true, 0));
    // The spell stands first in the list, where a search that simply took the first card would
    // pick it up. It must be passed over, so the answer stays that of BlueBird.
    const Saga::CardMultiplierInfo withSpell =
        f->controller->GetCardMultiplierInfoForBirdWithLowestBirdpower(user, std::nullopt);
    EXPECT_EQ(withSpell.Level, 3);
    EXPECT_EQ(withSpell.BonusMultiplier, 3);
    user->CardCollection = std::vector<std::shared_ptr<Cards::Card>>{std::make_shared<FakeCard>("Chili", true, 0)};
    EXPECT_EQ(f->controller->GetTotalBonusScoreMultiplierWithCostume(spell, user, std::nullopt), 0);
    // With no bird to choose, the level is 0, just as the bonus above is 0.
    EXPECT_EQ(f->controller->GetCardMultiplierInfoForBirdWithLowestBirdpower(user, std::nullopt).Level, 0);

    // The player owns all three listed birds, so none is left to unlock. Adding a fourth that is
    // not owned turns the answer around.
    f->birdIds->core = {"BlueBird", "YellowBird", "DarEzid"};
    EXPECT_FALSE(f->controller->CanUnlockRegularBird());
    f->birdIds->core.push_back("ZoruDevu");
    EXPECT_TRUE(f->controller->CanUnlockRegularBird());
}

TEST_F(PlayerControllerTest, TheLowestFinalScoreMultiplierBirdIsTheFirstLowestOfScoreMultiplierPlusBonus) {
    // Asked before any card is put in, so the search runs over an empty list and has to answer 0.
    EXPECT_EQ(f->controller->GetLevelOfLowestFinalScoreMultiplierBird(), 0) << "no core bird";

    auto document = f->dataController->GetDocument();
    document->CardSpecCollection->Clear();
    for (const auto& [id, tokens] :
         std::vector<std::pair<const char*, int32_t>>{{"BlueBird", 25}, {"YellowBird", 5}, {"DarEzid", 12}}) {
        auto spec = std::make_shared<Cards::CardSpecification>(id, 1);
        spec->Tokens = tokens;
        document->CardSpecCollection->Add(spec);
    }
    f->dataController->LateInit(false);
    // Levels 3, 1 and 2; bonuses 3, 2 and 1.
    f->powers->cardPower = {{"BlueBird", 100}, {"YellowBird", 50}, {"DarEzid", 70}};
    f->powers->totalPower = {{"BlueBird", 103}, {"YellowBird", 52}, {"DarEzid", 71}};
    auto scoreMultiplier = [&](const char* id, int32_t value) {
        // Works because the card provider that the fixture registers makes FakeCard objects. The
        // value is written to the live card, so the next question sees it without another
        // LateInit.
        std::dynamic_pointer_cast<FakeCard>(f->dataController->GetCard(id))->scoreMultiplier = value;
    };
    // The key is the score multiplier plus the bonus, not the level plus the bonus.
    struct Case {
        int32_t blue, yellow, darEzid, level;
    };
    // With the bonuses 3, 2 and 1 added, the sums are 3, 2, 1 in the first case, so DarEzid with
    // level 2 wins. The second gives 4, 11, 10, so BlueBird with level 3. The third gives 12, 4,
    // 4, where the tie goes to YellowBird with level 1. Ranking by level plus bonus would answer 1
    // each time.
    for (const Case c : {Case{0, 0, 0, 2}, Case{1, 9, 9, 3}, Case{9, 2, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << c.blue << " " << c.yellow << " " << c.darEzid);
        scoreMultiplier("BlueBird", c.blue);
        scoreMultiplier("YellowBird", c.yellow);
        scoreMultiplier("DarEzid", c.darEzid);
        EXPECT_EQ(f->controller->GetLevelOfLowestFinalScoreMultiplierBird(), c.level);
    }
    EXPECT_TRUE(
        std::all_of(f->powers->localAsks.begin(), f->powers->localAsks.end(), [](bool local) { return local; }));
}

TEST_F(PlayerControllerTest, TheLiveEventPlayerStatusIsThatOfTheDocumentInstalledNow) {
    // This pointer also keeps the replaced document alive, since the analytics double stores only
    // its address. A controller that remembered its first document would send this one twice.
    auto first = f->dataController->GetDocument();
    f->controller->SendLiveEventPlayerStatusAnalytics();
    ASSERT_EQ(f->Setup(), "success");
    ASSERT_NE(f->dataController->GetDocument(), first) << "the set-up installs another document";
    f->controller->SendLiveEventPlayerStatusAnalytics();
    ASSERT_EQ(f->statusAnalytics->sent.size(), 2u);
    EXPECT_EQ(f->statusAnalytics->sent[0], first.get());
    EXPECT_EQ(f->statusAnalytics->sent[1], f->dataController->GetDocument().get());
}

// The saga's guest birds as the set-up drives them; records what it is asked.
class GuestBirds final : public Saga::IInitializableGuestBirdController,
                         public Saga::IGuestBirdCollectionController,
                         public Saga::IGuestBirdUnlocks {
public:
    // Keeps the values it was created with and whether it was disposed of; the queries give fixed
    // answers that play no part in the test.
    class Unlocks final : public Saga::IGuestBirdUnlockDataController {
    public:
        void UpdateLevelUnlocks(int32_t) override {}
        void Dispose() override { disposed = true; }
        const std::vector<int32_t>& SagaLevelUnlocks() const override { return levels; }
        bool ShouldVisuallyShowUnlock(int32_t) const override { return false; }
        bool IsUnlockLevelClaimed(int32_t) const override { return false; }
        void ConsumeGuestBirdKey(Player::Ports::Game::BirdUnlockSource) override {}
        void ResetLastCompletedLevel() override {}
        std::vector<int32_t> levels;
        int32_t unlocked = 0;
        int32_t progress = 0;
        bool disposed = false;
    };

    void SetPlayerDataReferences(const std::shared_ptr<::PlayerData>& playerData) override { references = playerData; }
    bool IsPatchingForGuestBirdUnlocksResolved() const override { return resolved; }
    void SetPatchingForGuestBirdUnlocksResolved(bool value) override { resolved = value; }
    // A fixed count, which the test finds again as `unlocked` in the controller that is created.
    int32_t GetUnlockedGuestBirdCount() override { return 2; }
    // Only counts and leaves `resolved` alone, so a flag that is true afterwards was set by the
    // player controller.
    void PerformPatchingStepForGuestBirdUnlocks(Player::PersistentClientEvents&) override { ++patches; }
    std::shared_ptr<Saga::IGuestBirdUnlockDataController> CreateGuestBirdUnlockDataController(
        PlayerController&, int32_t numGuestBirdsUnlocked, std::vector<int32_t> unlockLevels,
        std::shared_ptr<Player::BirdUnlockData>, int32_t playerCurrentSagaProgress) override {
        auto made = std::make_shared<Unlocks>();
        made->levels = std::move(unlockLevels);
        made->unlocked = numGuestBirdsUnlocked;
        made->progress = playerCurrentSagaProgress;
        // The list shares ownership, so a controller that has been replaced can still be asked
        // whether it was disposed of.
        created.push_back(made);
        return made;
    }

    std::shared_ptr<::PlayerData> references;
    bool resolved = false;
    int patches = 0;
    std::vector<std::shared_ptr<Unlocks>> created;
};

TEST_F(PlayerControllerTest, SetUpPatchesGuestBirdUnlocksOnceAndInstallsANewUnlockControllerEachTime) {
    auto guests = std::make_shared<GuestBirds>();
    // The fixture fills no guest bird services, so this test builds a second player controller on
    // the same data controller and storage. The services not named here stay unset, and the set-up
    // has to succeed without them.
    PlayerController::Services services;
    services.SessionManager = f->session;
    services.GameData = f->gameData;
    services.ConsentController = f->consent;
    services.MergeResolver = f->resolver;
    services.VersionInformation = f->versions;
    services.GuestBirdController = guests;
    services.GuestBirdCollectionController = guests;
    services.GuestBirdUnlocks = guests;
    auto controller = std::make_shared<PlayerController>(services, f->dataController, f->storage);
    auto setup = [&controller] {
        std::string outcome;
        controller->SetupPlayerAndSyncWithCloud([&] { outcome = "success"; }, [&] { outcome = "error"; },
                                                PlayerLoginIdentities{});
        return outcome;
    };

    ASSERT_EQ(setup(), "success");
    EXPECT_EQ(guests->references, f->dataController->GetDocument()) << "the guest birds read the installed document";
    EXPECT_EQ(guests->patches, 1);
    EXPECT_TRUE(guests->resolved);
    ASSERT_EQ(guests->created.size(), 1u);
    EXPECT_EQ(guests->created[0]->levels, (std::vector<int32_t>{67, 86, 107, 122}));
    EXPECT_EQ(guests->created[0]->unlocked, 2);
    // The progress is compared with the value in the document, so the unlock controller must have
    // been created from the installed one.
    EXPECT_EQ(guests->created[0]->progress, f->dataController->GetProgress()->LastLevelUnlocked());
    EXPECT_EQ(::ServiceLocator<Saga::IGuestBirdUnlockDataController>::Service(), guests->created[0]);

    ASSERT_EQ(setup(), "success");
    // The flag set by the first set-up still holds, so the patch step is skipped. A new unlock
    // controller is made all the same, and the one before it must be disposed of.
    EXPECT_EQ(guests->patches, 1) << "patched once";
    ASSERT_EQ(guests->created.size(), 2u);
    EXPECT_TRUE(guests->created[0]->disposed);

    // A new master configuration makes one new controller, however many set-ups ran; with
    // specific bird unlocks no saga level grants a key.
    f->gameData->OverrideGameMasterDataWithJson(R"({"BirdUnlockConfiguration":{"UseSpecificBirdUnlocks":true}})");
    ASSERT_EQ(guests->created.size(), 3u);
    EXPECT_TRUE(guests->created[2]->levels.empty());
    EXPECT_TRUE(guests->created[1]->disposed);
    // The locator must point to the newest controller, since the one it held before has been
    // disposed of.
    EXPECT_EQ(::ServiceLocator<Saga::IGuestBirdUnlockDataController>::Service(), guests->created[2]);
    ::ServiceLocator<Saga::IGuestBirdUnlockDataController>::SetService(nullptr);
}

TEST_F(PlayerControllerTest, TheNarrowViewsOfThePlayerAreServedByTheFacade) {
    f->dataController->LateInit(false);
    PlayerController& facade = *f->controller;

    // From here on the one facade is used through narrow interface references, so each check shows
    // that the call reaches the same player data.
    IPlayerEnergyController& energy = facade;
    // Set low first, so that the refill has something to change and the value read through the
    // interface can be told from the maximum.
    f->dataController->GetProgress()->Energy = 1;
    EXPECT_EQ(energy.GetCurrentAmountOfEnergy(), 1);
    energy.RefillEnergy();
    EXPECT_EQ(energy.GetCurrentAmountOfEnergy(), f->controller->GetPlayerDataController().GetMaxAmountOfEnergy());

    IPlayerUnlockedSpell& spells = facade;
    EXPECT_FALSE(spells.UnlockedSpell("Chili"));
    f->dataController->GetSpellCollection()->AddSpell("Chili", 1);
    EXPECT_TRUE(spells.UnlockedSpell("Chili"));

    IPrivateProfileProvider& profile = facade;
    // Asked before the update as well, as the answer must change from false to true only once a
    // profile has come in.
    EXPECT_FALSE(profile.HasReceivedPrivateProfile());
    GameServer::Common::Models::Players::PrivatePlayerProfile received;
    // 4.5 can be held exactly in a float, so comparing for equality is sound.
    received.BundlePricePrediction = 4.5f;
    facade.UpdatePrivatePlayerProfile(received);
    EXPECT_TRUE(profile.HasReceivedPrivateProfile());
    EXPECT_EQ(profile.GetBundlePricePrediction(), std::optional<float>(4.5f));

    IPlayerAvatarIdProvider& avatar = facade;
    // The fallback depends on the player id alone, so it can be worked out here independently and
    // compared.
    EXPECT_EQ(avatar.FallbackAvatarId(), TEZRAUser::GetAvatarIdForPlayer(facade.PlayerId()));
    IPlayerFacebookController& facebook = facade;
    EXPECT_FALSE(facebook.IsConnectedToFacebook());
    IGameCardAvailabilityEvaluator& cards = facade;
    EXPECT_FALSE(cards.HasCard("BlueBird"));
}

TEST_F(PlayerControllerTest, LastPlayedDateOnlineCountsEachNewDayOnceAndOfflineDaysAreNoted) {
    // A reference to the recorder's growing list: it is read after each step and can be emptied in
    // between.
    auto& days = f->recorder.Record<LastDatePlayedChangedEventArgs>();
    f->clock->SetPretendToBeSyncedWithServer(true);
    f->clock->SetNow(Day(1) + Runtime::TimeSpan::FromHours(9));
    // Makes day 1 the last day played, which gives the later steps a known starting point.
    f->controller->UpdateLastPlayedDate();
    ASSERT_EQ(days.size(), 1u);
    days.clear();

    auto& noticed = f->dataController->GetProgress()->NoticedOfflinePlayedDates;
    // Two days that were noted while offline and not yet sent. The list is the one in the
    // document, so the controller finds them there.
    noticed = {Day(3), Day(5)};
    f->clock->SetNow(Day(7) + Runtime::TimeSpan::FromHours(10));
    const int savesBefore = f->storage->keySaves;
    f->controller->UpdateLastPlayedDate();
    // Days 3 and 5 from the notes and today, day 7, make three events, oldest first.
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].Date, Day(3));
    EXPECT_EQ(days[1].Date, Day(5));
    EXPECT_EQ(days[2].Date, Day(7) + Runtime::TimeSpan::FromHours(10)) << "the last one carries now";
    EXPECT_TRUE(noticed.empty());
    // The cached profile keeps only the day, so it holds midnight although the clock stands at ten
    // o'clock and the event carries the full time.
    EXPECT_EQ(f->controller->PrivateProfileCache().LastSeenDate, Day(7));
    EXPECT_EQ(f->storage->keySaves, savesBefore + 1);

    // Ten hours later but still day 7: the comparison must go by the day and not by the time.
    f->clock->SetNow(Day(7) + Runtime::TimeSpan::FromHours(20));
    f->controller->UpdateLastPlayedDate();
    EXPECT_EQ(days.size(), 3u) << "the same day again sends nothing";
    EXPECT_EQ(f->storage->keySaves, savesBefore + 1) << "and saves nothing";

    // Offline: the day is noted in the document, nothing is sent.
    f->clock->SetPretendToBeSyncedWithServer(false);
    f->clock->SetNow(Day(9));
    f->controller->UpdateLastPlayedDate();
    EXPECT_EQ(days.size(), 3u);
    // Day 9 is now waiting in the same list that days 3 and 5 were sent from.
    EXPECT_EQ(noticed, std::vector<Runtime::DateTime>{Day(9)});
}

}  // namespace
