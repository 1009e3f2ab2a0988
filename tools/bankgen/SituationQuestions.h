// Questions on traffic situations drawn from above: who goes first at a junction, what a
// light, a crossing or an officer's signal requires.
#pragma once

#include <vector>

#include "Picture.h"
#include "Question.h"

namespace bankgen {

/// The situation questions of both banks, appended to `out`; pictures go into `pictures`.
void addSituationQuestions(std::vector<Question>& out, PictureSet& pictures);

}  // namespace bankgen
