/*
 * Pins down a dictionary that holds one shared value per type, reached through a type argument,
 * through a run-time type object, or as a plain collection of Object values. These ways differ in
 * which type becomes the key, and the tests put a Derived behind a Base pointer to tell them
 * apart. Small described structs give the keys predictable names, which the tests compare as text
 * in key lists and error messages. The last test covers Object itself, the holder that carries
 * values in and out of the untyped members.
 */
#include "commons/collections/TypeDictionary.h"

#include "commons/collections/Object.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Commons::System::Collections {
namespace {

// Has operator==, so two separate instances with the same Count are equal; Base and Derived have
// none and show the fallback to identity.
struct Metadata {
    int32_t Count = 0;
    bool operator==(const Metadata&) const = default;
    static void DescribeType(Runtime::TypeDescription<Metadata>& type) { type.FullName("Brask.Tests.Metadata"); }
};

// The virtual destructor makes the type polymorphic: a Base pointer can reveal a Derived at run
// time, and a shared_ptr built from a raw Base pointer still destroys the whole Derived.
struct Base {
    virtual ~Base() = default;
    static void DescribeType(Runtime::TypeDescription<Base>& type) { type.FullName("Brask.Tests.Base"); }
};

// Declares its own DescribeType to hide the inherited one, whose parameter is a description of
// Base.
struct Derived : Base {
    static void DescribeType(Runtime::TypeDescription<Derived>& type) { type.FullName("Brask.Tests.Derived"); }
};

// A value's run-time type is named through the type registry, which knows a
// type once it has been described; describe them all up front so that every
// test sees the same names whichever runs first (ctest runs each alone).
[[maybe_unused]] const bool kTypesDescribed =
    (Runtime::TypeOf<Metadata>(), Runtime::TypeOf<Base>(), Runtime::TypeOf<Derived>(), true);

// Returns the message of an ArgumentException, or "no error" when the call returns normally, so
// one string comparison checks both that it threw and what it said. An exception of an unrelated
// type passes through and fails the test.
template <class F>
std::string ArgumentMessage(F call) {
    try {
        call();
    } catch (const Runtime::ArgumentException& error) {
        return error.Message();
    }
    return "no error";
}

TEST(CollectionsTypeDictionaryTests, TypedMembersKeepOneValuePerType) {
    TypeDictionary dictionary;
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_EQ(dictionary.GetOrDefault<Metadata>(), nullptr);
    EXPECT_THROW(dictionary.Get<Metadata>(), Runtime::KeyNotFoundException);

    auto metadata = std::make_shared<Metadata>();
    dictionary.Add(metadata);
    EXPECT_TRUE(dictionary.Contains<Metadata>());
    EXPECT_EQ(dictionary.Get<Metadata>(), metadata) << "the stored value itself, not a copy";
    EXPECT_EQ(dictionary.GetOrDefault<Metadata>(), metadata);
    // The second value equals the first but is a different object; the clash is over the type
    // alone, and the message names that key.
    EXPECT_EQ(ArgumentMessage([&] { dictionary.Add(std::make_shared<Metadata>()); }),
              "An item with the same key has already been added. Key: Brask.Tests.Metadata");

    dictionary.Add(std::make_shared<int32_t>(7));
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"Brask.Tests.Metadata", "System.Int32"}));
    EXPECT_EQ(*dictionary.Get<int32_t>(), 7);

    EXPECT_TRUE(dictionary.Remove<Metadata>());
    EXPECT_FALSE(dictionary.Remove<Metadata>());
    EXPECT_FALSE(dictionary.Contains<Metadata>());
    EXPECT_EQ(dictionary.Count(), 1);
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
}

TEST(CollectionsTypeDictionaryTests, TheTypeArgumentIsTheKeyButTheIndexerWantsTheExactType) {
    TypeDictionary dictionary;
    auto derived = std::make_shared<Derived>();
    // The explicit argument makes Base the key although the object is a Derived, so the entry is
    // invisible to Contains<Derived>.
    dictionary.Add<Base>(derived);
    EXPECT_EQ(dictionary.Keys(), std::vector<std::string>{"Brask.Tests.Base"});
    EXPECT_EQ(dictionary.Get<Base>(), derived);
    EXPECT_FALSE(dictionary.Contains<Derived>());

    // The untyped members compare the key with the value's run-time type, so they refuse the very
    // pointer that Add<Base> took above.
    EXPECT_EQ(ArgumentMessage([&] { dictionary.SetItem(Runtime::TypeOf<Base>(), Object::From(derived)); }),
              "The key Brask.Tests.Base is not a Brask.Tests.Derived.");
    EXPECT_EQ(ArgumentMessage([&] { dictionary.Add(Runtime::TypeOf<Base>(), Object::From(derived)); }),
              "The key Brask.Tests.Base is not a Brask.Tests.Derived.");
    EXPECT_EQ(dictionary.Get<Base>(), derived) << "a refused write changes nothing";

    // An exact key replaces the value in place.
    auto replacement = std::make_shared<Base>();
    dictionary.SetItem(Runtime::TypeOf<Base>(), Object::From(replacement));
    EXPECT_EQ(dictionary.Item(Runtime::TypeOf<Base>()).As<Base>(), replacement);
    EXPECT_EQ(dictionary.Count(), 1);

    // An absent value has no type to check.
    EXPECT_THROW(dictionary.SetItem(Runtime::TypeOf<Base>(), Object()), Runtime::ArgumentNullException);
    EXPECT_THROW(dictionary.Add(Runtime::TypeOf<Metadata>(), Object()), Runtime::ArgumentNullException);
    // Also shows that the refused Add just before left no Metadata entry behind.
    EXPECT_THROW(dictionary.Item(Runtime::TypeOf<Metadata>()), Runtime::KeyNotFoundException);
}

TEST(CollectionsTypeDictionaryTests, AsACollectionOfObjectsItKeysByTheValuesOwnType) {
    TypeDictionary dictionary;
    // The raw pointer is kept only to compare addresses at the end of the test; the shared_ptr on
    // the next line takes ownership.
    Base* asBase = new Derived();
    dictionary.Add(Object::From(std::shared_ptr<Base>(asBase)));
    dictionary.Add(Object::From(std::make_shared<Metadata>(Metadata{3})));
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"Brask.Tests.Derived", "Brask.Tests.Metadata"}));
    // Caught by hand, not with EXPECT_THROW, because the parameter name is checked too.
    try {
        dictionary.Add(Object());
        ADD_FAILURE();
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "item");
    }

    // Contains(item) compares by the stored value's own equality.
    EXPECT_TRUE(dictionary.Contains(std::make_shared<Metadata>(Metadata{3})));
    EXPECT_FALSE(dictionary.Contains(std::make_shared<Metadata>(Metadata{4})));
    EXPECT_FALSE(dictionary.Contains(std::make_shared<Derived>())) << "no operator==: only the same object";

    std::vector<int32_t> counts;
    // As<Metadata> gives null for the Derived entry, so only the count 3 is collected.
    for (const Object& value : dictionary) {
        if (auto metadata = value.As<Metadata>()) counts.push_back(metadata->Count);
    }
    EXPECT_EQ(counts, std::vector<int32_t>{3});

    // Remove(item) removes the entry of the item's type, whatever it holds.
    EXPECT_TRUE(dictionary.Remove(Object::From(std::make_shared<Metadata>(Metadata{9}))));
    // An empty Object has no type to look up; Remove answers false where Add throws. The one entry
    // left is the Derived, as Metadata{9} took out Metadata{3}.
    EXPECT_FALSE(dictionary.Remove(Object()));
    EXPECT_EQ(dictionary.Count(), 1);
    Object stored;
    EXPECT_TRUE(dictionary.TryGetValue(Runtime::TypeOf<Derived>(), stored));
    EXPECT_EQ(stored.Address(), static_cast<const void*>(asBase));
    // The earlier hit left the Derived in stored, so the next check proves that a miss empties the
    // output.
    EXPECT_FALSE(dictionary.TryGetValue(Runtime::TypeOf<Metadata>(), stored));
    EXPECT_FALSE(stored);
}

TEST(CollectionsTypeDictionaryTests, UntypedDictionaryMembers) {
    TypeDictionary dictionary;
    dictionary.Add(Runtime::TypeOf<Metadata>(), Object::From(std::make_shared<Metadata>(Metadata{1})));
    dictionary.Add<std::string>(std::make_shared<std::string>("hat"));
    const auto entries = dictionary.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].first, "System.String");
    EXPECT_EQ(*entries[1].second.As<std::string>(), "hat");
    EXPECT_EQ(dictionary.Values().size(), 2u);
    EXPECT_FALSE(dictionary.IsReadOnly());
    EXPECT_FALSE(dictionary.IsFixedSize());
    EXPECT_THROW(dictionary.SyncRoot(), Runtime::NotSupportedException);

    std::vector<Object> array(3);
    // Two entries from index 1 fill slots 1 and 2 and leave slot 0 empty. From index 2 they would
    // need a fourth slot, hence the exception below.
    dictionary.CopyTo(array, 1);
    EXPECT_FALSE(array[0]);
    EXPECT_EQ(array[1].As<Metadata>()->Count, 1);
    EXPECT_THROW(dictionary.CopyTo(array, 2), Runtime::ArgumentException);
    EXPECT_THROW(dictionary.CopyTo(array, -1), Runtime::ArgumentOutOfRangeException);
}

TEST(CollectionsObjectTests, KnowsItsTypesAndEquality) {
    const Object absent;
    EXPECT_FALSE(absent);
    EXPECT_EQ(absent.As<Metadata>(), nullptr);
    EXPECT_TRUE(Object::ReferenceEquals(absent, Object()));
    EXPECT_TRUE(absent.Equals(Object()));

    auto derived = std::make_shared<Derived>();
    // Made through a Base pointer, so the holder knows both the static type Base and the run-time
    // type Derived, and As answers to either.
    const Object asBase = Object::From(std::shared_ptr<Base>(derived));
    EXPECT_EQ(asBase.As<Base>(), derived) << "the type it was made from";
    EXPECT_EQ(asBase.As<Derived>(), derived) << "its run-time type";
    EXPECT_EQ(asBase.As<Metadata>(), nullptr);
    EXPECT_EQ(asBase.TypeName(), "Brask.Tests.Derived");
    EXPECT_TRUE(Object::ReferenceEquals(asBase, Object::From(derived)));
    EXPECT_FALSE(asBase.Equals(Object()));

    Metadata local{5};
    // A view refers to a stack variable it cannot own, so it must not be used after local is gone.
    // Equality still compares values, as the check against an owned Metadata{5} shows.
    const Object view = Object::View(&local);
    EXPECT_EQ(view.As<Metadata>().get(), &local);
    EXPECT_TRUE(view.Equals(Object::From(std::make_shared<Metadata>(Metadata{5}))));
    EXPECT_EQ(Object::From(std::make_shared<double>(1.5)).TypeName(), "System.Double");
}

}  // namespace
}  // namespace Brask::Commons::System::Collections
