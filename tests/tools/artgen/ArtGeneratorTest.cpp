// Whole runs of the art generator, as the build makes them.
#include "artgen/ArtGenerator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/TempDirectory.h"
#include "platform/render/PngFile.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened comes back as an
// empty string, not as an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the generator reads it. It creates no folders: the parent must exist.
    std::ofstream(file, std::ios::binary) << text;
}

// Two pictures, so that the count and the stamp have more than one entry to get right. Badge mixes
// stroke, shadow, gradient and blend modes, and its 96 pixels over 100 units make 0.96 pixels a
// unit. Bar gives its size as a list and is not square.
const char* const kBadge = R"({ "colors": { "accent": "#FC1368" },
  "images": [
    { "name": "Textures/UI/Badge", "size": 96, "units": 100,
      "layers": [
        { "shape": "star", "radius": 44, "innerRadius": 24, "tips": 7, "rounding": 3, "fill": "accent",
          "stroke": { "width": 3, "color": "#FFFFFF" }, "shadow": { "offset": [0, 3], "blur": 6 } },
        { "shape": "arc", "radius": 16, "width": 6, "start": 20, "sweep": 140, "blend": "erase" },
        { "shape": "rays", "radius": 30, "count": 9, "fill": { "gradient": "radial", "center": [50, 50], "radius": 30,
                                                           "stops": [[0, "#FFFFFF"], [1, "#FFFFFF00"]] },
          "blend": "atop" } ] },
    { "name": "Textures/Other/Bar", "size": [40, 8],
      "layers": [ { "shape": "line", "points": [[4, 4], [36, 4]], "width": 6, "rotation": 3 } ] } ] })";

// The build relies on it: the same description gives the same bytes, so nothing downstream
// sees a change that is not there.
TEST(ArtGenerator, SameDescriptionGivesIdenticalFiles) {
    TempDirectory temp;
    const fs::path description = temp.File("Badge.json");
    Write(description, kBadge);
    std::string why;
    int written = 0;
    ASSERT_TRUE(
        ArtGenerator::Run({{description}, temp.File("first"), temp.File("first.stamp")}, why, &written))
        << why;
    // Badge and Bar; the stamp is not counted.
    EXPECT_EQ(written, 2);
    // A folder and stamp of its own, so this run finds no picture of the first one in its place.
    ASSERT_TRUE(ArtGenerator::Run({{description}, temp.File("second"), temp.File("second.stamp")}, why))
        << why;

    for (const char* picture : {"Textures/UI/Badge.png", "Textures/Other/Bar.png"}) {
        const std::string first = ReadAll(fs::path(temp.File("first")) / picture);
        // Two missing files would both read as empty and compare equal, so the first must have
        // content.
        ASSERT_FALSE(first.empty()) << picture;
        EXPECT_EQ(first, ReadAll(fs::path(temp.File("second")) / picture)) << picture;
    }
    // One line a picture, in the order described: sorted by name, Other would come before UI.
    EXPECT_EQ(ReadAll(temp.File("first.stamp")), "Textures/UI/Badge 96x96\nTextures/Other/Bar 40x8\n");

    rt::Image badge;
    ASSERT_TRUE(rt::LoadPng(fs::path(temp.File("first")) / "Textures/UI/Badge.png", badge, &why)) << why;
    EXPECT_EQ(badge.width, 96);
    // The middle lies well within the star's inner radius of 24 units and inside the erased arc,
    // which runs at radius 16.
    EXPECT_EQ(badge.At(48, 48).a, 255);
    // The corner is about 68 units from the middle, beyond the star's 44 with its stroke and
    // shadow, so the background must stay clear.
    EXPECT_EQ(badge.At(1, 1).a, 0);
}

// A bad description fails the run before any picture is touched, and takes the stamp away so
// the next build runs the tool again.
TEST(ArtGenerator, BadDescriptionStopsTheRunAndRemovesTheStamp) {
    TempDirectory temp;
    const fs::path good = temp.File("Badge.json");
    Write(good, kBadge);
    const fs::path stamp = temp.File("art.stamp");
    std::string why;
    // A good run first: it leaves the stamp and the picture that the failing run below is judged
    // against.
    ASSERT_TRUE(ArtGenerator::Run({{good}, temp.File("out"), stamp}, why)) << why;
    const fs::path badge = fs::path(temp.File("out")) / "Textures/UI/Badge.png";
    const std::string before = ReadAll(badge);

    const fs::path bad = temp.File("Broken.json");
    // Well-formed JSON with a word where a number belongs, so the fault lies in the field and not
    // in the syntax.
    Write(bad, R"({ "images": [ { "name": "Textures/UI/Broken", "size": 32,
                    "layers": [ { "shape": "circle", "radius": "big" } ] } ] })");
    EXPECT_FALSE(ArtGenerator::Run({{good, bad}, temp.File("out"), stamp}, why));
    // Pictures and layers are counted from 1 in messages.
    EXPECT_NE(why.find(bad.string() + ": image 1 (\"Textures/UI/Broken\"), layer 1: field \"radius\""),
              std::string::npos)
        << why;
    // The good run needed no such check of its own for the picture, but the stamp was asked for
    // there under this same path, and must be gone after the failure.
    EXPECT_FALSE(fs::exists(stamp));
    EXPECT_EQ(ReadAll(badge), before);

    // The same picture described twice is a mistake too, named with both files.
    const fs::path twin = temp.File("Twin.json");
    // Size and layers differ from the first Badge; the name alone makes the clash.
    Write(
        twin,
        R"({ "images": [ { "name": "Textures/UI/Badge", "size": 8, "layers": [ { "shape": "circle", "radius": 2 } ] } ] })");
    EXPECT_FALSE(ArtGenerator::Run({{good, twin}, temp.File("out"), stamp}, why));
    // The file listed first owns the name, so the message points back to it.
    EXPECT_NE(why.find("\"Textures/UI/Badge\" is already described in " + good.string()), std::string::npos)
        << why;
    EXPECT_FALSE(ArtGenerator::Run({{temp.File("Missing.json")}, temp.File("out"), stamp}, why));
    EXPECT_NE(why.find("Missing.json: cannot be opened"), std::string::npos) << why;
}

// A renamed picture must not live on under its old name, where the game would still find it.
TEST(ArtGenerator, PictureNoLongerDescribedIsRemoved) {
    TempDirectory temp;
    const fs::path description = temp.File("Dot.json");
    const fs::path out = temp.File("out");
    // Both runs share this folder and stamp, as two builds in a row would.
    const fs::path stamp = out / "art.stamp";
    // Rewrites the one description file, so a later call replaces the earlier picture. The raw
    // string closes before the name and opens again after it, which puts the name between the JSON
    // quotes.
    auto describe = [&](const std::string& name) {
        Write(description, R"({ "images": [ { "name": ")" + name +
                               R"(", "size": 8, "layers": [ { "shape": "circle", "radius": 3 } ] } ] })");
    };
    std::string why;
    describe("Textures/UI/Dot");
    ASSERT_TRUE(ArtGenerator::Run({{description}, out, stamp}, why)) << why;
    // Write() makes no folders; without this line Kept.png would never be created and the last
    // check would fail.
    fs::create_directories(out / "Textures/Hand");
    Write(out / "Textures/Hand/Kept.png", "not ours");

    // The same circle under another name, which to the tool is Dot gone and Spot new.
    describe("Textures/UI/Spot");
    ASSERT_TRUE(ArtGenerator::Run({{description}, out, stamp}, why)) << why;
    EXPECT_TRUE(fs::exists(out / "Textures/UI/Spot.png"));
    EXPECT_FALSE(fs::exists(out / "Textures/UI/Dot.png"));
    EXPECT_TRUE(fs::exists(out / "Textures/Hand/Kept.png"));  // only what the tool wrote goes
}

}  // namespace
}  // namespace artgen
