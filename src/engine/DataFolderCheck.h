#pragma once
// Whether a data folder can hold the game's data: a folder (made when
// missing, with its parents) where the process may make and remove a file.
// A full disk passes: the stores report what they then cannot save
// (SaveHealth.h).
//
// Any thread.

#include <optional>
#include <string>

namespace Engine {

// Nothing when `folder` is usable; else why not, as one sentence naming the
// folder ("The data folder /x cannot be used: it is a file.").
std::optional<std::string> DataFolderProblem(const std::string& folder);

}  // namespace Engine
