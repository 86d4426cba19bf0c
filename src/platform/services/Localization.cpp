/*
 * Loads PO files into a list of languages and answers term lookups from the chosen one. LoadFile
 * parses a file through the gettext-po library, checks it and appends the finished language, so a
 * refused file leaves the list as it was. ChooseFirst or SetCurrentLanguage then picks one, and
 * Get reads from it, loading the default files first if the list is empty. The choice is held as
 * an index into the list, -1 for none. The parser's error text and jump target are shared by the
 * whole file without a lock, so files must be read one at a time.
 */
#include "platform/services/Localization.h"

#include <gettext-po.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/resources/Resources.h"

namespace rt {
namespace {
constexpr std::string_view kPoExtension[1] = {".po"};

// The PO reader reports through these; a fatal report must not return into the library.
std::string poErrors;
// Set only while ReadPo is inside the library; null at other times, so no report can jump into a
// frame that has ended.
std::jmp_buf* poFatal = nullptr;

// Warnings are logged and the file is still accepted. Errors are gathered in poErrors, joined by
// "; ", and one entry there is enough for LoadFile to refuse the file. After an error that is not
// fatal the parser goes on, so one log line can name several faults.
void Report(int severity, const char* filename, size_t lineno, const char* text) {
    std::string line;
    if (filename != nullptr) line = std::string(filename) + ":" + std::to_string(lineno) + ": ";
    line += text != nullptr ? text : "?";
    if (severity == PO_SEVERITY_WARNING) {
        Log::Warning("localization: " + line);
        return;
    }
    if (!poErrors.empty()) poErrors += "; ";
    poErrors += line;
    if (severity == PO_SEVERITY_FATAL_ERROR && poFatal != nullptr) std::longjmp(*poFatal, 1);
}
void XError(int severity, po_message_t, const char* filename, size_t lineno, size_t, int, const char* text) {
    Report(severity, filename, lineno, text);
}
// For problems that involve two messages; only the first one's place and text are passed on.
void XError2(int severity, po_message_t, const char* filename, size_t lineno, size_t, int, const char* text,
             po_message_t, const char*, size_t, size_t, int, const char*) {
    Report(severity, filename, lineno, text);
}

po_file_t ReadPo(const char* file) {
    static const po_xerror_handler handler = {XError, XError2};
    std::jmp_buf fatal;
    poFatal = &fatal;
    po_file_t po = nullptr;
    // setjmp gives 0 on the direct call and 1 after a fatal report. In the second case the
    // assignment never took place and `po` is still null, which LoadFile takes as unreadable.
    if (setjmp(fatal) == 0) po = po_file_read(file, &handler);
    poFatal = nullptr;
    return po;
}

// The library returns an allocated copy, which is freed here once it is in a string. A missing
// header or field gives an empty string, and LoadFile refuses the language for it.
std::string HeaderField(const char* header, const char* field) {
    if (header == nullptr) return {};
    char* value = po_header_field(header, field);
    if (value == nullptr) return {};
    std::string out(value);
    std::free(value);
    return out;
}

// Cuts the encoding or modifier off a locale name and uses "-" before the region: "fr_FR.UTF-8"
// becomes "fr-FR". Case is kept, so codes are stored as the file writes them.
std::string Normalised(std::string_view code) {
    std::string out(code.substr(0, code.find_first_of(".@")));
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}
// Changes ASCII letters only, so the result does not depend on the process locale.
std::string LowerCaseCode(std::string code) {
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return code;
}
}  // namespace

Localization& Localization::Current() {
    static Localization localization;
    return localization;
}

// Listeners stay registered and are not told. Pointers to a Language and texts returned by Get are
// invalid afterwards, and the next Get loads the default files again.
void Localization::Clear() {
    languages_.clear();
    current_ = -1;
    currentName_.clear();
    missing_.clear();
}

bool Localization::LoadFile(const std::filesystem::path& file) {
    // Checked first: the PO reader would wait forever on a named pipe.
    RegularFile check;
    std::string why;
    if (!check.Open(file.string(), FileAccess::Read, why)) {
        Log::Error("localization: cannot open \"" + Resources::Printable(file.string()) + "\": " + why);
        return false;
    }
    check.Close(why);
    // Errors left from an earlier file would otherwise condemn this one.
    poErrors.clear();
    po_file_t po = ReadPo(file.c_str());
    if (po == nullptr || !poErrors.empty()) {
        Log::Error("localization: \"" + Resources::Printable(file.string()) + "\" is not a valid PO file (" +
                   (poErrors.empty() ? std::string("unreadable") : poErrors) + "); its language is left out");
        // The library can return a file object even though it reported errors, so it may still
        // have to be freed.
        if (po != nullptr) po_file_free(po);
        return false;
    }
    Language language;
    // The header comes back as a copy of our own.
    char* header = const_cast<char*>(po_file_domain_header(po, nullptr));
    language.code = Normalised(HeaderField(header, "Language"));
    language.name = HeaderField(header, "X-Language-Name");
    std::free(header);
    po_message_iterator_t it = po_message_iterator(po, nullptr);
    for (po_message_t message = po_next_message(it); message != nullptr; message = po_next_message(it)) {
        const char* id = po_message_msgid(message);
        const char* text = po_message_msgstr(message);
        // The header, leftovers and unchecked guesses are no translation.
        if (id == nullptr || *id == '\0' || text == nullptr || *text == '\0' ||
            po_message_is_obsolete(message) || po_message_is_fuzzy(message))
            continue;
        // emplace copies both strings, which belong to the library and go with po_file_free below.
        // It does not overwrite: if a key comes twice, the first text stays.
        language.texts.emplace(id, text);
    }
    po_message_iterator_free(it);
    po_file_free(po);
    if (language.code.empty() || language.name.empty()) {
        Log::Error(
            "localization: \"" + Resources::Printable(file.string()) +
            "\" needs the header fields \"Language\" and \"X-Language-Name\"; its language is left out");
        return false;
    }
    // FindByCode alone would be too broad, because it falls back to the language without region.
    // With "pt-BR" loaded, a new "pt-PT" finds "pt-BR", but the codes differ and the file is
    // accepted.
    if (FindByCode(language.code) != nullptr && FindByCode(language.code)->code == language.code) {
        Log::Error("localization: \"" + Resources::Printable(file.string()) + "\" repeats the language \"" +
                   language.code + "\"; it is left out");
        return false;
    }
    // Appending can move the whole list, so Language pointers obtained earlier may dangle. The
    // current language is looked up again by name and stored as an index.
    const std::string name = currentName_;
    languages_.push_back(std::move(language));
    if (!name.empty()) current_ = static_cast<int>(FindByName(name) - languages_.data());
    return true;
}

bool Localization::Load(const Resources& resources) {
    // Adds to the languages already loaded and goes on after a file that fails. The result tells
    // only whether the list holds a language at the end.
    for (const std::string& path : resources.ListFolder(kFolder, kPoExtension))
        LoadFile(resources.ResolvePath(path, kPoExtension));
    if (languages_.empty()) {
        Log::Error(std::string("localization: no language in \"") + kFolder +
                   "/*.po\"; every text shows its term key");
        return false;
    }
    return true;
}

const Localization::Language* Localization::FindByName(std::string_view name) const {
    for (const Language& language : languages_)
        if (language.name == name) return &language;
    return nullptr;
}

const Localization::Language* Localization::FindByCode(std::string_view code) const {
    // Codes match without regard to case: "PT-br" is "pt-BR", "FR" is "fr".
    const std::string wanted = LowerCaseCode(Normalised(code));
    // Reached for an empty code and for one that starts with "." or "@", of which Normalised
    // leaves nothing.
    if (wanted.empty()) return nullptr;
    for (const Language& language : languages_)
        if (LowerCaseCode(language.code) == wanted) return &language;
    // The language part before any region ("pt" of "pt-br"), found by hand: GCC 12 misjudges the
    // bounds of find() inlined here (a false stringop-overread).
    auto languagePart = [](const std::string& full) {
        std::size_t length = 0;
        while (length < full.size() && full[length] != '-')
            ++length;
        return std::string(full, 0, length);
    };
    // Tried only after no full code matched. "fr_CA.UTF-8" becomes "fr-ca", then "fr", and takes
    // the first loaded language with that base, whatever its region.
    const std::string base = languagePart(wanted);
    for (const Language& language : languages_)
        if (languagePart(LowerCaseCode(language.code)) == base) return &language;
    return nullptr;
}

const std::string& Localization::CurrentCode() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return current_ >= 0 ? languages_[static_cast<size_t>(current_)].code : none;
}

bool Localization::SetCurrentLanguage(std::string_view name) {
    const Language* language = FindByName(name);
    if (language == nullptr) {
        Log::Warning("localization: there is no language named \"" + Resources::Printable(name) + "\"");
        return false;
    }
    const int index = static_cast<int>(language - languages_.data());
    // Choosing the current language again succeeds without telling the listeners, and the list of
    // missing terms is kept.
    if (index == current_) return true;
    // All state changes before the listeners are told, so a Get made from OnLanguageChanged
    // already reads the new language. Missing terms start afresh, as they belong to the language
    // left behind.
    current_ = index;
    currentName_ = language->name;
    missing_.clear();
    // A listener may go away while told (a text's node destroyed); the list is walked by index.
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->OnLanguageChanged();
    return true;
}

// Only looks: unlike Get, it neither loads files nor records a missing term, and it is false while
// no language is chosen.
bool Localization::Has(std::string_view term) const {
    return current_ >= 0 && languages_[static_cast<size_t>(current_)].texts.count(std::string(term)) > 0;
}

std::string_view Localization::Get(std::string_view term) {
    EnsureLoaded();
    if (current_ >= 0) {
        const auto& texts = languages_[static_cast<size_t>(current_)].texts;
        const auto it = texts.find(std::string(term));
        if (it != texts.end()) return it->second;
    }
    // The set makes the warning appear once per term and also owns the returned text, so the view
    // does not depend on the caller's argument. It ends when missing_ is cleared, at a language
    // change or in Clear; do not keep it longer.
    const auto [it, fresh] = missing_.emplace(term);
    if (fresh)
        Log::Warning(
            "localization: no text for the term \"" + Resources::Printable(term) + "\" in " +
            (current_ >= 0 ? "\"" + currentName_ + "\"" : std::string("any language (none is chosen)")) +
            "; the key shows");
    return *it;
}

void Localization::EnsureLoaded() {
    // Tests for loaded files, not for a chosen language: if files were loaded and none was chosen,
    // that is left so, and Get shows keys.
    if (!languages_.empty()) return;
    Load(Resources(Resources::DefaultRoots()));
    ChooseFirst({}, false);
}

// An unknown command line code is logged and gives false at the end, but the steps below still
// run, so a language is normally set even then.
bool Localization::ChooseFirst(std::string_view commandLineCode, bool useDesktopLocale) {
    chosenOnCommandLine = false;
    if (!commandLineCode.empty()) {
        if (const Language* language = FindByCode(commandLineCode)) {
            chosenOnCommandLine = true;
            return SetCurrentLanguage(language->name);
        }
        Log::Error("localization: --lang \"" + Resources::Printable(commandLineCode) +
                   "\" is none of the game's languages");
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!useDesktopLocale) break;
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        if (const Language* language = FindByCode(value)) SetCurrentLanguage(language->name);
        // The first variable that is set and not empty decides alone. With LC_ALL=de and LANG=fr,
        // and only French and English loaded, LANG is not consulted and English follows.
        break;
    }
    // A language chosen earlier is kept; English is only for the case that there is none yet.
    if (current_ < 0)
        if (const Language* english = FindByCode(kFallbackCode)) SetCurrentLanguage(english->name);
    return commandLineCode.empty();
}

// A listener added twice is still told once. The list does not own it, so it must be removed
// before it is destroyed.
void Localization::AddListener(Listener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

// Removing a listener that was not added does nothing.
void Localization::RemoveListener(Listener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace rt
