// A per-user store of its own for each test: the profiles in a temporary
// folder, and host names that tests elsewhere do not use.
#pragma once

#include "platform/HostApplication.h"
#include "platform/ProfileFile.h"

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class UserStoreTest : public ::testing::Test {
protected:
    static constexpr const char16_t* kRegistryKey = u"QuiltaneTests";
    static constexpr const char16_t* kProfile = u"Editor";

    void SetUp() override
    {
        ASSERT_TRUE(m_StoreDir.isValid());
        SetProfileFolder(m_StoreDir.path());
        SetHostApplicationNames(kRegistryKey, kProfile);
    }
    void TearDown() override
    {
        SetHostApplicationNames(CString(), CString());
        SetProfileFolder(QString());
    }

    // The store as a second reader or writer sees it.
    static QSettings Store() { return QSettings(ProfileFilePath(kRegistryKey, kProfile), QSettings::IniFormat); }
    QString StoreFile() const { return m_StoreDir.filePath(QStringLiteral("QuiltaneTests/Editor.conf")); }

    QTemporaryDir m_StoreDir;
};
