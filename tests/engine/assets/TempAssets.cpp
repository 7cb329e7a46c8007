/*
 * Gives a test a scratch assets folder on disk and ready-made inputs to put in it. The constructor
 * settles the path in root_, which Write and CopyFixture build on and the destructor deletes, so
 * written files last only as long as the object. The static helpers need no folder.
 */
#include "TempAssets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/FileReader.h"

namespace sv {

namespace fs = std::filesystem;

TempAssets::TempAssets() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "assets";
    // Parameterized tests have '/' in their names, which would nest folders: "A/B_C/0" becomes
    // "A_B_C_0".
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    // The process id keeps test processes running at once apart. Within one test the path repeats,
    // so a second object wipes the first one's files.
    root_ = (fs::temp_directory_path() / ("sv_" + name + "_" + std::to_string(getpid()))).string();
    fs::remove_all(root_);
    fs::create_directories(root_);
}

TempAssets::~TempAssets() {
    // With an error_code a failed delete doesn't throw, which in a destructor would terminate the
    // program.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string TempAssets::Write(const std::string& path, std::string_view bytes) const {
    const fs::path full = fs::path(root_) / path;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full.string();
}

std::string TempAssets::Fixture(const std::string& fixture) {
    std::string bytes;
    EXPECT_TRUE(FileReader::ReadAll(std::string(SV_TEST_DIR) + "/fixtures/" + fixture, bytes)) << fixture;
    return bytes;
}

std::string TempAssets::CopyFixture(const std::string& fixture, const std::string& path) const {
    std::string bytes = Fixture(fixture);
    Write(path, bytes);
    return bytes;
}

ProjectSettings TempAssets::TestProject() {
    ProjectSettings project;
    std::vector<std::string> problems;
    EXPECT_TRUE(project.Parse(R"({"format": 1, "scenes": [], "sortingLayers": ["Default"],
                                  "physicsLayers": ["Default", "InteractableObject"],
                                  "tags": ["Untagged", "Ground", "Character"]})",
                              "project.json", problems));
    // Comparing with an empty list makes a failure print the problems themselves.
    EXPECT_EQ(problems, std::vector<std::string>{});
    return project;
}

std::string TempAssets::Svg(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect width=\"10\" height=\"10\"/></svg>\n";
}

}  // namespace sv
