#pragma once

#include <string>

namespace Velmora::Brimstall {

// A countdown as the HUD shows it: "mm:ss", and "h:mm:ss" from an hour on so that long waits
// do not wrap; below zero it reads as zero.
std::string TimerText(int seconds);

} // namespace Velmora::Brimstall
