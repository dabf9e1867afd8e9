#include "editor/PropertySheet.h"

#include "core/CorvaneExtension.h"
#include "editor/DialogGeometryKeeper.h"
#include "editor/HelpDocument.h"
#include "editor/SlidesPage.h"
#include "editor/StylePage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

CQuiltaneSheet::CQuiltaneSheet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quiltane"));
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_slidesPage = new CQuiltanePage1(m_pages);
    m_stylePage = new CQuiltanePage2(m_pages);
    m_pages->addTab(m_slidesPage, QStringLiteral("Images"));
    m_pages->addTab(m_stylePage, QStringLiteral("Style"));
    m_pages->setCurrentIndex(0);
    layout->addWidget(m_pages);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CQuiltaneSheet::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CQuiltaneSheet::reject);
    connect(m_buttons, &QDialogButtonBox::helpRequested, this, [] { OpenHelpDocument(); });
    connect(m_pages, &QTabWidget::currentChanged, this, &CQuiltaneSheet::PageChanged);
    new CDialogGeometryKeeper(this, kSheetPlacement);
}

void CQuiltaneSheet::CopyIn(CCorvaneExtension& object)
{
    m_slidesPage->m_Slides.SetSize(object.m_Slides.GetSize());
    for (int i = 0; i < object.m_Slides.GetSize(); ++i)
        m_slidesPage->m_Slides[i] = object.m_Slides[i];
    m_slidesPage->m_SiteStructure = &object.m_SiteStructure;
    m_stylePage->m_Fields.CopyFrom(object);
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

// Leaving the style page saves it; when it holds a field that is no
// integer, the sheet goes back to it.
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
    if (!m_stylePage->Save())
        return;
    const QSignalBlocker blocker(m_pages);
    m_pages->setCurrentIndex(index);
    m_currentPage = index;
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
    QDialog::accept();
}

void RunPropertySheet(CCorvaneExtension& object, QWidget* parent)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    CQuiltaneSheet sheet(parent);
    sheet.CopyIn(object);
    if (sheet.exec() == QDialog::Accepted)
        sheet.CopyOut(object);
}
