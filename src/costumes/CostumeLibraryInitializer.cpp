/*
 * Gives the start-up sequence one asynchronous step that forwards to the costume controller's
 * LoadCostumeLibrary; the annotations in DescribeType decide when it runs.
 */
#include "costumes/CostumeLibraryInitializer.h"

#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/startscreen/RequiredAssetsDownloadInitializer.h"
#include "costumes/CostumeController.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Costumes::Initializers {

CostumeLibraryInitializer::CostumeLibraryInitializer(std::shared_ptr<CostumeController> costumes)
    : m_costumes(std::move(costumes)) {
    // The test reads the member because the parameter has already been moved from and would be
    // null here. InitializeAsync dereferences the pointer without a test of its own.
    if (!m_costumes) throw Runtime::ArgumentNullException("costumeController");
}

void CostumeLibraryInitializer::DescribeType(Runtime::TypeDescription<CostumeLibraryInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::ContentDelivery));
    type.Annotate(Bootstrap::InitializeAfter<StartScreen::Initializers::RequiredAssetsDownloadInitializer>());
}

Runtime::Task<void> CostumeLibraryInitializer::InitializeAsync() { return m_costumes->LoadCostumeLibrary(); }

}  // namespace Brask::Tezra::Costumes::Initializers
