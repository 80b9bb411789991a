#pragma once

#include "platform/services/preferences.h"
#include "store/seams/tutorial.h"

namespace Velmora::Brimstall::testing {

// A store whose player has been through the tutorial: no intro, no tasks steering the store.
// Held (after the test's world, whose preferences it sets) while the store scene loads; the key
// goes again with it.
struct TutorialDone {
    TutorialDone() { platform::Preferences::SetInt(kTutorialCompletedKey, 1); }
    ~TutorialDone() { platform::Preferences::DeleteKey(kTutorialCompletedKey); }
    TutorialDone(const TutorialDone&) = delete;
    TutorialDone& operator=(const TutorialDone&) = delete;
};

} // namespace Velmora::Brimstall::testing
