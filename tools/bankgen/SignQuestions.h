// Questions generated from the sign table: names, meanings, groups and looks of the signs.
#pragma once

#include <vector>

#include "Picture.h"
#include "Question.h"

namespace bankgen {

/// The sign questions of both banks, appended to `out`; their pictures go into `pictures`.
void addSignQuestions(std::vector<Question>& out, PictureSet& pictures);

}  // namespace bankgen
