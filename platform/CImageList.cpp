/*
 * Keeps a row of equally sized images whose mask colour is turned transparent on adding. Create
 * must come before Add, and both Create and DeleteImageList drop the images held, so earlier
 * indexes no longer apply.
 */
#include "platform/CImageList.h"

#include "platform/Resources.h"

#include <QPainter>

bool CImageList::Create(int cx, int cy, unsigned, int initial, int)
{
    if (cx < 0 || cy < 0)
        return false;
    m_created = true;
    m_cx = cx;
    m_cy = cy;
    m_images.clear();
    m_images.reserve(std::size_t(initial > 0 ? initial : 0));
    return true;
}

bool CImageList::DeleteImageList()
{
    const bool was = m_created;
    m_created = false;
    m_cx = m_cy = 0;
    m_images.clear();
    return was;
}

int CImageList::Add(HBITMAP bitmap, COLORREF maskColour)
{
    if (!m_created || !bitmap)
        return -1;
    QImage image = BitmapImage(bitmap).convertToFormat(QImage::Format_ARGB32);
    // COLORREF keeps red in the lowest byte and QRgb in the third: 0x0000FF becomes 0xFFFF0000.
    const QRgb mask = qRgb(int(maskColour & 0xFF), int((maskColour >> 8) & 0xFF), int((maskColour >> 16) & 0xFF));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Alpha is left out of the comparison; 0 is a fully transparent pixel.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (mask & 0xFFFFFF))
                line[x] = 0;
    }
    // Larger bitmaps are cropped to the list's size, smaller ones padded with transparent pixels.
    m_images.push_back(image.copy(0, 0, m_cx, m_cy));
    return int(m_images.size()) - 1;
}

bool CImageList::Draw(QPainter* painter, int index, int x, int y) const
{
    if (!painter || index < 0 || index >= GetImageCount())
        return false;
    painter->drawImage(x, y, m_images[std::size_t(index)]);
    return true;
}

QImage CImageList::Image(int index) const
{
    return index >= 0 && index < GetImageCount() ? m_images[std::size_t(index)] : QImage();
}
