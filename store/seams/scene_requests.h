#pragma once

#include "store/seams/seam.h"

namespace Velmora::Brimstall {

// What the store asks of the scene loader; without one a request does nothing.
class ISceneRequests : public Seam<ISceneRequests> {
public:
    virtual ~ISceneRequests() = default;

    // Loads the scene of that build index through the loader's loading panel.
    virtual void LoadSceneNo(int buildIndex) = 0;
};

} // namespace Velmora::Brimstall
