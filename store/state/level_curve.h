#pragma once

namespace Velmora::Brimstall {

// Experience needed to leave `level`: ceil(growthFactor^(level - 1) * baseExperience) in single
// precision, as the designer's table is made. Never below 1, so that a curve set to 0 cannot
// hold the level loop forever, and at most the largest int.
int ExperienceForLevel(int level, int baseExperience, float growthFactor);

} // namespace Velmora::Brimstall
