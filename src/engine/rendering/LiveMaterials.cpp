/*
 * Keeps one process-wide list of raw Material pointers behind a mutex. Material's constructors
 * enter themselves through Add and its destructor leaves through Remove, while Named copies the
 * matches out under the same lock, so the list is not walked while another thread changes it.
 */
#include "engine/rendering/LiveMaterials.h"

#include <algorithm>
#include <mutex>

#include "engine/rendering/Material.h"

namespace Engine {
namespace {

struct LiveMaterialsRegistry {
    std::mutex mutex;
    std::vector<Material*> materials;
};

LiveMaterialsRegistry& TheRegistry() {
    static LiveMaterialsRegistry* registry =
        new LiveMaterialsRegistry();  // never destroyed: materials may outlive statics
    return *registry;
}

}  // namespace

std::vector<Material*> LiveMaterials::Named(const std::string& name) {
    LiveMaterialsRegistry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<Material*> named;
    for (Material* material : registry.materials) {
        if (material->Name() == name) named.push_back(material);
    }
    return named;
}

void LiveMaterials::Add(Material* material) {
    LiveMaterialsRegistry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.materials.push_back(material);
}

void LiveMaterials::Remove(Material* material) {
    LiveMaterialsRegistry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Searches from the back, so a recently made material is found quickly. A reverse iterator's
    // base() lies one past its element, hence the std::next: with three entries and a match at
    // index 2, found.base() is end() and std::next(found).base() is index 2. Erasing keeps the
    // order that Named relies on.
    auto found = std::find(registry.materials.rbegin(), registry.materials.rend(), material);
    if (found != registry.materials.rend()) registry.materials.erase(std::next(found).base());
}

}  // namespace Engine
