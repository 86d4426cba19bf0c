/*
 * Checks whether a report can go to a path, and puts it there in one step. WriteReportFile runs
 * CheckReportFile first, fills a temporary file, closes it and renames it onto the target,
 * removing the temporary file if a later step fails.
 */
#include "app/ReportFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/RegularFile.h"

bool CheckReportFile(const std::string& path, std::string& error) {
    const std::filesystem::path target(path);
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) {
        error = "cannot write the report \"" + path + "\": it is a folder";
        return false;
    }
    // A bare name such as report.json has no parent path, so the current folder is checked.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "cannot write the report \"" + path + "\": folder \"" + folder.string() + "\" does not exist";
        return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        error = "cannot write the report \"" + path + "\": folder \"" + folder.string() +
                "\" cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

bool WriteReportFile(const std::string& path, const std::string& text, std::string& error) {
    const std::filesystem::path target(path);
    std::error_code ec;
    if (!CheckReportFile(path, error)) return false;
    // For out.json in process 4242 this is out.json.part-4242: the same folder, so the rename
    // stays within it, and a name that differs between running processes.
    const std::filesystem::path temporary = path + ".part-" + std::to_string(::getpid());
    {
        rt::RegularFile out;
        std::string why;
        if (!out.Open(temporary.string(), rt::FileAccess::Replace, why)) {
            error = "cannot write the report \"" + path + "\": " + why;
            return false;
        }
        // Close is checked too, since a write error may show up only then.
        if (!out.WriteAll(text, why) || !out.Close(why)) {
            std::filesystem::remove(temporary, ec);
            error = "cannot write the report \"" + path + "\": writing failed (" + why + ")";
            return false;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        // The message is built before the cleanup, which reuses ec and would overwrite the
        // rename's reason.
        error = "cannot write the report \"" + path + "\": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}
