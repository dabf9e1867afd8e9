#include "editor/PropertySheet.h"

#include "core/CorvaneExtension.h"
#include "editor/AdviceLine.h"
#include "editor/DialogGeometryKeeper.h"
#include "editor/EditorMessage.h"
#include "editor/EditorTranslation.h"
#include "editor/HelpDocument.h"
#include "editor/ScreenFit.h"
#include "editor/SlidesPage.h"
#include "editor/SnapshotUndo.h"
#include "editor/StylePage.h"
#include "platform/HostApplication.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QKeyEvent>
#include <QScreen>
#include <QMetaObject>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QVariant>

#include <utility>

CQuiltaneSheet::CQuiltaneSheet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Quiltane"));
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_slidesPage = new CQuiltanePage1(m_pages);
    m_stylePage = new CQuiltanePage2(m_pages);
    m_pages->addTab(m_slidesPage, tr("Images"));
    m_pages->addTab(m_stylePage, tr("Style"));
    m_pages->setCurrentIndex(0);
    layout->addWidget(m_pages);

    // Under the pages, beside the buttons (so that the sheet grows no
    // taller): advice about the published page, kept up to date while values
    // change; it stops nobody. It takes only the room the buttons leave: a
    // long line is cut short, and the tooltip lists everything.
    auto* bottom = new QHBoxLayout;
    m_advice = new CAdviceLabel(this);
    m_advice->setObjectName(QStringLiteral("adviceLine"));
    bottom->addWidget(m_advice, 1);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    bottom->addWidget(m_buttons, 0);
    layout->addLayout(bottom);
    connect(m_slidesPage, &CQuiltanePage1::SlidesEdited, this, &CQuiltaneSheet::UpdateAdvice);
    connect(m_stylePage, &CQuiltanePage2::FieldsEdited, this, &CQuiltaneSheet::UpdateAdvice);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CQuiltaneSheet::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CQuiltaneSheet::reject);
    connect(m_buttons, &QDialogButtonBox::helpRequested, this, [] { OpenHelpDocument(); });
    connect(m_pages, &QTabWidget::currentChanged, this, &CQuiltaneSheet::PageChanged);
    // The ways of leaving a page are checked before the tab widget acts on
    // them, so that nothing it does afterwards takes the focus from the
    // field that holds no integer.
    m_pages->installEventFilter(this);
    m_pages->tabBar()->installEventFilter(this);
    m_undo = new QUndoStack(this);
    m_slidesPage->SetUndoStack(m_undo);
    m_stylePage->SetUndoStack(m_undo);
    AddUndoKeys(*this, *m_undo);
    new CDialogGeometryKeeper(this, kSheetPlacement);
}

void CQuiltaneSheet::CopyIn(CCorvaneExtension& object)
{
    m_slidesPage->m_Slides.SetSize(object.m_Slides.GetSize());
    for (int i = 0; i < object.m_Slides.GetSize(); ++i)
        m_slidesPage->m_Slides[i] = object.m_Slides[i];
    m_slidesPage->m_SiteStructure = &object.m_SiteStructure;
    m_stylePage->m_Fields.CopyFrom(object);
    UpdateAdvice();
}

void CQuiltaneSheet::UpdateAdvice()
{
    const std::vector<std::string> advice = PageAdvice(AdviceValuesOf(
        m_slidesPage->CurrentSlideCount(),
        [this](int i) -> const CLayoutItem& { return m_slidesPage->CurrentSlide(i); }, m_stylePage->CurrentFields()));
    m_advice->SetFullText(AdviceLineText(advice));
    m_advice->setToolTip(AdviceToolTip(advice));
}

void CQuiltaneSheet::CopyOut(CCorvaneExtension& object) const
{
    // Copies first, so that a failure leaves the object as it was; the
    // moves that follow cannot fail.
    CLayoutList slides;
    slides.Copy(m_slidesPage->m_Slides);
    CStyleFields fields = m_stylePage->m_Fields;
    object.m_Slides = std::move(slides);
    fields.MoveInto(object);
}

bool CQuiltaneSheet::MayLeaveCurrentPage()
{
    return m_pages->currentWidget() != m_stylePage || m_stylePage->Save();
}

bool CQuiltaneSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pages && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool pageKey = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                             (key->modifiers() & Qt::ControlModifier);
        if (pageKey && !MayLeaveCurrentPage())
            return true;
    }
    if (watched == m_pages->tabBar() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int tab = m_pages->tabBar()->tabAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && tab >= 0 && tab != m_pages->currentIndex() &&
            !MayLeaveCurrentPage())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Leaving the style page saves it; when it holds a field that is no
// integer, the sheet goes back to it. Every other way of changing the page
// (the tab bar's own keys, the wheel over it) ends here.
void CQuiltaneSheet::PageChanged(int index)
{
    const int left = std::exchange(m_currentPage, index);
    if (m_pages->widget(left) != m_stylePage)
        return;
    {
        const QSignalBlocker blocker(m_pages);
        m_pages->setCurrentWidget(m_stylePage);
    }
    m_currentPage = m_pages->currentIndex();
    if (!m_stylePage->Save()) {
        // The tab widget is not done with the change yet and may move the
        // focus once this returns: the field takes it back afterwards.
        QTimer::singleShot(0, m_stylePage, &CQuiltanePage2::FocusFirstInvalidField);
        return;
    }
    const QSignalBlocker blocker(m_pages);
    m_pages->setCurrentIndex(index);
    m_currentPage = index;
}

void CQuiltaneSheet::setVisible(bool visible)
{
    // Opening at the size the pages ask for, as far as the screen allows;
    // a size the window was given before it opened is kept.
    if (visible && !isVisible() && !testAttribute(Qt::WA_Resized)) {
        ensurePolished();
        if (const QScreen* where = screen())
            resize(FitWindowSize(sizeHint(), minimumSizeHint(), where->availableGeometry().size()));
    }
    QDialog::setVisible(visible);
}

// F1 anywhere in the sheet: the controls pass it on unhandled.
void CQuiltaneSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::HelpContents)) {
        OpenHelpDocument();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CQuiltaneSheet::accept()
{
    if (!m_slidesPage->Confirm()) {
        m_pages->setCurrentWidget(m_slidesPage);
        return;
    }
    if (!m_stylePage->Save()) {
        m_pages->setCurrentWidget(m_stylePage);
        return;
    }
    if (m_storeOnOk && !m_storeOnOk())
        return;
    QDialog::accept();
}

void CQuiltaneSheet::SetPreview(std::function<void()> preview)
{
    m_preview = std::move(preview);
    if (m_previewButton)
        return;
    // No Alt letter: every letter of the word is taken on one of the pages.
    m_previewButton = m_buttons->addButton(tr("Preview"), QDialogButtonBox::ActionRole);
    m_previewButton->setObjectName(QStringLiteral("previewButton"));
    m_previewButton->setShortcut(QKeySequence(Qt::Key_F5));
    m_previewButton->setToolTip(tr("Shows the page with these settings in the browser (F5)"));
    connect(m_previewButton, &QPushButton::clicked, this, &CQuiltaneSheet::Preview);
}

void CQuiltaneSheet::Preview()
{
    if (!m_preview)
        return;
    if (!m_slidesPage->Confirm()) {
        m_pages->setCurrentWidget(m_slidesPage);
        return;
    }
    if (!m_stylePage->Save()) {
        m_pages->setCurrentWidget(m_stylePage);
        return;
    }
    m_preview();
}

void RunPropertySheet(CCorvaneExtension& object, QWidget* parent)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    InstallEditorTranslationBesidePlugin();
    CQuiltaneSheet sheet(parent);
    sheet.CopyIn(object);
    const QVariant host = QCoreApplication::instance()->property(kStoreEditsHostProperty);
    if (QObject* store = host.value<QObject*>())
        sheet.SetStoreOnOk([&sheet, &object, store] {
            sheet.CopyOut(object);
            bool stored = false;
            // A host without the method gets the sheet as before.
            if (!QMetaObject::invokeMethod(store, "StoreEdits", Qt::DirectConnection, Q_RETURN_ARG(bool, stored)))
                return true;
            return stored;
        });
    const QVariant previewHost = QCoreApplication::instance()->property(kPreviewHostProperty);
    if (QObject* preview = previewHost.value<QObject*>())
        sheet.SetPreview([&sheet, &object, preview] {
            // The object holds the working values only while the host looks at them.
            CLayoutList keptSlides;
            keptSlides.Copy(object.m_Slides);
            CStyleFields keptFields;
            keptFields.CopyFrom(object);
            sheet.CopyOut(object);
            bool shown = false;
            const bool called = QMetaObject::invokeMethod(preview, "PreviewEdits", Qt::DirectConnection,
                                                          Q_RETURN_ARG(bool, shown));
            object.m_Slides = std::move(keptSlides);
            keptFields.MoveInto(object);
            if (!called)
                ShowEditorMessage(&sheet, CQuiltaneSheet::tr("This host cannot show a preview."));
        });
    if (sheet.exec() == QDialog::Accepted)
        sheet.CopyOut(object);
}
