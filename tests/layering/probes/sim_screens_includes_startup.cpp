// Start-up stands above every module.
#include "app/AppDelegate.h"
