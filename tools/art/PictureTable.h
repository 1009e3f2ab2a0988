// The table of every plain picture file the screens name, assembled from the picture groups.
#pragma once

#include "Picture.h"

#include <vector>

namespace art {

/// Every plain picture, in table order. Names are unique.
std::vector<Picture> plainPictures();

// The groups, one per screen family (each in its own file).
void addNavigationPictures(std::vector<Picture>& out);
void addMainMenuPictures(std::vector<Picture>& out);
void addTheoryPictures(std::vector<Picture>& out);
void addDrivePictures(std::vector<Picture>& out);
void addStudyPictures(std::vector<Picture>& out);

}  // namespace art
