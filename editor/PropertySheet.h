// The modal property sheet "Quiltane": the slides page "Images" and the
// style page "Style", with OK, Cancel and Help. The sheet works on copies:
// only OK, after every page has accepted, writes the object.
#pragma once

#include <QDialog>

#include <functional>

class CCorvaneExtension;
class CQuiltanePage1;
class CQuiltanePage2;
class CAdviceLabel;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class QUndoStack;

class CQuiltaneSheet : public QDialog {
    Q_OBJECT
public:
    explicit CQuiltaneSheet(QWidget* parent = nullptr);

    // Copies the object's slides and style fields into the pages and gives
    // the slides page the object's site structure.
    void CopyIn(CCorvaneExtension& object);
    // Writes the pages' slides and style fields into the object; nothing else
    // of it changes. Either all of it is written or, when memory runs out,
    // none of it.
    void CopyOut(CCorvaneExtension& object) const;

    CQuiltanePage1* SlidesPage() const { return m_slidesPage; }
    CQuiltanePage2* StylePage() const { return m_stylePage; }
    QTabWidget* Pages() const { return m_pages; }
    QDialogButtonBox* Buttons() const { return m_buttons; }
    // The steps of every change in both pages, until OK or Cancel.
    QUndoStack* UndoStack() const { return m_undo; }
    // The line under the pages with advice about the published page.
    CAdviceLabel* AdviceLine() const { return m_advice; }

    // OK: the pages confirm first; a page that refuses keeps the sheet open
    // on that page. Then store, when set, runs; the sheet closes only when it
    // returns true.
    void accept() override;
    void setVisible(bool visible) override;
    void SetStoreOnOk(std::function<bool()> store) { m_storeOnOk = std::move(store); }
    // Adds the "Preview" button (F5): the pages hand over their working
    // values as for OK, without closing, and preview runs. A style page
    // that refuses keeps the sheet on it and nothing is previewed.
    void SetPreview(std::function<void()> preview);
    QPushButton* PreviewButton() const { return m_previewButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PageChanged(int index);
    // Whether the user may leave the current page for another: the style
    // page must save first. A refusal leaves the focus on the field at fault.
    bool MayLeaveCurrentPage();
    void Preview();
    void UpdateAdvice();

    QTabWidget* m_pages = nullptr;
    CQuiltanePage1* m_slidesPage = nullptr;
    CQuiltanePage2* m_stylePage = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    CAdviceLabel* m_advice = nullptr;
    int m_currentPage = 0;
    std::function<bool()> m_storeOnOk;
    std::function<void()> m_preview;
    QPushButton* m_previewButton = nullptr;
    QUndoStack* m_undo = nullptr;
};

// Runs the modal sheet "Quiltane" for object with parent (may be null); on OK writes the
// slides and style fields back. Used by CCorvaneExtension::Properties.
// Needs a running QApplication; without one it does nothing.
void RunPropertySheet(CCorvaneExtension& object, QWidget* parent);
