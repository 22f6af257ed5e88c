#pragma once
// How a JSON file repository names, places and treats its file, and where
// its current context comes from. A new config has every text unset and
// every flag false.
//
// Threads: a plain record, read by the repository and its file handler at
// each use; change it only while neither is in use.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brask::Commons::System::DataAccess::Json {

// The source of a repository's current context name. The factory is called
// at each read; it may give no text.
class JsonContextResolver {
public:
    explicit JsonContextResolver(std::function<std::optional<std::string>()> factory);

    std::optional<std::string> CurrentContext() const;

private:
    std::function<std::optional<std::string>()> m_factory;
};

struct JsonRepositoryConfig {
    // Base name of the file; unset: the full name of the repository's class.
    std::optional<std::string> RepositoryName;
    // Folder of the file; unset (not empty): the default folder.
    std::optional<std::string> RepositoryPath;
    // Records are stored and handed out as the very objects given.
    bool NoMapping = false;
    // A missing file counts as an empty list.
    bool CreateIfNotOnDisk = false;
    // A file that does not parse counts as missing.
    bool FlushContentOnDeserializationErrors = false;
    // Unset: the empty context.
    std::shared_ptr<JsonContextResolver> ContextResolver;
};

}  // namespace Brask::Commons::System::DataAccess::Json
