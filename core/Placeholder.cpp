// The design-time placeholder: a light grey box with the logo and the caption
// "Quiltane", and the loading of the logo it shows.
#include "core/Placeholder.h"

#include "core/CorvaneExtension.h"
#include "platform/Resources.h"
#include "resources/QuiltaneResources.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
constexpr COLORREF kLogoTransparent = RGB(192, 192, 192);
const QColor kBackground(205, 205, 205);
const QString kCaption = QStringLiteral("Quiltane");

int ClampToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Rect from (left, top) to (right, bottom), exclusive, or an empty rect.
QRect ToQRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    if (right <= left || bottom <= top)
        return {};
    return QRect(ClampToInt(left), ClampToInt(top), ClampToInt(right - left), ClampToInt(bottom - top));
}

// The pixels the context already holds under area, so that the logo is
// composed over whatever is behind it (the grey background, or what lies
// outside the rectangle where the logo reaches beyond it). Only an image
// context under a plain translation can be read back; any other context
// gets the background colour.
QImage CaptureBehind(QPainter& painter, const QRect& area)
{
    const QTransform transform = painter.deviceTransform();
    const QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::Image && transform.type() <= QTransform::TxTranslate) {
        const auto* image = static_cast<const QImage*>(device);
        const QRect source = area.translated(int(transform.dx()), int(transform.dy()));
        return image->copy(source).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage behind(area.size(), QImage::Format_ARGB32_Premultiplied);
    behind.fill(kBackground);
    return behind;
}
}

PlaceholderLayout ComputePlaceholderLayout(const RECT& rect, int logoWidth, int logoHeight, int captionHeight)
{
    // 64-bit arithmetic: no rectangle the host passes can overflow it.
    const std::int64_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    const std::int64_t width = right - left, height = bottom - top;

    PlaceholderLayout layout;
    layout.logoX = ClampToInt(std::max(left, (left + right) / 2 - logoWidth / 2));
    const std::int64_t logoY = top + (height - logoHeight - captionHeight - kPlaceholderGap) / 2;
    layout.logoY = ClampToInt(logoY);
    layout.logoWidth = ClampToInt(std::min<std::int64_t>(width, logoWidth));
    layout.logoHeight = ClampToInt(std::min<std::int64_t>(height, logoHeight));
    layout.caption.left = rect.left;
    layout.caption.top = ClampToInt(logoY + logoHeight + kPlaceholderGap);
    layout.caption.right = rect.right;
    layout.caption.bottom = rect.bottom;
    return layout;
}

void CCorvaneExtension::LoadLogo()
{
    if (m_LogoImages.IsCreated())
        m_LogoImages.DeleteImageList();
    m_LogoWidth = 0;
    m_LogoHeight = 0;

    // A missing logo leaves 0 x 0 and an empty list, which Draw skips.
    HBITMAP bitmap = LoadBitmapResource(IDB_LOGO);
    if (!bitmap)
        return;
    const QImage image = BitmapImage(bitmap);
    m_LogoWidth = image.width();
    m_LogoHeight = image.height();
    m_LogoImages.Create(m_LogoWidth, m_LogoHeight, CImageList::ILC_COLOR8 | CImageList::ILC_MASK, 0, 1);
    m_LogoImages.Add(bitmap, kLogoTransparent);
    DeleteObject(bitmap);  // the list keeps its own copy
}

void DrawPlaceholder(HDC dc, const RECT& rect, const CCorvaneExtension& object)
{
    const int logoWidth = object.m_LogoWidth;
    const int logoHeight = object.m_LogoHeight;
    if (!dc || !dc->isActive())
        return;
    QPainter& painter = *dc;

    const QFont previousFont = painter.font();
    const QPen previousPen = painter.pen();
    const Qt::BGMode previousBackgroundMode = painter.backgroundMode();

    painter.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    const QFontMetrics metrics = painter.fontMetrics();
    const PlaceholderLayout layout = ComputePlaceholderLayout(rect, logoWidth, logoHeight, metrics.height());

    const QRect area = ToQRect(rect.left, rect.top, rect.right, rect.bottom);
    if (!area.isEmpty())
        painter.fillRect(area, kBackground);

    // Compose the logo at its own size over what lies behind it, then copy
    // the result stretched to the size that fits.
    if (logoWidth > 0 && logoHeight > 0 && layout.logoWidth > 0 && layout.logoHeight > 0) {
        QImage offscreen = CaptureBehind(painter, QRect(layout.logoX, layout.logoY, logoWidth, logoHeight));
        {
            QPainter logoPainter(&offscreen);
            object.m_LogoImages.Draw(&logoPainter, 0, 0, 0);
        }
        painter.drawImage(QRect(layout.logoX, layout.logoY, layout.logoWidth, layout.logoHeight), offscreen);
    }

    const RECT& caption = layout.caption;
    const QRect captionArea = ToQRect(caption.left, caption.top, caption.right, caption.bottom);
    if (!captionArea.isEmpty()) {
        painter.setPen(QPen(Qt::black));
        painter.setBackgroundMode(Qt::TransparentMode);
        const QString text = metrics.elidedText(kCaption, Qt::ElideRight, captionArea.width());
        painter.drawText(captionArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    painter.setBackgroundMode(previousBackgroundMode);
    painter.setPen(previousPen);
    painter.setFont(previousFont);
}
