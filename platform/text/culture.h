#pragma once

#include <string>

namespace platform {

// The number and time conventions of the player's locale. One process-wide culture, en-US unless
// the game or a test sets another.
struct Culture {
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  std::string negativeSign = "-";
  int groupSize = 3;  // digits per group left of the separator; 0 means no grouping
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";

  static const Culture& Current();
  static void SetCurrent(Culture culture);
};

}  // namespace platform
