// STUB: replaced by the publish folder work.
#include "core/CorvaneExtension.h"
void CCorvaneExtension::SetPublishFolders(CStringArray& folders) { m_PublishFolders.Copy(folders); }
void CCorvaneExtension::SetRootFolder(LPCTSTR folder) { m_RootFolder = folder; }
void CCorvaneExtension::SetSharedFolder(LPCTSTR folder) { m_SharedFolder = folder; }
CString CCorvaneExtension::GetPublishSubFolder(const CString&) { return CString(); }
CString CCorvaneExtension::GetPublishRoot(const CString& folder) const { return m_RootFolder.IsEmpty() ? folder : m_RootFolder; }
CString CCorvaneExtension::GetSharedFolder() const { return m_SharedFolder; }
