// Where this build put its generated data files (the default data search path).
#pragma once

namespace app {
const char* defaultDataDirectory();
}
