#pragma once
// The read and write contracts of the resource catalogue, keyed by resource
// identifier (exact comparison).

#include <string>

#include "commons/blueprints/IBlueprintRepository.h"
#include "commons/data_access/IRepository.h"
#include "rewards/resources/Resource.h"

namespace Brask::Game::Commons::Resources {

class IReadOnlyResourceRepository
    : public virtual ::Brask::Commons::Blueprints::IBlueprintRepository<Resource, std::string> {};

class IResourceRepository : public virtual IReadOnlyResourceRepository,
                            public virtual ::Brask::Commons::System::DataAccess::IRepository<Resource, std::string> {};

}  // namespace Brask::Game::Commons::Resources
