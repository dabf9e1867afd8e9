// CImageList: images of one size with a mask made from a transparent colour.
#pragma once

#include "PlatformApi.h"

#include <QImage>
#include <vector>

class PLATFORM_API CImageList {
public:
    enum Flags { ILC_MASK = 0x0001, ILC_COLOR8 = 0x0008, ILC_COLOR24 = 0x0018, ILC_COLOR32 = 0x0020 };

    bool Create(int cx, int cy, unsigned flags, int initial, int grow);
    bool DeleteImageList();
    bool IsCreated() const { return m_created; }
    int GetImageCount() const { return int(m_images.size()); }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

    // Adds a bitmap; every pixel of maskColour becomes transparent. Returns
    // the image's index, or -1.
    int Add(HBITMAP bitmap, COLORREF maskColour);
    // Draws image index with its transparency at (x, y); false when absent.
    bool Draw(QPainter* painter, int index, int x, int y) const;
    // The image with transparent pixels, or a null image.
    QImage Image(int index) const;

private:
    bool m_created = false;
    int m_cx = 0;
    int m_cy = 0;
    std::vector<QImage> m_images;
};
