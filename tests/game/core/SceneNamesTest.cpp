/*
 * Compares the tag and layer names held in SceneNames with those declared in assets/project.json,
 * so a name changed on one side alone fails here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/ProjectSettings.h"
#include "game/core/SceneNames.h"

namespace sv {
namespace {

TEST(SceneNames, EveryTagAndLayerTheCodeUsesIsDeclaredInTheProject) {
    ProjectSettings project;
    std::vector<std::string> problems;
    ASSERT_TRUE(
        project.LoadFile(std::string(SV_SOURCE_DIR) + "/assets/project.json", "project.json", problems));
    // Compared with an empty list, not just tested for emptiness, so a failure prints the
    // problems.
    ASSERT_EQ(problems, std::vector<std::string>{});
    for (std::string_view tag : SceneNames::kTags) EXPECT_TRUE(project.HasTag(tag)) << tag;
    const std::vector<std::string>& sorting = project.sortingLayers();
    for (std::string_view layer : SceneNames::kSortingLayers)
        EXPECT_NE(std::find(sorting.begin(), sorting.end(), layer), sorting.end()) << layer;
    // Index 0 fails too, so these layers need a place after the first.
    for (std::string_view layer : SceneNames::kPhysicsLayers)
        EXPECT_GT(project.PhysicsLayerIndex(layer), 0) << layer;
}

}  // namespace
}  // namespace sv
