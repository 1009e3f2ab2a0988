// The heap policy the load benchmarks run under, so that a figure does not depend on which
// benchmark ran before it.
#pragma once

#include <malloc.h>

#include <cstdlib>

namespace bench {

/// glibc moves its mmap and trim thresholds after the first large free, so a load measured
/// after another benchmark kept its heap, and one measured alone gave its pages back and
/// faulted them in again on every run (3× apart). Fixed thresholds keep the heap the same
/// whatever ran before; the benchmark's first, untimed runs then bring it to the state the
/// load itself leaves. A load and its baseline both run under it.
inline void fixHeapPolicy() {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

/// Ends, outside the timing, the frees a benchmark made outside it. glibc keeps small freed
/// chunks aside and merges them only at the next large request, which is the timed load's
/// copy of its text: a load would pay for the previous run's frees, and more so the more
/// pieces it frees. A load at start-up frees nothing before it. The request merges them now.
inline void settleFreedMemory() { std::free(std::malloc(1 << 20)); }

}  // namespace bench
