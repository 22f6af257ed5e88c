// Writes the seed inputs of every fuzz target into corpus/<target>/: the
// binary ones through the project's own writers (image encoders of the
// engine tests, the bundle writer, the serializers, the key store), the
// JSON ones from records filled as the tests fill them, the texts as the
// tests write them. Run by hand after a format changes:
//     build-fuzz/fuzz/fuzz_make_seeds fuzz/corpus

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "commons/assets/AssetBundle.h"
#include "commons/blueprints/BlueprintUpdates.h"
#include "commons/crypto/LinuxAesKeyStore.h"
#include "commons/filesystem/EncryptedFileSystem.h"
#include "commons/serialization/BinarySerializer.h"
#include "commons/serialization/GZipBinarySerializer.h"
#include "engine/tests/ImageTestSupport.h"
#include "runtime/File.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/clans/ClanLeague.h"
#include "server/model/common/EventConfig.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/common/Obfuscator.h"
#include "server/model/runs/ServerLocalNotification.h"
#include "server/model/events/Event.h"
#include "server/model/events/ScheduledEventsResponse.h"
#include "server/model/players/PlayerResponses.h"
#include "server/ports/season_pass/SeasonPassBlueprint.h"
#include "backend/config/VersionInformation.h"
#include "player/config/GameMasterData.h"
#include "player/sections/game/birds/config/BirdAbilityConfiguration.h"
#include "player/controller/PrivateProfileLocalCache.h"
#include "player/document/PlayerData.h"
#include "player/storage/FileSystem.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "server/client/http/OfflineModeConfiguration.h"
#include "tezra/BuildPaths.h"
#include "ui/core/UI.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
namespace Events = Brask::Tezra::GameServer::Common::Models::Events;
namespace Models = Brask::Tezra::GameServer::Common::Models;
namespace Http = Brask::Tezra::GameServer::Common::Http;
using Brask::Tezra::GameServer::Common::WireJsonSettings;

namespace {

// The corpus folder. main sets it from its argument before the first writer runs, and the byte
// form of Write puts every target's folder beneath it.
fs::path g_root;

// Stores one seed as <root>/<target>/<name>. The folder is made when needed, and a file of the
// same name is replaced, so a second run refreshes the corpus in place; a seed that has been
// renamed here leaves its old file behind.
void Write(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path folder = g_root / target;
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies by the view's length, not up to a terminator, so a NUL inside a text reaches the file.
// The localization seed that holds both forms depends on this, as do some of the number seeds.
void Write(const std::string& target, const std::string& name, std::string_view text) {
    Write(target, name, std::vector<uint8_t>(text.begin(), text.end()));
}

// Puts a selector byte before a text, for targets whose first byte chooses what the rest is read
// as. Prefixed(1, "{}") gives the three bytes 01 7B 7D. The number has to agree with the choice
// made in the target, or the seed is read as another kind of record.
std::vector<uint8_t> Prefixed(uint8_t first, std::string_view rest) {
    std::vector<uint8_t> bytes{first};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// Builds one event for each registered kind, up to four, each with its prototype's configuration.
// Events_ writes the result as wire JSON and Serialized writes the same records through the binary
// serializers.
Http::Events::ScheduledEventsResponse SomeEvents() {
    Http::Events::ScheduledEventsResponse response;
    for (Events::EventType type : Events::Event::GetEventTypes<Events::EventConfiguration>()) {
        const auto& entry = Events::Event::Registry().Get(type);
        Events::Event event;
        event.SetId(Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"));
        event.Type = type;
        event.StartDate = Runtime::DateTime(2024, 3, 1, 8, 30, 0, Runtime::DateTimeKind::Utc);
        event.EndDate = Runtime::DateTime(2024, 3, 8, 8, 30, 0, Runtime::DateTimeKind::Utc);
        event.GracePeriod = Runtime::TimeSpan::FromHours(2);
        // The configuration goes in as text, so it becomes a string inside the outer answer.
        // json_events reads it in the same two stages: first the response, then Data through the
        // registry entry of the event's type.
        event.Data = entry.Serialize(*entry.Prototype);
        event.IsEnabled = true;
        event.TargetPlatform = "Android";
        response.ScheduledEvents.push_back(event);
        // Tested after the push, so the fourth event is kept. With fewer than four kinds
        // registered the loop simply runs out.
        if (response.ScheduledEvents.size() == 4) break;
    }
    return response;
}

// Numbers the kinds in the order GetEventTypes gives them, the same order in which json_events
// fills its own list, so the byte before a configuration picks the kind that wrote it: byte 3
// leads to entry 3. json_events takes a first byte for a kind only while it is below ' ', which is
// 32, so the scheme covers indexes 0 to 31.
void Events_() {
    int index = 0;
    for (Events::EventType type : Events::Event::GetEventTypes<Events::EventConfiguration>()) {
        const auto& entry = Events::Event::Registry().Get(type);
        Write("json_events", "kind_" + std::to_string(index),
              Prefixed(static_cast<uint8_t>(index), entry.Serialize(*entry.Prototype)));
        ++index;
    }
    // No selector byte here: the text opens with a brace, which is above ' ', so json_events reads
    // it as a whole response.
    Write("json_events", "scheduled", Runtime::Json::Serialize(SomeEvents(), WireJsonSettings));
    // A literal answer, so it does not follow changes to the record types as the serialized seeds
    // do. The backslashes belong to the JSON: Data is a string holding a second JSON text, whose
    // quotes have to be escaped. The raw literal passes them on untouched.
    Write("json_events", "tests_chest",
          R"({"ScheduledEvents":[{"Id":{"Value":"0f8fad5b-d9cb-469f-a165-70867728950e"},"Type":"FeatherFrenzyEvent",)"
          R"("StartDate":"2024-01-01T00:00:00Z","EndDate":"2024-01-02T00:00:00Z","GracePeriod":"01:00:00",)"
          R"("Data":"{\"MultiRollAmount\":null,\"Prices\":[7],\"HeaderLocalizationKey\":\"chest.header\"}",)"
          R"("IsEnabled":true,"TargetPlatform":"","IsPersonal":false}]})");
}

void Players() {
    // The selectors in this function follow the switch in json_players: 0 is the player, 1 the
    // public player, 2 the query and 3, by way of default, the personal data.
    Write("json_players", "player",
          Prefixed(0, R"({"Player":{"Id":"p-1","Name":"Birdy","Age":30,"HiddenFlockpower":40,"ClanRole":"CoLeader",)"
                      R"("ClientSettings":{"Avatar":7},"FacebookId":null,"CustomerId":"cust-9"}})"));
    Http::Players::PublicPlayerResponse publicPlayer;
    // Fills the optional player with a record of default values. Left unset, the answer would hold
    // none of the player's own fields for mutations to work on.
    publicPlayer.Player.emplace();
    Write("json_players", "public_player", Prefixed(1, Runtime::Json::Serialize(publicPlayer, WireJsonSettings)));
    Http::Players::QueryPlayersResponse query;
    query.Players.resize(2);
    Write("json_players", "query", Prefixed(2, Runtime::Json::Serialize(query, WireJsonSettings)));
    Write("json_players", "personal",
          Prefixed(3, R"({"Data":{"Name":"Birdy","Age":30,"Nested":{"a":[1,2.5,null,true]}}})"));
    Http::Players::PlayerResponse full;
    full.Player.emplace();
    Write("json_players", "player_full", Prefixed(0, Runtime::Json::Serialize(full, WireJsonSettings)));
}

// The selectors follow json_blueprint_updates, where 0 reads event configurations by text id, 1
// clan leagues by GUID and 4 season passes by GUID.
void Blueprints() {
    Brask::Commons::Blueprints::Updates::BlueprintUpdates<Models::Configs::EventConfig, std::string> configs;
    configs.UpdatedItems.emplace();
    for (const char* id : {"a", "b"}) {
        auto item = std::make_shared<Models::Configs::EventConfig>();
        item->SetId(id);
        configs.UpdatedItems->push_back(item);
    }
    configs.AllItemInfos.emplace();
    // The full id list differs from the sent records in two ways: it runs b, a where the records
    // run a, b, and it names d, for which no record comes. The merge therefore meets both a change
    // of order and an id without a record.
    for (const char* id : {"d", "b", "a"}) configs.AllItemInfos->push_back({id});
    Write("json_blueprint_updates", "event_configs", Prefixed(0, Runtime::Json::Serialize(configs, WireJsonSettings)));
    // Without UpdatedItems the target hands the merge a null pointer in place of a record list, a
    // path the seed above does not take.
    Write("json_blueprint_updates", "infos_only", Prefixed(0, R"({"AllItemInfos":[{"Id":"a"},{"Id":"d"}]})"));
    Brask::Commons::Blueprints::Updates::BlueprintUpdates<Models::Clans::ClanLeague, Runtime::Guid> leagues;
    leagues.UpdatedItems.emplace();
    auto league = std::make_shared<Models::Clans::ClanLeague>();
    league->SetId(Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"));
    league->LeagueName = "Gold";
    leagues.UpdatedItems->push_back(league);
    // A null among the records, next to a real one, so the reader and the merge both meet an empty
    // entry in the list.
    leagues.UpdatedItems->push_back(nullptr);
    Write("json_blueprint_updates", "leagues", Prefixed(1, Runtime::Json::Serialize(leagues, WireJsonSettings)));
    Brask::Commons::Blueprints::Updates::BlueprintUpdates<Brask::Tezra::SeasonPass::Blueprints::SeasonPassBlueprint,
                                                          Runtime::Guid>
        seasons;
    seasons.UpdatedItems.emplace();
    auto season = std::make_shared<Brask::Tezra::SeasonPass::Blueprints::SeasonPassBlueprint>();
    season->SetId(Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"));
    season->SeasonName = "Spring";
    // emplace_back returns the new element, so each of these lines adds one entry and sets one
    // field in it. Every nested list gets a single entry, which gives mutations a record of each
    // kind to change.
    season->Tiers.emplace_back().TierNumber = 1;
    season->Quests.emplace_back().GameActionId = "CompleteGRX";
    season->PassiveRewards.emplace_back().Name = "Aim";
    season->SeasonEndChests.emplace_back().FreeMultiplier = 1.5;
    seasons.UpdatedItems->push_back(season);
    // The target tests for 4 before it looks at odd and even. By parity alone 4 would be read as
    // event configurations.
    Write("json_blueprint_updates", "seasons", Prefixed(4, Runtime::Json::Serialize(seasons, WireJsonSettings)));
}

void Texts() {
    // Each entry is a target and its seed texts. Texts with an embedded NUL are built from a
    // literal and a length, because a plain literal would end at the NUL: three bytes and
    // "-1234567" make 11 bytes. Some literals are split after a hex escape, since the escape takes
    // in every hex digit that follows; "\x01" joined to "0f8f" would be read as one larger number.
    const std::vector<std::pair<std::string, std::vector<std::string>>> texts = {
        {"datetime",
         {"2020-11-01T05:30:00Z", "2020-11-01T01:30:00-04:00", "0001-01-01T00:00:00+01:00", "2024-05-02T10:00:00.5Z",
          "yyyy-MM-dd HH:mm zzz\n2020-07-01 12:00 +02:00", "dd/MM/yyyy hh:mm:ss tt\n29/02/2024 11:59:58 PM",
          "o\n2024-02-29T23:59:58.1234567Z", "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'\nThu, 29 Feb 2024 23:59:58 GMT"}},
        {"timespan", {"01:00:00", "-1.02:03:04.5670000", "10675199.02:48:05.4775807", "00:00:00.0000001", "5"}},
        {"guid",
         {"\x01"
          "0f8fad5b-d9cb-469f-a165-70867728950e",
          "\x05"
          "98500190d23cb04fd6963f7d28e17f72",
          "\x02{0f8fad5b-d9cb-469f-a165-70867728950e}", "\x03(0f8fad5b-d9cb-469f-a165-70867728950e)",
          "\x04{0x1, 0X2 ,0x3,{0x4,0x5,0x6,0x7,0x8,0x9,0xa,0xB}}"}},
        {"numbers",
         {std::string("\x07\x07\x00", 3) + "-1234567", std::string("\x01\xff\x01", 3) + "-1.234,5e3",
          std::string("\x02\x6f\x00", 3) + "1\u202F234,5", std::string("\x07\x07\x02", 3) + "7fffFFFF",
          std::string("\x07\xff\x01", 3) + "($79,228,162,514,264,337,593,543,950,335.00)",
          std::string("\x07\xa7\x00", 3) + "3.4028235E+38", std::string("\x07\xa7\x00", 3) + "-NaN"}},
        {"format",
         {"\x02{0} coins, {1:N2}, {2,10:F3}|{3,-8}|", "\x01{6:C} {7:yyyy-MM-dd HH:mm:ss} {8:c} {9:B}",
          "\x02{{literal}} {4} {5} {10} {0:X8} {1:E3} {2:0.00#;(0.00);zero}", "\x01{7:o} {8:g} {0:#,##0} {2:P1}",
          "\x02{0 coins", "\x02{99}"}},
        {"localization",
         {"KEY,c0,c1,c2,c3,English,c5,c6,Simplified Chinese,French\n"
          "Abbreviation-ThousandsK,,,,,K,,,\xE5\x8D\x83,k\n"
          "Coins,,,,,{0} coins,,,{0} \xE9\x87\x91\xE5\xB8\x81,\n"
          "Broken,,,,,{0 coins,,,,\n"
          "Quoted,,,,,\"Line one\nline \"\"two\"\", {2}\",,,,\r\n",
          std::string("KEY,English\nCoins,{0} coins\n") + '\0' + "Coins = {0:N0} M\xC3\xBCnzen\nPadded = {0,1000}\n"}},
        {"url",
         {"a=1&b=x+y", "?name=%E2%82%AC%20&b=%u20AC&&c", "https://user@Game.Example.COM:443/a/./b/../c?q=%41#f",
          "../../x/y?z", "//other.host/p", "http://[::1]:8080/path with space", "mailto:x@y"}},
        {"base64", {"", "Zg==", "Zm8=", "Zm9v", "Zm9v YmFy\r\n", "AAECAwQFBgcICQoLDA0ODw=="}},
        {"crash_filter",
         {R"({"CollectScreenshot":true,"NumAnalyticsEntries":5,"RegexPatterns":["^NullReference.*","(a+)+$","[unclosed"]})",
          "^Timeout\nObject.*disposed\nTimeout while waiting", "(a|aa)+$\naaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"}},
        {"deep_link",
         {"brask://liveopscard?eventId=abc&feature=Shop", "app://liveopscard?EventId=a&eventid=b%20c?second=1",
          "app://liveopscard?", "app://other?eventId=x", "liveopscard?=&=x&feature"}},
        {"custom_json_ad",
         {R"({"Title":"Spring sale","Priority":3,"Weight":0.5,"Enabled":true,"Image":"ads/spring.png",)"
          R"("Buttons":[{"Label":"Open","Url":"https://example.com/a?b=1"}],"Texts":{"en":"Hello","fr":"Bonjour"}})",
          R"({"title":"case","PRIORITY":"3","Image":null,"Buttons":[{}],"Texts":[]})", "[[[[[[[[]]]]]]]]",
          "{\"Title\":\"\xff\"}"}},
    };
    // A seed's file name is its place in the list, so a text inserted in the middle renames those
    // after it. Adding at the end keeps the existing names.
    for (const auto& [target, seeds] : texts) {
        for (size_t i = 0; i < seeds.size(); ++i) Write(target, "seed_" + std::to_string(i), seeds[i]);
    }
}

// The PNG seeds differ in colour type, bit depth, interlacing and transparency, so each leads the
// decoder through another conversion. The pixel bytes given must match width, height, channels and
// depth.
void Images() {
    using namespace ImageTestSupport;
    Write("png", "rgba_2x2", TwoByTwoRgbaPng());
    Write("png", "grey_1x1", EncodePng({1, 1, 8, PNG_COLOR_TYPE_GRAY, false, {7}, {}, {}, {}}));
    // Two pixels, palette entries 0 and 1, red and blue. The transparency list has one value, so
    // red gets alpha 128 and blue, having none, is opaque by the PNG rules.
    Write("png", "palette_trns",
          EncodePng({2, 1, 8, PNG_COLOR_TYPE_PALETTE, false, {0, 1}, {{255, 0, 0}, {0, 0, 255}}, {128}, {}}));
    // 16 pixels of three channels at two bytes each, 96 bytes in all.
    std::vector<uint8_t> rgb16(4 * 4 * 6);
    // The cast wraps the pattern at 256: i = 36 gives 252 and i = 37 gives 259, stored as 3.
    for (size_t i = 0; i < rgb16.size(); ++i) rgb16[i] = static_cast<uint8_t>(i * 7);
    Write("png", "rgb16_interlaced", EncodePng({4, 4, 16, PNG_COLOR_TYPE_RGB, true, rgb16, {}, {}, {}}));
    // Four pixels with a grey and an alpha byte each, hence eight values.
    Write("png", "grey_alpha",
          EncodePng({2, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}, {}}));
    png_color_16 key{};
    // The transparent grey level. At two bits a pixel the byte 0x1b is 00 01 10 11, so the four
    // pixels are the levels 0, 1, 2, 3 and the key matches the second one.
    key.gray = 1;
    Write("png", "grey2_key", EncodePng({4, 1, 2, PNG_COLOR_TYPE_GRAY, false, {0x1b}, {}, {}, key}));
    // image_cache takes an opaque-format choice of its own from the same helpers: it compares
    // pixels after a second encoding, so a picture with partial alpha belongs beside the plain
    // RGBA one.
    Write("image_cache", "rgba_2x2", TwoByTwoRgbaPng());
    Write("image_cache", "palette_trns",
          EncodePng({2, 1, 8, PNG_COLOR_TYPE_PALETTE, false, {0, 1}, {{255, 0, 0}, {0, 0, 255}}, {128}, {}}));
    std::vector<uint8_t> rgb(16 * 16 * 3);
    // Values run from 0 to 250: i = 20 gives 260 % 251, which is 9. The pattern repeats after 251
    // bytes while a row is 48 bytes long, so neighbouring rows differ.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>((i * 13) % 251);
    Write("jpeg", "rgb_16", EncodeJpeg(16, 16, 3, rgb));
    Write("jpeg", "rgb_16_progressive", EncodeJpeg(16, 16, 3, rgb, true));
    Write("jpeg", "grey_8", EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 77)));
}

void Serialized() {
    Brask::Commons::System::Serialization::Binary::BinarySerializer plain;
    Brask::Commons::System::Serialization::Binary::GZipBinarySerializer gzip;
    // Puts the selector before the serialized bytes. The low bit tells the packing, 0 for plain
    // and 1 for gzip; the pairs 0 and 1 hold events, 2 and 3 players.
    auto write = [](const std::string& name, uint8_t pick, const std::vector<uint8_t>& bytes) {
        std::vector<uint8_t> seed{pick};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        Write("binary_serializer", name, seed);
    };
    const auto events = SomeEvents();
    Http::Players::QueryPlayersResponse players;
    players.Players.resize(2);
    write("events_plain", 0, plain.Serialize(events));
    write("events_gzip", 1, gzip.Serialize(events));
    write("players_plain", 2, plain.Serialize(players));
    write("players_gzip", 3, gzip.Serialize(players));
}

void Bundles() {
    // One path in the system's temporary folder serves both archives, as WriteArchive writes to a
    // path and returns no bytes here. Each archive must be read back before the next one is
    // written over it, and the file is removed at the end.
    const fs::path temporary = fs::temp_directory_path() / "fuzz_seed_bundle";
    auto bytes = [](std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    // The third asset has a name and no bytes, so an entry of length zero stands beside entries
    // with content.
    Brask::Frameworks::Assets::AssetBundles::AssetBundle::WriteArchive(
        temporary.string(), {{"assets/towers/level_01.json", bytes(R"({"pigs":3})")},
                             {"assets/text/Readme.txt", bytes("hello")},
                             {"empty", {}}});
    Write("bundle_archive", "three_assets", Runtime::File::ReadAllBytes(temporary.string()));
    // An archive without assets, the smallest one the writer makes.
    Brask::Frameworks::Assets::AssetBundles::AssetBundle::WriteArchive(temporary.string(), {});
    Write("bundle_archive", "no_assets", Runtime::File::ReadAllBytes(temporary.string()));
    fs::remove(temporary);
}

// Sealed with the fixed key that fuzz_encrypted_area keeps (0x00 .. 0x1f).
void Sealed() {
    namespace FileSystem = Brask::Frameworks::FileSystem;
    // A throwaway key folder for this function alone; the whole folder is deleted once the last
    // seed is sealed.
    const fs::path keys = fs::temp_directory_path() / "fuzz_seed_keys";
    fs::create_directories(keys);
    // permissions replaces the whole mode by default, so this also takes away access for the group
    // and others. The key file below is narrowed in the same way to reading and writing by its
    // owner.
    fs::permissions(keys, fs::perms::owner_all);
    // The key is fixed and not random, because the target has to open these seeds in later runs. A
    // change to one byte here without the same change there leaves it unable to decipher them.
    std::vector<uint8_t> key(32);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i);
    // The alias names the key file and is also what seal asks the store for, so both uses have to
    // stay the same constant.
    const fs::path keyFile = keys / (std::string(FileSystem::EncryptedFileSystem::KEY_ALIAS) + ".key");
    Runtime::File::WriteAllBytes(keyFile.string(), key);
    fs::permissions(keyFile, fs::perms::owner_read | fs::perms::owner_write);
    Brask::Frameworks::Security::Cryptography::LinuxAesKeyStore store(keys.string());
    auto seal = [&store](std::string_view text) {
        return store.Encrypt(FileSystem::EncryptedFileSystem::KEY_ALIAS,
                             std::vector<uint8_t>(text.begin(), text.end()));
    };
    Write("encrypted_area", "state", seal(R"({"Floor":3,"Rewards":[{"Type":"HardCurrency","Quantity":5}]})"));
    Write("encrypted_area", "empty", seal(""));
    // Deciphers like the other two but gives a text that is no JSON, so the failure comes in the
    // parser and not in the cipher.
    Write("encrypted_area", "not_json", seal("plain"));
    fs::remove_all(keys);
}

// The same prefix for byte vectors. It is declared here, so only the functions below can call it;
// the ones above see just the text form.
std::vector<uint8_t> Prefixed(uint8_t first, const std::vector<uint8_t>& rest) {
    std::vector<uint8_t> bytes{first};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// The player document as the game writes it, whole and section by section
// (form 2 + the section's place among the keys), and level-score texts.
void PlayerDocument() {
    // Form 0 carries a whole document. The first one is a newly made player, the second one has a
    // wallet, progress and three level scores filled in.
    PlayerData fresh;
    Write("player_document", "fresh", Prefixed(0, fresh.GetCombinedPlayerDataJson()));
    PlayerData played;
    played.Wallet->Gems = 40;
    played.PlayerProgress->PigsPopped = 12;
    for (const char* level : {"1-1", "1-2", "2-7"}) {
        auto score = std::make_shared<Brask::Tezra::Player::LevelScore>();
        score->LevelID = level;
        score->Score = 34000;
        score->Stars = 3;
        score->TimesCompleted = 2;
        played.PlayerProgress->NewLevelScores.Add(score);
    }
    // Brings the added scores into RawData, which the scores seed further down takes directly. It
    // has to come after the last Add.
    played.PlayerProgress->NewLevelScores.SaveScoresToRawData();
    const std::string combined = played.GetCombinedPlayerDataJson();
    Write("player_document", "played", Prefixed(0, combined));
    // The combined document is an object whose values are themselves strings, one text for each
    // section. That is why get<std::string> gives a section's content without the outer quotes and
    // escapes.
    const auto texts = nlohmann::ordered_json::parse(combined);
    const auto& keys = PlayerData::GetAllKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto found = texts.find(keys[i].first);
        // A key the document lacks is skipped, but its place still counts: if key 1 is absent, key
        // 2 keeps the selector 4. Counting only the sections found would move every later one to
        // the wrong reader.
        if (found == texts.end()) continue;
        Write("player_document", "section_" + keys[i].first,
              Prefixed(static_cast<uint8_t>(2 + i), found->get<std::string>()));
    }
    Write("player_document", "scores", Prefixed(1, played.PlayerProgress->NewLevelScores.RawData));
    // Has an x among the numbers and names level 1-1 twice, so reading meets both a value that is
    // no number and a repeated level.
    Write("player_document", "scores_broken",
          Prefixed(1, std::string_view("1-1;1;x;3;2;0;1-1;0;5;1;1;0;1-3;1;2;3;4;5")));
}

void MasterConfiguration() {
    using Brask::Tezra::Player::GameMasterData;
    Write("master_configuration", "defaults", GameMasterData().ToJson());
    // A bird-power override in full, so that mutations reach its nested records.
    GameMasterData withOverride;
    // The override is optional and starts unset; it has to be created before the next statement
    // reaches into it.
    withOverride.BirdAbilityConfiguration->LyssaOverrideConfiguration.emplace();
    withOverride.BirdAbilityConfiguration->LyssaOverrideConfiguration->absorbConfiguration
        .absorbAreaColliderOverride = {true, {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}}};
    Write("master_configuration", "bird_ability_override", withOverride.ToJson());
    // Read from the source tree whose path was compiled in, so the program needs that tree in
    // place when it runs.
    const std::vector<uint8_t> shipped = Runtime::File::ReadAllBytes(
        std::string(TEZRA_SOURCE_DIR) + "/src/player/tests/data/DefaultGameMasterData.json");
    Write("master_configuration", "shipped_defaults", shipped);
    // Each section of it on its own, so that a mutation reaches one section's reader quickly.
    const auto document = nlohmann::ordered_json::parse(shipped.begin(), shipped.end());
    // Each top-level member is wrapped in an object under its own key, so the reader sees the
    // usual shape with all other sections absent: {"A":1,"B":2} gives section_A with {"A":1} and
    // section_B with {"B":2}.
    for (const auto& [key, value] : document.items()) {
        nlohmann::ordered_json one = nlohmann::ordered_json::object();
        one[key] = value;
        Write("master_configuration", "section_" + key, one.dump());
    }
}

// A save folder written by the device store itself: the index it made and
// one value, enciphered and plain (see device_save.cpp for the layout).
void DeviceSave() {
    using Brask::Tezra::Player::Storage::LocalClientStorageProvider;
    const std::string key = "CombinedPlayerData";
    // Saves one value through a new store over an empty in-memory file system, then takes the raw
    // files from it. A new file system for each call keeps one seed's index free of another's
    // entries.
    auto folder = [&](bool encrypted, const std::string& value) {
        // Kept in a shared pointer because the store works on it while this function later reads
        // the files from the same object.
        auto files = std::make_shared<MemoryFileSystemImpl>();
        LocalClientStorageProvider store(std::make_shared<FileSystem<MemoryFileSystemImpl>>(files), nullptr, nullptr,
                                         files);
        store.SaveSync(key, value, encrypted);
        // Read only after SaveSync, which is what creates the index and the body.
        const std::vector<uint8_t> index =
            files->ReadAllBytes(std::string(LocalClientStorageProvider::SaveDirectory) + "/index");
        const std::vector<uint8_t> body = files->ReadAllBytes(LocalClientStorageProvider::PathOfKey(key));
        // Three bytes lead the seed: form 0, then the index length, low byte first. The top bit of
        // the third byte marks a plain body, so the length must stay below 0x8000. An index of 300
        // bytes, 0x012C, gives 2C 01 when enciphered and 2C 81 when plain. The length tells where
        // the index ends and the body begins.
        std::vector<uint8_t> seed{0, static_cast<uint8_t>(index.size() & 0xFF),
                                  static_cast<uint8_t>((index.size() >> 8) | (encrypted ? 0 : 0x80))};
        seed.insert(seed.end(), index.begin(), index.end());
        seed.insert(seed.end(), body.begin(), body.end());
        return seed;
    };
    const std::string document = PlayerData().GetCombinedPlayerDataJson();
    Write("device_save", "enciphered", folder(true, document));
    // A short text with characters of several bytes. The literal is split before the e because
    // that letter is a hex digit and would be taken into the escape in front of it.
    Write("device_save", "enciphered_short",
          folder(true,
                 "Gr\xC3\xBC\xC3\x9F"
                 "e \xF0\x9F\x90\xA6"));
    Write("device_save", "plain", folder(false, document));
    // An empty value still yields an index and a body file, so the enciphered form of nothing is
    // covered too.
    Write("device_save", "enciphered_empty", folder(true, ""));
    // The state names the index and the value's file, the latter through NameOfKey so that it
    // follows the store's own naming. Its trace is used again in the header of the last seed.
    HashedFileSystemState state;
    state.UniqueTrace = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    state.HashedFiles.insert_or_assign("save/index", HashedFileMetaData{"da39a3ee5e6b4b0d3255bfef95601890afd80709"});
    state.HashedFiles.insert_or_assign("save/" + LocalClientStorageProvider::NameOfKey(key),
                                       HashedFileMetaData{"2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"});
    Write("device_save", "hashed_index", Prefixed(1, HashedFileSystemState::Serialize(state)));
    Write("device_save", "hashed_index_empty", Prefixed(1, HashedFileSystemState::Serialize(HashedFileSystemState{})));
    std::vector<uint8_t> headered = FileHeader::Serialize(FileHeader{state.UniqueTrace});
    // Only the first 40 bytes of the document follow the header, which cuts the JSON off part-way.
    // The document has to be at least 40 bytes long for this range to be valid.
    headered.insert(headered.end(), document.begin(), document.begin() + 40);
    Write("device_save", "headered_body", Prefixed(2, headered));
}

// Stored types and the shipped UI configuration, with names ui_types.cpp registers.
void UITypes() {
    using namespace Brask::Tezra::UI;
    const TypeRef root{"Engine.Widgets.Root", {}};
    // A generic type with another generic as its first argument, so reading has to recurse. The
    // number after the backtick is the count of arguments, as in .NET names: `2 has two here and
    // List`1 has one.
    const TypeRef dictionary = TypeRef::Generic(
        "Brask.Tezra.UI.SerializableDictionary`2",
        {TypeRef::Generic("System.Collections.Generic.List`1", {TypeRef{"Brask.Tezra.UI.GUIPopup", {}}}),
         TypeRef{"Brask.Tezra.UI.GUIErrorPopup", {}}});
    // A plain type, a nested generic and no type at all. The optional is needed for the last case,
    // which has its own stored form.
    for (const auto& [name, type] : std::vector<std::pair<std::string, std::optional<TypeRef>>>{
             {"root", root}, {"generic", dictionary}, {"none", std::nullopt}}) {
        // Made anew in each round, so that every seed holds exactly one type.
        std::vector<uint8_t> bytes;
        SerializableType::Write(bytes, type);
        Write("ui_types", "type_" + name, Prefixed(0, bytes));
    }
    // Selector 1 means configuration JSON, where 0 above means one stored type in binary.
    Write("ui_types", "shipped",
          Prefixed(1, Runtime::File::ReadAllBytes(std::string(TEZRA_ASSETS_DIR) + "/UIConfigurations.json")));
    PopupConfigurations configuration;
    // The same three kinds of type now serve as keys of the template map, so the JSON form of each
    // is covered, the absent one included.
    configuration.SerializedTemplateMap.entries = {{SerializableType(root), "UI/UIRoot"},
                                                   {SerializableType(dictionary), "UI/Popups/Dictionary"},
                                                   {SerializableType(std::nullopt), "UI/Nothing"}};
    Write("ui_types", "three", Prefixed(1, configuration.ToJson()));
}

void BackendTexts() {
    namespace Vantor = Brask::Tezra::Commons::Vantor;
    nlohmann::ordered_json app;
    // Serialized and parsed again so that the settings nest as an object; assigning the text
    // itself would store them as one quoted string.
    app["OfflineModeConfiguration"] =
        nlohmann::ordered_json::parse(Runtime::Json::Serialize(Vantor::OfflineModeConfiguration()));
    Write("backend_json", "offline_defaults", Prefixed(0, app.dump()));
    // Names an unknown member, gives only one limit of each timeout pair, and makes one of them
    // zero and the other negative.
    Write("backend_json", "offline_partial",
          Prefixed(0, std::string_view(
                          R"({"Other":1,"OfflineModeConfiguration":{"OfflineModeEnabled":true,)"
                          R"("GameServerTimeout":{"ShortTimeout":0},"VantorLoginTimeout":{"LongTimeout":-3}}})")));
    Vantor::ServerVersionInformation version;
    version.LatestVersion = "2.13.1";
    version.TargetAppVersions = std::vector<std::string>{"2.12.0", "2.13.0"};
    // The dates are held as text, so one that cannot be read fits in beside two good ones, and the
    // reader has to deal with it within an otherwise valid list.
    version.ScheduledReleaseDates = {{"2024-01-01T00:00:00Z", 300}, {"2024-05-02T10:00:00Z", 330}, {"not a date", 999}};
    Write("backend_json", "version_information", Prefixed(1, Runtime::Json::Serialize(version)));
    Vantor::ServerCardLevelInformation cards;
    // The second entry has a level but no date.
    cards.ScheduledCardLevelDates = {{"2023-12-24T00:00:00Z", 10}, {std::nullopt, 12}};
    Write("backend_json", "card_levels", Prefixed(2, Runtime::Json::Serialize(cards)));
    Write("backend_json", "push", Prefixed(3, std::string_view(R"({"campaignId":"spring","title":"Sale"})")));
    // The campaign id as a number, where the seed above has text.
    Write("backend_json", "push_number", Prefixed(3, std::string_view(R"({"campaignId":5})")));
    // One version on each line, the same first three parts with and without a fourth.
    Write("backend_json", "versions", Prefixed(4, std::string_view("2.12.0\n2.12.0.1")));

    // In backend_records the selectors 0 to 6 each stand for one kind of record, in the order
    // written here.
    Write("backend_records", "login",
          Prefixed(
              0, std::string_view(R"({"AccessToken":"a","Segments":[1,2],"Player":{"Id":"p","Data":{"Public":{"x":1}},)"
                                  R"("NetworksInfo":{"g":{"n":[1]}}},"SessionId":3})")));
    Write("backend_records", "wallet",
          Prefixed(1,
                   std::string_view(R"({"Consumables":[{"ProductId":"11111111-0000-0000-0000-000000000001",)"
                                    R"("Id":"22222222-0000-0000-0000-00000000000a","Type":"CONSUMABLE","Store":4,)"
                                    R"("Items":[{"Amount":5,"Name":"gems"}]}],"Transactions":[{"Type":"RESTORE"}]})")));
    // Transactions is null here, while the wallet seed gives a list, so both forms of the member
    // are covered.
    Write("backend_records", "consume",
          Prefixed(2, std::string_view(
                          R"({"Status":"INSUFFICIENT_ITEMS","Wallet":{"Transactions":null},"ConsumedItems":[]})")));
    Write(
        "backend_records", "catalogue",
        Prefixed(3, std::string_view(
                        R"({"VirtualProducts":[{"Id":"33333333-0000-0000-0000-000000000003",)"
                        R"("Properties":[{"Name":"n","Value":"v"}],"GooglePlayStoreProduct":{"StoreProduct":{}}}]})")));
    Write("backend_records", "profile",
          Prefixed(
              4, std::string_view(R"({"Id":"00112233-4455-6677-8899-aabbccddeeff","VantorId":"v","Name":"Thor#MyIRAF",)"
                                  R"("Level":3,"UtcOffset":-90,"SeasonPass":"2024-01-01T00:00:00Z","Locale":"ja"})")));
    // The only record of this target whose text is an array at the top.
    Write("backend_records", "public_profiles",
          Prefixed(5, std::string_view(
                          R"([{"Id":"00112233-4455-6677-8899-aabbccddeeff","Name":"Odin#AAAAAA","Level":1}])")));
    Write("backend_records", "auth", Prefixed(6, std::string_view(R"({"Bearer":"b","VantorRefreshToken":"r"})")));
}

void PlayerAccountTexts() {
    Brask::Tezra::Player::PrivateProfileLocalCache cache;
    cache.LastRemoteMoneySpent = 9.99f;
    cache.MaxPurchaseSeen = 4.99f;
    // Selector 0 is the spending cache, 1 a ban notice and 2 the public part of the player
    // document.
    Write("player_account", "spending_cache", Prefixed(0, Runtime::Json::Serialize(cache)));
    Write("player_account", "ban_named",
          Prefixed(1, std::string_view(R"({"ban_reason":"Cheating","ban_expiration_date":"2026-04-01T10:00:00Z"})")));
    // Both members are numbers here and texts in the seed above, so the reader meets each type for
    // each member.
    Write("player_account", "ban_number",
          Prefixed(1, std::string_view(R"({"ban_reason":14,"ban_expiration_date":5})")));
    ::PlayerData document;
    Write("player_account", "public_document", Prefixed(2, document.GetPublicPlayerDataJson()));
}

void ResourceIds() {
    // No selector byte: the whole file is the id. The list has ids with no dash, one and two, one
    // that ends in a dash and one that starts with digits.
    const std::vector<std::string> ids = {"HardCurrency", "Spell-Chili", "Costume-hat-01",
                                          "Feathers-",    "12-x",        "Undefined"};
    for (size_t i = 0; i < ids.size(); ++i) Write("resource_id", "seed_" + std::to_string(i), ids[i]);
}

void RewardData() {
    Write(
        "reward_data", "costume",
        Prefixed(0, R"({"RewardType":"Costume","Amount":1,"CostumePartId":{"SetId":"Pirate","BirdId":"VudariZizu"}})"));
    // One member for each JSON type. 3000000000 is above 2147483647, so it does not fit a signed
    // 32-bit number, and the list mixes a number, a text and an object.
    Write("reward_data", "values", Prefixed(0, R"({"a":3000000000,"b":-5,"c":1.5,"d":true,"e":null,"f":[1,"x",{}]})"));
    // Selector 1 holds a list. Its second reward has a null amount and no source, and its last
    // entry is a bare number in place of an object.
    Write("reward_data", "legacy",
          Prefixed(1, R"([{"RewardSource":"GiftReward","Reward":{"Amount":5,"RewardType":"HardCurrency"}},)"
                      R"({"Reward":{"Amount":null,"RewardType":"Spell"}},3])"));
    // The reward type is a number here and a name in the costume seed, so both spellings are read.
    Write("reward_data", "unclaimed",
          Prefixed(
              2, R"({"RewardType":14,"Amount":1,"RewardSource":"PremiumGachaCardRepick",)"
                 R"("RepickInfo":{"RepickSourceAndAmount":"PremiumGachaCardRepick_1","OriginalSource":"GachaShop"}})"));
}

// The launch answer's notification payload: the MessagePack of the device cache's list, and a list
// nested a million levels deep (so that the fuzzer's inputs, no longer than the longest seed, can
// reach the depth at which a reader that follows nesting exhausts the stack); the device cache's
// JSON of the list, and a record whose StartDate is nested 200,000 arrays deep.
void ServerNotifications() {
    Models::Shared::ServerLocalNotification notification;
    notification.StartDate = Runtime::DateTime(2027, 1, 5, 10, 30, 0, Runtime::DateTimeKind::Utc);
    notification.Id = 7;
    Write("server_notifications", "list.msgpack",
          Brask::Tezra::GameServer::Common::Obfuscator::ObfuscateData(
              std::vector<Models::Shared::ServerLocalNotification>{notification}));
    // In MessagePack 0x91 opens an array of one element and 0x90 is an empty array. Each byte
    // therefore contains the next, and the single 0x90 completes them all, which makes a
    // well-formed value of 1,000,001 bytes.
    std::vector<uint8_t> nested(1000000, uint8_t{0x91});
    nested.push_back(0x90);
    Write("server_notifications", "nested_deep", nested);
    Write("server_notifications", "cache_list.json", R"([{"StartDate":"2027-01-05T10:30:00Z","Type":0,"Id":7}])");
    const size_t levels = 200000;
    // As many closing brackets as opening ones, so the text is valid JSON and is not turned away
    // early for a missing bracket. The two runs alone take 400,000 characters.
    Write("server_notifications", "cache_nested_deep.json",
          R"([{"StartDate":)" + std::string(levels, '[') + std::string(levels, ']') + R"(,"Type":0,"Id":1}])");
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument is accepted; otherwise nothing is written and the exit code is 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Must come before the first writer, as an empty root would put the target folders in the
    // current directory. The writers after it share no target folder, so their order is free. An
    // exception from one of them ends the program and leaves the seeds already written.
    g_root = argv[1];
    Events_();
    Players();
    Blueprints();
    Texts();
    Images();
    Serialized();
    Bundles();
    Sealed();
    PlayerDocument();
    MasterConfiguration();
    DeviceSave();
    UITypes();
    BackendTexts();
    PlayerAccountTexts();
    ResourceIds();
    RewardData();
    ServerNotifications();
    return 0;
}
