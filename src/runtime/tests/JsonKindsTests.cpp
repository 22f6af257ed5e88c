/*
 * Checks how JSON reading and writing pick the concrete record behind a base class pointer. Shapes
 * name their kind in an ordinary member, while rewards use a "$type" member that is written when
 * the settings ask for type names. The fixture registers the kinds once, and the tests then write
 * records, read them back and inspect the dynamic type. Kinds that were not registered must fail
 * with a message that gives the JSON path.
 */
#include "runtime/json/JsonKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace JsonKindsTestTypes {

enum class ShapeKind { Circle = 1, Square = 2, Hexagon = 3 };
TEZRA_ENUM(ShapeKind, Circle, Square, Hexagon)

struct Shape {
    virtual ~Shape() = default;
    virtual double Area() const = 0;
    ShapeKind Kind = ShapeKind::Circle;
    std::string Label;
    // Lists the members under their JSON names for a visitor. The record type is a parameter too,
    // so one list can serve const and mutable records.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Kind", s.Kind);
        v("Label", s.Label);
    }
};
struct Circle : Shape {
    // Sets the base member, so the Kind that gets written agrees with the class.
    Circle() { Kind = ShapeKind::Circle; }
    // The factor 3 keeps the areas whole: radius 2 gives 12, which compares exactly.
    double Area() const override { return 3 * Radius * Radius; }
    double Radius = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The base fields go first, which fixes the member order: Kind, Label, Radius.
        Shape::JsonFields(v, s);
        v("Radius", s.Radius);
    }
};
struct Square : Shape {
    Square() { Kind = ShapeKind::Square; }
    double Area() const override { return Side * Side; }
    double Side = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        Shape::JsonFields(v, s);
        v("Side", s.Side);
    }
};
// Never registered.
struct Hexagon : Shape {
    // Has a valid ShapeKind name, so it tests a kind that is known to the enum but not to the
    // registry.
    Hexagon() { Kind = ShapeKind::Hexagon; }
    double Area() const override { return 0; }
};

struct Drawing {
    std::vector<std::shared_ptr<Shape>> Shapes;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Shapes", s.Shapes);
    }
};

// Kinds named by a type member the mapping writes.
struct Reward {
    // The one virtual function here. It makes the type polymorphic, without which dynamic_cast and
    // typeid could not see the CoinReward behind a Reward.
    virtual ~Reward() = default;
    int32_t Amount = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Amount", s.Amount);
    }
};
struct CoinReward : Reward {
    std::string Currency;
    Runtime::Json::JsonValue Extra;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        Reward::JsonFields(v, s);
        v("Currency", s.Currency);
        // Gathers the JSON members that the fields above do not name.
        v.ExtensionData(s.Extra);
    }
};
struct Chest {
    std::shared_ptr<Reward> Main;
    std::vector<std::shared_ptr<Reward>> Extras;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Main", s.Main);
        v("Extras", s.Extras);
    }
};

}  // namespace JsonKindsTestTypes

namespace Runtime::Json {
namespace {

using namespace JsonKindsTestTypes;

class JsonKindsTests : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The registrations are static and shared by the
    // tests, and registering a kind a second time throws, so this cannot go into SetUp.
    static void SetUpTestSuite() {
        // Makes the "Kind" member name the shapes. Rewards have no such member and are registered
        // under a string instead.
        JsonKinds<Shape>::UseKindMember<ShapeKind>("Kind");
        JsonKinds<Shape>::Register<Circle>(ShapeKind::Circle);
        JsonKinds<Shape>::Register<Square>(ShapeKind::Square);
        JsonKinds<Reward>::Register<CoinReward>("Coins");
    }

    // Returns the message of the JsonException, or a fixed text if reading succeeds, so a missing
    // error shows up as a mismatch.
    template <class T>
    static std::string Error(const std::string& text, const JsonSettings& settings = {}) {
        try {
            Deserialize<T>(text, settings);
            return "no error";
        } catch (const JsonException& error) {
            return error.Message();
        }
    }
};

TEST_F(JsonKindsTests, KindMembersChooseTheRecordToMake) {
    Drawing drawing;
    auto circle = std::make_shared<Circle>();
    circle->Radius = 2;
    auto square = std::make_shared<Square>();
    square->Side = 3;
    square->Label = "box";
    drawing.Shapes = {circle, square};
    const std::string text = Serialize(drawing);
    EXPECT_EQ(text,
              R"({"Shapes":[{"Kind":"Circle","Label":"","Radius":2.0},{"Kind":"Square","Label":"box","Side":3.0}]})");

    Drawing read = Deserialize<Drawing>(text);
    ASSERT_EQ(read.Shapes.size(), 2u);
    // Shape has no area of its own, so 12 can only come from a Circle with radius 2.
    EXPECT_EQ(read.Shapes[0]->Area(), 12);
    ASSERT_NE(dynamic_cast<Square*>(read.Shapes[1].get()), nullptr);
    EXPECT_EQ(read.Shapes[1]->Label, "box");
    // The number names the kind as well, under any settings.
    EXPECT_EQ(Deserialize<Drawing>(R"({"Shapes":[{"kind":2,"Side":1}]})").Shapes[0]->Area(), 1);
}

TEST_F(JsonKindsTests, UnregisteredKindsAreErrors) {
    Drawing drawing;
    // The circle in front is registered and passes, so the path in the message must point to index
    // 1.
    drawing.Shapes = {std::make_shared<Circle>(), std::make_shared<Hexagon>()};
    try {
        Serialize(drawing);
        ADD_FAILURE();
    } catch (const JsonException& error) {
        EXPECT_EQ(error.Message(),
                  "The kind 'JsonKindsTestTypes::Hexagon' of a 'JsonKindsTestTypes::Shape' value is not "
                  "registered. Path 'Shapes[1]'.");
    }
    // Three ways to lack a kind: a valid enum name without registration, a number outside the
    // enum, and no kind at all. The last must fail because Shape is abstract and cannot stand in.
    EXPECT_EQ(Error<Drawing>(R"({"Shapes":[{"Kind":"Hexagon"}]})"),
              "The kind 'Hexagon' is not registered for 'JsonKindsTestTypes::Shape'. Path 'Shapes[0].Kind'.");
    EXPECT_EQ(Error<Drawing>(R"({"Shapes":[{"Kind":9}]})"),
              "The kind '9' is not registered for 'JsonKindsTestTypes::Shape'. Path 'Shapes[0].Kind'.");
    EXPECT_EQ(Error<Drawing>(R"({"Shapes":[{"Radius":1}]})"),
              "Could not create an instance of 'JsonKindsTestTypes::Shape': it is abstract and the JSON names no "
              "registered kind. Path 'Shapes[0]'.");
    // Refused are a second registration of the same kind, a string key for Shape and an enum key
    // for Reward, the reverse of the keys used in the set-up.
    EXPECT_THROW(JsonKinds<Shape>::Register<Circle>(ShapeKind::Circle), InvalidOperationException);
    EXPECT_THROW(JsonKinds<Shape>::Register<Hexagon>("Hexagon"), InvalidOperationException);
    EXPECT_THROW(JsonKinds<Reward>::Register<CoinReward>(ShapeKind::Square), InvalidOperationException);
}

TEST_F(JsonKindsTests, TypeMembersAreWrittenOnlyWhereTheKindDiffers) {
    JsonSettings typed;
    typed.TypeNames = JsonTypeNames::Auto;
    Chest chest;
    auto coins = std::make_shared<CoinReward>();
    coins->Amount = 5;
    coins->Currency = "gold";
    chest.Main = coins;
    // This element is exactly the declared type, so no "$type" is expected for it, whereas Main
    // holds a CoinReward and gets one.
    chest.Extras = {std::make_shared<Reward>()};
    const std::string text = Serialize(chest, typed);
    EXPECT_EQ(text, R"({"Main":{"$type":"Coins","Amount":5,"Currency":"gold"},"Extras":[{"Amount":0}]})");
    // Under default settings the type member is left out, though the derived fields are still
    // written.
    EXPECT_EQ(Serialize(chest), R"({"Main":{"Amount":5,"Currency":"gold"},"Extras":[{"Amount":0}]})");

    Chest read = Deserialize<Chest>(text, typed);
    auto* readCoins = dynamic_cast<CoinReward*>(read.Main.get());
    ASSERT_NE(readCoins, nullptr);
    EXPECT_EQ(readCoins->Currency, "gold");
    EXPECT_TRUE(readCoins->Extra.IsNull());  // the type member is not an unknown member
    // typeid applied to a reference of a polymorphic type gives the type of the object itself, so
    // this tells a plain Reward from a derived one.
    const Reward& firstExtra = *read.Extras.at(0);
    EXPECT_EQ(typeid(firstExtra), typeid(Reward));

    // Without type names the declared kind is read.
    const Chest untyped = Deserialize<Chest>(text);
    // The text still contains "$type":"Coins", yet with default settings it does not select the
    // type.
    const Reward& untypedMain = *untyped.Main;
    EXPECT_EQ(typeid(untypedMain), typeid(Reward));
    // A type name is matched against the registered names, and an unknown one is an error even
    // though Reward itself could be created.
    EXPECT_EQ(Error<Chest>(R"({"Main":{"$type":"System.Diagnostics.Process"}})", typed),
              "The kind 'System.Diagnostics.Process' is not registered for 'JsonKindsTestTypes::Reward'. "
              "Path 'Main.$type'.");
}

TEST_F(JsonKindsTests, ReuseFillsAnExistingValueOfTheSameKind) {
    JsonSettings settings;
    settings.TypeNames = JsonTypeNames::Auto;
    // Asks the reader to fill objects that are already there instead of making new ones.
    settings.ObjectCreation = JsonObjectCreation::Reuse;
    Chest chest;
    auto coins = std::make_shared<CoinReward>();
    coins->Currency = "gold";
    chest.Main = coins;
    ReadInto(nlohmann::ordered_json::parse(R"({"Main":{"$type":"Coins","Amount":3}})"), chest, settings);
    // Compares the pointers: Main is still the same object, not an equal copy.
    EXPECT_EQ(chest.Main, coins);
    EXPECT_EQ(coins->Amount, 3);
    // The JSON does not mention Currency, so the earlier value stays, while Amount was
    // overwritten.
    EXPECT_EQ(coins->Currency, "gold");
}

}  // namespace
}  // namespace Runtime::Json
