#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "store/seams/tutorial_tasks.h"

namespace Velmora::Brimstall::testing {

// A tutorial task list that keeps the milestones the store reports to it, in order, so a test
// sees which action the store named and not merely that it said something.
class ReportedMilestones : public platform::Component, public ITutorialTasks {
public:
    void Awake() override { Register(*this); }
    int currentTaskIndex() const override { return index; }
    void ReportMilestone(std::string_view milestone) override { reported.emplace_back(milestone); }

    int index = 0;
    std::vector<std::string> reported;
};

// The names a test expects, in the form ReportedMilestones keeps them.
inline std::vector<std::string> Milestones(std::initializer_list<std::string_view> names) {
    return {names.begin(), names.end()};
}

} // namespace Velmora::Brimstall::testing
