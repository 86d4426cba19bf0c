#include "platform/ui/FontFace.h"

#include <SDL2/SDL_ttf.h>

#include <vector>

namespace rt {
namespace {
std::vector<FontFacePtr>& Faces() {
    static std::vector<FontFacePtr> faces;
    return faces;
}
}  // namespace

FontFacePtr FontFace::Open(const std::string& path, int pixelSize, std::string& why) {
    for (const FontFacePtr& face : Faces())
        if (face->path_ == path) return face;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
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
    if (pixelSize != size_ && TTF_SetFontSize(static_cast<TTF_Font*>(font_), pixelSize) == 0)
        size_ = pixelSize;
    return font_;
}

}  // namespace rt
