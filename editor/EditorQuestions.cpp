/*
 * Answers each question with a modal dialog built on the stack and read before it is destroyed.
 * The methods are virtual: callers go through EditorQuestions(), which returns the installed
 * object or else the shared standard one. SetEditorQuestions swaps that object, and cancelling
 * comes back as an empty or null answer rather than an error.
 */
#include "editor/EditorQuestions.h"

#include "editor/ColorPalette.h"
#include "editor/EditorMessage.h"
#include "editor/LayoutDialog.h"
#include "editor/PicturePreview.h"
#include "editor/SelectPageDialog.h"

#include <QCoreApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

namespace {
// Returns a reference to the pointer, so that SetEditorQuestions can replace it in place. Being a
// local static, it is ready even when first used during start-up.
CEditorQuestions*& Installed()
{
    static CEditorQuestions* installed = nullptr;
    return installed;
}
}  // namespace

void CEditorQuestions::ShowMessage(QWidget* over, const QString& text)
{
    ShowEditorMessage(over, text);
}

ImageFileAnswer CEditorQuestions::ChooseImageFiles(QWidget* parent, const ImageFileRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setObjectName(QStringLiteral("imageFileDialog"));
    // Qt's own dialog: it works the same on every desktop and under a bare X server.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.selection == FileSelection::Several ? QFileDialog::ExistingFiles
                                                                   : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.nameFilters);
    if (!request.nameFilters.isEmpty())
        dialog.selectNameFilter(request.nameFilters.first());
    if (!request.startFolder.isEmpty())
        dialog.setDirectory(request.startFolder);
    // Follows setDirectory because a full path here moves the dialog to that file's folder, which
    // then takes precedence over startFolder.
    if (!request.initialFile.isEmpty())
        dialog.selectFile(request.initialFile);
    AddPicturePreview(dialog);
    // A cancelled dialog gives the default answer: not accepted, with no paths.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {true, dialog.selectedFiles()};
}

CSiteItem* CEditorQuestions::PickPage(QWidget* parent, CSiteStructure* site, const CString& currentPageName)
{
    CSelectPageDialog dialog(site, currentPageName, parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.GetSelectedItem();
}

std::optional<COLORREF> CEditorQuestions::ChooseColor(COLORREF starting, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(starting), parent);
    // Cancelling yields an invalid QColor, which must not be converted as if it were a colour.
    if (!chosen.isValid())
        return std::nullopt;
    return FromQColor(chosen);
}

std::optional<QString> CEditorQuestions::AskPictureAddress(QWidget* parent, const QString& typed)
{
    bool ok = false;
    const QString address = QInputDialog::getText(parent, QCoreApplication::translate("EditorQuestions", "Add Address"),
                                                  QCoreApplication::translate("EditorQuestions", "Web address of the picture (http or https):"),
                                                  QLineEdit::Normal, typed, &ok);
    // The flag tells Cancel apart from OK on an empty box; the latter returns an empty string,
    // which the caller has to handle.
    if (!ok)
        return std::nullopt;
    return address;
}

std::optional<CSlideEditorValues> CEditorQuestions::EditSlide(QWidget* parent, CSiteStructure* site,
                                                              const CSlideEditorValues& values,
                                                              CThumbnailCache* thumbnails)
{
    CLayoutDialog dialog(site, values, parent);
    // Handed over before exec, so the cache is in place while the dialog runs.
    if (thumbnails)
        dialog.SetThumbnailCache(thumbnails);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetValues();
}

CEditorQuestions& EditorQuestions()
{
    static CEditorQuestions standard;
    // Looked up on each call, so a change applies from the next call on; a reference kept from
    // earlier still means the old object.
    CEditorQuestions* installed = Installed();
    return installed ? *installed : standard;
}

CEditorQuestions* SetEditorQuestions(CEditorQuestions* questions)
{
    // Passing the returned pointer back restores the former state, null included. The installed
    // object must outlive its installation.
    return std::exchange(Installed(), questions);
}
