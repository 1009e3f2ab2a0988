// One cell of the test-unit grids (the list screen and the popup): the cell picture with the
// unit's icon and its title hanging below, placed in columns of 3.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/RefVector.h"
#include "platform/ui/MenuItem.h"

class UnitTestInfo;

namespace unit_grid {

inline constexpr const char* kItemPicture = "img_level_menuitem_normal.png";
inline constexpr const char* kIconSheet = "icon_unit_test.plist";
inline constexpr const char* kIconSheetPicture = "icon_unit_test.png";
inline constexpr float kColumnStep = 200;
/// Room for the title below each row.
inline constexpr float kRowGap = 70;

/// The cell of `unit`, tagged `index`, at its place in the grid whose centre column's top
/// is `origin`; none (logged) when the cell picture is missing.
platform::MenuItemImage* makeItem(UnitTestInfo* unit, int index, platform::Vec2 origin,
                                  const platform::MenuItem::Callback& callback);

/// Cells of every entry of `units`, in order.
std::vector<platform::MenuItem*> makeItems(const platform::RefVector<UnitTestInfo>& units, platform::Vec2 origin,
                                           const platform::MenuItem::Callback& callback);

/// Loads the icon sheet and adds its batch node to `parent` at `zOrder` (logged when it
/// cannot be made).
void addIconBatch(platform::Node* parent, int zOrder);

}  // namespace unit_grid
