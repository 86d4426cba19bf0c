#include "platform/storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/core/Log.h"

namespace rt {
namespace {

std::string XdgDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is ignored, so the folder does not depend on where the game was
    // started.
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr && home[0] != '\0' ? home : "";
    if (homeDir.empty()) {
        // With HOME unset or empty, the home folder comes from the user database, and failing that
        // the current directory stands in.
        if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
            homeDir = entry->pw_dir;
    }
    if (homeDir.empty()) homeDir = ".";
    return homeDir + "/.local/share";
}

// The folders whose failure has been said: the stores try again every few seconds while a disk
// is full, and the log says a folder's trouble once, then once more when it is made.
std::mutex& DataDirectorySaidMutex() {
    static std::mutex mutex;
    return mutex;
}
std::set<std::string>& DataDirectorySaid() {
    static std::set<std::string> said;
    return said;
}

// True the first time a failure of `directory` is to be said.
bool DataDirectoryFirstFailure(const std::string& directory) {
    std::lock_guard<std::mutex> guard(DataDirectorySaidMutex());
    return DataDirectorySaid().insert(directory).second;
}

}  // namespace

std::string DataDirectory::Default() {
    return Join(XdgDataHome(), FolderName);
}

std::string DataDirectory::DefaultCloud() {
    return Join(XdgDataHome(), CloudFolderName);
}

std::string DataDirectory::Resolve(std::string_view overrideDir) {
    return overrideDir.empty() ? Default() : std::string(overrideDir);
}

bool DataDirectory::Ensure(const std::string& directory) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Made first, looked at after: a second copy making the same folder at the same moment is
    // not an error, and between the two steps nothing can tell a folder half made.
    const bool made = fs::create_directories(directory, error);
    std::error_code ignored;
    if (fs::is_directory(directory, ignored)) {
        if (made) fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, ignored);
        bool failedBefore;
        {
            std::lock_guard<std::mutex> guard(DataDirectorySaidMutex());
            failedBefore = DataDirectorySaid().erase(directory) > 0;
        }
        if (failedBefore) Log::Info("data directory \"" + directory + "\" is there now");
        return true;
    }
    if (!DataDirectoryFirstFailure(directory)) return false;
    if (fs::exists(directory, ignored)) {
        Log::Error("data directory \"" + directory + "\" exists but is not a directory");
        return false;
    }
    Log::Error("data directory \"" + directory +
               "\" cannot be created: " + (error ? error.message() : std::string("unknown reason")) +
               "; it is tried again when there is something to save");
    return false;
}

std::string DataDirectory::Join(std::string_view directory, std::string_view fileName) {
    std::string path(directory);
    // Both "/data" and "/data/" with "a.db" give "/data/a.db". An empty directory gives the bare
    // file name, not a path at the root.
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName;
    return path;
}

}  // namespace rt
