// colour-vision: a screenshot as a player with deuteranopia or protanopia sees it.
//   colour-vision deuteranopia|protanopia|none IN.png OUT.png [--crop X,Y,W,H] [--zoom N]
// "none" keeps the colours (for a close-up of the same part). The crop is taken before the zoom.
#include <cstdio>
#include <string>

#include "colourvision/ColourVision.h"
#include "platform/render/PngFile.h"

// Exits with 2 for a wrong command line and 1 when a picture cannot be read or written. The
// options are parsed before the input is loaded, so a wrong command line writes no output.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: colour-vision deuteranopia|protanopia|none IN.png OUT.png [--crop X,Y,W,H] "
                     "[--zoom N]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const auto deficiency = colourvision::DeficiencyFromName(mode);
    // "none" yields no deficiency, just like an unknown name, so it is told apart here; the empty
    // value later skips the simulation.
    if (!deficiency && mode != "none") {
        std::fprintf(stderr, "colour-vision: \"%s\" is not deuteranopia, protanopia or none\n", mode.c_str());
        return 2;
    }
    int crop[4] = {0, 0, 0, 0};
    bool cropped = false;
    int zoom = 1;
    for (int i = 4; i < argc; ++i) {
        const std::string option = argv[i];
        // All four numbers must parse: "10,20,30" yields three, so the argument falls through to
        // the error branch.
        if (option == "--crop" && i + 1 < argc &&
            std::sscanf(argv[i + 1], "%d,%d,%d,%d", &crop[0], &crop[1], &crop[2], &crop[3]) == 4) {
            cropped = true;
            ++i;
        } else if (option == "--zoom" && i + 1 < argc && std::sscanf(argv[i + 1], "%d", &zoom) == 1) {
            ++i;
        } else {
            std::fprintf(stderr, "colour-vision: cannot read the option \"%s\"\n", option.c_str());
            return 2;
        }
    }
    rt::Image image;
    std::string why;
    if (!rt::LoadPng(argv[2], image, &why)) {
        std::fprintf(stderr, "colour-vision: %s\n", why.c_str());
        return 1;
    }
    if (cropped || zoom > 1) {
        // Zoom alone enlarges the whole picture, whose size is known only after loading.
        if (!cropped) {
            crop[2] = image.width;
            crop[3] = image.height;
        }
        image = colourvision::CropAndZoom(image, crop[0], crop[1], crop[2], crop[3], zoom);
    }
    // Runs after the crop, so only pixels that reach the output are converted.
    if (deficiency) colourvision::Simulate(*deficiency, image);
    if (!rt::SavePng(argv[3], image, &why)) {
        std::fprintf(stderr, "colour-vision: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
