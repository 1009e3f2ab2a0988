// vord-roadsigns: list OUT.plist | sheet OUT.png | views OUT.png | check | table
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

#include "RoadSignList.h"
#include "RoadSignTable.h"
#include "SignPlacement.h"
#include "SignSheet.h"

using namespace roadsigns;

namespace {

int usage() {
    std::fprintf(stderr, "usage: vord-roadsigns list OUT.plist | sheet OUT.png | views OUT.png | check | table\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    int status = 0;
    std::string error;
    if (command == "list" && argc == 3) {
        status = writeRoadSignList(argv[2], courseSigns(), &error) ? 0 : 1;
    } else if ((command == "sheet" || command == "views") && argc == 3) {
        const bool painted = command == "sheet" ? paintSignSheet(courseSigns(), argv[2], true, &error)
                                                : paintDriverViews(courseSigns(), argv[2], &error);
        status = painted ? 0 : 1;
        // The sign texts use Cairo's toy fonts, found through Fontconfig: hand both caches back.
        cairo_debug_reset_static_data();
        FcFini();
    } else if (command == "check" && argc == 2) {
        const std::vector<std::string> problems = checkSignPlacement(courseSigns(), shippedRoad());
        for (const std::string& p : problems) std::fprintf(stderr, "road signs: %s\n", p.c_str());
        status = problems.empty() ? 0 : 1;
    } else if (command == "table" && argc == 2) {
        std::fputs(signTableMarkdown().c_str(), stdout);
    } else {
        return usage();
    }
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return status;
}
