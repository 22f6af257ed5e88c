/*
 * Parses the text of a tower table into columns grouped by header prefix. The first row gives the
 * headers and the second the extra headers; each later row is spread over the columns, one cell to
 * each. Once all rows are read, the columns are copied into one set per prefix, so the records
 * must be complete before the sets are made. Malformed input raises at the first check it fails.
 */
#include "tower_of_fortune/data_driven/commons/parsing/CsvConfig.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "commons/system/StringExtensions.h"
#include "engine/ui/widgets/CsvReader.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::RezidEdUrereru::Commons::Parsing {

namespace {

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += parts[i];
    }
    return joined;
}

}  // namespace

// Returns a reference, so a null header needs a string that outlives the call; the static one
// serves for that.
const std::string& CsvField::Header() const {
    static const std::string empty;
    return Headers[0] ? *Headers[0] : empty;
}

std::string CsvField::ExtraHeader() const { return Headers[1].value_or(std::string()); }

std::vector<CsvField> CsvFieldFactory::Create(const std::optional<std::vector<std::string>>& headerRecord,
                                              const std::optional<std::vector<std::string>>& extraHeaderRecord) const {
    // Must come first: it raises for a missing header row, which makes the dereferences below
    // valid.
    VerifyHeaderRecord(headerRecord);
    std::vector<CsvField> fields;
    fields.reserve(headerRecord->size());
    for (size_t i = 0; i < headerRecord->size(); ++i) {
        std::optional<std::string> extraHeader;
        if (extraHeaderRecord) {
            // A table without a second row leaves the extra headers null, but a second row shorter
            // than the first raises. Surplus cells in it are ignored.
            if (i >= extraHeaderRecord->size()) throw Runtime::IndexOutOfRangeException();
            extraHeader = (*extraHeaderRecord)[i];
        }
        fields.push_back(CreateCsvField((*headerRecord)[i], std::move(extraHeader)));
    }
    return fields;
}

CsvField CsvFieldFactory::CreateCsvField(std::string header, std::optional<std::string> extraHeader) const {
    CsvField field;
    field.Headers = {std::move(header), std::move(extraHeader)};
    return field;
}

// Lists each repeated name once, in order of first appearance: a, b, a, b, a gives a, b. Setting
// the count to zero after reporting a name stops it from being listed again.
std::vector<std::string> CsvFieldFactory::GetDuplicateNames(const std::vector<std::string>& names) const {
    std::unordered_map<std::string, int32_t> counts;
    for (const std::string& name : names) ++counts[name];
    std::vector<std::string> duplicates;
    for (const std::string& name : names) {
        int32_t& count = counts[name];
        if (count > 1) {
            duplicates.push_back(name);
            count = 0;
        }
    }
    return duplicates;
}

void CsvFieldFactory::VerifyHeaderRecord(const std::optional<std::vector<std::string>>& headerRecord) const {
    if (!headerRecord || std::any_of(headerRecord->begin(), headerRecord->end(),
                                     [](const std::string& header) { return header.empty(); }))
        throw Runtime::ArgumentException("Null or empty headers aren't supported", "headerRecord");
    // Names are compared with case, so "Pig.Chance" and "pig.chance" can coexist. The message
    // lists the whole header row, not just the repeated names.
    if (!GetDuplicateNames(*headerRecord).empty())
        throw Runtime::ArgumentException("Duplicate header names aren't supported: " + Join(*headerRecord, ","));
}

std::vector<CsvFieldSet> CsvFieldSetFactory::Create(const std::vector<CsvField>& fields) const {
    std::vector<std::string> prefixes;
    for (const CsvField& field : fields) {
        const std::string& header = field.Header();
        // "RegularDraw.Gems.Chance" gives "RegularDraw". Without a dot, find returns npos and the
        // whole header becomes the prefix.
        std::string prefix = header.substr(0, header.find('.'));
        if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end()) prefixes.push_back(prefix);
    }
    std::vector<CsvFieldSet> sets;
    sets.reserve(prefixes.size());
    for (const std::string& prefix : prefixes) sets.push_back(CreateFieldSet(prefix, fields));
    return sets;
}

// Copies the matching columns with their records; later changes to the source columns don't reach
// the set.
CsvFieldSet CsvFieldSetFactory::CreateFieldSet(const std::string& prefix, const std::vector<CsvField>& fields) const {
    CsvFieldSet set;
    set.Prefix = prefix;
    for (const CsvField& field : fields)
        if (field.Header().starts_with(prefix)) set.Fields.push_back(field);
    return set;
}

CsvConfig CsvConfigFactory::Create(const std::optional<std::string>& csvData) const {
    const std::string text = Brask::Commons::System::StringExtensions::VerifyNotNullOrEmpty(csvData, "csvData");
    Engine::Widgets::CsvReader reader(text);

    // Column i reads cell i of every data row.
    std::optional<std::vector<std::string>> headerRecord = reader.ReadRow();
    std::optional<std::vector<std::string>> extraHeaderRecord = reader.ReadRow();
    std::vector<CsvField> fields = m_fieldFactory.Create(headerRecord, extraHeaderRecord);

    int32_t recordCount = 0;
    while (std::optional<std::vector<std::string>> row = reader.ReadRow()) {
        // The columns drive the loop: cells beyond the last header are ignored, while a short row
        // raises. After each full row every column therefore has the same length.
        for (size_t index = 0; index < fields.size(); ++index) {
            // The row number in the message starts at 0 with the first data row and leaves out the
            // two header rows.
            if (index >= row->size())
                throw Runtime::MissingFieldException("Data row " + std::to_string(recordCount) +
                                                     " has no field at index " + std::to_string(index) + ".");
            fields[index].Records.push_back((*row)[index]);
        }
        ++recordCount;
    }

    // As each row fills every column, this list names either all columns or none; it catches a
    // table that has headers but no data rows.
    std::vector<std::string> fieldsWithoutRecords;
    for (size_t index = 0; index < fields.size(); ++index)
        if (fields[index].Records.empty())
            fieldsWithoutRecords.push_back(std::to_string(index) + ": " + fields[index].Header());
    if (!fieldsWithoutRecords.empty())
        throw Runtime::ArgumentException("Fields without records aren't supported: " + Join(fieldsWithoutRecords, ","),
                                         "fields");

    CsvConfig config;
    config.FieldSets = m_fieldSetFactory.Create(fields);
    config.RecordCount = recordCount;
    return config;
}

}  // namespace Brask::Tezra::RezidEdUrereru::Commons::Parsing
