#pragma once

namespace Orrindale {

class BattlePassManager;

// Logs, naming the entry, every piece of the pass's designer data that it cannot run on: an
// experience step of 0 or less (the level-up loop would never end), too short a table or too
// few tier bars, caps out of order, slot names that repeat within a track (their claims would
// share a key), an after-pass track without rewards, prices or after-pass rewards in a currency
// the wallet does not keep. False when anything was found.
bool CheckPassData(const BattlePassManager& pass);

} // namespace Orrindale
