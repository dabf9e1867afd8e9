// The slide editor "Layout": one slide's layout kind, grid, caption texts,
// images and link. The caller passes the slide's values in, runs the dialog
// and, after OK, reads them back; the rules live in SlideEditorValues and
// SlideRows, this class moves values between them and the controls.
#pragma once

#include "editor/KeptText.h"
#include "editor/SlideEditorValues.h"
#include "editor/SlideRows.h"

#include <QDialog>
#include <QList>
#include <QUrl>

class CIntegerEdit;
class CSiteItem;
class CSiteStructure;
class CThumbnailCache;
class QUrl;
class CUrlHistoryCombo;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class CRowListEditor;

class CLayoutDialog : public QDialog {
    Q_OBJECT
public:
    // site may be null (no page can then be found or picked).
    CLayoutDialog(CSiteStructure* site, const CSlideEditorValues& values, QWidget* parent = nullptr);

    // The thumbnails come from cache (the sheet's, kept while it is open);
    // without one the dialog keeps its own.
    void SetThumbnailCache(CThumbnailCache* cache);

    // The edited values; meaningful after the dialog ended with OK.
    const CSlideEditorValues& GetValues() const { return m_Values; }

    // The link group: set up from the stored address when the dialog opens,
    // switched when the user picks a link kind, a page chosen with "&Select...".
    void DetectLinkKind();
    void SwitchLinkKind();
    void SelectPage();

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void LoadControls();
    // Reads every control into the values. An integer field without an
    // integer keeps its old value and the first such field is reported and
    // gets the focus; returns false then.
    bool ReadControls();
    void WriteControls();
    void ShowImageCount();
    void ApplyEnablingRules();
    void ShowLinkControls(LinkKind kind);

    void OnLayoutPicked();
    void OnGridTextChanged();
    void AddImages();
    void EditImage();
    void RemoveImages();
    void RemoveAllImages();
    void MoveImage(MoveDirection direction);
    void MoveSelectedImages(MoveDirection direction);
    void DragImages(int beforeRow);
    void ShowImageRows(int currentRow);
    void ShowImageThumbnails();
    void AddPictureAddress();
    void AddDroppedFiles(const QList<QUrl>& urls);

    CSiteStructure* m_Site;
    CSlideEditorValues m_Values;
    CImageRows m_ImageRows;
    CKeptText m_DescriptionText;  // the description as loaded into its edit
    bool m_Initialised = false;
    bool m_WritingControls = false;

    CThumbnailCache* m_Thumbnails = nullptr;

    QComboBox* m_LayoutCombo = nullptr;
    QLineEdit* m_ImageCount = nullptr;
    QLabel* m_CountNote = nullptr;  // "4 of 9 pictures"
    QPushButton* m_AddAddressButton = nullptr;
    QLineEdit* m_TitleEdit = nullptr;
    QPlainTextEdit* m_DescriptionEdit = nullptr;
    CIntegerEdit* m_ColumnsEdit = nullptr;
    CIntegerEdit* m_RowsEdit = nullptr;
    CIntegerEdit* m_SpacingEdit = nullptr;
    QGroupBox* m_ImagesGroup = nullptr;
    CRowListEditor* m_ImageList = nullptr;
    QComboBox* m_LinkKindCombo = nullptr;
    QLabel* m_UrlLabel = nullptr;
    CUrlHistoryCombo* m_UrlCombo = nullptr;
    QLineEdit* m_PageField = nullptr;
    QPushButton* m_SelectButton = nullptr;
    QComboBox* m_TargetCombo = nullptr;
    QPushButton* m_OkButton = nullptr;
};
