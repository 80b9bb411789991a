#pragma once

#include "platform/core/object.h"

namespace platform {

// A designer-made record loaded from data by path (catalogue entries, configuration).
class Asset : public Object {
public:
    // The path it was loaded from, without the extension: "Products/Milk".
    const std::string& path() const { return path_; }

private:
    friend class DataLibrary;
    std::string path_;
};

} // namespace platform
