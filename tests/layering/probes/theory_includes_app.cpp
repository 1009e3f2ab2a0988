// The question bank sits below app state.
#include "app/GameManager.h"
