#pragma once
// The repositories of configuration items: one ConfigItem per configuration
// key, read as blueprints; the writable form adds create, update and delete.

#include <string>

#include "commons/blueprints/BlueprintCriteria.h"
#include "commons/blueprints/ConfigItem.h"
#include "commons/blueprints/IBlueprintRepository.h"
#include "commons/collections/IEqualityComparerService.h"
#include "commons/data_access/IReadOnlyRepository.h"
#include "commons/data_access/IRepository.h"
#include "commons/data_access/ISearchableRepository.h"

namespace Brask::Commons::Blueprints::Configuration {

class IReadOnlyConfigRepository
    : public virtual System::DataAccess::IReadAllRepository<ConfigItem>,
      public virtual System::DataAccess::IReadOnlyRepository<ConfigItem, std::string>,
      public virtual System::DataAccess::IReadOnlyRangeRepository<ConfigItem, std::string>,
      public virtual System::DataAccess::ISearchableRepository<ConfigItem, BlueprintCriteria, std::string>,
      public virtual System::Collections::Generic::IEqualityComparerService,
      public virtual IBlueprintRepository<ConfigItem, std::string> {};

class IConfigRepository : public virtual IReadOnlyConfigRepository,
                          public virtual System::DataAccess::IRepository<ConfigItem, std::string> {};

}  // namespace Brask::Commons::Blueprints::Configuration
