// Renderers, materials and shaders as state: own and shared materials,
// render queues and properties.
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/tests/EngineTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace EngineTests;
using Engine::Material;
using Engine::Shader;

class RenderingTest : public EngineTest {};

// Material() gives a renderer its own copy on first use, while SharedMaterial() hands out whatever
// is assigned at the moment.
TEST_F(RenderingTest, OwnMaterialsAreCopiesSharedOnesAreShared) {
    auto shared = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    auto* a = MakeWith<Engine::SpriteRenderer>("a");
    auto* b = MakeWith<Engine::MeshRenderer>("b");
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // Both renderers hold the same object here, so a queue set through one is read back through
    // the other.
    b->SharedMaterial()->SetRenderQueue(3100);
    EXPECT_EQ(a->SharedMaterial()->RenderQueue(), 3100);

    // The first call clones the shared material and assigns the clone to the renderer. That is why
    // the second call returns the same object and SharedMaterial() now answers the clone too.
    auto own = a->Material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Sprites/Default (Instance)");
    EXPECT_EQ(a->Material(), own);
    EXPECT_EQ(a->SharedMaterial(), own);
    own->SetRenderQueue(3005);
    EXPECT_EQ(shared->RenderQueue(), 3100);
    EXPECT_EQ(b->Material()->RenderQueue(), 3100);  // b's own copy starts from the shared values

    a->SetSharedMaterial(shared);  // forgets the copy
    // A fresh copy is made from the shared material, so the queue is 3100 and not the 3005 that
    // was set on the forgotten copy.
    EXPECT_EQ(a->Material()->RenderQueue(), 3100);
    // With no material assigned there is nothing to copy, and the answer is null.
    EXPECT_EQ(MakeWith<Engine::MeshRenderer>("bare")->Material(), nullptr);
}

TEST_F(RenderingTest, RenderQueueFollowsTheShaderUntilSet) {
    auto shader = Shader::Find("Custom/Queue");
    EXPECT_EQ(Shader::Find("Custom/Queue"), shader);
    EXPECT_EQ(Shader::Find(""), nullptr);
    Material material(shader);
    // The material stores no queue of its own yet and asks the shader on each read, so the later
    // change to 3000 shows through without touching the material.
    EXPECT_EQ(material.RenderQueue(), Shader::kGeometryQueue);
    shader->SetRenderQueue(3000);
    EXPECT_EQ(material.RenderQueue(), 3000);
    material.SetRenderQueue(3002);
    EXPECT_EQ(material.RawRenderQueue(), 3002);
    material.SetColor("_Color", Engine::Color::Red());
    material.SetShader(Shader::Find("Custom/Other"));  // the queue goes back to the shader's; values stay
    EXPECT_EQ(material.RenderQueue(), Shader::kGeometryQueue);
    EXPECT_EQ(material.Color(), Engine::Color::Red());
    EXPECT_THROW(material.SetRenderQueue(-2), Runtime::ArgumentOutOfRangeException);
}

TEST_F(RenderingTest, ColourVectorAndFloatPropertiesByNameAndId) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    Material material(Shader::Find("Hidden/Clip"));
    const int32_t corners = Shader::PropertyToID("_RectCorners");
    EXPECT_EQ(Shader::PropertyToID("_RectCorners"), corners);
    // An id belongs to the name and not to a material: asking for one does not create the
    // property.
    EXPECT_FALSE(material.HasProperty(corners));
    material.SetVector(corners, Engine::Vector4(0.1f, 0.2f, 0.9f, 0.8f));
    EXPECT_TRUE(material.HasProperty("_RectCorners"));
    EXPECT_EQ(material.GetVector("_RectCorners"), Engine::Vector4(0.1f, 0.2f, 0.9f, 0.8f));
    EXPECT_EQ(material.GetColor(corners), Engine::Color(0.1f, 0.2f, 0.9f, 0.8f));  // one store for both
    material.SetFloat("_Distortion", 0.6f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Distortion"), 0.6f);

    // Reading a property that was never set does not throw. It yields the clear colour and logs an
    // error that names the property.
    EXPECT_EQ(material.GetColor("_Missing"), Engine::Color::Clear());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "'_Missing'"));
}

TEST_F(RenderingTest, BoundsFollowTheTransform) {
    auto* renderer = MakeWith<Engine::SpriteRenderer>("sprite");
    renderer->SetLocalBounds(Engine::Bounds(Engine::Vector3(1.0f, 0.0f, 0.0f), Engine::Vector3(2.0f, 4.0f, 0.0f)));
    renderer->Transform()->SetPosition(Engine::Vector3(10.0f, 0.0f, 0.0f));
    renderer->Transform()->SetLocalScale(Engine::Vector3(-2.0f, 1.0f, 1.0f));
    const Engine::Bounds bounds = renderer->Bounds();
    // The local centre x of 1 is scaled by -2 and moved by 10, giving 8. Extents are half the
    // size, (1, 2, 0), and take the scale's absolute value, so the mirrored x gives 2 and not -2.
    EXPECT_EQ(bounds.Center(), Engine::Vector3(8.0f, 0.0f, 0.0f));
    EXPECT_EQ(bounds.Extents(), Engine::Vector3(2.0f, 2.0f, 0.0f));
}

TEST_F(RenderingTest, ASpriteIsSharedAndCarriedByACopy) {
    auto* renderer = MakeWith<Engine::SpriteRenderer>("sprite");
    EXPECT_EQ(renderer->GetSprite(), nullptr);
    auto gold = std::make_shared<Engine::Sprite>("gold");
    renderer->SetSprite(gold);

    // Cloning the game object copies the reference to the sprite, not the sprite. Clearing it on
    // the copy therefore leaves the source renderer's sprite in place.
    auto* copy = Engine::Object::Instantiate(renderer->GameObject())->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSprite(), gold);
    copy->SetSprite(nullptr);
    EXPECT_EQ(renderer->GetSprite()->Name(), "gold");
}

}  // namespace
