// The holes of a fingering table following their blocks: a hole taken out and put back leaves
// the rows exactly as they were, a renamed hole keeps its states, a state set where none was.
#include <design/fingering_holes.h>
#include <gtest/gtest.h>

namespace design {
namespace {

// The rows differ on purpose: "mid" names H2 before H1, and "high" names H3 alone. Comparing with
// a fresh Table() therefore also catches a hole that came back in the wrong place or in a row that
// never had it.
format::FingeringTable Table()
{
    format::FingeringTable table;
    table.Rows = {{"low", {"D3", 0}, 1, {{"H1", "Closed"}, {"H2", "Closed"}, {"H3", "Closed"}}},
                  {"mid", {"F3", 0}, 1, {{"H2", "Open"}, {"H1", "Closed"}}},
                  {"high", {"A3", 0}, 2, {{"H3", "Open"}}}};
    return table;
}

TEST(FingeringHolesTest, AHoleTakenOutAndPutBackLeavesEveryRowAsItWas)
{
    // H9 is in no row: taking it out gives a column that must put nothing back.
    for (const std::string hole : {"H1", "H2", "H3", "H9"}) {
        format::FingeringTable table = Table();
        const HoleColumn column = TakeHole(table, hole);
        for (const format::Fingering& row : table.Rows)
            EXPECT_FALSE(HoleState(row, hole)) << hole << " in " << row.Name;
        PutBackHole(table, column);
        EXPECT_TRUE(table == Table()) << hole;
    }
}

TEST(FingeringHolesTest, AHolePutBackSkipsTheRowsThatAreGone)
{
    format::FingeringTable table = Table();
    const HoleColumn column = TakeHole(table, "H1");
    // The column was taken from three rows, of which "low" is now gone. "mid" has moved to index 0
    // and must get its own state of H1, after H2 as before.
    table.Rows.erase(table.Rows.begin());
    PutBackHole(table, column);
    EXPECT_EQ(HoleState(table.Rows[0], "H1"), "Closed");
    EXPECT_EQ(table.Rows[0].Holes.back().Block, "H1") << "in its place in the row";
    EXPECT_FALSE(HoleState(table.Rows[1], "H1"));
}

TEST(FingeringHolesTest, ARenamedHoleKeepsItsStatesAndReplacesOneOfTheNewName)
{
    format::FingeringTable table = Table();
    RenameHole(table, "H2", "Thumb");
    EXPECT_EQ(HoleState(table.Rows[0], "Thumb"), "Closed");
    EXPECT_EQ(HoleState(table.Rows[1], "Thumb"), "Open");
    EXPECT_FALSE(HoleState(table.Rows[2], "Thumb"));
    EXPECT_FALSE(HoleState(table.Rows[0], "H2"));
    RenameHole(table, "Thumb", "H2");
    EXPECT_TRUE(table == Table());

    // "low" already has an H1, so its three holes become two. "high" has none, so its H3 simply
    // takes the new name and keeps "Open".
    RenameHole(table, "H3", "H1");
    EXPECT_EQ(table.Rows[0].Holes.size(), 2u) << "one hole of a name per row";
    EXPECT_EQ(HoleState(table.Rows[2], "H1"), "Open");
}

TEST(FingeringHolesTest, AStateIsSetWhereTheRowNamesTheHoleOrAfterItsHoles)
{
    format::FingeringTable table = Table();
    SetHoleState(table.Rows[1], "H1", "Open");
    EXPECT_EQ(table.Rows[1].Holes[1].State, "Open");
    // "mid" does not name H3, so it is added behind the two holes there.
    SetHoleState(table.Rows[1], "H3", "Closed");
    ASSERT_EQ(table.Rows[1].Holes.size(), 3u);
    EXPECT_EQ(table.Rows[1].Holes[2].Block, "H3");
}

} // namespace
} // namespace design
