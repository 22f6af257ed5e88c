/*
 * Checks a dictionary that iterates in the order its keys were first inserted and still finds them
 * by hash. The tests change it through insertion, update, erasure, copy and move, then compare the
 * iteration order and the lookups, which must agree after each kind of change. The Keys helper
 * turns the content into a list of texts, so order and values are checked together.
 */
#include "runtime/OrderedDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace Runtime {
namespace {

using Dictionary = OrderedDictionary<std::string, int>;

// Gives one "key=value" text for each entry, in iteration order. It walks the entries and makes no
// lookups, so those need their own checks.
std::vector<std::string> Keys(const Dictionary& dictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary) keys.push_back(key + "=" + std::to_string(value));
    return keys;
}

TEST(OrderedDictionaryTests, IteratesInInsertionOrderThroughUpdatesAndErasures) {
    Dictionary dictionary;
    dictionary["zeta"] = 1;
    dictionary.insert({"alpha", 2});
    dictionary.try_emplace("mid", 3);
    dictionary.insert_or_assign("zeta", 10);  // keeps its place
    // insert leaves an existing entry alone: the result is false and alpha stays 2.
    // insert_or_assign above does replace the value.
    EXPECT_FALSE(dictionary.insert({"alpha", 99}).second);
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"zeta=10", "alpha=2", "mid=3"}));

    EXPECT_EQ(dictionary.erase("alpha"), 1u);
    // Erasing a missing key is no error and reports 0.
    EXPECT_EQ(dictionary.erase("alpha"), 0u);
    dictionary["alpha"] = 4;  // a re-inserted key goes last
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"zeta=10", "mid=3", "alpha=4"}));

    // Erasing through an iterator returns the entry that follows in insertion order, here mid.
    auto next = dictionary.erase(dictionary.find("zeta"));
    EXPECT_EQ(next->first, "mid");
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_TRUE(dictionary.contains("mid"));
    EXPECT_FALSE(dictionary.contains("zeta"));
    EXPECT_EQ(dictionary.find("zeta"), dictionary.end());
    EXPECT_EQ(dictionary.at("alpha"), 4);
    EXPECT_THROW(dictionary.at("zeta"), KeyNotFoundException);

    dictionary.clear();
    EXPECT_TRUE(dictionary.empty());
    EXPECT_FALSE(dictionary.contains("mid"));
    // The dictionary stays usable after clear, and its order starts again from nothing.
    dictionary["again"] = 5;
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"again=5"}));
}

TEST(OrderedDictionaryTests, CopiesAreIndependentAndMovesKeepLookups) {
    Dictionary original{{"a", 1}, {"b", 2}, {"c", 3}};
    Dictionary copy = original;
    // Erasing and updating the copy must leave the original as it was, so the copy needs entries
    // and lookups of its own.
    copy.erase("b");
    copy["a"] = 7;
    EXPECT_EQ(Keys(original), (std::vector<std::string>{"a=1", "b=2", "c=3"}));
    EXPECT_EQ(Keys(copy), (std::vector<std::string>{"a=7", "c=3"}));

    Dictionary moved = std::move(copy);
    // Looking up and erasing after the move show that the index still leads to the entries that
    // moved along.
    EXPECT_EQ(moved.at("c"), 3);
    moved.erase("a");
    EXPECT_EQ(Keys(moved), (std::vector<std::string>{"c=3"}));

    original = moved;  // copy assignment replaces the whole content
    EXPECT_EQ(Keys(original), (std::vector<std::string>{"c=3"}));
    EXPECT_FALSE(original.contains("a"));
}

TEST(OrderedDictionaryTests, ReferencesSurviveGrowth) {
    // The values cannot be copied, so the dictionary has to store them and grow without copying.
    OrderedDictionary<int, std::unique_ptr<int>> dictionary;
    dictionary.try_emplace(0, std::make_unique<int>(42));
    int* first = dictionary.at(0).get();
    auto& slot = dictionary.at(0);
    for (int i = 1; i < 1000; ++i) dictionary.try_emplace(i, std::make_unique<int>(i));
    // The first check compares the address of the stored value itself, the second what it points
    // to. The second would still hold if the entry had moved, so the first is the one that proves
    // stable references.
    EXPECT_EQ(&slot, &dictionary.at(0));
    EXPECT_EQ(first, dictionary.at(0).get());
    EXPECT_EQ(dictionary.begin()->first, 0);
    EXPECT_EQ(std::prev(dictionary.end())->first, 999);
}

// Keys that are equal must hash alike, so the text is lowered before hashing. Otherwise "PlayerId"
// and "playerid" could be stored as two entries.
struct IgnoreCaseHash {
    size_t operator()(const std::string& text) const {
        std::string lower;
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char.
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return std::hash<std::string>()(lower);
    }
};
struct IgnoreCaseEq {
    bool operator()(const std::string& a, const std::string& b) const {
        // The sizes are compared first because std::equal takes no end for b here and would read
        // past a shorter one.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
};

TEST(OrderedDictionaryTests, UsesTheGivenHashAndEquality) {
    OrderedDictionary<std::string, int, IgnoreCaseHash, IgnoreCaseEq> dictionary;
    dictionary["PlayerId"] = 1;
    dictionary["playerid"] = 2;  // the same key: keeps the first spelling
    EXPECT_EQ(dictionary.size(), 1u);
    EXPECT_EQ(dictionary.begin()->first, "PlayerId");
    EXPECT_EQ(dictionary.at("PLAYERID"), 2);
    auto copy = dictionary;
    // A third spelling finds the entry, so the copy looks keys up by the same rule without regard
    // to case.
    EXPECT_TRUE(copy.contains("playerID"));
}

}  // namespace
}  // namespace Runtime
