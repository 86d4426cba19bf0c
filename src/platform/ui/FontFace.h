#pragma once
// A font file opened once and shared by every size the game asks of it: SDL_ttf's face holds
// the file's tables, shaping data and a glyph cache, a few hundred kilobytes that a few dozen
// sizes would otherwise each hold. A Font asks for its size before each use.
#include <memory>
#include <string>

namespace rt {

class FontFace {
public:
    // Null, with SDL_ttf's reason in `why`, when the file does not open.
    static std::shared_ptr<FontFace> Open(const std::string& path, int pixelSize, std::string& why);
    // Forgets the open faces (tests); faces still held stay usable.
    static void ClearCache();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The TTF_Font*, set to that size (kept opaque so SDL stays out of this header).
    void* At(int pixelSize);
    const std::string& Path() const { return path_; }

private:
    FontFace(std::string path, void* font, int pixelSize)
        : path_(std::move(path)), font_(font), size_(pixelSize) {}

    std::string path_;
    void* font_;
    int size_;
};

using FontFacePtr = std::shared_ptr<FontFace>;

}  // namespace rt
