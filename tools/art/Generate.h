// The tool's commands: write every data file, describe the table as markdown, draw a review sheet.
#pragma once

#include <string>

namespace art {

/// Writes every plain picture, both sheets and "tap.wav" into dataDir. Fails (false) when a
/// table entry has no drawing, draws nothing, or a name repeats.
bool generateAll(const std::string& dataDir);

/// The table of every picture and frame as markdown rows: | name | in | w × h | shows |.
std::string artListMarkdown();

/// A labelled PNG of every picture and frame on a light and a dark ground, for review.
bool writeContactSheet(const std::string& path);

}  // namespace art
