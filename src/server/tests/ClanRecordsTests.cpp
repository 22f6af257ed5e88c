// Clan records: alias keys, request validation, hub message types and the
// aggregated lobby data.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/clans/AggregatedClanData.h"
#include "server/model/clans/Clan.h"
#include "server/model/clans/ClanRequests.h"
#include "server/model/clans/HubMessages.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace {

using namespace Brask::Tezra::GameServer::Common::Models::Clans;
using namespace Brask::Tezra::GameServer::Common::Http::Clans;
using Brask::Tezra::GameServer::Common::WireJsonSettings;
using Brask::Tezra::GameServer::Common::Validation::ValidationResult;

// Turns records into parsed JSON for checks on single keys, as most tests here compare what goes
// over the wire with what the members hold. Validation tests instead pass a result through a
// shared helper that returns its messages, so they compare complete, ordered lists. Some requests
// are built from a valid baseline and then spoiled field by field, so that a finding can be traced
// to the changed field. The hub message tests look up per-type attributes and check how types are
// written and read.
nlohmann::ordered_json ClanRecordsTestsWrittenJson(const auto& record) {
    return nlohmann::ordered_json::parse(Runtime::Json::Serialize(record, WireJsonSettings));
}

// Also checks on each call that Success agrees with the messages: it must be true exactly when
// there are none. EXPECT is used because ASSERT returns without a value and so cannot stand in a
// function that returns one.
std::vector<std::string> MessagesOf(const ValidationResult& result) {
    std::vector<std::string> messages(result.ErrorMessages().begin(), result.ErrorMessages().end());
    EXPECT_EQ(result.Success, messages.empty());
    return messages;
}

// The input uses nothing but the second names, so the values can reach the members only through
// the aliases. On writing, each value appears under both names, which keeps readers of either name
// working.
TEST(ClanRecords, DeprecatedSecondNamesAreReadIntoTheirMemberAndWrittenBesideIt) {
    const Clan read = Runtime::Json::Deserialize<Clan>(
        R"({"MembersCount":7,"ClanName":"Eggs","Flockpower":40,"BaseFlockpower":30})", WireJsonSettings);
    EXPECT_EQ(read.MemberCount, 7);
    EXPECT_EQ(read.Name, "Eggs");
    EXPECT_EQ(read.FlockPower, 40);
    EXPECT_EQ(read.BaseFlockPower, 30);

    const auto json = ClanRecordsTestsWrittenJson(read);
    // The pairs must stay equal, as both keys are written from one member.
    EXPECT_EQ(json["MemberCount"], 7);
    EXPECT_EQ(json["MembersCount"], 7);
    EXPECT_EQ(json["Name"], "Eggs");
    EXPECT_EQ(json["ClanName"], "Eggs");
    EXPECT_EQ(json["FlockPower"], 40);
    EXPECT_EQ(json["Flockpower"], 40);
    EXPECT_EQ(json["BaseFlockPower"], 30);
    EXPECT_EQ(json["BaseFlockpower"], 30);

    // The current name alone is enough too.
    EXPECT_EQ(Runtime::Json::Deserialize<Clan>(R"({"MemberCount":3})", WireJsonSettings).MemberCount, 3);
}

// An unset streak or rating is left out of the JSON, and after the trip the rating is still unset
// rather than 0.
TEST(ClanRecords, AbsentOptionalsAreLeftOutAndMembersKeepTheirLastActivity) {
    Clan clan;
    clan.ClanId = Runtime::Guid::NewGuid();
    clan.ClanBattleWinRate = 0.25;
    ClanPlayer member;
    member.PlayerId = "p1";
    member.ClanRole = RoleType::CoLeader;
    member.LastActivityDate = Runtime::DateTime(2024, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
    clan.Members.push_back(member);

    const auto json = ClanRecordsTestsWrittenJson(clan);
    EXPECT_FALSE(json.contains("ClanStreak"));
    EXPECT_FALSE(json.contains("ClanRating"));
    EXPECT_EQ(json["ClanId"], clan.ClanId.ToString());
    EXPECT_EQ(json["Members"][0]["ClanRole"], "CoLeader");
    // The time is written in UTC with a Z, and no fraction appears for whole seconds.
    EXPECT_EQ(json["Members"][0]["LastActivityDate"], "2024-03-01T12:00:00Z");

    const Clan back = Runtime::Json::Deserialize<Clan>(json.dump(), WireJsonSettings);
    ASSERT_EQ(back.Members.size(), 1u);
    EXPECT_EQ(back.Members[0].PlayerId, "p1");
    EXPECT_EQ(back.Members[0].ClanRole, RoleType::CoLeader);
    EXPECT_EQ(back.Members[0].LastActivityDate, member.LastActivityDate);
    EXPECT_EQ(back.ClanBattleWinRate, 0.25);
    EXPECT_FALSE(back.ClanRating.has_value());
    EXPECT_EQ(Clan::InitialRating, 0);
}

// Baseline that passes every check: the name has 8 characters within 3 to 15, the description is
// short, and the banner is not negative. Tests change single fields of it, so it has to stay valid
// when the limits change.
CreateClanRequest ValidCreateRequest() {
    CreateClanRequest request;
    request.ClanName = "Feathers";
    request.Description = "We fling.";
    request.Banner = 4;
    return request;
}

// All findings are collected, not just the first, and their order is part of what is checked. The
// whole list is compared, so a finding about the empty tag or region would fail the test.
TEST(ClanRequestValidation, CreateReportsNameDescriptionAndBannerInThatOrder) {
    CreateClanRequest request = ValidCreateRequest();
    EXPECT_TRUE(MessagesOf(request.Validate()).empty());

    // Each value lies just outside its limit: 2 characters against a minimum of 3, 91 against a
    // maximum of 90, and -1 against 0.
    request.ClanName = "Ab";
    request.Description = std::string(91, 'd');
    request.Banner = -1;
    // Tag, AutoJoin and RegionId are not checked.
    request.Tag = "";
    request.RegionId = "";
    EXPECT_EQ(MessagesOf(request.Validate()),
              (std::vector<std::string>{"ClanName has invalid range (3, 15) was 2",
                                        "Description has invalid range (0, 90) was 91",
                                        "Banner has invalid range (0, 2147483647) was -1"}));

    request.ClanName.clear();
    // An empty name gets a message without the "was" part. Just the first message is taken, since
    // the description and banner are still invalid and add their own.
    EXPECT_EQ(MessagesOf(request.Validate()).front(), "ClanName has invalid range (3, 15)");
}

// The length is measured after trimming: the second case has 94 characters, but 90 remain without
// the blanks, so it passes. Create and update requests must agree on this rule, so each case runs
// through both.
TEST(ClanRequestValidation, DescriptionLengthIgnoresSurroundingBlanks) {
    struct Case {
        std::string description;
        bool passes;
    };
    const std::vector<Case> cases{
        {std::string(90, 'x'), true},
        {"  " + std::string(90, 'x') + "  ", true},
        {std::string(91, 'x'), false},
        {"", true},
    };
    for (const Case& c : cases) {
        CreateClanRequest create = ValidCreateRequest();
        create.Description = c.description;
        EXPECT_EQ(create.Validate().Success, c.passes) << '"' << c.description << '"';

        UpdateClanRequest update;
        update.Description = c.description;
        EXPECT_EQ(update.Validate().Success, c.passes) << '"' << c.description << '"';
    }
}

TEST(ClanRequestValidation, UpdateChecksDescriptionThenBanner) {
    UpdateClanRequest request;
    request.Description = std::string(95, 'd');
    request.Banner = -5;
    EXPECT_EQ(MessagesOf(request.Validate()),
              (std::vector<std::string>{"Description has invalid range (0, 90) was 95",
                                        "Banner has invalid range (0, 2147483647) was -5"}));
}

// A fresh request holds 0 for both counts and is therefore invalid until they are set. Both bounds
// are inclusive: 1 and 50 pass, 51 does not.
TEST(ClanRequestValidation, SearchChecksBothMemberCounts) {
    SearchClansRequest request;
    EXPECT_EQ(MessagesOf(request.Validate()), (std::vector<std::string>{"MinMembers has invalid range (1, 50) was 0",
                                                                        "MaxMembers has invalid range (1, 50) was 0"}));

    request.MinMembers = 1;
    request.MaxMembers = 50;
    EXPECT_TRUE(MessagesOf(request.Validate()).empty());

    request.MaxMembers = 51;
    EXPECT_EQ(MessagesOf(request.Validate()), std::vector<std::string>{"MaxMembers has invalid range (1, 50) was 51"});
}

// Calls the validation through the base interface with a context and compares it with the direct
// call. The default search request is used because it has two findings, so the test does not
// merely compare two empty lists.
TEST(ClanRequestValidation, TheValidatorInterfaceGivesTheSameFindings) {
    struct NoServices : Brask::Tezra::GameServer::Common::Validation::IValidationContext {
        // Returns no service at all, which shows that this validation works without one.
        std::shared_ptr<void> ResolveService(const std::type_info&) override { return nullptr; }
    } context;
    SearchClansRequest search;
    Brask::Tezra::GameServer::Common::Validation::IValidator& validator = search;
    EXPECT_EQ(MessagesOf(validator.Validate(context)), MessagesOf(search.Validate()));
}

TEST(ClanRequests, SearchLeavesAbsentFiltersOut) {
    SearchClansRequest request;
    auto json = ClanRecordsTestsWrittenJson(request);
    EXPECT_FALSE(json.contains("AutoJoin"));
    EXPECT_FALSE(json.contains("MinRating"));

    // False is a real filter value and must be written; only an unset filter is left out.
    request.AutoJoin = false;
    request.MinRating = 1200;
    json = ClanRecordsTestsWrittenJson(request);
    EXPECT_EQ(json["AutoJoin"], false);
    EXPECT_EQ(json["MinRating"], 1200);
}

// Lists each type with its number of parameters and whether a client may post it. The first five
// are open to clients, the other six are not. A new type needs an attribute and a row here.
TEST(ClanHubMessages, EachTypeCarriesItsParameterCountAndPostingRight) {
    struct Case {
        HubMessageType type;
        int32_t params;
        bool client;
    };
    const std::vector<Case> cases{
        {HubMessageType::CompletedHatSet, 0, true},    {HubMessageType::CompleteArenaWinningStreak, 0, true},
        {HubMessageType::ObtainLegendaryHat, 0, true}, {HubMessageType::StarRankMilestone, 1, true},
        {HubMessageType::RezidEdUrereru, 1, true},     {HubMessageType::ClanCreated, 0, false},
        {HubMessageType::MemberJoined, 0, false},      {HubMessageType::MemberLeft, 0, false},
        {HubMessageType::MembersPromoted, 0, false},   {HubMessageType::MembersKicked, 0, false},
        {HubMessageType::SignedUpForBattle, 1, false},
    };
    for (const Case& c : cases) {
        const HubMessageTypeAttribute* attribute = HubMessageTypeAttributes::GetAttribute(c.type);
        // The pointer is dereferenced next, so a type without an attribute ends the test here and
        // prints its number.
        ASSERT_NE(attribute, nullptr) << static_cast<int32_t>(c.type);
        EXPECT_EQ(attribute->NumberOfHubParams, c.params) << static_cast<int32_t>(c.type);
        EXPECT_EQ(attribute->ClientHubMessage, c.client) << static_cast<int32_t>(c.type);
    }
    // 10 is the highest type in the table, so 11 and -1 lie just outside it. Unknown values give
    // null, and callers have to check for that.
    EXPECT_EQ(HubMessageTypeAttributes::GetAttribute(static_cast<HubMessageType>(11)), nullptr);
    EXPECT_EQ(HubMessageTypeAttributes::GetAttribute(static_cast<HubMessageType>(-1)), nullptr);
}

TEST(ClanHubMessages, TypeTravelsByNameAndTimeKeepsMilliseconds) {
    HubMessageRequest request;
    request.Type = HubMessageType::StarRankMilestone;
    request.Param = {"player-1", "12"};
    // Compares the raw text, so the order of members and the absence of spaces count as well.
    EXPECT_EQ(Runtime::Json::Serialize(request, WireJsonSettings),
              R"({"Param":["player-1","12"],"Type":"StarRankMilestone"})");

    const auto response = Runtime::Json::Deserialize<HubMessageResponse>(
        R"({"Param":["p"],"Type":10,"Time":1718000000123})", WireJsonSettings);
    EXPECT_EQ(response.Type, HubMessageType::SignedUpForBattle);
    // The value is far beyond the range of 32 bits, so the member must be a 64-bit count for the
    // last digits to survive.
    EXPECT_EQ(response.Time, 1718000000123);
    EXPECT_EQ(response.Param, std::vector<std::string>{"p"});
}

// A pair has no member names of its own in JSON, so its halves are written as Item1, the list of
// events, and Item2, the states keyed by event id. Both keys are part of the wire format.
TEST(ClanAggregatedData, EventInfosTravelAsAPairOfEventsAndStates) {
    const Runtime::Guid eventId = Runtime::Guid::NewGuid();
    AggregatedClanData data;
    data.IsEnlisted = true;
    ClanEvent event;
    event.Id = eventId;
    event.Type = ClanEventType::Battle;
    data.EventInfos.first.push_back(event);
    // Indexing creates the inner map for this event on first use, so no entry has to be added
    // beforehand.
    data.EventInfos.second[eventId]["IsRegistered"] = true;

    const auto json = ClanRecordsTestsWrittenJson(data);
    EXPECT_FALSE(json.contains("Clan"));
    EXPECT_EQ(json["EventInfos"]["Item1"][0]["Id"], eventId.ToString());
    EXPECT_EQ(json["EventInfos"]["Item1"][0]["Type"], "Battle");
    EXPECT_EQ(json["EventInfos"]["Item2"][eventId.ToString()]["IsRegistered"], true);

    const auto back = Runtime::Json::Deserialize<AggregatedClanData>(json.dump(), WireJsonSettings);
    EXPECT_TRUE(back.IsEnlisted);
    ASSERT_EQ(back.EventInfos.first.size(), 1u);
    EXPECT_EQ(back.EventInfos.first[0].Type, ClanEventType::Battle);
    // Looks the flag up by the constant, which ties it to the literal "IsRegistered" that was
    // stored above.
    EXPECT_TRUE(back.EventInfos.second.at(eventId).at(ClanBattleEvent::EventStateIsRegisteredKey));
}

}  // namespace
