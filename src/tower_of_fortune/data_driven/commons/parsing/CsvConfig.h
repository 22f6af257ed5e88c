#pragma once
// The authoring form of a data-driven tower: one CSV table whose row 1 holds the column headers
// ("<prefix>.<name>[.<extra>]"), row 2 an extra header per column (the resource a column names)
// and every further row one floor, from floor 0. The parser reads the table into its columns,
// grouped into field sets by header prefix; the tower mappers turn that into a TowerConfig.
// Cells stay text here; all number parsing is the mappers'.
//
// Plain values and stateless factories; one thread at a time.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brask::Tezra::RezidEdUrereru::Commons::Parsing {

// One column of the table.
struct CsvField {
    // The column's cell in row 1 and in row 2 (none when the table has no row 2).
    std::array<std::optional<std::string>, 2> Headers;
    // The column's cell of each data row, in row order.
    std::vector<std::string> Records;

    // Row 1's cell (the empty text when absent).
    const std::string& Header() const;
    // Row 2's cell, the empty text when there is none.
    std::string ExtraHeader() const;
};

struct CsvFieldSet {
    std::string Prefix;
    // In column order.
    std::vector<CsvField> Fields;
};

struct CsvConfig {
    // In the order in which each prefix first appears.
    std::vector<CsvFieldSet> FieldSets;
    // The number of data rows, that is of floors.
    int32_t RecordCount = 0;
};

class CsvFieldFactory {
public:
    // One column per row-1 cell, with row 2's cell at the same index as its extra header (row 2
    // absent: none). Row 1 is checked first: ArgumentException "Null or empty headers aren't
    // supported" (parameter "headerRecord") for a missing or empty header, ArgumentException
    // "Duplicate header names aren't supported: " + the whole row joined with "," for a header
    // that occurs twice (exact comparison). A row 2 shorter than row 1 raises
    // IndexOutOfRangeException.
    std::vector<CsvField> Create(const std::optional<std::vector<std::string>>& headerRecord,
                                 const std::optional<std::vector<std::string>>& extraHeaderRecord) const;
    CsvField CreateCsvField(std::string header, std::optional<std::string> extraHeader) const;
    // The names that occur more than once, each once, in order of first appearance.
    std::vector<std::string> GetDuplicateNames(const std::vector<std::string>& names) const;

private:
    void VerifyHeaderRecord(const std::optional<std::vector<std::string>>& headerRecord) const;
};

class CsvFieldSetFactory {
public:
    // One set per distinct prefix (the row-1 header up to its first '.'), in order of first
    // appearance.
    std::vector<CsvFieldSet> Create(const std::vector<CsvField>& fields) const;
    // Every column whose row-1 header starts with the prefix text, in column order: a column
    // headed "PigBonus.Chance" is also a member of the set "Pig".
    CsvFieldSet CreateFieldSet(const std::string& prefix, const std::vector<CsvField>& fields) const;
};

class CsvConfigFactory {
public:
    // The parsed table. Every rejected table raises, and nothing of it is returned: an absent
    // text ArgumentNullException "csvData", an empty one ArgumentException "csvData cannot be
    // empty.", the header errors of CsvFieldFactory, a data row shorter than row 1
    // MissingFieldException, and a table without data rows ArgumentException "Fields without
    // records aren't supported: " + "<column index>: <header>" per column joined with ","
    // (parameter "fields"). Cells beyond the last header column are not read.
    CsvConfig Create(const std::optional<std::string>& csvData) const;

private:
    CsvFieldFactory m_fieldFactory;
    CsvFieldSetFactory m_fieldSetFactory;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Commons::Parsing
