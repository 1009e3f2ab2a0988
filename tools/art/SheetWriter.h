// Writes one sprite sheet: the packed texture PNG and its XML property list (frames + metadata).
#pragma once

#include "Picture.h"
#include "SheetPacker.h"

#include <string>

namespace art {

/// The texture with every frame drawn at its packed place (caller destroys).
cairo_surface_t* renderSheet(const Sheet& sheet, const PackedSheet& packed);
/// The XML property list describing the packed frames.
std::string sheetPropertyList(const Sheet& sheet, const PackedSheet& packed);
/// Packs, renders and writes both files into dataDir; false on any failure.
bool writeSheet(const Sheet& sheet, const std::string& dataDir);

}  // namespace art
