/*
 * Checks that override definitions are put into the existing level proxies, matched by ID in
 * catalogue order with level zero last. The catalogue struct builds the proxies over loaders that
 * name their result "shipped", so another name in the result can only come from an override. One
 * test runs a table of override lists through CatalogueLevelOverrides; the other calls
 * ReplaceLevels directly and looks at a single proxy, its metadata and its loader's count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelReplacement.h"

namespace {

using namespace Brask::Tezra::Level;

// Counts the loads of a level that was never overridden.
class CountingLoader final : public ILevelDefinitionLoader {
public:
    explicit CountingLoader(std::string id) : m_id(std::move(id)) {}
    std::shared_ptr<LevelDefinition> Load() override {
        ++loads;
        auto level = std::make_shared<LevelDefinition>();
        level->ID = m_id;
        // Marks a definition that came from the loader and not from an override.
        level->Name = "shipped";
        return level;
    }
    int loads = 0;

private:
    std::string m_id;
};

LevelDefinition Definition(std::string id, std::string name) {
    LevelDefinition level;
    level.ID = std::move(id);
    level.Name = std::move(name);
    return level;
}

// Two chapters ("a1", "a2" | "b1", "a1" again) and level zero "zero".
struct LevelReplacementTestsCatalogue {
    LevelReplacementTestsCatalogue() {
        // "a1" stands in both chapters on purpose, so that overrides with a repeated ID have two
        // levels to go to.
        for (const std::vector<std::string>& ids : std::vector<std::vector<std::string>>{{"a1", "a2"}, {"b1", "a1"}}) {
            LevelProxyCollection collection;
            for (const std::string& id : ids) {
                LevelDefinitionMetadata metadata;
                metadata.ID = id;
                auto loader = std::make_shared<CountingLoader>(id);
                // `loaders` and `proxies` grow together, so one index means the same level in
                // both: 0 is a1, 1 is a2, 2 is b1 and 3 is the a1 of the second chapter.
                loaders.push_back(loader);
                collection.Levels.push_back(std::make_shared<LevelProxy>(metadata, loader));
                // Shares the proxy with the collection. An override is seen here only if it
                // changes this object; putting a new proxy into the collection would go unnoticed
                // by `Names`.
                proxies.push_back(collection.Levels.back());
            }
            collections->push_back(collection);
        }
        // Level zero is built from a ready definition, so it has no counting loader and no entry
        // in `loaders` or `proxies`.
        auto zeroDefinition = std::make_shared<LevelDefinition>(Definition("zero", "shipped"));
        levelZero = std::make_shared<LevelProxy>(zeroDefinition);
    }
    // The names the levels load, in catalogue order, then level zero's.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& proxy : proxies) names.push_back(proxy->LoadDefinition()->Name);
        names.push_back(levelZero->LoadDefinition()->Name);
        return names;
    }

    std::shared_ptr<std::vector<LevelProxyCollection>> collections =
        std::make_shared<std::vector<LevelProxyCollection>>();
    std::vector<std::shared_ptr<LevelProxy>> proxies;
    std::vector<std::shared_ptr<CountingLoader>> loaders;
    std::shared_ptr<LevelProxy> levelZero;
};

TEST(LevelReplacementTests, EachLevelTakesTheFirstDefinitionOfItsIdInCatalogueOrderThenLevelZero) {
    struct Case {
        const char* name;
        std::vector<LevelDefinition> levels;
        std::vector<std::string> names;  // a1, a2, b1, a1 (chapter 2), zero
    };
    // With "first" and "second" both for a1, proxy 0 takes "first" and proxy 3 takes "second". A
    // "third" finds no a1 proxy left and is dropped without touching another level.
    const std::vector<Case> cases = {
        {"a numbered level and level zero",
         {Definition("b1", "new b1"), Definition("zero", "new zero")},
         {"shipped", "shipped", "new b1", "shipped", "new zero"}},
        {"an id no level has", {Definition("c9", "stray")}, {"shipped", "shipped", "shipped", "shipped", "shipped"}},
        {"one id twice goes to its two levels in order",
         {Definition("a1", "first"), Definition("a1", "second")},
         {"first", "shipped", "shipped", "second", "shipped"}},
        {"a third copy of an id is left over",
         {Definition("a1", "first"), Definition("a1", "second"), Definition("a1", "third")},
         {"first", "shipped", "shipped", "second", "shipped"}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because a replacement changes the proxies and would leak into
        // the next row.
        LevelReplacementTestsCatalogue catalogue;
        CatalogueLevelOverrides overrides(catalogue.collections, catalogue.levelZero);
        overrides.ReplaceLevels(c.levels);
        EXPECT_EQ(catalogue.Names(), c.names) << c.name;
    }
}

TEST(LevelReplacementTests, AnOverriddenLevelIsNeverLoadedAndItsMetadataComesFromTheOverride) {
    LevelReplacementTestsCatalogue catalogue;
    LevelDefinition replacement = Definition("a2", "new a2");
    // Differs from the Normal that the proxy reports before the override, so the change in
    // metadata can be seen.
    replacement.m_runType = Brask::Tezra::Run::RunType::Boss;
    // Index 1 is "a2", the second level of the first chapter. Holding the pointer lets the test
    // check that the same proxy object stays in the collection.
    std::shared_ptr<LevelProxy> kept = catalogue.proxies[1];
    ReplaceLevels(*catalogue.collections, catalogue.levelZero.get(), nullptr);
    EXPECT_EQ(kept->Metadata().RunType, RunType::Normal) << "no list changes nothing";

    const std::vector<LevelDefinition> levels{replacement};
    ReplaceLevels(*catalogue.collections, catalogue.levelZero.get(), &levels);
    EXPECT_EQ((*catalogue.collections)[0].Levels[1], kept) << "the cached records keep their proxy";
    EXPECT_EQ(kept->LoadDefinition()->Name, "new a2");
    // Checked after `LoadDefinition`, so the zero shows that the override was served without
    // asking the loader.
    EXPECT_EQ(catalogue.loaders[1]->loads, 0);
    EXPECT_EQ(kept->Metadata().ID, "a2");
    EXPECT_EQ(kept->Metadata().RunType, RunType::Boss);
}

}  // namespace
