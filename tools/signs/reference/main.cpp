// vord-signref DIR: writes the study hub's road-sign reference (list and picture sheet) from
// the sign catalogue into DIR.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

#include "SignReferenceOutput.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vord-signref DIR\n");
        return 2;
    }
    std::string error;
    const bool written = signref::writeReference(argv[1], &error);
    if (!written) std::fprintf(stderr, "vord-signref: %s\n", error.c_str());
    // The sign texts use Cairo's toy fonts, found through Fontconfig: hand both caches back.
    cairo_debug_reset_static_data();
    FcFini();
    return written ? 0 : 1;
}
