/*
 * Pins down the byte format in which types are stored, the map from types to template paths built
 * on it, and the creation of UI objects through that map. A type record is a count of type
 * arguments, a length-prefixed name and then one record for each argument; a lone 255 stands for
 * no type. Small helpers assemble such records by hand, so the expected bytes do not come from the
 * writer under test. The last tests use the engine fixture, because creating objects needs
 * resources and a configuration.
 */
#include <gtest/gtest.h>

#include "tezra/BuildPaths.h"

#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Quaternion.h"
#include "engine/ui/widgets/Root.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"
#include "runtime/text/Base64.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

std::vector<uint8_t> UICreationTestsBytes(const std::optional<TypeRef>& type) {
    std::vector<uint8_t> bytes;
    SerializableType::Write(bytes, type);
    return bytes;
}

// Builds the head of a record: for count 0 and "Nowhere.Type" that is 0, 12 and the twelve
// letters, 14 bytes in all. The length is a single byte, so names must stay below 128 characters;
// longer ones need a second length byte. Argument records are for the caller to append.
std::vector<uint8_t> UICreationTestsRecord(uint8_t count, const std::string& name) {
    std::vector<uint8_t> bytes;
    bytes.push_back(count);
    bytes.push_back(static_cast<uint8_t>(name.size()));
    for (char c : name) bytes.push_back(static_cast<uint8_t>(c));
    return bytes;
}

// Bytes left over after the first record are not reported, so a test that cares about them has to
// check for itself.
std::optional<TypeRef> UICreationTestsReadAll(const std::vector<uint8_t>& bytes) {
    std::span<const uint8_t> reader(bytes);
    return SerializableType::Read(reader);
}

TEST(SerializableTypeTests, TypesWriteTheirExactBytesAndReadBack) {
    // A generic name is registered with its number of arguments, which reading later compares with
    // the count in the record.
    TypeRef::RegisterName("Brask.Tezra.UI.Tests.Pair`2", 2);
    const TypeRef popup = TypeRef::Of<PopupA>();
    const TypeRef dialog = TypeRef::Of<TestDialog>();
    const TypeRef pair = TypeRef::Generic("Brask.Tezra.UI.Tests.Pair`2", {popup, dialog});

    EXPECT_EQ(UICreationTestsBytes(std::nullopt), (std::vector<uint8_t>{255}));
    EXPECT_EQ(UICreationTestsBytes(popup), UICreationTestsRecord(0, "Brask.Tezra.UI.Tests.PopupA"));
    // The pair's own head comes first, followed by the full record of each argument in order.
    std::vector<uint8_t> expected = UICreationTestsRecord(2, "Brask.Tezra.UI.Tests.Pair`2");
    for (const TypeRef& argument : {popup, dialog}) {
        std::vector<uint8_t> nested = UICreationTestsRecord(0, argument.name);
        expected.insert(expected.end(), nested.begin(), nested.end());
    }
    EXPECT_EQ(UICreationTestsBytes(pair), expected);

    for (const std::optional<TypeRef>& type : {std::optional<TypeRef>(), std::optional(popup), std::optional(pair)}) {
        SerializableType stored(type);
        stored.OnBeforeSerialize();
        SerializableType loaded;
        // Only the bytes are handed over, so the type compared below must have been rebuilt from
        // them.
        loaded.data = stored.data;
        loaded.OnAfterDeserialize();
        EXPECT_EQ(loaded.type, type);
    }
}

TEST(SerializableTypeTests, NameLengthsAreSevenBitGroupsLowestFirst) {
    const std::string longName = "Brask.Tezra.UI.Tests." + std::string(300, 'x');
    // The prefix has 21 characters, which makes 321 with the 300 added, too many for one seven-bit
    // group. The name is registered because reading looks it up.
    TypeRef::RegisterName(longName, 0);
    std::vector<uint8_t> bytes = UICreationTestsBytes(TypeRef{longName, {}});
    ASSERT_GE(bytes.size(), 3u);
    // 321 = 0b10_1000001: 0xC1 then 0x02.
    EXPECT_EQ(bytes[1], 0xC1);
    EXPECT_EQ(bytes[2], 0x02);
    // One byte for the count and two for the length come before the name: 3 + 321 = 324.
    EXPECT_EQ(bytes.size(), 3u + longName.size());
    EXPECT_EQ(UICreationTestsReadAll(bytes)->name, longName);
}

TEST(SerializableTypeTests, BrokenRecordsFailCleanly) {
    // Both names used below are made known first, so that the damaged records fail for their own
    // defect and not for an unknown name.
    TypeRef::RegisterName("Brask.Tezra.UI.Tests.Pair`2", 2);
    (void)TypeRef::Of<PopupA>();
    std::vector<uint8_t> pairOfOne = UICreationTestsRecord(1, "Brask.Tezra.UI.Tests.Pair`2");
    std::vector<uint8_t> truncatedArgument = UICreationTestsRecord(2, "Brask.Tezra.UI.Tests.Pair`2");
    std::vector<uint8_t> argument = UICreationTestsRecord(0, "Brask.Tezra.UI.Tests.PopupA");
    truncatedArgument.insert(truncatedArgument.end(), argument.begin(), argument.end());
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        // Left empty where only the kind of exception matters.
        std::string message;
    } cases[] = {
        {"empty", {}, ""},
        {"name cut short", {0, 10, 'B', 'r'}, ""},
        {"length without end", {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""},
        {"unknown name", UICreationTestsRecord(0, "Nowhere.Type"), "Can't find type; 'Nowhere.Type'"},
        {"wrong argument count", pairOfOne, ""},
        {"missing second argument", truncatedArgument, ""},
        {"no type as an argument",
         [&] {
             std::vector<uint8_t> b = UICreationTestsRecord(2, "Brask.Tezra.UI.Tests.Pair`2");
             b.push_back(255);
             b.push_back(255);
             return b;
         }(),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An exception of another kind is not caught here and fails the whole test, whereas a read
        // that succeeds is recorded as a failure and the remaining cases still run.
        try {
            (void)UICreationTestsReadAll(c.bytes);
            ADD_FAILURE() << "read";
        } catch (const Runtime::FormatException& error) {
            if (!c.message.empty()) {
                EXPECT_EQ(error.Message(), c.message);
            }
        }
    }
    // A non-generic type with a count reads as itself; its records stay unread.
    std::vector<uint8_t> extra = UICreationTestsRecord(3, "Brask.Tezra.UI.Tests.PopupA");
    EXPECT_EQ(UICreationTestsReadAll(extra), TypeRef::Of<PopupA>());
}

TEST(SerializableTypeTests, TheDictionaryChecksItsLists) {
    PopupConfigurations mismatched;
    // One key and no value: lists of unequal length cannot be paired up.
    mismatched.SerializedTemplateMap.m_keys.emplace_back(TypeRef::Of<PopupA>());
    EXPECT_THROW(mismatched.SerializedTemplateMap.OnAfterDeserialize(), Runtime::FormatException);

    PopupConfigurations twice;
    twice.SerializedTemplateMap.entries = {{SerializableType(TypeRef::Of<PopupA>()), "UI/One"},
                                           {SerializableType(TypeRef::Of<PopupA>()), "UI/Two"}};
    // Writing accepts the same type twice; it is reading back that refuses it, with a different
    // exception from the one for unequal lists.
    EXPECT_THROW(PopupConfigurations::Parse(twice.ToJson()), Runtime::ArgumentException);

    PopupConfigurations one;
    one.SerializedTemplateMap.entries = {{SerializableType(TypeRef::Of<PopupA>()), "UI/One"}};
    // ToJson fills in the key's bytes itself, as nothing here calls OnBeforeSerialize.
    PopupConfigurations read = PopupConfigurations::Parse(one.ToJson());
    ASSERT_EQ(read.SerializedTemplateMap.entries.size(), 1u);
    EXPECT_EQ(read.SerializedTemplateMap.entries[0].first.type, TypeRef::Of<PopupA>());
    EXPECT_EQ(read.SerializedTemplateMap.entries[0].second, "UI/One");
}

// A configuration may map types of modules this program does not link: those entries are left out.
TEST(SerializableTypeTests, EntriesOfUnknownTypesAreLeftOutOfTheMap) {
    PopupConfigurations shipped;
    SerializableType unknown;
    // The record is well formed and only its name is unregistered. Read on its own it would throw,
    // but as a key of the map it is merely skipped.
    unknown.data = UICreationTestsRecord(0, "Nowhere.Popup");
    SerializableType known(TypeRef::Of<PopupA>());
    // The document below is put together by hand from data, which stays unfilled until this call.
    known.OnBeforeSerialize();
    // Keys and values belong together by position. Dropping the first key must drop "UI/Nowhere"
    // too, or PopupA would end up with the wrong path.
    shipped.SerializedTemplateMap.m_keys = {unknown, known};
    shipped.SerializedTemplateMap.m_values = {"UI/Nowhere", "UI/One"};
    nlohmann::json document;
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& key : shipped.SerializedTemplateMap.m_keys)
        keys.push_back({{"data", Runtime::ToBase64(key.data)}});
    document["SerializedTemplateMap"] = {{"m_keys", keys}, {"m_values", shipped.SerializedTemplateMap.m_values}};
    const PopupConfigurations read = PopupConfigurations::Parse(document.dump());
    ASSERT_EQ(read.SerializedTemplateMap.entries.size(), 1u);
    EXPECT_EQ(read.SerializedTemplateMap.entries[0].first.type, TypeRef::Of<PopupA>());
    EXPECT_EQ(read.SerializedTemplateMap.entries[0].second, "UI/One");
}

// Has no entry in the test configuration, so creating it must throw.
class Unmapped : public Engine::Behaviour {};

class UICreationTests : public UICoreTest {};

TEST_F(UICreationTests, CreateUnderAParentResetsTheLocalPose) {
    Engine::GameObject* parent = Make("Parent");
    // Set away from the origin so that a piece keeping its world position would show a local
    // position other than zero.
    parent->Transform()->SetPosition({100.0f, 0.0f, 0.0f});
    PosedPiece* placed = UI::Create<PosedPiece>(parent->Transform());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Transform()->Parent(), parent->Transform());
    EXPECT_EQ(placed->Transform()->LocalPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(placed->Transform()->LocalScale(), Engine::Vector3::One());
    EXPECT_EQ(placed->Transform()->LocalRotation(), Engine::Quaternion::Identity());

    // Without a parent the template's own pose is kept. Its scale of 2 proves that the scale of 1
    // above came from the reset and not from the template.
    PosedPiece* loose = UI::Create<PosedPiece>();
    EXPECT_EQ(loose->Transform()->LocalScale(), (Engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_THROW(UI::Create<Unmapped>(), Runtime::KeyNotFoundException);
}

TEST_F(UICreationTests, InitializeReadsTheConfigurationAgain) {
    EXPECT_EQ(UI::TemplatePath(TypeRef::Of<PopupA>()), "UI/PopupA");
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    // The folder has changed, yet the answer still comes from the configuration read earlier; only
    // Initialize replaces it.
    EXPECT_EQ(UI::TemplatePath(TypeRef::Of<PopupA>()), "UI/PopupA");
    UI::Initialize();
    EXPECT_THROW(UI::TemplatePath(TypeRef::Of<PopupA>()), Runtime::KeyNotFoundException);
    // An entry found in the new folder shows that the exception above means a missing mapping, not
    // a configuration that failed to load.
    EXPECT_EQ(UI::TemplatePath(TypeRef::Of<Engine::Widgets::Root>()), "UI/UIRoot");
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
