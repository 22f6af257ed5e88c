/*
 * Checks the general helpers for digests, hash codes, null checks, value conversion, type names
 * and approximate comparison. Hash codes are compared with hand-computed numbers, so a change to
 * the seed, the multipliers or the folding fails here. The conversion tests pass a culture
 * wherever text is formatted or parsed as a number, so they do not depend on the process-wide one.
 * They also fix which exception each kind of failure raises.
 */
#include "commons/system/DoubleExtensions.h"
#include "commons/system/HashCodeGenerator.h"
#include "commons/system/HashStrategy.h"
#include "commons/system/ObjectExtensions.h"
#include "commons/system/TypeExtensions.h"
#include "runtime/Exception.h"
#include "runtime/crypto/Hash.h"
#include "runtime/text/CultureInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Brask::Commons::System {
namespace {

using Runtime::CultureInfo;
using Runtime::Guid;
using Security::Cryptography::HashStrategy;

// Writes two lower-case digits per byte, so the text has twice the length of the digest.
std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (uint8_t byte : bytes) {
        // Two digits and the terminating zero. The %02x keeps a leading zero, without which bytes
        // below 16 would shorten the text.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

TEST(HashStrategyTests, SharedStrategiesDigestBytesAndText) {
    EXPECT_EQ(Hex(HashStrategy::Md5().Hash("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hex(HashStrategy::Sha256().Hash("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::vector<uint8_t> bytes = {'a', 'b', 'c'};
    // Text is hashed as its plain bytes, so both overloads must agree.
    EXPECT_EQ(HashStrategy::Md5().Hash(std::span<const uint8_t>(bytes)), HashStrategy::Md5().Hash("abc"));
    // Comparing addresses shows that each call returns the same shared object.
    EXPECT_EQ(&HashStrategy::Md5(), &HashStrategy::Md5());
}

TEST(HashStrategyTests, OneAlgorithmObjectPerThreadUntilDisposed) {
    // Atomic because the factory also runs on the second thread. It is declared before the
    // strategy, which holds a reference to it through the lambda.
    std::atomic<int> created{0};
    HashStrategy strategy([&created] {
        created.fetch_add(1);
        return Runtime::Crypto::CreateMd5();
    });
    const std::vector<uint8_t> first = strategy.Hash("one");
    strategy.Hash("two");
    // Two hashes on one thread share one algorithm object, so the factory has run once.
    EXPECT_EQ(created.load(), 1);
    std::vector<uint8_t> fromOtherThread;
    // Joining at once makes the result and the counter ready to read on the next lines. The new
    // thread cannot use the first thread's object, so the factory runs again.
    std::thread([&] { fromOtherThread = strategy.Hash("one"); }).join();
    EXPECT_EQ(created.load(), 2);
    EXPECT_EQ(fromOtherThread, first);

    strategy.Dispose();
    // Disposal is final: this thread already had an algorithm object, and hashing is refused all
    // the same.
    EXPECT_THROW(strategy.Hash("three"), Runtime::ObjectDisposedException);
    EXPECT_THROW(HashStrategy(nullptr), Runtime::ArgumentNullException);
}

// Supplies its own hash code, which GetHash must use for the object itself and through a
// shared_ptr.
struct WithHashCode {
    int32_t GetHashCode() const { return 1000; }
};
// Has no hash code, so a shared_ptr to it is hashed by identity.
struct Plain {};
// The value needs more than 32 bits, so a hash that cut the enum down to int would give 0 and not
// 1.
enum class Kind : int64_t { Big = int64_t{1} << 32 };

TEST(HashCodeGeneratorTests, FoldsValuesWithWrappingArithmetic) {
    // The seed is 17 and an absent value adds 0. An empty sequence, in contrast, gives 0 and not
    // the seed.
    EXPECT_EQ(HashCodeGenerator::Hash(std::optional<int32_t>()).GetHashCode(), 17);
    EXPECT_EQ(HashCodeGenerator::Hash(nullptr).GetHashCode(), 17);
    EXPECT_EQ(HashCodeGenerator::HashEach(std::vector<int32_t>{}).GetHashCode(), 0);
    EXPECT_EQ(HashCodeGenerator::Hash(5).GetHashCode(), 22);
    // And multiplies the running value by 23 unless told otherwise, then adds the hash: 22 × 23 +
    // 7 = 513. With the multiplier 3 it is 22 × 3 + 7 = 73.
    EXPECT_EQ(HashCodeGenerator::Hash(5).And(7).GetHashCode(), 22 * 23 + 7);
    EXPECT_EQ(HashCodeGenerator::Hash(5).And(7, 3).GetHashCode(), 22 * 3 + 7);
    // HashEach multiplies by 31 between elements, so {1, 2} gives 18 × 31 + 2 = 560, which differs
    // from Hash(1).And(2).
    EXPECT_EQ(HashCodeGenerator::HashEach(std::vector<int32_t>{1, 2}).GetHashCode(), (17 + 1) * 31 + 2);
    // INT32_MAX + 17 wraps around to INT32_MIN + 16.
    EXPECT_EQ(HashCodeGenerator::Hash(INT32_MAX).GetHashCode(), INT32_MIN + 16);
    // A running value that wraps to exactly zero starts afresh.
    EXPECT_EQ(HashCodeGenerator::Hash(-17).GetHashCode(), 0);
    // A running value of 0 is replaced by the seed, giving 17 + 5 = 22 where 0 × 23 + 5 would give
    // 5.
    EXPECT_EQ(HashCodeGenerator::Hash(-17).And(5).GetHashCode(), 22);

    // Copies are independent values.
    HashCodeGenerator generator = HashCodeGenerator::Hash(1);
    const HashCodeGenerator copy = generator;
    // And changes the generator in place, so the copy taken before it must keep 17 + 1 = 18.
    generator.And(2);
    EXPECT_EQ(copy.GetHashCode(), 18);
    EXPECT_EQ(generator.GetHashCode(), 18 * 23 + 2);
}

TEST(HashCodeGeneratorTests, HashCodesOfTheBuiltInKinds) {
    // 64-bit values are folded by XOR of their halves: 2^32 gives 1 ^ 0 = 1, and the equal halves
    // of -1 cancel to 0.
    EXPECT_EQ(ObjectExtensions::GetHash(int64_t{1} << 32), 1);
    EXPECT_EQ(ObjectExtensions::GetHash(int64_t{-1}), 0);
    EXPECT_EQ(ObjectExtensions::GetHash(Kind::Big), 1);
    EXPECT_EQ(ObjectExtensions::GetHash(true), 1);
    EXPECT_EQ(ObjectExtensions::GetHash(uint32_t{0xFFFFFFFF}), -1);
    // The two zeros compare equal but differ in their sign bit, so hashing the bits unchanged
    // would break the rule that equal values have equal hashes.
    EXPECT_EQ(ObjectExtensions::GetHash(0.0), ObjectExtensions::GetHash(-0.0));
    EXPECT_EQ(ObjectExtensions::GetHash(0.0f), ObjectExtensions::GetHash(-0.0f));
    // The two NaNs carry different payloads, and these must not reach the hash.
    EXPECT_EQ(ObjectExtensions::GetHash(std::nan("1")), ObjectExtensions::GetHash(std::nan("2")));
    EXPECT_NE(ObjectExtensions::GetHash(1.0), ObjectExtensions::GetHash(2.0));
    const Guid guid = Guid::Parse("98500190-d23c-b04f-d696-3f7d28e17f72");
    EXPECT_EQ(ObjectExtensions::GetHash(guid), guid.GetHashCode());
    EXPECT_EQ(ObjectExtensions::GetHash(WithHashCode{}), 1000);
    EXPECT_EQ(ObjectExtensions::GetHash(std::make_shared<WithHashCode>()), 1000);
    EXPECT_EQ(ObjectExtensions::GetHash(std::shared_ptr<Plain>()), 0);
    // Texts hash by content; objects without a hash code by identity.
    EXPECT_EQ(ObjectExtensions::GetHash(std::string("bird")), ObjectExtensions::GetHash("bird"));
    const auto plain = std::make_shared<Plain>();
    const std::shared_ptr<Plain> samePlain = plain;
    EXPECT_EQ(ObjectExtensions::GetHash(plain), ObjectExtensions::GetHash(samePlain));
}

TEST(VerifyNotNullTests, AbsentValuesAreRefusedWithTheirName) {
    const auto shared = std::make_shared<int>(3);
    EXPECT_EQ(ObjectExtensions::VerifyNotNull(shared, "shared"), shared);
    EXPECT_EQ(ObjectExtensions::VerifyNotNull(std::optional<int>(4), "number"), 4);
    // The unique_ptr is moved in and handed back, so ownership ends up with the caller.
    auto unique = ObjectExtensions::VerifyNotNull(std::make_unique<int>(5), "unique");
    EXPECT_EQ(*unique, 5);
    // Moves its argument because unique_ptr cannot be copied. The argument's type decides what
    // absent means: a null pointer, an empty function or an empty optional.
    const auto check = [](auto value) {
        try {
            ObjectExtensions::VerifyNotNull(std::move(value), "logger");
            ADD_FAILURE();
        } catch (const Runtime::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), "logger");
        }
    };
    check(std::shared_ptr<int>());
    check(std::unique_ptr<int>());
    check(static_cast<int*>(nullptr));
    check(std::function<void()>());
    check(std::optional<std::string>());
}

TEST(ConvertToTests, ConversionsTheSystemReliesOn) {
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    const Guid guid = Guid::Parse("98500190-d23c-b04f-d696-3f7d28e17f72");
    EXPECT_EQ(ObjectExtensions::ConvertTo<Guid>(guid, invariant, Guid()), guid);
    EXPECT_EQ(ObjectExtensions::ConvertTo<std::string>(guid, invariant, std::string()),
              "98500190-d23c-b04f-d696-3f7d28e17f72");
    // Blanks around the text and upper-case digits are accepted.
    EXPECT_EQ(
        ObjectExtensions::ConvertTo<Guid>(std::string(" 98500190-D23C-B04F-D696-3F7D28E17F72 "), invariant, Guid()),
        guid);
    EXPECT_EQ(ObjectExtensions::ConvertTo<std::optional<Guid>>(guid.ToString(), invariant, std::nullopt), guid);
    // Absent values give the default.
    EXPECT_EQ(ObjectExtensions::ConvertTo<int32_t>(std::optional<double>(), invariant, -1), -1);
    EXPECT_EQ(ObjectExtensions::ConvertTo<std::string>(nullptr, invariant, std::string("none")), "none");
}

TEST(ConvertToTests, NumbersAndTextWithACulture) {
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    const CultureInfo& german = CultureInfo::GetCultureInfo("de-DE");
    EXPECT_EQ(ObjectExtensions::ConvertTo<int32_t>("12", invariant, 0), 12);
    EXPECT_EQ(ObjectExtensions::ConvertTo<int32_t>(" -7 ", invariant, 0), -7);
    // Both 0x and # introduce hexadecimal digits. They give the bit pattern of the target type, so
    // FF as int8_t is -1 and not an overflow.
    EXPECT_EQ(ObjectExtensions::ConvertTo<int32_t>("0x1F", invariant, 0), 31);
    EXPECT_EQ(ObjectExtensions::ConvertTo<int8_t>("#FF", invariant, 0), -1);
    EXPECT_DOUBLE_EQ(ObjectExtensions::ConvertTo<double>("1,5", german, 0.0), 1.5);
    EXPECT_DOUBLE_EQ(ObjectExtensions::ConvertTo<double>("1.5", invariant, 0.0), 1.5);
    EXPECT_EQ(ObjectExtensions::ConvertTo<std::string>(1.5, german, std::string()), "1,5");
    EXPECT_EQ(ObjectExtensions::ConvertTo<std::string>(-42, invariant, std::string()), "-42");
    EXPECT_EQ(ObjectExtensions::ConvertTo<std::string>(true, invariant, std::string()), "True");
    EXPECT_TRUE(ObjectExtensions::ConvertTo<bool>(" true ", invariant, false));

    // Between numbers: half to even, and range-checked.
    EXPECT_EQ(ObjectExtensions::ConvertTo<int32_t>(2.5, invariant, 0), 2);
    EXPECT_EQ(ObjectExtensions::ConvertTo<int32_t>(3.5, invariant, 0), 4);
    EXPECT_EQ(ObjectExtensions::ConvertTo<int64_t>(int32_t{-3}, invariant, 0), -3);
    EXPECT_DOUBLE_EQ(ObjectExtensions::ConvertTo<double>(int64_t{1} << 40, invariant, 0.0), 1099511627776.0);
    try {
        // Between numbers an overflow is raised directly, while text that does not fit is reported
        // as an ArgumentException, as with 40000 for int16_t below.
        ObjectExtensions::ConvertTo<int32_t>(1e10, invariant, 0);
        ADD_FAILURE();
    } catch (const Runtime::OverflowException& error) {
        EXPECT_EQ(error.Message(), "Value was either too large or too small for an Int32.");
    }
    EXPECT_THROW(ObjectExtensions::ConvertTo<uint8_t>(-1, invariant, 0), Runtime::OverflowException);
    // NaN has no integer value and is treated as out of range.
    EXPECT_THROW(ObjectExtensions::ConvertTo<int32_t>(std::nan(""), invariant, 0), Runtime::OverflowException);

    try {
        ObjectExtensions::ConvertTo<int32_t>("abc", invariant, 0);
        ADD_FAILURE();
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "abc is not a valid value for Int32.");
        // The outer exception names the text and the target type; the cause is kept as the inner
        // exception.
        EXPECT_EQ(Runtime::TypeNameOf(error.InnerException()), "FormatException");
    }
    EXPECT_THROW(ObjectExtensions::ConvertTo<int16_t>("40000", invariant, 0), Runtime::ArgumentException);
    // Text for bool and Guid fails with a FormatException, without the ArgumentException that
    // integer text gets.
    EXPECT_THROW(ObjectExtensions::ConvertTo<bool>("yes", invariant, false), Runtime::FormatException);
    EXPECT_THROW(ObjectExtensions::ConvertTo<Guid>(std::string("not a guid"), invariant, Guid()),
                 Runtime::FormatException);
    EXPECT_THROW(ObjectExtensions::ConvertTo<int32_t>(Guid(), invariant, 0), Runtime::InvalidCastException);
}

TEST(ConvertToTests, TryConvertToNeverFails) {
    // Starts at 99 so that the reset to 0 after a failure is visible.
    int32_t number = 99;
    EXPECT_FALSE(ObjectExtensions::TryConvertTo(std::string("abc"), CultureInfo::InvariantCulture(), number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(ObjectExtensions::TryConvertTo(std::string("41"), CultureInfo::InvariantCulture(), number));
    EXPECT_EQ(number, 41);
    std::string text = "kept?";
    // An absent value counts as a success and yields the default of the target type, so true does
    // not mean that there was a value.
    EXPECT_TRUE(ObjectExtensions::TryConvertTo(std::optional<int32_t>(), text));
    EXPECT_EQ(text, "");
    // A fresh, non-empty Guid shows that failure resets the target and does not leave it
    // untouched.
    Guid guid = Guid::NewGuid();
    EXPECT_FALSE(ObjectExtensions::TryConvertTo(3.0, guid));
    EXPECT_TRUE(guid.IsEmpty());
}

TEST(TypeExtensionsTests, NumericTypesAndNames) {
    enum class Small : uint8_t { A };
    // These checks run at compile time, so a wrong answer stops the build. Const is ignored, and
    // enums count as numeric.
    static_assert(TypeExtensions::IsNumeric<int32_t>());
    static_assert(TypeExtensions::IsNumeric<const uint8_t>());
    static_assert(TypeExtensions::IsNumeric<int8_t>());
    static_assert(TypeExtensions::IsNumeric<double>());
    static_assert(TypeExtensions::IsNumeric<const Runtime::Decimal>());
    static_assert(TypeExtensions::IsNumeric<Kind>());
    static_assert(TypeExtensions::IsNumeric<Small>());
    static_assert(!TypeExtensions::IsNumeric<std::optional<int32_t>>());
    static_assert(!TypeExtensions::IsNumeric<bool>());
    // char is refused although int8_t, also a one-byte type, is accepted, so the check goes by
    // type and not by size.
    static_assert(!TypeExtensions::IsNumeric<char>());
    static_assert(!TypeExtensions::IsNumeric<char16_t>());
    static_assert(!TypeExtensions::IsNumeric<std::string>());
    EXPECT_EQ(TypeExtensions::GetSafeName<int32_t>(), "System.Int32");
    // Const and the reference are stripped before the name is looked up.
    EXPECT_EQ(TypeExtensions::GetSafeName<const std::string&>(), "System.String");
    EXPECT_EQ(TypeExtensions::GetSafeName<Guid>(), "System.Guid");
    EXPECT_EQ(TypeExtensions::GetSafeName<Runtime::DateTime>(), "Runtime.DateTime");
}

TEST(ApproximatelyEqualTests, FixedTolerances) {
    // The sum misses 0.3 by about 5.6e-17, which is tolerated, while a gap of about 1e-14 is not;
    // the limit for double lies between them.
    EXPECT_TRUE(DoubleExtensions::ApproximatelyEqual(0.1 + 0.2, 0.3));
    EXPECT_FALSE(DoubleExtensions::ApproximatelyEqual(1.0, 1.0 + 1e-14));
    // NaN is not equal even to itself.
    EXPECT_FALSE(DoubleExtensions::ApproximatelyEqual(std::nan(""), std::nan("")));
    // The neighbouring floats are about 4.8e-7 apart and pass; a gap of 1e-5 does not.
    EXPECT_TRUE(FloatExtensions::ApproximatelyEqual(1.0f, 1.0000005f));
    EXPECT_FALSE(FloatExtensions::ApproximatelyEqual(1.0f, 1.00001f));
    EXPECT_FALSE(FloatExtensions::ApproximatelyEqual(std::nanf(""), 1.0f));
}

}  // namespace
}  // namespace Brask::Commons::System
