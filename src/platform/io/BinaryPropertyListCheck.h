// A binary property list is checked before libplist reads it: libplist aborts on a string or
// key holding a NUL character, and it copies objects shared between containers into each of
// them, so a file of a few hundred bytes could ask for gigabytes.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// True when `bytes` (a "bplist00" file) can be handed to libplist: its object table lies
/// inside the file, and so does every object reachable from the root; no string holds a NUL
/// character; no container holds itself; nesting stays within kPropertyListMaxDepth; the tree
/// libplist would build has at most a few nodes per byte of file. Otherwise false, with
/// `error` (when given) saying why.
bool checkBinaryPropertyList(std::string_view bytes, std::string* error);

}  // namespace platform
