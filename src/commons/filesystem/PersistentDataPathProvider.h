#pragma once
// The absolute path of the application's persistent-data folder, behind an
// overridable call so that a host or a test can point storage elsewhere.

#include <string>

namespace Brask::Frameworks::FileSystem {

class PersistentDataPathProvider {
public:
    virtual ~PersistentDataPathProvider() = default;
    // Engine::Application::PersistentDataPath() unless overridden.
    virtual std::string Get();
};

}  // namespace Brask::Frameworks::FileSystem
