#pragma once

#include <string>
#include <vector>

#include "platform/data/asset.h"

namespace Velmora::Brimstall {

// A set of speech lines, one resource each.
class Dialogue : public platform::Asset {
public:
    struct Line {
        std::string Text;

        template <class T>
        static void Describe(T& type);
    };

    // A line chosen uniformly at random; empty, with a warning, when there are none.
    std::string GetRandomLine() const;

    template <class T>
    static void Describe(T& type);

    std::vector<Line> lines;
};

} // namespace Velmora::Brimstall
