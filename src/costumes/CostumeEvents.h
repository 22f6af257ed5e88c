#pragma once
// Messages of the costumes that other features hear.

#include <string>

namespace Brask::Tezra::Costumes {

// The player now owns every part of the costume set `SetId`.
struct CostumeSetCompletedEventArgs {
    std::string SetId;
};

}  // namespace Brask::Tezra::Costumes
