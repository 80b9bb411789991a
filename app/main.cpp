#include <cstdio>

#include "platform/core/version.h"

int main() {
    std::printf("Brimstall %s\n", platform::EngineVersion());
    return 0;
}
