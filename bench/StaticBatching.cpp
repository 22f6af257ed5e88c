// Static batching: one merge of 100 and of 1000 cubes of one material (8 vertices and 12 triangles
// each) under a room root. "vertices_per_ms" counts the source vertices merged per millisecond of
// the merge alone (building the cubes and the frame that removes their renderers are not timed);
// "merge_1000_over_100" times both sizes side by side and gives the ratio of their merge times
// (a merge linear in its sources makes it about 10).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/rendering/StaticBatching.h"

namespace {

using Brask::Tezra::Run::StaticBatchDesc;
using Brask::Tezra::Run::StaticBatchingUtility;

std::shared_ptr<Engine::Mesh> Cube() {
    auto mesh = std::make_shared<Engine::Mesh>("Cube");
    std::vector<Engine::Vector3> vertices;
    for (int32_t i = 0; i < 8; ++i) {
        vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    }
    mesh->SetVertices(vertices);
    mesh->SetUv(std::vector<Engine::Vector2>(8));
    mesh->SetTriangles(
        {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    return mesh;
}

struct Scene {
    Scene() {
        material = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
        material->SetName("Stone");
        description.material = material;
    }

    // A fresh room of `count` cubes; the previous one goes with the next frame.
    Engine::GameObject* Build(int64_t count) {
        if (root != nullptr) Engine::Object::Destroy(root);
        for (Engine::GameObject* batch : batches) Engine::Object::Destroy(batch);
        batches.clear();
        loop.Step(0.02);
        root = Engine::GameObject::Create("Room");
        for (int64_t i = 0; i < count; ++i) {
            Engine::GameObject* cube = Engine::GameObject::Create("Cube");
            cube->Transform()->SetParent(root->Transform(), false);
            cube->Transform()->SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f});
            cube->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
            cube->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        }
        return root;
    }

    std::chrono::steady_clock::duration Merge(int64_t count) {
        Engine::GameObject* room = Build(count);
        const auto start = std::chrono::steady_clock::now();
        batches = StaticBatchingUtility::Execute({description}, false, room);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(batches.data());
        return elapsed;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<Engine::Mesh> mesh = Cube();
    std::shared_ptr<Engine::Material> material;
    StaticBatchDesc description;
    Engine::GameObject* root = nullptr;
    std::vector<Engine::GameObject*> batches;
};

void MergeCubes(benchmark::State& state) {
    const int64_t count = state.range(0);
    Scene scene;
    std::chrono::steady_clock::duration merging{};
    for (auto _ : state) {
        state.PauseTiming();
        scene.Build(count);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        scene.batches = StaticBatchingUtility::Execute({scene.description}, false, scene.root);
        merging += std::chrono::steady_clock::now() - start;
    }
    const double milliseconds = std::chrono::duration<double, std::milli>(merging).count();
    state.counters["vertices_per_ms"] =
        milliseconds > 0.0 ? static_cast<double>(state.iterations() * count * 8) / milliseconds : 0.0;
}
BENCHMARK(MergeCubes)->Arg(100)->Arg(1000);

void Merge1000Over100(benchmark::State& state) {
    Scene scene;
    std::chrono::steady_clock::duration small{};
    std::chrono::steady_clock::duration large{};
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            small += scene.Merge(100);
            large += scene.Merge(1000);
        }
    }
    state.counters["merge_1000_over_100"] =
        small.count() > 0 ? static_cast<double>(large.count()) / static_cast<double>(small.count()) : 0.0;
}
BENCHMARK(Merge1000Over100)->Iterations(3);

}  // namespace
