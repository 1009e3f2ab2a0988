// The shell tests' fixture (real application, recording host), built into this program too.
#include "shell/ShellFixture.cpp"
