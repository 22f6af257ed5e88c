/*
 * Covers the life of a player profile: building its name, creating and announcing it, loading it
 * by backend id, renaming it and working out its local time. The fixture connects an in-memory
 * repository, a notification service with one recording subscriber and the factory that uses both.
 * It also replaces the process-wide GuidProvider, so each profile the factory makes gets the same
 * id. Tests that need two profiles therefore build them by hand with ids of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/profiles/MemoryPlayerProfileRepository.h"
#include "backend/profiles/PlayerProfiles.h"
#include "commons/data_access/DataAccessException.h"
#include "commons/game/IProfanityChecker.h"
#include "commons/net/ForbiddenException.h"
#include "commons/notifications/NotificationService.h"
#include "commons/notifications/NotificationSubscriberBase.h"
#include "commons/system/DateTimeProvider.h"
#include "commons/system/GuidProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace {

using namespace Brask::Tezra::Backend::Profiles;
using ::Brask::Commons::System::Notifications::NotificationService;
using ::Brask::Commons::System::Notifications::NotificationSubscriberBase;

const Runtime::Guid ProfileTestsKnownId = Runtime::Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");

class ProfileTestsFixedGuids final : public ::Brask::Commons::System::GuidProvider {
public:
    Runtime::Guid GenerateNew() override { return ProfileTestsKnownId; }
};

class ProfileTestsRecorder final : public NotificationSubscriberBase<PlayerProfileNotification> {
public:
    Runtime::Task<void> ObserveAsync(std::shared_ptr<PlayerProfileNotification> payload) override {
        // Looks into the repository while the notification is being delivered, which shows whether
        // it was sent before or after the profile was stored.
        seen.push_back({payload->Type, payload->Profile->Name, repository->Get(payload->Profile->Id()) != nullptr});
        if (failCreating && payload->Type == PlayerProfileNotificationType::Creating) {
            // Thrown inside a coroutine, so it ends up in the returned task. The entry has already
            // been added and still counts.
            throw Runtime::InvalidOperationException("not now");
        }
        co_return;
    }
    struct Seen {
        PlayerProfileNotificationType type;
        std::string name;
        bool stored;
    };
    std::vector<Seen> seen;
    bool failCreating = false;
    std::shared_ptr<IPlayerProfileRepository> repository;
};

class ProfileTestsProfanity final : public ::Brask::Game::Commons::System::Profanity::IProfanityChecker {
public:
    bool IsUsernameValid(Runtime::Guid, const std::string& userName) override {
        // Records each name put to the checker, so a test can prove that the checker was not
        // consulted.
        asked.push_back(userName);
        return accept;
    }
    bool IsTextValid(Runtime::Guid, const std::string&) override { return true; }
    std::vector<std::string> asked;
    bool accept = true;
};

class ProfileTests : public ::testing::Test {
protected:
    ProfileTests() {
        ::Brask::Commons::System::GuidProvider::SetGuid(std::make_shared<ProfileTestsFixedGuids>());
        // The members are already built when this body runs; the recorder must look into the same
        // repository that the factory writes to.
        recorder->repository = repository;
    }
    // The provider is shared by the whole process, so the fixed one must not leak into other
    // tests.
    ~ProfileTests() override { ::Brask::Commons::System::GuidProvider::Reset(); }

    std::shared_ptr<MemoryPlayerProfileRepository> repository = std::make_shared<MemoryPlayerProfileRepository>();
    std::shared_ptr<ProfileTestsRecorder> recorder = std::make_shared<ProfileTestsRecorder>();
    // The subscriber list is made inside the function, which captures the fixture and therefore
    // must not be called after it is gone.
    std::shared_ptr<NotificationService> notifications =
        std::make_shared<NotificationService>([this] { return NotificationService::SubscriberList{recorder}; });
    // Declared last because members are initialised in order and the factory needs the repository
    // and the notifications.
    std::shared_ptr<PlayerProfileFactory> factory = std::make_shared<PlayerProfileFactory>(repository, notifications);
};

TEST_F(ProfileTests, TheNameEndsInTheIdsBase64WhicheverTableNameIsDrawn) {
    // The id's bytes start 33 22 11 00 55, as the first groups are stored lowest byte first. Cut
    // into six-bit pieces they give 12, 50, 8, 17, 0 and 5, which Base64 writes as M, y, I, R, A,
    // F.
    EXPECT_EQ(PlayerNameBuilder::IdSuffix(ProfileTestsKnownId), "MyIRAF");
    PlayerNameBuilder builder;
    std::set<std::string> drawn;
    // Names are drawn until 16 different ones have been seen; the limit of 2000 keeps a builder
    // that never yields them all from looping forever.
    for (int i = 0; i < 2000 && drawn.size() < 16; ++i) {
        const std::string name = builder.Build(ProfileTestsKnownId);
        // The last 7 characters are the '#' and the six of the suffix; what comes before is the
        // name from the table.
        ASSERT_EQ(name.substr(name.size() - 7), "#MyIRAF") << name;
        drawn.insert(name.substr(0, name.size() - 7));
    }
    EXPECT_EQ(drawn,
              std::set<std::string>(PlayerNameBuilder::DefaultNames.begin(), PlayerNameBuilder::DefaultNames.end()));
}

TEST_F(ProfileTests, CreatingAnnouncesTheProfileBeforeAndAfterStoringIt) {
    auto profile = factory->CreateAsync("vantor-1", 120, "de-DE").Result();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Id(), ProfileTestsKnownId);
    EXPECT_EQ(profile->Level, 1);
    EXPECT_EQ(profile->UtcOffset, 120);
    EXPECT_EQ(profile->Locale, "de-DE");
    ASSERT_EQ(recorder->seen.size(), 2u);
    EXPECT_EQ(recorder->seen[0].type, PlayerProfileNotificationType::Creating);
    // Creating must arrive while the repository does not have the profile yet, Created once it
    // does.
    EXPECT_FALSE(recorder->seen[0].stored);
    EXPECT_EQ(recorder->seen[1].type, PlayerProfileNotificationType::Created);
    EXPECT_TRUE(recorder->seen[1].stored);
    EXPECT_EQ(recorder->seen[1].name, profile->Name);
}

TEST_F(ProfileTests, AFailingCreatingSubscriberStoresNothing) {
    recorder->failCreating = true;
    auto creating = factory->CreateAsync("vantor-1", 0, "en");
    try {
        creating.Wait();
        ADD_FAILURE();
    } catch (const Runtime::AggregateException& error) {
        // Waiting wraps the error in an AggregateException, so the subscriber's own exception is
        // taken out and checked for its type.
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        EXPECT_THROW(std::rethrow_exception(error.InnerExceptions().front()), Runtime::InvalidOperationException);
    }
    EXPECT_EQ(repository->Get(ProfileTestsKnownId), nullptr);
    // Only Creating was announced: the failure stops both the storing and the Created notice.
    EXPECT_EQ(recorder->seen.size(), 1u);
}

TEST_F(ProfileTests, LoadingAKnownPlayerChangesOnlyOffsetAndLocale) {
    PlayerProfileLoader loader(repository, factory);
    auto created = loader.LoadAsync("vantor-1", 60, "en-GB").Result();
    auto stored = repository->Get(created->Id());
    // Moves the level away from its starting value of 1, so a load that reset it would be noticed.
    stored->Level = 7;
    repository->Update(stored);
    recorder->seen.clear();

    auto loaded = loader.LoadAsync("vantor-1", -90, "fr-FR").Result();
    // The matching id alone would prove little, since the fixed provider gives a new profile the
    // same one; the absence of notifications shows that none was created.
    EXPECT_TRUE(recorder->seen.empty()) << "no new profile";
    EXPECT_EQ(loaded->Id(), created->Id());
    EXPECT_EQ(loaded->Name, created->Name);
    EXPECT_EQ(loaded->Level, 7);
    EXPECT_EQ(loaded->UtcOffset, -90);
    EXPECT_EQ(loaded->Locale, "fr-FR");
}

TEST_F(ProfileTests, ABackendIdWithTwoProfilesFailsTheLoad) {
    for (const char* id : {"00000000-0000-0000-0000-000000000001", "00000000-0000-0000-0000-000000000002"}) {
        auto profile = std::make_shared<PlayerProfile>();
        profile->SetId(Runtime::Guid::Parse(id));
        profile->VantorId = "twice";
        repository->Create(profile);
    }
    PlayerProfileLoader loader(repository, factory);
    auto loading = loader.LoadAsync("twice", 0, "en");
    // The task has already failed when it is returned, before anything waits for it.
    EXPECT_TRUE(loading.IsFaulted());
    EXPECT_THROW(loading.Wait(), Runtime::AggregateException);
}

TEST_F(ProfileTests, NamesBreakingTheRuleAreRefusedWithoutAskingTheProfanityChecker) {
    auto profanity = std::make_shared<ProfileTestsProfanity>();
    PlayerProfileDispatcher dispatcher(repository, profanity);
    auto profile = factory->CreateAsync("vantor-1", 0, "en").Result();
    // Too short, leading space, punctuation, 16 characters, trailing space, empty, a non-ASCII
    // letter and a line break. The literal with the hex escapes is split because the following d
    // would otherwise be read as part of the escape.
    for (const std::string name : {"ab", " abc", "abc!", "abcdefghijklmnop", "abc ", "",
                                   "ab\xc3\xa7"
                                   "d",
                                   "ab\ncd"}) {
        try {
            dispatcher.SetPlayerName(profile->Id(), name);
            ADD_FAILURE() << name;
        } catch (const ::Brask::Commons::System::Security::ForbiddenException& error) {
            EXPECT_EQ(std::string(error.Message()), "Name '" + name + "' is not allowed.");
        }
    }
    EXPECT_TRUE(profanity->asked.empty());
    // The accepted names mark the limits: 3 characters, a digit and a space inside, and 15
    // characters.
    for (const std::string name : {"abc", "a1 b", "abcdefghijklmno"}) {
        EXPECT_EQ(dispatcher.SetPlayerName(profile->Id(), name)->Name, name);
    }
    EXPECT_EQ(repository->Get(profile->Id())->Name, "abcdefghijklmno");
    profanity->accept = false;
    // This name satisfies the rule, so the refusal comes from the checker, with the same exception
    // type.
    EXPECT_THROW(dispatcher.SetPlayerName(profile->Id(), "Rude Word"),
                 ::Brask::Commons::System::Security::ForbiddenException);
    // Three accepted names and the rude one; the eight that broke the rule never got this far.
    EXPECT_EQ(profanity->asked.size(), 4u);
}

TEST_F(ProfileTests, ANameAnotherProfileHoldsIsTaken) {
    auto profanity = std::make_shared<ProfileTestsProfanity>();
    PlayerProfileDispatcher dispatcher(repository, profanity);
    auto first = std::make_shared<PlayerProfile>();
    first->SetId(Runtime::Guid::Parse("00000000-0000-0000-0000-000000000001"));
    first->Name = "Korrin";
    repository->Create(first);
    auto second = std::make_shared<PlayerProfile>();
    second->SetId(Runtime::Guid::Parse("00000000-0000-0000-0000-000000000002"));
    repository->Create(second);
    try {
        dispatcher.SetPlayerName(second->Id(), "Korrin");
        ADD_FAILURE();
    } catch (const Runtime::ArgumentException& error) {
        // A taken name is an ArgumentException, unlike a forbidden one, so callers can tell the
        // two apart.
        EXPECT_EQ(std::string(error.Message()), "Name 'Korrin' is already taken.");
    }
}

TEST_F(ProfileTests, LocalTimeFollowsTheProfilesOffset) {
    const Runtime::DateTime noon(2024, 5, 6, 12, 0, 0, Runtime::DateTimeKind::Utc);
    auto profile = std::make_shared<PlayerProfile>();
    struct Case {
        int32_t offset;
        int hour;
        int minute;
    };
    // Offsets are in minutes: noon plus 120 is 14:00, noon minus 90 is 10:30.
    for (const Case& c : std::vector<Case>{{120, 14, 0}, {-90, 10, 30}}) {
        profile->UtcOffset = c.offset;
        const Runtime::DateTime local = PlayerProfileExtensions::GetLocalTime(profile, noon);
        EXPECT_EQ(local.Hour(), c.hour) << c.offset;
        EXPECT_EQ(local.Minute(), c.minute) << c.offset;
        EXPECT_EQ(PlayerProfileExtensions::GetLocalTimeOffset(profile, noon).Offset().TotalMinutes(), c.offset);
    }
    ::Brask::Commons::System::DateTimeProvider::SetUtcNow(noon);
    profile->UtcOffset = 120;
    EXPECT_EQ(PlayerProfileExtensions::GetLocalTime(profile).Hour(), 14);
    // With no time given, or an empty optional, the provider's clock is used: noon, set above,
    // plus two hours.
    EXPECT_EQ(PlayerProfileExtensions::GetLocalTime(profile, std::optional<Runtime::DateTime>{}).Hour(), 14);
    ::Brask::Commons::System::DateTimeProvider::SetUtcNow(Runtime::DateTime::MinValue());
    // The lowest date is not shifted: the result has 0 ticks even though the offset is still 120
    // minutes.
    EXPECT_EQ(PlayerProfileExtensions::GetLocalTimeOffset(profile, Runtime::DateTime::MinValue()).Ticks(), 0);
    EXPECT_THROW(PlayerProfileExtensions::GetLocalTime(nullptr), Runtime::ArgumentNullException);
}

}  // namespace
