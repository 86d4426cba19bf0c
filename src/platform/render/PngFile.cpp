/*
 * Moves pictures between disk and memory through SDL_image. Loading checks the path and the size,
 * decodes, converts to RGBA and copies row by row into a fresh Image that replaces the caller's
 * only at the end. Saving checks the image and the folder, wraps the pixels in a surface that
 * borrows them, encodes into a ".part" file and renames it. A failure frees the surfaces and
 * streams made so far, then ends in one helper whose false result is returned directly.
 */
#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

namespace rt {
namespace {
bool Fail(std::string* why, std::string message) {
    if (why) {
        *why = std::move(message);
    } else {
        Log::Error(message);
    }
    return false;
}

// SDL gives an empty string when it recorded nothing; the fixed text keeps a message from ending
// in a bare colon.
std::string SdlError() {
    const char* e = SDL_GetError();
    return (e && *e) ? std::string(e) : std::string("no reason given");
}
}  // namespace

bool LoadPng(const std::filesystem::path& path, Image& out, std::string* why) {
    const std::string name = path.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Fail(why, "PNG file \"" + name + "\" does not exist or is not a file");
    // No picture of the game comes near this; a larger file is not read at all.
    constexpr std::uintmax_t MaxPngBytes = 64u * 1024u * 1024u;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    // On failure file_size gives the largest possible number, so this check must come before the
    // size limit.
    if (ec) return Fail(why, "PNG file \"" + name + "\" cannot be read: " + ec.message());
    if (bytes > MaxPngBytes) return Fail(why, "PNG file \"" + name + "\" is larger than 64 MB");
    // Makes the reason reported below belong to this load and not to an earlier SDL call.
    SDL_ClearError();
    SDL_Surface* loaded = IMG_Load(name.c_str());
    if (!loaded) return Fail(why, "PNG file \"" + name + "\" could not be read: " + SdlError());
    // The conversion makes a separate surface, so the decoded one is freed whether or not it
    // worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Fail(why, "PNG file \"" + name + "\" could not be converted to RGBA: " + SdlError());
    Image image(rgba->w, rgba->h);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Surface rows may be padded: source row y starts at y * pitch, while the image packs its rows
    // at y * width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * rowBytes],
                    src + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    SDL_FreeSurface(rgba);
    out = std::move(image);
    return true;
}

bool SavePng(const std::filesystem::path& path, const Image& image, std::string* why) {
    const std::string name = path.string();
    // The surface below reads height rows of width * 4 bytes straight from this array, so the
    // sizes must agree.
    if (!image.HasPixels())
        return Fail(why, "cannot save \"" + name +
                             "\": the image is empty or its pixels do not match its size (" +
                             std::to_string(image.width) + " x " + std::to_string(image.height) + ")");
    if (image.format != PixelFormat::Rgba8)
        return Fail(why,
                    "cannot save \"" + name + "\": only RGBA pictures are saved, this one is coverage only");
    std::error_code ec;
    // A bare name such as "shot.png" has an empty parent path; "." stands for its folder.
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ec))
        return Fail(why, "cannot save \"" + name + "\": folder \"" + folder.string() + "\" does not exist");
    if (std::filesystem::is_directory(path, ec))
        return Fail(why, "cannot save \"" + name + "\": it is a folder");

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Fail(why, "cannot save \"" + name + "\": " + SdlError());
    const std::filesystem::path temporary = path.string() + ".part";
    // Not through a link planted under the temporary name, and never into a pipe.
    RegularFile part;
    std::string openWhy;
    if (!part.Open(temporary.string(), FileAccess::Replace, openWhy)) {
        SDL_FreeSurface(surface);
        return Fail(why, "cannot save \"" + name + "\": \"" + temporary.string() + "\": " + openWhy);
    }
    SDL_ClearError();
    FILE* stream = ::fdopen(part.Descriptor(), "wb");
    SDL_RWops* file = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    // The stream now owns the descriptor; both closing it would close it twice.
    if (stream) part.Release();
    if (!file) {
        if (stream) std::fclose(stream);
        SDL_FreeSurface(surface);
        std::filesystem::remove(temporary, ec);
        return Fail(why, "cannot save \"" + name + "\": " + SdlError());
    }
    // The 0 leaves the file open, so that SDL_RWclose can report its own result: buffered bytes
    // may fail to reach the disk only then.
    const int written = IMG_SavePNG_RW(surface, file, 0);
    const int closed = SDL_RWclose(file);
    SDL_FreeSurface(surface);
    if (written != 0 || closed != 0) {
        std::filesystem::remove(temporary, ec);
        return Fail(why, "cannot save \"" + name + "\": writing failed (" + SdlError() + ")");
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The remove below overwrites ec, so the text is taken first.
        const std::string reason = ec.message();
        std::filesystem::remove(temporary, ec);
        return Fail(why, "cannot save \"" + name + "\": " + reason);
    }
    return true;
}

}  // namespace rt
