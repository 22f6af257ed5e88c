// An authored tower table through the parser and the tower mappers; every rejected table must
// raise one of the runtime's errors.

#include "FuzzInput.h"
#include "QuietLog.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/data_driven/commons/mapping/TowerConfigMappers.h"
#include "tower_of_fortune/data_driven/commons/parsing/CsvConfig.h"

namespace Tower = Brask::Tezra::RezidEdUrereru::Commons;

// Turns a text into a table and the table into a tower, checking sizes after each stage. Runtime
// exceptions are accepted from both stages, but a size that disagrees with RecordCount traps.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    Tower::Parsing::CsvConfig config;
    try {
        config = Tower::Parsing::CsvConfigFactory().Create(std::string(input.Rest()));
    } catch (const Runtime::Exception&) {
        return 0;
    }
    // Every field needs one record per row: with a RecordCount of 3, a field holding 2 traps.
    for (const auto& set : config.FieldSets)
        for (const auto& field : set.Fields)
            if (field.Records.size() != static_cast<size_t>(config.RecordCount)) __builtin_trap();
    try {
        const auto tower = Tower::Mapping::TowerConfigMapper::CreateDefault().Map(config);
        // Each table row becomes one floor, so none may be lost or added.
        if (tower->Floors.size() != static_cast<size_t>(config.RecordCount)) __builtin_trap();
    } catch (const Runtime::Exception&) {
    }
    return 0;
}
