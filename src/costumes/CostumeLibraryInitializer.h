#pragma once
// Loads the costume library at start-up, in the content-delivery group once the files the launch
// needs are downloaded: the bundles of the released sets are downloaded when possible and every
// set present on the device is read. Offline with no bundle on the device the library is empty.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Costumes {
class CostumeController;
}

namespace Brask::Tezra::Costumes::Initializers {

class CostumeLibraryInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<CostumeController>>;

    explicit CostumeLibraryInitializer(std::shared_ptr<CostumeController> costumes);

    static void DescribeType(Runtime::TypeDescription<CostumeLibraryInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<CostumeController> m_costumes;
};

}  // namespace Brask::Tezra::Costumes::Initializers
