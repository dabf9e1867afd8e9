// The property sheet run as the host runs it, for tests that act on it
// while it is shown.
#pragma once

#include "core/CorvaneExtension.h"
#include "editor/PropertySheet.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Whether the action may leave the sheet open (it is closed then).
enum class SheetLeftOpen { Fails, Allowed };

// Runs the sheet over object (RunPropertySheet, or run when given); action
// gets it once it is shown. A sheet the action leaves open is closed: only
// the sheet when that is allowed, else every dialog with it, and the test
// fails. No sheet shown fails the test too.
inline void RunSheetOver(CCorvaneExtension& object, const std::function<void(CQuiltaneSheet&)>& action,
                         SheetLeftOpen leftOpen = SheetLeftOpen::Fails, const std::function<void()>& run = {})
{
    QTimer::singleShot(0, [action, leftOpen] {
        auto* sheet = qobject_cast<CQuiltaneSheet*>(QApplication::activeModalWidget());
        if (sheet) {
            action(*sheet);
            if (!sheet->isVisible())
                return;
            if (leftOpen == SheetLeftOpen::Allowed) {
                sheet->reject();
                return;
            }
            ADD_FAILURE() << "the action left the sheet open";
        } else {
            ADD_FAILURE() << "no modal sheet";
        }
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
    });
    if (run)
        run();
    else
        RunPropertySheet(object, nullptr);
}
