// A bad art description stops the build with a message that names the file, the picture, the
// layer and the field, never a picture drawn from a silently wrong value.
#include "artgen/DescriptionReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "ArtTestDraw.h"

namespace artgen {
namespace {

using test::OneImage;

struct BadCase {
    // Becomes the end of the test's name, as in NamesWhatIsWrong/TooManyTips, so it must be unique
    // in the list and hold only letters, digits and underscores.
    const char* name;
    std::string text;
    // Pieces the message must contain, each looked for on its own, so their order does not matter
    // and the wording between them may change.
    std::vector<std::string> mustSay;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadCase. Without
// it a failure would print the struct as raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class ArtDescriptionReaderBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(ArtDescriptionReaderBad, NamesWhatIsWrong) {
    try {
        // Must throw. If it returns, FAIL() ends the test; an exception of another type is not
        // caught here and fails the test as well.
        DescriptionReader::ReadText(GetParam().text, "Art/Bad.json");
        FAIL() << "the description was accepted";
    } catch (const DescriptionError& e) {
        const std::string message = e.what();
        // EXPECT and not ASSERT, so one run lists every missing piece.
        for (const std::string& fragment : GetParam().mustSay)
            EXPECT_NE(message.find(fragment), std::string::npos)
                << "missing \"" << fragment << "\" in: " << message;
    }
}

// The start of most messages. The file name is the one passed to ReadText above and the picture's
// name is the one OneImage writes; a change to either must be made here too.
const std::string kPicture = R"(Art/Bad.json: image 1 ("Textures/Test"), layer 1)";

// Each case should hold one fault, or the reader may report another first. MisspeltField shows
// such an order: "raduis" is reported as a missing "radius", while UnknownField has all it needs
// and so reaches the complaint about "colour". Stops, shapes and pixel rows are counted from 1: in
// StopsOutOfOrder, stop 2 is the 0.2 that follows 0.6. When the picture's name is itself at fault,
// the message gives only "image 1".
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtDescriptionReaderBad,
    ::testing::Values(
        BadCase{"MalformedJson",
                "{ \"images\": [ { \"name\": \"A\", }\n ] }",
                {"Art/Bad.json: not valid JSON", "line 1"}},
        BadCase{"NoImages", R"({ "colors": {} })", {"Art/Bad.json: field \"images\" is missing"}},
        BadCase{"MissingRadius",
                OneImage("64", R"({ "shape": "circle" })"),
                {kPicture, "field \"radius\" is missing"}},
        BadCase{"MisspeltField",
                OneImage("64", R"({ "shape": "circle", "raduis": 4 })"),
                {kPicture, "field \"radius\" is missing"}},
        BadCase{"UnknownField",
                OneImage("64", R"({ "shape": "circle", "radius": 4, "colour": "#FFF" })"),
                {kPicture, "unknown field \"colour\""}},
        BadCase{"NegativeWidth",
                OneImage("64", R"({ "shape": "ring", "radius": 8, "width": -3 })"),
                {kPicture, "field \"width\": expected a number above 0, got -3"}},
        BadCase{"UnknownShape",
                OneImage("64", R"({ "shape": "heart", "radius": 4 })"),
                {kPicture, "field \"shape\": expected one of", "got \"heart\""}},
        BadCase{"UnknownColourName",
                OneImage("64", R"({ "shape": "circle", "radius": 4, "fill": "golden" })"),
                {kPicture, "field \"fill\"", "no colour is named \"golden\""}},
        BadCase{"BadHexColour",
                OneImage("64", R"({ "shape": "circle", "radius": 4, "fill": "#12345" })"),
                {kPicture, "field \"fill\"", "got \"#12345\""}},
        BadCase{"StopsOutOfOrder",
                OneImage("64",
                         R"({ "shape": "circle", "radius": 4, "fill": { "gradient": "linear", "from": [0, 0],
                                    "to": [1, 0], "stops": [[0.6, "#FFF"], [0.2, "#000"]] } })"),
                {kPicture + ", fill: field \"stops\"", "rising order, but stop 2"}},
        BadCase{"StrokeWithoutColour",
                OneImage("64", R"({ "shape": "circle", "radius": 4, "stroke": { "width": 2 } })"),
                {kPicture + ", stroke: field \"color\" is missing"}},
        BadCase{"BadShapeInList",
                OneImage("64", R"({ "shapes": [ { "shape": "circle", "radius": 4 },
                                                                  { "shape": "line", "points": [[0, 0]], "width": 2 } ] })"),
                {kPicture + ", shapes 2: field \"points\": expected a list of at least 2 entries"}},
        BadCase{"HugeCoordinate",
                OneImage("64", R"({ "shape": "circle", "center": [1e300, 0], "radius": 4 })"),
                {kPicture, "field \"center\": expected a point [x, y]"}},
        BadCase{"ShapeAndShapes",
                OneImage("64", R"({ "shape": "circle", "radius": 4, "shapes": [] })"),
                {kPicture, "both \"shape\" and \"shapes\""}},
        BadCase{"TooManyTips",
                OneImage("64", R"({ "shape": "star", "radius": 4, "tips": 1000 })"),
                {kPicture, "field \"tips\": expected a whole number from 3 to 64, got 1000"}},
        BadCase{"SizeTooLarge",
                OneImage("5000", R"({ "shape": "circle", "radius": 4 })"),
                {"image 1 (\"Textures/Test\")", "field \"size\"", "got 5000"}},
        BadCase{"NameLeavesTheRoots",
                R"({ "images": [ { "name": "../../etc/Art", "size": 8, "layers": [] } ] })",
                {"Art/Bad.json: image 1: field \"name\"", "\"..\""}},
        BadCase{"NameWithExtension",
                R"({ "images": [ { "name": "Textures/Coin.png", "size": 8, "layers": [] } ] })",
                {"Art/Bad.json: image 1: field \"name\"", "without the extension"}},
        BadCase{"PixelRowsOfTwoLengths",
                OneImage("8", R"({ "pixels": ["ab", "a"], "key": { "a": "#FFF", "b": "#000" } })"),
                {kPicture, "field \"pixels\": expected rows of one length (2), but row 2 is"}},
        BadCase{"PixelWithoutKey",
                OneImage("8", R"({ "pixels": ["ax"], "key": { "a": "#FFF" } })"),
                {kPicture, "characters of \"key\", but row 1 has \"x\""}},
        BadCase{"UnknownLayerSet",
                OneImage("8", R"({ "use": "eyes" })"),
                {kPicture, "field \"use\": expected the name of one of \"layerSets\", got \"eyes\""}},
        BadCase{"LayerSetUsingItself",
                R"({ "layerSets": { "loop": [ { "use": "loop" } ] },
                     "images": [ { "name": "Textures/Test", "size": 8, "layers": [ { "use": "loop" } ] } ] })",
                {kPicture, "does \"loop\" use itself?"}},
        BadCase{"NoLayers",
                R"({ "images": [ { "name": "Textures/Empty", "size": 8, "layers": [] } ] })",
                {"image 1 (\"Textures/Empty\"): field \"layers\": expected a list of at least 1 entry"}}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(ArtDescriptionReader, ReadsNamedColoursCommentsAndDefaults) {
    // Standard JSON has no comments, so the first line of this text would fail a strict parser.
    const std::vector<ArtImage> images = DescriptionReader::ReadText(R"(
        // a comment, as in the hand-written descriptions
        { "colors": { "gold": "#FFC531" },
          "images": [ { "name": "Textures/UI/Dot", "size": [200, 100], "units": 20,
                        "layers": [ { "shape": "circle", "radius": 3, "fill": "gold" } ] } ] })",
                                                                     "Art/Good.json");
    // ASSERT, because images[0] below would read out of range on an empty list.
    ASSERT_EQ(images.size(), 1u);
    const ArtImage& image = images[0];
    EXPECT_EQ(image.name, "Textures/UI/Dot");
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 100);
    // The units span the width: 200 pixels / 20 units = 10. Taken from the height it would be 5.
    EXPECT_FLOAT_EQ(image.PixelsPerUnit(), 10.0f);
    const ArtShape& dot = image.layers.at(0).shapes.at(0);
    // The layer gives no centre, so the reader fills it in: the picture is 20 by 10 units, half of
    // which is (10, 5).
    EXPECT_EQ(dot.center, glm::vec2(10.0f, 5.0f));  // the middle, in units
    // The name "gold" is already resolved to its colour, with channels from 0 to 1: green C5 is
    // 197, and 197 / 255 is about 0.773.
    EXPECT_NEAR(image.layers[0].paint.color.g, 0xC5 / 255.0f, 1e-6f);
}

// Pixel art: each cell a crisp square of its key's colour, the grid tiled, a shared layer set
// drawn in the colours of the picture that uses it.
TEST(ArtDescriptionReader, PixelGridsAndLayerSetsInThePicturesColours) {
    // 16 pixels over 4 units make 4 pixels a unit, so a cell of 1 is a square of 4 by 4 pixels.
    // The grid of 2 by 2 cells is drawn once across and twice down, filling columns 0 and 1 of all
    // four rows. The set's dot sits at column 3 of row 0, clear of the grid.
    const rt::Image image = test::DrawFirst(R"(
        { "colors": { "skin": "#FF0000" },
          "layerSets": { "dot": [ { "pixels": ["s"], "key": { "s": "skin" }, "at": [3, 0], "cell": 1 } ] },
          "images": [ { "name": "Textures/Test", "size": 16, "units": 4, "colors": { "skin": "#00FF00" },
                        "layers": [ { "pixels": ["a.", ".b"], "key": { "a": "#0000FF", "b": "#FFFFFF" },
                                      "cell": 1, "repeat": [1, 2] },
                                    { "use": "dot" } ] } ] })");
    // Takes a cell and a pixel offset within it: color(1, 1, 3, 3) reads pixel (7, 7).
    const auto color = [&](int cellX, int cellY, int dx = 0, int dy = 0) {
        return image.At(cellX * 4 + dx, cellY * 4 + dy);
    };
    // Offsets 0 and 3 are the first and last pixel of a cell; a soft edge would show there as a
    // weaker colour or alpha.
    for (int corner : {0, 3}) {
        EXPECT_EQ(color(0, 0, corner, corner).b, 255) << "a blue cell, crisp to its corner";
        EXPECT_EQ(color(0, 0, corner, corner).a, 255);
        EXPECT_EQ(color(1, 1, corner, corner).r, 255) << "a white cell";
        // The second copy starts two rows down, so "a" of row 0 comes back in row 2 and "b" of row
        // 1 in row 3.
        EXPECT_EQ(color(0, 2, corner, corner).b, 255) << "the grid again below";
        EXPECT_EQ(color(1, 3, corner, corner).a, 255);
    }
    // "." needs no entry in "key", unlike the "x" of the PixelWithoutKey case, which is refused.
    EXPECT_EQ(color(1, 0).a, 0) << "\".\" stays clear";
    EXPECT_EQ(color(0, 1).a, 0);
    // "skin" is red for the whole file and green in this picture. A set coloured from the file's
    // own list would give red 255 and green 0, so both channels are checked.
    EXPECT_EQ(color(3, 0).g, 255) << "the set's \"skin\" is this picture's green";
    EXPECT_EQ(color(3, 0).r, 0);
}

}  // namespace
}  // namespace artgen
