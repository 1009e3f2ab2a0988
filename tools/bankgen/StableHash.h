// 64-bit FNV-1a: stable across platforms and runs, so generated output is the same bytes each time.
#pragma once

#include <cstdint>
#include <string>

namespace bankgen {

inline uint64_t stableHash(const std::string& text)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace bankgen
