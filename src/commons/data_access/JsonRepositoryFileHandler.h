#pragma once
// The plain file handler of the JSON file repositories: one UTF-8 file per
// name, "<folder>/<name>.json". The folder is the config's RepositoryPath,
// read at each call, or, when that is unset, "<base path>/blueprints" with
// the base path of the directory adapter, taken once at construction.
//
// Every write replaces the whole file atomically (a temporary file in the
// same folder, flushed, then renamed over it): an interrupted write leaves
// the previous content. The folder is not created; it must exist.
//
// Threads: no state besides the shared config; any thread.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "commons/data_access/IJsonRepositoryFileHandler.h"
#include "commons/data_access/JsonRepositoryConfig.h"

namespace Brask::Commons::System::DataAccess::Json {

class JsonRepositoryFileHandler : public virtual IJsonRepositoryFileHandler,
                                  public virtual IJsonRepositoryFilePathHandler {
public:
    using Interfaces =
        std::tuple<IJsonRepositoryFileHandler, IReadOnlyJsonRepositoryFileHandler, IJsonRepositoryFilePathHandler>;

    // A null config counts as a new one.
    explicit JsonRepositoryFileHandler(std::shared_ptr<JsonRepositoryConfig> config);
    // Over a new config with only RepositoryPath set.
    explicit JsonRepositoryFileHandler(std::string repositoryPath);

    Runtime::Task<void> WriteAsync(std::string name, std::string json,
                                   Runtime::CancellationToken cancellationToken) override;
    void Delete(const std::string& name) override;
    // Honours a UTF-8 byte-order mark.
    Runtime::Task<std::optional<std::string>> ReadAsync(std::string name,
                                                        Runtime::CancellationToken cancellationToken) override;
    std::string GetRepositoryFilePath(const std::string& name) override;

private:
    std::shared_ptr<JsonRepositoryConfig> m_config;
    std::string m_lazyDefaultPath;
};

// A read-only handler seen as a writable one whose writes and deletes fail
// with NotSupportedException("Repository '<name>' is read only.").
class ReadOnlyJsonRepositoryFileHandlerAdapter : public virtual IJsonRepositoryFileHandler {
public:
    using Interfaces = std::tuple<IJsonRepositoryFileHandler, IReadOnlyJsonRepositoryFileHandler>;

    explicit ReadOnlyJsonRepositoryFileHandlerAdapter(
        std::shared_ptr<IReadOnlyJsonRepositoryFileHandler> readOnlyFileHandler);

    Runtime::Task<void> WriteAsync(std::string name, std::string json,
                                   Runtime::CancellationToken cancellationToken) override;
    void Delete(const std::string& name) override;
    Runtime::Task<std::optional<std::string>> ReadAsync(std::string name,
                                                        Runtime::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IReadOnlyJsonRepositoryFileHandler> m_readOnlyFileHandler;
};

}  // namespace Brask::Commons::System::DataAccess::Json
