// The simulator sits below its screens.
#include "sim_screens/PracticeDriveScene.h"
