// The plug-in as a host sees it: a library loaded at run time, its five C
// exports, and extension objects it creates and deletes. Everything else the
// driver does with an object goes through its virtual operations.
#pragma once

#include "core/CorvaneExtension.h"

#include <QString>

#include <memory>
#include <string>

class ExtensionObject;

class Plugin {
public:
    // Loads the library; throws DriverError naming the path when it cannot
    // be loaded or lacks one of the five exports.
    explicit Plugin(const QString& path);

    // The library next to the running program, as the host installs it, or
    // else the one in ../lib/quiltane/ from the program's folder, where
    // `cmake --install` puts it.
    static QString DefaultPath();

    const QString& Path() const { return m_path; }

    std::string ToolbarText() const;
    std::string Description() const;
    // A new bitmap handle owned by the caller (DeleteObject), or null.
    HBITMAP ToolbarBitmap() const;

    // A new object with the plug-in's defaults; throws when the plug-in
    // returns none.
    ExtensionObject CreateObject() const;

private:
    QString m_path;
    // Shared with every object, so the library stays loaded until the last
    // object made by it has been deleted.
    std::shared_ptr<void> m_library;
    GetToolbarBitmapFn m_getToolbarBitmap = nullptr;
    GetToolbarTextFn m_getToolbarText = nullptr;
    CreateExtensionObjectFn m_createObject = nullptr;
    DeleteExtensionObjectFn m_deleteObject = nullptr;
    GetDescriptionFn m_getDescription = nullptr;
};

// Owns one extension object and deletes it through the library that made it.
class ExtensionObject {
public:
    ExtensionObject(CCorvaneExtension* object, DeleteExtensionObjectFn deleter, std::shared_ptr<void> library);
    ExtensionObject(ExtensionObject&& other) noexcept;
    ExtensionObject& operator=(ExtensionObject&& other) noexcept;
    ExtensionObject(const ExtensionObject&) = delete;
    ExtensionObject& operator=(const ExtensionObject&) = delete;
    ~ExtensionObject();

    CCorvaneExtension* operator->() const { return m_object; }
    CCorvaneExtension& operator*() const { return *m_object; }

private:
    void Reset();

    CCorvaneExtension* m_object;
    DeleteExtensionObjectFn m_deleter;
    std::shared_ptr<void> m_library;  // declared last: released after the object
};
