/*
 * Keeps one process-wide host pointer; a later install replaces the earlier one and nullptr
 * removes it.
 */
#include "shell/HostBridge.h"

namespace {
HostBridge* installedHost = nullptr;
}

HostBridge* HostBridge::current() { return installedHost; }

void HostBridge::install(HostBridge* host) { installedHost = host; }
