/*
 * Opens font files and shares one SDL_ttf font per path among all pixel sizes. Because the size is
 * a state of that shared font, callers go through At before each use, and a later At for another
 * size changes the font behind pointers already handed out.
 */
#include "platform/ui/FontFace.h"

#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <vector>

#include "platform/core/RegularFile.h"

namespace rt {
namespace {
std::vector<FontFacePtr>& Faces() {
    static std::vector<FontFacePtr> faces;
    return faces;
}
}  // namespace

FontFacePtr FontFace::Open(const std::string& path, int pixelSize, std::string& why) {
    // A cached face is returned at whatever size it last had; `pixelSize` matters only on first
    // opening.
    for (const FontFacePtr& face : Faces())
        if (face->path_ == path) return face;
    // Opened here, not by name in the font library: a named pipe is refused instead of waited on.
    RegularFile file;
    if (!file.Open(path, FileAccess::Read, why)) return nullptr;
    FILE* stream = ::fdopen(file.Descriptor(), "rb");
    if (stream == nullptr) {
        why = "it cannot be read";
        return nullptr;
    }
    // The stream owns the descriptor from here on.
    file.Release();
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (rw == nullptr) {
        std::fclose(stream);
        why = SDL_GetError();
        return nullptr;
    }
    // The 1 hands `rw` over, and it is closed even when opening fails.
    TTF_Font* font = TTF_OpenFontRW(rw, 1, pixelSize);
    if (font == nullptr) {
        why = TTF_GetError();
        return nullptr;
    }
    FontFacePtr face(new FontFace(path, font, pixelSize));
    Faces().push_back(face);
    return face;
}

void FontFace::ClearCache() {
    Faces().clear();
}

FontFace::~FontFace() {
    TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

void* FontFace::At(int pixelSize) {
    // A failed change leaves size_ alone, so the next call tries again.
    if (pixelSize != size_ && TTF_SetFontSize(static_cast<TTF_Font*>(font_), pixelSize) == 0)
        size_ = pixelSize;
    return font_;
}

}  // namespace rt
