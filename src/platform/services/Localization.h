#pragma once
// The game's texts in every language: term keys ("Home/Endless") to texts, read from gettext PO
// files (one per language, assets/Localization/*.po: msgid the term key, msgstr the text, the
// header's "Language" the code and "X-Language-Name" the name the language list shows).
//
// The current language is chosen by its name ("Français"); texts bound to term keys
// (LocalizedText) take the new language at once. A term the current language lacks is logged
// once and shown as its key, so a missing translation is seen, never a blank.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rt {

class Resources;

class Localization {
public:
    struct Language {
        std::string code;  // "fr", "pt-BR"
        std::string name;  // "Français", "Português (Brasil)"
        std::unordered_map<std::string, std::string> texts;
    };
    // Told when the current language changes.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnLanguageChanged() = 0;
    };

    static constexpr const char* kFolder = "Localization";
    static constexpr const char* kFallbackCode = "en";

    static Localization& Current();

    // Reads every PO file of the folder; a file that does not read is logged (file and line) and
    // left out. False when no language loaded.
    bool Load(const Resources& resources);
    bool LoadFile(const std::filesystem::path& file);
    void Clear();

    const std::vector<Language>& Languages() const { return languages_; }
    const Language* FindByName(std::string_view name) const;
    // By code, also "fr_FR.UTF-8" or "pt_BR" (a desktop locale): the exact code, else the same
    // language without region. Null when none matches.
    const Language* FindByCode(std::string_view code) const;

    // Empty before a language is chosen.
    const std::string& CurrentLanguage() const { return currentName_; }
    const std::string& CurrentCode() const;
    // False (and nothing changes) for a name no file gave.
    bool SetCurrentLanguage(std::string_view name);

    // The text of a term in the current language, or the key itself (logged once).
    std::string_view Get(std::string_view term);
    bool Has(std::string_view term) const;
    // Terms asked for that the current language lacks, since the last language change.
    const std::unordered_set<std::string>& MissingTerms() const { return missing_; }

    // The player named the language on the command line: it wins over the remembered one.
    bool chosenOnCommandLine = false;
    // Picks the first language: the command line's code, else (when asked) the desktop's locale
    // (LC_ALL, LC_MESSAGES, LANG), else English. False when the command line named no known
    // language.
    bool ChooseFirst(std::string_view commandLineCode, bool useDesktopLocale);
    // Loads the game's own files (the default asset roots) and English, if nothing is loaded yet:
    // screens built without a whole game (tools, tests) still show their texts.
    void EnsureLoaded();

    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

private:
    std::vector<Language> languages_;
    int current_ = -1;
    std::string currentName_;
    std::unordered_set<std::string> missing_;
    std::vector<Listener*> listeners_;
};

}  // namespace rt
