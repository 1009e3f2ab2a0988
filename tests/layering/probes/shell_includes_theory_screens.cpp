// The shell opens screens through a registration, not their headers.
#include "theory_screens/LevelScene.h"
