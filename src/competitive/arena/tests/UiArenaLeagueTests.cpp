// The league badge's visual entries, names and position texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "competitive/arena/UiArenaLeague.h"
#include "ui/tests/UIHelperFakes.h"

namespace {

using namespace Brask::Tezra::Competitive::Arena;
using Brask::Tezra::UI::Tests::PlainLocale;
using Brask::Tezra::UI::Tests::TableLocalization;

// An index of -1 marks an entry that belongs to the league as a whole instead of one position.
UiArenaLeagueVisualData UiArenaLeagueTestsEntry(LeagueName name, int32_t index, std::string trophy) {
    UiArenaLeagueVisualData entry;
    entry.LeagueName = name;
    entry.LeaguePositionIndex = index;
    entry.TrophyAsset = std::move(trophy);
    return entry;
}

// The adapter is declared last because its initialiser uses the other two members. Sharing
// localization lets a test fill in texts after construction.
struct Adapter {
    std::shared_ptr<UiArenaLeaguesVisualDataCollection> collection = [] {
        auto c = std::make_shared<UiArenaLeaguesVisualDataCollection>();
        // Gold's entries are out of order, so a lookup by place in the list would return the wrong
        // trophy. Master's -1 entry comes after its position 0 for the same reason.
        c->Data = {
            UiArenaLeagueTestsEntry(LeagueName::Gold, 2, "g2"),   UiArenaLeagueTestsEntry(LeagueName::Gold, 0, "g0"),
            UiArenaLeagueTestsEntry(LeagueName::Gold, 1, "g1"),   UiArenaLeagueTestsEntry(LeagueName::Bronze, -1, "b"),
            UiArenaLeagueTestsEntry(LeagueName::Master, 0, "m0"), UiArenaLeagueTestsEntry(LeagueName::Master, -1, "m")};
        return c;
    }();
    std::shared_ptr<TableLocalization> localization = std::make_shared<TableLocalization>();
    UiArenaLeagueAdapter adapter{collection, localization, std::make_shared<PlainLocale>()};
};

TEST(UiArenaLeague, PositionsPickTheirEntryOrFallBack) {
    Adapter a;
    const auto trophy = [&](LeagueName name, int32_t position) {
        const auto visuals = a.adapter.GetLeagueVisuals(name, position);
        // A missing result becomes a plain string, so the null case can be compared like the
        // others.
        return visuals ? visuals->TrophyAsset : std::string("none");
    };
    EXPECT_EQ(trophy(LeagueName::Gold, 1), "g1");
    // Negative positions are raised to 0.
    EXPECT_EQ(trophy(LeagueName::Gold, -3), "g0");
    // Above the last position: the league's first entry (no -1 entry in Gold).
    EXPECT_EQ(trophy(LeagueName::Gold, 5), "g2");
    // The -1 entry wins over m0, although m0 is listed first.
    EXPECT_EQ(trophy(LeagueName::Master, 5), "m");
    EXPECT_EQ(trophy(LeagueName::Bronze, 7), "b");
    // A league without entries has none, rather than the first of an empty list.
    EXPECT_EQ(trophy(LeagueName::Diamond, 0), "none");

    // The index counts from 0 and the text from 1, so 1 reads as 2; -1 leaves out the number.
    EXPECT_EQ(UiArenaLeagueTestsEntry(LeagueName::Gold, 1, "").ToString(), "Gold_2");
    EXPECT_EQ(UiArenaLeagueTestsEntry(LeagueName::Gold, -1, "").ToString(), "Gold");
}

TEST(UiArenaLeague, NamesAndPositionTexts) {
    Adapter a;
    a.localization->texts = {{"Arenat-Top-Player-Title", "Top player"},
                             {"Arena-Master-League-1", "Master"},
                             {"Arena-League-Gold", "Gold{0}"}};
    // For Master the third value decides the title: 0 takes the top player text, while 1 takes the
    // ordinary league name.
    EXPECT_EQ(a.adapter.GetLocalizedLeagueName({LeagueName::Master, 0, 0}), "Top player");
    EXPECT_EQ(a.adapter.GetLocalizedLeagueName({LeagueName::Master, 0, 1}), "Master");
    // The {0} placeholder is filled with nothing, so the name appears without a position.
    EXPECT_EQ(a.adapter.GetLocalizedLeagueName({LeagueName::Gold, 1, 3}), "Gold");

    // Bronze shows no position at all, while Gold shows the third value plus one: 0 becomes 1 and
    // 2 becomes 3.
    EXPECT_EQ(a.adapter.GetPositionInfo({LeagueName::Bronze, 1, 0}), "");
    EXPECT_EQ(a.adapter.GetPositionInfo({LeagueName::Gold, 1, 0}), "1");
    EXPECT_EQ(a.adapter.GetPositionInfo({LeagueName::Gold, 1, 2}), "3");
}

}  // namespace
