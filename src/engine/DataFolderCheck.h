#pragma once
// Whether a data folder can hold the game's data: a folder (made when
// missing, with its parents) where the process may make and remove a file.
// A full disk passes: the stores report what they then cannot save
// (SaveHealth.h).
//
// Any thread.

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Nothing when `folder` is usable; else why not, as one sentence naming the
// folder ("The data folder /x cannot be used: it is a file.").
std::optional<std::string> DataFolderProblem(const std::string& folder);

// Sets aside every entry of `folder` and its subfolders that is neither a regular file nor a
// folder (a FIFO, a socket, a device, or a link to one): no reader can use it, and opening one can
// block or never end. Each is renamed "<name>.unreadable-N" (the first free N; a link is moved
// itself, never what it points to). Links to files and folders, dangling links and entries kept
// aside before stay. Answers
// one sentence per entry for the log (what it was, where it went, or why it could not be moved).
// Run before anything reads the folder.
std::vector<std::string> SetAsideSpecialFiles(const std::string& folder);

}  // namespace Engine
