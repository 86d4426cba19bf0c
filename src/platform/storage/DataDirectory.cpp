#include "platform/storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace rt {
namespace {

std::string XdgDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr && home[0] != '\0' ? home : "";
    if (homeDir.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
            homeDir = entry->pw_dir;
    }
    if (homeDir.empty()) homeDir = ".";
    return homeDir + "/.local/share";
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
    if (fs::is_directory(directory, error)) return true;
    // Made by another process since the first look (two profiles starting on a fresh folder).
    if (fs::exists(directory, error) && !fs::is_directory(directory, error)) {
        Log::Error("data directory \"" + directory + "\" exists but is not a directory");
        return false;
    }
    fs::create_directories(directory, error);
    if (error) {
        Log::Error("data directory \"" + directory + "\" cannot be created: " + error.message());
        return false;
    }
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, error);
    return true;
}

std::string DataDirectory::Join(std::string_view directory, std::string_view fileName) {
    std::string path(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName;
    return path;
}

}  // namespace rt
