/*
 * Checks the criteria that describe a player to a targeting profile: which ones CriteriaFactory
 * creates, in which order, and which values CustomCriteriaService sends. The fixture supplies game
 * values through the callbacks of CriteriaSources, and Profile records what reaches the backend
 * side. Several callbacks read fixture fields, so a test changes a field and asks again instead of
 * building new sources.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/consent/TargetingCriteria.h"
#include "backend/session/TEZRACloud.h"
#include "engine/PlayerPrefs.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonValue.h"

namespace {

namespace T = Brask::Tezra;
namespace A = T::Analytics;
using A::CriteriaType;

// Records each field as JSON text in the order of arrival. Strings therefore keep their quotes in
// the expected values, as in "\"prod\"", and a float of zero reads "0.0".
class Profile final : public T::Commons::Vantor::IVantorProfile {
public:
    std::vector<std::pair<std::string, std::string>> fields;
    void SetProfileField(const std::string& name, const Runtime::Json::JsonValue& value) override {
        fields.emplace_back(name, value.Get().dump());
    }
};

struct TargetingCriteriaTest : ::testing::Test {
    // The bundle id is kept in PlayerPrefs, which is shared by the tests of a process. It is
    // deleted before and after each test so that no test sees an id stored by another.
    TargetingCriteriaTest() { Engine::PlayerPrefs::DeleteKey(A::ShopBundleTracker::PRODUCT_ID_KEY); }
    ~TargetingCriteriaTest() override { Engine::PlayerPrefs::DeleteKey(A::ShopBundleTracker::PRODUCT_ID_KEY); }

    // The game's birds: every configured one, in another order, and one nobody configured.
    std::vector<std::string> birds{"SnortleyBird", "LyssaBird", "OrangeBird", "GreenBird", "PinkBird",
                                   "BrumbleBird",  "DazizOvev", "PurpleBird", "RadirEvar", "ZoruDevu",
                                   "VudariZizu",   "DarEzid",   "LonelyBird"};
    // Empty stands for a player without a season pass.
    std::optional<Runtime::DateTime> expiration;
    Runtime::DateTime now{2026, 6, 1, 10, 0, 0, Runtime::DateTimeKind::Utc};
    std::shared_ptr<A::ShopBundleTracker> bundles = std::make_shared<A::ShopBundleTracker>();
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();

    // The callbacks that capture this read birds, expiration and now at the time of the call, so
    // later changes to the fixture are seen. They must not be called after the fixture is gone.
    A::CriteriaSources Sources() {
        A::CriteriaSources s;
        s.Environment = [] { return std::string("prod"); };
        s.TotalFlockPower = [] { return 1200; };
        s.Gems = [] { return 35; };
        s.BlackPearls = [] { return 4; };
        s.LastLevelUnlocked = [] { return 17; };
        s.ShopBundles = bundles;
        // PinkBird has a power of zero so that the update test can show that zero is sent like any
        // other value and not skipped as missing.
        s.BirdFlockpower = [](const std::string& bird) { return bird == "PinkBird" ? 0.0f : 12.5f; };
        s.CardLevel = [](const std::string&) { return 3; };
        s.SeasonPassExpiration = [this] { return expiration; };
        s.ServerNow = [this] { return now; };
        s.ClanBattleAttempts = [] { return 2; };
        s.AllBirdIds = [this] { return birds; };
        return s;
    }
    std::vector<std::string> Names(const A::CriteriaList& list) {
        std::vector<std::string> names;
        for (const auto& c : list) names.push_back(c->GetCriteriaName());
        return names;
    }
};

TEST_F(TargetingCriteriaTest, TheDefaultBirdCriteriaFollowTheGamesOrderAndDropUnknownBirds) {
    const A::CriteriaFactory factory(Sources());
    // Of the 13 birds, LonelyBird gives no criterion, and LyssaBird is missing here because it has
    // a card level instead, which leaves 11 names.
    EXPECT_EQ(Names(factory.Create(CriteriaType::BirdFlockpower)),
              (std::vector<std::string>{"SnortleyBird_flockpower", "OrangeBird_flockpower", "GreenBird_flockpower",
                                        "PinkBird_flockpower", "BrumbleBird_flockpower", "DazizOvev_flockpower",
                                        "PurpleBird_flockpower", "RadirEvar_flockpower", "ZoruDevu_flockpower",
                                        "VudariZizu_flockpower", "DarEzid_flockpower"}));
    EXPECT_EQ(Names(factory.Create(CriteriaType::CardLevel)), (std::vector<std::string>{"LyssaBird_cardlevel"}));

    // A new factory is built after the change, so the check holds whether the bird list is read in
    // the constructor or in Create.
    birds = {"LyssaBird", "GreenBird"};
    EXPECT_EQ(Names(A::CriteriaFactory(Sources()).Create(CriteriaType::BirdFlockpower)),
              (std::vector<std::string>{"GreenBird_flockpower"}))
        << "configured birds the game does not know give no criterion";
    // The cast makes a value that no criteria type is expected to have, and Create must refuse it
    // with an exception instead of returning an empty list.
    EXPECT_THROW(factory.Create(static_cast<CriteriaType>(42)), Runtime::ArgumentOutOfRangeException);
}

TEST_F(TargetingCriteriaTest, AnUpdateSendsEveryValueInTypeOrderAndSkipsNullOnes) {
    // One bird with a flock power and one with a card level keep the expected list short while
    // both kinds still appear.
    birds = {"PinkBird", "LyssaBird"};
    A::CustomCriteriaService service(std::make_shared<A::CustomCriteriaVantorProfile>(profile),
                                     A::CriteriaFactory(Sources()).Create(A::AllCriteriaTypes()));
    service.UpdateAll();
    EXPECT_EQ(profile->fields, (std::vector<std::pair<std::string, std::string>>{{"test_id", "1"},
                                                                                 {"environment", "\"prod\""},
                                                                                 {"debug_build", "false"},
                                                                                 {"flock_power", "1200"},
                                                                                 {"gems", "35"},
                                                                                 {"black_pearls", "4"},
                                                                                 {"saga_level", "17"},
                                                                                 {"PinkBird_flockpower", "0.0"},
                                                                                 {"LyssaBird_cardlevel", "3"},
                                                                                 {"seasonpass_purchased", "false"},
                                                                                 {"clan_battle_attempts", "2"}}))
        << "no stored bundle id: no shop_bundle_level";

    struct Case {
        std::string set;
        std::string sent;
    };
    // The order of the cases matters because they share one tracker. After "bundle_a", the blank
    // and the empty id must leave it in place, so "bundle_a" is sent three times before "bundle_b"
    // replaces it.
    for (const Case& c : {Case{"bundle_a", "\"bundle_a\""}, Case{"   ", "\"bundle_a\""}, Case{"", "\"bundle_a\""},
                          Case{"bundle_b", "\"bundle_b\""}}) {
        bundles->SetProductId(c.set);
        // Cleared in each round so that the size check below counts the fields of a single update.
        profile->fields.clear();
        service.UpdateCriteria(CriteriaType::ShopBundleLevel);
        ASSERT_EQ(profile->fields.size(), 1u) << c.set;
        EXPECT_EQ(profile->fields[0].second, c.sent) << "set \"" << c.set << "\"";
    }
}

TEST_F(TargetingCriteriaTest, TheSeasonPassCountsOnlyWhileItsExpirationIsAhead) {
    // The criterion is created once and asked again for each case, which also shows that it reads
    // the expiration when asked and does not keep the first value.
    const A::CriteriaList pass = A::CriteriaFactory(Sources()).Create(CriteriaType::SeasonPassPurchased);
    ASSERT_EQ(pass.size(), 1u);
    struct Case {
        std::optional<Runtime::DateTime> expiration;
        bool purchased;
    };
    // The boundary is strict: with the server time at 10:00:00, an expiration at 10:00:00 no
    // longer counts, 10:00:01 does and 09:59:59 does not.
    for (const Case& c :
         {Case{std::nullopt, false}, Case{now, false}, Case{now + Runtime::TimeSpan::FromSeconds(1), true},
          Case{now - Runtime::TimeSpan::FromSeconds(1), false}}) {
        expiration = c.expiration;
        // std::get throws if the value holds another type, so this line also checks that the
        // criterion yields a bool.
        EXPECT_EQ(std::get<bool>(pass[0]->GetCriteriaValue()), c.purchased);
    }
}

}  // namespace
