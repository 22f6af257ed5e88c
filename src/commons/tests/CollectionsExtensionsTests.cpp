/*
 * Checks the list, enumerable and dictionary helpers, mostly at their boundaries: empty input,
 * null sources and indexes past the end. ZipTail and Reverse return a function that makes a
 * generator, and Walk calls it and collects the values, so a test can walk one result several
 * times and see when the source is read. Numbers supplies a generator, a source without size or
 * index. Where the parameter name or message matters, a try block with ADD_FAILURE replaces
 * EXPECT_THROW, which checks only the exception type.
 */
#include "commons/collections/CollectionExtensions.h"
#include "commons/collections/DictionaryExtensions.h"
#include "commons/collections/EnumerableExtensions.h"
#include "commons/collections/ListExtensions.h"

#include "runtime/Exception.h"
#include "runtime/tasks/Generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brask::Commons::System::Collections::Generic {
namespace {

// Each call asks for a new generator, so two walks of one sequence are independent. Errors raised
// while the generator runs come out of this function. The argument must already be a
// std::function, since T cannot be deduced from a bare lambda.
template <class T>
std::vector<T> Walk(const std::function<Runtime::Generator<T>()>& sequence) {
    std::vector<T> values;
    for (const T& value : sequence()) values.push_back(value);
    return values;
}

// Yields 1 up to count, so the value n sits at index n - 1; a count of zero or less yields
// nothing.
Runtime::Generator<int32_t> Numbers(int32_t count) {
    for (int32_t i = 1; i <= count; ++i) co_yield i;
}

TEST(CollectionsListExtensionsTests, ElementAtOrLastFallsBackToTheLastElement) {
    const std::vector<std::string> birds{"DarEzid", "VudariZizu", "RadirEvar"};
    struct Case {
        int32_t index;
        std::string expected;
    };
    // For three elements, 2 is the last valid index and 3 the first past the end, so the pair pins
    // down where the fallback begins.
    for (const Case& c : {Case{0, "DarEzid"}, Case{2, "RadirEvar"}, Case{3, "RadirEvar"}, Case{1000, "RadirEvar"}}) {
        EXPECT_EQ(ListExtensions::ElementAtOrLast(&birds, c.index), c.expected) << c.index;
    }
    const std::vector<std::string> empty;
    // The fallback needs a last element, so an empty list is refused even at index 0. A negative
    // index is refused too, not moved to the first element.
    EXPECT_THROW(ListExtensions::ElementAtOrLast(&empty, 0), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(ListExtensions::ElementAtOrLast(&birds, -1), Runtime::ArgumentOutOfRangeException);
    try {
        // The cast gives the null pointer an element type, which a bare nullptr could not supply
        // to a template.
        ListExtensions::ElementAtOrLast(static_cast<const std::vector<std::string>*>(nullptr), 0);
        ADD_FAILURE();
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "source");
    }
}

TEST(CollectionsListExtensionsTests, ZipTailRepeatsTheShorterListsLastElement) {
    const std::vector<int32_t> three{1, 2, 3};
    const std::vector<int32_t> one{10};
    // The single 10 is used for all three positions: 1 + 10, 2 + 10, 3 + 10.
    const auto sums = ListExtensions::ZipTail(&three, &one, [](int32_t a, int32_t b) { return a + b; });
    EXPECT_EQ(Walk(sums), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(Walk(sums), (std::vector<int32_t>{11, 12, 13})) << "each walk starts afresh";
    // Now the short list comes first, which shows that either side can be extended: 10 * 1, 10 *
    // 2, 10 * 3.
    const auto swapped = ListExtensions::ZipTail(&one, &three, [](int32_t a, int32_t b) { return a * b; });
    EXPECT_EQ(Walk(swapped), (std::vector<int32_t>{10, 20, 30}));

    const std::vector<int32_t> empty;
    // Two empty lists need no element to repeat, so the result is simply empty.
    const auto emptyOnly = ListExtensions::ZipTail(&empty, &empty, [](int32_t a, int32_t b) { return a + b; });
    EXPECT_TRUE(Walk(emptyOnly).empty());
    // An empty list beside a longer one has no last element to repeat. The error belongs to the
    // walk: this call stands outside EXPECT_THROW, so throwing here would fail the test.
    const auto emptyBeside = ListExtensions::ZipTail(&empty, &three, [](int32_t a, int32_t b) { return a + b; });
    EXPECT_THROW(Walk(emptyBeside), Runtime::ArgumentOutOfRangeException);
}

TEST(CollectionsListExtensionsTests, ZipTailChecksItsArgumentsWhenWalked) {
    const auto shared = std::make_shared<const std::vector<int32_t>>(std::vector<int32_t>{1});
    const std::shared_ptr<const std::vector<int32_t>> absent;
    const std::function<int32_t(int32_t, int32_t)> noSelector;
    const std::function<int32_t(int32_t, int32_t)> add = [](int32_t a, int32_t b) { return a + b; };
    struct Case {
        std::function<Runtime::Generator<int32_t>()> sequence;
        std::string paramName;
    };
    // These ZipTail calls run outside the try block below, so a check made at call time would
    // escape and fail the test. Each row makes one argument null and names the parameter that must
    // be reported.
    const Case cases[] = {
        {ListExtensions::ZipTail(absent, shared, add), "first"},
        {ListExtensions::ZipTail(shared, absent, add), "second"},
        {ListExtensions::ZipTail(shared, shared, noSelector), "resultSelector"},
    };
    for (const Case& c : cases) {
        try {
            Walk(c.sequence);
            ADD_FAILURE() << c.paramName;
        } catch (const Runtime::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), c.paramName);
        }
    }
}

TEST(CollectionsListExtensionsTests, ReverseReadsTheListWhenEachWalkStarts) {
    std::vector<std::string> list{"a", "b", "c"};
    // The result refers to the list itself and not to a copy, so the list must outlive it, and
    // changes made between walks show in the next one.
    const auto reversed = ListExtensions::Reverse(list);
    EXPECT_EQ(Walk(reversed), (std::vector<std::string>{"c", "b", "a"}));
    list.push_back("d");
    EXPECT_EQ(Walk(reversed), (std::vector<std::string>{"d", "c", "b", "a"}));
    list.clear();
    EXPECT_TRUE(Walk(reversed).empty());
}

TEST(CollectionsListExtensionsTests, EmptinessChecks) {
    const std::vector<int32_t> empty;
    const std::vector<int32_t> some{1};
    EXPECT_TRUE(ListExtensions::IsEmpty(empty));
    EXPECT_FALSE(ListExtensions::IsEmpty(some));
    // Null counts as empty here. The lines below try the same question through a raw pointer, an
    // optional and shared pointers.
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(static_cast<const std::vector<int32_t>*>(nullptr)));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(std::optional<std::vector<int32_t>>(some)));
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(std::shared_ptr<std::map<int32_t, int32_t>>()));
    EXPECT_FALSE(CollectionExtensions::IsNullOrEmpty(
        std::make_shared<std::map<int32_t, int32_t>>(std::map<int32_t, int32_t>{{1, 2}})));

    // Compares addresses: the check must hand back the very list it was given, so that it can be
    // used inside an expression.
    EXPECT_EQ(&ListExtensions::VerifyNotEmpty(some, "birds"), &some);
    try {
        ListExtensions::VerifyNotEmpty(empty, "birds");
        ADD_FAILURE();
    } catch (const Runtime::ArgumentException& error) {
        // The message begins with the name passed in, while ParamName holds that name alone.
        EXPECT_EQ(error.Message(), "birds cannot be empty.");
        EXPECT_EQ(error.ParamName(), "birds");
    }
    EXPECT_EQ(ListExtensions::VerifyNotNullOrEmpty(&some, "birds"), &some);
    // Null and empty are told apart by the exception: ArgumentNullException for the first,
    // ArgumentException for the second.
    EXPECT_THROW(ListExtensions::VerifyNotNullOrEmpty(static_cast<const std::vector<int32_t>*>(nullptr), "birds"),
                 Runtime::ArgumentNullException);
    EXPECT_THROW(ListExtensions::VerifyNotNullOrEmpty(&empty, "birds"), Runtime::ArgumentException);
}

TEST(CollectionsEnumerableExtensionsTests, IndexOfByValueAndByPredicate) {
    // The value 4 is the fourth number, hence index 3.
    EXPECT_EQ(EnumerableExtensions::IndexOf(Numbers(5), 4), 3);
    EXPECT_EQ(EnumerableExtensions::IndexOf(Numbers(5), 9), -1) << "a plain sequence without the value";
    const std::vector<std::string> birds{"DarEzid", "VudariZizu", "VudariZizu"};
    // The name stands at indexes 1 and 2; the first match wins.
    EXPECT_EQ(EnumerableExtensions::IndexOf(birds, std::string("VudariZizu")), 1);
    // The first even number is 2, at index 1.
    EXPECT_EQ(EnumerableExtensions::IndexOf(Numbers(5), [](int32_t n) { return n % 2 == 0; }), 1);
    EXPECT_EQ(EnumerableExtensions::IndexOf(birds, [](const std::string& b) { return b.empty(); }), -1);
}

TEST(CollectionsEnumerableExtensionsTests, SequenceEqualJoinAndForEach) {
    EXPECT_TRUE(EnumerableExtensions::SequenceEqual(Numbers(3), {1, 2, 3}));
    // A difference in length counts whichever side is longer, even when the shared part matches;
    // the case after these two differs only at index 1.
    EXPECT_FALSE(EnumerableExtensions::SequenceEqual(Numbers(3), {1, 2}));
    EXPECT_FALSE(EnumerableExtensions::SequenceEqual(Numbers(2), {1, 2, 3}));
    EXPECT_FALSE(EnumerableExtensions::SequenceEqual(Numbers(3), {1, 5, 3}));
    EXPECT_TRUE(EnumerableExtensions::SequenceEqual(std::vector<int32_t>{}, {}));

    EXPECT_EQ(EnumerableExtensions::JoinToString(Numbers(3), ", "), "1, 2, 3");
    // The separators around a missing element are still written, so every element keeps its place
    // in the text.
    const std::vector<std::optional<int32_t>> gaps{1, std::nullopt, 3};
    EXPECT_EQ(EnumerableExtensions::JoinToString(gaps, ";"), "1;;3") << "an absent element is the empty text";
    // A null pointer at the end leaves a trailing comma.
    const std::vector<std::shared_ptr<std::string>> names{std::make_shared<std::string>("DarEzid"), nullptr};
    EXPECT_EQ(EnumerableExtensions::JoinToString(names, ","), "DarEzid,");

    std::vector<int32_t> seen;
    EXPECT_THROW(EnumerableExtensions::ForEach(Numbers(5),
                                               [&seen](int32_t n) {
                                                   // Throws before the push, so 3 itself is not
                                                   // recorded. ForEach must let the exception through
                                                   // and must not go on to 4 and 5.
                                                   if (n == 3) throw Runtime::InvalidOperationException("stop");
                                                   seen.push_back(n);
                                               }),
                 Runtime::InvalidOperationException);
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2})) << "the steps before the failing one were applied";
}

TEST(CollectionsEnumerableExtensionsTests, NonNullSharesOneEmptySequenceButGivesEachCallerItsOwnDictionary) {
    const auto list = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1});
    // Comparing shared pointers compares addresses, so this asks for the same object and not for
    // an equal copy.
    EXPECT_EQ(EnumerableExtensions::NonNull(list), list);
    const auto empty = EnumerableExtensions::NonNull(std::shared_ptr<std::vector<int32_t>>());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
    // A second null input must give the same empty vector as the first, not merely another empty
    // one.
    EXPECT_EQ(EnumerableExtensions::NonNull(std::shared_ptr<std::vector<int32_t>>()), empty);

    using Map = std::map<std::string, int32_t>;
    const auto first = DictionaryExtensions::NonNull(std::shared_ptr<Map>());
    // Adding to the first map must not show in the second. That is why, unlike the vectors above,
    // each null input needs a new map.
    first->emplace("DarEzid", 1);
    const auto second = DictionaryExtensions::NonNull(std::shared_ptr<Map>());
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->empty());
    const auto readOnly = DictionaryExtensions::NonNull(std::shared_ptr<const Map>());
    EXPECT_TRUE(readOnly->empty());
    EXPECT_EQ(DictionaryExtensions::NonNull(first), first);
}

}  // namespace
}  // namespace Brask::Commons::System::Collections::Generic
