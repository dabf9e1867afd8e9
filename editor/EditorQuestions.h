// The questions the editor puts to the user in dialogs of their own: a
// message, image files, a page of the site, any colour, and a slide in the
// slide editor. Every dialog asks through the questions in force, so that a
// test answers all of them in one place instead of opening nested dialogs.
#pragma once

#include "editor/SlideEditorValues.h"
#include "platform/CString.h"
#include "platform/PlatformApi.h"

#include <QString>
#include <QStringList>

#include <optional>

class CSiteItem;
class CSiteStructure;
class CThumbnailCache;
class QWidget;

enum class FileSelection { One, Several };
struct ImageFileRequest {
    QString title;             // empty: the file dialog's own
    QStringList nameFilters;   // Qt's form; the first is selected
    QString initialFile;
    FileSelection selection = FileSelection::One;
    QString startFolder;       // empty: the dialog's own
};
struct ImageFileAnswer {
    bool accepted = false;
    QStringList paths;         // full paths, in the dialog's order
};

class CEditorQuestions {
public:
    virtual ~CEditorQuestions() = default;

    // A warning with an OK button over the window of over (may be null).
    virtual void ShowMessage(QWidget* over, const QString& text);
    virtual ImageFileAnswer ChooseImageFiles(QWidget* parent, const ImageFileRequest& request);
    // The chosen page, or null when the picker was cancelled.
    virtual CSiteItem* PickPage(QWidget* parent, CSiteStructure* site, const CString& currentPageName);
    // Any colour, starting from starting; nothing when cancelled.
    virtual std::optional<COLORREF> ChooseColor(COLORREF starting, QWidget* parent);
    // The web address of a picture; typed is what the box starts with.
    // Nothing when the user cancelled.
    virtual std::optional<QString> AskPictureAddress(QWidget* parent, const QString& typed);
    // The slide editor on values: the edited values after OK, nothing after
    // Cancel. Its thumbnails come from thumbnails (may be null: its own).
    virtual std::optional<CSlideEditorValues> EditSlide(QWidget* parent, CSiteStructure* site,
                                                        const CSlideEditorValues& values,
                                                        CThumbnailCache* thumbnails);
};

// The questions in force: the standard dialogs unless others are installed.
CEditorQuestions& EditorQuestions();
// Installs questions (not owned; null: the standard dialogs again) and
// returns those installed before.
CEditorQuestions* SetEditorQuestions(CEditorQuestions* questions);
