// A question picture: a name (the bank's "IMG"), a size and the Cairo code that draws it.
#pragma once

#include <cairo.h>
#include <functional>
#include <map>
#include <string>

namespace bankgen {

/// Pictures are drawn 600 wide: the question page scales them to its 608-unit content width.
inline constexpr int kPictureWidth = 600;

struct Picture {
    int width = kPictureWidth;
    int height = 300;
    std::function<void(cairo_t*)> draw;
};

/// Pictures by name; several questions may share one.
using PictureSet = std::map<std::string, Picture>;

}  // namespace bankgen
