// The translations as the game reads them from PO files.
#include "platform/services/Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "data/TempDirectory.h"
#include "platform/core/Log.h"

namespace {

// A raw string, so the \n sequences reach the PO reader as two characters and decoding them is its
// job. The empty msgid is the header, which supplies the language's code and display name. Other
// tests swap "fr_FR" and "Français" in this text to make a second language, so both must stay in
// it.
const char* const kFrench = R"(msgid ""
msgstr ""
"Language: fr_FR\n"
"X-Language-Name: Français\n"
"Content-Type: text/plain; charset=UTF-8\n"

msgid "Home/Endless"
msgstr "INFINI"

#, fuzzy
msgid "Home/Stage"
msgstr "ÉTAPE ?"

msgid "Result/NewBest"
msgstr "NOUVEAU\nRECORD !"
)";

class LocalizationTest : public ::testing::Test {
protected:
    // Current() is shared by the whole process, so languages loaded here would otherwise remain
    // for whichever test runs next.
    ~LocalizationTest() override { rt::Localization::Current().Clear(); }
    // Binary mode keeps the bytes exactly as given. The stream is a temporary that closes at the
    // end of its statement, so the file is complete before its path is returned.
    std::string Write(const char* name, const std::string& text) {
        const std::string file = temp.File(name);
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    rt::Localization& l10n = rt::Localization::Current();
    TempDirectory temp;
};

// A guess marked fuzzy shown as a translation, an escape left raw, a region code not matched.
TEST_F(LocalizationTest, ReadsTermsLeavesFuzzyGuessesOutAndMatchesLocales) {
    l10n.Clear();
    ASSERT_TRUE(l10n.LoadFile(Write("fr.po", kFrench)));
    const rt::Localization::Language* french = l10n.FindByCode("fr");
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->name, "Français");
    // Compares addresses: the fr_FR entry itself must answer for fr_CA, with the charset suffix
    // ignored.
    EXPECT_EQ(l10n.FindByCode("fr_CA.UTF-8"), french) << "same language, other region";
    EXPECT_EQ(l10n.FindByCode("de_DE"), nullptr);
    ASSERT_TRUE(l10n.SetCurrentLanguage("Français"));
    EXPECT_EQ(l10n.Get("Home/Endless"), "INFINI");
    EXPECT_EQ(l10n.Get("Result/NewBest"), "NOUVEAU\nRECORD !");
    EXPECT_FALSE(l10n.Has("Home/Stage"));
    // A refused name must leave the earlier choice in force, as the next line checks.
    EXPECT_FALSE(l10n.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(l10n.CurrentLanguage(), "Français");
}

// Codes match without regard to case, on the command line as in a locale: "PT-br" is "pt-BR".
TEST_F(LocalizationTest, CodesMatchWithoutRegardToCase) {
    l10n.Clear();
    ASSERT_TRUE(l10n.LoadFile(Write("fr.po", kFrench)));
    const std::string brazilian =
        std::string(kFrench).replace(std::string(kFrench).find("fr_FR"), 5, "pt_BR");
    // The 9 counts bytes, not letters: "ç" takes two in UTF-8, and replacing only 8 would leave a
    // stray "s" after the new name.
    ASSERT_TRUE(l10n.LoadFile(Write(
        "pt-BR.po", std::string(brazilian).replace(brazilian.find("Français"), 9, "Português (Brasil)"))));
    // A failed lookup becomes "(none)", so it fails the comparison with a readable name instead of
    // dereferencing null.
    const auto nameOf = [this](const char* code) {
        const rt::Localization::Language* language = l10n.FindByCode(code);
        return language != nullptr ? language->name : std::string("(none)");
    };
    for (const char* code : {"pt-BR", "PT-br", "pt_br", "PT_BR.UTF-8", "Pt"})
        EXPECT_EQ(nameOf(code), "Português (Brasil)") << code;
    for (const char* code : {"FR", "fr_ca", "Fr-FR"})
        EXPECT_EQ(nameOf(code), "Français") << code;
    EXPECT_TRUE(l10n.ChooseFirst("PT-br", false));
    EXPECT_EQ(l10n.CurrentLanguage(), "Português (Brasil)");
    EXPECT_EQ(l10n.FindByCode("DE"), nullptr);
}

// A missing translation shown blank, or a log flooded once a frame.
TEST_F(LocalizationTest, AMissingTermShowsItsKeyAndIsLoggedOnce) {
    l10n.Clear();
    ASSERT_TRUE(l10n.LoadFile(Write("fr.po", kFrench)));
    l10n.SetCurrentLanguage("Français");
    rt::LogCapture log;
    // The key is in the file, but its entry is fuzzy and was left out on loading, so it counts as
    // missing.
    EXPECT_EQ(l10n.Get("Home/Stage"), "Home/Stage");
    EXPECT_EQ(l10n.Get("Home/Stage"), "Home/Stage");
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("\"Home/Stage\" in \"Français\""));
    EXPECT_EQ(l10n.MissingTerms().size(), 1u);
}

// The desktop's locale not followed, or followed over the player's own choice.
TEST_F(LocalizationTest, TheCommandLineThenTheDesktopThenEnglishChooseTheFirstLanguage) {
    l10n.Clear();
    ASSERT_TRUE(l10n.LoadFile(Write("fr.po", kFrench)));
    ASSERT_TRUE(
        l10n.LoadFile(Write("en.po", "msgid \"\"\nmsgstr \"Language: en\\nX-Language-Name: English\\n\"\n")));
    const char* saved = std::getenv("LC_ALL");
    // Copied before setenv, which may invalidate the string getenv returned. From then on the
    // pointer only tells whether the variable was set at all.
    const std::string savedValue = saved ? saved : "";
    ::setenv("LC_ALL", "fr_BE.UTF-8", 1);
    // An empty code means no language was given on the command line, so fr_BE from LC_ALL decides
    // and matches fr_FR by language alone.
    EXPECT_TRUE(l10n.ChooseFirst("", true));
    EXPECT_EQ(l10n.CurrentLanguage(), "Français");
    EXPECT_FALSE(l10n.chosenOnCommandLine);
    l10n.SetCurrentLanguage("English");
    // LC_ALL still names French here, so a lookup of the desktop's locale would switch the
    // language back.
    EXPECT_TRUE(l10n.ChooseFirst("", false)) << "tests and tools ignore the desktop";
    EXPECT_EQ(l10n.CurrentLanguage(), "English");
    {
        rt::LogCapture log;
        // An unknown code is an error even though the desktop's locale would have found French.
        EXPECT_FALSE(l10n.ChooseFirst("tlh", true));
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "--lang \"tlh\""));
    }
    // The command line wins over the French LC_ALL, and en_GB finds the entry whose code is plain
    // "en".
    EXPECT_TRUE(l10n.ChooseFirst("en_GB", true));
    EXPECT_EQ(l10n.CurrentLanguage(), "English");
    EXPECT_TRUE(l10n.chosenOnCommandLine);
    // A variable that was unset is removed again, since an empty LC_ALL is not the same as none.
    if (saved)
        ::setenv("LC_ALL", savedValue.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

// A broken file crashing the game or half-loaded; its place must be named.
TEST_F(LocalizationTest, ABrokenFileIsLeftOutWithItsFileAndLine) {
    l10n.Clear();
    rt::LogCapture log;
    EXPECT_FALSE(l10n.LoadFile(Write("bad.po", "msgid \"A\"\nmsgstr \"unterminated\nmsgid \"B\"\n")));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "bad.po"));
    EXPECT_TRUE(log.Contains("bad.po:2") || log.Contains("bad.po:3")) << log.Lines().back().text;
    // Well-formed PO text, but without a display name the language is refused.
    EXPECT_FALSE(l10n.LoadFile(Write("nameless.po", "msgid \"\"\nmsgstr \"Language: xx\\n\"\n")));
    EXPECT_TRUE(log.Contains("X-Language-Name"));
    EXPECT_FALSE(l10n.LoadFile(temp.File("absent.po")));
    EXPECT_TRUE(l10n.Languages().empty());
}

}  // namespace
