// The theory screens and the simulator stand side by side.
#include "sim/PracticeDriveLayer.h"
