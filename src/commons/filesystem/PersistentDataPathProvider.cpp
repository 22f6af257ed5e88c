/*
 * Asks the engine for the folder on each call and keeps no copy.
 */
#include "commons/filesystem/PersistentDataPathProvider.h"

#include "engine/Application.h"

namespace Brask::Frameworks::FileSystem {

std::string PersistentDataPathProvider::Get() { return Engine::Application::PersistentDataPath(); }

}  // namespace Brask::Frameworks::FileSystem
