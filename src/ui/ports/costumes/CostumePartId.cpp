/*
 * Converts a costume part to and from string dictionaries, and guards the converter by type name.
 * Write and Read do not run the type checks themselves, so a caller that needs them calls
 * CheckWritable or CheckReadable first.
 */
#include "ui/ports/costumes/CostumePartId.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::Costumes {

Runtime::OrderedDictionary<std::string, std::string> CostumePartId::ToDictionary() const {
    Runtime::OrderedDictionary<std::string, std::string> dictionary;
    dictionary["SetId"] = SetId;
    dictionary["BirdId"] = BirdId;
    return dictionary;
}

bool CostumePartIdConverter::CanConvert(const std::string& typeName) { return typeName == kTypeName; }

void CostumePartIdConverter::CheckWritable(const std::string& typeName) {
    if (!CanConvert(typeName)) throw Runtime::InvalidOperationException("Can not write type: " + typeName);
}

void CostumePartIdConverter::CheckReadable(const std::string& typeName) {
    if (!CanConvert(typeName)) throw Runtime::InvalidOperationException("Can not read type: " + typeName);
}

// Inserts the keys in the opposite order to ToDictionary: set "A" with bird "B" gives BirdId "B",
// then SetId "A".
Runtime::OrderedDictionary<std::string, std::string> CostumePartIdConverter::Write(const CostumePartId& value) {
    Runtime::OrderedDictionary<std::string, std::string> dictionary;
    dictionary["BirdId"] = value.BirdId;
    dictionary["SetId"] = value.SetId;
    return dictionary;
}

// Looks keys up by name, so their order is free and extra entries are ignored. The constructor
// takes the set first; swapped strings would still compile.
CostumePartId CostumePartIdConverter::Read(const Runtime::OrderedDictionary<std::string, std::string>& dictionary) {
    const auto setId = dictionary.find("SetId");
    const auto birdId = dictionary.find("BirdId");
    if (setId == dictionary.end() || birdId == dictionary.end())
        throw Runtime::KeyNotFoundException("The given key was not present in the dictionary.");
    return CostumePartId(setId->second, birdId->second);
}

}  // namespace Brask::Tezra::Costumes
