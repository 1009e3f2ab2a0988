// The game manager's state as the "game" section of a scene dump (desktop and tests).
#pragma once

#include "platform/base/Value.h"

/// The shared state, field by field, with the current configuration and question set.
platform::Value gameStateSection();
/// Installs it as the dump's "game" section.
void registerGameStateSection();
