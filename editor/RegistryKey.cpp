/*
 * Wraps one QSettings object, positioned in the section's group by Create. The other methods work
 * relative to that group and do nothing, or report failure, while no object is held. Changes may
 * wait in memory until Flush, Close or the destructor syncs them.
 */
#include "editor/RegistryKey.h"

#include "platform/ProfileFile.h"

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
    std::unique_ptr<QSettings> settings = OpenProfile(registryKey, profileName);
    // A damaged store would be written back without the lines that could
    // not be read; one that cannot be written would lose every change.
    if (!settings || settings->status() != QSettings::NoError || !settings->isWritable())
        return false;
    settings->beginGroup(section.ToQString());
    // The old key is synced and dropped only now, after the new store has passed its checks, so a
    // failed Create leaves it usable.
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
    // The terminator counts too: 130 characters need (130 + 1) * 2 = 262 bytes, so a budget of 260
    // gives TooLong.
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

void CRegistryKey::RemoveValue(const CString& name)
{
    if (m_Settings)
        m_Settings->remove(name.ToQString());
}

std::vector<CString> CRegistryKey::ValueNames() const
{
    std::vector<CString> names;
    if (m_Settings) {
        // childKeys lists only values directly in the group, not those in groups below it.
        for (const QString& name : m_Settings->childKeys())
            names.push_back(CString::FromQString(name));
    }
    return names;
}

QString CRegistryKey::StoreName() const
{
    return m_Settings ? m_Settings->fileName() : QString();
}

bool CRegistryKey::Flush()
{
    if (!m_Settings)
        return false;
    m_Settings->sync();
    return m_Settings->status() == QSettings::NoError;
}

// Reports no failure; call Flush first when the outcome matters. A second call does nothing.
void CRegistryKey::Close()
{
    if (m_Settings)
        m_Settings->sync();
    m_Settings.reset();
}
