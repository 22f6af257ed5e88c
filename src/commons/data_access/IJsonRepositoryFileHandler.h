#pragma once
// How a JSON file repository reaches its files, by name (the full
// repository name, without folder or extension), and the erasing of one of
// its contexts. A missing file is never an error of a handler: reading it
// gives nothing, deleting it does nothing.

#include <optional>
#include <string>

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::DataAccess::Json {

class IReadOnlyJsonRepositoryFileHandler {
public:
    virtual ~IReadOnlyJsonRepositoryFileHandler() = default;
    // The file's text, or nothing when there is no file.
    virtual Runtime::Task<std::optional<std::string>> ReadAsync(std::string name,
                                                                Runtime::CancellationToken cancellationToken) = 0;
};

class IJsonRepositoryFileHandler : public virtual IReadOnlyJsonRepositoryFileHandler {
public:
    // Replaces the whole file.
    virtual Runtime::Task<void> WriteAsync(std::string name, std::string json,
                                           Runtime::CancellationToken cancellationToken) = 0;
    virtual void Delete(const std::string& name) = 0;
};

class IJsonRepositoryFilePathHandler {
public:
    virtual ~IJsonRepositoryFilePathHandler() = default;
    // The full path of the file for a name.
    virtual std::string GetRepositoryFilePath(const std::string& name) = 0;
};

class IErasableJsonRepository {
public:
    virtual ~IErasableJsonRepository() = default;
    // Deletes the file of `context` (unset: the empty context) and forgets
    // its records.
    virtual void Erase(const std::optional<std::string>& context) = 0;
};

}  // namespace Brask::Commons::System::DataAccess::Json
