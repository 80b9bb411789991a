#pragma once

#include "store/seams/seam.h"

namespace Velmora::Brimstall {

// What the store asks of the scene loader; without one a request does nothing.
class ISceneRequests : public Seam<ISceneRequests> {
public:
    virtual ~ISceneRequests() = default;

    // Loads the scene of that build index through the loader's loading panel, and shows it
    // as soon as it is ready.
    virtual void LoadSceneNo(int buildIndex) = 0;
    // The same, but the panel waits for a tap before the scene is shown.
    virtual void LoadSceneNoWithContinue(int buildIndex) = 0;
};

} // namespace Velmora::Brimstall
