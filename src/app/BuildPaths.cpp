#include "app/BuildPaths.h"

namespace app {
const char* defaultDataDirectory() { return VORD_DEFAULT_DATA_DIR; }
}  // namespace app
