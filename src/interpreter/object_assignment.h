#pragma once
// What the ASSIGN block needs of the run-time user window: whether such a
// window is loaded, and the assignment of an object property
// (OBJECT.PROPERTY on either side). The run-time window (frmWindow,
// run_window.h) installs itself on the interpreter with
// `adoptObjectAssignment`; until then no window is loaded and ASSIGN
// refuses object assignments with its message. Tests may install a fake
// with `setObjectAssignment`.
#include <QString>

// Whether an ASSIGN operand, as typed, names an object property
// (OBJECT.PROPERTY): it does not begin with a double quote and the text
// before its first "." begins with a letter or "_". Numbers such as 3.5
// are values, not properties.
inline bool NamesObjectProperty(const QString &text)
{
    if (text.startsWith(QLatin1Char('"')))
        return false;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QChar first = text.front();
    return first.isLetter() || first == QLatin1Char('_');
}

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
