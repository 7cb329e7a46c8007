#include "engine/runtime/StateDump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

// Names and log lines come from content and scripts; bytes that are not UTF-8 must not
// cost the whole dump.
TEST(StateDump, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
    HeadlessWorld world;
    world.engine().CreateObject(
        "a\xff"
        "b");
    Log::Clear();
    Log::Write("log \xc3");
    const std::string path =
        (std::filesystem::temp_directory_path() / ("sv_dump_utf8_" + std::to_string(::getpid()) + ".json"))
            .string();
    std::string error;
    ASSERT_TRUE(StateDump::WriteFile(world.engine(), path, error)) << error;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    const nlohmann::json dump = nlohmann::json::parse(text.str());
    bool found = false;
    for (const auto& o : dump["objects"])
        found |= o["name"] ==
                 "a\xef\xbf\xbd"
                 "b";
    EXPECT_TRUE(found) << text.str();
    EXPECT_EQ(dump["log"].back(), "log \xef\xbf\xbd");
}

}  // namespace
}  // namespace sv
