/*
 * Edits a slide's layout, texts, images and link in m_Values, a copy of the values passed in.
 * ReadControls and WriteControls carry the plain fields between that copy and the widgets; a
 * handler that changes values reads first, so that typed text is not overwritten when they are
 * written back. Images take another path: m_ImageRows holds the working list, the row commands
 * change it and redraw the list from it, and accept stores it in the slide. Two flags,
 * m_Initialised and m_WritingControls, keep changes made by the dialog itself from being read back
 * as input.
 */
#include "editor/LayoutDialog.h"

#include "core/SiteStructure.h"
#include "editor/DialogGeometryKeeper.h"
#include "editor/DroppedPictures.h"
#include "editor/EditorQuestions.h"
#include "editor/ImageFileSelection.h"
#include "editor/IntegerEdit.h"
#include "editor/KeptText.h"
#include "editor/NonDefaultButton.h"
#include "editor/OkCancelButtons.h"
#include "editor/PictureAddress.h"
#include "editor/PictureCount.h"
#include "editor/PictureFolder.h"
#include "editor/RowListEditor.h"
#include "editor/StyleValues.h"  // the integer rule of the edits
#include "editor/ThumbnailCache.h"
#include "editor/ThumbnailRows.h"
#include "editor/TranslatedText.h"
#include "editor/UrlHistoryCombo.h"
#include "editor/WheelGuard.h"
#include "editor/WholeText.h"
#include "platform/HostApplication.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QVariant>

namespace {
// The spins' ranges; the edits beside them take any integer.
struct SpinRange {
    int minimum;
    int maximum;
};
constexpr SpinRange kColumnsRange{1, 99};
constexpr SpinRange kRowsRange{1, 99};
constexpr SpinRange kSpacingRange{0, 99};

// Translated where shown.
const char* const kTooManyFiles = QT_TRANSLATE_NOOP("CLayoutDialog", "Too many files selected!");
const char* const kAddImagesTitle = QT_TRANSLATE_NOOP("CLayoutDialog", "Select one or more images");

// A label that leads to control.
QLabel* Label(const QString& text, QWidget* control)
{
    auto* label = new QLabel(text);
    label->setBuddy(control);
    return label;
}

// The description opens at its minimum height and grows with the dialog.
class DescriptionEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    QSize sizeHint() const override { return {QPlainTextEdit::sizeHint().width(), minimumHeight()}; }
};

}  // namespace

// The values are copied, so neither edits nor a cancelled dialog change the caller's object.
CLayoutDialog::CLayoutDialog(CSiteStructure* site, const CSlideEditorValues& values, QWidget* parent)
    : QDialog(parent), m_Site(site), m_Values(values)
{
    setWindowTitle(tr("Layout"));
    setObjectName(QStringLiteral("layoutDialog"));
    CreateControls();
    LoadControls();
    new CDialogGeometryKeeper(this, kSlideEditorPlacement);
}

// Fills the combo boxes that offer fixed choices but shows none of the slide's values;
// LoadControls does that once all widgets exist and are connected.
void CLayoutDialog::CreateControls()
{
    // Widgets are created in reading order, which is their tab order.
    auto* general = new QGroupBox(tr("General"));
    auto* generalGrid = new QGridLayout(general);
    m_LayoutCombo = new QComboBox;
    m_LayoutCombo->setObjectName(QStringLiteral("layoutCombo"));
    // Item i is layout kind i, whatever name a translation gives it.
    for (int kind = 0; kind < kLayoutKindCount; ++kind)
        m_LayoutCombo->addItem(TranslatedLayoutName(kind));
    m_ImageCount = new QLineEdit;
    m_ImageCount->setObjectName(QStringLiteral("imageCount"));
    m_ImageCount->setReadOnly(true);
    m_TitleEdit = new QLineEdit;
    m_TitleEdit->setObjectName(QStringLiteral("titleEdit"));
    m_DescriptionEdit = new DescriptionEdit;
    m_DescriptionEdit->setObjectName(QStringLiteral("descriptionEdit"));
    // Tab moves on to the next field instead of being typed into the description.
    m_DescriptionEdit->setTabChangesFocus(true);
    // Three lines at least; a taller dialog makes it taller.
    m_DescriptionEdit->setMinimumHeight(m_DescriptionEdit->fontMetrics().lineSpacing() * 3 +
                                        2 * m_DescriptionEdit->frameWidth() + 8);
    m_DescriptionEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ColumnsEdit = new CIntegerEdit;
    m_ColumnsEdit->setObjectName(QStringLiteral("columnsEdit"));
    m_RowsEdit = new CIntegerEdit;
    m_RowsEdit->setObjectName(QStringLiteral("rowsEdit"));
    m_SpacingEdit = new CIntegerEdit;
    m_SpacingEdit->setObjectName(QStringLiteral("spacingEdit"));
    m_ColumnsEdit->SetSpinRange(kColumnsRange.minimum, kColumnsRange.maximum);
    m_RowsEdit->SetSpinRange(kRowsRange.minimum, kRowsRange.maximum);
    m_SpacingEdit->SetSpinRange(kSpacingRange.minimum, kSpacingRange.maximum);

    // Both boxes stand in grid column 5, and the same width lines them up.
    m_ImageCount->setFixedWidth(m_SpacingEdit->sizeHint().width());

    // Every label takes its control with Alt and a letter of its own; the
    // letters the buttons carry come first, the labels take what is left.
    generalGrid->addWidget(Label(tr("&Layout:"), m_LayoutCombo), 0, 0);
    generalGrid->addWidget(m_LayoutCombo, 0, 1, 1, 2, Qt::AlignLeft);
    // The image count is only shown, not edited: its letters are the image list's.
    generalGrid->addWidget(Label(tr("Images:"), m_ImageCount), 0, 4);
    generalGrid->addWidget(m_ImageCount, 0, 5);
    m_CountNote = new QLabel;
    m_CountNote->setObjectName(QStringLiteral("pictureCountNote"));
    generalGrid->addWidget(m_CountNote, 0, 6);
    generalGrid->addWidget(Label(tr("&Title:"), m_TitleEdit), 1, 0);
    generalGrid->addWidget(m_TitleEdit, 1, 1, 1, 6);
    generalGrid->addWidget(Label(tr("Descripti&on:"), m_DescriptionEdit), 2, 0, Qt::AlignTop);
    generalGrid->addWidget(m_DescriptionEdit, 2, 1, 1, 6);
    generalGrid->addWidget(Label(tr("&Columns:"), m_ColumnsEdit), 3, 0);
    generalGrid->addWidget(m_ColumnsEdit, 3, 1, Qt::AlignLeft);
    generalGrid->addWidget(Label(tr("Ro&ws:"), m_RowsEdit), 3, 2, Qt::AlignRight);
    generalGrid->addWidget(m_RowsEdit, 3, 3, Qt::AlignLeft);
    generalGrid->addWidget(Label(tr("Spaci&ng:"), m_SpacingEdit), 3, 4);
    generalGrid->addWidget(m_SpacingEdit, 3, 5);
    // More width goes to the title and the description (the last column is
    // theirs alone), not between the grid's boxes; more height to the
    // description.
    generalGrid->setColumnStretch(6, 1);
    generalGrid->setRowStretch(2, 1);
    m_LayoutCombo->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("polaroid stack")) + 48);

    // Alt+I on the group's caption leads into its list.
    m_ImagesGroup = new QGroupBox(tr("&Images"));
    QGroupBox* images = m_ImagesGroup;
    auto* imagesRow = new QHBoxLayout(images);
    m_ImageList = new CRowListEditor({tr("Filename")});
    m_ImageList->setObjectName(QStringLiteral("imageListEditor"));
    m_ImageList->List()->setObjectName(QStringLiteral("imageList"));
    m_ImageList->List()->setMinimumHeight(m_ImageList->List()->fontMetrics().lineSpacing() * 9);
    m_ImageList->SetButtonText(CRowListEditor::AddButton, tr("&Add..."), QStringLiteral("addImageButton"));
    m_ImageList->SetButtonText(CRowListEditor::EditButton, tr("&Edit..."),
                               QStringLiteral("editImageButton"));
    m_ImageList->SetButtonText(CRowListEditor::RemoveButton, tr("&Remove"),
                               QStringLiteral("removeImageButton"));
    m_ImageList->SetButtonText(CRowListEditor::RemoveAllButton, tr("Re&move All"),
                               QStringLiteral("removeAllImagesButton"));
    m_ImageList->SetButtonText(CRowListEditor::MoveUpButton, tr("Mo&ve Up"),
                               QStringLiteral("moveImageUpButton"));
    m_ImageList->SetButtonText(CRowListEditor::MoveDownButton, tr("Move &Down"),
                               QStringLiteral("moveImageDownButton"));
    m_AddAddressButton =
        m_ImageList->AddExtraButton(tr("Add we&b address..."), QStringLiteral("addAddressButton"));
    m_ImageList->SetUrlDropsAccepted(true);
    imagesRow->addWidget(m_ImageList);

    auto* link = new QGroupBox(tr("Link"));
    auto* linkGrid = new QGridLayout(link);
    m_LinkKindCombo = new QComboBox;
    m_LinkKindCombo->setObjectName(QStringLiteral("linkKindCombo"));
    // Item i stands for LinkKind(i): ReadControls casts the index to the enumeration and
    // WriteControls casts it back, so the names must keep the order of the enumerators.
    for (std::u16string_view name : kLinkKindNames)
        m_LinkKindCombo->addItem(TranslatedText("CLayoutDialog", name));
    m_UrlLabel = new QLabel(tr("&URL:"));
    m_UrlLabel->setObjectName(QStringLiteral("urlLabel"));
    m_UrlCombo = new CUrlHistoryCombo;
    m_UrlCombo->setObjectName(QStringLiteral("urlCombo"));
    m_PageField = new QLineEdit;
    m_PageField->setObjectName(QStringLiteral("pageField"));
    m_PageField->setReadOnly(true);
    m_SelectButton = new QPushButton(tr("&Select..."));
    m_SelectButton->setObjectName(QStringLiteral("selectButton"));
    MakeNonDefault(*m_SelectButton);
    m_TargetCombo = new QComboBox;
    m_TargetCombo->setObjectName(QStringLiteral("targetCombo"));
    m_TargetCombo->setEditable(true);
    // The box takes any typed target, but pressing Enter in it must not add that text to the
    // offered ones.
    m_TargetCombo->setInsertPolicy(QComboBox::NoInsert);
    for (std::u16string_view target : kLinkTargets)
        m_TargetCombo->addItem(QStringView(target).toString());
    m_LinkKindCombo->setMinimumWidth(m_LayoutCombo->minimumWidth());
    KeepWholeText(*m_TitleEdit);
    KeepWholeText(*m_UrlCombo);
    KeepWholeText(*m_PageField);
    KeepWholeText(*m_TargetCombo);
    for (QWidget* control : std::initializer_list<QWidget*>{m_LayoutCombo, m_ColumnsEdit, m_RowsEdit, m_SpacingEdit,
                                                            m_LinkKindCombo, m_UrlCombo, m_TargetCombo})
        GuardWheel(*control);
    m_TargetCombo->setMinimumWidth(m_LayoutCombo->minimumWidth());

    // The URL box and the page field with "&Select..." share one place; only
    // one of them is shown at a time.
    linkGrid->addWidget(Label(tr("Lin&k to:"), m_LinkKindCombo), 0, 0);
    linkGrid->addWidget(m_LinkKindCombo, 0, 1, Qt::AlignLeft);
    linkGrid->addWidget(m_UrlLabel, 1, 0);
    linkGrid->addWidget(m_UrlCombo, 1, 1, 1, 2);
    linkGrid->addWidget(m_PageField, 1, 1);
    linkGrid->addWidget(m_SelectButton, 1, 2);
    linkGrid->addWidget(Label(tr("Tar&get:"), m_TargetCombo), 2, 0);
    linkGrid->addWidget(m_TargetCombo, 2, 1, Qt::AlignLeft);
    linkGrid->setColumnStretch(1, 1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(general, 1);
    page->addWidget(images, 2);
    page->addWidget(link);
    // Made once the groups are the dialog's: it joins the tab order after them.
    const OkCancelButtons buttons = MakeOkCancelButtons(this, tr("OK"), tr("Cancel"));
    m_OkButton = buttons.ok;
    m_OkButton->setObjectName(QStringLiteral("okButton"));
    QPushButton* cancel = buttons.cancel;
    cancel->setObjectName(QStringLiteral("cancelButton"));
    page->addWidget(buttons.box);

    const auto imageButton = [this](CRowListEditor::Button button) { return m_ImageList->ButtonFor(button); };
    // Reading order; the hidden page field and "&Select..." sit where the URL box is.
    const QList<QWidget*> tabOrder = {m_LayoutCombo, m_ImageCount, m_TitleEdit, m_DescriptionEdit, m_ColumnsEdit,
                                      m_RowsEdit, m_SpacingEdit, m_ImageList->List(),
                                      imageButton(CRowListEditor::AddButton), imageButton(CRowListEditor::EditButton),
                                      imageButton(CRowListEditor::RemoveButton),
                                      imageButton(CRowListEditor::RemoveAllButton),
                                      imageButton(CRowListEditor::MoveUpButton),
                                      imageButton(CRowListEditor::MoveDownButton), m_AddAddressButton, m_LinkKindCombo, m_UrlCombo,
                                      m_PageField, m_SelectButton, m_TargetCombo, m_OkButton, cancel};
    // Each call puts one widget directly behind its predecessor, so the chain has to be built from
    // front to back.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // activated is sent for the user's choice only. WriteControls sets the index from code and so
    // does not come back into the handler.
    connect(m_LayoutCombo, &QComboBox::activated, this, &CLayoutDialog::OnLayoutPicked);
    // Every change of the text, typed or stepped, counts.
    for (CIntegerEdit* edit : {m_ColumnsEdit, m_RowsEdit})
        connect(edit->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, &CLayoutDialog::OnGridTextChanged);
    connect(m_ImageList, &CRowListEditor::addRequested, this, &CLayoutDialog::AddImages);
    connect(m_ImageList, &CRowListEditor::editRequested, this, &CLayoutDialog::EditImage);
    connect(m_ImageList, &CRowListEditor::removeRequested, this, &CLayoutDialog::RemoveImages);
    connect(m_ImageList, &CRowListEditor::removeAllRequested, this, &CLayoutDialog::RemoveAllImages);
    connect(m_ImageList, &CRowListEditor::moveFirstRequested, this, &CLayoutDialog::MoveImage);
    connect(m_ImageList, &CRowListEditor::moveSelectionRequested, this, &CLayoutDialog::MoveSelectedImages);
    connect(m_ImageList, &CRowListEditor::dragMoveRequested, this, &CLayoutDialog::DragImages);
    connect(m_AddAddressButton, &QPushButton::clicked, this, &CLayoutDialog::AddPictureAddress);
    // The message about refused files waits until the file manager is done with the drag.
    connect(m_ImageList, &CRowListEditor::urlsDropped, this,
            [this](const QList<QUrl>& urls, int) { AddDroppedFiles(urls); }, Qt::QueuedConnection);
    // Lets eventFilter see the group's shortcut event before the group itself handles it.
    m_ImagesGroup->installEventFilter(this);
    // activated matters here too: SwitchLinkKind ends in WriteControls, which sets this combo's
    // index, and currentIndexChanged could call the handler again from within.
    connect(m_LinkKindCombo, &QComboBox::activated, this, &CLayoutDialog::SwitchLinkKind);
    connect(m_SelectButton, &QPushButton::clicked, this, &CLayoutDialog::SelectPage);
    // This leads to the dialog's own accept, which can refuse to close; the button box does not
    // close the dialog by itself.
    connect(buttons.box, &QDialogButtonBox::accepted, this, &CLayoutDialog::accept);
    connect(buttons.box, &QDialogButtonBox::rejected, this, &CLayoutDialog::reject);
}

// The order of the steps matters. The image rows must be there before they are shown and counted,
// the address must be put back after the history is loaded, and the link kind is detected last,
// because it replaces the neutral state set up at the start.
void CLayoutDialog::LoadControls()
{
    // The link group opens in its undecided state: the URL box showing the
    // address, whatever "Link to:" shows; DetectLinkKind then sets it up.
    m_PageField->hide();
    m_SelectButton->hide();
    m_UrlLabel->setBuddy(m_UrlCombo);
    WriteControls();
    m_ImageRows = ImageRowsFromEntries(m_Values.m_Slide.m_Images);
    // The dialog is the cache's parent, which SetThumbnailCache later takes as the sign that it
    // may delete the cache when another one replaces it.
    SetThumbnailCache(new CThumbnailCache(QSize(32, 32), this));
    ShowImageRows(-1);
    ShowImageCount();
    ApplyEnablingRules();
    m_UrlCombo->LoadHistory(u"URL_History");
    // Loading the history may have put its first entry into the box.
    m_UrlCombo->setEditText(m_Values.m_Slide.m_Url.ToQString());
    DetectLinkKind();
    // With no address to judge by, the link group is set up as though the user had just picked the
    // kind that "Link to:" shows. This also puts the focus into the link group.
    if (m_Values.m_Slide.m_Url.IsEmpty())
        SwitchLinkKind();
    // From here on OnGridTextChanged reads changes back; during loading it ignored them.
    m_Initialised = true;
}

// Copies the fields into m_Values even when one of them is bad, then reports only the first bad
// integer, in the order columns, rows, spacing. The result tells accept whether the dialog may
// close; other callers go on with what could be read.
bool CLayoutDialog::ReadControls()
{
    QWidget* firstInvalid = nullptr;
    // An edit without an integer leaves its value as it was. With "x" for the columns and 5 for
    // the spacing, the columns keep their former number and the spacing becomes 5.
    const auto readInteger = [&firstInvalid](CIntegerEdit* edit, std::int32_t& value) {
        if (const auto typed = edit->Value())
            value = *typed;
        else if (!firstInvalid)
            firstInvalid = edit;
    };
    // A kind outside the list (from a damaged project) selects nothing and is kept.
    if (m_LayoutCombo->currentIndex() >= 0)
        m_Values.m_Slide.m_Layout = m_LayoutCombo->currentIndex();
    readInteger(m_ColumnsEdit, m_Values.m_Slide.m_Columns);
    readInteger(m_RowsEdit, m_Values.m_Slide.m_Rows);
    readInteger(m_SpacingEdit, m_Values.m_Slide.m_Spacing);
    m_Values.m_Slide.m_Title = CString::FromQString(m_TitleEdit->text());
    // Goes through the kept text rather than the edit's plain text, so an untouched description
    // comes back exactly as stored, line ends included.
    m_Values.m_Slide.m_Description = m_DescriptionText.TextFor(ParagraphsOf(*m_DescriptionEdit->document()));
    m_Values.m_Slide.m_Url = CString::FromQString(m_UrlCombo->currentText());
    m_Values.m_Slide.m_Target = CString::FromQString(m_TargetCombo->currentText());
    // Without a selected item the kind stays as it is, since -1 must not be cast to a LinkKind.
    if (m_LinkKindCombo->currentIndex() >= 0)
        m_Values.m_LinkKind = LinkKind(m_LinkKindCombo->currentIndex());
    m_Values.m_PageName = CString::FromQString(m_PageField->text());
    if (!firstInvalid)
        return true;
    EditorQuestions().ShowMessage(this, TranslatedText("StyleValues", kNotAnIntegerMessage));
    firstInvalid->setFocus();
    // The cast holds because readInteger alone sets this pointer, and it does so from a
    // CIntegerEdit.
    static_cast<CIntegerEdit*>(firstInvalid)->selectAll();
    return false;
}

void CLayoutDialog::WriteControls()
{
    // Setting the columns already sends a text change. Without this flag OnGridTextChanged would
    // call ReadControls at that point and overwrite m_Values with the old contents of the fields
    // not written yet.
    m_WritingControls = true;
    // For an unknown kind nothing is selected, and ReadControls takes that as a sign to leave the
    // stored kind alone.
    m_LayoutCombo->setCurrentIndex(IsKnownLayout(m_Values.m_Slide.m_Layout) ? m_Values.m_Slide.m_Layout : -1);
    m_ColumnsEdit->SetText(QString::number(m_Values.m_Slide.m_Columns));
    m_RowsEdit->SetText(QString::number(m_Values.m_Slide.m_Rows));
    m_SpacingEdit->SetText(QString::number(m_Values.m_Slide.m_Spacing));
    m_TitleEdit->setText(m_Values.m_Slide.m_Title.ToQString());
    // The edit is only reloaded when it holds another text, so that what the
    // user typed, the cursor and the undo steps stay.
    if (m_DescriptionText.TextFor(ParagraphsOf(*m_DescriptionEdit->document())) != m_Values.m_Slide.m_Description) {
        m_DescriptionText = CKeptText(m_Values.m_Slide.m_Description);
        m_DescriptionEdit->setPlainText(m_DescriptionText.TextForDocument());
        // Has to follow setPlainText: only then can the paragraphs the document really made be
        // compared with the expected ones.
        m_DescriptionText.SetLoaded(ParagraphsOf(*m_DescriptionEdit->document()));
    }
    m_UrlCombo->setEditText(m_Values.m_Slide.m_Url.ToQString());
    // A target that begins one of the offered ones is shown as that one.
    const int target = MatchLinkTarget(m_Values.m_Slide.m_Target);
    m_TargetCombo->setCurrentIndex(target);
    // Index -1 empties the edit line, so a target of the user's own is written after it.
    if (target < 0)
        m_TargetCombo->setEditText(m_Values.m_Slide.m_Target.ToQString());
    m_LinkKindCombo->setCurrentIndex(int(m_Values.m_LinkKind));
    m_PageField->setText(m_Values.m_PageName.ToQString());
    m_WritingControls = false;
}

// Shows the count that SlideImageCount works out from m_Values, not the number of rows in the
// list, and adds a note based on both numbers. Changed fields must therefore be read into m_Values
// before this is called.
void CLayoutDialog::ShowImageCount()
{
    m_ImageCount->setText(QString::number(SlideImageCount(m_Values)));
    const PictureCountNote note = PictureCountNoteFor(m_ImageRows.GetCount(), SlideImageCount(m_Values));
    m_CountNote->setText(note.text);
    // A dark orange: a warning that reads on light and dark themes alike.
    m_CountNote->setStyleSheet(note.differs ? QStringLiteral("color: #c05000;") : QString());
}

// Goes by the layout in m_Values, not by the combo box, so a new choice has to be read first. A
// disabled edit keeps its text, and ReadControls still reads and checks it.
void CLayoutDialog::ApplyEnablingRules()
{
    const unsigned enabled = EnabledGridControls(m_Values.m_Slide.m_Layout);
    m_ColumnsEdit->setEnabled((enabled & GridColumns) != 0);
    m_RowsEdit->setEnabled((enabled & GridRows) != 0);
    m_SpacingEdit->setEnabled((enabled & GridSpacing) != 0);
}

// Changes only what is shown and leaves m_Values alone, so the caller must already have stored the
// kind.
void CLayoutDialog::ShowLinkControls(LinkKind kind)
{
    const bool page = kind == LinkKind::ProjectPage;
    m_TargetCombo->setEnabled(true);
    m_UrlCombo->setVisible(!page);
    m_PageField->setVisible(page);
    m_SelectButton->setVisible(page);
    m_UrlLabel->setText(page ? tr("&Page:") : tr("&URL:"));
    // The label's Alt letter leads to its buddy, which has to be the visible one of the two
    // widgets. Both are cast to QWidget because the conditional needs one common pointer type.
    m_UrlLabel->setBuddy(page ? static_cast<QWidget*>(m_PageField) : static_cast<QWidget*>(m_UrlCombo));
}

void CLayoutDialog::DetectLinkKind()
{
    const LinkDetectionResult found = DetectLinkKindFromAddress(m_Values.m_Slide.m_Url, m_Site);
    switch (found.detection) {
    case LinkDetection::ExternalAddress:
        m_Values.m_LinkKind = LinkKind::ExternalAddress;
        break;
    case LinkDetection::ProjectPage:
        m_Values.m_LinkKind = LinkKind::ProjectPage;
        // The name goes into the field as well as into the values, because no WriteControls
        // follows the detection.
        m_Values.m_PageName = found.pageName;
        m_PageField->setText(found.pageName.ToQString());
        break;
    case LinkDetection::Undecided:
        // Returning here skips the two calls below, so the kind and the widgets stay as they were.
        return;
    }
    m_LinkKindCombo->setCurrentIndex(int(m_Values.m_LinkKind));
    ShowLinkControls(m_Values.m_LinkKind);
}

// The new kind is at first known only to the combo box, so ReadControls fetches it along with
// everything typed so far. ApplyLinkKindSwitch then works on the values, and WriteControls brings
// its changes back into the fields.
void CLayoutDialog::SwitchLinkKind()
{
    ReadControls();
    ApplyLinkKindSwitch(m_Values);
    ShowLinkControls(m_Values.m_LinkKind);
    // The focus goes to where the new link is entered; for a page that is the button, as the page
    // field is read-only. ShowLinkControls has to come first, since a hidden widget cannot hold
    // the focus.
    if (m_Values.m_LinkKind == LinkKind::ExternalAddress)
        m_UrlCombo->setFocus();
    else
        m_SelectButton->setFocus();
    WriteControls();
}

void CLayoutDialog::SelectPage()
{
    // What the user typed elsewhere must survive the values being written back.
    ReadControls();
    CSiteItem* page = EditorQuestions().PickPage(this, m_Site, m_Values.m_PageName);
    // Without a chosen page the fields are left as they are; the values read above simply stay in
    // m_Values.
    if (!page)
        return;
    ApplyChosenPage(m_Values, *page);
    WriteControls();
}

void CLayoutDialog::accept()
{
    // The history and the images are taken even when a field then keeps the dialog open.
    m_UrlCombo->AddToHistory();
    TakeSelection(*m_ImageList, m_ImageRows);
    // The row commands change m_ImageRows alone, so without this step their work would not reach
    // the slide.
    StoreImageRows(m_ImageRows, m_Values.m_Slide.m_Images);
    // By now the message has been shown and the faulty field has the focus; returning keeps the
    // dialog open.
    if (!ReadControls())
        return;
    QDialog::accept();
}

bool CLayoutDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The group would give the focus to whichever of its controls had it
    // last; its caption names the list.
    if (watched == m_ImagesGroup && event->type() == QEvent::Shortcut) {
        m_ImageList->List()->setFocus(Qt::ShortcutFocusReason);
        // True ends the handling here; otherwise the group would move the focus again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CLayoutDialog::OnLayoutPicked()
{
    // The count and the enabling rules both depend on the layout in m_Values, so the choice is
    // read before either is updated.
    ReadControls();
    ShowImageCount();
    ApplyEnablingRules();
}

// Runs for each change in the columns or rows edit, so that the image count follows the typing at
// once.
void CLayoutDialog::OnGridTextChanged()
{
    // Text set while loading or by WriteControls comes from m_Values itself and needs no reading
    // back.
    if (!m_Initialised || m_WritingControls)
        return;
    ReadControls();
    ShowImageCount();
}

void CLayoutDialog::AddImages()
{
    QStringList entries;
    for (int i = 0; i < m_ImageRows.GetCount(); ++i)
        entries.append(m_ImageRows.GetRow(i).ToQString());
    // An application without this property gives an empty folder here.
    const QString projectFolder = qApp->property(kProjectFolderHostProperty).toString();
    const ImageFileAnswer answer = EditorQuestions().ChooseImageFiles(
        this, {tr(kAddImagesTitle), QtNameFilters(kImageFileFilter), QString(), FileSelection::Several,
               PictureStartFolder(entries, projectFolder)});
    // A selection that is too long is refused whole; no part of it is added. A cancelled answer
    // without paths has length 1, passes this test and ends at the next one.
    if (!SelectedNamesFit(answer.paths)) {
        EditorQuestions().ShowMessage(this, tr(kTooManyFiles));
        return;
    }
    if (!answer.accepted)
        return;
    // The user's selection lives in the list widget. It is taken over into the rows before they
    // change, since the list is then drawn again from them.
    TakeSelection(*m_ImageList, m_ImageRows);
    for (const QString& path : answer.paths)
        m_ImageRows.Append(CString::FromQString(path));
    // The new images stand at the end, while the current row stays where the user left it.
    ShowImageRows(m_ImageList->CurrentRow());
}

void CLayoutDialog::EditImage()
{
    TakeSelection(*m_ImageList, m_ImageRows);
    // With several rows selected only the first is edited; a negative index means that none is
    // selected.
    const int row = m_ImageRows.GetFirstSelected();
    if (row < 0)
        return;
    const ImageFileAnswer answer = EditorQuestions().ChooseImageFiles(
        this, {QString(), QtNameFilters(kImageFileFilter), m_ImageRows.GetRow(row).ToQString(), FileSelection::One, QString()});
    if (!answer.accepted || answer.paths.isEmpty())
        return;
    // GetRow gives access to the stored row itself, so the assignment replaces the image in its
    // place and the order stays.
    m_ImageRows.GetRow(row) = CString::FromQString(answer.paths.first());
    ShowImageRows(m_ImageList->CurrentRow());
}

void CLayoutDialog::RemoveImages()
{
    TakeSelection(*m_ImageList, m_ImageRows);
    m_ImageRows.RemoveSelected();
    // The row that was current may be among those removed, so none is passed on.
    ShowImageRows(-1);
}

void CLayoutDialog::RemoveAllImages()
{
    // No selection is taken over first, as no row is left that could carry it.
    m_ImageRows.RemoveAll();
    ShowImageRows(-1);
}

void CLayoutDialog::MoveImage(MoveDirection direction)
{
    TakeSelection(*m_ImageList, m_ImageRows);
    const int moved = m_ImageRows.MoveFirstSelected(direction);
    // A negative result means that nothing moved, and the list need not be drawn again. Otherwise
    // it is the row to make current, so the list follows the moved image and the command can be
    // repeated.
    if (moved < 0)
        return;
    ShowImageRows(moved);
}

// Unlike MoveImage, which moves the first selected row, this hands the whole selection to the
// rows, and the row they return becomes the current one.
void CLayoutDialog::MoveSelectedImages(MoveDirection direction)
{
    TakeSelection(*m_ImageList, m_ImageRows);
    const int moved = m_ImageRows.MoveSelected(direction);
    if (moved >= 0)
        ShowImageRows(moved);
}

// The drop is carried out on m_ImageRows and the list is then drawn from them, so the order shown
// is the order that accept stores.
void CLayoutDialog::DragImages(int beforeRow)
{
    TakeSelection(*m_ImageList, m_ImageRows);
    const int moved = m_ImageRows.MoveSelectedBefore(beforeRow);
    if (moved >= 0)
        ShowImageRows(moved);
}

// The commands that change rows end here. The thumbnails are set after ShowRows, because they
// decorate the rows it has just shown, and the note beside the count depends on how many rows
// there are.
void CLayoutDialog::ShowImageRows(int currentRow)
{
    ShowRows(*m_ImageList, m_ImageRows, [](const CString& location) { return QStringList{location.ToQString()}; },
             currentRow);
    ShowImageThumbnails();
    ShowImageCount();
}

void CLayoutDialog::SetThumbnailCache(CThumbnailCache* cache)
{
    // Null is ignored, so a cache once set is only ever replaced by another; setting the same one
    // again must not delete it.
    if (!cache || cache == m_Thumbnails)
        return;
    // Only a cache whose parent is this dialog is deleted; one with another parent is left to its
    // owner.
    if (m_Thumbnails && m_Thumbnails->parent() == this)
        delete m_Thumbnails;
    m_Thumbnails = cache;
    PrepareThumbnailList(*m_ImageList->List(), *m_Thumbnails);
    // Thumbnails can become ready after the rows are shown, so each such signal decorates the rows
    // anew.
    connect(m_Thumbnails, &CThumbnailCache::ThumbnailReady, this, &CLayoutDialog::ShowImageThumbnails);
    ShowImageThumbnails();
}

void CLayoutDialog::ShowImageThumbnails()
{
    // Until a cache has been set there is nothing to draw from.
    if (!m_Thumbnails)
        return;
    const auto location = [this](int row) { return m_ImageRows.GetRow(row).ToQString(); };
    // One function serves for both per-row arguments, since a row here consists of its location
    // alone.
    DecorateRows(*m_ImageList, *m_Thumbnails, location, location);
}

void CLayoutDialog::AddPictureAddress()
{
    QString typed;
    // Repeats until the question returns no address, which changes nothing, or until an address
    // raises no problem and is appended.
    for (;;) {
        const std::optional<QString> address = EditorQuestions().AskPictureAddress(this, typed);
        if (!address)
            return;
        const QString problem = PictureAddressProblem(*address);
        if (problem.isEmpty()) {
            TakeSelection(*m_ImageList, m_ImageRows);
            m_ImageRows.Append(CString::FromQString(*address));
            ShowImageRows(m_ImageList->CurrentRow());
            return;
        }
        // Asked again with what was typed, so that it can be mended.
        EditorQuestions().ShowMessage(this, problem);
        typed = *address;
    }
}

// Pictures go to the end of the list wherever they were dropped, and refused files do not hold
// back the others: two pictures and one refused file add two rows and then show the message.
void CLayoutDialog::AddDroppedFiles(const QList<QUrl>& urls)
{
    const DroppedPictures dropped = SortDroppedFiles(urls);
    // A drop without any picture leaves the rows and the list untouched.
    if (!dropped.pictures.isEmpty()) {
        TakeSelection(*m_ImageList, m_ImageRows);
        for (const QString& path : dropped.pictures)
            m_ImageRows.Append(CString::FromQString(path));
        ShowImageRows(m_ImageList->CurrentRow());
    }
    if (!dropped.refused.isEmpty())
        EditorQuestions().ShowMessage(this, RefusedDropMessage(dropped.refused));
}
