// vord-art: build-time generator of the UI pictures, sprite sheets and tap sound.
//   vord-art generate DATA_DIR        write every file into DATA_DIR
//   vord-art contact-sheet OUT.png    every picture on light and dark grounds, for review
//   vord-art list                     the picture table as markdown (docs/art.md)
//   vord-art icon SIZE OUT.png        the application icon, SIZE pixels square
#include "AppIcon.h"
#include "Canvas.h"
#include "Generate.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    bool ok = false;
    if (command == "generate" && argc == 3) {
        ok = art::generateAll(argv[2]);
    } else if (command == "contact-sheet" && argc == 3) {
        ok = art::writeContactSheet(argv[2]);
    } else if (command == "list" && argc == 2) {
        std::fputs(art::artListMarkdown().c_str(), stdout);
        ok = true;
    } else if (command == "icon" && argc == 4) {
        ok = art::writeAppIcon(std::atoi(argv[2]), argv[3]);
    } else {
        std::fprintf(stderr, "usage: vord-art generate DATA_DIR | contact-sheet OUT.png | list | icon SIZE OUT.png\n");
        return 2;
    }
    art::releaseFonts();
    return ok ? 0 : 1;
}
