// App state sits below the shell.
#include "shell/BaseScene.h"
