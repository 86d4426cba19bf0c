/*
 * Turns description files into PNG files in three passes: all descriptions are read into one list,
 * the pictures are drawn by several threads, and the calling thread alone writes them out. The
 * threads share the list, which they only read, a result vector with one slot per picture, and an
 * atomic index that hands out the work. The old stamp is read and removed at the start and the new
 * one is written at the very end, after pictures that are no longer described have been deleted.
 */
#include "artgen/ArtGenerator.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <thread>

#include "artgen/DescriptionReader.h"
#include "artgen/Rasteriser.h"
#include "common/GeneratorRun.h"
#include "platform/render/PngFile.h"
#include "platform/resources/Resources.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// Counts the calling thread too, so at most seven workers are started.
constexpr unsigned kMaxThreads = 8;

// The pictures the last run wrote, from its stamp (first word of each line).
std::vector<std::string> PicturesOfStamp(const fs::path& stampFile) {
    // A stamp that cannot be opened gives an empty list, so a first run has nothing to clean up.
    std::vector<std::string> names;
    std::ifstream in(stampFile);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the last space, so a name with spaces stays whole: "Textures/UI/Big Coin
        // 64x64" gives "Textures/UI/Big Coin". A line without a space is skipped.
        const size_t space = line.rfind(' ');
        if (space != std::string::npos) names.push_back(line.substr(0, space));
    }
    return names;
}

}  // namespace

bool ArtGenerator::Run(const Options& options, std::string& why, int* imagesWritten) {
    std::error_code error;
    std::vector<std::string> previous;
    if (!options.stampFile.empty()) {
        // The names must be read before the file is removed, as the clean-up at the end needs
        // them.
        previous = PicturesOfStamp(options.stampFile);
        fs::remove(options.stampFile, error);
    }
    if (imagesWritten) *imagesWritten = 0;

    std::vector<ArtImage> images;
    std::map<std::string, std::string> describedIn;
    try {
        for (const fs::path& file : options.descriptions) {
            for (ArtImage& image : DescriptionReader::ReadFile(file)) {
                // On a duplicate, emplace leaves the first entry alone, so `it` still names the
                // earlier file. The name is copied here, before the image is moved away below.
                const auto [it, fresh] = describedIn.emplace(image.name, file.string());
                if (!fresh) {
                    why = file.string() + ": image \"" + image.name + "\" is already described in " +
                          it->second;
                    return false;
                }
                images.push_back(std::move(image));
            }
        }
    } catch (const DescriptionError& e) {
        why = e.what();
        return false;
    }

    // Pictures are drawn side by side (each on its own, so the bytes do not depend on the threads)
    // and written in description order.
    std::vector<rt::Image> drawn(images.size());
    std::atomic<size_t> next{0};
    auto drawSome = [&] {
        // Each next++ gives an index to one thread only, and `drawn` already has its full size, so
        // no two threads write the same slot and no lock is needed.
        for (size_t i = next++; i < images.size(); i = next++)
            drawn[i] = Rasteriser::Draw(images[i]);
    };
    // hardware_concurrency may return 0 when the number is unknown. 0 becomes 1 (no workers), 4
    // gives three workers, 16 is cut to 8.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(drawSome);
    drawSome();
    for (std::thread& worker : workers)
        worker.join();

    std::string stamp;
    for (size_t i = 0; i < images.size(); ++i) {
        const ArtImage& image = images[i];
        const fs::path target = options.outputFolder / (image.name + ".png");
        fs::create_directories(target.parent_path(), error);
        // The error code is tested, not the return value, which is also false when the folder
        // already exists.
        if (error) {
            why = "cannot make folder \"" + target.parent_path().string() + "\" for image \"" + image.name +
                  "\": " + error.message();
            return false;
        }
        std::string saveError;
        if (!rt::SavePng(target, drawn[i], &saveError)) {
            why = "image \"" + image.name + "\" (" + describedIn[image.name] + "): " + saveError;
            return false;
        }
        stamp += image.name + " " + std::to_string(image.width) + "x" + std::to_string(image.height) + "\n";
        if (imagesWritten) ++*imagesWritten;
    }

    // A picture no longer described goes, so the game cannot go on finding a renamed one.
    for (const std::string& name : previous) {
        // The names come from a text file, so one that is not a valid resource path is never
        // turned into a file to delete.
        if (describedIn.count(name) || !rt::Resources::IsValidPath(name)) continue;
        fs::remove(options.outputFolder / (name + ".png"), error);
    }

    return generator::WriteStamp(options.stampFile, stamp, why);
}

}  // namespace artgen
