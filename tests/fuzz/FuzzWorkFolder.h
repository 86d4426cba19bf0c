#pragma once
// The folder a fuzz target keeps its files in: FUZZ_WORK_FOLDER when set (the repeatable CI runs
// give each target a fixed, empty one, so that no random name reaches what the loaders compare),
// else a fresh one under the system's temporary folder, named after pattern.
#include <stdlib.h>

#include <filesystem>
#include <string>

inline std::string FuzzWorkFolder(const char* pattern) {
    if (const char* fixed = getenv("FUZZ_WORK_FOLDER"); fixed != nullptr && *fixed != '\0') {
        std::error_code error;
        std::filesystem::create_directories(fixed, error);
        if (error) abort();
        return fixed;
    }
    std::string name = (std::filesystem::temp_directory_path() / pattern).string();
    if (mkdtemp(name.data()) == nullptr) abort();
    return name;
}
