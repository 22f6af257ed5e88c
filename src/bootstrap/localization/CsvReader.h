#pragma once
// Reads comma-separated rows from UTF-8 text, as localisation tables are
// written: a cell that starts with '"' is quoted, may hold commas and line
// breaks, and writes a quote as ""; a row ends at a line break (LF, CRLF or
// CR) outside quotes. A leading byte-order mark is skipped. An empty line is
// a row of one empty cell; a quote left open runs to the end of the text.
//
// The reader views the text it was given, which must outlive it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Brask::Tezra::Frameworks::Localization {

class CsvReader {
public:
    explicit CsvReader(std::string_view text);

    // The next row into `cells` (replacing what it held); false, with
    // `cells` emptied, once the text is exhausted.
    bool ReadRow(std::vector<std::string>& cells);

private:
    std::string_view m_text;
    size_t m_position = 0;
};

}  // namespace Brask::Tezra::Frameworks::Localization
