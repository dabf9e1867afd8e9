#include "editor/ThumbnailCache.h"

#include <QImageReader>
#include <QMetaObject>
#include <QPixmap>
#include <QUrl>

QImage ReadThumbnail(const QString& path, QSize bound)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > bound.width() || full.height() > bound.height()))
        reader.setScaledSize(full.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    // A reader that cannot scale on read gives the whole picture.
    if (!image.isNull() && (image.width() > bound.width() || image.height() > bound.height()))
        image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

bool IsLocalPictureEntry(const QString& entry)
{
    if (entry.isEmpty())
        return false;
    const QString scheme = QUrl(entry).scheme().toLower();
    return scheme != u"http" && scheme != u"https";
}

CThumbnailCache::CThumbnailCache(QSize bound, QObject* parent) : QObject(parent), m_bound(bound)
{
    // Two readers: enough to keep up with scrolling, little load on the machine.
    m_pool.setMaxThreadCount(2);
}

CThumbnailCache::~CThumbnailCache()
{
    m_pool.clear();
    m_pool.waitForDone();
}

QIcon CThumbnailCache::Thumbnail(const QString& path)
{
    if (const auto found = m_read.constFind(path); found != m_read.constEnd())
        return *found;
    if (!IsLocalPictureEntry(path) || m_pending.contains(path))
        return {};
    m_pending.insert(path);
    const QSize bound = m_bound;
    // The result comes back as a queued call: posted calls die with the
    // cache, and the destructor waits for the readers first.
    m_pool.start([this, path, bound] {
        const QImage image = ReadThumbnail(path, bound);
        QMetaObject::invokeMethod(this, [this, path, image] { Store(path, image); }, Qt::QueuedConnection);
    });
    return {};
}

void CThumbnailCache::Store(const QString& path, const QImage& image)
{
    m_pending.remove(path);
    m_read.insert(path, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    emit ThumbnailReady(path);
}
