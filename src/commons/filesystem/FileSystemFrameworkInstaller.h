#pragma once
// Registers IFileSystem (a composite over an encrypted and a plain file
// system sharing one adapter) and PersistentDataPathProvider, both transient.
// IAesKeyStore must be registered too (the cryptography installer does).

#include <memory>

#include "runtime/di/IInstaller.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Frameworks::FileSystem {
class IFileSystem;
}

namespace Brask::Frameworks::FileSystem::Wirework {

class FileSystemFrameworkInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;

private:
    static std::shared_ptr<IFileSystem> RegisterFileSystem(Runtime::DI::IObjectResolver& resolver);
};

}  // namespace Brask::Frameworks::FileSystem::Wirework
