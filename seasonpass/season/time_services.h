#pragma once

#include <string>

#include "platform/data/asset.h"
#include "platform/net/http_call.h"

namespace Orrindale {

// The two network time services and how long and how much a request to them may take: one
// resource, "TimeServices". Tests point the addresses at a local server.
class TimeServices : public platform::Asset {
public:
    // Null, with an error in the log, when the resource is missing.
    static TimeServices* Instance();

    std::string seasonClockAddress;
    std::string boosterAddress;
    double timeoutSeconds = 10;
    int maxBodyBytes = 16 * 1024;

    platform::net::HttpLimits Limits() const;

    template <class T>
    static void Describe(T& type);
};

} // namespace Orrindale
