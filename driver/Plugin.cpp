/*
 * Loads a plug-in library, looks up its exports and ties the lifetime of the objects it creates to
 * the library's code. The constructor either resolves every export or throws, so the other methods
 * call the pointers without checking them. Each object holds its own share of the library handle
 * and may therefore outlive the Plugin that created it.
 */
#include "driver/Plugin.h"

#include "driver/DriverError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <utility>
#include <vector>

namespace {
// The cast cannot check the signature: Fn must match what the plug-in really exports under that
// name.
template <typename Fn> Fn LookUp(void* library, const char* name, const QString& path)
{
    void* symbol = dlsym(library, name);
    if (!symbol)
        throw DriverError(path.toStdString() + ": not a Corvane plug-in (no export " + name + ")");
    return reinterpret_cast<Fn>(symbol);
}

// Calls a text export with a growing buffer until the whole text fits: the
// result equals the capacity when the text was cut.
std::string CopiedText(GetToolbarTextFn copy)
{
    std::vector<char16_t> buffer(128);
    for (;;) {
        const UINT capacity = UINT(buffer.size());
        const UINT length = copy(buffer.data(), capacity);
        // A result equal to the capacity may be a cut text, so it is never accepted: 127
        // characters fit the first buffer of 128, while 128 lead to another call with 256.
        if (length < capacity)
            return CString(buffer.data(), int(length)).ToUtf8();
        buffer.assign(buffer.size() * 2, u'\0');
    }
}
}

Plugin::Plugin(const QString& path) : m_path(path)
{
    // The loader looks a name without a "/" up on its search path; the user
    // names a file, so it is always handed an absolute path.
    const QString file = QFileInfo(path).absoluteFilePath();
    // RTLD_NOW makes an unresolved symbol fail here rather than in a later call; RTLD_LOCAL keeps
    // the plug-in's symbols from serving libraries loaded afterwards.
    void* library = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        throw DriverError(path.toStdString() + ": cannot load the plug-in: " + (reason ? reason : "unknown error"));
    }
    // Owned before the lookups begin, so a missing export that throws still closes the library.
    m_library = std::shared_ptr<void>(library, [](void* handle) { dlclose(handle); });
    m_getToolbarBitmap = LookUp<GetToolbarBitmapFn>(library, "GetToolbarBitmap", path);
    m_getToolbarText = LookUp<GetToolbarTextFn>(library, "GetToolbarText", path);
    m_createObject = LookUp<CreateExtensionObjectFn>(library, "CreateExtensionObject", path);
    m_deleteObject = LookUp<DeleteExtensionObjectFn>(library, "DeleteExtensionObject", path);
    m_getDescription = LookUp<GetDescriptionFn>(library, "GetDescription", path);
}

QString Plugin::DefaultPath()
{
    // In the build folder the plug-in lies beside the driver; installed, the
    // driver is in bin/ and the plug-in in lib/quiltane/.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString beside = programFolder.filePath(QStringLiteral("quiltane.ucvx"));
    const QString installed =
        QDir::cleanPath(programFolder.filePath(QStringLiteral("../lib/quiltane/quiltane.ucvx")));
    // The copy beside the program wins when both exist. When neither does, its path is returned
    // and a later load error names it.
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return installed;
    return beside;
}

std::string Plugin::ToolbarText() const
{
    return CopiedText(m_getToolbarText);
}

std::string Plugin::Description() const
{
    return CopiedText(m_getDescription);
}

HBITMAP Plugin::ToolbarBitmap() const
{
    return m_getToolbarBitmap();
}

ExtensionObject Plugin::CreateObject() const
{
    CCorvaneExtension* object = m_createObject();
    if (!object)
        throw DriverError(m_path.toStdString() + ": the plug-in created no object");
    return ExtensionObject(object, m_deleteObject, m_library);
}

ExtensionObject::ExtensionObject(CCorvaneExtension* object, DeleteExtensionObjectFn deleter,
                                 std::shared_ptr<void> library)
    : m_object(object), m_deleter(deleter), m_library(std::move(library))
{
}

ExtensionObject::ExtensionObject(ExtensionObject&& other) noexcept
    : m_object(std::exchange(other.m_object, nullptr)), m_deleter(other.m_deleter),
      m_library(std::move(other.m_library))
{
}

ExtensionObject& ExtensionObject::operator=(ExtensionObject&& other) noexcept
{
    if (this != &other) {
        // The old object must go through its own deleter while its own library is still held,
        // before the three members are replaced. Without the self check above, this would delete
        // the object being assigned.
        Reset();
        m_object = std::exchange(other.m_object, nullptr);
        m_deleter = other.m_deleter;
        m_library = std::move(other.m_library);
    }
    return *this;
}

ExtensionObject::~ExtensionObject()
{
    Reset();
}

void ExtensionObject::Reset()
{
    // Null after a move or an earlier reset. The library is released last because the deleter's
    // code lives in it.
    if (m_object)
        m_deleter(m_object);
    m_object = nullptr;
    m_library.reset();
}
