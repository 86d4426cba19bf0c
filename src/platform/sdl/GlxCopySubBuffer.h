#pragma once
// Shows a part of an X window's back buffer through GLX (GLX_MESA_copy_sub_buffer, which Mesa's
// drivers offer, software ones included): the rest of the window keeps what it showed, and the
// back buffer stays as it was drawn. In a file of its own, built outside the unity batches:
// the X headers it needs define names (None, Bool, Status) that other files use.
struct SDL_Window;

namespace rt {

class GlxCopySubBuffer {
public:
    // Looks for it on the window, whose GL context must be current; false (and it stays off)
    // when the window is not an X window drawn through GLX or the driver lacks the extension.
    bool Find(SDL_Window* window);
    bool Available() const { return drawable_ != 0; }
    // The rectangle in drawable pixels, rows counted from the bottom as GL does.
    void Show(int x, int y, int width, int height) const;

private:
    void* display_ = nullptr;     // Display*
    unsigned long drawable_ = 0;  // GLXDrawable
};

}  // namespace rt
