#pragma once
// Whole-file reading and writing and the few directory operations the system
// uses. Paths are UTF-8 text.
//
// Writes are atomic: the content goes to a temporary file in the target's
// folder, which is flushed to the device and then renamed over the target.
// A reader sees either the old content or the new, never a mix, and a write
// that fails at any step leaves the old content and no temporary behind.
// A replaced file keeps its permission bits where the process may set them;
// a new one gets the process defaults.
//
// Reads take regular files only: a FIFO, a socket or a device (also through a link) fails with
// IOException at once, without waiting at the open or reading without end; so does a file larger
// than MaxReadBytes (checked before reading and while reading, for a file that grows).
//
// Errors: FileNotFoundException (a missing file), DirectoryNotFoundException
// (a missing folder on the path), UnauthorizedAccessException (permission
// refused, or a folder where a file is expected), IOException otherwise; each
// message names the path.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime::File {

// The largest file a read takes (256 MiB), far above anything the game stores or bundles.
inline constexpr uint64_t MaxReadBytes = 256ull * 1024 * 1024;

// The text of a file; a leading UTF-8 byte-order mark is dropped.
std::string ReadAllText(const std::string& path);
std::vector<uint8_t> ReadAllBytes(const std::string& path);
// How far a write goes to the device. Every write replaces the target by a rename, so a killed
// process leaves the old content or the new whichever is chosen.
// - Durable: the content is flushed before the rename and the folder after it, so the new
//   content survives a power cut once the call returns.
// - Whole: the content is flushed before the rename; the folder is flushed only when the name is
//   new. A power cut leaves the old content or the new, whole, and never takes a name away.
// - Unflushed: nothing is flushed; after a power cut the file may hold anything, so only a file
//   that carries its own check (a copy of another) is written so.
enum class Sync { Durable, Whole, Unflushed };

// UTF-8 without a byte-order mark.
void WriteAllText(const std::string& path, std::string_view text, Sync sync = Sync::Durable);
void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, Sync sync = Sync::Durable);

// Whether a file (not a folder) exists there.
bool Exists(const std::string& path);
// Removes a file; a missing file is not an error, a missing folder is.
void Delete(const std::string& path);

// Creates the folder and any missing parents; an existing folder is fine.
void CreateDirectory(const std::string& path);
bool DirectoryExists(const std::string& path);
// The files (not folders) directly in `directory` whose names match
// `pattern` ('*' any run of characters, '?' one character), as `directory`
// combined with the name, sorted by name.
std::vector<std::string> GetFiles(const std::string& directory, std::string_view pattern = "*");

// Joins path parts with '/'; a rooted part discards what came before it, an
// empty part is skipped.
std::string Combine(std::string_view first, std::string_view second);
template <class... Rest>
std::string Combine(std::string_view first, std::string_view second, Rest... rest) {
    return Combine(Combine(first, second), rest...);
}

// The flushes to the device (file or folder) that the writes above made in this process.
uint64_t FlushCount();

// Test seam: when set, called with the temporary file's path once it is
// written and flushed, just before it replaces the target. A hook that throws
// makes the write fail at that point. One hook for the process; pass an
// empty function to remove it.
void SetBeforeReplaceHook(std::function<void(const std::string& temporaryPath)> hook);

}  // namespace Runtime::File
