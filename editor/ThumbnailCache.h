// Small pictures for the editor's lists: read off the interface thread,
// scaled while they are read, and kept per file while the editor is open.
#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

// The picture in the file at path scaled to fit bound (keeping its shape;
// never enlarged), read at that size; a null image when the file is no
// picture the reader knows.
QImage ReadThumbnail(const QString& path, QSize bound);

// Whether an image entry names a file to read (not a web address).
bool IsLocalPictureEntry(const QString& entry);

class CThumbnailCache : public QObject {
    Q_OBJECT
public:
    explicit CThumbnailCache(QSize bound, QObject* parent = nullptr);
    // Waits for the reads under way; their results are dropped.
    ~CThumbnailCache() override;

    // The thumbnail of path when it has been read; otherwise a null icon,
    // and the read is started (once per file). ThumbnailReady follows.
    QIcon Thumbnail(const QString& path);
    // Whether the read of path has ended (with or without a picture).
    bool IsRead(const QString& path) const { return m_read.contains(path); }
    QSize Bound() const { return m_bound; }

signals:
    void ThumbnailReady(const QString& path);

private:
    void Store(const QString& path, const QImage& image);

    QSize m_bound;
    QHash<QString, QIcon> m_read;  // null icon: not a picture
    QSet<QString> m_pending;
    QThreadPool m_pool;
};
