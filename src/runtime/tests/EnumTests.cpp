/*
 * Checks the conversion of enums to and from text, and the member queries on them. The enums at
 * the top are registered through macros and chosen for their awkward values: a negative one, two
 * names for one value, a composite flag, a flag set lacking zero and an enum nested in a struct.
 * The tests feed them to the formatting, parsing, listing and flag functions and compare exact
 * results, error messages included. They share no mutable state, so their order does not matter.
 */
#include "runtime/Enum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace EnumTestTypes {

// Pear and Medlar are both 2, so one value has two names. Quince is negative, which matters for
// the signed text "-3" and for the unsigned member order.
enum class Fruit : int32_t { Apple = 1, Pear = 2, Quince = -3, Medlar = 2 };
TEZRA_ENUM(Fruit, Apple, Pear, Quince, Medlar)

enum class Access : uint8_t { None = 0, Read = 1, Write = 2, Execute = 4, ReadWrite = 3 };
// ReadWrite is 3, the union of Read (1) and Write (2), so a flag list can be spelled in two ways
// and the tests pin which one is chosen.
TEZRA_FLAGS(Access, None, Read, Write, Execute, ReadWrite)

// A flag set without a zero member.
enum class Marks { First = 1, Second = 2 };
TEZRA_FLAGS(Marks, First, Second)

struct Holder {
    enum class Mode { Off = 0, On = 1 };
    TEZRA_NESTED_ENUM(Mode, Off, On)
};

}  // namespace EnumTestTypes

namespace Runtime {
namespace {

using EnumTestTypes::Access;
using EnumTestTypes::Fruit;
using EnumTestTypes::Marks;

TEST(EnumTests, ToStringGivesNamesNumbersAndFlagLists) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // For flags a composite name wins over its parts: 3 | 4 gives "ReadWrite, Execute". If some
    // bit has no name the whole value is printed as a number, so 8 | 1 gives "9" and not "Read"
    // with a remainder.
    const Case cases[] = {
        {EnumToString(Fruit::Apple), "Apple"},
        {EnumToString(Fruit::Quince), "Quince"},
        {EnumToString(Fruit::Pear), "Pear"},  // Medlar shares the value; the first declared wins
        {EnumToString(static_cast<Fruit>(7)), "7"},
        {EnumToString(static_cast<Fruit>(-9)), "-9"},
        {EnumToString(Access::None), "None"},
        {EnumToString(Access::Read | Access::Execute), "Read, Execute"},
        {EnumToString(Access::Read | Access::Write), "ReadWrite"},
        {EnumToString(Access::ReadWrite | Access::Execute), "ReadWrite, Execute"},
        {EnumToString(static_cast<Access>(8 | 1)), "9"},
        {EnumToString(static_cast<Access>(200)), "200"},
        {EnumToString(static_cast<Marks>(0)), "0"},
        {EnumToString(Marks::First | Marks::Second), "First, Second"},
        {EnumToString(EnumTestTypes::Holder::Mode::On), "On"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(EnumTests, ParseTakesNamesListsAndNumbers) {
    EXPECT_EQ(EnumParse<Fruit>("Pear"), Fruit::Pear);
    EXPECT_EQ(EnumParse<Fruit>("  Quince "), Fruit::Quince);
    EXPECT_EQ(EnumParse<Fruit>("pear", true), Fruit::Pear);
    EXPECT_EQ(EnumParse<Fruit>(" -3 "), Fruit::Quince);
    // A number need not belong to a member: 42 is accepted, and so is an explicit plus sign.
    EXPECT_EQ(EnumParse<Fruit>("+42"), static_cast<Fruit>(42));
    EXPECT_EQ(EnumParse<Access>("Read, Execute"), Access::Read | Access::Execute);
    // Blanks around the comma are dropped and the parts are combined with OR: 2 | 1 is 3, which
    // equals ReadWrite.
    EXPECT_EQ(EnumParse<Access>("write ,READ", true), Access::ReadWrite);
    EXPECT_EQ(EnumParse<Access>("255"), static_cast<Access>(255));
}

// Turns the outcome of a parse into a string, so that one EXPECT_EQ covers both the throw and its
// text. An exception that is no ArgumentException passes through and fails the test.
template <class E>
std::string NotFoundMessage(const char* text) {
    try {
        EnumParse<E>(text);
        return "parsed";
    } catch (const ArgumentException& error) {
        return error.Message();
    }
}

TEST(EnumTests, ParseFailuresRaiseThePlatformErrors) {
    EXPECT_EQ(NotFoundMessage<Fruit>("pear"), "Requested value 'pear' was not found.");
    // The message quotes the text as given, with its leading blank.
    EXPECT_EQ(NotFoundMessage<Fruit>(" Banana"), "Requested value ' Banana' was not found.");
    EXPECT_EQ(NotFoundMessage<Fruit>("1a"), "Requested value '1a' was not found.");
    // A trailing comma leaves an empty last name, which fails the whole list although "Read" is
    // valid.
    EXPECT_EQ(NotFoundMessage<Access>("Read,"), "Requested value 'Read,' was not found.");
    EXPECT_EQ(NotFoundMessage<Access>("Read,,Write"), "Requested value 'Read,,Write' was not found.");
    EXPECT_EQ(NotFoundMessage<Access>("-"), "Requested value '-' was not found.");
    EXPECT_THROW(EnumParse<Fruit>("   "), ArgumentException);
    try {
        // The underlying type sets the range: 255 still fits uint8_t, 256 is one too many.
        EnumParse<Access>("256");
        ADD_FAILURE();
    } catch (const OverflowException& error) {
        EXPECT_EQ(error.Message(), "Value was either too large or too small for an unsigned byte.");
    }
    EXPECT_THROW(EnumParse<Access>("-1"), OverflowException);
    // This is 2^31, one above the largest int32_t.
    EXPECT_THROW(EnumParse<Fruit>("2147483648"), OverflowException);

    // Starts as a nonzero member, so the 0 below proves that a failed parse resets the output.
    Fruit result = Fruit::Pear;
    EXPECT_FALSE(EnumTryParse("Banana", result));
    EXPECT_EQ(static_cast<int32_t>(result), 0);
    // Overflow, which makes EnumParse throw, is reported here as false.
    EXPECT_FALSE(EnumTryParse("99999999999", result));
    EXPECT_TRUE(EnumTryParse("apple", result, true));
    EXPECT_EQ(result, Fruit::Apple);
}

TEST(EnumTests, MembersComeInUnsignedValueOrder) {
    // Taken as unsigned 32-bit, -3 is 0xFFFFFFFD and sorts last. Pear and Medlar compare equal
    // here; the names on the next line show that ties keep declaration order.
    EXPECT_EQ(EnumValues<Fruit>(), (std::vector<Fruit>{Fruit::Apple, Fruit::Pear, Fruit::Medlar, Fruit::Quince}));
    EXPECT_EQ(EnumNames<Fruit>(), (std::vector<std::string>{"Apple", "Pear", "Medlar", "Quince"}));
    EXPECT_TRUE(EnumIsDefined(Fruit::Quince));
    EXPECT_FALSE(EnumIsDefined(static_cast<Fruit>(5)));
    // 1 | 4 is 5, which has no member of its own, so a valid combination still counts as
    // undefined.
    EXPECT_FALSE(EnumIsDefined(Access::Read | Access::Execute));
    EXPECT_TRUE(EnumHasFlag(Access::ReadWrite, Access::Write));
    EXPECT_FALSE(EnumHasFlag(Access::Read, Access::Write));
    Access access = Access::Read;
    access |= Access::Execute;
    // Clears one bit: 5 & ~1 leaves 4, which is Execute.
    access &= ~Access::Read;
    EXPECT_EQ(access, Access::Execute);
}

TEST(EnumTests, CompositeFormattingPrintsNames) {
    // The width -6 aligns left, so "Off" gets three blanks; the closing bar makes them visible in
    // the comparison.
    EXPECT_EQ(
        Format("{0} / {1} / {2,-6}|", Fruit::Pear, Access::Read | Access::Write, EnumTestTypes::Holder::Mode::Off),
        "Pear / ReadWrite / Off   |");
}

}  // namespace
}  // namespace Runtime
