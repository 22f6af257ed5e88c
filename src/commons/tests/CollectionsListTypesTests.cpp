/*
 * Checks a circular list, a bounded queue and a base class for equality comparers. The circular
 * list keeps a current position that Next and Previous move, so the expectations on one list
 * depend on their order. For the comparer, NameComparer counts its IsEqual calls, which shows what
 * the base class settles alone and what it leaves to the subclass.
 */
#include "commons/collections/CircularList.h"
#include "commons/collections/DefaultEqualityComparer.h"
#include "commons/collections/FixedSizedQueue.h"

#include "commons/collections/Object.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Commons::Collections {
namespace {

TEST(CollectionsCircularListTests, WrapsAroundAtBothEnds) {
    const std::vector<std::string> birds{"a", "b", "c"};
    // The second argument names the starting element. From "c", Next wraps to "a" and goes on to
    // "b", and Previous steps back to "a".
    CircularList<std::string> fromLast(birds, "c");
    EXPECT_EQ(fromLast.Current(), "c");
    EXPECT_EQ(fromLast.Next(), "a");
    EXPECT_EQ(fromLast.Next(), "b");
    EXPECT_EQ(fromLast.Previous(), "a");

    CircularList<std::string> fromFirst(birds, "a");
    // This moves the position from "a" back to "c", which the Current check below relies on.
    EXPECT_EQ(fromFirst.Previous(), "c");
    EXPECT_EQ(fromFirst.Count(), 3);
    // With three elements, index 2 is followed by 0, and 0 is preceded by 2.
    EXPECT_EQ(fromFirst.GetNextIndex(2), 0);
    EXPECT_EQ(fromFirst.GetPreviousIndex(0), 2);
    EXPECT_EQ(fromFirst.Current(), "c") << "the index functions do not move";

    // A lone element is its own neighbour in both directions.
    CircularList<std::string> single({"a"}, "a");
    EXPECT_EQ(single.Next(), "a");
    EXPECT_EQ(single.Previous(), "a");
}

TEST(CollectionsCircularListTests, AStartElementNotInTheListIsRefused) {
    try {
        CircularList<std::string>({"a", "b", "c"}, "d");
        ADD_FAILURE();
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Could not find element d in the list of birds provided: a,b,c.");
    }
    // An empty list cannot contain the starting element, so it is refused with the same exception
    // type.
    EXPECT_THROW(CircularList<int32_t>({}, 1), Runtime::ArgumentException);
}

TEST(CollectionsFixedSizedQueueTests, KeepsOnlyTheNewestEntries) {
    FixedSizedQueue<int32_t> three(3);
    // Five entries go into room for three: 1 and 2 drop out, and iteration runs from oldest to
    // newest.
    for (int32_t i = 1; i <= 5; ++i) three.Enqueue(i);
    EXPECT_EQ(std::vector<int32_t>(three.begin(), three.end()), (std::vector<int32_t>{3, 4, 5}));

    // A capacity of zero is accepted and keeps nothing, while a negative one is refused by the
    // constructor.
    FixedSizedQueue<int32_t> none(0);
    none.Enqueue(1);
    EXPECT_EQ(none.begin(), none.end());

    try {
        FixedSizedQueue<int32_t> negative(-1);
        ADD_FAILURE();
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "capacity");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Commons::Collections

namespace Brask::Commons::System::Collections::Generic {
namespace {

struct Record {
    // The virtual destructor makes the type polymorphic; without a virtual member, typeid on a
    // Record reference would report Record even for a SpecialRecord.
    virtual ~Record() = default;
    explicit Record(std::string name) : Name(std::move(name)) {}
    std::string Name;
};
// Adds no data, so it differs from Record by type alone.
struct SpecialRecord : Record {
    using Record::Record;
};

// Compares records by name and counts how often it was asked.
class NameComparer : public DefaultEqualityComparer<Record> {
public:
    using DefaultEqualityComparer<Record>::Equals;
    using DefaultEqualityComparer<Record>::GetHashCode;

    bool IsEqual(const Record& x, const Record& y) const override {
        ++isEqualCalls;
        return x.Name == y.Name;
    }
    // Equal names have equal lengths, so records that IsEqual accepts also share a hash; "red"
    // gives 3.
    int32_t GetHashCode(const Record& obj) const override { return static_cast<int32_t>(obj.Name.size()); }

    // Mutable because IsEqual is const and still has to count.
    mutable int32_t isEqualCalls = 0;
};

TEST(CollectionsDefaultEqualityComparerTests, SettlesIdentityAbsenceAndTypesBeforeAskingTheSubclass) {
    NameComparer comparer;
    const Record red("red");
    const Record otherRed("red");
    const Record blue("blue");
    const SpecialRecord specialRed("red");

    EXPECT_TRUE(comparer.Equals(static_cast<const Record*>(nullptr), nullptr));
    EXPECT_FALSE(comparer.Equals(&red, nullptr));
    EXPECT_FALSE(comparer.Equals(nullptr, &red));
    EXPECT_TRUE(comparer.Equals(&red, &red));
    // Null arguments and identical pointers were all answered without asking IsEqual.
    EXPECT_EQ(comparer.isEqualCalls, 0);

    EXPECT_TRUE(comparer.Equals(&red, &otherRed));
    EXPECT_FALSE(comparer.Equals(&red, &blue));
    // One call for each of the two pairs of distinct records.
    EXPECT_EQ(comparer.isEqualCalls, 2);
    EXPECT_FALSE(comparer.Equals(&red, &specialRed)) << "different run-time types, though IsEqual would agree";
    // The count has not moved, so the type check came before IsEqual.
    EXPECT_EQ(comparer.isEqualCalls, 2);
}

TEST(CollectionsDefaultEqualityComparerTests, UntypedFormsTakeOnlyRecords) {
    NameComparer comparer;
    const IEqualityComparer<>& untyped = comparer;
    const auto red = std::make_shared<Record>("red");
    EXPECT_TRUE(untyped.Equals(Object::From(red), Object::From(std::make_shared<Record>("red"))));
    // The text is the same but the type is not: Equals answers false here and does not throw.
    EXPECT_FALSE(untyped.Equals(Object::From(red), Object::From(std::make_shared<std::string>("red"))));
    EXPECT_TRUE(untyped.Equals(Object(), Object()));
    EXPECT_EQ(untyped.GetHashCode(Object::From(red)), 3);

    // GetHashCode, unlike Equals, throws for a foreign type and also for an empty Object, with the
    // same message in both cases.
    for (const Object& other : {Object::From(std::make_shared<std::string>("red")), Object()}) {
        try {
            untyped.GetHashCode(other);
            ADD_FAILURE();
        } catch (const Runtime::ArgumentException& error) {
            EXPECT_EQ(error.Message(), "Object is not of type Record.");
            EXPECT_EQ(error.ParamName(), "obj");
        }
    }
}

}  // namespace
}  // namespace Brask::Commons::System::Collections::Generic
