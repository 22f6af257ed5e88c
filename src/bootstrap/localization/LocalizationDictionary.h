#pragma once
// A localisation table: key to one text per column after the key column.

#include <string>
#include <unordered_map>
#include <vector>

namespace Brask::Tezra::Frameworks::Localization {

using LocalizationDictionary = std::unordered_map<std::string, std::vector<std::string>>;

}  // namespace Brask::Tezra::Frameworks::Localization
