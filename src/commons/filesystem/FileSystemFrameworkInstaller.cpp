/*
 * Wires file storage into the container: Install registers a factory, and resolving IFileSystem
 * runs it to build a plain adapter, an encrypting layer over it and a composite over both.
 */
#include "commons/filesystem/FileSystemFrameworkInstaller.h"

#include "commons/crypto/IAesKeyStore.h"
#include "commons/filesystem/CompositeFileSystem.h"
#include "commons/filesystem/EncryptedFileSystem.h"
#include "commons/filesystem/FileSystemAdapter.h"
#include "commons/filesystem/PersistentDataPathProvider.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Frameworks::FileSystem::Wirework {

void FileSystemFrameworkInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<IFileSystem>(&RegisterFileSystem, Runtime::DI::Lifetime::Transient);
    builder.Register<PersistentDataPathProvider>(Runtime::DI::Lifetime::Transient).AsSelf();
}

std::shared_ptr<IFileSystem> FileSystemFrameworkInstaller::RegisterFileSystem(Runtime::DI::IObjectResolver& resolver) {
    auto adapter = std::make_shared<FileSystemAdapter>(resolver.Resolve<PersistentDataPathProvider>());
    // The adapter is passed here without a move because the composite needs the same pointer
    // afterwards; moving it early would hand the composite null.
    auto encrypted =
        std::make_shared<EncryptedFileSystem>(adapter, resolver.Resolve<Security::Cryptography::IAesKeyStore>());
    return std::make_shared<CompositeFileSystem>(std::move(encrypted), std::move(adapter));
}

}  // namespace Brask::Frameworks::FileSystem::Wirework
