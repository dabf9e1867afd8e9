/*
 * Puts a label into the dialog's grid and refills it whenever the dialog reports another current
 * path. The dialog owns the label, and the connection ends with it.
 */
#include "editor/PicturePreview.h"

#include "editor/ThumbnailCache.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

void AddPicturePreview(QFileDialog& dialog)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return;
    constexpr QSize kBound(160, 160);
    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("picturePreview"));
    preview->setFixedSize(kBound + QSize(8, 8));
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // columnCount is read before the label is added, so the label opens a new column to the right.
    grid->addWidget(preview, 1, grid->columnCount(), 1, 1, Qt::AlignTop);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview, kBound](const QString& path) {
        // One picture at a time, read at the preview's size.
        const QImage image = QFileInfo(path).isFile() ? ReadThumbnail(path, kBound) : QImage();
        // A folder or unreadable picture clears the label.
        preview->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    });
}
