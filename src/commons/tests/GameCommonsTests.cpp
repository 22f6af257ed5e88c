/*
 * Checks that optional validation errors merge into one message which is then raised as a
 * ForbiddenException, and that a date turns into a query string.
 */
#include "commons/game/DateTimeExtensions.h"
#include "commons/game/ValidationErrorExtensions.h"
#include "commons/game/ValidationException.h"

#include <gtest/gtest.h>

#include "commons/net/ForbiddenException.h"
#include "runtime/time/DateTime.h"

namespace Brask::Game::Commons::System {
namespace {

using Validation::ValidationErrorExtensions;
using Validation::ValidationException;

TEST(GameCommonsValidationTests, MergedErrorsAreRaisedAsOneAccessRefusal) {
    const std::optional<ValidationException> none;
    // Messages are joined by line breaks in argument order, and an absent side adds neither text
    // nor a break. Nesting the calls therefore keeps the order from left to right.
    const auto merged =
        ValidationErrorExtensions::Merge(ValidationErrorExtensions::Merge(ValidationException("Name too long"), none),
                                         ValidationErrorExtensions::Merge(none, ValidationException("Name taken")));
    const auto all = ValidationErrorExtensions::Merge(merged, ValidationException("Bad word"));
    // Must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->Message(), "Name too long\nName taken\nBad word");
    EXPECT_FALSE(ValidationErrorExtensions::Merge(none, none).has_value());

    // Without an error the call simply returns, so callers need no check of their own.
    EXPECT_NO_THROW(ValidationErrorExtensions::ThrowOnError(none));
    try {
        ValidationErrorExtensions::ThrowOnError(all);
        ADD_FAILURE() << "nothing raised";
    } catch (const Brask::Commons::System::Security::ForbiddenException& error) {
        EXPECT_EQ(error.Message(), "Name too long\nName taken\nBad word");
    }
}

TEST(GameCommonsClientTests, DatesBecomeADateQuery) {
    // The time is dropped without rounding, so 23:59 stays on the same day, and month and day are
    // padded to two digits.
    EXPECT_EQ(Client::DateTimeExtensions::ToQueryString(Runtime::DateTime(2024, 3, 5, 23, 59, 0)), "?date=2024-03-05");
    EXPECT_EQ(Client::DateTimeExtensions::ToQueryString(std::nullopt), "");
}

}  // namespace
}  // namespace Brask::Game::Commons::System
