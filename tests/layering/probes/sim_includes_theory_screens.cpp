// The simulator and the theory screens stand side by side.
#include "theory_screens/QuestionScene.h"
