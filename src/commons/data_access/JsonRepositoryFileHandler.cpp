#include "commons/data_access/JsonRepositoryFileHandler.h"

#include <utility>

#include "commons/system/DirectoryAdapter.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/text/Format.h"

namespace Brask::Commons::System::DataAccess::Json {

namespace {

constexpr const char* kDirectorySeparator = "/";

std::shared_ptr<JsonRepositoryConfig> PathOnlyConfig(std::string repositoryPath) {
    auto config = std::make_shared<JsonRepositoryConfig>();
    config->RepositoryPath = std::move(repositoryPath);
    return config;
}

[[noreturn]] void ThrowReadOnly(const std::string& name) {
    throw Runtime::NotSupportedException("Repository '" + name + "' is read only.");
}

}  // namespace

JsonRepositoryFileHandler::JsonRepositoryFileHandler(std::shared_ptr<JsonRepositoryConfig> config)
    : m_config(config ? std::move(config) : std::make_shared<JsonRepositoryConfig>()),
      m_lazyDefaultPath(
          Runtime::Format("{0}{1}blueprints", IO::DirectoryAdapter::Directory()->GetBasePath(), kDirectorySeparator)) {}

JsonRepositoryFileHandler::JsonRepositoryFileHandler(std::string repositoryPath)
    : JsonRepositoryFileHandler(PathOnlyConfig(std::move(repositoryPath))) {}

std::string JsonRepositoryFileHandler::GetRepositoryFilePath(const std::string& name) {
    const std::string folder = m_config->RepositoryPath ? *m_config->RepositoryPath : m_lazyDefaultPath;
    return Runtime::Format("{0}{1}{2}.json", folder, kDirectorySeparator, name);
}

Runtime::Task<std::optional<std::string>> JsonRepositoryFileHandler::ReadAsync(
    std::string name, Runtime::CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    const std::string path = GetRepositoryFilePath(name);
    if (!Runtime::File::Exists(path)) co_return std::nullopt;
    co_return Runtime::File::ReadAllText(path);
}

Runtime::Task<void> JsonRepositoryFileHandler::WriteAsync(std::string name, std::string json,
                                                          Runtime::CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    Runtime::File::WriteAllText(GetRepositoryFilePath(name), json);
    co_return;
}

void JsonRepositoryFileHandler::Delete(const std::string& name) {
    const std::string path = GetRepositoryFilePath(name);
    if (Runtime::File::Exists(path)) Runtime::File::Delete(path);
}

ReadOnlyJsonRepositoryFileHandlerAdapter::ReadOnlyJsonRepositoryFileHandlerAdapter(
    std::shared_ptr<IReadOnlyJsonRepositoryFileHandler> readOnlyFileHandler)
    : m_readOnlyFileHandler(std::move(readOnlyFileHandler)) {
    if (!m_readOnlyFileHandler) throw Runtime::ArgumentNullException("readOnlyFileHandler");
}

Runtime::Task<void> ReadOnlyJsonRepositoryFileHandlerAdapter::WriteAsync(std::string name, std::string,
                                                                         Runtime::CancellationToken) {
    ThrowReadOnly(name);
    co_return;
}

void ReadOnlyJsonRepositoryFileHandlerAdapter::Delete(const std::string& name) { ThrowReadOnly(name); }

Runtime::Task<std::optional<std::string>> ReadOnlyJsonRepositoryFileHandlerAdapter::ReadAsync(
    std::string name, Runtime::CancellationToken cancellationToken) {
    return m_readOnlyFileHandler->ReadAsync(std::move(name), std::move(cancellationToken));
}

}  // namespace Brask::Commons::System::DataAccess::Json
