#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class GameObject;
class TimelinePlayer;
} // namespace platform

class TypeWriterEffect;

// The store's opening on a first game: its timeline plays, a greeting is typed into the message
// box once the timeline is past 0.6 s, and a signal near the timeline's end (CheckEnd) hides
// both and switches the tutorial's object on, which starts the tutorial. Once the tutorial is
// done the timeline is switched off and nothing of this runs.
class TutorialCutScene : public platform::Component {
public:
    static constexpr const char* kGreeting =
        "Hi, I'm Your Helper. Today I'm Here to Guide the Best Way To Manage The Store. So Let's Begin.";

    // The tutorial task manager's object, held off while the cut-scene plays.
    platform::Handle<platform::GameObject> taskManager;
    platform::Handle<platform::TimelinePlayer> TimeLine;
    platform::Handle<platform::GameObject> MassageBox;
    platform::Handle<TypeWriterEffect> _Text;

    // Ends the cut-scene when the timeline is within 0.2 s of its end; otherwise nothing.
    void CheckEnd();

    void Awake() override;
    void Start() override;

    template <class T>
    static void Describe(T& type);

private:
    platform::Routine GreetWhenUnderway();
};
