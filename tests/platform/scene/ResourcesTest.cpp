/*
 * Real files in a temporary tree show how a resource path becomes a file: the path is checked,
 * extensions are tried, and the roots are searched with the first one winning. SetUp writes the
 * tree and then hands both roots to the resource object; TearDown deletes it, so tests share
 * nothing on disk. The parameterised tests run one path per case, split into paths that must be
 * refused and paths that must resolve to a given file. Error messages are part of the contract and
 * are read back through a log capture.
 */
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using rt::LogCapture;
using rt::LogLevel;
using rt::Resources;

// Two asset roots in a fresh temporary folder, and a file beside them that no path may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
        // writable buffer, and the real name is in the string only after the call.
        std::string pattern = (fs::temp_directory_path() / "rt-resources-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        first = base / "assets";
        second = base / "generated";
        Write(base / "secret.txt", "secret");
        Write(first / "Prefabs/TD/Car/Lv3.json", R"({"name": "Lv3"})");
        Write(first / "Data/Stage/Lv1/Condition/007.txt", R"({"cycle": 2})");
        Write(first / "Textures/Character/Pattern00.png", "PNG!");
        // Same name, two extensions: which file is found depends on the order of the extension
        // list asked for.
        Write(first / "Both.txt", R"("from txt")");
        Write(first / "Both.json", R"("from json")");
        // Present in both roots with different text, to tell shadowing by the first root from a
        // lookup in the second.
        Write(first / "Shared/A.txt", "first A");
        Write(first / "Shared/Lv1/Car.json", "{}");
        Write(first / "Odd..name/c.txt", "dots inside a name");
        // The brace that closes nothing stands on the third line, the number the error message has
        // to report.
        Write(first / "Bad.json", "{\n  \"name\": \"Bad\",\n  \"children\": [ }\n");
        Write(second / "Shared/A.txt", "second A");
        // This file and the .png below are only resolved or listed by the tests, so their content
        // need not match their extension.
        Write(second / "Shared/B.json", "second B");
        Write(second / "Shared/C.png", "not text");
        // The order is the priority: a file in the first root hides one of the same path in the
        // second.
        resources.SetRoots({first, second});
    }
    void TearDown() override { fs::remove_all(base); }

    // Creates the folders on the way. Binary mode keeps the line ends as given, and the temporary
    // stream closes at the end of its statement, so the file is complete on return.
    static void Write(const fs::path& file, std::string_view text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path base, first, second;
    Resources resources;
};

// The path is a std::string because one case holds a NUL character, at which a plain C string
// would end.
struct RefusedCase {
    const char* label;
    std::string path;
};

class ResourcePathRefused : public ResourcesTest, public ::testing::WithParamInterface<RefusedCase> {};

// A path from a data file must never open a file outside the roots, even one that exists there.
TEST_P(ResourcePathRefused, IsNeverOpened) {
    std::string path = GetParam().path;
    // The temporary folder is not known yet when the cases are listed, so they write {base}, six
    // characters, and the real folder is put in here.
    if (path.find("{base}") != std::string::npos) path.replace(path.find("{base}"), 6, base.string());
    LogCapture log;
    // Both outputs start out filled, so the checks for empty prove that a refused load clears them
    // instead of leaving old content.
    std::string text = "untouched";
    std::vector<unsigned char> bytes{1};
    EXPECT_FALSE(resources.LoadText(path, text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(resources.LoadBytes(path, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(resources.LoadJson(path), nullptr);
    EXPECT_FALSE(resources.Exists(path));
    EXPECT_TRUE(resources.ResolvePath(path).empty());
    EXPECT_TRUE(resources.ListFolder(path, Resources::kTextExtensions).empty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "resource path \"" + Resources::Printable(path) + "\" refused: "))
        << GetParam().label;
    // A refused path must be turned away before the search; "not found" would mean that the roots
    // had been looked through.
    EXPECT_FALSE(log.Contains("not found"));
}

// "../secret" plus .txt would hit a real file beside the roots. "Prefabs/.." stays inside a root
// and is refused all the same, as is a backslash without a parent step. The length 24 in the last
// case is 18 characters, the NUL and 5 more; without it the string would end at the NUL and name
// an existing resource.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResourcePathRefused,
    ::testing::Values(RefusedCase{"Parent", "../secret"}, RefusedCase{"ParentInside", "Prefabs/../../secret"},
                      RefusedCase{"ParentAlone", ".."}, RefusedCase{"ParentAtEnd", "Prefabs/.."},
                      RefusedCase{"Absolute", "{base}/secret.txt"},
                      RefusedCase{"Backslash", "Prefabs\\TD\\Car\\Lv3"},
                      RefusedCase{"BackslashParent", "..\\secret"}, RefusedCase{"Empty", ""},
                      RefusedCase{"Nul", std::string("Prefabs/TD/Car/Lv3\0.json", 24)}),
    [](const auto& info) { return std::string(info.param.label); });

// Two dots count as a parent step only when they are a whole path component. A plain search for
// ".." would wrongly refuse this name.
TEST_F(ResourcesTest, DotsInsideANameAreNotAParentStep) {
    std::string text;
    EXPECT_TRUE(resources.LoadText("Odd..name/c", text));
    EXPECT_EQ(text, "dots inside a name");
}

struct ResolveCase {
    const char* label;
    const char* path;
    enum Kind { Text, Json, Texture } kind;
    const char* expectedFile;  // relative to the temporary folder
};

class ResourceExtension : public ResourcesTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResourceExtension, ResolvesToTheDocumentedFile) {
    const ResolveCase& c = GetParam();
    // Each branch is converted to the same type, so the conditional works even if the lists differ
    // in length.
    Resources::Extensions extensions =
        c.kind == ResolveCase::Text   ? Resources::Extensions(Resources::kTextExtensions)
        : c.kind == ResolveCase::Json ? Resources::Extensions(Resources::kJsonExtensions)
                                      : Resources::Extensions(Resources::kTextureExtensions);
    EXPECT_EQ(resources.ResolvePath(c.path, extensions), base / c.expectedFile);
}

// Stage file 007 exists only as .txt, so the JSON list has to fall back to that extension after
// .json. For "Both" the two lists pick different files, since each tries its own extension first.
INSTANTIATE_TEST_SUITE_P(
    Rule, ResourceExtension,
    ::testing::Values(
        ResolveCase{"TemplateWithoutExtension", "Prefabs/TD/Car/Lv3", ResolveCase::Json,
                    "assets/Prefabs/TD/Car/Lv3.json"},
        ResolveCase{"TemplateWithExtension", "Prefabs/TD/Car/Lv3.json", ResolveCase::Json,
                    "assets/Prefabs/TD/Car/Lv3.json"},
        ResolveCase{"StageFileAsText", "Data/Stage/Lv1/Condition/007", ResolveCase::Text,
                    "assets/Data/Stage/Lv1/Condition/007.txt"},
        ResolveCase{"StageFileAsJson", "Data/Stage/Lv1/Condition/007", ResolveCase::Json,
                    "assets/Data/Stage/Lv1/Condition/007.txt"},
        ResolveCase{"Texture", "Textures/Character/Pattern00", ResolveCase::Texture,
                    "assets/Textures/Character/Pattern00.png"},
        ResolveCase{"TextPrefersTxt", "Both", ResolveCase::Text, "assets/Both.txt"},
        ResolveCase{"JsonPrefersJson", "Both", ResolveCase::Json, "assets/Both.json"},
        ResolveCase{"FirstRootShadowsSecond", "Shared/A", ResolveCase::Text, "assets/Shared/A.txt"},
        ResolveCase{"SecondRootWhenFirstLacks", "Shared/B", ResolveCase::Text, "generated/Shared/B.json"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResourcesTest, LoadsTextAndBytes) {
    std::string text;
    EXPECT_TRUE(resources.LoadText("Data/Stage/Lv1/Condition/007", text));
    EXPECT_EQ(text, R"({"cycle": 2})");
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(resources.LoadBytes("Textures/Character/Pattern00", bytes, Resources::kTextureExtensions));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "PNG!");
    // A texture is no text asset: the text loader does not pick up a .png.
    LogCapture log;
    // The text still holds the JSON loaded above, so the next check also shows that it is cleared
    // on failure.
    EXPECT_FALSE(resources.LoadText("Textures/Character/Pattern00", text));
    EXPECT_TRUE(text.empty());
}

TEST_F(ResourcesTest, MissingResourceNamesThePathTheExtensionsAndEveryRoot) {
    LogCapture log;
    std::string text;
    EXPECT_FALSE(resources.LoadText("Data/Stage/Lv1/Condition/099", text));
    // One failed load makes one message that carries everything, not one message per root or
    // extension tried.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find("\"Data/Stage/Lv1/Condition/099\" not found"), std::string::npos) << line;
    EXPECT_NE(line.find(".txt, .json"), std::string::npos) << line;
    EXPECT_NE(line.find(first.string()), std::string::npos) << line;
    EXPECT_NE(line.find(second.string()), std::string::npos) << line;
    // Asking whether it exists is a question, not an error.
    EXPECT_FALSE(resources.Exists("Data/Stage/Lv1/Condition/099"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ResourcesTest, JsonIsParsedOnceAndShared) {
    auto a = resources.LoadJson("Prefabs/TD/Car/Lv3");
    // The spelling with the extension leads to the same file, so it must give the same cached
    // object, not a second parse.
    auto b = resources.LoadJson("Prefabs/TD/Car/Lv3.json");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ((*a)["name"], "Lv3");
    resources.ClearCache();
    // Compares identity, not content: the file is unchanged, yet after clearing the cache it has
    // to be parsed into a new object.
    EXPECT_NE(resources.LoadJson("Prefabs/TD/Car/Lv3"), a);
}

TEST_F(ResourcesTest, MalformedJsonNamesTheFileAndTheLine) {
    // The second file once escaped as an exception: the parser throws on numbers beyond a double.
    Write(first / "Huge.json", "{\"scale\": 1e400}");
    for (const char* name : {"Bad", "Huge"}) {
        // A new capture per pass keeps the count of one error separate for each file.
        LogCapture log;
        EXPECT_EQ(resources.LoadJson(name), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find((first / (std::string(name) + ".json")).string() + "): malformed JSON"),
                  std::string::npos)
            << line;
        if (std::string_view(name) == "Bad") {
            EXPECT_NE(line.find("line 3"), std::string::npos) << line;
        }
    }
}

TEST_F(ResourcesTest, ListFolderMergesRootsInNameOrder) {
    // A is in both roots but is listed once, and C.png is dropped as it is no text extension.
    // Names come back without extension, in the form the load functions accept.
    EXPECT_EQ(resources.ListFolder("Shared", Resources::kTextExtensions),
              (std::vector<std::string>{"Shared/A", "Shared/B"}));
    // The trailing slash must not end up doubled in the names. The subfolder Lv1 is left out
    // because the listing is not recursive.
    EXPECT_EQ(resources.ListFolder("Shared/", Resources::kAnyExtensions),
              (std::vector<std::string>{"Shared/A", "Shared/B", "Shared/C"}));
    // A.txt shows up here because the JSON list accepts .txt as well.
    EXPECT_EQ(resources.ListFolder("Shared", Resources::kJsonExtensions, /*recursive=*/true),
              (std::vector<std::string>{"Shared/A", "Shared/B", "Shared/Lv1/Car"}));
    EXPECT_TRUE(resources.ListFolder("Nothing/Here", Resources::kAnyExtensions).empty());
}

}  // namespace
