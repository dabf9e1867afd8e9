#include "editor/RegistryKey.h"

#include <QSettings>

CRegistryKey::CRegistryKey() = default;

CRegistryKey::~CRegistryKey()
{
    Close();
}

bool CRegistryKey::Create(const CString& registryKey, const CString& profileName, const CString& section)
{
    if (registryKey.IsEmpty() || section.IsEmpty())
        return false;
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                registryKey.ToQString(), profileName.ToQString());
    // A damaged store would be written back without the lines that could
    // not be read; one that cannot be written would lose every change.
    if (settings->status() != QSettings::NoError || !settings->isWritable())
        return false;
    settings->beginGroup(section.ToQString());
    Close();
    m_Settings = std::move(settings);
    return true;
}

bool CRegistryKey::IsOpen() const
{
    return m_Settings != nullptr;
}

CRegistryKey::ReadResult CRegistryKey::QueryValue(const CString& name, CString& value, std::size_t byteBudget) const
{
    if (!m_Settings)
        return ReadResult::Missing;
    const QVariant stored = m_Settings->value(name.ToQString());
    if (!stored.isValid())
        return ReadResult::Missing;
    const QString text = stored.toString();
    if ((std::size_t(text.size()) + 1) * sizeof(char16_t) > byteBudget)
        return ReadResult::TooLong;
    value = CString::FromQString(text);
    return ReadResult::Read;
}

bool CRegistryKey::SetValue(const CString& name, const CString& value)
{
    if (!m_Settings)
        return false;
    m_Settings->setValue(name.ToQString(), value.ToQString());
    return true;
}

bool CRegistryKey::Flush()
{
    if (!m_Settings)
        return false;
    m_Settings->sync();
    return m_Settings->status() == QSettings::NoError;
}

void CRegistryKey::Close()
{
    if (m_Settings)
        m_Settings->sync();
    m_Settings.reset();
}
