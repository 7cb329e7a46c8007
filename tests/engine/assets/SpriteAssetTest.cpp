/*
 * Checks how image and font files are read, from raw text or bytes up to loaded assets. The first
 * two tests give SVG text directly to the header reader and expect a size in pixels or one exact
 * problem. The others write files to a temporary folder and load them through the database, which
 * returns null and adds a line to the caller's problem list when a file is bad. Since that list
 * grows across calls, its contents are checked at chosen points.
 */
#include <gtest/gtest.h>

#include "TempAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/SpriteLoader.h"
#include "engine/assets/SvgHeader.h"
#include "engine/assets/TextureAsset.h"

namespace sv {
namespace {

// Covers the places a size can come from: width and height, the viewBox, or a mix of the two.
TEST(SvgHeader, SizeComesFromTheRootElement) {
    struct Case {
        const char* name;
        std::string svg;
        Vec2 size;
    };
    // An inch counts as 96 pixels, so 2in by 0.5in gives 192 by 48. With only a width, the height
    // follows the viewBox's ratio: 100 * 25 / 50 = 50. The prolog case puts a byte order mark, a
    // comment and a DOCTYPE with its own inner ">" before a root with a namespace prefix, and all
    // of it must be passed over.
    const std::vector<Case> cases = {
        {"width and height", R"(<svg width="200" height="100"></svg>)", {200, 100}},
        {"px and single quotes", R"(<svg height='40px' width='30.5px'/>)", {30.5f, 40}},
        {"inches", R"(<svg width="2in" height="0.5in"></svg>)", {192, 48}},
        {"viewBox only", R"(<svg viewBox="0 0 50,25"><g/></svg>)", {50, 25}},
        {"relative size uses viewBox",
         R"(<svg width="100%" height="100%" viewBox="-5 -5 64 32"></svg>)",
         {64, 32}},
        {"width and viewBox's ratio", R"(<svg width="100" viewBox="0 0 50 25"></svg>)", {100, 50}},
        {"prolog",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n"
         "<!DOCTYPE svg [ <!ENTITY a \"b\"> ]>\n<svg:svg width=\"8\" height=\"9\"></svg:svg>",
         {8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 size;
        std::string problem;
        EXPECT_TRUE(SvgHeader::ReadSize(c.svg, size, problem)) << problem;
        // A tolerance is used because unit and ratio arithmetic in floats need not be exact.
        EXPECT_NEAR(size.x, c.size.x, 1e-3);
        EXPECT_NEAR(size.y, c.size.y, 1e-3);
    }
}

TEST(SvgHeader, CorruptOrSizelessFilesAreContentErrors) {
    // Problems tell a file that breaks off from one that is something else: text ending inside a
    // quoted value is truncated, while an attribute with no value is malformed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\x89PNG\r\n\x1a\n....", "not an SVG file (no root element)"},
        {"<html><body/></html>", "not an SVG file (root element is <html>)"},
        {R"(<svg width="10" height="10"><rect/>)", "truncated SVG file (no closing </svg>)"},
        {R"(<svg width="10" hei)", "not an SVG file (malformed attribute on <svg>)"},
        {R"(<svg width="10" height="10)", "truncated SVG file (unfinished <svg> element)"},
        {"<!-- never closed", "truncated SVG file (unfinished prolog)"},
        {R"(<svg><rect/></svg>)", "SVG root declares no size (width and height, or viewBox)"},
        {R"(<svg width="3em" height="1"></svg>)", "SVG width \"3em\" is not a length"},
        {R"(<svg viewBox="0 0 10"></svg>)", "SVG viewBox \"0 0 10\" is not four numbers"},
        {R"(<svg width="0" height="5"></svg>)", "SVG size must be greater than 0"},
    };
    for (const auto& [svg, expected] : cases) {
        SCOPED_TRACE(svg);
        Vec2 size;
        std::string problem;
        EXPECT_FALSE(SvgHeader::ReadSize(svg, size, problem));
        EXPECT_EQ(problem, expected);
    }
}

TEST(SpriteAssets, MetadataSetsUnitsPivotAndBorders) {
    TempAssets dir;
    AssetDatabase db(dir.root());
    dir.Write("sprites/plain.svg", TempAssets::Svg(300, 150));
    dir.Write("sprites/panel.svg", TempAssets::Svg(200, 100));
    // The metadata file is the image's full name with .json added. At 50 pixels per unit the 200
    // by 100 panel becomes 4 by 2; the borders list begins with left and ends with top.
    dir.Write("sprites/panel.svg.json",
              R"({"pixelsPerUnit": 50, "pivot": [0.5, 0], "borders": [10, 20, 30, 40]})");
    dir.Write("sprites/bad.svg", TempAssets::Svg(20, 20));
    // All three entries are wrong, "border" being a misspelt key, so one load has to report three
    // problems.
    dir.Write("sprites/bad.svg.json", R"({"pixelsPerUnit": 0, "pivot": "centre", "border": [1, 1, 1, 1]})");

    std::vector<std::string> problems;
    auto plain = db.Load<SpriteAsset>("sprites/plain.svg", problems);
    ASSERT_NE(plain, nullptr);
    // Without metadata, 100 pixels make one unit: 300 by 150 becomes 3 by 1.5, with the pivot in
    // the middle.
    EXPECT_EQ(plain->worldSize(), (Vec2{3, 1.5f}));
    EXPECT_EQ(plain->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(plain->borders().any());
    EXPECT_EQ(plain->svgText(), TempAssets::Svg(300, 150));

    auto panel = db.Load<SpriteAsset>("sprites/panel.svg", problems);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pixelSize(), (Vec2{200, 100}));
    EXPECT_EQ(panel->worldSize(), (Vec2{4, 2}));
    EXPECT_EQ(panel->pivot(), (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(panel->borders().left, 10);
    EXPECT_FLOAT_EQ(panel->borders().top, 40);
    // Both loads shared this list, so one check covers them.
    EXPECT_EQ(problems, std::vector<std::string>{});

    EXPECT_EQ(db.Load<SpriteAsset>("sprites/bad.svg", problems), nullptr);
    // The unknown key is reported before the bad values, although it stands last in the file.
    EXPECT_EQ(problems,
              (std::vector<std::string>{"bad.svg.json: border: unknown key",
                                        "bad.svg.json: pixelsPerUnit: must be greater than 0",
                                        "bad.svg.json: pivot: expected [x, y] as fractions of the size"}));
    // Load adds to the list, so the three lines above would otherwise still be there.
    problems.clear();
    EXPECT_EQ(db.Load<SpriteAsset>("../outside.svg", problems), nullptr);
    EXPECT_EQ(problems, std::vector<std::string>{"asset paths may not leave the assets folder"});
}

TEST(TextureAndFontAssets, SizeFromPngHeaderOrSvgAndFontsByMagic) {
    TempAssets dir;
    AssetDatabase db(dir.root());
    // The length is given because the header holds zero bytes, which would end the string early.
    // It counts 8 bytes of signature, 4 of chunk length, 4 of chunk type and 13 of IHDR data. The
    // width is hex 140, or 320, and the height hex f0, or 240.
    std::string png(
        "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x01\x40\x00\x00\x00\xf0\x08\x06\x00\x00\x00", 29);
    dir.Write("ui/fader.png", png);
    // Twenty bytes reach just past the width, so the height is missing.
    dir.Write("ui/short.png", png.substr(0, 20));
    dir.Write("ui/icon.svg", TempAssets::Svg(64, 32));
    dir.Write("ui/photo.jpg", "\xFF\xD8\xFF\xE0 jpeg");
    // The explicit 8 keeps the leading zero byte and the others: four bytes of magic, then "rest".
    dir.Write("fonts/round.ttf", std::string("\x00\x01\x00\x00rest", 8));
    dir.Write("fonts/fake.ttf", "<html>");

    std::vector<std::string> problems;
    auto fader = db.Load<TextureAsset>("ui/fader.png", problems);
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->pixelSize(), (Vec2{320, 240}));
    auto icon = db.Load<TextureAsset>("ui/icon.svg", problems);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixelSize(), (Vec2{64, 32}));
    auto font = db.Load<FontAsset>("fonts/round.ttf", problems);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->filePath(), db.FullPath("fonts/round.ttf"));
    EXPECT_EQ(problems, std::vector<std::string>{});

    EXPECT_EQ(db.Load<TextureAsset>("ui/short.png", problems), nullptr);
    EXPECT_EQ(db.Load<TextureAsset>("ui/photo.jpg", problems), nullptr);
    EXPECT_EQ(db.Load<FontAsset>("fonts/fake.ttf", problems), nullptr);
    EXPECT_EQ(db.Load<FontAsset>("fonts/none.ttf", problems), nullptr);
    // One line for each of the four failed loads, in call order. The lines do not name the asset;
    // a scene load puts its kind and path in front.
    EXPECT_EQ(problems, (std::vector<std::string>{"truncated PNG file", "not a PNG or SVG file",
                                                  "not a TrueType or OpenType font", "file not found"}));
}

}  // namespace
}  // namespace sv
