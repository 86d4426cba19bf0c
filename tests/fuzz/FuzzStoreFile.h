#pragma once
// Shared by the store-file fuzz targets: each input becomes the store's file in a private
// folder, which is emptied again after the run (a file that is set aside leaves a copy).
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzWorkFolder.h"
#include "platform/core/Log.h"

class FuzzStoreFile {
public:
    explicit FuzzStoreFile(const char* fileName) {
        rt::Log::SetSink({});  // a bad file is the normal case here; its error lines are noise
        directory_ = FuzzWorkFolder("rt-fuzz-XXXXXX");
        path_ = directory_ + "/" + fileName;
    }
    ~FuzzStoreFile() {
        std::error_code error;
        std::filesystem::remove_all(directory_, error);
    }

    // Writes the input as the store's file, after clearing what the last run left.
    const std::string& Write(const uint8_t* data, size_t size) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(directory_, error))
            std::filesystem::remove_all(entry.path(), error);
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path_;
    }
    const std::string& Directory() const { return directory_; }
    const std::string& Path() const { return path_; }

private:
    std::string directory_;
    std::string path_;
};
