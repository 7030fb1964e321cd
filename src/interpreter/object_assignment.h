#pragma once
// What the ASSIGN block needs of the run-time user window: whether such a
// window is loaded, and the assignment of an object property
// (OBJECT.PROPERTY on either side). The run-time window installs itself on
// the interpreter with `setObjectAssignment`; until then no window is
// loaded and ASSIGN refuses object assignments with its message.
#include <QString>

class ObjectAssignment {
public:
    virtual ~ObjectAssignment() = default;
    // A run-time user window is loaded (gWindowLoaded).
    virtual bool gWindowLoaded() const { return false; }
    // Performs `target = value` where either names an object property, both
    // as typed in the block. False when refused; the window has then written
    // its reason to the message window.
    virtual bool processObjectDefinition(const QString &target, const QString &value)
    {
        (void)target;
        (void)value;
        return false;
    }
};
