/*
 * Discards whatever name it is given and answers "prod" to each read, without keeping state.
 */
#include "bootstrap/environments/IEnvironmentDataStorage.h"

namespace Brask::Tezra::Bootstrap::Environments {

void EnvironmentDataStorage::SetEnvironment(std::string) {}

std::string EnvironmentDataStorage::GetEnvironment() { return "prod"; }

}  // namespace Brask::Tezra::Bootstrap::Environments
