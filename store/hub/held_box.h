#pragma once

namespace Velmora::Brimstall {

class Box;

// The box in the player's hands, or none.
Box* HeldBox();
// The box sits in someone's hands: it is no rubbish to clear away.
bool IsHeld(const Box& box);

} // namespace Velmora::Brimstall
