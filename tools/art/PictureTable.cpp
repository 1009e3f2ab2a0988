#include "PictureTable.h"

namespace art {

std::vector<Picture> plainPictures() {
    std::vector<Picture> all;
    addNavigationPictures(all);
    addMainMenuPictures(all);
    addTheoryPictures(all);
    addDrivePictures(all);
    addStudyPictures(all);
    return all;
}

}  // namespace art
