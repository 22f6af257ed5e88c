// The list of live materials by name, and texture properties by name.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/rendering/LiveMaterials.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Texture2D.h"

namespace {

TEST(LiveMaterialsTest, MaterialsAndTheirCopiesAreListedByTheirCurrentNameWhileTheyLive) {
    auto first = std::make_shared<Engine::Material>(nullptr);
    first->SetName("LiveMaterialsTest-Ground");
    // A copy takes over the name and gets its own entry in the list. The comparison below also
    // fixes the order, with the source before its copy.
    auto copy = std::make_unique<Engine::Material>(*first);
    auto other = std::make_shared<Engine::Material>(nullptr);
    other->SetName("LiveMaterialsTest-Rock");
    EXPECT_EQ(Engine::LiveMaterials::Named("LiveMaterialsTest-Ground"),
              (std::vector<Engine::Material*>{first.get(), copy.get()}));
    other->SetName("LiveMaterialsTest-Ground");  // renamed: found under its new name
    // The list hands out raw pointers, so a destroyed material has to leave it at once or callers
    // would get a dangling one.
    copy.reset();
    EXPECT_EQ(Engine::LiveMaterials::Named("LiveMaterialsTest-Ground"),
              (std::vector<Engine::Material*>{first.get(), other.get()}));
    EXPECT_TRUE(Engine::LiveMaterials::Named("LiveMaterialsTest-Rock").empty());
}

TEST(LiveMaterialsTest, AMaterialHasOnlyTheTexturePropertiesSetOnIt) {
    Engine::Material material(nullptr);
    EXPECT_FALSE(material.HasTexture("_MainTex"));
    material.SetTexture("_MainTex", std::make_shared<Engine::Texture2D>(1, 1));
    // A float property under a name does not make HasTexture true for that name; only a texture
    // set on it counts.
    material.SetFloat("_Detail", 1.0f);
    EXPECT_TRUE(material.HasTexture("_MainTex"));
    EXPECT_FALSE(material.HasTexture("_Detail"));
}

}  // namespace
