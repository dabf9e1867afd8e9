/*
 * Keeps a list of registered modules and searches it front to back, so the newest module's entry
 * wins over an older one with the same id or name. The list holds bare pointers and does not own
 * the modules. Bitmaps are decoded into new handles, while named resources are returned as views
 * of the module's own bytes.
 */
#include "platform/Resources.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstring>
#include <vector>

struct CorvaneBitmap {
    QImage image;
    int bitsPerPixel = 24;
};

namespace {
std::vector<const ResourceModule*>& Chain()
{
    static std::vector<const ResourceModule*> modules;
    return modules;
}
}

bool AfxAddResourceModule(const ResourceModule* module)
{
    if (!module)
        return false;
    auto& chain = Chain();
    // A module registered twice keeps its one place, so a single removal takes it out.
    if (std::find(chain.begin(), chain.end(), module) == chain.end())
        chain.insert(chain.begin(), module);
    return true;
}

void AfxRemoveResourceModule(const ResourceModule* module)
{
    auto& chain = Chain();
    chain.erase(std::remove(chain.begin(), chain.end(), module), chain.end());
}

HBITMAP LoadBitmapResource(unsigned id)
{
    for (const ResourceModule* module : Chain()) {
        for (const ResourceBitmap& bitmap : module->bitmaps) {
            if (bitmap.id != id)
                continue;
            QImage image;
            // strlen needs the XPM text to end in a zero byte. A picture that fails to decode ends
            // the search; older modules with the same id are not tried.
            if (!bitmap.xpm || !image.loadFromData(reinterpret_cast<const uchar*>(bitmap.xpm),
                                                   int(std::strlen(bitmap.xpm)), "XPM"))
                return nullptr;
            auto* handle = new CorvaneBitmap;
            handle->bitsPerPixel = bitmap.bitsPerPixel;
            // A depth of 8 becomes a palette picture and 24 one of three bytes a pixel, in line
            // with what BitmapBitsPerPixel reports.
            handle->image = bitmap.bitsPerPixel <= 8 ? image.convertToFormat(QImage::Format_Indexed8)
                                                     : image.convertToFormat(QImage::Format_RGB888);
            return handle;
        }
    }
    return nullptr;
}

std::span<const unsigned char> FindNamedResource(const char16_t* kind, const char16_t* name)
{
    if (!kind || !name)
        return {};
    const QString wantedKind = QString::fromUtf16(kind);
    const QString wantedName = QString::fromUtf16(name);
    for (const ResourceModule* module : Chain())
        for (const ResourceNamed& entry : module->named)
            if (wantedKind.compare(QString::fromUtf16(entry.kind), Qt::CaseInsensitive) == 0 &&
                wantedName.compare(QString::fromUtf16(entry.name), Qt::CaseInsensitive) == 0)
                return {entry.data, entry.size};
    return {};
}

void DeleteObject(HBITMAP bitmap)
{
    delete bitmap;
}

QImage BitmapImage(HBITMAP bitmap)
{
    return bitmap ? bitmap->image : QImage();
}

int BitmapBitsPerPixel(HBITMAP bitmap)
{
    return bitmap ? bitmap->bitsPerPixel : 0;
}
