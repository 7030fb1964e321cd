#pragma once
// Mouse buttons and modifier keys as the event handlers receive them: a
// button mask (1 left, 2 right, 4 middle) and a shift mask (1 Shift,
// 2 Ctrl, 4 Alt).
#include <Qt>

namespace platform {

inline int buttonCode(Qt::MouseButtons buttons)
{
    int b = 0;
    if (buttons & Qt::LeftButton) b |= 1;
    if (buttons & Qt::RightButton) b |= 2;
    if (buttons & Qt::MiddleButton) b |= 4;
    return b;
}

inline int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int s = 0;
    if (modifiers & Qt::ShiftModifier) s |= 1;
    if (modifiers & Qt::ControlModifier) s |= 2;
    if (modifiers & Qt::AltModifier) s |= 4;
    return s;
}

} // namespace platform
