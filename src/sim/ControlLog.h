// Control-log files: an XML property list whose key "1" holds the rows of a recorded drive,
// one {"x", "y", "rotate", "angle"} row per 0.03 s. Reading checks every row, so that the
// replay can trust what it holds; writing is atomic.
#pragma once

#include <string>

#include "platform/base/Value.h"

/// One pose of a recorded drive: body position (world units), body angle in degrees
/// (counter-clockwise) and the steering angle in degrees.
struct ControlRow {
    float x = 0;
    float y = 0;
    float rotate = 0;
    float angle = 0;
};

inline constexpr const char* kControlLogRowsKey = "1";

/// The rows of the log at `fullPath`. A missing file, one without an array under "1", or a
/// row that is not a dictionary with a number under each of the four keys gives no rows and
/// one log line naming the file (and the row).
platform::ValueVector loadControlLogFile(const std::string& fullPath);

/// Writes {"1": rows} to `fullPath` atomically; false (logged) when it could not be written.
bool writeControlLogFile(const platform::ValueVector& rows, const std::string& fullPath);

/// Row `index` of `rows`; false when the index is outside the log or the row lacks a key.
bool readControlRow(const platform::ValueVector& rows, int index, ControlRow& row);

/// A row as the log stores it.
platform::Value makeControlRow(float x, float y, float rotate, float angle);
