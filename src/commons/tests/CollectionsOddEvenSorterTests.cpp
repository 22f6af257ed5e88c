#include "commons/collections/OddEvenSorter.h"

#include "runtime/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Brask::Commons::System::Collections {
namespace {

// Elements are named by kind and rank: "O1", "E2", "N1" (neither kind).
char KindOf(const std::string& element) { return element.front(); }

OddEvenSorter<std::string, char> MakeSorter() { return OddEvenSorter<std::string, char>(&KindOf, 'O', 'E'); }

std::vector<std::string> Sorted(std::vector<std::string> list) {
    MakeSorter().Sort(list);
    return list;
}

TEST(CollectionsOddEvenSorterTests, AlternatesTheKindsKeepingTheirOrder) {
    struct Case {
        std::vector<std::string> input;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"E1", "E2", "O1", "O2"}, {"O1", "E1", "O2", "E2"}},
        {{"O1", "O2", "O3", "E1"}, {"O1", "E1", "O2", "O3"}},
        {{}, {}},
        {{"E1"}, {"E1"}},
        {{"O1"}, {"O1"}},
        {{"O1", "E1", "O2", "E2"}, {"O1", "E1", "O2", "E2"}},
        // A misplaced run longer than two: the look-ahead jumps two places.
        {{"E1", "E2", "E3", "O1", "O2", "O3"}, {"O1", "E1", "O2", "E2", "O3", "E3"}},
        {{"E1", "E2", "E3", "E4", "O1"}, {"O1", "E1", "E2", "E3", "E4"}},
        // An element of neither kind moves only when a rotation passes it.
        {{"E1", "N1", "O1"}, {"O1", "E1", "N1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sorted(c.input), c.expected) << ::testing::PrintToString(c.input);
    }
}

// The expected result of any two-kind list: the odd kind at even indices and
// the even kind at odd ones while both last, then the surplus, each kind in
// its original order.
std::vector<std::string> Interleaved(const std::vector<std::string>& list) {
    std::vector<std::string> odd;
    std::vector<std::string> even;
    for (const auto& element : list) (KindOf(element) == 'O' ? odd : even).push_back(element);
    std::vector<std::string> result;
    size_t o = 0;
    size_t e = 0;
    while (o < odd.size() || e < even.size()) {
        const bool wantOdd = result.size() % 2 == 0;
        if ((wantOdd && o < odd.size()) || e >= even.size()) {
            result.push_back(odd[o++]);
        } else {
            result.push_back(even[e++]);
        }
    }
    return result;
}

TEST(CollectionsOddEvenSorterTests, MatchesAStableInterleavingOnRandomLists) {
    std::mt19937 random(20240611);
    for (int32_t round = 0; round < 500; ++round) {
        std::vector<std::string> list;
        const int32_t size = static_cast<int32_t>(random() % 12);
        int32_t odd = 0;
        int32_t even = 0;
        for (int32_t i = 0; i < size; ++i) {
            list.push_back(random() % 2 == 0 ? "O" + std::to_string(++odd) : "E" + std::to_string(++even));
        }
        EXPECT_EQ(Sorted(list), Interleaved(list)) << ::testing::PrintToString(list);
    }
}

TEST(CollectionsOddEvenSorterTests, RotationOutsideTheListIsRefusedAndChangesNothing) {
    using Sorter = OddEvenSorter<std::string, char>;
    std::vector<std::string> list{"a", "b", "c"};
    Sorter::RightRotateBetween(list, 2, 0);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "a", "b"}));
    for (auto [start, end] : {std::pair{3, 0}, std::pair{1, 2}, std::pair{1, -1}}) {
        EXPECT_THROW(Sorter::RightRotateBetween(list, start, end), Runtime::ArgumentOutOfRangeException);
        EXPECT_EQ(list, (std::vector<std::string>{"c", "a", "b"}));
    }
}

}  // namespace
}  // namespace Brask::Commons::System::Collections
