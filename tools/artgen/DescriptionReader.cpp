/*
 * Turns a JSON description of pictures into a list of ArtImage values, stopping at the first
 * mistake with a DescriptionError that says where it is. ReadFile loads the text and hands it to
 * ReadText, which reads the shared colours and layer sets before the images, since images refer to
 * both. Each image then builds its own palette and Canvas, and its layers, shapes, paints and
 * pixel grids are read against them. Each JSON object is wrapped in a Fields, and its Finish must
 * run after the last field is read, because it refuses whatever was not asked for.
 */
#include "artgen/DescriptionReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/resources/Resources.h"

namespace artgen {
namespace {

using nlohmann::json;

constexpr int kMaxImageSide = 4096;
constexpr int kMaxCorners = 64;
constexpr int kMaxRays = 360;
constexpr int kMaxRepeat = 360;
// CheckPoint spells this limit out in its message, so the two have to change together.
constexpr double kMaxCoordinate = 1e6;

using Palette = std::map<std::string, glm::vec4, std::less<>>;

// Gives a JSON value as short text for error messages. Text over 40 characters keeps its first 37
// and gains "...", so the result is at most 40 long.
std::string Shown(const json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// The fields of one JSON object, read by name. Remembers which were read, so that Finish() can
// name a field nobody asked for (a misspelt "raduis" would otherwise be silently ignored).
class Fields {
public:
    // Keeps a reference to the object, not a copy, so the JSON must outlive this reader. Checking
    // for an object here lets the other methods look up keys without testing the type again.
    Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object())
            throw DescriptionError(where_ + ": expected an object, got " + Shown(object_));
    }

    const std::string& Where() const { return where_; }
    void SetWhere(std::string where) { where_ = std::move(where); }
    // Only tests for the key and does not mark it as read, so a field that is merely tested here
    // is still refused by Finish().
    bool Has(const char* key) const { return object_.contains(key); }

    // Returns null when the field is absent, otherwise a pointer into the JSON, and marks the
    // field as read. A field written as null counts as present, so it fails the caller's type
    // check instead of taking the fallback.
    const json* Find(const char* key) {
        const auto it = object_.find(key);
        if (it == object_.end()) return nullptr;
        used_.insert(key);
        return &*it;
    }
    const json& Required(const char* key) {
        const json* value = Find(key);
        if (!value) throw DescriptionError(where_ + ": field \"" + key + "\" is missing");
        return *value;
    }

    // Always throws, which is why functions that return a value, such as Choice, can end with it.
    // It does not look the key up, so callers may pass a part of the field as `got`, for example
    // one bad row or stop.
    [[noreturn]] void Fail(const char* key, const std::string& expected, const json& got) const {
        throw DescriptionError(where_ + ": field \"" + key + "\": expected " + expected + ", got " +
                               Shown(got));
    }

    // Both limits are inclusive, and `range` replaces the words "a number" in the error when
    // given. The fallback is returned as it is, without a range check, so callers must pass one
    // that makes sense.
    float Number(const char* key, float fallback, float min = -1e9f, float max = 1e9f,
                 const char* range = nullptr) {
        const json* value = Find(key);
        if (!value) return fallback;
        return CheckNumber(key, *value, min, max, range);
    }
    float RequiredNumber(const char* key, float min = -1e9f, float max = 1e9f, const char* range = nullptr) {
        return CheckNumber(key, Required(key), min, max, range);
    }
    float Positive(const char* key) {
        // The limits are inclusive, so "above 0" is expressed as a tiny minimum. Both 0 and
        // 0.0000001 are refused.
        return CheckNumber(key, Required(key), 1e-6f, 1e9f, "a number above 0");
    }

    int Integer(const char* key, int fallback, int min, int max) {
        const json* value = Find(key);
        if (!value) return fallback;
        return CheckInteger(key, *value, min, max);
    }
    int RequiredInteger(const char* key, int min, int max) {
        return CheckInteger(key, Required(key), min, max);
    }

    glm::vec2 Point(const char* key, glm::vec2 fallback) {
        const json* value = Find(key);
        return value ? CheckPoint(key, *value) : fallback;
    }
    glm::vec2 RequiredPoint(const char* key) { return CheckPoint(key, Required(key)); }
    // Public because lists of points are checked one entry at a time by the caller, with the key
    // of the whole list. The limit is tested on the double, before the value is narrowed to float.
    glm::vec2 CheckPoint(const char* key, const json& value) const {
        auto coordinate = [](const json& v) {
            return v.is_number() && std::abs(v.get<double>()) <= kMaxCoordinate;
        };
        if (!value.is_array() || value.size() != 2 || !coordinate(value[0]) || !coordinate(value[1]))
            Fail(key, "a point [x, y] (each within 1000000 of 0)", value);
        return {value[0].get<float>(), value[1].get<float>()};
    }

    std::string String(const char* key, const std::string& fallback) {
        const json* value = Find(key);
        if (!value) return fallback;
        if (!value->is_string()) Fail(key, "a text", *value);
        return value->get<std::string>();
    }

    // One of `choices`, by name.
    template <typename T>
    T Choice(const char* key, T fallback, std::initializer_list<std::pair<const char*, T>> choices) {
        // The list of names grows while the choices are compared and is used only if none matches.
        // A value that is not a string matches nothing, so it gets the same error listing the
        // accepted names.
        const json* value = Find(key);
        if (!value) return fallback;
        std::string names;
        for (const auto& [name, choice] : choices) {
            if (value->is_string() && value->get<std::string>() == name) return choice;
            names += names.empty() ? "" : ", ";
            names += std::string("\"") + name + "\"";
        }
        Fail(key, "one of " + names, *value);
    }

    const json& RequiredArray(const char* key, size_t minimum) {
        const json& value = Required(key);
        if (!value.is_array() || value.size() < minimum)
            Fail(key,
                 "a list of at least " + std::to_string(minimum) + (minimum == 1 ? " entry" : " entries"),
                 value);
        return value;
    }

    // Call this after every optional field has been asked for, even absent ones. A field read
    // later would be reported as unknown here.
    void Finish() const {
        for (const auto& [key, value] : object_.items())
            if (!used_.count(key)) throw DescriptionError(where_ + ": unknown field \"" + key + "\"");
    }

private:
    float CheckNumber(const char* key, const json& value, float min, float max, const char* range) const {
        if (!value.is_number()) Fail(key, range ? range : "a number", value);
        const float v = value.get<float>();
        if (v < min || v > max) Fail(key, range ? range : "a number", value);
        return v;
    }
    int CheckInteger(const char* key, const json& value, int min, int max) const {
        const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        // A number written with a fraction part, such as 4.0, is stored as floating point and
        // refused, even though its value is whole.
        if (!value.is_number_integer()) Fail(key, range, value);
        // The range is tested on the wide value before narrowing. Cast to int first, 4294967297
        // would typically become 1 and pass.
        const auto v = value.get<long long>();
        if (v < min || v > max) Fail(key, range, value);
        return static_cast<int>(v);
    }

    const json& object_;
    std::string where_;
    std::set<std::string, std::less<>> used_;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts 3, 6 or 8 digits after "#", in either case, and gives channels from 0 to 1. All digits
// are checked first, so the lambdas below never see -1. On failure `out` is left untouched, which
// lets ParseColor go on to try the text as a name.
bool ParseHex(const std::string& text, glm::vec4& out) {
    if (text.empty() || text[0] != '#') return false;
    const std::string digits = text.substr(1);
    for (char c : digits)
        if (HexDigit(c) < 0) return false;
    auto pair = [&](size_t i) {
        return static_cast<float>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1])) / 255.0f;
    };
    // Times 17 repeats the digit: in "#F80", F gives 15 * 17 = 255 and 8 gives 8 * 17 = 136, the
    // same as "#FF8800".
    auto single = [&](size_t i) { return static_cast<float>(HexDigit(digits[i]) * 17) / 255.0f; };
    switch (digits.size()) {
        case 3:
            out = {single(0), single(1), single(2), 1.0f};
            return true;
        case 6:
            out = {pair(0), pair(2), pair(4), 1.0f};
            return true;
        case 8:
            out = {pair(0), pair(2), pair(4), pair(6)};
            return true;
        default:
            return false;
    }
}

const char* const kColorForms =
    "a colour (\"#RRGGBB\", \"#RRGGBBAA\", a colour name or [r, g, b, a] from 0 to 255)";

// Text is tried as hex first and then as a palette name; a list holds three or four numbers from 0
// to 255. Returns false without an error, so that each caller can word its own message.
bool ParseColor(const json& value, const Palette& palette, glm::vec4& out) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (ParseHex(text, out)) return true;
        const auto named = palette.find(text);
        if (named == palette.end()) return false;
        out = named->second;
        return true;
    }
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    // Alpha starts at 255, so a list of three numbers is opaque: [255, 128, 0] becomes about (1,
    // 0.502, 0, 1).
    float channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        channels[i] = value[i].get<float>();
        if (channels[i] < 0 || channels[i] > 255) return false;
    }
    out = glm::vec4(channels[0], channels[1], channels[2], channels[3]) / 255.0f;
    return true;
}

glm::vec4 ReadColor(Fields& fields, const char* key, glm::vec4 fallback, const Palette& palette) {
    const json* value = fields.Find(key);
    if (!value) return fallback;
    glm::vec4 color;
    if (!ParseColor(*value, palette, color)) {
        std::string expected = kColorForms;
        // The hint about unknown names is added only for text without a leading "#"; text with one
        // was meant as hex, and the list of forms already explains that.
        if (value->is_string() && (*value).get<std::string>().rfind('#', 0) != 0)
            expected += "; no colour is named " + Shown(*value);
        fields.Fail(key, expected, *value);
    }
    return color;
}

// An absent field gives solid white, a JSON object is read as a gradient, and anything else goes
// to ReadColor as a plain colour. Callers that need the field to be present must test for it
// themselves, as ReadLayer does for a stroke's colour.
ArtPaint ReadPaint(Fields& fields, const char* key, const Palette& palette) {
    const json* value = fields.Find(key);
    if (!value) return ArtPaint::Solid(glm::vec4(1.0f));
    if (!value->is_object()) return ArtPaint::Solid(ReadColor(fields, key, glm::vec4(1.0f), palette));

    Fields gradient(*value, fields.Where() + ", " + key);
    ArtPaint paint;
    // Solid serves as the mark for a missing field, since neither accepted name maps to it.
    paint.kind = gradient.Choice("gradient", ArtPaint::Kind::Solid,
                                 {{"linear", ArtPaint::Kind::Linear}, {"radial", ArtPaint::Kind::Radial}});
    if (paint.kind == ArtPaint::Kind::Solid)
        throw DescriptionError(gradient.Where() +
                               ": field \"gradient\" is missing (\"linear\" or \"radial\")");
    if (paint.kind == ArtPaint::Kind::Linear) {
        paint.from = gradient.RequiredPoint("from");
        paint.to = gradient.RequiredPoint("to");
    } else {
        paint.center = gradient.RequiredPoint("center");
        paint.radius = gradient.Positive("radius");
    }
    const json& stops = gradient.RequiredArray("stops", 2);
    for (size_t i = 0; i < stops.size(); ++i) {
        const json& stop = stops[i];
        const std::string at = "stop " + std::to_string(i + 1);
        ArtColorStop s;
        if (!stop.is_array() || stop.size() != 2 || !stop[0].is_number() ||
            !ParseColor(stop[1], palette, s.color))
            gradient.Fail("stops", "[position, colour] pairs, but " + at + " is not one", stop);
        s.at = stop[0].get<float>();
        // Positions may repeat but not fall: 0, 0.5, 0.5, 1 is accepted, while 0, 0.6, 0.5 fails
        // at stop 3.
        if (s.at < 0 || s.at > 1 || (!paint.stops.empty() && s.at < paint.stops.back().at))
            gradient.Fail("stops", "positions from 0 to 1 in rising order, but " + at + " is at", stop[0]);
        paint.stops.push_back(s);
    }
    gradient.Finish();
    return paint;
}

using LayerSets = std::map<std::string, json, std::less<>>;

// What layers and shapes need to know about the picture being read. `middle` is in description
// units and is the default for centres and pivots. The palette and layer sets are references, so a
// Canvas must not outlive the ReadImage call that builds it.
struct Canvas {
    glm::vec2 middle;
    const Palette& palette;
    const LayerSets& layerSets;
};

// The pixel grid messages spell out 256, so they have to change together with this.
constexpr int kMaxPixelSide = 256;
// Bounds the recursion in ReadLayers, which is what stops a set that uses itself.
constexpr int kMaxUseDepth = 8;

// Reads the shape fields of `fields`; with `forLayer` the object is a layer that also holds
// layer fields, which the caller reads (and finishes) itself.
ArtShape ReadShape(Fields& fields, const Canvas& canvas, bool forLayer) {
    ArtShape shape;
    const std::string kindName = fields.String("shape", "");
    if (kindName.empty()) throw DescriptionError(fields.Where() + ": field \"shape\" is missing");
    if (!ShapeKindFromName(kindName, shape.kind)) {
        fields.Fail("shape",
                    "one of \"circle\", \"ellipse\", \"ring\", \"rect\", \"polygon\", \"regularPolygon\", "
                    "\"star\", \"line\", \"arc\", \"rays\"",
                    json(kindName));
    }
    // Polygons and lines get their centre from their points below. A "center" given for them is
    // not read, so it ends up as an unknown field.
    const bool hasCenter = shape.kind != ShapeKind::Polygon && shape.kind != ShapeKind::Line;
    if (hasCenter) shape.center = fields.Point("center", canvas.middle);
    switch (shape.kind) {
        case ShapeKind::Circle:
            shape.radius = fields.Positive("radius");
            break;
        case ShapeKind::Ellipse:
        case ShapeKind::Rect: {
            shape.size = fields.RequiredPoint("size");
            // A point may hold zero or negative numbers, so the size needs this extra check.
            if (shape.size.x <= 0 || shape.size.y <= 0)
                fields.Fail("size", "a width and height above 0", json::array({shape.size.x, shape.size.y}));
            // Leaves before the corner radius is read, so "radius" on an ellipse is refused as
            // unknown.
            if (shape.kind == ShapeKind::Ellipse) break;
            const json* radius = fields.Find("radius");
            if (radius && radius->is_array()) {
                if (radius->size() != 4 || !std::all_of(radius->begin(), radius->end(), [](const json& r) {
                        return r.is_number() && r.get<float>() >= 0;
                    }))
                    fields.Fail("radius",
                                "one corner radius of 0 or more, or four (top-left, top-right, bottom-right, "
                                "bottom-left)",
                                *radius);
                shape.corners = {(*radius)[0].get<float>(), (*radius)[1].get<float>(),
                                 (*radius)[2].get<float>(), (*radius)[3].get<float>()};
            } else if (radius) {
                if (!radius->is_number() || radius->get<float>() < 0)
                    fields.Fail("radius", "a corner radius of 0 or more", *radius);
                shape.corners = glm::vec4(radius->get<float>());
            }
            break;
        }
        case ShapeKind::Ring:
            shape.radius = fields.Positive("radius");
            shape.width = fields.Positive("width");
            break;
        case ShapeKind::Polygon:
        case ShapeKind::Line: {
            const size_t minimum = shape.kind == ShapeKind::Polygon ? 3 : 2;
            const json& points = fields.RequiredArray("points", minimum);
            for (const json& point : points)
                shape.points.push_back(fields.CheckPoint("points", point));
            if (shape.kind == ShapeKind::Polygon)
                shape.rounding = fields.Number("rounding", 0, 0, 1e9f, "a rounding of 0 or more");
            else
                shape.width = fields.Positive("width");
            // The centre is the middle of the bounding box, not the average of the points. For (0,
            // 0), (10, 0) and (10, 4) it is (5, 2), and it becomes the default pivot below.
            glm::vec2 low = shape.points[0], high = shape.points[0];
            for (glm::vec2 p : shape.points) {
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
            shape.center = (low + high) * 0.5f;
            break;
        }
        case ShapeKind::RegularPolygon:
            shape.radius = fields.Positive("radius");
            shape.count = fields.RequiredInteger("sides", 3, kMaxCorners);
            shape.rounding = fields.Number("rounding", 0, 0, 1e9f, "a rounding of 0 or more");
            break;
        case ShapeKind::Star:
            shape.radius = fields.Positive("radius");
            // The radius must be read first, because it gives both the default (half of it) and
            // the upper limit. The same holds for the limit on the inner radius of rays.
            shape.innerRadius = fields.Number("innerRadius", shape.radius * 0.5f, 1e-6f, shape.radius,
                                              "an inner radius above 0 and at most the radius");
            shape.count = fields.RequiredInteger("tips", 3, kMaxCorners);
            shape.rounding = fields.Number("rounding", 0, 0, 1e9f, "a rounding of 0 or more");
            break;
        case ShapeKind::Arc:
            shape.radius = fields.Positive("radius");
            shape.width = fields.Positive("width");
            shape.startDegrees = fields.Number("start", 0);
            shape.sweepDegrees =
                fields.RequiredNumber("sweep", 1e-3f, 360, "a sweep above 0 and at most 360 degrees");
            break;
        case ShapeKind::Rays:
            shape.radius = fields.Positive("radius");
            shape.innerRadius =
                fields.Number("innerRadius", 0, 0, shape.radius, "an inner radius from 0 to the radius");
            shape.count = fields.RequiredInteger("count", 2, kMaxRays);
            shape.spread = fields.Number("spread", 0.5f, 1e-3f, 1, "a share above 0 and at most 1");
            // With y pointing down, -90 degrees points up, so by default rays start from the top,
            // while an arc starts from the right at 0.
            shape.startDegrees = fields.Number("start", -90);
            break;
    }
    shape.rotationDegrees = fields.Number("rotation", 0);
    shape.pivot = fields.Point("pivot", shape.center);
    if (const json* repeat = fields.Find("repeat")) {
        Fields copies(*repeat, fields.Where() + ", repeat");
        shape.repeatCount = copies.RequiredInteger("count", 1, kMaxRepeat);
        // Without a step the copies are spread evenly over a full turn: a count of 8 gives 45
        // degrees. With a step given, they cover only as much of the turn as count and step reach.
        shape.repeatStepDegrees = copies.Number("step", 360.0f / static_cast<float>(shape.repeatCount));
        shape.repeatCenter = copies.Point("center", canvas.middle);
        copies.Finish();
    }
    shape.Prepare();
    // For a layer, fields such as "fill" share this object and are still unread, so finishing here
    // would refuse them. ReadLayer finishes it instead.
    if (!forLayer) fields.Finish();
    return shape;
}

// Reads a list that must hold at least one shape. Each shape gets its own Fields and its place in
// the error text, such as "shapes 3", counted from 1.
std::vector<ArtShape> ReadShapeList(Fields& fields, const char* key, const Canvas& canvas) {
    std::vector<ArtShape> shapes;
    const json& list = fields.RequiredArray(key, 1);
    for (size_t i = 0; i < list.size(); ++i) {
        Fields shape(list[i], fields.Where() + ", " + key + " " + std::to_string(i + 1));
        shapes.push_back(ReadShape(shape, canvas, false));
    }
    return shapes;
}

// A pixel grid: rows of characters, each standing for a colour of "key" (a "." or a space is
// left clear), drawn as square cells of "cell" units from "at" (the top-left corner), the grid
// repeated "repeat" [across, down] times. Cells whose edges fall on pixel edges stay crisp.
void ReadPixels(Fields& fields, const Canvas& canvas, std::vector<ArtLayer>& out) {
    const json& rows = fields.RequiredArray("pixels", 1);
    size_t columns = 0;
    // The first row sets the length for the rest, because the run search below wraps around by
    // `columns` and indexes every row with it.
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].is_string() || rows[r].get<std::string>().empty() ||
            rows[r].get<std::string>().size() > kMaxPixelSide || rows.size() > kMaxPixelSide)
            fields.Fail(
                "pixels",
                "rows of 1 to 256 characters (at most 256 rows), but row " + std::to_string(r + 1) + " is",
                rows[r]);
        const size_t length = rows[r].get<std::string>().size();
        if (r > 0 && length != columns)
            fields.Fail("pixels",
                        "rows of one length (" + std::to_string(columns) + "), but row " +
                            std::to_string(r + 1) + " is",
                        rows[r]);
        columns = length;
    }
    const json& keyValue = fields.Required("key");
    // Building this reader first proves that "key" is an object, before its entries are walked.
    Fields key(keyValue, fields.Where() + ", key");
    std::map<char, glm::vec4> colors;
    for (const auto& [symbol, color] : keyValue.items()) {
        // The size is counted in bytes, so a symbol has to be a single ASCII character. "." and a
        // space are refused because they already mean a clear cell.
        if (symbol.size() != 1 || symbol == "." || symbol == " ")
            throw DescriptionError(key.Where() + ": " + Shown(json(symbol)) +
                                   " is not one character other than \".\" and a space");
        // Every colour in the key is read through the same reader, which also marks it as used for
        // Finish(). A bad colour is therefore an error even if no row uses its symbol.
        colors[symbol[0]] = ReadColor(key, symbol.c_str(), glm::vec4(1.0f), canvas.palette);
    }
    key.Finish();
    const glm::vec2 at = fields.Point("at", glm::vec2(0.0f));
    const float cell = fields.Number("cell", canvas.middle.x * 2.0f / static_cast<float>(columns), 1e-6f,
                                     1e9f, "a cell size above 0");
    int repeat[2] = {1, 1};
    if (const json* copies = fields.Find("repeat")) {
        if (!copies->is_array() || copies->size() != 2 ||
            !std::all_of(copies->begin(), copies->end(), [](const json& n) {
                return n.is_number_integer() && n.get<int>() >= 1 && n.get<int>() <= kMaxPixelSide;
            }))
            fields.Fail("repeat", "[across, down], each a whole number from 1 to 256", *copies);
        repeat[0] = (*copies)[0].get<int>();
        repeat[1] = (*copies)[1].get<int>();
    }
    // Each run of one colour along a row (across the copies) is a layer of one rectangle, so a
    // pixel is drawn by the few runs over it rather than tested against every cell.
    std::vector<ArtLayer> runs;
    // Runs are searched along the repeated row rather than one copy at a time, so a colour can
    // join across the seam. The row "aa.a" repeated twice reads "aa.aaa.a" and gives runs over
    // cells 0-1, 3-5 and 7.
    const size_t across = columns * static_cast<size_t>(repeat[0]);
    for (int copyY = 0; copyY < repeat[1]; ++copyY)
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::string row = rows[r].get<std::string>();
            for (size_t start = 0; start < across;) {
                const char symbol = row[start % columns];
                // `end` is one past the last cell of the run and becomes the next start, so each
                // cell is visited once. Clear cells form runs too, which are skipped without
                // making a layer.
                size_t end = start + 1;
                while (end < across && row[end % columns] == symbol)
                    ++end;
                if (symbol != '.' && symbol != ' ') {
                    const auto color = colors.find(symbol);
                    if (color == colors.end())
                        fields.Fail("pixels",
                                    "characters of \"key\", but row " + std::to_string(r + 1) + " has " +
                                        Shown(json(std::string(1, symbol))) + " in",
                                    rows[r]);
                    ArtLayer layer;
                    layer.paint = ArtPaint::Solid(color->second);
                    ArtShape run;
                    run.kind = ShapeKind::Rect;
                    // A run is as wide as its cells and one cell high. With cells of 2 units and
                    // "at" 0, 0, cells 3 to 5 of the first row give start 3 and end 6, so a size
                    // of (6, 2) centred on (9, 1).
                    run.size = glm::vec2(static_cast<float>(end - start), 1.0f) * cell;
                    const float y =
                        static_cast<float>(copyY * static_cast<int>(rows.size()) + static_cast<int>(r));
                    run.center = at + glm::vec2((static_cast<float>(start + end)) * 0.5f, y + 0.5f) * cell;
                    run.pivot = run.center;
                    run.Prepare();
                    layer.shapes.push_back(run);
                    runs.push_back(std::move(layer));
                }
                start = end;
            }
        }
    const float opacity = fields.Number("opacity", 1, 0, 1, "an opacity from 0 to 1");
    const glm::vec2 offset = fields.Point("offset", glm::vec2(0.0f));
    // The caller leaves finishing to this function. It happens before anything is added to `out`,
    // so an unknown field adds no layers.
    fields.Finish();
    for (ArtLayer& layer : runs) {
        layer.opacity = opacity;
        layer.offset = offset;
        out.push_back(std::move(layer));
    }
}

void ReadLayers(const json& value, const std::string& where, const Canvas& canvas, int depth,
                std::vector<ArtLayer>& out);

// Reads one ordinary layer, given either as a single "shape" written into the layer itself or as a
// list in "shapes". The remaining fields are read the same way for both forms, and all of them
// before Finish().
ArtLayer ReadLayer(const json& value, const std::string& where, const Canvas& canvas) {
    Fields fields(value, where);
    ArtLayer layer;
    const bool inline_ = fields.Has("shape");
    if (inline_ && fields.Has("shapes"))
        throw DescriptionError(
            where + ": has both \"shape\" and \"shapes\"; use one (several shapes go in \"shapes\")");
    if (inline_) {
        // In this form "rotation" and "pivot" belong to the shape and are read by ReadShape, so
        // the layer's own turn keeps its default. In the list form below they turn the layer, and
        // each shape may have its own besides.
        layer.shapes.push_back(ReadShape(fields, canvas, true));
    } else if (fields.Has("shapes")) {
        layer.shapes = ReadShapeList(fields, "shapes", canvas);
        layer.rotationDegrees = fields.Number("rotation", 0);
        layer.pivot = fields.Point("pivot", canvas.middle);
    } else {
        throw DescriptionError(where + ": field \"shape\" (or a list \"shapes\") is missing");
    }
    // Leaving "cut" out is fine, but an empty list is an error, since ReadShapeList wants at least
    // one shape.
    if (fields.Has("cut")) layer.cuts = ReadShapeList(fields, "cut", canvas);
    layer.paint = ReadPaint(fields, "fill", canvas.palette);
    layer.opacity = fields.Number("opacity", 1, 0, 1, "an opacity from 0 to 1");
    layer.blur = fields.Number("blur", 0, 0, 1e9f, "a blur of 0 or more");
    layer.offset = fields.Point("offset", glm::vec2(0.0f));
    layer.blend = fields.Choice(
        "blend", BlendMode::Normal,
        {{"normal", BlendMode::Normal}, {"erase", BlendMode::Erase}, {"atop", BlendMode::Atop}});
    if (const json* stroke = fields.Find("stroke")) {
        Fields s(*stroke, where + ", stroke");
        ArtStroke out;
        out.width = s.Positive("width");
        // ReadPaint would quietly give white for a missing colour, so its presence is tested
        // first. The colour itself may also be a gradient.
        if (!s.Has("color")) throw DescriptionError(s.Where() + ": field \"color\" is missing");
        out.paint = ReadPaint(s, "color", canvas.palette);
        out.position = s.Choice("position", StrokePosition::Outside,
                                {{"outside", StrokePosition::Outside},
                                 {"center", StrokePosition::Center},
                                 {"inside", StrokePosition::Inside}});
        s.Finish();
        layer.stroke = out;
    }
    if (const json* shadow = fields.Find("shadow")) {
        Fields s(*shadow, where + ", shadow");
        ArtShadow out;
        out.offset = s.Point("offset", out.offset);
        out.blur = s.Number("blur", 0, 0, 1e9f, "a blur of 0 or more");
        out.spread = s.Number("spread", 0);
        out.color = ReadColor(s, "color", out.color, canvas.palette);
        s.Finish();
        layer.shadow = out;
    }
    fields.Finish();
    return layer;
}

// One entry of a "layers" list: a layer, a pixel grid (several layers) or {"use": name}, the
// layers of a named set of "layerSets" (which may use other sets).
void ReadLayers(const json& value, const std::string& where, const Canvas& canvas, int depth,
                std::vector<ArtLayer>& out) {
    // Values that are not objects fall through to ReadLayer, whose Fields reports them. "use" is
    // tested before "pixels", so an entry with both is treated as a use and refused for the extra
    // field.
    if (value.is_object() && value.contains("use")) {
        Fields fields(value, where);
        const std::string name = fields.String("use", "");
        // "use" must stand alone: adding an opacity, for example, is an error and not a change to
        // the whole set.
        fields.Finish();
        const auto set = canvas.layerSets.find(name);
        if (set == canvas.layerSets.end()) fields.Fail("use", "the name of one of \"layerSets\"", json(name));
        // Layers of an image start at depth 0 and each use adds 1, so eight nested uses are
        // allowed and the ninth fails. A set that uses itself therefore ends in this error instead
        // of endless recursion.
        if (depth >= kMaxUseDepth)
            throw DescriptionError(where + ": layer sets use each other more than " +
                                   std::to_string(kMaxUseDepth) + " deep (does \"" + name +
                                   "\" use itself?)");
        // The set is read afresh at every use, with the canvas of the image using it. The same set
        // can thus take other colours and default centres in each picture.
        for (size_t i = 0; i < set->second.size(); ++i)
            ReadLayers(set->second[i], where + " (set \"" + name + "\", layer " + std::to_string(i + 1) + ")",
                       canvas, depth + 1, out);
        return;
    }
    if (value.is_object() && value.contains("pixels")) {
        Fields fields(value, where);
        ReadPixels(fields, canvas, out);
        return;
    }
    out.push_back(ReadLayer(value, where, canvas));
}

// Reads one picture in dependent order: the name for the error texts, the size, the units that
// default to the width, the palette, and then the canvas the layers are read against.
ArtImage ReadImage(const json& value, const std::string& where, const Palette& sharedPalette,
                   const LayerSets& layerSets) {
    Fields fields(value, where);
    ArtImage image;
    image.name = fields.String("name", "");
    if (image.name.empty()) throw DescriptionError(where + ": field \"name\" is missing");
    std::string why;
    if (!rt::Resources::IsValidPath(image.name, &why))
        fields.Fail("name", "a resource path, but " + why, json(image.name));
    if (image.name.size() >= 4 && image.name.compare(image.name.size() - 4, 4, ".png") == 0)
        fields.Fail("name", "a resource path without the extension", json(image.name));
    const std::string here = where + " (\"" + image.name + "\")";
    // From here on errors give the picture's name as well as its number, which could not be done
    // before the name was checked.
    fields.SetWhere(here);
    const json& size = fields.Required("size");
    if (size.is_number_integer()) {
        image.width = image.height = fields.RequiredInteger("size", 1, kMaxImageSide);
    } else if (size.is_array() && size.size() == 2 && size[0].is_number_integer() &&
               size[1].is_number_integer() && size[0].get<long long>() >= 1 &&
               size[0].get<long long>() <= kMaxImageSide && size[1].get<long long>() >= 1 &&
               size[1].get<long long>() <= kMaxImageSide) {
        image.width = size[0].get<int>();
        image.height = size[1].get<int>();
    } else {
        fields.Fail("size",
                    "pixels from 1 to " + std::to_string(kMaxImageSide) + ": one number or [width, height]",
                    size);
    }
    // By default one unit is one pixel. "units" is the width of the picture in description units,
    // and the height follows from the proportions.
    image.units = fields.Number("units", static_cast<float>(image.width), 1e-6f, 1e9f, "a number above 0");
    image.origin = fields.Point("origin", glm::vec2(0.0f));
    // Colours of this picture alone, over the shared ones (a set of layers drawn in other colours).
    Palette palette = sharedPalette;
    if (const json* colors = fields.Find("colors")) {
        Fields named(*colors, here + ", colors");
        // Names are looked up in the shared palette, not in the one being filled, so the order of
        // entries does not matter. An image can swap two shared colours with {"red": "blue",
        // "blue": "red"}.
        for (const auto& [name, color] : colors->items())
            palette[name] = ReadColor(named, name.c_str(), glm::vec4(1.0f), sharedPalette);
        named.Finish();
    }
    // Half the width and height in units, moved by the origin. A picture of 200 by 100 pixels with
    // 100 units and origin (0, 0) is 50 units high, so its middle is (50, 25).
    const Canvas canvas{image.origin + glm::vec2(image.units, image.units * static_cast<float>(image.height) /
                                                                  static_cast<float>(image.width)) *
                                           0.5f,
                        palette, layerSets};
    const json& layers = fields.RequiredArray("layers", 1);
    for (size_t i = 0; i < layers.size(); ++i)
        ReadLayers(layers[i], here + ", layer " + std::to_string(i + 1), canvas, 0, image.layers);
    fields.Finish();
    return image;
}

}  // namespace

// Reads the whole file as bytes and uses its path as the start of every error text. An empty file
// is not a read error; ReadText refuses it as invalid JSON.
std::vector<ArtImage> DescriptionReader::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DescriptionError(file.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw DescriptionError(file.string() + ": cannot be read");
    return ReadText(text.str(), file.string());
}

// The parsed document stays in this function until the end, because the Fields objects made along
// the way refer into it.
std::vector<ArtImage> DescriptionReader::ReadText(const std::string& text, const std::string& sourceName) {
    json document;
    try {
        // The arguments after the text mean no callback, exceptions on errors, and comments in the
        // JSON skipped.
        document = json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& e) {
        std::string reason = e.what();
        // The library starts its messages with a bracketed exception id; only the words after "] "
        // are kept.
        const size_t bracket = reason.find("] ");
        if (reason.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
            reason = reason.substr(bracket + 2);
        throw DescriptionError(sourceName + ": not valid JSON: " + reason);
    }
    Fields top(document, sourceName);
    Palette palette;
    if (const json* colors = top.Find("colors")) {
        Fields named(*colors, sourceName + ", colors");
        for (const auto& [name, value] : colors->items()) {
            // ParseColor tries hex before names, so a name such as "#fff" could never be reached.
            if (name.empty() || name[0] == '#')
                throw DescriptionError(named.Where() + ": colour name " + Shown(json(name)) +
                                       " must not be empty or start with \"#\"");
            // The empty palette means a shared colour must be given by value and cannot name
            // another shared colour.
            palette[name] = ReadColor(named, name.c_str(), glm::vec4(1.0f), Palette{});
        }
    }
    LayerSets layerSets;
    if (const json* sets = top.Find("layerSets")) {
        Fields named(*sets, sourceName + ", layerSets");
        for (const auto& [name, layers] : sets->items()) {
            // Only the outer list is checked here. The layers inside stay raw JSON until an image
            // uses the set, so mistakes in an unused set go unreported.
            if (!layers.is_array() || layers.empty())
                named.Fail(name.c_str(), "a list of at least 1 layer", layers);
            // Marks the set's name as read; without this Finish() would refuse every set as an
            // unknown field.
            named.Find(name.c_str());
            layerSets[name] = layers;
        }
        named.Finish();
    }
    std::vector<ArtImage> images;
    const json& list = top.RequiredArray("images", 1);
    for (size_t i = 0; i < list.size(); ++i)
        images.push_back(
            ReadImage(list[i], sourceName + ": image " + std::to_string(i + 1), palette, layerSets));
    top.Finish();
    return images;
}

}  // namespace artgen
