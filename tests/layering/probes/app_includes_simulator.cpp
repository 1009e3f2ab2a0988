// App state sees the simulator's data, not its engine.
#include "sim/PhysicCar.h"
