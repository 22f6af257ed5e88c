// Texture impostors: choosing a setting's package, bundle file names, and a patch job loading,
// applying and unloading its bundle's textures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commons/assets/AssetBundle.h"
#include "engine/EngineLoop.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ImageEncoding.h"
#include "engine/ui/Texture2D.h"
#include "game/level/TextureImpostors.h"
#include "bootstrap/ports/platform/LocalPathResolver.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Level {
namespace {

using ::Brask::Frameworks::Assets::AssetBundles::AssetBundle;

// Resolves bundle names to paths inside one folder and records each name it was asked for. When
// `loaded` is set it also hands out that bundle, which lets a test choose between loading from
// disk and using a bundle already in memory.
class FolderResolver final : public Platform::LocalPathResolver {
public:
    std::filesystem::path folder;
    std::shared_ptr<AssetBundle> loaded;
    std::vector<std::string> asked;
    std::string GetBundleContentOrLocalPathTo(const std::string& assetName,
                                              std::shared_ptr<AssetBundle>& assetBundle) override {
        asked.push_back(assetName);
        // Overwrites the caller's pointer in both cases; while `loaded` is null the caller has
        // only the returned path to work with.
        assetBundle = loaded;
        return (folder / assetName).string();
    }
};

// Has no behaviour of its own; it exists because a coroutine needs a component to run on.
class Host final : public Engine::Behaviour {};

// Both packages list Beach, so their order decides which one serves it. Reef belongs only to A and
// Glacier only to B, which lets the job tests pick a package without ambiguity. Both packages
// patch materials named Ground.
ImpostorConfig Config() {
    return Runtime::Json::Deserialize<ImpostorConfig>(R"({"packages": [
        {"applicableSettings": ["Beach", "Reef"], "bundleName": "A",
         "impostors": [{"propertyName": "_MainTex", "textureName": "sand", "texturePath": "x/sand.png"},
                       {"propertyName": "_DetailTex", "textureName": "shells"}],
         "materials": ["Ground", "Rock"]},
        {"applicableSettings": ["Beach", "Glacier"], "bundleName": "B",
         "impostors": [{"propertyName": "_MainTex", "textureName": "ice"}], "materials": ["Ground"]}]})");
}

TEST(TextureImpostorsTest, TheFirstPackageServesASettingAndBundleNamesFollowTheQuality) {
    const ImpostorConfig config = Config();
    ASSERT_NE(config.GetPackage("Beach"), nullptr);
    EXPECT_EQ(config.GetPackage("Beach")->bundleName, "A");
    EXPECT_EQ(config.GetPackage("Glacier")->bundleName, "B");
    // Setting names are matched with their case, and a setting without a package gives null here,
    // whereas creating a job for one throws.
    EXPECT_EQ(config.GetPackage("beach"), nullptr);
    EXPECT_EQ(config.GetAssetBundleNames(ImpostorQuality::Low),
              (std::vector<std::string>{"A_LowQuality.asset", "B_LowQuality.asset"}));
    EXPECT_EQ(config.GetAssetBundleNames(ImpostorQuality::High), (std::vector<std::string>{"A.asset", "B.asset"}));
    EXPECT_EQ(config.GetAllTextureNames(), (std::vector<std::string>{"sand", "shells", "ice"}));
    // Catches by hand because the message is checked too. The null resolver does not matter, since
    // the search for the package fails first.
    try {
        config.CreateImpostorPatchJob("Volcano", nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Couldn't find impostor package Volcano");
    }
}

class TextureImpostorsJobTest : public ::testing::Test {
protected:
    TextureImpostorsJobTest() {
        // Member initialisers run before this body, so the resolver and its folder path already
        // exist here.
        std::filesystem::create_directories(resolver->folder);
        host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    ~TextureImpostorsJobTest() override {
        // Loaded bundles are listed globally, not per fixture, so any left over would show up in
        // another test that expects the list to be empty.
        AssetBundle::UnloadAllAssetBundles(true);
        std::filesystem::remove_all(resolver->folder);
    }
    // The width marks the texture: a material that reports a width of 7 after patching can only
    // have the encoded image, as the old textures are 1 wide.
    static std::vector<uint8_t> Png(int32_t width) {
        return Engine::ImageEncoding::EncodeToPNG(Engine::Texture2D(width, 1));
    }
    // Runs the job's coroutine for five steps of 0.02 s and assumes it is done by then. The job is
    // passed by reference and must outlive the coroutine.
    void Prepare(ImpostorPatchJob& job, ImpostorQuality quality) {
        host->StartCoroutine(job.Prepare(quality));
        for (int32_t i = 0; i < 5; ++i) loop.Step(0.02);
    }
    // Jobs are never handed these materials; they find live ones by name. The caller must
    // therefore keep the returned pointer, and create the material before textures are replaced.
    std::shared_ptr<Engine::Material> Material(const std::string& name) {
        auto material = std::make_shared<Engine::Material>(nullptr);
        material->SetName(name);
        material->SetTexture("_MainTex", std::make_shared<Engine::Texture2D>(1, 1, "old-main"));
        material->SetTexture("_DetailTex", std::make_shared<Engine::Texture2D>(1, 1, "old-detail"));
        return material;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<FolderResolver> resolver = [] {
        auto r = std::make_shared<FolderResolver>();
        // A fresh identifier in the name keeps runs from sharing a folder, so one run's clean-up
        // cannot delete another's files.
        r->folder = std::filesystem::temp_directory_path() / ("tezra-impostors-" + Runtime::Guid::NewGuid().ToString());
        return r;
    }();
    Host* host = nullptr;
};

TEST_F(TextureImpostorsJobTest, AMissingSecondTexturePatchesOnlyTheFirstPropertyOfTheNamedMaterials) {
    // The archive holds `sand` but not `shells`, the package's second texture.
    AssetBundle::WriteArchive((resolver->folder / "A_LowQuality.asset").string(), {{"sand", Png(7)}});
    auto ground = Material("Ground");
    auto rock = Material("Rock");
    auto other = Material("Grass");
    auto job = Config().CreateImpostorPatchJob("Reef", resolver);
    Prepare(*job, ImpostorQuality::Low);
    EXPECT_EQ(resolver->asked, (std::vector<std::string>{"A_LowQuality.asset"}));
    job->ReplaceImpostorTextures();
    for (const auto& material : {ground, rock}) {
        EXPECT_EQ(material->GetTexture("_MainTex")->Width(), 7) << material->Name();
        // The texture that was not found leaves its property as it was, and does not stop the
        // first one from being applied.
        EXPECT_EQ(material->GetTexture("_DetailTex")->Name(), "old-detail") << material->Name();
    }
    EXPECT_EQ(other->GetTexture("_MainTex")->Name(), "old-main");

    job->Unload();
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // Uses a new material because the first Ground already has the patched texture and could not
    // show whether a second pass did anything.
    auto later = Material("Ground");
    job->ReplaceImpostorTextures();  // nothing is held any more
    EXPECT_EQ(later->GetTexture("_MainTex")->Name(), "old-main");
}

TEST_F(TextureImpostorsJobTest, AnAlreadyLoadedBundleIsUsedAndAMissingBundlePreparesNothing) {
    auto ground = Material("Ground");
    {
        // A missing bundle is logged once and not thrown; replacing and unloading afterwards do
        // nothing and log nothing more.
        TestSupport::ExpectLoggedErrors expected("Unable to load the asset bundle");
        auto missing = Config().CreateImpostorPatchJob("Glacier", resolver);
        Prepare(*missing, ImpostorQuality::High);
        missing->ReplaceImpostorTextures();
        missing->Unload();
        EXPECT_EQ(ground->GetTexture("_MainTex")->Name(), "old-main");
        EXPECT_EQ(expected.Count(), 1);
    }

    const auto path = (resolver->folder / "B.asset").string();
    AssetBundle::WriteArchive(path, {{"ice", Png(3)}});
    resolver->loaded = AssetBundle::LoadFromFile(path);
    // From here the resolved path leads to a folder that does not exist, so the texture can only
    // come from the bundle already loaded.
    resolver->folder = resolver->folder / "nowhere";
    auto job = Config().CreateImpostorPatchJob("Glacier", resolver);
    Prepare(*job, ImpostorQuality::High);
    job->ReplaceImpostorTextures();
    EXPECT_EQ(ground->GetTexture("_MainTex")->Width(), 3);
    // Restores the real folder for the destructor, which would otherwise try to delete `nowhere`
    // and leave the temporary folder behind.
    resolver->folder = resolver->folder.parent_path();
}

}  // namespace
}  // namespace Brask::Tezra::Level
