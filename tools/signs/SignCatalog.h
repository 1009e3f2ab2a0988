// The road signs we can draw, with their official codes and names, in catalogue order.
#pragma once

#include <string>
#include <vector>

#include "SignInfo.h"

namespace signs {

/// Every sign of the catalogue, grouped prohibitory, warning, mandatory, indication.
const std::vector<SignInfo>& allSigns();
/// The sign with this code, or nullptr.
const SignInfo* findSign(const std::string& code);

}  // namespace signs
