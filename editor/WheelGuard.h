// The mouse wheel over a spin box or drop-down list that does not have the
// keyboard focus scrolls what lies below it instead of changing the value:
// a user scrolling through a page must not change the fields the pointer
// happens to pass. With the focus, the wheel steps the value as usual.
#pragma once

class QWidget;

// Also keeps the wheel from giving the control the focus.
void GuardWheel(QWidget& control);
