// The platform knows nothing of the system.
#include "theory/QuestionSet.h"
